/*
 * Drives the result-entry window from opening to saving and checks it from two sides: the fields
 * the window shows and the rows it writes. Tests on DbResultWindow open a request line of the
 * filled demo database by department, request number and status, act on the window, then query the
 * tables; those on ResultWindowKeys build a bare window and open no request. Session, rights,
 * feature settings and site code are shared state, set before the opening that is to follow them.
 * Expected messages and dialog handlers are likewise registered ahead of the action that raises
 * them. Windows are held in QPointer, which turns null once a window is deleted.
 */
#include "results/entry/frmHelp.h"
#include "results/entry/frmResultEntry.h"
#include "results/entry/ResultEntryOpening.h"
#include "ResultWindowFixture.h"

#include "core/AuditLog.h"
#include "core/ServerClock.h"
#include "core/State.h"
#include "platform/errors/ErrorReport.h"
#include "database/DemoData.h"
#include "films/frmFilmInventory.h"
#include "films/frmFilmsReleased.h"
#include "lookups/frmSearchRequest.h"
#include "platform/components/Components.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/settings/UserSettings.h"
#include "platform/rtf/StoredForm.h"
#include "platform/ui/RichTextBox.h"
#include "results/editor/EditorToolbar.h"
#include "results/editor/ResultEditor.h"
#include "results/entry/ResultSave.h"
#include "support/FakeCodeSearch.h"
#include "support/Rows.h"
#include "support/RowsInPlace.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"
#include "worklists/WorklistSearch.h"
#include "worklists/frmStatusPatientList.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDateTimeEdit>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <map>

namespace {

TEST_F(DbResultWindow, APendingLineOpensFromItsRequestWithTheServersDates)
{
    // The fixture leaves the session in the ultrasound department, so "X-RAY" in the title can
    // only come from the department passed in here.
    const QPointer<frmResultEntry> w = open("XR", "XR-240001", "X");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "RAMOS, JOSEFINA CRUZ X-RAY Result Form");
    EXPECT_EQ(w->txtInterpretation->Text().trimmed(), "CHEST PA");
    EXPECT_EQ(w->txtPatientName->text(), "RAMOS, JOSEFINA CRUZ");
    EXPECT_EQ(w->txtHospitalNo->text(), "100101");
    EXPECT_EQ(w->txtIDNum->text(), "2410001");
    EXPECT_EQ(w->txtRoomNum->text(), "201");
    // Just the sex is compared; the age before the slash is left open.
    EXPECT_TRUE(w->txtAgeSex->text().endsWith(" / F")) << w->txtAgeSex->text().toStdString();
    EXPECT_EQ(w->txtPatientAddress->text(), "27 Kalayaan Ave., Pinyahan, QUEZON CITY, METRO MANILA");
    EXPECT_EQ(w->txtRefPhysician->text(), "LOURDES RIVERA PASCUAL");
    EXPECT_EQ(w->txtReason->text(), "Productive cough for two weeks; rule out pneumonia");
    EXPECT_EQ(w->txtSurgical->text(), "Appendectomy, 2015");
    EXPECT_EQ(w->txtAdmDiagnosis->text(), "Community-acquired pneumonia, moderate risk; hypertension");
    // The X-ray department's highest stored control number is the draft's 41.
    EXPECT_EQ(w->txtControlNum->text(), "0000000042");
    // The expected day is asked of the server clock instead of being written out, so the checks
    // hold for whatever day the fixture fixes. The examination date carries midnight as its time,
    // not the hour of opening.
    const QDate today = StoredProcs::GetServerDate();
    EXPECT_EQ(w->dtpResultDate->date(), today);
    EXPECT_EQ(w->dtpExamDate->dateTime(), QDateTime(today, QTime(0, 0)));
    EXPECT_EQ(w->ExamID, "XR001");
    // The editor already shows "CHEST PA", but that comes from the request. LoadedText stands for
    // a stored result, and a pending line has none.
    EXPECT_EQ(w->LoadedText, "");
    // The radiologist at the desk reads it by default.
    EXPECT_EQ(w->txtRadioID->text(), "D0007");
    EXPECT_EQ(w->cmdView->text(), "Show Versions");
    // No line counter without the user's setting.
    EXPECT_FALSE(w->editor->lblLineBreaks->isVisibleTo(w));
    // The log text is read from the Remarks of the log-in row that the fixture inserts for
    // employee 1003.
    EXPECT_TRUE(userLog().contains("Open Retrieve and Inquiry Result: XR-240001; ")) << userLog().toStdString();
}

TEST_F(DbResultWindow, ADraftedLineShowsItsStoredTextReadersAndTechnologist)
{
    // Status "Y" makes the window load the stored result along with the request, so text, readers,
    // technologist, equipment and numbers below come from what was saved earlier.
    const QPointer<frmResultEntry> w = open("XR", "XR-240006", "Y");
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->txtInterpretation->Text().contains("The patient's bowel gas pattern"));
    // The table holds a backtick for each apostrophe. Loading turns them back, so none may be left
    // in the editor.
    EXPECT_FALSE(w->txtInterpretation->Text().contains('`'));
    EXPECT_EQ(w->LoadedText, w->txtInterpretation->Text());
    // Two copies of the loaded result are kept, one plain and one rich. The rich copy has its
    // apostrophes restored as well, not just the text on screen.
    EXPECT_TRUE(w->LoadedRTF.startsWith("{\\rtf1"));
    EXPECT_TRUE(w->LoadedRTF.contains("radiologist's"));
    // A draft has no counted edit yet; the count rises when a stored result is verified, as
    // VerifyingAStoredResultKeepsItsVersion shows.
    EXPECT_EQ(w->EditCount, 0);
    EXPECT_EQ(w->ResultEquipment, "DIGITAL RADIOGRAPHY ROOM 1");
    // The code search does not know the reader: the inquiry's code and name stay.
    EXPECT_EQ(w->txtRadioID->text(), "D0007");
    EXPECT_EQ(w->txtRadiologist->text(), "MARIA LOURDES DELA CRUZ");
    // A stored control number is shown as it was saved. The number proposed for a pending line is
    // padded instead: 41 + 1 gives "0000000042".
    EXPECT_EQ(w->txtControlNum->text(), "41");
    EXPECT_EQ(w->txtFileNo->text(), "X-000101");
    EXPECT_EQ(w->txtRadTechID->text(), "1002");
    EXPECT_EQ(w->txtRadTech->text(), "Santos, Jose Miguel");
    EXPECT_EQ(w->TranscribedByID, "1003");
    EXPECT_EQ(w->ResultCode, "XR-N01");
}

// The window's small look-ups of the open request's patient and result: his age in years, his
// mammography file number, the stored result text as stored.
TEST_F(DbResultWindow, ThePatientsAgeMammographyNumberAndStoredText)
{
    const QPointer<frmResultEntry> w = open("XR", "XR-240006", "Y");
    ASSERT_TRUE(w);
    insert("patient_data.tbMaster", {{"HospNum", "H-NOBIRTH"}, {"LastName", "UNKNOWN"}, {"FirstName", "AGE"}});
    // Born on 11 March 1980 and seen on 10 March 2026, the patient has had 45 birthdays: 2026 -
    // 1980 = 46, less one because this year's is still a day off.
    db().execute("UPDATE patient_data.tbMaster SET BirthDate = :born WHERE HospNum = '100101'",
                 {{":born", QDateTime(QDate(1980, 3, 11), QTime(0, 0))}});
    // The fixed day is 03/10/2026: a birthday tomorrow is not yet a year.
    const struct
    {
        // The spaces around the first number show that the look-up trims it. A patient without a
        // birth date and a number that matches nobody both give "0", not an empty field.
        const char *hospNum, *age;
    } ages[] = {{" 100101 ", "45"}, {"H-NOBIRTH", "0"}, {"NO-SUCH", "0"}};
    for (const auto &c : ages) {
        // The question mark makes sure that the look-up itself wrote the result; a field left
        // alone would still show "?" and fail.
        w->txtAge->setText("?");
        w->txtHospNo->setText(c.hospNum);
        w->LoadPatientAge();
        EXPECT_EQ(w->txtAge->text(), c.age) << c.hospNum;
    }

    // The latest number in the mammography section only.
    insert("radiology.tbRadioFileNumbers", {{"RevenueID", "MM"}, {"FileNum", "M-0001"}, {"HospNum", "100101"}});
    // Of the two mammography numbers the later one, M-0002, has to win. The X-ray number stored
    // after it is the newest row of all, so a look-up that ignored the section would return
    // X-9999.
    insert("radiology.tbRadioFileNumbers", {{"RevenueID", "MM"}, {"FileNum", "M-0002"}, {"HospNum", "100101"}});
    insert("radiology.tbRadioFileNumbers", {{"RevenueID", "XR"}, {"FileNum", "X-9999"}, {"HospNum", "100101"}});
    EXPECT_EQ(w->GetMammogramNum("100101"), "M-0002");
    EXPECT_EQ(w->GetMammogramNum("100103"), "");

    // The stored text as typed, apostrophes and all; a line without a stored result has none.
    EXPECT_TRUE(w->GetInterpretation().contains("radiologist's"));
    EXPECT_FALSE(w->GetInterpretation().contains('`'));
    EXPECT_TRUE(w->GetInterpretation().startsWith("{\\rtf1"));
    // GetInterpretation reads the request number at the moment of the call, so changing it on the
    // open window is enough to point the look-up at a line without a result.
    w->propRequestnum = "XR-240001";
    EXPECT_EQ(w->GetInterpretation(), "");
    EXPECT_FALSE(w->ReleaseResult);
}

TEST_F(DbResultWindow, AReaderTheCodeSearchKnowsTakesItsCodeAndName)
{
    // The scripted answer is keyed by the list searched and the code asked for. Its callback fills
    // the doctor record in the order code, last name, first name, middle initial, and it has to be
    // in place before the opening, which does the asking.
    codeSearch->answers[{Searchlet::clsCodeSearch::Doctors, "D0007"}] = {true, false, [](FakeCodeSearch &s) {
        s.DoctorRecord = {"D0007", "DELA CRUZ", "MARIA", "L."};
    }};
    const QPointer<frmResultEntry> w = open("XR", "XR-240006", "Y");
    ASSERT_TRUE(w);
    // The record's parts are put into reading order: "DELA CRUZ", "MARIA", "L." becomes "MARIA L.
    // DELA CRUZ". Without an answer the name of the inquiry stays, as in the test before.
    EXPECT_EQ(w->txtRadio->text(), "MARIA L. DELA CRUZ");
}

