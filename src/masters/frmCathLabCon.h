#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// Consignment items of the catheterisation laboratory, added to a report.
class frmCathLabCon : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmCathLabCon() : PlaceholderWindow(QStringLiteral("frmCathLabCon")) {}
    void Form_Load() override {}
};
