#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// The colour scheme of the department's windows ("RADIOLOGY: Color Selection").
class frmColorScheme : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmColorScheme() : PlaceholderWindow(QStringLiteral("frmColorScheme")) {}
    void Form_Load() override {}
};
