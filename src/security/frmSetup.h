#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// The department's settings window ("Radiology Setup").
class frmSetup : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmSetup() : PlaceholderWindow(QStringLiteral("frmSetup")) {}
    void Form_Load() override {}
};
