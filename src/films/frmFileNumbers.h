#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// The film file numbers in use ("File Numbers Used").
class frmFileNumbers : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmFileNumbers() : PlaceholderWindow(QStringLiteral("frmFileNumbers")) {}
    void Form_Load() override {}
};
