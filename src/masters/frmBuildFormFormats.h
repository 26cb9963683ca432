#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// The result form formats of the departments.
class frmBuildFormFormats : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmBuildFormFormats() : PlaceholderWindow(QStringLiteral("frmBuildFormFormats")) {}
    void Form_Load() override {}
};
