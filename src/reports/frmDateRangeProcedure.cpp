#include "reports/frmDateRangeProcedure.h"

#include "core/State.h"
#include "reports/ReportWindowParts.h"

#include <QComboBox>

namespace {

const char *const ProcedureTypes[] = {"All Procedures",           "Daily Treatment",
                                      "Treatment Planning",       "CT Simulation",
                                      "2D Immobilization Devices", "3D Immobilization Devices",
                                      "IMRT Immobilization Devices"};

} // namespace

frmDateRangeProcedure::frmDateRangeProcedure(QWidget *parent)
    : DateRangeTwin(
          QStringLiteral("Procedure Report"),
          {{QStringLiteral("RADONCOREPORT"), QStringLiteral("\\Reports\\RadOncoReport.rpt"), QStringLiteral("PROCEDURE REPORT"),
            [this](const QString &begin, const QString &end) {
                return QVariantList{begin, end, cmbSearch->currentText(), true};
            }},
           {QStringLiteral("RADONCOREPORT_OUT"), QStringLiteral("\\Reports\\RadOncoReport.rpt"),
            QStringLiteral("PROCEDURE REPORT"),
            [this](const QString &begin, const QString &end) {
                return QVariantList{begin, end, cmbSearch->currentText(), false};
            }},
           {QStringLiteral("RADONCOREPORTSTATISTICAL"), QStringLiteral("\\Reports\\RadOncoReportStatistical.rpt"),
            QStringLiteral("STATISTICAL REPORT"),
            [this](const QString &begin, const QString &end) {
                const core::Hospital &h = core::state().hospital;
                return QVariantList{h.HospitalName, h.HospitalAddress, QString(), begin, end, cmbSearch->currentText()};
            }}},
          parent)
{
    setObjectName(QStringLiteral("frmDateRangeProcedure"));
    cmbSearch = new QComboBox(this);
    cmbSearch->setObjectName(QStringLiteral("cmbSearch"));
    reports::place(cmbSearch, 240, FilterTop, 4215, 315);
}

void frmDateRangeProcedure::loadFilter()
{
    cmbSearch->clear();
    for (const char *type : ProcedureTypes)
        cmbSearch->addItem(QLatin1String(type));
    cmbSearch->setCurrentIndex(0);
}
