#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// Back-log official-receipt entry for an assessment slip ("Manual Posting").
class frmBackLog : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmBackLog() : PlaceholderWindow(QStringLiteral("frmBackLog")) {}
    void Form_Load() override {}
};