// Only X, Y and V are states; anything else is asked of the result table, and a stored text is
// loaded for every state but X.
TEST_F(DbResultWindow, TheStatusDecidesWhereTheTextComesFrom)
{
    const struct
    {
        // The status is what the caller passes, the derived one is what the window holds after
        // opening, and the text is a part of what the editor must show. The same request appears
        // with different states, so that the state and not the request is seen to choose the
        // source.
        const char *status, *request, *derived, *text;
    } cases[] = {
        {"", "XR-240001", "X", "CHEST PA"},
        {"ONGOING", "XR-240001", "X", "CHEST PA"},
        {"", "XR-240006", "Y", "bowel gas pattern"},
        {"ONGOING", "XR-240006", "Y", "bowel gas pattern"},
        {"V", "XR-240006", "V", "bowel gas pattern"},
        {"X", "XR-240006", "X", "ABDOMEN SUPINE"},
        // A drafted state without a stored text row keeps the editor empty.
        {"Y", "XR-240001", "Y", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.status) + " " + c.request);
        const QPointer<frmResultEntry> w = open("XR", c.request, c.status);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->PropRequestStatus, c.derived);
        // An empty expected text is contained in every string, so for the last row this check
        // proves nothing; the next one covers it.
        EXPECT_TRUE(w->txtInterpretation->Text().contains(c.text)) << w->txtInterpretation->Text().toStdString();
        // LoadedText must be empty for state X and where no text is stored. XR-240006 opened as
        // "X" shows "ABDOMEN SUPINE" from the request and leaves LoadedText empty, although a
        // draft of that line exists.
        EXPECT_EQ(w->LoadedText.isEmpty(), c.derived == QLatin1String("X") || !*c.text);
        w->close();
    }
}

TEST_F(DbResultWindow, ARequestNobodyFindsClosesTheWindow)
{
    // An unknown number makes the window fall back on the request search, which is dismissed here
    // without a choice. The handler and the message are set up first because both appear while
    // open() is still running.
    frame().windows.onShow<frmSearchRequest>([](frmSearchRequest &d) { d.reject(); });
    frame().messages.expect("Request not found! Please notify IRM.");
    EXPECT_FALSE(open("XR", "XR-999999"));
    // The log entry belongs to an opening that succeeded, so a refused one leaves no trace of the
    // number.
    EXPECT_FALSE(userLog().contains("XR-999999"));
}

TEST_F(DbResultWindow, ARequiredNullEndsTheOpeningWithItsMessage)
{
    // A line without its exam: the request search still finds the patient, the loader stops.
    rows::addRequestLine(db(), {.requestNum = "XR-250001", .hospNum = "100101", .idNum = "2410001",
                                .revenueId = "XR", .status = "X", .more = {{"RefNum", "C1"}}});
    frame().messages.expect("The request has no Code. ObjectRef(LoadingMainForm)");
    // The loader's error ends in the message; the caller gets a null window and no exception.
    EXPECT_FALSE(open("XR", "XR-250001", "X"));
}

// The request row as the loader reads it: the requesting doctor by his code, the names a null
// leaves out and an empty one keeps, and the patient record's sex and address after it.
TEST_F(DbResultWindow, LoadRequestFillsTheFieldsByItsRules)
{
    // An empty name keeps its place and a missing one does not. D0100 has an empty middle name and
    // reads "ANA  REYES" with two spaces, while D0101 has neither last nor middle name and reads
    // just "BEN".
    rows::addDoctor(db(), {.doctorId = "D0100", .lastName = "REYES", .firstName = "ANA", .middleName = ""});
    rows::addDoctor(db(), {.doctorId = "D0101", .firstName = "BEN"});
    rows::addPatient(db(), {.hospNum = "H-M", .lastName = "ONE", .more = {{"Sex", "M"}}});
    rows::addPatient(db(), {.hospNum = "H-U", .lastName = "TWO", .more = {{"Sex", "U"}}});
    rows::addPatient(db(), {.hospNum = "H-Z", .lastName = "THREE", .more = {{"Sex", "F"}, {"HouseStreet", "1 A St."},
                                                                         {"Barangay", "Poblacion"}, {"Town", "Pasig"},
                                                                         {"Province", "Metro Manila"}}});
    const struct
    {
        // The doctor's code decides where the name comes from. Code "0" takes the name written on
        // the line, an empty code shows nothing even if a name is written there ("DR. IGNORED"),
        // and other codes are looked up among the doctors.
        const char *request, *hospNum, *doctor, *doctorName, *refPhysician, *ageSexEnd, *address;
    } cases[] = {
        {"XR-260001", "H-M", "0", "DR. WALK IN", "DR. WALK IN", " / M", ""},
        {"XR-260002", "H-U", "", "DR. IGNORED", "", " / F", ""},
        {"XR-260003", "100103", "D0100", "", "ANA  REYES", " / F", "8 Mabuhay St., San Isidro, ANTIPOLO, RIZAL"},
        {"XR-260004", "100103", "D0003", "", "ARNEL DOMINGO", " / F", "8 Mabuhay St., San Isidro, ANTIPOLO, RIZAL"},
        {"XR-260005", "H-Z", "D0101", "", "BEN", " / F", "1 A St., Poblacion, "},
    };
    // The lines are all stored before the first window opens, so each opening has to pick its own
    // among several of the same department and exam.
    for (const auto &c : cases)
        rows::addRequestLine(db(), {.requestNum = c.request, .hospNum = c.hospNum, .idNum = "24101OP",
                                    .itemId = "XR001", .revenueId = "XR", .status = "X", .doctor = c.doctor,
                                    .more = {{"Description", "CHEST PA"}, {"RefNum", "C9"},
                                             {"DoctorName", c.doctorName}, {"RoomID", "OPD"}}});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.request);
        const QPointer<frmResultEntry> w = open("XR", c.request, "X");
        ASSERT_TRUE(w);
        EXPECT_EQ(w->txtRefPhysician->text(), c.refPhysician);
        EXPECT_TRUE(w->txtAgeSex->text().endsWith(c.ageSexEnd)) << w->txtAgeSex->text().toStdString();
        EXPECT_EQ(w->txtPatientAddress->text(), c.address);
        EXPECT_EQ(w->txtTest->text(), "CHEST PA");
        EXPECT_EQ(w->txtRoomNum->text(), "OPD");
        w->close();
    }
}

// The line's admission date is its in-patient admission's, else its out-patient registration's;
// its room is the one written on the line, else the admission's.
TEST_F(DbResultWindow, TheLineShowsItsAdmissionDateAndRoom)
{
    rows::addPatient(db(), {.hospNum = "H-AD", .lastName = "CRUZ"});
    // 2801IN is given an admission on 4 March and, just below, also a registration on 5 March. The
    // two dates differ so that the check can tell which record was used.
    rows::addAdmission(db(), {.idNum = "2801IN", .hospNum = "H-AD", .roomId = "201",
                              .admDate = QDateTime(QDate(2026, 3, 4), QTime(8, 0))});
    // An admission number of both kinds, and one registered only.
    for (const char *idNum : {"2801IN", "2801OP"})
        rows::addOutPatient(db(), {.idNum = idNum, .hospNum = "H-AD",
                                   .more = {{"AdmDate", QDateTime(QDate(2026, 3, 5), QTime(9, 0))}}});
    const struct
    {
        // The first two rows show the admission's date winning over the registration's. 2801OP has
        // a registration only and takes 03/05/2026, and 2801XX has neither record, which leaves
        // date and room empty.
        const char *request, *idNum;
        // A default QVariant stores a null and not an empty text, so the line has no room of its
        // own and the admission's 201 is shown; "ER" written on the line goes before it.
        QVariant lineRoom;
        const char *admDate, *room;
    } cases[] = {
        {"XR-280001", "2801IN", QVariant(), "03/04/2026", "201"},
        {"XR-280002", "2801IN", "ER", "03/04/2026", "ER"},
        {"XR-280003", "2801OP", "OPD", "03/05/2026", "OPD"},
        {"XR-280004", "2801XX", QVariant(), "", ""},
    };
    for (const auto &c : cases)
        rows::addRequestLine(db(), {.requestNum = c.request, .hospNum = "H-AD", .idNum = c.idNum, .itemId = "XR001",
                                    .revenueId = "XR", .status = "X",
                                    .more = {{"Description", "CHEST PA"}, {"RefNum", "C9"}, {"RoomID", c.lineRoom}}});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.request);
        const QPointer<frmResultEntry> w = open("XR", c.request, "X");
        ASSERT_TRUE(w);
        EXPECT_EQ(w->txtAdmDate->text(), c.admDate);
        EXPECT_EQ(w->txtRoomNo->text(), c.room);
        w->close();
    }
}

// The reason, surgical history and admitting diagnosis when the request carries no reason.
TEST_F(DbResultWindow, TheHistoryFillsAnEmptyReasonFromTheWardAndTheRecord)
{
    const struct
    {
        // With no reason on the line, the nurse's remark and the chief complaint are joined with
        // "; ", as in "Cough; Fever". The separator stays even if both are empty, which gives ";
        // ". A reason or surgery written on the line replaces the composed text entirely.
        const char *request, *lineReason, *lineSurgery, *nurse, *complaint, *reason, *surgical;
    } cases[] = {
        {"XR-270001", "", "", "Cough", "Fever", "Cough; Fever", "No Surgical History."},
        {"XR-270002", "", "", "", "", "; ", "No Surgical History."},
        {"XR-270003", "Own reason", "Own surgery", "Cough", "Fever", "Own reason", "Own surgery"},
    };
    int n = 0;
    for (const auto &c : cases) {
        // Every case gets an admission number and a patient of its own, 261 with H261, then 262
        // and 263. Sharing one would let the ward's notes of one case show up in another.
        const QString idNum = QStringLiteral("26%1").arg(++n);
        rows::addPatient(db(), {.hospNum = "H" + idNum, .lastName = "CRUZ", .firstName = "ANA"});
        rows::addAdmission(db(), {.idNum = idNum, .hospNum = "H" + idNum, .roomId = "201"});
        rows::addRequestLine(db(), {.requestNum = c.request, .hospNum = "H" + idNum, .idNum = idNum,
                                    .itemId = "XR001", .revenueId = "XR", .status = "X",
                                    .more = {{"Description", "CHEST PA"}, {"RefNum", "C9"},
                                             {"ImagingReason", c.lineReason}, {"SurgicalReason", c.lineSurgery}}});
        // The nurse's remark is stored under admission, exam and department together, matching all
        // three of the request line.
        insert("station.tbNurseCommunicationFile",
               {{"IDNum", idNum}, {"ItemID", "XR001"}, {"RevenueID", "XR"}, {"Remarks", c.nurse}});
        insert("patient_data.tbPatientHistory",
               {{"IDNum", idNum}, {"ChiefComplaint", c.complaint}, {"BriefHistory", "History " + idNum}});
    }
    for (const auto &c : cases) {
        SCOPED_TRACE(c.request);
        const QPointer<frmResultEntry> w = open("XR", c.request, "X");
        ASSERT_TRUE(w);
        EXPECT_EQ(w->txtReason->text(), c.reason);
        EXPECT_EQ(w->txtSurgical->text(), c.surgical);
        // The diagnosis is taken from the brief history in all the cases, including the one whose
        // reason and surgery are written on the line.
        EXPECT_TRUE(w->txtAdmDiagnosis->text().startsWith("History "));
        w->close();
    }
}

