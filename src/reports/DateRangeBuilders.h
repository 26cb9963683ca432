#pragma once
#include "reports/DateRangeLaunch.h"

#include <memory>
#include <utility>
#include <vector>

namespace report { class Report; }

// The reports the date-range window builds itself: the audit, income, professional-fee,
// diagnostic-log and per-user reports. Each builder is a plan made from the window's inputs
// (which template, which values, which caption), so a plan is tested by calling it; the window
// (frmDateRange) opens and shows it.
namespace reports {

// A template opened from reports/ itself (no customised copy, no template test), every table
// read from "RADIOLOGY", each parameter given its value when its name matches.
struct NamedLaunch
{
    QString templateName;
    std::vector<std::pair<QString, QString>> values;   // parameter name as the template writes it, value
    // The template's names are upper-cased before they are compared; else they must match exactly.
    bool upperCaseNames = false;
    QString caption;
    // Shown modally over the date-range window; otherwise the date-range window is unloaded first
    // and the report stays on screen beside the main window.
    bool modal = false;
    // The builder shows its own failures; the others leave them to the dispatcher's error box.
    bool catchesFailures = false;
};

NamedLaunch bmdAuditLaunch(const DateRangeInputs &in);
NamedLaunch mammographyLaunch(const DateRangeInputs &in);
NamedLaunch mammoAuditLaunch(const DateRangeInputs &in);
NamedLaunch siteAuditLaunch(const DateRangeInputs &in);
NamedLaunch siteIncomeLaunch(const DateRangeInputs &in);
NamedLaunch doctorsContributionLaunch(const DateRangeInputs &in);

// Opens the named launch's template ready to run. Throws when the template is missing or faulty,
// a table cannot be read from "RADIOLOGY" or the template refuses a value.
std::shared_ptr<report::Report> openNamed(const NamedLaunch &launch);

// The builders that go through the launcher, by position (the income report and the statistical
// summary per user) or typed (the fee reports and the diagnostic log).
ReportLaunch incomeLaunch(const DateRangeInputs &in);
ReportLaunch statisticalSummaryPerUserLaunch(const DateRangeInputs &in);
// `includeRequests`: the radiologist's lines without a fee are listed too.
ReportLaunch dailyProfessionalFeesLaunch(const DateRangeInputs &in, bool includeRequests);
ReportLaunch unsettledProfFeesLaunch(const DateRangeInputs &in);
ReportLaunch diagnosticLogLaunch(const DateRangeInputs &in);

// The builder the window runs before the daily professional fees: it asks for a radiologist
// when none was given.
inline const QString ProfessionalFeesOfRadiologist = QStringLiteral("ProfessionalFeesOfRadiologist");

// The dispatch rows whose report a builder of the window opens.
std::vector<DateRangeRow> builderRows();

} // namespace reports
