#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// Per-user result-verification rights per revenue code.
class frmVerifyRights : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmVerifyRights() : PlaceholderWindow(QStringLiteral("frmVerifyRights")) {}
    void Form_Load() override {}
};
