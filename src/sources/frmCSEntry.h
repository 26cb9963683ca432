#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// Supply requests for ward patients ("CSS Request Entry").
class frmCSEntry : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmCSEntry() : PlaceholderWindow(QStringLiteral("frmCSEntry")) {}
    void Form_Load() override {}
};
