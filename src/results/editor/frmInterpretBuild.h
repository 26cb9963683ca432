#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// The master file of coded interpretations.
class frmInterpretBuild : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmInterpretBuild() : PlaceholderWindow(QStringLiteral("frmInterpretBuild")) {}
    void Form_Load() override {}
};
