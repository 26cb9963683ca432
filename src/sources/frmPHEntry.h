#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// Pharmacy requests for ward patients ("Pharmacy Request Entry").
class frmPHEntry : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmPHEntry() : PlaceholderWindow(QStringLiteral("frmPHEntry")) {}
    void Form_Load() override {}
};
