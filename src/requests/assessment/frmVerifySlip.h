#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// Look-up of a charge slip, to verify it.
class frmVerifySlip : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmVerifySlip() : PlaceholderWindow(QStringLiteral("frmVerifySlip")) {}
    void Form_Load() override {}
};
