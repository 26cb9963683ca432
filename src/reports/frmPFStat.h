#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// The status of professional fees.
class frmPFStat : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmPFStat() : PlaceholderWindow(QStringLiteral("frmPFStat")) {}
    void Form_Load() override {}
};
