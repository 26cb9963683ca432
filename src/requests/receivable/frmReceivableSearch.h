#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// The search of billed patients ("Search List") whose chosen row opens the charge-account
// request entry.
class frmReceivableSearch : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmReceivableSearch() : PlaceholderWindow(QStringLiteral("frmReceivableSearch")) {}
    void Form_Load() override {}
};
