/*
 * Opens the result window for one request and fills it. Form_Load runs opening, which settles the
 * request's status, finds its patient and examination, loads the stored result or a starting text,
 * and then the patient, technologist and reader. The steps share the window's boxes and
 * properties, and later ones read what earlier ones wrote, so their order matters. Along the way
 * facts are collected in m_rules, and applyCommandRules uses them once near the end. The last
 * methods keep the exam date picker and its check box in agreement.
 */
#include "results/entry/frmResultEntry.h"

#include "core/DoctorLookups.h"
#include "core/ResultState.h"
#include "core/SectionLookups.h"
#include "core/ServerClock.h"
#include "core/SessionDoctor.h"
#include "core/State.h"
#include "core/clsFunction.h"
#include "database/RequestTables.h"
#include "lookups/clsPatientInfo.h"
#include "lookups/clsRequestSearch.h"
#include "platform/components/Components.h"
#include "platform/db/Connection.h"
#include "platform/rtf/StoredForm.h"
#include "platform/settings/UserSettings.h"
#include "platform/errors/ErrorReport.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RichTextBox.h"
#include "results/editor/ResultEditor.h"
#include "results/entry/KeptResultText.h"
#include "results/printing/ResultHeaders.h"
#include "shell/InterfaceUtilities.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

const QString WindowSection = QStringLiteral("Result Entry");

// A date and time of a row as the window writes it into its text boxes: empty for NULL.
QString formatted(const db::Recordset &rs, const char *column, const char *format)
{
    const QDateTime when = rs.dateTime(0, column);
    return when.isValid() ? when.toString(QLatin1String(format)) : QString();
}

} // namespace

void frmResultEntry::Form_Load()
{
    // Stays false when opening throws, so a failure and a refusal end the same way below: the
    // window is unloaded.
    bool opened = false;
    try {
        opened = opening();
    } catch (const std::exception &e) {
        ui::msgBox(errors::logged(this, e) + QStringLiteral(" ObjectRef(LoadingMainForm)"), ui::Ok);
    }
    if (!opened) {
        ui::unload(*this);
        // A window made for this opening alone is not kept once it refused to show.
        if (testAttribute(Qt::WA_DeleteOnClose))
            deleteLater();
    }
}

