/*
 * Offers two inpatient lists and, on View, runs the stored procedure of the chosen one and then
 * previews its template. The constructor builds the fixed layout, while Form_Load checks the first
 * option and applies a colour scheme if one loads. ShowCensus lets its exceptions rise to
 * cmdView_Click, which logs and shows them.
 */
#include "reports/frmCensus.h"

#include "core/ServerClock.h"
#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "reports/ReportLauncher.h"
#include "reports/ReportWindowParts.h"
#include "security/ColorScheme.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

using reports::place;
using reports::px;

// The census procedures and the report take the server's day in this form.
QString serverDay()
{
    // 5 March 2024 gives "2024/03/05", with month and day padded to two digits.
    return StoredProcs::GetServerDateTime().date().toString(QStringLiteral("yyyy/MM/dd"));
}

} // namespace

frmCensus::frmCensus(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Inpatient Census"));
    // 5070 by 2610 twips come to 338 by 174 pixels.
    setFixedSize(px(5070), px(2610));
    Shape2 = new QFrame(this);
    place(Shape2, 0, 0, 5070, 465);
    security::ColorScheme::paintBand(Shape2, QColor(128, 128, 128));
    // A child of the band, so its position counts from the band's corner and not the window's.
    Label6 = new QLabel(QStringLiteral("Inpatient Census"), Shape2);
    place(Label6, 210, 90, 4000, 285);
    security::ColorScheme::paintText(Label6, Qt::white);
    optCensus[0] = new QRadioButton(QStringLiteral("All patients arranged alphabetically"), this);
    optCensus[1] = new QRadioButton(QStringLiteral("All patients grouped by station"), this);
    place(optCensus[0], 360, 690, 4300, 285);
    place(optCensus[1], 360, 1050, 4300, 285);
    cmdView = new QPushButton(QStringLiteral("&View"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    place(cmdView, 2040, 1620, 1335, 495);
    place(cmdClose, 3480, 1620, 1335, 495);
    // Push buttons in a QDialog are auto-default, so Enter could otherwise press one of them.
    for (QPushButton *b : {cmdView, cmdClose})
        b->setAutoDefault(false);
    ui::connect(cmdView, &QPushButton::clicked, this, &frmCensus::cmdView_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmCensus::cmdClose_Click);
}

void frmCensus::Form_Load()
{
    // ShowCensus asks only about the second option, so whatever else is checked means the
    // alphabetical list.
    optCensus[0]->setChecked(true);
    if (const auto scheme = security::ColorScheme::load(core::state().setup)) {
        scheme->applyBand({Shape2});
        scheme->applyOther({Label6});
    }
}

// A failing procedure is told by its description; the window stays usable.
void frmCensus::cmdView_Click()
{
    try {
        ShowCensus();
    } catch (const std::exception &e) {
        ui::msgBox(errors::logged(this, e), ui::Ok | ui::Critical);
    }
}

void frmCensus::cmdClose_Click()
{
    ui::unload(*this);
}

bool frmCensus::ShowCensus()
{
    const bool byStation = optCensus[1]->isChecked();
    // Handles waiting events, repaints among them, before the procedure is called.
    if (byStation)
        QApplication::processEvents();
    core::db().call(byStation ? QStringLiteral("patient_data.sp_adm_censusbystation")
                              : QStringLiteral("patient_data.sp_adm_censusallpatient"),
                    {serverDay(), QString()});
    const QString day = serverDay();
    if (byStation)
        ModFunc::PreviewReport(QStringLiteral("patient_data"), ModFunc::AppPath() + QStringLiteral("\\Reports\\CensusStation.RPT"),
                               QStringLiteral("Census Report"), false, {day});
    else
        ModFunc::PreviewReport(QStringLiteral("Patient_Data"),
                               ModFunc::AppPath() + QStringLiteral("\\Reports\\GrandCensus_ULW.RPT"),
                               QStringLiteral("InPatient Census"), false, {day});
    if (byStation)
        QApplication::processEvents();
    // Failures leave by exception, so there is no path that returns false.
    return true;
}
