#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// Printing of out-patient request forms ("Printing of Request").
class frmRequestPrinting : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmRequestPrinting() : PlaceholderWindow(QStringLiteral("frmRequestPrinting")) {}
    void Form_Load() override {}
};
