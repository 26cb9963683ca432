#include "reports/DateRangeLaunch.h"

#include "core/State.h"
#include "reports/DateRangeBuilders.h"
#include "reports/OperationsReportRows.h"
#include "reports/CensusReportRows.h"
#include "reports/IncomeReportRows.h"
#include "reports/ProcedureReportRows.h"

namespace {

const std::vector<reports::DateRangeRow> *installed = nullptr;

// The families of reports add their rows here, one function each.
std::vector<reports::DateRangeRow> programRows()
{
    std::vector<reports::DateRangeRow> rows;

    // The reports the window builds itself.
    for (reports::DateRangeRow &row : reports::builderRows())
        rows.push_back(std::move(row));

    // The statistical, census, audit and operations reports.
    for (reports::DateRangeRow &row : reports::operationsRows())
        rows.push_back(std::move(row));

    // The film, census, logbook and section summary reports.
    for (reports::DateRangeRow &row : reports::censusRows())
        rows.push_back(std::move(row));

    // The statistical, income and fee reports.
    for (reports::DateRangeRow &row : reports::incomeRows())
        rows.push_back(std::move(row));

    // The procedure, inventory and cardiology reports.
    for (reports::DateRangeRow &row : reports::procedureRows())
        rows.push_back(std::move(row));

    return rows;
}

} // namespace

namespace reports {

DateRangeInputs DateRangeInputs::fromState()
{
    const core::State &s = core::state();
    DateRangeInputs in;
    in.HospitalName = s.hospital.HospitalName;
    in.HospitalAddress = s.hospital.HospitalAddress;
    in.CurrentRevenueID = s.department.CurrentRevenueID;
    in.CurrentSectionName = s.department.CurrentSectionName;
    in.CurrentDepartmentForm = s.department.CurrentDepartmentForm;
    in.CurrentDepartmentGtype = s.department.CurrentDepartmentGtype;
    in.DepartmentDisplayName = s.handover.DepartmentDisplayName;
    in.SiteCode = s.hospital.SiteCode;
    in.employeeCode = s.session.CurrentUser.employeecode;
    in.employeeName = s.session.CurrentUser.employeename;
    return in;
}

const std::vector<DateRangeRow> &dateRangeRows()
{
    static const std::vector<DateRangeRow> rows = programRows();
    return installed ? *installed : rows;
}

const std::vector<DateRangeRow> *setDateRangeRows(const std::vector<DateRangeRow> *rows)
{
    return std::exchange(installed, rows);
}

const DateRangeRow *findDateRangeRow(const QString &reportCode)
{
    const QString code = reportCode.toUpper();
    for (const DateRangeRow &row : dateRangeRows())
        if (row.code == code)
            return &row;
    return nullptr;
}

} // namespace reports
