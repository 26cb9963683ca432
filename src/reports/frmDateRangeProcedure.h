#pragma once
#include "platform/ui/PlaceholderWindow.h"

// The procedure reports by date range: the caller writes the report code and the properties its
// report takes, then shows it modally.
class frmDateRangeProcedure : public ui::PlaceholderWindow
{
public:
    frmDateRangeProcedure() : PlaceholderWindow(QStringLiteral("frmDateRangeProcedure")) {}

    QString ReportCode;
    QString RevID;
    QString PatientType;
    QString ReportSubCode;
    bool enableSearchingByCompany = false;
};
