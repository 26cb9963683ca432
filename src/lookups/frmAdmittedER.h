#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// Emergency patients admitted with requests still pending.
class frmAdmittedER : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmAdmittedER() : PlaceholderWindow(QStringLiteral("frmAdmittedER")) {}
    void Form_Load() override {}
};
