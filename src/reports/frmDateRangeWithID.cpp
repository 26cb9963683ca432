/*
 * Adds a doctor's code box to the shared date-range window for its one report, DOCTORPF, whose
 * template takes the begin date, the end date and that code, in this order.
 */
#include "reports/frmDateRangeWithID.h"

#include "reports/ReportWindowParts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

std::vector<reports::TwinReport> doctorFeeReports()
{
    return {{"DOCTORPF", "ProcedureReportPF.rpt", "Doctor's Professional Fee", [](const reports::TwinInputs &in) {
                 return QVariantList{in.begin, in.end, in.filter};
             }}};
}

} // namespace

frmDateRangeWithID::frmDateRangeWithID(QWidget *parent)
    : frmDateRangeTwin(QStringLiteral("Doctor PF Report"), doctorFeeReports(), parent)
{
    Label2 = new QLabel(QStringLiteral("DoctorID"), this);
    txtDoctorID = new QLineEdit(this);
    reports::place(Label2, 405, 1830, 1500, 255);
    reports::place(txtDoctorID, 2000, 1800, 2000, 315);
    setTabOrder(mskRange2, txtDoctorID);
    setTabOrder(txtDoctorID, cmdOk);
    // Last, once the label and the box exist and have their places.
    m_built.capture(*this);
}

QString frmDateRangeWithID::filterText() const
{
    return txtDoctorID->text();
}
