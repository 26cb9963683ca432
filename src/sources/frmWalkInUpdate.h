#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// Registration and upkeep of walk-in patients ("Walk-In Master File").
class frmWalkInUpdate : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmWalkInUpdate() : PlaceholderWindow(QStringLiteral("frmWalkInUpdate")) {}
    void Form_Load() override {}
};
