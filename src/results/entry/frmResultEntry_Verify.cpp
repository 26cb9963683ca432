#include "results/entry/frmResultEntry.h"

#include "core/AuditLog.h"
#include "core/DoctorLookups.h"
#include "core/PasswordCheck.h"
#include "core/PatientLookups.h"
#include "core/ResultState.h"
#include "core/SessionDoctor.h"
#include "core/State.h"
#include "core/clsFunction.h"
#include "database/procedures/VerifyProcedures.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/OverlayPanel.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/Windows.h"
#include "reports/ReportLauncher.h"
#include "requests/shared/RequestPrinting.h"
#include "results/entry/ResultSave.h"
#include "results/printing/ResultPrintContext.h"
#include "results/printing/ResultReports.h"
#include "security/AdministratorCheck.h"
#include "security/frmDeletePassword.h"
#include "security/FingerMatch.h"
#include "security/frmFingerPrintScan.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include <utility>

namespace {

const QString GateTitle = QStringLiteral("Vezarorizi Ruzader Azaduz");
const QString FingerRefused = QStringLiteral("Fingerprint is not accepted. Unable to continue verifying the result.");
// The narrative result template in the program's report folder, as the report launcher takes it.
QString formattedTemplate()
{
    return ModFunc::AppPath() + QStringLiteral("\\Reports\\RadioResult_Formatted.rpt");
}

} // namespace

// Draft & Print: the draft of Draft, then the window's preview of it.
void frmResultEntry::cmdPrint_Click()
{
    if (!startDraft(results::Command::DraftPrint))
        return;
    const core::State &s = core::state();
    if (s.hospital.SiteCode == QLatin1String("KELDOS")) {
        if (txtRadioID->text().isEmpty()) {
            ui::msgBox(QStringLiteral("Please fill up the entry for the RADIOLOGIST. "), ui::Ok | ui::Question);
            cmdRadiologist_Click();
            return;
        }
        if (txtRadTechID->text().isEmpty()) {
            askTechnologist();
            return;
        }
    }
    if (PropRequestStatus != QLatin1String("X") && textUnchanged()) {
        ui::msgBox(QStringLiteral("The result hasn't been altered. Unable to continue saving the result."),
                   ui::Ok | ui::Information);
        return;
    }
    if (txtInterpretation->Text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("No result has been inputed. Please input result and continue saving the result."),
                   ui::Ok | ui::Information);
        return;
    }
    const security::ActingUser acting(department.setup.SetupLoginID);
    if (!acting.approved())
        return;
    IsVerifying = false;
    QString user = s.session.CurrentUser.employeecode;
    StoredProcs::GetDoctorOfUser(user);
    const QString hospNum = txtHospNo->text();
    const QString admNum = txtAdmNo->text();
    const auto audit = [&](db::Connection &c) {
        audit::write(c, {acting.employeeCode(), department.form}, audit::saveEditedResult(hospNum, admNum));
    };
    const bool saved = PropRequestStatus != QLatin1String("X") ? SaveExistingResult(acting.employeeCode(), audit)
                                                               : SaveResult(acting.employeeCode(), audit);
    if (!saved)
        return;
    core::SharedFunctions().Update_LogFile(s.session.UserEmployeeCode,
                                           QStringLiteral("Click Print and Verify Exam Result of ") + hospNum.trimmed()
                                               + QStringLiteral(" and Trans#: ") + txtTransNo->text()
                                               + QStringLiteral("; "));
    LoadedText = txtInterpretation->Text();
    ui::guarded(this, [this] { cmdPrint1_Click(); });
    PropRequestStatus = QStringLiteral("Y");
    RefreshWorklist();
    close();
}

