#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// Tagging a doctor as radiologist ("Tag Doctor as").
class frmRadiologist : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmRadiologist() : PlaceholderWindow(QStringLiteral("frmRadiologist")) {}
    void Form_Load() override {}
};