// Each window keeps the department of its own line while the session's current one changes.
TEST_F(DbResultWindow, TwoWindowsKeepTheirOwnDepartments)
{
    const QPointer<frmResultEntry> xray = open("XR", "XR-240001", "X");
    // The session moves to CT between the two openings and to ultrasound after them. A window that
    // read the session again for its title or tables would show the wrong department in the checks
    // below.
    core::state().department.CurrentSectionName = QStringLiteral("CT SCAN");
    core::state().department.CurrentDepartmentForm = QStringLiteral("CTSCAN");
    const QPointer<frmResultEntry> ct = open("CT", "CT-240001", "X");
    ASSERT_TRUE(xray);
    ASSERT_TRUE(ct);
    core::state().department.CurrentSectionName = QStringLiteral("ULTRASOUND");
    EXPECT_EQ(xray->windowTitle(), "RAMOS, JOSEFINA CRUZ X-RAY Result Form");
    EXPECT_EQ(ct->windowTitle(), "MERCADO, ALMA REYES CT SCAN Result Form");
    EXPECT_EQ(xray->department.form, "XRAY");
    EXPECT_EQ(ct->department.form, "CTSCAN");
    // The section's result table belongs to the window too. Two open windows must therefore save
    // into different tables, whatever the session's current department is.
    EXPECT_EQ(xray->department.resultTableName, "tbXRResult");
    EXPECT_EQ(ct->department.resultTableName, "tbCTResult");
    // The demo dictates in CT only: each window reads its own department's setup.
    EXPECT_FALSE(xray->department.setup.SetupDictation);
    // The setting is checked twice, in the window's copy of the setup and in the Dictate button
    // that has to follow it.
    EXPECT_TRUE(ct->department.setup.SetupDictation);
    EXPECT_FALSE(xray->editor->cmdDictate->isEnabled());
    EXPECT_TRUE(ct->editor->cmdDictate->isEnabled());
    // The patient's film file number of the window's own section.
    EXPECT_EQ(ct->txtFileNo->text().toStdString(), "C-000045");
}

TEST_F(DbResultWindow, TheWorklistOpensTheLineDoubleClicked)
{
    // The fixture leaves the session in ultrasound. It moves to X-ray, the department of the line
    // looked for, before the list loads.
    core::State &s = core::state();
    s.department.CurrentRevenueID = QStringLiteral("XR");
    s.department.UserRevenueIDs[1] = QStringLiteral("XR");
    settings::SaveSetting("RADIOLOGY", "RADIOLOGYMONITORINGCOLUMNS", "checkBoxPendingReq", "0");
    frmStatusPatientList list;
    list.Form_Load();
    list.Search();
    // Row 0 holds the headings, so the search starts at 1. If the line is not listed, the loop
    // stops at the row count and the assertion below ends the test before a row outside the grid
    // is double-clicked.
    int row = 1;
    while (row < list.grdRequest->Rows() && list.grdRequest->TextMatrix(row, worklist::Col::RequestNum) != "XR-240001")
        ++row;
    ASSERT_LT(row, list.grdRequest->Rows());
    list.grdRequest->setRow(row);
    list.grdRequest_DblClick();
    // The double-click hands back no window, so it is looked for among the application's top-level
    // widgets. Invisible ones are passed over, since a closed window may still exist there.
    frmResultEntry *opened = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *entry = qobject_cast<frmResultEntry *>(w); entry && entry->isVisible())
            opened = entry;
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->propRequestnum, "XR-240001");
    EXPECT_EQ(opened->propGType, "1");
    EXPECT_EQ(opened->windowTitle(), "RAMOS, JOSEFINA CRUZ X-RAY Result Form");
    opened->close();
    s.session.CurrentUser.SQLConnection = nullptr;
}

TEST_F(DbResultWindow, ClosingLogsAndGivesTheLineBack)
{
    core::state().ris.RisResultOngoing = true;
    // The line is marked as being worked on by employee 1003 before it opens. An empty mark after
    // closing then shows that the window cleared it, not that it was empty all along.
    db().execute("UPDATE radiology.tbXRRequest SET isResultOngoing = '1003' WHERE RequestNum = 'XR-240001'");
    const QPointer<frmResultEntry> w = open("XR", "XR-240001", "ONGOING");
    ASSERT_TRUE(w);
    // Closing does two things that are checked separately: it clears the mark on the request line
    // and adds the exit entry to the user's log.
    w->close();
    EXPECT_EQ(db().query("SELECT isResultOngoing FROM radiology.tbXRRequest WHERE RequestNum = 'XR-240001'")
                  .text(0, "isResultOngoing"),
              "");
    EXPECT_TRUE(userLog().contains("Exit Retrieve and Inquiry Result: XR-240001; "));
}

// The editor's commands follow the feature settings, the user's line counter setting and the
// site; its File menu is the window's.
TEST_F(DbResultWindow, TheEditorFollowsTheSettingsAndTheSite)
{
    // The settings are put in place first because the window applies them to the editor while it
    // opens.
    core::State &s = core::state();
    s.ris.RisInsertTable = false;
    s.ris.RisInsertImage = true;
    s.hospital.SiteCode = QStringLiteral("QOVA");
    settings::SaveSetting("RURUVORIRUZERAD", "RESULTENTRY", "LINEBREAK", "True");
    const QPointer<frmResultEntry> w = open("XR", "XR-240001", "X");
    ASSERT_TRUE(w);
    // isVisibleTo() tells whether the control would show if the window did. The check therefore
    // depends on the control's own state and not on whether the window is on screen.
    EXPECT_TRUE(w->editor->lblLineBreaks->isVisibleTo(w));
    EXPECT_FALSE(w->editor->cmdInsert->isVisibleTo(w));
    EXPECT_TRUE(w->editor->cmdInsertImage->isVisibleTo(w));
    // Font and Bold are checked as a pair, so that switching off one command is told apart from
    // switching off the whole toolbar.
    EXPECT_FALSE(w->editor->buttonAt(editortoolbar::Font)->isEnabled());
    EXPECT_TRUE(w->editor->buttonAt(editortoolbar::Bold)->isEnabled());
    EXPECT_EQ(w->editor->propRevenueID, "XR");
    // The editor's File menu has to sit in the window's own menu bar; it is found there by the
    // action that stands for the menu.
    EXPECT_TRUE(w->menuBar->actions().contains(w->editor->mnuFile->menuAction()));
}

TEST_F(DbResultWindow, PanelsArePlacedAtOpening)
{
    const QPointer<frmResultEntry> w = open("XR", "XR-240001", "X");
    ASSERT_TRUE(w);
    // The positions are written in twips and converted by the grid's own function, so the expected
    // pixels are rounded in one place.
    const auto px = [](int twips) { return FlexGrid::twipsToPixels(twips); };
    EXPECT_EQ(w->pctDiagnosis->pos(), QPoint(px(2040), px(2100)));
    EXPECT_EQ(w->pctDoctors->pos(), QPoint(px(1380), px(1440)));
    EXPECT_EQ(w->frmAdditionalRad->pos(), QPoint(px(4440), px(3510)));
    // Each width is halved to a whole pixel before the subtraction, and the order matters: widths
    // of 100 and 51 give 50 - 25 = 25, while halving the difference of 49 would give 24.
    EXPECT_EQ(w->pctFingerPrint->x(), w->Shape1->width() / 2 - w->pctFingerPrint->width() / 2);
    EXPECT_EQ(w->dtpExamDate->displayFormat(), "MM/dd/yyyy");
}

// The button rows keep their places while the window is open: whichever control of a row the
// result's state hides or shows (a command its rules hide, the spell check's Stop), every other
// button stays where the user saw it.
TEST_F(DbResultWindow, AControlOfTheButtonRowsThatHidesOrShowsMovesNoButton)
{
    const QPointer<frmResultEntry> w = open("XR", "XR-240001", "X");
    ASSERT_TRUE(w);
    // The window is really shown and its events are handled first, because a layout places its
    // controls only then; positions read earlier would not be the ones a user sees.
    w->show();
    QCoreApplication::processEvents();
    // Takes the place and size of every visible button by object name, measured from the window's
    // corner. A shift of a whole row is noticed that way as well as a shift within it.
    const auto places = [&w] {
        std::map<QString, QRect> at;
        for (QPushButton *b : w->pctButtons->findChildren<QPushButton *>())
            if (b->isVisible())
                at[b->objectName()] = QRect(b->mapTo(w.data(), QPoint()), b->size());
        return at;
    };
    // The controls are gathered from the row layouts and not from the panel's buttons, so other
    // widgets in a row are tried too. Layout items without a widget, such as spacers, are left
    // out.
    std::vector<QWidget *> controls;
    for (QBoxLayout *row : w->pctButtons->findChildren<QBoxLayout *>())
        for (int i = 0; i < row->count(); ++i)
            if (QWidget *control = row->itemAt(i)->widget())
                controls.push_back(control);
    // Guards against a test that passes because it found nothing: with the rows empty, the loop
    // below would check no control at all.
    ASSERT_GT(controls.size(), 10u);
    for (QWidget *control : controls) {
        SCOPED_TRACE(control->objectName().toStdString());
        // The control's state is remembered and put back at the end of the round, so each control
        // is tried from the same starting layout.
        const bool shown = control->isVisible();
        auto before = places();
        control->setVisible(!shown);
        QCoreApplication::processEvents();
        auto after = places();
        // The control under test is visible in just one of the two pictures. It is removed from
        // both so that the comparison is about its neighbours.
        before.erase(control->objectName());
        after.erase(control->objectName());
        EXPECT_EQ(after, before);
        control->setVisible(shown);
        QCoreApplication::processEvents();
    }
}