// Returns false only when searchRequest finds nothing to open; errors pass as exceptions to
// Form_Load. propRevenueID, propRequestnum and PropRequestStatus must be set by the caller, while
// an empty propGType is filled from the department. The numbers beside the steps give the order
// that the rules count on.
bool frmResultEntry::opening()
{
    core::State &s = core::state();
    // Fixed at opening: offerKeptText finds and forgets a kept text under this user's code,
    // section and request.
    m_writer = s.session.UserEmployeeCode;
    department = ResultDepartment::load(propRevenueID);
    if (propGType.isEmpty())
        propGType = department.gtype;
    editor->propRevenueID = propRevenueID;

    // 1: the editor holds the window's table builder for the window's life.
    const core::FeatureSettings &ris = s.ris;
    // Emptied first because some facts are only ever switched on: loadStoredResult sets
    // inquiryRowFound to true and nowhere sets it back, so a second opening of the same window
    // would otherwise inherit it.
    m_rules = {};                                                                  // 2: rule 1
    m_rules.revenueId = propRevenueID;
    m_rules.form = department.form;
    m_rules.rightVerifyResult = s.rights.RightVerifyResult;
    m_rules.setupDictation = department.setup.SetupDictation;
    m_rules.setupPacs = department.setup.SetupPacs;
    m_rules.setupResultUpdateOnlyByRadiologist = department.setup.SetupResultUpdateOnlyByRadiologist;
    m_rules.spellCheck = ris.RisSpellCheck;
    m_rules.insertTable = ris.RisInsertTable;
    m_rules.insertImage = ris.RisInsertImage;
    Header_Logo1();                                                                // 3
    Header_Logo2();
    m_rules.radiologistIsUser = ris.RisRadiologistIsUser;
    m_rules.useFileNumber = ris.RisUseFileNumber;
    m_rules.draftHistory = ris.RisDraftHistory;
    m_rules.filmPanel = ris.RisFilmPanel;
    m_rules.verifyRights = ris.RisVerifyRights;
    ModFunc::RestoreWindowPosition(*this, WindowSection);                          // 4
    placePanels();                                                                 // 5
    // Has to come before the status is copied into the rules and before the branch on "X" below;
    // both expect one of the three settled states.
    deriveStatus();                                                                // 6
    m_rules.status = PropRequestStatus;
    placeAdditionalReaders();                                                      // 9
    // Cleared before the stored result is read, since loadStoredResult puts the row's own verifier
    // here. Clearing it later would lose him.
    VerifyByID.clear();
    // Everything below relies on ExamID and on the hospital, admission and request numbers this
    // call writes into the boxes.
    if (!searchRequest())                                                          // 10, 11
        return false;
    InitSuppliesGrid();                                                            // 12
    LoadExamSupplies(ExamID, propRevenueID, QStringLiteral("S"));

    // "X" means that no result is stored; "Y" and "V" both load the stored one.
    if (PropRequestStatus == QLatin1String("X")) {                                 // 14
        // The window shows no result: a save finding one stored is refused.
        LoadedResult = {};
        // A new result starts from the examination text that searchRequest has just put in
        // txtTest.
        txtInterpretation->setTextRTF(rtf::fromStored(txtTest->text()));
        LoadRequest(propRequestnum);
    } else {
        // Read before the text is: a save meanwhile makes this older than what is shown, which
        // refuses the window's save rather than lets it write over an unseen result.
        LoadedResult = procedures::storedResult(core::db(), propGType, propRequestnum, false);
        loadStoredResult();
    }
    // Follows the stored result on purpose: it passes on the examination now in txtTest, which the
    // stored row may have replaced, and fills the file number only where that row left it empty.
    loadPatient();                                                                 // 15 to 17
    LoadNewLayout();                                                               // 18
    LoadHistory();
    loadTechnologist();                                                            // 19

    setWindowTitle(txtPatientName->text() + QLatin1Char(' ') + department.sectionName    // 20
                   + QStringLiteral(" Result Form"));
    showVersionsCaption();
    // Noted after both the stored row and the patient record had their chance to fill the box, so
    // it is the number as the user first sees it.
    LoadedFileNo = txtFileNo->text().trimmed();
    core::SharedFunctions().Update_LogFile(s.session.UserEmployeeCode,
                                           QStringLiteral("Open Retrieve and Inquiry Result: ") + txtTransNo->text()
                                               + QStringLiteral("; "));
    LoadVersions();                                                                // 21
    // 22: the rules up to 8 see the user's doctor record as it stood before the window opened.
    m_rules.doctorBefore = s.session.UserDoctorID;
    m_rules.radiologistBefore = s.session.UserIsRadiologist;
    // This call clears the session's doctor and looks him up again, which is why the rules take
    // his ID and radiologist flag once before it and once after it.
    loadDefaultRadiologist();                                                      // 23
    m_rules.doctorAfter = s.session.UserDoctorID;
    m_rules.radiologistAfter = s.session.UserIsRadiologist;
    // Taken after the default was filled in, so with no stored reader this may be the user's own
    // ID or the one from the request line.
    m_rules.readerId = txtRadioID->text();                                         // 24
    if (ris.RisRadiologistIsUser)
        m_rules.employeeDoctorId = GetDocID(s.session.CurrentUser.employeecode);
    // 26: nothing since the stored result was read has written it.
    m_rules.verified = m_rules.inquiryRowFound ? m_rules.verifiedWhenLoaded
                                               : StoredProcs::IsResultVerified(txtTransNo->text(), propGType);
    // Asked only for a verified result; otherwise editAllowed keeps the value it got when the
    // rules were reset.
    if (m_rules.verified)
        m_rules.editAllowed = CheckWithEditCount();
    txtOtherCategory->setEnabled(false);                                           // 27
    m_rules.lineBreakSetting = settings::GetSetting(QStringLiteral("RURUVORIRUZERAD"),
                                                    QStringLiteral("RESULTENTRY"), QStringLiteral("LINEBREAK"));
    // Needs the exam date of the stored row to be in the picker already, as the check box is shown
    // or hidden by it.
    formatExamDate();                                                              // 28
    applyFormVariants();                                                           // 29
    showArchiveDateNote();
    // These lookups are made only where verify rights are in use; without them both facts stay as
    // the reset left them.
    if (ris.RisVerifyRights) {                                                     // 30
        m_rules.accessText = verifyAccessText();
        m_rules.revenueOfGtype = revenuesOfGtypes();
    }
    // No step between reads a command's state, so the rules are applied at once, in their order.
    applyCommandRules();
    loadClassification();                                                          // 31
    applySiteEnd();                                                                // 32
    // Taken before a kept text is offered, so a text put back differs from the opened one instead
    // of passing for it.
    m_openedText = txtInterpretation->Text().trimmed();
    offerKeptText();
    return true;
}

