/*
 * Builds and runs the window that clears one admission for discharge. Form_Load empties the boxes,
 * reads the notice for IdNum and the current department, and sets the window to editable, already
 * cleared or nothing to clear. The actions then work from the boxes, not from IdNum: saving and
 * the ledger both take the admission from txtAdmNo, so Form_Load must have run first. Saving
 * checks pending requests, then the acting user, then writes the clearance and its audit record.
 * The watch's timers are stopped on loading and started again in done().
 */
#include "billing/frmClearPatient.h"
#include "billing/NoticeWatch.h"

#include "core/AuditLog.h"
#include "core/DepartmentContext.h"
#include "core/RequestChecks.h"
#include "core/State.h"
#include "core/clsFunction.h"
#include "lookups/ListWindowParts.h"
#include "platform/db/Connection.h"
#include "platform/types/Convert.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextEntry.h"
#include "reports/ReportLauncher.h"
#include "security/AdministratorCheck.h"
#include "security/ColorScheme.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A null column gives an empty box instead of a formatted date, so a date that was never entered
// stays visibly blank.
QString generalDate(const db::Recordset &rs, const char *column)
{
    return rs.isNull(0, column) ? QString() : rt::GeneralDate(rs.dateTime(0, column));
}

} // namespace

frmClearPatient::frmClearPatient(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
}