// The radiologist at her own draft, with the demo's verification lists and the reader being
// the user: every save is hers.
TEST_F(DbResultWindow, TheRadiologistMayDraftAndVerifyHerDraft)
{
    core::State &s = core::state();
    s.rights.RightVerifyResult = true;
    s.ris.RisVerifyRights = true;
    s.ris.RisRadiologistIsUser = true;
    const QPointer<frmResultEntry> w = open("XR", "XR-240006", "Y");
    ASSERT_TRUE(w);
    // On an unverified draft of her own, drafting and verifying are both open to her. Once a
    // result is verified the two draft commands go off, as AVerifiedResultAtItsLimitOpensLocked
    // shows.
    for (QPushButton *b : {w->cmdSave, w->cmdPrint, w->cmdSaveVerify, w->cmdPrintVerify, w->cmdDirectPrintVerify})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(w->txtInterpretation->Locked());
    EXPECT_EQ(w->windowTitle(), "RAMOS, JOSEFINA CRUZ X-RAY Result Form");
}

// A clerk without doctor record opening a line without result: the reader is the doctor the
// request names for its reading.
TEST_F(DbResultWindow, AClerkGetsTheReaderTheRequestNames)
{
    core::State &s = core::state();
    // The employee code is kept in two places of the session and the fixture fills both, so both
    // have to change for the clerk to be the user throughout.
    s.session.UserEmployeeCode = s.session.CurrentUser.employeecode = QStringLiteral("1002");
    db().execute("UPDATE radiology.tbXRRequest SET ProfID = 'D0007' WHERE RequestNum = 'XR-240001'");
    const QPointer<frmResultEntry> w = open("XR", "XR-240001", "X");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->txtRadioID->text(), "D0007");
    // The name looked up for the request's reader is written last name first. The name stored with
    // a draft reads the other way round, "MARIA LOURDES DELA CRUZ".
    EXPECT_EQ(w->txtRadiologist->text(), "DELA CRUZ, MARIA L.");
}

// A clerk without doctor record where only radiologists update results may only read them.
TEST_F(DbResultWindow, AUserWithoutDoctorRecordOnlyReads)
{
    core::State &s = core::state();
    s.session.UserEmployeeCode = s.session.CurrentUser.employeecode = QStringLiteral("1002");
    s.ris.RisVerifyRights = true;
    // The rule is set in the setup row of the X-ray department, the one this window reads, and
    // before the opening, which decides what is enabled.
    putInPlace(db(), "UPDATE radiology.tbRadioSetup SET ResultUpdateOnlyByRadiologist = :on WHERE Department = 'XR'",
                     {{":on", "1"}});
    const QPointer<frmResultEntry> w = open("XR", "XR-240006", "Y");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "RAMOS, JOSEFINA CRUZ X-RAY Result Form -- INQUIRY ONLY");
    // The list goes beyond the save commands: images, versions, earlier results, draft history,
    // films and templates are off as well, and the title says so.
    for (QPushButton *b : {w->cmdSave, w->cmdPrint, w->cmdSaveVerify, w->cmdPrintVerify, w->cmdViewImages, w->cmdView,
                           w->cmdPreviousresult, w->cmdDraftHistory, w->cmdFilms, w->cmdFilmsReleased,
                           w->cmdCodedTemp, w->cmdNormalTemp})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(w->txtInterpretation->Locked());
}

// A verified result at the department's edit limit opens locked with every save off: Direct
// Print/Verify stores another version too, so the limit refuses it as well.
TEST_F(DbResultWindow, AVerifiedResultAtItsLimitOpensLocked)
{
    core::state().rights.RightVerifyResult = true;
    // The limit counts as still allowed. With a limit of 2, an edit count of 2 leaves the result
    // editable and a count of 3 locks it.
    putInPlace(db(), "UPDATE radiology.tbRadioSetup SET ResultEdit = :limit WHERE Department = 'XR'", {{":limit", 2}});
    const struct
    {
        int count;
        bool editable;
    } cases[] = {{2, true}, {3, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        // A verifier is written along with the count, so that the row agrees with the status "V"
        // the window is opened with.
        db().execute("UPDATE radiology.tbRadiologyResults SET VerifyByID = '1003', EditCount = :count "
                     "WHERE RequestNum = 'XR-240006'",
                     {{":count", c.count}});
        const QPointer<frmResultEntry> w = open("XR", "XR-240006", "V");
        ASSERT_TRUE(w);
        EXPECT_EQ(w->EditCount, c.count);
        EXPECT_EQ(w->txtInterpretation->Locked(), !c.editable);
        EXPECT_EQ(w->cmdSaveVerify->isEnabled(), c.editable);
        EXPECT_EQ(w->cmdPrintVerify->isEnabled(), c.editable);
        // The two draft commands are off in both cases: they depend on the result being verified
        // and not on its edit count.
        EXPECT_FALSE(w->cmdSave->isEnabled());
        EXPECT_FALSE(w->cmdPrint->isEnabled());
        EXPECT_EQ(w->cmdDirectPrintVerify->isEnabled(), c.editable);
        EXPECT_FALSE(w->editor->mnuFile->menuAction()->isVisible());
        w->close();
    }
}

TEST_F(DbResultWindow, TheEditCountReadsItsRowOrNone)
{
    putInPlace(db(), "UPDATE radiology.tbRadioSetup SET ResultEdit = :limit WHERE Department = 'XR'", {{":limit", 2}});
    const QPointer<frmResultEntry> w = open("XR", "XR-240006", "Y");
    ASSERT_TRUE(w);
    for (const int count : {2, 3}) {
        // The row is changed behind the open window. CheckWithEditCount has to read it anew at
        // each call and also refresh the window's EditCount, or the second round would still
        // answer for 2.
        db().execute("UPDATE radiology.tbRadiologyResults SET EditCount = :count WHERE RequestNum = 'XR-240006'",
                     {{":count", count}});
        EXPECT_EQ(w->CheckWithEditCount(), count == 2);
        EXPECT_EQ(w->EditCount, count);
    }
    db().execute("DELETE FROM radiology.tbRadiologyResults WHERE RequestNum = 'XR-240006'");
    // Without a result row the check fails, and the count drops to 0 instead of keeping the 3 read
    // last.
    EXPECT_FALSE(w->CheckWithEditCount());
    EXPECT_EQ(w->EditCount, 0);
}

// The captions of the site and the shown findings, the classification of the line and the
// site's own technologist, as the opening leaves them.
TEST_F(DbResultWindow, TheSiteAndTheLineChangeCaptionsAndFields)
{
    core::State &s = core::state();
    s.hospital.SiteCode = QStringLiteral("BIRNOX");
    // This goes past the fixture's open(), which passes no hospital number. The class of the line
    // is looked up for the patient given here.
    const QPointer<frmResultEntry> w =
        results::openResultEntry({.revenueId = "XR", .requestNum = "XR-240001", .hospNum = "100101", .status = "X"});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Label13->text(), "Verifier ");
    EXPECT_EQ(w->Label9[3]->text(), "Encoder");
    EXPECT_TRUE(w->cmdEncoder->isVisibleTo(w));
    EXPECT_FALSE(w->cmdRadio3->isVisibleTo(w));
    // The thirty leading spaces are part of the caption, so the comparison has to include them.
    EXPECT_EQ(w->Label15->text(), QString(30, ' ') + "Radiologist");
    // Without the case-number setting the line's class shows and its case number does not.
    EXPECT_EQ(w->txtPayService->text(), "C2");
    EXPECT_FALSE(w->txtNumcase->isVisibleTo(w));
    w->close();

    // The second window opens under another site code and with the case number setting on. The
    // first one is closed by then and keeps the captions it was given.
    s.hospital.SiteCode = QStringLiteral("JQ");
    s.ris.RisMSSClassification = true;
    insert("radiology.RadioRadTech", {{"RefNum", "XR-CS-0001"}, {"ItemID", "XR001"}, {"RadTech", "1001"}});
    // The request takes the reference number of the technologist row just inserted. Together with
    // the exam XR001 this lets the window find technologist 1001 for the line.
    db().execute("UPDATE radiology.tbXRRequest SET RefNum = 'XR-CS-0001' WHERE RequestNum = 'XR-240001'");
    const QPointer<frmResultEntry> jq =
        results::openResultEntry({.revenueId = "XR", .requestNum = "XR-240001", .hospNum = "100101", .status = "X"});
    ASSERT_TRUE(jq);
    EXPECT_EQ(jq->txtNumcase->text(), "MSS-2026-0114");
    EXPECT_EQ(jq->txtRadTechID->text(), "1001");
    EXPECT_FALSE(jq->txtRadTech->text().isEmpty());
    EXPECT_FALSE(jq->txtRadio2->isVisibleTo(jq));
    EXPECT_FALSE(jq->Label9[5]->isVisibleTo(jq));
    jq->close();

    // Another patient's number finds no class: nothing changes.
    const QPointer<frmResultEntry> other =
        results::openResultEntry({.revenueId = "XR", .requestNum = "XR-240001", .hospNum = "999999", .status = "X"});
    // The request exists, so the window opens although the hospital number belongs to nobody; only
    // the class stays empty.
    ASSERT_TRUE(other);
    EXPECT_EQ(other->txtPayService->text(), "");
}

