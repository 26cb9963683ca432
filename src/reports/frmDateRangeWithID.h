#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// A date-range report for one doctor ("Doctor PF Report").
class frmDateRangeWithID : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmDateRangeWithID() : PlaceholderWindow(QStringLiteral("frmDateRangeWithID")) {}
    void Form_Load() override {}

    QString ReportCode;   // the report to open
};
