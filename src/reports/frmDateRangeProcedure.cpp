/*
 * Adds a drop-down of procedure types to the shared date-range window and gives it three reports.
 * Each report row pairs a code with a template, a title and a function that builds the template's
 * values from the dates and the filter. filterText hands out the caption as shown, so the strings
 * of ProcedureTypes are values as well as labels.
 */
#include "reports/frmDateRangeProcedure.h"

#include "core/State.h"
#include "reports/ReportWindowParts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

const char *const ProcedureTypes[] = {
    "All Procedures",           "Daily Treatment",          "Treatment Planning",          "CT Simulation",
    "2D Immobilization Devices", "3D Immobilization Devices", "IMRT Immobilization Devices",
};

// Both patient lists open the same template; the last value alone tells them apart, true for
// RADONCOREPORT and false for RADONCOREPORT_OUT.
QVariantList procedureReport(const reports::TwinInputs &in, bool inPatients)
{
    return {in.begin, in.end, in.filter, inPatients};
}

std::vector<reports::TwinReport> procedureReports()
{
    return {
        {"RADONCOREPORT", "RadOncoReport.rpt", "PROCEDURE REPORT",
         [](const reports::TwinInputs &in) { return procedureReport(in, true); }},
        {"RADONCOREPORT_OUT", "RadOncoReport.rpt", "PROCEDURE REPORT",
         [](const reports::TwinInputs &in) { return procedureReport(in, false); }},
        {"RADONCOREPORTSTATISTICAL", "RadOncoReportStatistical.rpt", "STATISTICAL REPORT",
         [](const reports::TwinInputs &in) {
             const core::State &s = core::state();
             return QVariantList{s.hospital.HospitalName, s.hospital.HospitalAddress, QString(), in.begin, in.end,
                                 in.filter};
         }},
    };
}

} // namespace

frmDateRangeProcedure::frmDateRangeProcedure(QWidget *parent)
    : frmDateRangeTwin(QStringLiteral("Procedure Report"), procedureReports(), parent)
{
    cmbSearch = new QComboBox(this);
    cmbSearch->setEditable(false);
    reports::place(cmbSearch, 285, 1800, 5325, 315);
    setTabOrder(mskRange2, cmbSearch);
    setTabOrder(cmbSearch, cmdOk);
    m_built.capture(*this);
}

void frmDateRangeProcedure::loadFilter()
{
    // Emptied first, or a second load would list the seven types twice.
    cmbSearch->clear();
    for (const char *type : ProcedureTypes)
        cmbSearch->addItem(QLatin1String(type));
    cmbSearch->setCurrentIndex(0);
}

QString frmDateRangeProcedure::filterText() const
{
    return cmbSearch->currentText();
}
