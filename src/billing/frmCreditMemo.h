#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// Credit memos and refund slips.
class frmCreditMemo : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmCreditMemo() : PlaceholderWindow(QStringLiteral("frmCreditMemo")) {}
    void Form_Load() override {}
};
