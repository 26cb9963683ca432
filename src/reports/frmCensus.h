#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// The in-patient census ("Inpatient Census").
class frmCensus : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmCensus() : PlaceholderWindow(QStringLiteral("frmCensus")) {}
    void Form_Load() override {}
};
