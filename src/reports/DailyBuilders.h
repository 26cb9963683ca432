#pragma once
#include "reports/DateRangeBuilders.h"
#include "reports/DateRangeLaunch.h"

#include <QVariantList>
#include <optional>

// The one-day reports of the daily report window (frmDaily) as plans: which procedure prepares
// the rows, which template opens which way, with which values and caption. The window runs a
// plan; a plan is tested by calling its builder.
namespace reports {

struct PreparingCall
{
    QString procedure;          // "radiology.spRadio_DailyIn"
    QVariantList arguments;     // in the procedure's order
};

struct DailyReport
{
    std::optional<PreparingCall> prepare;   // run before the template test
    ReportLaunch launch;                    // Positional or Typed; Named: `named` instead
    NamedLaunch named;
};

// The census kinds the dispatch hands to the census builders.
inline const QString InPatientCensus = QStringLiteral("I");
inline const QString OutPatientCensus = QStringLiteral("O");

// `in.begin`/`in.beginText` are the window's first date; `in.end`/`in.endText` its second.
DailyReport filmConsumptionReport(const DateRangeInputs &in);
DailyReport filmWastageReport(const DateRangeInputs &in);
DailyReport dipsReport(const DateRangeInputs &in);
DailyReport twentyFourHourReport(const DateRangeInputs &in);
// `account`: "A" HMO, "B" fund, "C" corporate.
DailyReport dailySummaryPerPatientType(const DateRangeInputs &in, const QString &account);
// `includeRequests`: the user's answer to the fee question.
DailyReport dailyProfFeesReport(const DateRangeInputs &in, bool includeRequests);
DailyReport dischargePFMonitorReport(const DateRangeInputs &in, bool includeRequests);
DailyReport dailyDischargeListReport(const DateRangeInputs &in);
DailyReport dischargeNoticesReport(const DateRangeInputs &in);
// `censusType`: InPatientCensus or OutPatientCensus; `byStationOrDoctor` picks the grouped
// template; `in.groupBySection` gives the templates "2", else "1".
DailyReport dailyCensusReport(const DateRangeInputs &in, const QString &censusType, bool byStationOrDoctor);
DailyReport monthlyCensusReport(const DateRangeInputs &in, const QString &censusType, bool byStationOrDoctor);

// "As of February 05, 2024".
QString asOf(const QDate &date);

} // namespace reports
