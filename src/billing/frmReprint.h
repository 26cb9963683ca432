#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// Reprint of charge slips and request forms, open beside the main window.
class frmReprint : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmReprint() : PlaceholderWindow(QStringLiteral("frmReprint")) {}
    void Form_Load() override {}
};
