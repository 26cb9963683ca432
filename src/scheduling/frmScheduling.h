#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// The examination schedules.
class frmScheduling : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmScheduling() : PlaceholderWindow(QStringLiteral("frmScheduling")) {}
    void Form_Load() override {}
};
