#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// Cash assessment of walk-in and out-patient cash patients.
class frmAssess : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmAssess() : PlaceholderWindow(QStringLiteral("frmAssess")) {}
    void Form_Load() override {}
};
