#pragma once
#include "reports/DateRangeLaunch.h"

#include <functional>

// Runs the row of a report code: asks what the row asks, tests the template, writes the window's
// fields, prepares the data and launches the template the row's way. Every launch returns when
// the report window it opened has closed. Failures of the launch pass to the caller, whose error
// box shows them.
namespace reports {

// The window fields a dispatch writes; they keep their values until the next dispatch writes them.
struct DateRangeFields
{
    QString ReportPath;       // the program folder, "\Reports\" and the template's name
    QString ReportTitle;
    QString ReportMonthName;
    QString SelectedCode;
    QString PatientType;
};

// Runs one of the window's report builders by name.
using BuilderRunner = std::function<void(const QString &builder)>;

// The path the department's windows name a template by: AppPath() + "\Reports\" + name.
QString reportPath(const QString &templateName);

void dispatch(const DateRangeRow &row, DateRangeInputs &inputs, DateRangeFields &fields, const BuilderRunner &builders);

// Opens the template at `path` the launch's way.
void launch(const ReportLaunch &launch, const QString &path, const BuilderRunner &builders);

} // namespace reports