// Offers the text kept when the user was logged off, once: Yes puts it in the editor, No drops it,
// and both answers forget it.
void frmResultEntry::offerKeptText()
{
    // A locked editor could not take the text, so nothing is asked and nothing is forgotten; the
    // text stays for a later opening.
    if (txtInterpretation->Locked())
        return;
    const std::optional<results::kept::KeptText> kept = results::kept::find(m_writer, propRevenueID, propRequestnum);
    if (!kept)
        return;
    if (ui::msgBox(QStringLiteral("You had typed a text in this result that was not saved when you were logged off (")
                       + kept->keptAt.toString(QStringLiteral("MM/dd/yyyy hh:mm AP"))
                       + QStringLiteral(").\n\nPut that text back in the result?"),
                   ui::YesNo | ui::Question)
        == ui::Answer::Yes)
        txtInterpretation->setTextRTF(kept->rtf);
    // Comes after the text was put back, so an exception on the way leaves the kept text where it
    // was.
    results::kept::forget(m_writer, propRevenueID, propRequestnum);
}

// Brings PropRequestStatus down to "X", "Y" or "V". A state already among these is believed
// without a query.
void frmResultEntry::deriveStatus()
{
    // Only the three states mean something; anything else (the worklist's "ONGOING") is asked.
    const QString &status = PropRequestStatus;
    if (status == QLatin1String("X") || status == QLatin1String("Y") || status == QLatin1String("V"))
        return;
    const db::Recordset rs = core::db().query(
        "SELECT RequestNum FROM radiology.tbRadiologyResults WHERE RequestNum = :request AND RevenueID = :revenue",
        {{":request", propRequestnum}, {":revenue", propRevenueID}});
    // For example, "ONGOING" becomes "Y" when a result row exists for the request and section, and
    // "X" when none does. "V" is not derived here; whether the result is verified is asked
    // separately during opening.
    PropRequestStatus = rs.empty() ? QStringLiteral("X") : QStringLiteral("Y");
}

// Fills the identifying boxes from the request, or reports that there is none and returns false.
// The boxes are written only on success.
bool frmResultEntry::searchRequest()
{
    clsRequestSearch search;
    search.RevenueID = propRevenueID;
    const bool found = search.Validate(propRequestnum);
    // A fresh object drops whatever the failed search may have left in its fields, so the test
    // below cannot take it for a request.
    if (!found) {
        // A cancelled search leaves nothing to enter a result for; the values stay empty.
        search = clsRequestSearch();
    }
    ExamID = found ? search.examid : QString();
    RefNum = found ? search.RefNum : QString();
    // Both must be empty to refuse: a request with a hospital number but no examination ID still
    // opens.
    if (search.HospNum.isEmpty() && ExamID.isEmpty()) {
        ui::msgBox(QStringLiteral("Request not found! Please notify IRM."), ui::Ok | ui::Critical);
        return false;
    }
    txtHospNo->setText(search.HospNum);                                           // 13
    txtAdmNo->setText(search.IdNum);
    txtTest->setText(search.Exam);
    txtTransNo->setText(propRequestnum);
    return true;
}

