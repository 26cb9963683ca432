#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// The user access rights editor.
class frmUserRights : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmUserRights() : PlaceholderWindow(QStringLiteral("frmUserRights")) {}
    void Form_Load() override {}
};
