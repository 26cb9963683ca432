#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// The examination master with its rates.
class frmExamBuild : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmExamBuild() : PlaceholderWindow(QStringLiteral("frmExamBuild")) {}
    void Form_Load() override {}
};
