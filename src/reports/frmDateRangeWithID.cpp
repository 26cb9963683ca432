#include "reports/frmDateRangeWithID.h"

#include "reports/ReportWindowParts.h"

#include <QLabel>
#include <QLineEdit>

frmDateRangeWithID::frmDateRangeWithID(QWidget *parent)
    : DateRangeTwin(QStringLiteral("Doctor PF Report"),
                    {{QStringLiteral("DOCTORPF"), QStringLiteral("\\Reports\\ProcedureReportPF.rpt"),
                      QStringLiteral("Doctor's Professional Fee"),
                      [this](const QString &begin, const QString &end) {
                          return QVariantList{begin, end, txtDoctorID->text()};
                      }}},
                    parent)
{
    setObjectName(QStringLiteral("frmDateRangeWithID"));
    reports::place(new QLabel(QStringLiteral("DoctorID"), this), 240, FilterTop + 30, 1700, 285);
    txtDoctorID = new QLineEdit(this);
    txtDoctorID->setObjectName(QStringLiteral("txtDoctorID"));
    reports::place(txtDoctorID, 2040, FilterTop, 1500, 315);
}
