#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// The department list of the imaging service (" DAV Modality Setting Form").
class frmRevenueSetting : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmRevenueSetting() : PlaceholderWindow(QStringLiteral("frmRevenueSetting")) {}
    void Form_Load() override {}
};
