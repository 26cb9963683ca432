#pragma once
#include "masters/ConsignmentWindow.h"

// "Add Consignment Items": the catheterisation laboratory's consignment list, each item with its
// supplier and, beside it, the item's name in the inventory. Both boxes empty after an add.
class frmCathLabCon : public ConsignmentWindow
{
    Q_OBJECT
public:
    frmCathLabCon()
        : ConsignmentWindow({QStringLiteral("frmCathLabCon"), QStringLiteral("Add Consignment Items"),
                             QStringLiteral("Supplier:"), consignment::List::CathLab, {2100, 3500, 3500}, true})
    {
    }
};