void frmResultEntry::cmdSaveVerify_Click()
{
    const QString site = core::state().hospital.SiteCode;
    if (site == QLatin1String("ZIVE") && txtFileNo->text().isEmpty()
        && (propRevenueID == QLatin1String("CT") || propRevenueID == QLatin1String("XR"))) {
        ui::msgBox(QStringLiteral("Please fill-up the the file number."), ui::Ok);
        return;
    }
    if (site == QLatin1String("BIRNOX") && txtRadio3->text().isEmpty()) {
        ui::msgBox(QStringLiteral("Please fill-in the entry for the ENCODER."), ui::Ok | ui::Information);
        cmdRadio3_Click();
        return;
    }
    PendingVerify = true;
    PendingPrint = false;
    m_pendingVerification = {};
    ValidateResult();
}

void frmResultEntry::cmdPrintVerify_Click()
{
    PendingVerify = true;
    PendingPrint = true;
    m_pendingVerification = {};
    if (core::state().hospital.SiteCode == QLatin1String("ZIVE") && txtFileNo->text().isEmpty()
        && (propRevenueID == QLatin1String("CT") || propRevenueID == QLatin1String("XR"))) {
        ui::msgBox(QStringLiteral("Please fill-up the the file number."), ui::Ok);
        return;
    }
    ValidateResult();
}

// A missing technologist: said, then his pick list opens under the row and the row takes the
// focus.
void frmResultEntry::askTechnologist()
{
    ui::msgBox(QStringLiteral("Please fill up the entry for the Radiologic Technologist."), ui::Ok | ui::Information);
    cmdRadCode_Click();
    txtRadTech->setFocus();
}

void frmResultEntry::ValidateResult()
{
    const core::State &s = core::state();
    const ResultDepartment &d = department;
    if (const QString reader = txtRadiologist->text().trimmed();
        reader == QLatin1String("For Official") || reader == QLatin1String("FOR OFFICIAL")) {
        ui::msgBox(QStringLiteral("Please change the 'For Official' to RADIOLOGIST."), ui::Ok | ui::Critical);
        return;
    }
    // A result saved meanwhile from another workstation is never verified over unseen, nor one the
    // command rules refuse as it stands now.
    if (refusedNow(PendingPrint ? results::Command::VerifyPrint : results::Command::Verify))
        return;
    cleanUpReaders();
    const bool nuclear = propRevenueID == QLatin1String("NU") || propRevenueID == QLatin1String("P4");
    if (txtRadioID->text().isEmpty()) {
        ui::msgBox(nuclear ? QStringLiteral("Please fill-in the entry for the NucMed Physician.")
                           : QStringLiteral("Please fill-in the entry for the RADIOLOGY."),
                   ui::Ok | ui::Information);
        cmdRadiologist_Click();
        return;
    }
    if (!nuclear && propRevenueID != QLatin1String("C1") && s.hospital.SiteCode != QLatin1String("ZIVE")
        && txtRadTechID->text().isEmpty()) {
        askTechnologist();
        return;
    }
    if (txtInterpretation->Text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("No result has been inputed. Please input result and continue saving the result."),
                   ui::Ok | ui::Information);
        return;
    }
    if (examDateMissing())
        return;
    VerifyByID = s.session.CurrentUser.employeecode;
    // A draft may be verified as it is; a new or verified result only once changed.
    if (PropRequestStatus != QLatin1String("Y") && textUnchanged()) {
        ui::msgBox(QStringLiteral("The result hasn't been altered. Unable to continue saving the result."),
                   ui::Ok | ui::Information);
        return;
    }
    if (PropRequestStatus == QLatin1String("V") && !CheckWithEditCount()) {
        ui::msgBox(QStringLiteral("Cannot edit verified result more than %1 times. Please contact IT Department for "
                                  "setting assistance.")
                       .arg(d.setup.SetupResultEdit),
                   ui::Ok, QStringLiteral("ATTENTION"));
        return;
    }
    if (d.setup.SetupResultUpdateOnlyByRadiologist) {
        QString verifier = VerifyByID;
        StoredProcs::GetDoctorOfUser(verifier);
        const QString doctor = s.session.UserDoctorID.trimmed();
        if (doctor.isEmpty()) {
            ui::msgBox(QStringLiteral("The user who's trying to verify the result is not distinguised as a doctor by "
                                      "the system.\n\n"),
                       ui::Ok | ui::Information, GateTitle);
            return;
        }
        // Another doctor's findings are verified only where the department allows it.
        if (!d.setup.SetupEditResultSameUser && doctor != txtRadioID->text().trimmed()) {
            ui::msgBox(QStringLiteral("You are about to verify %1's findings. Unable to continue.\n\n")
                           .arg(txtRadiologist->text()),
                       ui::Ok | ui::Information, GateTitle);
            return;
        }
    }

    verifyAsDepartmentAsks();
}