// Reads the result in two independent parts, first the text and its edit count, then the header
// with dates, doctors and readers. Either may be missing: without a text the header is still
// loaded, and without a header the method returns with inquiryRowFound unset, which makes opening
// ask for the verified state itself.
void frmResultEntry::loadStoredResult()
{
    db::Connection &db = core::db();
    const db::Recordset interpret = db.call(QStringLiteral("radiology.spRadio_InquiryInterpret"),
                                            {propGType, txtTransNo->text().trimmed(), txtHospNo->text()});
    if (!interpret.empty()) {
        const db::Recordset count = db.query(
            "SELECT COALESCE(EditCount, 0) AS Count, COALESCE(interpretationcode, '') AS instrumentcode "
            "FROM radiology.tbRadiologyResults WHERE RequestNum = :request AND RevenueID = :revenue",
            {{":request", propRequestnum}, {":revenue", propRevenueID}});
        // Without a row in the results table the text from the procedure is not shown either; only
        // the count and equipment are reset.
        if (count.empty()) {
            EditCount = 0;
            ResultEquipment.clear();
        } else {
            EditCount = count.integer(0, "Count");
            ResultEquipment = ModFunc::GetInterpretationEquipment(count.text(0, "instrumentcode"), propRevenueID);
            txtInterpretation->setTextRTF(rtf::fromStored(interpret.text(0, "Interpretation")));
            // Read back from the editor and not taken from the row, so a later comparison sets the
            // editor's own form of the text against itself.
            LoadedRTF = txtInterpretation->TextRTF();
            LoadedText = txtInterpretation->Text();
        }
    }

    const std::optional<printing::ResultHeader> row = printing::readResultHeader(db, propGType, txtTransNo->text());
    if (!row)
        return;
    txtControlNum->setText(row->controlNum);
    txtTest->setText(row->examination);
    txtProcedure->setText(row->examination);
    txtTransDate->setText(row->resultDateText);
    txtDoctorID->setText(row->doctorId);
    txtDoctor->setText(row->doctor);
    txtRadioID->setText(row->radiologistId);
    txtRadio->setText(row->radiologist);
    txtFileNo->setText(row->fileNum);
    txtRoomNo->setText(row->roomId);
    // A missing date leaves the picker as it stands, here and for the exam date below.
    if (row->resultDate.isValid())
        dtpResultDate->setDate(row->resultDate.date());
    if (row->examDate.isValid())
        dtpExamDate->setDateTime(row->examDate);
    txtAdmDate->setText(row->admissionDateText);
    RequestDate = row->requestDate;
    TranscribedByID = row->transcribedById;
    VerifyByID = row->verifyById;
    ResultCode = row->resultCode;
    // A reader the stored row does not name leaves his boxes as they are.
    const std::tuple<const QString &, const QString &, QLineEdit *, QLineEdit *> readers[] = {
        {row->reader2Id, row->reader2, txtRadioID2, txtRadio2},
        {row->reader3Id, row->reader3, txtRadioID3, txtRadio3},
        {row->reader4Id, row->reader4, txtRadioID4, txtRadio4},
    };
    // Code and name are written as a pair if either is present, so a box never keeps the name of
    // one reader beside the code of another. A row with a code and no name therefore empties the
    // name box.
    for (const auto &[code, name, codeBox, nameBox] : readers)
        if (!code.isEmpty() || !name.isEmpty()) {
            codeBox->setText(code);
            nameBox->setText(name);
        }
    txtReason->setText(row->imagingReason);
    txtSurgical->setText(row->surgicalReason);
    // Tells opening that the verified state was already read with this row, which saves asking the
    // server a second time.
    m_rules.inquiryRowFound = true;
    m_rules.verifiedWhenLoaded = StoredProcs::IsResultVerified(txtTransNo->text(), propGType);
}

void frmResultEntry::loadPatient()
{
    const printing::PatientHeader patient =
        printing::readPatientHeader(txtHospNo->text(), txtAdmNo->text(), propRevenueID, txtTest->text(), department.form);
    // The boxes and the window's title read the names as they were typed.
    txtSname->setText(patient.lastName);
    txtFname->setText(patient.firstName);
    txtMname->setText(patient.middleName);
    CivilStatusID = patient.civilStatus;
    optSex[0]->setChecked(patient.sex == QLatin1String("M"));
    optSex[1]->setChecked(patient.sex == QLatin1String("F"));
    txtBirth->setText(patient.birthDate);
    txtAge->setText(patient.age);
    // The file number stored with the result wins; the patient's own is used only when that is
    // empty.
    if (txtFileNo->text().isEmpty())                                               // 16
        txtFileNo->setText(patient.fileNumber);
    txtTelNum->setText(patient.telNum);                                            // 17
    txtAddress->setText(patient.address);
}

