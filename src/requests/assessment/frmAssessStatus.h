#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// The assessments' status list, with reprint and revocation.
class frmAssessStatus : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmAssessStatus() : PlaceholderWindow(QStringLiteral("frmAssessStatus")) {}
    void Form_Load() override {}
};
