#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// The turnaround time of each examination.
class frmBuildTAT : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmBuildTAT() : PlaceholderWindow(QStringLiteral("frmBuildTAT")) {}
    void Form_Load() override {}
};