QString frmResultEntry::requestLinesTable() const
{
    // The view of every section cost the server 5 to 8 ms a statement at a million lines, for
    // the first five openings.
    return database::requestLinesTable(core::db(), department.requestTableName);
}

// Searches by the request number in the department's result and request tables. When nobody is
// found, the two boxes are left as they are.
void frmResultEntry::loadTechnologist()
{
    const auto technologist = printing::resultTechnologist(core::db(), department.resultTableName,
                                                           department.requestTableName, txtTransNo->text());
    if (technologist) {
        txtRadTechID->setText(technologist->id);
        txtRadTech->setText(technologist->name);
    }
}

// Picks the first reader in this order: the one already in the box, the user himself if he is a
// radiologist with a doctor ID, then the professional named on the request line. If none applies,
// the boxes stay empty.
void frmResultEntry::loadDefaultRadiologist()
{
    core::Session &session = core::state().session;
    // Refreshed even when a reader is already stored, because opening reads the session's doctor
    // again after this method; returning earlier would leave the old record there.
    StoredProcs::ClearDoctorUser();
    QString user;
    StoredProcs::GetDoctorOfUser(user);
    if (!txtRadioID->text().isEmpty())
        return;
    if (!session.UserDoctorID.isEmpty() && session.UserIsRadiologist) {
        txtRadioID->setText(session.UserDoctorID);
        txtRadio->setText(session.UserDoctorName);
        txtRadiologist->setText(session.UserDoctorName);
        return;
    }
    // The table name is put into the text because an SQL name cannot be bound as a parameter; the
    // section and request are bound. The name is built as last name, first name and middle
    // initial: Santos, Maria and Lopez give "Santos, Maria L.", and a missing middle name leaves
    // just the dot.
    const db::Recordset rs = core::db().query(
        QStringLiteral("SELECT a.ProfID, b.Lastname || ', ' || b.Firstname || ' ' || "
                       "SUBSTR(COALESCE(b.Middlename, ''), 1, 1) || '.' AS Name FROM %1 a "
                       "INNER JOIN build_file.tbCoDoctor b ON b.DoctorID = a.ProfID "
                       "WHERE a.RevenueID = :revenue AND a.RequestNum = :request AND a.Status = 'X'")
            .arg(requestLinesTable()),
        {{":revenue", propRevenueID}, {":request", propRequestnum}});
    // Only the first row is used, should the request have several lines with this status.
    if (!rs.empty()) {
        txtRadioID->setText(rs.text(0, "ProfID"));
        txtRadio->setText(rs.text(0, "Name"));
        txtRadiologist->setText(rs.text(0, "Name"));
    }
}

void frmResultEntry::formatExamDate()
{
    dtpExamDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    // A picker that holds a date offers no check box: its date may be changed, not emptied.
    const QSignalBlocker quiet(chkExamDate);
    // Signals are blocked because this only mirrors the picker; a change reported from here would
    // be handled as if the user had clicked.
    chkExamDate->setChecked(hasExamDate());
    chkExamDate->setVisible(!hasExamDate());
}

// The picker cannot be empty, so its minimum stands for "no date" and anything later counts as a
// date. chkExamDate_Click and examDate both depend on this.
bool frmResultEntry::hasExamDate() const
{
    return dtpExamDate->dateTime() > dtpExamDate->minimumDateTime();
}

// Turns the picker's minimum into an invalid QDateTime, so callers never mistake the minimum for a
// real exam date.
QDateTime frmResultEntry::examDate() const
{
    return hasExamDate() ? dtpExamDate->dateTime() : QDateTime();
}

// Ticking the box enters the server's current date at midnight, and clearing it sets the picker
// back to its minimum.
void frmResultEntry::chkExamDate_Click()
{
    // Acts only when box and picker disagree. Ticked with the picker at its minimum is true
    // against false, so a date is set; ticked with a date already there returns and leaves that
    // date alone.
    if (chkExamDate->isChecked() == hasExamDate())
        return;
    dtpExamDate->setDateTime(chkExamDate->isChecked()
                                 ? QDateTime(StoredProcs::GetServerDateTime().date(), QTime(0, 0))
                                 : dtpExamDate->minimumDateTime());
}