TEST_F(DbResultWindow, AnotherArchiveDateIsMarkedBesideTheExamDate)
{
    core::state().ris.RisImageStatus = true;
    // Today is formatted as the archive's dates are, so the second case equals the proposed
    // examination date on whatever day the fixture fixes.
    const QString today = StoredProcs::GetServerDate().toString("MM/dd/yyyy");
    const struct
    {
        QString procedureDate;
        // The note shows for a date that differs from the examination date. An equal date needs no
        // note, and an empty one gives nothing to compare.
        bool shown;
    } cases[] = {{"01/02/2020", true}, {today, false}, {"", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.procedureDate.toStdString());
        const QPointer<frmResultEntry> w = results::openResultEntry(
            {.revenueId = "XR", .requestNum = "XR-240001", .status = "X", .procedureDate = c.procedureDate});
        ASSERT_TRUE(w);
        EXPECT_EQ(w->imgNoteFromPacs->isVisibleTo(w), c.shown);
        // A click on the note takes the archive's date; one that cannot be read changes nothing.
        const QDate before = w->dtpExamDate->date();
        // A hidden widget cannot be clicked by a user, so in the other cases the handler is called
        // directly to show that it does no harm.
        if (c.shown)
            QTest::mouseClick(w->imgNoteFromPacs, Qt::LeftButton);
        else
            w->imgNoteFromPacs_Click();
        const QDate archive = QDate::fromString(c.procedureDate, "MM/dd/yyyy");
        // Empty text gives an invalid date, and the examination date must then stay as it was. For
        // 01/02/2020 the field has to change to that day.
        EXPECT_EQ(w->dtpExamDate->date(), archive.isValid() ? archive : before);
        // Taking over the date does not remove the note, even though the two dates now agree.
        EXPECT_EQ(w->imgNoteFromPacs->isVisibleTo(w), c.shown);
        w->close();
    }
}

// At the site that records physical examinations the findings show, coloured by their status.
TEST_F(DbResultWindow, TheFindingsOfTheAdmissionShowAtTheirSite)
{
    core::state().hospital.SiteCode = QStringLiteral("TYX");
    insert("register.tbPhysicalExamination",
           {{"idNum", "2410001"}, {"XrayFindings", "Unfit"}, {"XrayFindingsNote", " old fracture "}});
    const QPointer<frmResultEntry> w = open("XR", "XR-240001", "X");
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->frmRemarks->isVisibleTo(w));
    EXPECT_EQ(w->lblStatusQuenlavis->text(), "Unfit");
    // "Unfit" has a red background. The colour is read from the label's palette, where the window
    // sets it.
    EXPECT_EQ(w->lblStatusQuenlavis->palette().color(QPalette::Window), QColor(255, 0, 0));
    // The note is shown trimmed and in capitals: " old fracture " becomes "OLD FRACTURE".
    EXPECT_EQ(w->txtGetRemarks->text(), "OLD FRACTURE");
}

// A draft of the pending line is stored as drafted, reads "Y" (Draft) in the worklist's view
// and opens again with the same text, its apostrophe back.
TEST_F(DbResultWindow, ADraftIsStoredAndOpensAgainWithItsText)
{
    QPointer<frmResultEntry> w = open("XR", "XR-240001", "X");
    ASSERT_TRUE(w);
    // The text carries a font, a bold word and an apostrophe, so that the round trip through the
    // table tests formatting and the backtick exchange together.
    w->txtInterpretation->setTextRTF("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Normal chest. The patient's heart is "
                                     "{\\b not} enlarged.\\par}");
    // The editor's own rich text is kept for the comparison, because it need not be written the
    // same way as the text that was set.
    const QString rich = w->txtInterpretation->TextRTF();
    // SaveResult is the first save of a line without a result; a line that already has one goes
    // through SaveExistingResult.
    ASSERT_TRUE(w->SaveResult("1003"));
    EXPECT_EQ(w->LoadedText, w->txtInterpretation->Text());
    EXPECT_TRUE(w->cmdSave->isEnabled());
    const db::Recordset line = db().query("SELECT Status, swfin, verifydate, transcribedby, RadCode "
                                          "FROM radiology.tbRadiologyRequests "
                                          "WHERE RequestNum = 'XR-240001' AND RevenueID = 'XR'");
    EXPECT_EQ(line.text(0, "Status"), "Y");
    EXPECT_EQ(line.text(0, "swfin"), "Y");
    EXPECT_TRUE(line.isNull(0, "verifydate"));
    EXPECT_EQ(line.text(0, "transcribedby"), "1003");
    // The result is stored twice, plain in the section's table and rich in the common one. Both
    // hold "patient`s" with the backtick, so both are read.
    EXPECT_EQ(db().query("SELECT Interpretation FROM radiology.tbXRResult WHERE RequestNum = 'XR-240001'")
                  .text(0, "Interpretation")
                  .trimmed(),
              "Normal chest. The patient`s heart is not enlarged.");
    EXPECT_TRUE(db().query("SELECT Interpretation FROM radiology.tbRadiologyResults WHERE RequestNum = 'XR-240001'")
                    .text(0, "Interpretation")
                    .contains("patient`s"));
    w->close();

    // No status is passed, so the window has to find the new draft in the result table by itself
    // and derive "Y".
    const QPointer<frmResultEntry> again = open("XR", "XR-240001");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->PropRequestStatus, "Y");
    EXPECT_EQ(again->txtInterpretation->TextRTF(), rich);
}

// A first save that names a verifier leaves the line verified, its verifier columns empty, and
// the window's drafts closed; the file number goes under "XM" for an exam of section "H".
TEST_F(DbResultWindow, AFirstVerificationLeavesTheLineVerified)
{
    core::state().ris.RisUseFileNumber = true;
    putInPlace(db(), "UPDATE radiology.tbBillExamListing SET SectionID = 'H' WHERE ItemID = 'XR001'");
    const QPointer<frmResultEntry> w = open("XR", "XR-240001", "X");
    ASSERT_TRUE(w);
    w->txtInterpretation->setTextRTF("{\\rtf1\\ansi Normal chest.\\par}");
    // The apostrophe in the file number checks that it is stored exactly as typed: unlike the
    // result text, it gets no backtick, and it must not upset the statement that writes it.
    w->txtFileNo->setText("X-0'5");
    // Naming a verifier before the save is what turns it into a verification; the draft test makes
    // the same call without one and ends in "Y".
    w->VerifyByID = "1003";
    ASSERT_TRUE(w->SaveResult("1003"));
    const db::Recordset line = db().query("SELECT Status, verifydate, verifiedby FROM radiology.tbRadiologyRequests "
                                          "WHERE RequestNum = 'XR-240001' AND RevenueID = 'XR'");
    EXPECT_EQ(line.text(0, "Status"), "V");
    EXPECT_FALSE(line.isNull(0, "verifydate"));
    EXPECT_EQ(line.text(0, "verifiedby"), "1003");
    const db::Recordset section = db().query("SELECT Verifier1, Verifier2, EditCount, FileNum "
                                             "FROM radiology.tbXRResult WHERE RequestNum = 'XR-240001'");
    EXPECT_EQ(section.text(0, "Verifier1"), "");
    EXPECT_EQ(section.text(0, "Verifier2"), "");
    // The count stays 0 because no earlier text was replaced. Verifying an already stored draft
    // raises it to 1.
    EXPECT_EQ(section.integer(0, "EditCount"), 0);
    EXPECT_EQ(section.text(0, "FileNum"), "X-0'5");
    EXPECT_EQ(db().query("SELECT RevenueID FROM radiology.tbRadioFileNumbers WHERE FileNum = :file",
                         {{":file", "X-0'5"}})
                  .text(0, "RevenueID"),
              "XM");
    EXPECT_TRUE(StoredProcs::IsResultVerified("XR-240001", w->propGType));
    EXPECT_FALSE(w->cmdSave->isEnabled());
    EXPECT_FALSE(w->cmdPrint->isEnabled());
    // Printing with verification stays possible after the two draft commands have closed.
    EXPECT_TRUE(w->cmdDirectPrintVerify->isEnabled());
}

// Verifying the drafted result counts one edit, keeps the text the window loaded as version 1
// with the reason and categories, and leaves the line verified.
TEST_F(DbResultWindow, VerifyingAStoredResultKeepsItsVersion)
{
    const QPointer<frmResultEntry> w = open("XR", "XR-240006", "Y");
    ASSERT_TRUE(w);
    // The stored text is read before the save overwrites it; it is compared with the kept version
    // further down.
    const QString loaded =
        db().query("SELECT Interpretation FROM radiology.tbRadiologyResults WHERE RequestNum = 'XR-240006'")
            .text(0, "Interpretation");
    w->txtInterpretation->setTextRTF("{\\rtf1\\ansi No obstruction.\\par}");
    w->txtReasonEdit->setPlainText("Clinical information received");
    // The ticked box has index 1, so it becomes the second of the four flags: "0|1|0|0".
    w->chkClassification[1]->setCheckState(Qt::Checked);
    w->VerifyByID = "1003";
    // The save is told in two ways that it verifies: by the verifier's code and by this flag. Both
    // are taken back later to try a draft.
    w->IsVerifying = true;
    ASSERT_TRUE(w->SaveExistingResult("1003"));
    EXPECT_EQ(w->EditCount, 1);
    EXPECT_EQ(w->LoadedText, w->txtInterpretation->Text());
    EXPECT_FALSE(w->cmdSave->isEnabled());
    EXPECT_FALSE(w->cmdPrint->isEnabled());
    const db::Recordset result = db().query("SELECT EditCount, VerifyByID FROM radiology.tbRadiologyResults "
                                            "WHERE RequestNum = 'XR-240006' AND RevenueID = 'XR'");
    EXPECT_EQ(result.integer(0, "EditCount"), 1);
    EXPECT_EQ(result.text(0, "VerifyByID"), "1003");
    // The count is kept in the common and in the section's table, and the two must not drift
    // apart.
    EXPECT_EQ(db().query("SELECT EditCount FROM radiology.tbXRResult WHERE RequestNum = 'XR-240006'")
                  .integer(0, "EditCount"),
              1);
    const db::Recordset version = db().query("SELECT Version, Interpretation, Reason, ReasonCategory, VerifybyID "
                                             "FROM radiology.tbXrResultHistory WHERE RequestNum = 'XR-240006'");
    ASSERT_EQ(version.count(), 1);
    EXPECT_EQ(version.integer(0, "Version"), 1);
    // The rich text the table held, formatting and all, in stored form.
    EXPECT_EQ(version.text(0, "Interpretation"), loaded);
    EXPECT_TRUE(version.text(0, "Interpretation").contains("\\b"));
    EXPECT_EQ(version.text(0, "Reason"), "Clinical information received");
    EXPECT_EQ(version.text(0, "ReasonCategory"), "0|1|0|0");
    const db::Recordset line = db().query("SELECT Status, verifydate FROM radiology.tbRadiologyRequests "
                                          "WHERE RequestNum = 'XR-240006' AND RevenueID = 'XR'");
    EXPECT_EQ(line.text(0, "Status"), "V");
    EXPECT_FALSE(line.isNull(0, "verifydate"));

    w->LoadVersions();
    EXPECT_EQ(w->grdVersions->TextMatrix(1, 1), "1");
    EXPECT_EQ(w->grdVersions->TextMatrix(0, 3), "Verified By");
    // One version makes two rows, since row 0 holds the headings.
    EXPECT_EQ(w->grdVersions->Rows(), 2);
    EXPECT_EQ(w->grdVersions->TextMatrix(1, 3), "Dela Cruz, Maria Lourdes");

    // A draft afterwards does not go over the verified result: it is refused, counts nothing,
    // keeps no version and leaves the line verified.
    w->IsVerifying = false;
    w->VerifyByID.clear();
    frame().messages.expect("The result of this request line was verified by Dela Cruz, Maria Lourdes");
    // The refusal must come before anything is written. The three queries that follow find the
    // count, the number of versions and the status as the verification left them.
    EXPECT_FALSE(w->SaveExistingResult("1003"));
    frame().messages.verify();
    EXPECT_EQ(db().query("SELECT EditCount FROM radiology.tbRadiologyResults WHERE RequestNum = 'XR-240006'")
                  .integer(0, "EditCount"),
              1);
    EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM radiology.tbXrResultHistory WHERE RequestNum = 'XR-240006'")
                  .integer(0, "n"),
              1);
    EXPECT_EQ(db().query("SELECT Status FROM radiology.tbRadiologyRequests WHERE RequestNum = 'XR-240006'")
                  .text(0, "Status"),
              "V");
}