// Runs once, from the constructor, so whatever differs between openings is set in Form_Load and
// clearFields instead.
void frmClearPatient::buildUi()
{
    resize(FlexGrid::twipsToPixels(9500), FlexGrid::twipsToPixels(7800));
    auto *layout = new QVBoxLayout(this);
    const lookups::TitleBand band = lookups::addTitleBand(*this, *layout, QStringLiteral("Clear Patient for Discharge"));
    Shape2 = band.Shape2;
    Label6 = band.Label6;

    const auto frame = [this](QLayout *into, const QString &title) {
        auto *box = new QGroupBox(title, this);
        into->addWidget(box);
        return new QFormLayout(box);
    };
    // The box pointer is taken by reference so that the member itself is set. All boxes start
    // read-only; clearFields later opens the clearing remarks for typing.
    const auto field = [this](QFormLayout *form, QLineEdit *&box, const QString &label) {
        box = new QLineEdit(this);
        box->setReadOnly(true);
        form->addRow(label, box);
    };
    auto *top = new QHBoxLayout;
    layout->addLayout(top);
    QFormLayout *name = frame(top, QStringLiteral("Patient's Name"));
    field(name, txtSname, QStringLiteral("Last Name "));
    field(name, txtFname, QStringLiteral("First Name  "));
    field(name, txtMname, QStringLiteral("Middle Name "));
    QFormLayout *hospital = frame(top, QStringLiteral("Hospital Information"));
    field(hospital, txtHospNo, QStringLiteral("Hospital No."));
    field(hospital, txtAdmNo, QStringLiteral("Admission No."));
    field(hospital, txtAdmDate, QStringLiteral("Admission Date"));
    field(hospital, txtRoomNo, QStringLiteral("Room No."));
    field(hospital, txtDoctor, QStringLiteral("Attending Doctor"));
    auto *bottom = new QHBoxLayout;
    layout->addLayout(bottom);
    QFormLayout *notice = frame(bottom, QStringLiteral("Notice Information"));
    field(notice, txtNoticeDate, QStringLiteral("Notice Date/Time "));
    field(notice, txtOrderDate, QStringLiteral("Order Date/Time "));
    field(notice, txtDischargeNurse, QStringLiteral("Discharge Nurse"));
    field(notice, txtRemarks, QStringLiteral("Remarks"));
    QFormLayout *clearing = frame(bottom, QStringLiteral("Clearing Information"));
    field(clearing, txtClearDate, QStringLiteral("Cleared Date:"));
    field(clearing, txtClearedBy, QStringLiteral("Cleared by:"));
    field(clearing, txtClearRemarks, QStringLiteral("Remarks"));

    layout->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdIgnore = new QPushButton(QStringLiteral("&Ignore"), this);
    cmdView = new QPushButton(QStringLiteral("&View Charges"), this);
    for (QPushButton *b : {cmdSave, cmdIgnore, cmdView}) {
        // Without this, Enter in the remarks box would press one of the buttons, because a QDialog
        // makes its push buttons auto-default.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    ui::connect(cmdSave, &QPushButton::clicked, this, &frmClearPatient::cmdSave_Click);
    ui::connect(cmdIgnore, &QPushButton::clicked, this, &frmClearPatient::cmdIgnore_Click);
    ui::connect(cmdView, &QPushButton::clicked, this, &frmClearPatient::cmdView_Click);
}

// Undoes what an earlier load may have left behind: text, locked remarks, a disabled Save and the
// "Close" caption. It must run before the boxes are filled, since it empties every line edit in
// the window. A new control whose state Form_Load changes needs its reset here too.
void frmClearPatient::clearFields()
{
    for (QLineEdit *box : findChildren<QLineEdit *>())
        box->clear();
    txtClearRemarks->setReadOnly(false);
    cmdSave->setEnabled(true);
    cmdIgnore->setText(QStringLiteral("&Ignore"));
}

void frmClearPatient::Form_Load()
{
    const core::State &s = core::state();
    if (const auto scheme = security::ColorScheme::load(s.setup)) {
        scheme->applyBack({this});
        scheme->applyBand({Shape2});
        scheme->applyOther({Label6});
    }
    clearFields();
    // The notice is looked up by admission and department together, and just the first row is
    // used. With no row the boxes stay empty, the admission number included.
    const db::Recordset rs = core::db().call(QStringLiteral("radiology.spRadio_LoadDischargeNoticePatient"),
                                             {IdNum, s.department.CurrentRevenueID});
    if (!rs.empty()) {
        txtSname->setText(rs.text(0, "LastName"));
        txtFname->setText(rs.text(0, "FirstName"));
        txtMname->setText(rs.text(0, "MiddleName"));
        txtHospNo->setText(rs.text(0, "HospNum"));
        txtAdmNo->setText(rs.text(0, "IdNum"));
        txtAdmDate->setText(generalDate(rs, "AdmDate"));
        txtRoomNo->setText(rs.text(0, "RoomID"));
        txtDoctor->setText(rs.text(0, "Doctor"));
        txtNoticeDate->setText(generalDate(rs, "NoticeDate"));
        txtOrderDate->setText(generalDate(rs, "OrderedDate"));
        txtDischargeNurse->setText(rs.text(0, "DischargeNurse"));
        txtRemarks->setText(rs.text(0, "Remarks"));
        // The clear date alone decides the state: null means still open, and a date locks the
        // remarks and Save.
        const bool cleared = !rs.isNull(0, "ClearDate");
        txtClearDate->setText(cleared ? generalDate(rs, "ClearDate") : QStringLiteral("For clearing"));
        // Before anyone is recorded, the box shows the signed-in user as "(code) name". This is
        // display only: saving records the acting user's code, which is not read from this box.
        txtClearedBy->setText(rs.isNull(0, "UserID")
                                  ? QStringLiteral("(%1) %2").arg(s.session.CurrentUser.employeecode, s.session.CurrentUser.employeename)
                                  : rs.text(0, "UserID"));
        if (cleared) {
            // Stored remarks hold backticks where the user typed apostrophes.
            txtClearRemarks->setText(rs.text(0, "ClearRemarks").replace(QLatin1Char('`'), QLatin1Char('\'')));
            txtClearRemarks->setReadOnly(true);
            cmdSave->setEnabled(false);
            cmdIgnore->setText(QStringLiteral("&Close"));
        }
    } else {
        // Without the notice there is nothing to clear.
        cmdSave->setEnabled(false);
    }
    setWindowTitle(QStringLiteral("Charges under ") + s.department.CurrentDepartmentForm + QStringLiteral(" department."));
    log(QStringLiteral("Open Clear Patient Form; "));
    // The watch is optional, hence the check. Both timers stopped here must be started again in
    // done(), or they would stay off after the window closes.
    if (watch) {
        watch->hideAnnouncer(false);
        watch->enableAnnouncerTimer(false);
        watch->enableNoticeTimer(false);
    }
}

// The checks run in order and each can end the save with nothing written: first pending requests,
// then the acting user's approval. The window closes only after the commit, so a refusal leaves it
// open with the typed remarks intact.
void frmClearPatient::cmdSave_Click()
{
    const core::State &s = core::state();
    const QString admission = txtAdmNo->text();
    if (ModFunc::HasPendingRequest(core::DepartmentContext::current(), admission)) {
        ui::msgBox(QStringLiteral("The patient still have pending requests. "
                                  "Please process the requests before clearing the patient for discharge."),
                   ui::Information);
        return;
    }
    const security::ActingUser acting;
    if (!acting.approved())
        return;
    {
        // The inner block ends the wait cursor and the transaction before the message box appears,
        // so neither lasts while the user reads it.
        const ui::Hourglass hourglass;
        // The clearance and its audit record stand or fall together.
        db::Transaction tx(core::db());
        // Apostrophes are stored as backticks, the reverse of the replacement in Form_Load; change
        // both together. "patient's" is stored as "patient`s" and read back as typed, but a
        // backtick the user typed also comes back as an apostrophe.
        core::db().call(QStringLiteral("radiology.spRadio_ClearPatientForDischarge"),
                        {admission, s.department.CurrentRevenueID, acting.employeeCode(),
                         txtClearRemarks->text().replace(QLatin1Char('\''), QLatin1Char('`'))});
        audit::write(core::db(), {acting.employeeCode(), s.department.CurrentDepartmentForm}, audit::saveClearanceOfPatient(admission));
        tx.commit();
    }
    log(QStringLiteral("Click Save discharge clearance of ") + txtHospNo->text().trimmed() + QStringLiteral("; "));
    ui::msgBox(QStringLiteral("Patient has been cleared for discharge."), ui::Information);
    close();
}

void frmClearPatient::cmdIgnore_Click()
{
    log(QStringLiteral("Exit Clear Patient Form; "));
    close();
}

void frmClearPatient::cmdView_Click()
{
    PrintPatientLedger();
}

// The values are matched by position, so the empty strings hold places that must not be dropped.
// If the patient query returns no row, the kind and the patient values are blank while the
// admission and hospital details are still passed.
QVariantList frmClearPatient::ledgerParameters()
{
    const core::State &s = core::state();
    const QString admission = txtAdmNo->text();
    const db::Recordset rs =
        core::db().call(QStringLiteral("radiology.sp_Hemo_PatientInfoForSOA"), {txtHospNo->text().trimmed(), admission});
    const auto value = [&rs](const char *column) { return rs.empty() ? QString() : rs.text(0, column); };
    const auto date = [&rs](const char *column) { return rs.empty() ? QString() : generalDate(rs, column); };
    QString kind;
    if (!rs.empty()) {
        const QString trimmed = admission.trimmed();
        // The last character of the trimmed admission number picks the kind: "12345" ends in a
        // digit and gives "I", "12345B" gives "O", and a blank number also gives "O".
        kind = !trimmed.isEmpty() && trimmed.back().isDigit() ? QStringLiteral("I") : QStringLiteral("O");
    }
    return {kind,           admission,            s.hospital.HospitalName, s.hospital.HospitalAddress, QString(),
            value("PatientName"), QString(),      QString(),               value("AccountNum"),        value("company"),
            value("HospNum"),     date("AdmDate"), date("DcrDate"),      value("RoomID")};
}

// The report is opened with its parameters first, because the show call names no template and
// relies on the one just opened.
void frmClearPatient::PrintPatientLedger()
{
    const QVariantList params = ledgerParameters();
    ModFunc::OpenReport(ModFunc::AppPath() + QStringLiteral("\\Reports\\PatientLedger.rpt"), QStringLiteral("Radiology"), params);
    ModFunc::ShowReport(false, QStringLiteral("Patient Ledger"), 0, 1, QString(), QString(), QString(), QString(), QString());
}

void frmClearPatient::log(const QString &text)
{
    core::SharedFunctions().Update_LogFile(core::state().session.UserEmployeeCode, text);
}

// Save and Ignore both reach this through close(), as do Escape and the title bar's close button,
// because QDialog turns them into a reject that ends in done(). That makes it the one place to
// restart the timers, whichever way the window is left.
void frmClearPatient::done(int result)
{
    log(QStringLiteral("Exit Clear Patient Form; "));
    if (watch) {
        watch->enableAnnouncerTimer(true);
        watch->enableNoticeTimer(true);
    }
    QDialog::done(result);
}
