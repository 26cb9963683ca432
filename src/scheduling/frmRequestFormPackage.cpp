/*
 * Lists one department's package or prepaid requests in a grid and prints the request form of the
 * current row. Mode picks the stored procedure that fills the grid and, on Recognized, the table
 * that is marked. The department is read from the shared state at each load, so a department
 * choice must change that state before the list is reloaded. Recognized checks the template, marks
 * the slip and then prints, while the print button goes straight to printing. The m_loaded flag
 * spans load to unload, so that the setup and the unload step each run once per opening.
 */
#include "scheduling/frmRequestFormPackage.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextEntry.h"
#include "reports/ReportLauncher.h"
#include "requests/shared/RequestPrinting.h"
#include "requests/shared/SaveCommands.h"
#include "security/ColorScheme.h"
#include "shell/DepartmentOptions.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString Caption = QStringLiteral("Pending Requests");
const QString ExitLog = QStringLiteral("Exit Pending Request Form; ");
// These positions follow the field order of the bound result. Both procedures must therefore
// return the hospital number, description and slip in the same places; a field moved in one of
// them would shift what is read here.
constexpr int HospNumCol = 1;
constexpr int SlipCol = 8;
constexpr int DescriptionCol = 7;

QString templatePath()
{
    return ModFunc::AppPath() + QStringLiteral("\\Reports\\RadioConsultationCharged.rpt");
}

} // namespace