// A failure in any statement of a verifying save, or in what the caller writes alongside, leaves
// the result, its count, versions, verifier columns, file number and the caller's record as
// they were.
TEST_F(DbResultWindow, AFailingSaveLeavesNothingOfIt)
{
    core::state().ris.RisUseFileNumber = true;
    const QPointer<frmResultEntry> w = open("XR", "XR-240006", "Y");
    ASSERT_TRUE(w);
    // Reads as text what a verifying save can touch: the result in both tables, the line's status,
    // and the number of versions, file numbers and audit records. Comparing two such lists shows a
    // change in one of them without naming each column in the checks.
    const auto snapshot = [this] {
        QStringList rows;
        for (const char *sql :
             {"SELECT Interpretation, EditCount, VerifyByID FROM radiology.tbRadiologyResults WHERE RequestNum = 'XR-240006'",
              "SELECT Interpretation, EditCount, Verifier1, FileNum FROM radiology.tbXRResult WHERE RequestNum = 'XR-240006'",
              "SELECT COUNT(*) AS n FROM radiology.tbXrResultHistory",
              "SELECT COUNT(*) AS n FROM radiology.tbRadioFileNumbers",
              "SELECT COUNT(*) AS n FROM build_file.tbLogUserUpdate",
              "SELECT Status FROM radiology.tbXRRequest WHERE RequestNum = 'XR-240006'"}) {
            const db::Recordset rs = db().query(sql);
            for (int col = 0; col < rs.columns().size(); ++col)
                rows << rs.text(0, col);
        }
        return rows;
    };
    const QStringList before = snapshot();
    // The audit record is written on the connection handed in by the save, so it stands or falls
    // with the save's own statements.
    const auto audit = [](db::Connection &c) {
        audit::write(c, {"1003", "XRAY"}, audit::saveEditedResult("100101", "2410001"));
    };

    results::ResultSave save;
    save.gtype = w->propGType;
    save.revenueId = "XR";
    save.requestNum = save.transNo = "XR-240006";
    save.form = "XRAY";
    save.hospNum = "100101";
    save.fileNo = "X-000999";
    // The file number differs from the loaded one and file numbers are in use, so the save has to
    // deal with the number too and not just with the text.
    save.loadedFileNo = "X-000101";
    save.useFileNumber = true;
    save.rich = save.plain = "Changed";
    save.verifyById = "1003";
    save.isVerifying = true;
    save.loaded = w->LoadedResult;
    const auto statements = results::existingResultStatements(save, QDateTime::currentDateTime());
    // The number of statements is fixed here so that a change in the save is noticed; the loop
    // below then breaks each of them in turn.
    ASSERT_EQ(statements.size(), 6u);
    // Unbroken, every statement and the audit record get through.
    {
        // The trial save runs inside an outer transaction that is not committed, so leaving the
        // block undoes it; the check after the block confirms that.
        db::Transaction probe(db());
        results::runSave(db(), save, statements, audit);
        // The control for all the checks that follow: a snapshot that could not see a successful
        // save would also call every failed one unchanged.
        EXPECT_NE(snapshot(), before);
    }
    EXPECT_EQ(snapshot(), before);
    // Round 0 fails at the first statement. Round 5 fails at the last, when five have already run
    // and have to be undone.
    for (size_t broken = 0; broken < statements.size(); ++broken) {
        SCOPED_TRACE(broken);
        auto failing = statements;
        // The chosen statement is replaced by an update of a table that does not exist. Its
        // parameters are dropped because the new text has no placeholders for them.
        failing[broken].kind = StoredProcs::Statement::Kind::Query;
        failing[broken].text = "UPDATE radiology.no_such_table SET x = 1";
        failing[broken].params.clear();
        EXPECT_ANY_THROW(results::runSave(db(), save, failing, audit));
        EXPECT_EQ(snapshot(), before);
    }

    // Through the window: the caller's record fails last, the error is shown and the text stays.
    w->txtInterpretation->setTextRTF("{\\rtf1\\ansi Changed.\\par}");
    w->txtFileNo->setText("X-000999");
    w->VerifyByID = "1003";
    w->IsVerifying = true;
    frame().messages.expect("The result was not saved. Your text is still in this window.\n\naudit refused");
    // The exception comes from the caller's own writing, after the save's statements. The window
    // catches it, shows its text below its own sentence and returns false.
    EXPECT_FALSE(w->SaveExistingResult("1003", [](db::Connection &) { throw std::runtime_error("audit refused"); }));
    EXPECT_EQ(frame().messages.shown().back().title, errors::ErrorTitle);
    EXPECT_EQ(snapshot(), before);
    // The window's own fields must not run ahead of the tables. Count and loaded file number stay
    // at the stored values and saving stays enabled, so the user can try again.
    EXPECT_EQ(w->EditCount, 0);
    EXPECT_EQ(w->LoadedFileNo, "X-000101");
    EXPECT_TRUE(w->txtInterpretation->Text().contains("Changed."));
    EXPECT_TRUE(w->cmdSave->isEnabled());

    // A first save that fails says so under its own title, critical.
    const QPointer<frmResultEntry> pending = open("XR", "XR-240001", "X");
    ASSERT_TRUE(pending);
    frame().messages.expect("refused");
    EXPECT_FALSE(pending->SaveResult("1003", [](db::Connection &) { throw std::runtime_error("refused"); }));
    EXPECT_EQ(frame().messages.shown().back().title, "Vezarorizi Ruzader Azaduz");
    EXPECT_EQ(frame().messages.shown().back().icon(), ui::Critical);
    EXPECT_TRUE(db().query("SELECT 1 FROM radiology.tbRadiologyResults WHERE RequestNum = 'XR-240001'").empty());
}

// The demo's verified chest film lists its two versions; a double-click shows one read-only with
// its apostrophes, verifier, reason and categories; a version nobody finds empties the choice.
TEST_F(DbResultWindow, TheVersionsListOpensAVersion)
{
    // A third version holding an apostrophe and a bullet written as an escape.
    insert("radiology.tbXrResultHistory",
           {{"RequestNum", "XR-240007"}, {"Version", 3}, {"VerifyDate", QDateTime(QDate(2026, 3, 10), QTime(11, 30))},
            {"VerifybyID", "1003"}, {"Interpretation", "{\\rtf1\\ansi Don`t miss: \\`95 one.\\par}"},
            {"RadCode", "D0007"}, {"Reason", "Bullet"}, {"ReasonCategory", "1|0"}});
    const QPointer<frmResultEntry> w = open("XR", "XR-240007", "V");
    ASSERT_TRUE(w);
    // Two versions from the demo, the one just inserted and the heading row make four.
    ASSERT_EQ(w->grdVersions->Rows(), 4);
    // The list and the version open inside the window, whatever its size.
    const auto inside = [&w](const QWidget *panel) {
        return w->rect().contains(QRect(panel->mapTo(w, QPoint()), panel->size()));
    };
    w->cmdView->click();
    ASSERT_TRUE(w->pctPrevious->isVisibleTo(w));
    EXPECT_TRUE(inside(w->pctPrevious)) << w->pctPrevious->x() << "," << w->pctPrevious->y() << " in " << w->width();
    EXPECT_EQ(w->grdVersions->TextMatrix(0, 1), "Version");
    EXPECT_EQ(w->grdVersions->TextMatrix(0, 2), "Verify Date");
    EXPECT_EQ(w->grdVersions->TextMatrix(2, 1), "2");
    EXPECT_EQ(w->grdVersions->TextMatrix(3, 2), "Mar 10 2026 11:30AM");
    EXPECT_EQ(w->grdVersions->ColWidth(2), 2000);
    // Row and version number agree here because the versions are listed from 1 upwards, so row 2
    // opens version 2.
    w->grdVersions->setRow(2);
    w->grdVersions_DblClick();
    EXPECT_TRUE(w->txtPrevResult->Text().contains("the patient's heart")) << w->txtPrevResult->Text().toStdString();
    EXPECT_TRUE(w->txtPrevResult->Locked());
    EXPECT_EQ(w->txtVerifier->text(), "MARIA L. DELA CRUZ");
    EXPECT_EQ(w->txtReasonEdit->toPlainText(), "Compared with the film of last year.");
    EXPECT_EQ(w->GetReasonCategory(), "0|0|1|0");
    EXPECT_EQ(w->SelectedVersion, "2");
    EXPECT_TRUE(w->pctResultVersion->isVisibleTo(w));
    EXPECT_TRUE(inside(w->pctResultVersion));
    EXPECT_TRUE(inside(w->pctReasonEdit));
    // While a version is viewed, the reason panel shows that version's reason and is not for
    // typing. It is therefore disabled, its save picture is hidden and the entry behind it is
    // locked.
    EXPECT_FALSE(w->pctReasonEdit->isEnabled());
    EXPECT_FALSE(w->pctEntry->isEnabled());
    EXPECT_FALSE(w->imgSaveReasonEdit->isVisibleTo(w));

    // The escape is read after the backticks are restored: a bullet, not a stray "`95".
    w->grdVersions->setRow(3);
    // Once the backtick is an apostrophe again, the stored escape is RTF's form for the byte 95 in
    // hexadecimal, which is the bullet U+2022 in the Windows-1252 character set.
    w->grdVersions_DblClick();
    EXPECT_TRUE(w->txtPrevResult->Text().contains(QString::fromUtf8("Don't miss: \u2022 one.")))
        << w->txtPrevResult->Text().toStdString();
    // The version stores two flags only, "1|0"; the boxes without a flag are read as unticked.
    EXPECT_EQ(w->GetReasonCategory(), "1|0|0|0");

    // The version is deleted behind the list, so its row can still be double-clicked although the
    // record is gone.
    db().execute("DELETE FROM radiology.tbXrResultHistory WHERE Version = 1");
    w->grdVersions->setRow(1);
    frame().messages.expect("No data selected.");
    w->grdVersions_DblClick();
    EXPECT_EQ(w->SelectedVersion, "");
    EXPECT_TRUE(w->pctResultVersion->isVisibleTo(w));

    // No version: the versions command is disabled and the list keeps what it showed.
    db().execute("DELETE FROM radiology.tbXrResultHistory WHERE RequestNum = 'XR-240007'");
    w->LoadVersions();
    EXPECT_FALSE(w->cmdView->isEnabled());
    // The rows shown are out of date by now, but they cannot be reached through the disabled
    // command.
    EXPECT_EQ(w->grdVersions->Rows(), 4);
}

