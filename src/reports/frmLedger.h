#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// The patient's ledger, his statement of account.
class frmLedger : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmLedger() : PlaceholderWindow(QStringLiteral("frmLedger")) {}
    void Form_Load() override {}
};
