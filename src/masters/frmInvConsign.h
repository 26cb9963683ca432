#pragma once
#include "masters/ConsignmentWindow.h"

// "Inventory Add Consignment": the department's consignment list, each item with the
// description typed for it. The last code added stays in its box.
class frmInvConsign : public ConsignmentWindow
{
    Q_OBJECT
public:
    frmInvConsign()
        : ConsignmentWindow({QStringLiteral("frmInvConsign"), QStringLiteral("Inventory Add Consignment"),
                             QStringLiteral("Description:"), consignment::List::General, {2100, 3500}, false})
    {
    }
};