frmResultEntry::VerifyIdentity frmResultEntry::verifyIdentity() const
{
    if (department.setup.SetupVerifyByFingerPrint)
        return VerifyIdentity::Fingerprint;
    if (department.setup.SetupVerifyByPassword)
        return VerifyIdentity::Password;
    return VerifyIdentity::None;
}

bool frmResultEntry::confirmVerifier(VerifyIdentity identity)
{
    switch (identity) {
    case VerifyIdentity::Fingerprint: return VerifyThumbPrint();
    case VerifyIdentity::Password: return ValidateUser();
    case VerifyIdentity::None: return true;
    }
    return false;
}

// The verification of Verify and Verify & Print after their checks, the same for every identity
// step: the verifier confirmed as the department asks, the acting user, the verification, then
// the worklist searched again; a completed verification closes the window.
void frmResultEntry::verifyAsDepartmentAsks()
{
    const VerifyIdentity identity = verifyIdentity();
    if (!confirmVerifier(identity)) {
        // A refused finger shows the worklist again; a password given up leaves it.
        if (identity == VerifyIdentity::Fingerprint)
            RefreshWorklist();
        return;
    }
    const bool unconfirmed = identity == VerifyIdentity::None;
    const Continuation outcome = verifyConfirmed(unconfirmed);
    if (outcome == Continuation::Stopped)
        return;
    if (unconfirmed) {
        // The click is recorded also when the reason panel interrupted it.
        const core::State &s = core::state();
        core::SharedFunctions().Update_LogFile(s.session.UserEmployeeCode,
                                               QStringLiteral("Click Print and Verify Exam Result of ")
                                                   + txtHospNo->text().trimmed() + QStringLiteral(" and Trans#: ")
                                                   + txtTransNo->text() + QStringLiteral("; "));
    }
    RefreshWorklist();
    if (outcome == Continuation::Verified)
        close();
}

// The verification after its verifier was confirmed (or, unconfirmed, by the acting user, who
// then posts the supplies with it). Where the reason panel interrupts it, the panel's
// confirmation runs it again with the same arguments.
frmResultEntry::Continuation frmResultEntry::verifyConfirmed(bool unconfirmed)
{
    Continuation outcome = Continuation::Stopped;
    {
        const security::ActingUser acting(department.setup.SetupLoginID);
        if (!acting.approved()) {
            giveEntryBack();
            return Continuation::Stopped;
        }
        if (unconfirmed)
            VerifyByID = acting.employeeCode();
        const QString refNum = RefNum;
        const QString examId = ExamID;
        outcome = ContinueVerifyPrint(PendingVerify, PendingPrint, acting.employeeCode(),
                                      [&](db::Connection &c) {
                                          // Only a verification without identity step posts
                                          // the supplies; the print alone does not.
                                          if (unconfirmed && PendingVerify)
                                              ChargeSupplies(refNum, examId, c);
                                      });
    }
    if (outcome == Continuation::ReasonAsked)
        m_pendingVerification = [this, unconfirmed] { resumeVerification(unconfirmed); };
    return outcome;
}

// A verification continued after a panel: a completed one searches the worklist again and
// closes the window.
void frmResultEntry::resumeVerification(bool unconfirmed)
{
    if (verifyConfirmed(unconfirmed) != Continuation::Verified)
        return;
    RefreshWorklist();
    close();
}