frmRequestFormPackage::frmRequestFormPackage(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRequestFormPackage"));
    auto *layout = new QVBoxLayout(this);
    Shape2 = new QFrame(this);
    auto *band = new QVBoxLayout(Shape2);
    Label6 = new QLabel(Caption, Shape2);
    band->addWidget(Label6);
    layout->addWidget(Shape2);
    optDepartment = shell::DepartmentOptions::makeRow(*this, *layout);
    // Element 0 of optDepartment is null, so the helper gets the buttons from element 1 on. The
    // callback relies on the department in the shared state being current already, because both
    // LoadRequests and the window title read it from there.
    m_departments = std::make_unique<shell::DepartmentOptions>(
        std::vector<QRadioButton *>(optDepartment.begin() + 1, optDepartment.end()), [this] {
            LoadRequests();
            // Tells Form_Load that the list is already filled, which saves it a second query.
            m_listed = true;
            setWindowTitle(core::state().department.CurrentSectionName + QLatin1Char(' ') + Label6->text());
        });
    Label3 = new QLabel(QStringLiteral("Double-click on the patient you want to process."), this);
    layout->addWidget(Label3);
    grdRequest = new FlexGrid(this);
    layout->addWidget(grdRequest, 1);
    auto *buttons = new QHBoxLayout;
    cmdAccept = new QPushButton(QStringLiteral("Recognized"), this);
    cmdPrint = new QPushButton(QStringLiteral("&Print Request Form"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    buttons->addStretch();
    for (QPushButton *button : {cmdAccept, cmdPrint, cmdClose})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    ui::connect(cmdAccept, &QPushButton::clicked, this, [this] { cmdAccept_Click(); });
    ui::connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    ui::connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    m_built.capture(*this);
}

// Defined here because the header only forward-declares DepartmentOptions, and unique_ptr needs
// the complete type to delete it.
frmRequestFormPackage::~frmRequestFormPackage() = default;

void frmRequestFormPackage::Form_Load()
{
    // A repeated load while the window is open returns here, before it can clear the grid.
    // Form_Unload resets the flag for the next opening.
    if (m_loaded)
        return;
    m_loaded = true;
    m_built.restore();
    const ui::Hourglass hourglass;
    core::State &state = core::state();
    if (const auto scheme = security::ColorScheme::load(state.setup)) {
        scheme->applyBack({this});
        scheme->applyBand({Shape2});
        scheme->applyOther({Label6});
        for (size_t i = 1; i < optDepartment.size(); ++i)
            scheme->applyBand({optDepartment[i]});
    }
    Label6->setText(Caption);
    grdRequest->Clear();
    grdRequest->setRows(2);
    // Reset before rebuild, whose callback may set it. A true left from an earlier opening would
    // skip the load below and leave the grid empty.
    m_listed = false;
    if (state.setup.SetupUnifiedSections)
        m_departments->rebuild();
    // Without a department option switched on here the current department's list is shown.
    if (!m_listed)
        LoadRequests();
    state.handover.OpenedFromRequestList = QStringLiteral("1");
    // The plain caption was set earlier because the callback builds a window title from this
    // label. Now the source is put in front: prepaid mode gives " Industrial/Package Pending
    // Requests". The window title is then replaced to match.
    Label6->setText((prepaid() ? QStringLiteral(" Industrial/Package ") : QStringLiteral(" Package ")) + Caption);
    setWindowTitle(Label6->text());
    requests::logAction(QStringLiteral("Open Pending Request Form; "));
}

void frmRequestFormPackage::optDepartment_Click(int index)
{
    m_departments->click(index);
}

void frmRequestFormPackage::LoadRequests()
{
    const QString revenue = core::state().department.CurrentRevenueID;
    // Emptied before the query, so the previous department's rows do not stand while the new ones
    // are fetched.
    grdRequest->Clear();
    const db::Recordset rs = core::db().call(prepaid() ? QStringLiteral("radiology.spRadio_SearchPrepaidRequest")
                                                       : QStringLiteral("radiology.spRadio_PackageRequestForms"),
                                             {revenue});
    const bool any = !rs.empty();
    if (any) {
        // Binding comes before the width step, which needs the texts in place to measure them. The
        // measured width is multiplied by TwipsPerPixel because setColWidth takes twips.
        grdRequest->bindRecordset(rs, 1);
        // The package and exam read whole, with the slip and state beside them: on a narrow
        // screen the list's last columns (dates, room, age, package code) scroll into view.
        if (const auto *table = grdRequest->findChild<QAbstractItemView *>())
            grdRequest->setColWidth(DescriptionCol, ui::neededColumnWidth(*table, DescriptionCol) * FlexGrid::TwipsPerPixel);
    } else {
        grdRequest->Clear();
        grdRequest->setRows(2);
    }
    // Both actions need a row, so an empty result disables them. For a row without a slip number,
    // the empty return of currentSlip is the second guard.
    cmdAccept->setEnabled(any);
    cmdPrint->setEnabled(any);
}

// Column 8 exists only when the grid has at least nine columns, so a grid with eight or fewer
// yields an empty string. Callers take an empty slip as nothing to do.
QString frmRequestFormPackage::currentSlip() const
{
    if (grdRequest->Cols() <= SlipCol)
        return {};
    return grdRequest->TextMatrix(grdRequest->Row(), SlipCol).trimmed();
}

// The form is opened before the lines are marked: a missing template marks nothing. The
// launcher tells the user which file is missing.
bool frmRequestFormPackage::templateAvailable()
{
    if (ModFunc::TemplateInReports(templatePath()))
        return true;
    printing::reportSink().open(templatePath(), QStringLiteral("RADIOLOGY"), {});
    return false;
}

// Each step guards the next: without a slip or template nothing is marked, and after a failed mark
// nothing is printed. The list is not reloaded in between, so PrintRequestForm finds the same
// current row.
void frmRequestFormPackage::cmdAccept_Click()
{
    const QString slip = currentSlip();
    if (slip.isEmpty() || !templateAvailable())
        return;
    if (!Update_PrintStatus(slip))
        return;
    requests::logAction(QStringLiteral("Click Reognized the Prepaid Request; "));
    PrintRequestForm();
}

void frmRequestFormPackage::cmdPrint_Click()
{
    PrintRequestForm();
}

void frmRequestFormPackage::cmdClose_Click()
{
    requests::logAction(ExitLog);
    close();
}

bool frmRequestFormPackage::Update_PrintStatus(const QString &chargeSlip)
{
    const core::State &state = core::state();
    try {
        // Obtained inside the try block, so a failure to get the connection is reported in the
        // same way as a failed update.
        db::Connection &c = core::db();
        // Prepaid lines get a flag alone; package lines get the server's time and the user's
        // employee code. Both updates match slip and department, so lines of another department on
        // the same slip stay unmarked.
        if (prepaid())
            c.execute("UPDATE prepaid.tbPrepaidCharges SET PrintStatus = 1 WHERE ChargeSlip = :slip AND RevenueID = :revenue",
                      {{":slip", chargeSlip}, {":revenue", state.department.CurrentRevenueID}});
        else
            c.execute("UPDATE station.tbNurseLogbook SET RequestPrintDate = :now, RequestPrintedBy = :user "
                      "WHERE ReferenceNum = :slip AND RevenueID = :revenue",
                      {{":now", c.serverNow()}, {":user", state.session.UserEmployeeCode}, {":slip", chargeSlip},
                       {":revenue", state.department.CurrentRevenueID}});
    } catch (const std::exception &e) {
        ui::msgBox(QStringLiteral("Failed to recognize. ") + errors::logged(this, e), ui::Ok | ui::Critical,
                   QString::fromLatin1(errors::ErrorTitle));
        return false;
    }
    return true;
}

// Opens the main report first, adds the subreports the settings ask for, and shows the result
// last.
void frmRequestFormPackage::PrintRequestForm()
{
    const QString slip = currentSlip();
    if (slip.isEmpty())
        return;
    const core::State &s = core::state();
    const QString hospNo = grdRequest->TextMatrix(grdRequest->Row(), HospNumCol);
    const QString revenue = s.department.CurrentRevenueID;
    printing::ReportSink &sink = printing::reportSink();
    // The values carry no names, so their order must match the template's parameters: slip,
    // department, three hospital lines, user name, hospital number and an empty last one.
    sink.open(templatePath(), QStringLiteral("RADIOLOGY"),
              {slip, revenue, s.hospital.HospitalName, s.hospital.HospitalAddress, s.hospital.HospitalExtraLine,
               s.session.CurrentUser.employeename, hospNo, QString()});
    if (s.ris.RisPrintPatientPhoto)
        sink.openSubreport(QStringLiteral("PatientPhoto"), QStringLiteral("Patient_data"), {});
    // Only this site code opens the two item subreports. They take slip, department and hospital
    // number, a shorter list than the main report's.
    if (s.hospital.SiteCode == QLatin1String("ZUB"))
        for (const char *sub : {"ItemCharged", "ItemCharged2"})
            sink.openSubreport(QLatin1String(sub), QStringLiteral("RADIOLOGY"), {slip, revenue, hospNo});
    sink.show(QStringLiteral("Radiology Request Form"), false);
}

// Uses the first row of the result; no row gives an empty string.
QString frmRequestFormPackage::GetRequestingDoctor(const QString &referenceNum, const QString &patientType)
{
    const db::Recordset rs =
        core::db().call(QStringLiteral("radiology.spRadio_GetRequestingDoctor"), {referenceNum, patientType});
    return rs.empty() ? QString() : rs.text(0, "DoctorName");
}

QString frmRequestFormPackage::GetPackageName(const QString &packageID)
{
    const db::Recordset rs = core::db().call(QStringLiteral("radiology.spRadio_GetPackageName"), {packageID});
    return rs.empty() ? QString() : rs.text(0, "Package");
}

// Joins the two names with a comma and a space, so last name A and first name B give "A, B". An
// unknown ID gives an empty string without the comma, since the condition covers the whole sum.
QString frmRequestFormPackage::GetEncoderName(const QString &employeeID)
{
    const db::Recordset rs = core::db().query(
        "SELECT LastName, FirstName FROM password.tbPasswordMain WHERE EmployeeID = :id", {{":id", employeeID}});
    return rs.empty() ? QString() : rs.text(0, "LastName") + QStringLiteral(", ") + rs.text(0, "FirstName");
}

void frmRequestFormPackage::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    QDialog::closeEvent(event);
}

void frmRequestFormPackage::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}

// Called from both closeEvent and done, because closing a dialog can pass through one or both. The
// flag lets only the first call act, and it is cleared before logging so that a failing log cannot
// leave the form marked as loaded.
void frmRequestFormPackage::Form_Unload()
{
    if (!m_loaded)
        return;
    m_loaded = false;
    requests::logAction(ExitLog);
}
