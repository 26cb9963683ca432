#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// Doctors' titles and positions ("Doctor's Title and Position").
class frmChangeTitle : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmChangeTitle() : PlaceholderWindow(QStringLiteral("frmChangeTitle")) {}
    void Form_Load() override {}
};
