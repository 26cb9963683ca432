#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// The date-range reports: the caller writes the report code, and its OK opens that report.
class frmDateRange : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmDateRange() : PlaceholderWindow(QStringLiteral("frmDateRange")) {}
    void Form_Load() override {}

    QString ReportCode;   // the report to open, as the caller wrote it
    QString RevID;        // the revenue code of the few reports that take one
};