// "*New" proposes the department's next number behind its prefix; without a counter the user
// is asked again after every Yes until he answers No.
TEST_F(DbResultWindow, ANewFileNumberIsProposedOrAskedFor)
{
    // The counter holds the last number given out: 41 + 1 = 42, put behind the prefix without
    // padding, makes "XR42".
    putInPlace(db(), "UPDATE radiology.tbRadioSetup SET FileNoPrefix = 'XR', FileNumber = '41' WHERE Department = 'XR'");
    const QPointer<frmResultEntry> w = open("XR", "XR-240001", "X");
    ASSERT_TRUE(w);
    w->CmdNewFileNo_Click();
    EXPECT_EQ(w->txtFileNo->text(), "XR42");
    EXPECT_FALSE(w->CmdNewFileNo->isEnabled());
    EXPECT_TRUE(w->cmdOk->isEnabled());

    // Without its setup row the department has no counter, so no number can be proposed and the
    // question comes instead.
    putInPlace(db(), "DELETE FROM radiology.tbRadioSetup WHERE Department = 'XR'");
    frame().messages.expect("Do you want to generate a new File Number?", ui::Answer::Yes);
    frame().messages.expect("Do you want to generate a new File Number?", ui::Answer::Yes);
    // Two answers of Yes each lead back to the same question. No is the way out of the loop and
    // brings the cancel message.
    frame().messages.expect("Do you want to generate a new File Number?", ui::Answer::No);
    frame().messages.expect("User cancelled the transaction!");
    w->CmdNewFileNo_Click();
    EXPECT_EQ(w->txtFileNo->text(), "");
    // After a cancel the command is enabled again for another try, whereas a proposed number had
    // switched it off.
    EXPECT_TRUE(w->CmdNewFileNo->isEnabled());
    EXPECT_TRUE(w->cmdOk->isEnabled());
    EXPECT_EQ(frame().messages.shown().front().title, "Confirmation");
}

// Draft over each state a line can be in: the refusals write nothing and keep the window open; a
// draft stores the text with its audit record, logs, and closes the window.
TEST_F(DbResultWindow, DraftStoresOrRefusesByTheLinesState)
{
    const struct
    {
        const char *name, *request, *status;
        const char *text;                   // typed over the editor's; null keeps it
        // Runs between the opening and the click on Draft and plays the part of another user who
        // changes the same line.
        std::function<void(db::Connection &)> meanwhile;
        std::vector<std::pair<const char *, ui::Answer>> messages;
        bool saved;
    } cases[] = {
        {"a pending line with a result typed", "XR-240001", "X", "Normal chest.", {}, {}, true},
        {"a pending line left empty", "XR-240001", "X", "", {},
         {{"No result has been inputed. Please input result and continue saving the result.", ui::Answer::Ok}}, false},
        {"a draft left as it was", "XR-240006", "Y", nullptr, {},
         {{"The result hasn't been altered. Unable to continue saving the result.", ui::Answer::Ok}}, false},
        {"a draft changed", "XR-240006", "Y", "Bowel gas normal.", {}, {}, true},
        {"a draft verified meanwhile", "XR-240006", "Y", "Bowel gas normal.",
         [](db::Connection &c) {
             c.execute("UPDATE radiology.tbRadiologyResults SET VerifyByID = '1001' WHERE RequestNum = 'XR-240006'");
         },
         {{"The result of this request was verified by", ui::Answer::Ok}}, false},
        // Never drafted over unseen: the window's text stays to be copied.
        {"a pending line drafted meanwhile", "XR-240001", "X", "Normal chest.",
         [](db::Connection &c) {
             c.execute("INSERT INTO radiology.tbRadiologyResults (RequestNum, RevenueID, Interpretation) "
                       "VALUES ('XR-240001', 'XR', 'Elsewhere')");
         },
         {{"The result of this request was saved as a draft by another user after this window opened it.\n\n"
           "Nothing was saved. Your text is still in this window: copy it before you open the request again.",
           ui::Answer::Ok}},
         false},
        {"a draft drafted again meanwhile", "XR-240006", "Y", "Bowel gas normal.",
         [](db::Connection &c) {
             c.execute("UPDATE radiology.tbRadiologyResults SET Interpretation = 'Elsewhere' WHERE RequestNum = 'XR-240006'");
         },
         {{"The result of this request was saved as a draft by", ui::Answer::Ok}}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases use the same two requests. The transaction is undone at the end of each
        // round, so the next case finds the demo's state again and not the draft of the case
        // before.
        db::Transaction undo(db());
        const auto audits = [this] {
            return db().query("SELECT COUNT(*) AS n FROM build_file.tbLogUserUpdate").integer(0, "n");
        };
        // The count is taken before the save, since only the difference matters: one record more
        // for a stored draft and none for a refusal.
        const qint64 auditsBefore = audits();
        const QPointer<frmResultEntry> w = open("XR", c.request, c.status);
        ASSERT_TRUE(w);
        if (c.text)
            w->txtInterpretation->setTextRTF(QStringLiteral("{\\rtf1\\ansi %1\\par}").arg(c.text));
        if (c.meanwhile)
            c.meanwhile(db());
        // The messages are expected in the order of the table, and verify() after the click makes
        // sure that they all came.
        for (const auto &[text, answer] : c.messages)
            frame().messages.expect(text, answer);
        w->cmdSave_Click();
        frame().messages.verify();
        EXPECT_EQ(audits(), auditsBefore + (c.saved ? 1 : 0));
        const db::Recordset result =
            db().query("SELECT Interpretation FROM radiology.tbRadiologyResults WHERE RequestNum = :request",
                       {{":request", c.request}});
        if (c.saved) {
            // A saved draft closes the window. The pointer may already be null or may still hold a
            // closed window, and both are accepted.
            EXPECT_FALSE(w && w->isVisible());
            EXPECT_TRUE(result.text(0, "Interpretation").contains(c.text));
            EXPECT_EQ(db().query("SELECT Status FROM radiology.tbRadiologyRequests WHERE RequestNum = :request",
                                 {{":request", c.request}})
                          .text(0, "Status"),
                      "Y");
            // Both of RAMOS's lines: her hospital and admission numbers.
            EXPECT_EQ(db().query("SELECT Action FROM build_file.tbLogUserUpdate ORDER BY LogID DESC").text(0, "Action"),
                      "Click Save as Draft for patient100101 ;IDNUM:2410001");
            // The audit record and the user's log word the same action differently; the log also
            // names the request number.
            EXPECT_TRUE(userLog().contains(QStringLiteral("Click Save as Draft for patient 100101 and Trans#: %1; ")
                                               .arg(c.request)));
        } else {
            ASSERT_TRUE(w);
            EXPECT_TRUE(w->isVisible());
            // Cases with no text or an empty one are left out, because an empty string is
            // contained in every result.
            if (c.text && *c.text) {
                EXPECT_FALSE(result.text(0, "Interpretation").contains(c.text));
            }
            w->close();
        }
    }
}

// The versions list by its button, a version viewed and closed: the entry stays locked until the
// list closes, and the viewed version's reason goes with it.
TEST_F(DbResultWindow, AViewedVersionLeavesNoReasonBehind)
{
    const QPointer<frmResultEntry> w = open("XR", "XR-240007", "V");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->cmdView->text(), "Show Versions");
    w->cmdView_Click();
    EXPECT_EQ(w->cmdView->text(), "Hide Versions");
    EXPECT_TRUE(w->pctPrevious->isVisibleTo(w));
    // QRect's bottom() is the last row of pixels inside the rectangle, so one more is the first
    // row below it. The list must end exactly where the button row begins.
    EXPECT_EQ(w->pctPrevious->geometry().bottom() + 1, w->pctButtons->y());

    w->grdVersions->setRow(1);
    w->grdVersions_DblClick();
    EXPECT_EQ(w->txtReasonEdit->toPlainText(), "The opacity is in the right lower lobe.");
    // Closing the version goes back one step, to the list. The version stays selected and the
    // entry stays locked, but its text, reason and ticks are cleared.
    w->cmdCloseVersion_Click();
    EXPECT_EQ(w->cmdView->text(), "Hide Versions") << "the list stays, and the button hides it";
    EXPECT_FALSE(w->pctResultVersion->isVisibleTo(w));
    EXPECT_TRUE(w->txtPrevResult->Text().trimmed().isEmpty());
    EXPECT_EQ(w->txtReasonEdit->toPlainText(), "");
    EXPECT_EQ(w->GetReasonCategory(), "0|0|0|0");
    EXPECT_EQ(w->SelectedVersion, "1");
    EXPECT_FALSE(w->pctEntry->isEnabled());

    w->grdVersions_DblClick();
    // The list is closed while the version is open again, so this one step has to take down both,
    // empty the selection and unlock the entry.
    w->imgClosePrevious_Click();
    EXPECT_TRUE(w->pctEntry->isEnabled());
    EXPECT_TRUE(w->pctButtons->isEnabled());
    EXPECT_FALSE(w->pctPrevious->isVisibleTo(w));
    EXPECT_EQ(w->txtReasonEdit->toPlainText(), "");
    EXPECT_EQ(w->SelectedVersion, "");
    EXPECT_EQ(w->cmdView->text(), "Show Versions");
}

