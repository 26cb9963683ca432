#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// Consignment items added to the inventory report ("Inventory Add Consignment").
class frmInvConsign : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmInvConsign() : PlaceholderWindow(QStringLiteral("frmInvConsign")) {}
    void Form_Load() override {}
};
