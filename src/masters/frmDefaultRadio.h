#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// The default radiologist of each revenue code.
class frmDefaultRadio : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmDefaultRadio() : PlaceholderWindow(QStringLiteral("frmDefaultRadio")) {}
    void Form_Load() override {}
};