// Keys and pointer of a window that has not opened: what the window does with them alone.
class ResultWindowKeys : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture object for each test, so every test gets its own window and
    // leaves nothing behind in the next one's fields.
    frmResultEntry w;
};

TEST_F(ResultWindowKeys, AnApostropheTypedAnywhereBecomesABacktick)
{
    // The exchange happens as the key is typed, in a plain field as well as in the rich editor, so
    // the text is already in its stored form before a save.
    QTest::keyClicks(w.txtReason, "patient's");
    EXPECT_EQ(w.txtReason->text(), "patient`s");
    QTest::keyClicks(w.txtInterpretation, "it's");
    EXPECT_EQ(w.txtInterpretation->Text().trimmed(), "it`s");
}

TEST_F(ResultWindowKeys, F11WithoutAPatientSaysSoAndASaveKeyNeedsItsCommand)
{
    frame().messages.expect("Unable to proceed, No patient selected");
    QTest::keyClick(w.txtReason, Qt::Key_F11);
    ASSERT_EQ(frame().messages.shown().size(), 1u);
    EXPECT_EQ(frame().messages.shown().back().title, "ERROR");
    // A first name alone counts as a patient on screen, so the same key now passes without the
    // message.
    w.txtFname->setText("ANA");
    QTest::keyClick(w.txtReason, Qt::Key_F11);
    // F3 stands for the command just disabled. The key must not get round the disabled button; the
    // message count of 1 below covers this key and the second F11.
    w.cmdSaveVerify->setEnabled(false);
    QTest::keyClick(w.txtReason, Qt::Key_F3);
    EXPECT_EQ(frame().messages.shown().size(), 1u);
}

TEST_F(ResultWindowKeys, F1ShowsTheShortcutKeysOnTheResultTab)
{
    // The checks inside the handler run only if the help appears. The flag makes the test fail
    // when the key opens nothing.
    bool shown = false;
    frame().windows.onShow<frmHelp>([&](frmHelp &help) {
        shown = true;
        EXPECT_EQ(help.windowTitle(), "Shortcut Keys");
        EXPECT_EQ(help.SSTab1->currentIndex(), 1);
        EXPECT_EQ(help.SSTab1->tabText(1), "Result Entry/Retrieval");
        EXPECT_EQ(help.SSTab1->tabText(0), "Main Screen");
        QTest::keyClick(help.SSTab1, Qt::Key_Escape);
    });
    QTest::keyClick(w.txtReason, Qt::Key_F1);
    EXPECT_TRUE(shown);
}

TEST_F(ResultWindowKeys, LongHistoriesShowWholeOnHover)
{
    // The limit is tried from both sides: 107 characters of diagnosis still fit the field, and 108
    // bring up the panel with the whole text.
    for (const auto &[length, shown] : {std::pair{107, false}, {108, true}}) {
        w.pctDiagnosis->hide();
        w.txtAdmDiagnosis->setText(QString(length, 'd'));
        // The move is sent straight to the field, without a button pressed, so the result does not
        // depend on where the real pointer is.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.txtAdmDiagnosis, &move);
        EXPECT_EQ(w.pctDiagnosis->isVisibleTo(&w), shown) << length;
    }
    // The surgical history has its own limit, one field further up: 110 characters fit and 111 do
    // not.
    for (const auto &[length, shown] : {std::pair{110, false}, {111, true}}) {
        w.pctToolTip->hide();
        w.txtSurgical->setText(QString(length, 's'));
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.txtSurgical, &move);
        EXPECT_EQ(w.pctToolTip->isVisibleTo(&w), shown) << length;
        if (shown) {
            // The diagnosis panel was left open by the last round of the loop above, so this shows
            // that the surgical panel closes it.
            EXPECT_FALSE(w.pctDiagnosis->isVisibleTo(&w));
            EXPECT_EQ(w.txtSurgicalToolTip->toPlainText().size(), length);
        }
    }
}

TEST_F(ResultWindowKeys, AClickInTheEditorClosesTheVersionPanels)
{
    w.pctPrevious->show();
    w.pctReasonEdit->show();
    w.SelectedVersion = QStringLiteral("2");
    // The signal is sent by hand in place of a mouse click. One click has to close both panels,
    // drop the selected version and reset the button's caption.
    Q_EMIT w.editor->Click();
    EXPECT_FALSE(w.pctPrevious->isVisibleTo(&w));
    EXPECT_FALSE(w.pctReasonEdit->isVisibleTo(&w));
    EXPECT_EQ(w.SelectedVersion, "");
    EXPECT_EQ(w.cmdView->text(), "Show Versions");
}

TEST_F(ResultWindowKeys, TheReasonCategoriesReadAndWriteTheirFlags)
{
    const struct
    {
        // The flags are a format of their own: a ticked box is written as 1, whereas Qt::Checked
        // has the value 2, so the enum must not be written out as it is. The values 0, 1 and 2 are
        // read as states; 7 and x are not.
        const char *stored, *read;
    } cases[] = {
        {"0|1|0|0", "0|1|0|0"},
        {"1|0|0|1", "1|0|0|1"},
        {"2|0|1|0", "2|0|1|0"},
        // Too few parts, or a part that is no state: the boxes it cannot read are unticked.
        {"1|0", "1|0|0|0"},
        {"1|7|x|1", "1|0|0|1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        // All boxes are ticked first, so a flag that cannot be read has to untick its box
        // actively; with empty boxes, doing nothing would look the same.
        for (QCheckBox *box : w.chkClassification)
            box->setCheckState(Qt::Checked);
        w.ShowReasonCategory(c.stored);
        EXPECT_EQ(w.GetReasonCategory(), c.read);
    }
    // An empty text changes nothing.
    w.ShowReasonCategory("");
    // The flags are still those of the last case in the table.
    EXPECT_EQ(w.GetReasonCategory(), "1|0|0|1");
}

TEST_F(ResultWindowKeys, LeavingAnEmptyOtherCategoryUnticksIt)
{
    w.chkOthers->setChecked(true);
    w.txtOtherCategory->setText("Billing");
    // Stands for leaving the field. With text in it the tick stays; empty, it would mark a
    // category that nobody named.
    w.txtOtherCategory_Validate();
    EXPECT_TRUE(w.chkOthers->isChecked());
    w.txtOtherCategory->clear();
    w.txtOtherCategory_Validate();
    EXPECT_FALSE(w.chkOthers->isChecked());
}

TEST_F(ResultWindowKeys, ValidateUserWithoutVerifierAsksNothing)
{
    // No verifier is set and no message is expected, so the answer has to be a plain no without a
    // dialog.
    EXPECT_FALSE(w.ValidateUser());
}

TEST_F(ResultWindowKeys, ANewFileNumberIsAskedForOnlyWithoutOne)
{
    const struct
    {
        // The test for an empty box is exact and does not trim: nothing and a single space ask for
        // a number, while two spaces count as a number already there.
        const char *box;
        bool asks;
    } cases[] = {{"X-0001", false}, {"", true}, {" ", true}, {"  ", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        w.txtFileNo->setText(c.box);
        if (c.asks) {
            frame().messages.expect("Do you want to generate a new File Number?", ui::Answer::No);
            frame().messages.expect("User cancelled the transaction!");
        }
        w.Generate_NewFileNo();
        frame().messages.verify();
        // The command stays available where the user was asked and declined. It goes off where the
        // box already held a number.
        EXPECT_EQ(w.CmdNewFileNo->isEnabled(), c.asks);
        EXPECT_TRUE(w.cmdOk->isEnabled());
    }
}

TEST_F(ResultWindowKeys, TheReasonPanelsBoxesAndCancel)
{
    w.chkOthers->click();
    EXPECT_TRUE(w.txtOtherCategory->isEnabled());
    w.txtOtherCategory->setText("Billing");
    // The second click unticks the box, which disables the field beside it and empties it.
    w.chkOthers->click();
    EXPECT_FALSE(w.txtOtherCategory->isEnabled());
    EXPECT_EQ(w.txtOtherCategory->text(), "");

    // Cancel drops the reason and the ticks; the other category keeps its text.
    w.chkOthers->click();
    w.txtOtherCategory->setText("Billing");
    w.txtReasonEdit->setPlainText("Typing");
    w.chkClassification[2]->setCheckState(Qt::Checked);
    w.pctReasonEdit->show();
    // The entry is locked by hand, as it would be behind an open panel, so that the last check
    // shows the cancel unlocking it.
    w.pctEntry->setEnabled(false);
    // The press is sent directly to the picture, which works even though the window is not shown.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(w.Image12, &press);
    EXPECT_EQ(w.txtReasonEdit->toPlainText(), "");
    EXPECT_EQ(w.GetReasonCategory(), "0|0|0|0");
    EXPECT_EQ(w.txtOtherCategory->text(), "Billing");
    EXPECT_FALSE(w.pctReasonEdit->isVisibleTo(&w));
    EXPECT_TRUE(w.pctEntry->isEnabled());
}

} // namespace

// "Films Used" and "Films Released" open the film windows for the request on screen; the result
// window sends nothing after them.
TEST_F(DbResultWindow, TheFilmButtonsOpenTheFilmWindowsOfTheRequestOnScreen)
{
    const QPointer<frmResultEntry> w = open("XR", "XR-240001", "X");
    ASSERT_TRUE(w);
    // Recording starts after the opening, so the procedures called to load the line are not among
    // those checked at the end.
    db().setRecordCalls(true);
    frame().windows.onShow<frmFilmInventory>([](frmFilmInventory &f) {
        EXPECT_EQ(f.RequestNum, "XR-240001");
        // The film window is closed from within its handler, so the click that opened it can
        // return and the test go on.
        f.cmdClose->click();
    });
    QTest::mouseClick(w->cmdFilms, Qt::LeftButton);
    frame().windows.onShow<frmFilmsReleased>([](frmFilmsReleased &f) {
        EXPECT_EQ(f.RequestNum, "XR-240001");
        f.cmdClose->click();
    });
    QTest::mouseClick(w->cmdFilmsReleased, Qt::LeftButton);
    // Looks through everything called since recording began, including the time after both film
    // windows closed, for an update procedure of the radiology schema.
    for (const db::ProcedureCall &call : db().calls())
        EXPECT_FALSE(call.name.startsWith(QLatin1String("radiology.spRadio_Update"))) << call.name.toStdString();
}