bool frmResultEntry::ValidateUser(bool *anotherReader)
{
    if (VerifyByID.isEmpty())
        return false;
    frmDeletePassword &password = ui::form<frmDeletePassword>();
    for (;;) {
        password.DepartmentCode = propRevenueID;
        ui::showModal(password);
        password.DepartmentCode.clear();
        const bool passed = password.OKProceed;
        if (passed && password.VerifyID.compare(VerifyByID.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
        // A stored verification is confirmed by its own reader: another reader's right password
        // is told so, not taken for a wrong one.
        if (passed && anotherReader) {
            *anotherReader = true;
            const procedures::LastSave verified = procedures::lastSave(core::db(), propGType, propRequestnum);
            ui::msgBox(QStringLiteral("This is another reader's result: it was verified by %1%2. Only that reader's "
                                      "password confirms it. Nothing was saved.")
                           .arg(verified.by.isEmpty() ? VerifyByID.trimmed() : verified.by,
                                verified.at.isValid()
                                    ? QStringLiteral(" on ") + verified.at.toString(QStringLiteral("MM/dd/yyyy hh:mm AP"))
                                    : QString()),
                       ui::Ok | ui::Exclamation, GateTitle);
            return false;
        }
        const QString question = passed ? QStringLiteral("ID Mismatched. Try Again?")
                                        : QStringLiteral("Access Denied! Try Again?");
        if (ui::msgBox(question, ui::YesNo | ui::Exclamation, GateTitle) != ui::Answer::Yes)
            return false;
    }
}

bool frmResultEntry::GetPassword(const QString &employee, const QString &password) const
{
    return core::checkVerifier(core::db(), propRevenueID, employee, password).has_value();
}

bool frmResultEntry::VerifiedFingerPrint() const
{
    // The log-in knows an employee by his code, whether he came by his finger or his password.
    const QString user = core::state().session.CurrentUser.employeecode;
    if (user.isEmpty())
        return false;
    if (!department.setup.SetupResultUpdateOnlyByRadiologist)
        return true;
    const db::Recordset rs = core::db().query(
        "SELECT COALESCE(RadCode, '') AS Rad1, COALESCE(RadCode2, '') AS Rad2 FROM radiology.tbRadiologyResults "
        "WHERE RequestNum = :request AND RevenueID = :revenue ORDER BY ResultDate DESC LIMIT 1",
        {{":request", txtTransNo->text().trimmed()}, {":revenue", propRevenueID}});
    if (rs.empty())
        return false;
    const QString first = rs.text(0, "Rad1");
    if (first.isEmpty())
        return true;
    // The readers are stored by their doctor codes: the user is one by his own code or by the
    // doctor record that is his.
    const QString doctor = GetDocID(user);
    const QString second = rs.text(0, "Rad2");
    for (const QString &code : {user, doctor})
        if (!code.isEmpty() && (code == first || code == second))
            return true;
    return false;
}

bool frmResultEntry::VerifyThumbPrint()
{
    if (VerifyByID.isEmpty())
        return false;
    frmFingerPrintScan &scan = ui::form<frmFingerPrintScan>();
    ui::showModal(scan);
    if (!scan.OkFingerPrint())
        return false;
    // The scan window's code box takes any enrolled employee: he is held to the rules the
    // logged-in verifier is held to.
    const QString employee = scan.Verifier().trimmed();
    if (!mayVerifyByFinger(employee))
        return false;
    VerifyByID = employee;
    return true;
}

void frmResultEntry::continuePendingVerification()
{
    // The command is taken out first: it stores itself again when the reason panel interrupts
    // it once more.
    const std::function<void()> pending = std::exchange(m_pendingVerification, {});
    if (pending)
        pending();
    else
        giveEntryBack();
}

bool frmResultEntry::mayVerifyByFinger(const QString &employee) const
{
    return !verifierRefusal(employee);
}

std::optional<QString> frmResultEntry::verifierRefusal(const QString &employee) const
{
    if (!procedures::mayVerifyResults(core::db(), propRevenueID, employee))
        return QStringLiteral("You may not verify the results of this section. Unable to continue verifying the result.");
    if (!department.setup.SetupResultUpdateOnlyByRadiologist)
        return std::nullopt;
    const QString doctor = GetDocID(employee).trimmed();
    if (doctor.isEmpty())
        return QStringLiteral("The user who's trying to verify the result is not distinguised as a doctor by the "
                              "system.\n\n");
    // Another doctor's findings are verified only where the department allows it.
    if (!department.setup.SetupEditResultSameUser && doctor != txtRadioID->text().trimmed())
        return QStringLiteral("You are about to verify %1's findings. Unable to continue.\n\n").arg(txtRadiologist->text());
    return std::nullopt;
}

void frmResultEntry::buildFingerPrintPanel()
{
    ui::ignoresEscape(*pctFingerPrint);
    auto *layout = static_cast<QBoxLayout *>(pctFingerPrint->layout());
    auto *code = new QGroupBox(pctFingerPrint);
    code->setObjectName(QStringLiteral("Frame1"));
    txtUserid = new QLineEdit(code);
    txtUserid->setObjectName(QStringLiteral("txtUserid"));
    (new QVBoxLayout(code))->addWidget(txtUserid);
    layout->addWidget(code);
    picSample = new QLabel(pctFingerPrint);
    picSample->setObjectName(QStringLiteral("picSample"));
    picSample->setFixedSize(96, 128);
    picSample->setFrameShape(QFrame::Box);
    picSample->setScaledContents(true);
    auto *details = new QGridLayout;
    const auto line = [&](int row, const char *caption, QLabel *&value, const char *name) {
        details->addWidget(new QLabel(QLatin1String(caption), pctFingerPrint), row, 0);
        value = new QLabel(pctFingerPrint);
        value->setObjectName(QLatin1String(name));
        value->setWordWrap(true);
        details->addWidget(value, row, 1);
    };
    line(0, "Events :", lblEvents, "lblEvents");
    line(1, "Quality :", lblQuality, "lblQuality");
    line(2, "Template ID :", lblTemplateID, "lblTemplateID");
    lblEvents->setText(security::FingerMatch::DesignEvents);
    auto *row = new QHBoxLayout;
    row->addWidget(picSample);
    row->addLayout(details, 1);
    layout->addLayout(row);
    Image1 = new QLabel(QStringLiteral("Close"), pctFingerPrint);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setCursor(Qt::PointingHandCursor);
    layout->addWidget(Image1);
    m_fingerMatch = std::make_unique<security::FingerMatch>(
        *this, *lblEvents, *picSample, [this] { return txtUserid->text(); },
        [this](const QString &employee) { fingerAccepted(employee); });
    ui::connect(txtUserid, &QLineEdit::textChanged, this, [this] { SubscribeFP(); });
}

void frmResultEntry::OpenFP()
{
    m_fingerMatch->open();
}

void frmResultEntry::SubscribeFP()
{
    m_fingerMatch->restart();
}

void frmResultEntry::Image1_Click()
{
    pctFingerPrint->hide();
}

// A finger accepted for the typed code: its employee verifies, once, as a scanned verifier
// would; the panel closes either way the verification goes on.
void frmResultEntry::fingerAccepted(const QString &employee)
{
    if (!mayVerifyByFinger(employee)) {
        lblEvents->setText(QStringLiteral("Cannot continue to process your request. FINGERPRINT NOT ACCEPTED."));
        return;
    }
    m_fingerMatch->stop();
    pctFingerPrint->hide();
    txtUserid->clear();
    VerifyByID = employee;
    // The panel confirmed the verifier by his finger: the verification goes on as a scanned
    // verifier's does.
    m_pendingVerification = {};
    resumeVerification(false);
}

// Enter takes the hospital's out-patient password: it closes the panel without verifying, as it
// closes the finger-scan dialog unaccepted. F2 closes the panel; Escape does nothing (the panel
// waits for its answer, ui::ignoresEscape).
bool frmResultEntry::fingerKey(QObject *watched, int key)
{
    if (watched != txtUserid)
        return false;
    if (key == Qt::Key_F2) {
        pctFingerPrint->hide();
        return true;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    if (core::checkOutpatientPassword(core::db(), txtUserid->text())) {
        m_fingerMatch->stop();
        pctFingerPrint->hide();
        txtUserid->clear();
    } else {
        ui::msgBox(QStringLiteral("Invalid Password."), ui::Ok, QString());
    }
    return true;
}

frmResultEntry::Continuation frmResultEntry::ContinueVerifyPrint(bool &verify, bool &print, const QString &actingUser,
                                                                 const Alongside &more)
{
    if (verify && !reasonGate())
        return Continuation::ReasonAsked;
    const core::State &s = core::state();
    const QString hospNum = txtHospNo->text();
    const QString admNum = txtAdmNo->text();
    const bool formatted = department.setup.SetupResultFormatted;
    const audit::Actor actor{actingUser, department.form};
    const auto alongside = [&](db::Connection &c) {
        if (verify)
            audit::write(c, actor, audit::saveEditedResult(hospNum, admNum));
        // The copy is composed after the save, in its transaction: it prints the result as
        // verified, with its verifier.
        if (print && !formatted)
            results::writePrintCopy(c, actingUser, admNum, printCopyValues(actingUser));
        if (more)
            more(c);
        audit::write(c, actor, audit::saveAndPrintEditedResult(hospNum, admNum));
    };
    if (verify) {
        IsVerifying = true;
        const bool saved = PropRequestStatus == QLatin1String("X") ? SaveResult(actingUser, alongside)
                                                                   : SaveExistingResult(actingUser, alongside);
        if (!saved)
            return Continuation::Stopped;
    } else {
        try {
            db::Transaction tx(core::db());
            alongside(core::db());
            tx.commit();
        } catch (const std::exception &e) {
            errors::reportSave(this, e, QStringLiteral("The result was not printed, and its print copy was not kept."));
            return Continuation::Stopped;
        }
    }
    const auto log = [&](const QString &text) {
        core::SharedFunctions().Update_LogFile(s.session.UserEmployeeCode, text + hospNum.trimmed()
                                                                               + QStringLiteral(" and Trans#: ")
                                                                               + txtTransNo->text() + QStringLiteral("; "));
    };
    if (verify) {
        log(QStringLiteral("Click Save and Verify Retrieve and Inquiry Result: "));
        cmdSave->setEnabled(false);
        cmdPrint->setEnabled(false);
    }
    if (print) {
        // The result is stored; a print that fails is reported and the verification stands.
        ui::guarded(this, [&] {
            if (formatted)
                OpenFormattedResultReport();
            else if (s.ris.RisResultPrintMode != 0)
                cmdPrint1_Click();
            else
                OpenResultReport();
        });
    }
    pctFingerPrint->hide();
    PendingPrint = false;
    PendingVerify = false;
    print = false;
    verify = false;
    reasonUsed();
    ui::guarded(this, [this] { LoadVersions(); });
    PropRequestStatus = QStringLiteral("V");
    LoadedText = txtInterpretation->Text();
    log(QStringLiteral("Click Print and Verify Exam Result of "));
    return Continuation::Verified;
}

bool frmResultEntry::reasonGate()
{
    if (m_reasonConfirmed || !results::reasonRequired(department.setup.SetupReasonEdit, LoadedResult, typedText()))
        return true;
    pctReasonEdit->move(width() / 2 - pctReasonEdit->width() / 2, height() / 2 - pctReasonEdit->height() / 2);
    Image12->show();
    imgSaveReasonEdit->show();
    pctReasonEdit->setEnabled(true);
    pctReasonEdit->show();
    pctReasonEdit->raise();
    pctEntry->setEnabled(false);
    pctButtons->setEnabled(false);
    txtReasonEdit->setFocus();
    return false;
}

// A verification stored with the reason: the next one of the same window asks again.
void frmResultEntry::reasonUsed()
{
    if (!m_reasonConfirmed)
        return;
    m_reasonConfirmed = false;
    pctReasonEdit->hide();
    clearReason();
    pctEntry->setEnabled(true);
    pctButtons->setEnabled(true);
}

void frmResultEntry::giveEntryBack()
{
    // A reason confirmed for a save that was refused is asked again before the next one.
    m_reasonConfirmed = false;
    pctReasonEdit->hide();
    pctEntry->setEnabled(true);
    pctButtons->setEnabled(true);
    txtInterpretation->setEnabled(true);
}

// The reason panel's save: a category and a reason, then the verification it interrupted.
void frmResultEntry::imgSaveReasonEdit_Click()
{
    bool category = !txtOtherCategory->text().isEmpty();
    for (const QCheckBox *box : chkClassification)
        category = category || box->isChecked();
    if (!category) {
        ui::msgBox(QStringLiteral("Please select a category in the checklist."), ui::Ok | ui::Information, GateTitle);
        return;
    }
    if (txtReasonEdit->toPlainText().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Reason for editting field is blank."), ui::Ok | ui::Information, GateTitle);
        return;
    }
    m_reasonConfirmed = true;
    continuePendingVerification();
}

// The print copy of Verify & Print: the Preview's values with the case number, the requesting
// physician as the box holds him.
QVariantList frmResultEntry::printCopyValues(const QString &actingUser) const
{
    QVariantList values = printing::printCopyValues(printContext(), typedRtf(),
                                                    {actingUser, core::state().hospital.SiteCode, true, QString()});
    values[2] = txtRefPhysician->text();
    return values;
}

void frmResultEntry::GetBirthDate()
{
    const QString hosp = txtHospNo->text().trimmed();
    const QString table = hosp.startsWith(QLatin1Char('T')) ? QStringLiteral("patient_data.tbCashPatient")
                                                             : QStringLiteral("patient_data.tbMaster");
    const db::Recordset rs =
        core::db().query(QStringLiteral("SELECT BirthDate FROM %1 WHERE HospNum = :hosp").arg(table), {{":hosp", hosp}});
    if (!rs.empty() && !rs.isNull(0, "BirthDate"))
        BirthDate = rs.dateTime(0, "BirthDate").toString(QStringLiteral("MM/dd/yyyy"));
}

// The options panel: nothing in the window shows or enables its button.
void frmResultEntry::cmdOptions_Click()
{
    pctOptions->setVisible(pctOptions->isHidden());
    if (pctOptions->isVisible())
        pctOptions->raise();
    cmdOptions->setText(pctOptions->isHidden() ? QStringLiteral("Show Options") : QStringLiteral("Hide Options"));
}

void frmResultEntry::imgCloseOptions_Click()
{
    pctOptions->hide();
    cmdOptions->setText(QStringLiteral("Show Options"));
}

// Direct Print/Verify: a verified result confirmed by its verifier in the way the department
// verifies (finger, password, or neither), passed through the reason gate as Verify is, saved
// again as verified and printed at once on the page Verify & Print prints, released as that page
// is; the window stays open.
void frmResultEntry::cmdDirectPrintVerify_Click()
{
    // First: a window that loaded the line before another radiologist verified it is told who
    // verified it and when, not that its own loaded state has no verifier.
    if (refusedNow(results::Command::DirectPrintVerify))
        return;
    if (txtRadioID->text().isEmpty()) {
        const bool nuclear = propRevenueID == QLatin1String("P4") || propRevenueID == QLatin1String("NU");
        ui::msgBox(nuclear ? QStringLiteral("Please fill up the entry for the NucMed Physician.")
                           : QStringLiteral("Please fill up the entry for the RADIOLOGIST."),
                   ui::Ok | ui::Information);
        return;
    }
    // The command confirms a result that has a verifier: a draft (whatever a refused Verify left
    // in VerifyByID), or a result whose verifier the Preview emptied, is refused in every way of
    // confirming.
    if (VerifyByID.isEmpty() || LoadedResult.verifier.isEmpty()) {
        ui::msgBox(FingerRefused, ui::Ok | ui::Exclamation);
        return;
    }
    const VerifyIdentity identity = verifyIdentity();
    bool anotherReader = false;
    if (identity == VerifyIdentity::Password ? !ValidateUser(&anotherReader) : !confirmVerifier(identity)) {
        if (anotherReader)
            return;
        ui::msgBox(identity == VerifyIdentity::Fingerprint
                       ? FingerRefused
                       : QStringLiteral("Password is not accepted. Unable to continue verifying the result."),
                   ui::Ok | ui::Exclamation);
        return;
    }
    const core::State &s = core::state();
    // The scan held its employee to the verifier's rules; a password's verifier and, without a
    // confirmation, the user at the desk are held to them here, as Verify holds its verifier.
    if (identity != VerifyIdentity::Fingerprint) {
        const QString employee = identity == VerifyIdentity::Password ? VerifyByID : s.session.CurrentUser.employeecode;
        if (const std::optional<QString> refusal = verifierRefusal(employee)) {
            ui::msgBox(*refusal, ui::Ok | ui::Information, GateTitle);
            return;
        }
    }
    directPrintVerify();
}

// Direct Print/Verify after its verifier was confirmed: the reason gate, the acting user, the
// save as verified and the print at once. The reason panel's confirmation comes back here.
void frmResultEntry::directPrintVerify()
{
    if (!reasonGate()) {
        m_pendingVerification = [this] { directPrintVerify(); };
        return;
    }
    const core::State &s = core::state();
    const VerifyIdentity identity = verifyIdentity();
    const security::ActingUser acting(department.setup.SetupLoginID);
    if (!acting.approved()) {
        giveEntryBack();
        return;
    }
    // Without a confirmation the result is verified again by who saves it, as Verify does: the
    // signature over the text is never that of the verifier the window loaded.
    if (identity == VerifyIdentity::None) {
        if (acting.employeeCode() != s.session.CurrentUser.employeecode)
            if (const std::optional<QString> refusal = verifierRefusal(acting.employeeCode())) {
                giveEntryBack();
                ui::msgBox(*refusal, ui::Ok | ui::Information, GateTitle);
                return;
            }
        VerifyByID = acting.employeeCode();
    }
    IsVerifying = true;
    const bool formatted = department.setup.SetupResultFormatted;
    const QString hospNum = txtHospNo->text();
    const QString admNum = txtAdmNo->text();
    const auto alongside = [&](db::Connection &c) {
        if (formatted)
            return;
        // Composed after the save, in its transaction: the copy names the verifier just saved,
        // the patient and the requesting doctor; this command leaves the further readers and the
        // case number out.
        QVariantList copy = printCopyValues(acting.employeeCode());
        for (const int blank : {18, 22, 23})
            copy[blank] = QString();
        copy.resize(28);
        results::writePrintCopy(c, acting.employeeCode(), admNum, copy);
        audit::write(c, {acting.employeeCode(), department.form}, audit::saveAndPrintEditedResult(hospNum, admNum));
    };
    if (!SaveExistingResult(acting.employeeCode(), alongside))
        return;
    reasonUsed();
    RefreshWorklist();
    if (formatted) {
        printing::ReportSink &sink = printing::reportSink();
        sink.open(formattedTemplate(), QStringLiteral("RADIOLOGY"),
                  {txtTransNo->text(), propRevenueID, SelectedVersion, QString(), s.hospital.HospitalName,
                   s.hospital.HospitalAddress, s.session.CurrentUser.Initial, admNum, QString()});
        sink.show(QString(), true);
        return;
    }
    core::SharedFunctions().Update_LogFile(s.session.UserEmployeeCode,
                                           QStringLiteral("Click Print and Verify Exam Result of ") + hospNum.trimmed()
                                               + QStringLiteral(" and Request: ") + txtTransNo->text()
                                               + QStringLiteral("; "));
    GetBirthDate();
    printing::OpenResultReport(printContext(), reportSettings(), true);
}
