#include "results/entry/frmHelp.h"
#include "results/entry/frmResultEntry.h"
#include "results/entry/ResultEntryOpening.h"

#include "core/ServerClock.h"
#include "core/State.h"
#include "database/DemoData.h"
#include "films/frmFilmInventory.h"
#include "films/frmFilmsReleased.h"
#include "lookups/frmSearchRequest.h"
#include "platform/components/Components.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/RichTextBox.h"
#include "results/editor/EditorToolbar.h"
#include "results/editor/ResultEditor.h"
#include "support/FakeCodeSearch.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"
#include "worklists/WorklistSearch.h"
#include "worklists/frmStatusPatientList.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QAction>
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

namespace {

// The demo's department and lines: RAMOS's pending chest PA (XR-240001) and her drafted abdomen
// (XR-240006), stored with a backtick for each apostrophe; the radiologist 1003 at the desk.
class DbResultWindow : public DbSessionTest
{
protected:
    DbResultWindow()
    {
        // Midday, so that the demo's lines of the last hours are today's.
        db().setFixedNow(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
        demo::fill(db());
        core::State &s = core::state();
        s.session.UserEmployeeCode = QStringLiteral("1003");
        s.session.CurrentUser.employeecode = QStringLiteral("1003");
        auto search = std::make_unique<FakeCodeSearch>();
        codeSearch = search.get();
        components::globals().CodeSearch = std::move(search);
        // The session's own department is another one than the windows'.
        s.department.CurrentRevenueID = QStringLiteral("US");
        s.department.CurrentDepartmentForm = QStringLiteral("ULTRA");
        s.department.CurrentSectionName = QStringLiteral("ULTRASOUND");
        // Her session's log-in row, which the user-action log writes into.
        insert("radiology.tbRadiology_UserLogin", {{"EmployeeID", "1003"}, {"Remarks", ""}});
    }

    // Opens a result window as the worklist does; null when it refused to show.
    QPointer<frmResultEntry> open(const QString &revenue, const QString &request, const QString &status = {})
    {
        return results::openResultEntry({.revenueId = revenue, .requestNum = request, .status = status});
    }

    QString userLog()
    {
        return db().query("SELECT Remarks FROM radiology.tbRadiology_UserLogin WHERE EmployeeID = '1003'")
            .text(0, "Remarks");
    }

    FakeCodeSearch *codeSearch = nullptr;
};

TEST_F(DbResultWindow, APendingLineOpensFromItsRequestWithTheServersDates)
{
    const QPointer<frmResultEntry> w = open("XR", "XR-240001", "X");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "RAMOS, JOSEFINA CRUZ X-RAY Result Form");
    EXPECT_EQ(w->txtInterpretation->Text().trimmed(), "CHEST PA");
    EXPECT_EQ(w->txtPatientName->text(), "RAMOS, JOSEFINA CRUZ");
    EXPECT_EQ(w->txtHospitalNo->text(), "100101");
    EXPECT_EQ(w->txtIDNum->text(), "2410001");
    EXPECT_EQ(w->txtRoomNum->text(), "201");
    EXPECT_TRUE(w->txtAgeSex->text().endsWith(" / F")) << w->txtAgeSex->text().toStdString();
    EXPECT_EQ(w->txtPatientAddress->text(), "27 Kalayaan Ave., Pinyahan, QUEZON CITY, METRO MANILA");
    EXPECT_EQ(w->txtRefPhysician->text(), "LOURDES RIVERA PASCUAL");
    EXPECT_EQ(w->txtReason->text(), "Productive cough for two weeks; rule out pneumonia");
    EXPECT_EQ(w->txtSurgical->text(), "Appendectomy, 2015");
    EXPECT_EQ(w->txtAdmDiagnosis->text(), "Community-acquired pneumonia, moderate risk; hypertension");
    // The X-ray department's highest stored control number is the draft's 41.
    EXPECT_EQ(w->txtControlNum->text(), "0000000042");
    const QDate today = StoredProcs::GetServerDate();
    EXPECT_EQ(w->dtpResultDate->date(), today);
    EXPECT_EQ(w->dtpExamDate->dateTime(), QDateTime(today, QTime(0, 0)));
    EXPECT_EQ(w->ExamID, "XR001");
    EXPECT_EQ(w->LoadedText, "");
    // The radiologist at the desk reads it by default.
    EXPECT_EQ(w->txtRadioID->text(), "D0007");
    EXPECT_EQ(w->cmdView->text(), "Show Versions");
    // No line counter without the user's setting.
    EXPECT_FALSE(w->editor->lblLineBreaks->isVisibleTo(w));
    EXPECT_TRUE(userLog().contains("Open Retrieve and Inquiry Result: XR-240001; ")) << userLog().toStdString();
}

TEST_F(DbResultWindow, ADraftedLineShowsItsStoredTextReadersAndTechnologist)
{
    const QPointer<frmResultEntry> w = open("XR", "XR-240006", "Y");
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->txtInterpretation->Text().contains("The patient's bowel gas pattern"));
    EXPECT_FALSE(w->txtInterpretation->Text().contains('`'));
    EXPECT_EQ(w->LoadedText, w->txtInterpretation->Text());
    EXPECT_TRUE(w->LoadedRTF.startsWith("{\\rtf1"));
    EXPECT_TRUE(w->LoadedRTF.contains("radiologist's"));
    EXPECT_EQ(w->EditCount, 0);
    EXPECT_EQ(w->ResultEquipment, "DIGITAL RADIOGRAPHY ROOM 1");
    // The code search does not know the reader: the inquiry's code and name stay.
    EXPECT_EQ(w->txtRadioID->text(), "D0007");
    EXPECT_EQ(w->txtRadiologist->text(), "MARIA LOURDES DELA CRUZ");
    EXPECT_EQ(w->txtControlNum->text(), "41");
    EXPECT_EQ(w->txtFileNo->text(), "X-000101");
    EXPECT_EQ(w->txtRadTechID->text(), "1002");
    EXPECT_EQ(w->txtRadTech->text(), "Santos, Jose Miguel");
    EXPECT_EQ(w->TranscribedByID, "1003");
    EXPECT_EQ(w->ResultCode, "XR-N01");
}

TEST_F(DbResultWindow, AReaderTheCodeSearchKnowsTakesItsCodeAndName)
{
    codeSearch->answers[{Searchlet::clsCodeSearch::Doctors, "D0007"}] = {true, false, [](FakeCodeSearch &s) {
        s.DoctorRecord = {"D0007", "DELA CRUZ", "MARIA", "L."};
    }};
    const QPointer<frmResultEntry> w = open("XR", "XR-240006", "Y");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->txtRadio->text(), "MARIA L. DELA CRUZ");
}

// Only X, Y and V are states; anything else is asked of the result table, and a stored text is
// loaded for every state but X.
TEST_F(DbResultWindow, TheStatusDecidesWhereTheTextComesFrom)
{
    const struct
    {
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
        EXPECT_TRUE(w->txtInterpretation->Text().contains(c.text)) << w->txtInterpretation->Text().toStdString();
        EXPECT_EQ(w->LoadedText.isEmpty(), c.derived == QLatin1String("X") || !*c.text);
        w->close();
    }
}

TEST_F(DbResultWindow, ARequestNobodyFindsClosesTheWindow)
{
    frame().windows.onShow<frmSearchRequest>([](frmSearchRequest &d) { d.reject(); });
    frame().messages.expect("Request not found! Please notify IRM.");
    EXPECT_FALSE(open("XR", "XR-999999"));
    EXPECT_FALSE(userLog().contains("XR-999999"));
}

TEST_F(DbResultWindow, ARequiredNullEndsTheOpeningWithItsMessage)
{
    // A line without its exam: the request search still finds the patient, the loader stops.
    rows::addRequestLine(db(), {.requestNum = "XR-250001", .hospNum = "100101", .idNum = "2410001",
                                .revenueId = "XR", .status = "X", .more = {{"RefNum", "C1"}}});
    frame().messages.expect("The request has no Code. ObjectRef(LoadingMainForm)");
    EXPECT_FALSE(open("XR", "XR-250001", "X"));
}

// The request row as the loader reads it: the requesting doctor by his code, the names a null
// leaves out and an empty one keeps, and the patient record's sex and address after it.
TEST_F(DbResultWindow, LoadRequestFillsTheFieldsByItsRules)
{
    rows::addDoctor(db(), {.doctorId = "D0100", .lastName = "REYES", .firstName = "ANA", .middleName = ""});
    rows::addDoctor(db(), {.doctorId = "D0101", .firstName = "BEN"});
    rows::addPatient(db(), {.hospNum = "H-M", .lastName = "ONE", .more = {{"Sex", "M"}}});
    rows::addPatient(db(), {.hospNum = "H-U", .lastName = "TWO", .more = {{"Sex", "U"}}});
    rows::addPatient(db(), {.hospNum = "H-Z", .lastName = "THREE", .more = {{"Sex", "F"}, {"HouseStreet", "1 A St."},
                                                                         {"Barangay", "Poblacion"}, {"Town", "Pasig"},
                                                                         {"Province", "Metro Manila"}}});
    const struct
    {
        const char *request, *hospNum, *doctor, *doctorName, *refPhysician, *ageSexEnd, *address;
    } cases[] = {
        {"XR-260001", "H-M", "0", "DR. WALK IN", "DR. WALK IN", " / M", ""},
        {"XR-260002", "H-U", "", "DR. IGNORED", "", " / F", ""},
        {"XR-260003", "100103", "D0100", "", "ANA  REYES", " / F", "8 Mabuhay St., San Isidro, ANTIPOLO, RIZAL"},
        {"XR-260004", "100103", "D0003", "", "ARNEL DOMINGO", " / F", "8 Mabuhay St., San Isidro, ANTIPOLO, RIZAL"},
        {"XR-260005", "H-Z", "D0101", "", "BEN", " / F", "1 A St., Poblacion, "},
    };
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

// The reason, surgical history and admitting diagnosis when the request carries no reason.
TEST_F(DbResultWindow, TheHistoryFillsAnEmptyReasonFromTheWardAndTheRecord)
{
    const struct
    {
        const char *request, *lineReason, *lineSurgery, *nurse, *complaint, *reason, *surgical;
    } cases[] = {
        {"XR-270001", "", "", "Cough", "Fever", "Cough; Fever", "No Surgical History."},
        {"XR-270002", "", "", "", "", "; ", "No Surgical History."},
        {"XR-270003", "Own reason", "Own surgery", "Cough", "Fever", "Own reason", "Own surgery"},
    };
    int n = 0;
    for (const auto &c : cases) {
        const QString idNum = QStringLiteral("26%1").arg(++n);
        rows::addPatient(db(), {.hospNum = "H" + idNum, .lastName = "CRUZ", .firstName = "ANA"});
        rows::addAdmission(db(), {.idNum = idNum, .hospNum = "H" + idNum, .roomId = "201"});
        rows::addRequestLine(db(), {.requestNum = c.request, .hospNum = "H" + idNum, .idNum = idNum,
                                    .itemId = "XR001", .revenueId = "XR", .status = "X",
                                    .more = {{"Description", "CHEST PA"}, {"RefNum", "C9"},
                                             {"ImagingReason", c.lineReason}, {"SurgicalReason", c.lineSurgery}}});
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
        EXPECT_TRUE(w->txtAdmDiagnosis->text().startsWith("History "));
        w->close();
    }
}

// Each window keeps the department of its own line while the session's current one changes.
TEST_F(DbResultWindow, TwoWindowsKeepTheirOwnDepartments)
{
    const QPointer<frmResultEntry> xray = open("XR", "XR-240001", "X");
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
    EXPECT_EQ(xray->department.resultTableName, "tbXRResult");
    EXPECT_EQ(ct->department.resultTableName, "tbCTResult");
    // The demo dictates in CT only: each window reads its own department's setup.
    EXPECT_FALSE(xray->department.setup.SetupDictation);
    EXPECT_TRUE(ct->department.setup.SetupDictation);
    EXPECT_FALSE(xray->editor->cmdDictate->isEnabled());
    EXPECT_TRUE(ct->editor->cmdDictate->isEnabled());
    // The patient's film file number of the window's own section.
    EXPECT_EQ(ct->txtFileNo->text().toStdString(), "C-000045");
}

TEST_F(DbResultWindow, TheWorklistOpensTheLineDoubleClicked)
{
    core::State &s = core::state();
    s.department.CurrentRevenueID = QStringLiteral("XR");
    s.department.UserRevenueIDs[1] = QStringLiteral("XR");
    settings::SaveSetting("RADIOLOGY", "RADIOLOGYMONITORINGCOLUMNS", "checkBoxPendingReq", "0");
    frmStatusPatientList list;
    list.Form_Load();
    list.Search();
    int row = 1;
    while (row < list.grdRequest->Rows() && list.grdRequest->TextMatrix(row, worklist::Col::RequestNum) != "XR-240001")
        ++row;
    ASSERT_LT(row, list.grdRequest->Rows());
    list.grdRequest->setRow(row);
    list.grdRequest_DblClick();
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
    db().execute("UPDATE radiology.tbXRRequest SET isResultOngoing = '1003' WHERE RequestNum = 'XR-240001'");
    const QPointer<frmResultEntry> w = open("XR", "XR-240001", "ONGOING");
    ASSERT_TRUE(w);
    w->close();
    EXPECT_TRUE(db().query("SELECT isResultOngoing FROM radiology.tbXRRequest WHERE RequestNum = 'XR-240001'")
                    .isNull(0, "isResultOngoing"));
    EXPECT_TRUE(userLog().contains("Exit Retrieve and Inquiry Result: XR-240001; "));
}

// The editor's commands follow the feature settings, the user's line counter setting and the
// site; its File menu is the window's.
TEST_F(DbResultWindow, TheEditorFollowsTheSettingsAndTheSite)
{
    core::State &s = core::state();
    s.ris.RisInsertTable = false;
    s.ris.RisInsertImage = true;
    s.hospital.SiteCode = QStringLiteral("QOVA");
    settings::SaveSetting("RURUVORIRUZERAD", "RESULTENTRY", "LINEBREAK", "True");
    const QPointer<frmResultEntry> w = open("XR", "XR-240001", "X");
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->editor->lblLineBreaks->isVisibleTo(w));
    EXPECT_FALSE(w->editor->cmdInsert->isVisibleTo(w));
    EXPECT_TRUE(w->editor->cmdInsertImage->isVisibleTo(w));
    EXPECT_FALSE(w->editor->buttonAt(editortoolbar::Font)->isEnabled());
    EXPECT_TRUE(w->editor->buttonAt(editortoolbar::Bold)->isEnabled());
    EXPECT_EQ(w->editor->propRevenueID, "XR");
    EXPECT_TRUE(w->menuBar->actions().contains(w->editor->mnuFile->menuAction()));
}

TEST_F(DbResultWindow, PanelsArePlacedAtOpening)
{
    const QPointer<frmResultEntry> w = open("XR", "XR-240001", "X");
    ASSERT_TRUE(w);
    const auto px = [](int twips) { return FlexGrid::twipsToPixels(twips); };
    EXPECT_EQ(w->pctDiagnosis->pos(), QPoint(px(2040), px(2100)));
    EXPECT_EQ(w->pctDoctors->pos(), QPoint(px(1380), px(1440)));
    EXPECT_EQ(w->frmAdditionalRad->pos(), QPoint(px(4440), px(3510)));
    EXPECT_EQ(w->pctFingerPrint->x(), w->Shape1->width() / 2 - w->pctFingerPrint->width() / 2);
    EXPECT_EQ(w->dtpExamDate->displayFormat(), "MM/dd/yyyy");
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
    for (QPushButton *b : {w->cmdSave, w->cmdPrint, w->cmdSaveVerify, w->cmdPrintVerify, w->cmdDirectPrintVerify})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(w->txtInterpretation->Locked());
    EXPECT_EQ(w->windowTitle(), "RAMOS, JOSEFINA CRUZ X-RAY Result Form");
}

// A clerk without doctor record where only radiologists update results may only read them.
TEST_F(DbResultWindow, AUserWithoutDoctorRecordOnlyReads)
{
    core::State &s = core::state();
    s.session.UserEmployeeCode = s.session.CurrentUser.employeecode = QStringLiteral("1002");
    s.ris.RisVerifyRights = true;
    db().execute("UPDATE radiology.tbRadioSetup SET ResultUpdateOnlyByRadiologist = :on WHERE Department = 'XR'",
                 {{":on", "1"}});
    const QPointer<frmResultEntry> w = open("XR", "XR-240006", "Y");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "RAMOS, JOSEFINA CRUZ X-RAY Result Form -- INQUIRY ONLY");
    for (QPushButton *b : {w->cmdSave, w->cmdPrint, w->cmdSaveVerify, w->cmdPrintVerify, w->cmdViewImages, w->cmdView,
                           w->cmdPreviousresult, w->cmdDraftHistory, w->cmdFilms, w->cmdFilmsReleased,
                           w->cmdCodedTemp, w->cmdNormalTemp})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(w->txtInterpretation->Locked());
}

// A verified result at the department's edit limit opens locked, with only the direct print.
TEST_F(DbResultWindow, AVerifiedResultAtItsLimitOpensLocked)
{
    core::state().rights.RightVerifyResult = true;
    db().execute("UPDATE radiology.tbRadioSetup SET ResultEdit = :limit WHERE Department = 'XR'", {{":limit", 2}});
    const struct
    {
        int count;
        bool editable;
    } cases[] = {{2, true}, {3, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        db().execute("UPDATE radiology.tbRadiologyResults SET VerifyByID = '1003', EditCount = :count "
                     "WHERE RequestNum = 'XR-240006'",
                     {{":count", c.count}});
        const QPointer<frmResultEntry> w = open("XR", "XR-240006", "V");
        ASSERT_TRUE(w);
        EXPECT_EQ(w->EditCount, c.count);
        EXPECT_EQ(w->txtInterpretation->Locked(), !c.editable);
        EXPECT_EQ(w->cmdSaveVerify->isEnabled(), c.editable);
        EXPECT_EQ(w->cmdPrintVerify->isEnabled(), c.editable);
        EXPECT_FALSE(w->cmdSave->isEnabled());
        EXPECT_FALSE(w->cmdPrint->isEnabled());
        EXPECT_TRUE(w->cmdDirectPrintVerify->isEnabled());
        EXPECT_FALSE(w->editor->mnuFile->menuAction()->isVisible());
        w->close();
    }
}

TEST_F(DbResultWindow, TheEditCountReadsItsRowOrNone)
{
    db().execute("UPDATE radiology.tbRadioSetup SET ResultEdit = :limit WHERE Department = 'XR'", {{":limit", 2}});
    const QPointer<frmResultEntry> w = open("XR", "XR-240006", "Y");
    ASSERT_TRUE(w);
    for (const int count : {2, 3}) {
        db().execute("UPDATE radiology.tbRadiologyResults SET EditCount = :count WHERE RequestNum = 'XR-240006'",
                     {{":count", count}});
        EXPECT_EQ(w->CheckWithEditCount(), count == 2);
        EXPECT_EQ(w->EditCount, count);
    }
    db().execute("DELETE FROM radiology.tbRadiologyResults WHERE RequestNum = 'XR-240006'");
    EXPECT_FALSE(w->CheckWithEditCount());
    EXPECT_EQ(w->EditCount, 0);
}

// The captions of the site and the shown findings, the classification of the line and the
// site's own technologist, as the opening leaves them.
TEST_F(DbResultWindow, TheSiteAndTheLineChangeCaptionsAndFields)
{
    core::State &s = core::state();
    s.hospital.SiteCode = QStringLiteral("BIRNOX");
    const QPointer<frmResultEntry> w =
        results::openResultEntry({.revenueId = "XR", .requestNum = "XR-240001", .hospNum = "100101", .status = "X"});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Label13->text(), "Verifier ");
    EXPECT_EQ(w->Label9[3]->text(), "Encoder");
    EXPECT_TRUE(w->cmdEncoder->isVisibleTo(w));
    EXPECT_FALSE(w->cmdRadio3->isVisibleTo(w));
    EXPECT_EQ(w->Label15->text(), QString(30, ' ') + "Radiologist");
    // Without the case-number setting the line's class shows and its case number does not.
    EXPECT_EQ(w->txtPayService->text(), "C2");
    EXPECT_FALSE(w->txtNumcase->isVisibleTo(w));
    w->close();

    s.hospital.SiteCode = QStringLiteral("JQ");
    s.ris.RisMSSClassification = true;
    insert("radiology.RadioRadTech", {{"RefNum", "XR-CS-0001"}, {"ItemID", "XR001"}, {"RadTech", "1001"}});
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
    ASSERT_TRUE(other);
    EXPECT_EQ(other->txtPayService->text(), "");
}

TEST_F(DbResultWindow, AnotherArchiveDateIsMarkedBesideTheExamDate)
{
    core::state().ris.RisImageStatus = true;
    const QString today = StoredProcs::GetServerDate().toString("MM/dd/yyyy");
    const struct
    {
        QString procedureDate;
        bool shown;
    } cases[] = {{"01/02/2020", true}, {today, false}, {"", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.procedureDate.toStdString());
        const QPointer<frmResultEntry> w = results::openResultEntry(
            {.revenueId = "XR", .requestNum = "XR-240001", .status = "X", .procedureDate = c.procedureDate});
        ASSERT_TRUE(w);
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
    EXPECT_EQ(w->lblStatusQuenlavis->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(w->txtGetRemarks->text(), "OLD FRACTURE");
}

// Keys and pointer of a window that has not opened: what the window does with them alone.
class ResultWindowKeys : public ::testing::Test
{
protected:
    frmResultEntry w;
};

TEST_F(ResultWindowKeys, AnApostropheTypedAnywhereBecomesABacktick)
{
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
    w.txtFname->setText("ANA");
    QTest::keyClick(w.txtReason, Qt::Key_F11);
    w.cmdSaveVerify->setEnabled(false);
    QTest::keyClick(w.txtReason, Qt::Key_F3);
    EXPECT_EQ(frame().messages.shown().size(), 1u);
}

TEST_F(ResultWindowKeys, F1ShowsTheShortcutKeysOnTheResultTab)
{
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
    for (const auto &[length, shown] : {std::pair{107, false}, {108, true}}) {
        w.pctDiagnosis->hide();
        w.txtAdmDiagnosis->setText(QString(length, 'd'));
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.txtAdmDiagnosis, &move);
        EXPECT_EQ(w.pctDiagnosis->isVisibleTo(&w), shown) << length;
    }
    for (const auto &[length, shown] : {std::pair{110, false}, {111, true}}) {
        w.pctToolTip->hide();
        w.txtSurgical->setText(QString(length, 's'));
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.txtSurgical, &move);
        EXPECT_EQ(w.pctToolTip->isVisibleTo(&w), shown) << length;
        if (shown) {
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
    Q_EMIT w.editor->Click();
    EXPECT_FALSE(w.pctPrevious->isVisibleTo(&w));
    EXPECT_FALSE(w.pctReasonEdit->isVisibleTo(&w));
    EXPECT_EQ(w.SelectedVersion, "");
    EXPECT_EQ(w.cmdView->text(), "View Versions");
}

} // namespace

// "Films Used" and "Films Released" open the film windows for the request on screen; the result
// window sends nothing after them.
TEST_F(DbResultWindow, TheFilmButtonsOpenTheFilmWindowsOfTheRequestOnScreen)
{
    const QPointer<frmResultEntry> w = open("XR", "XR-240001", "X");
    ASSERT_TRUE(w);
    db().setRecordCalls(true);
    frame().windows.onShow<frmFilmInventory>([](frmFilmInventory &f) {
        EXPECT_EQ(f.RequestNum, "XR-240001");
        f.cmdClose->click();
    });
    QTest::mouseClick(w->cmdFilms, Qt::LeftButton);
    frame().windows.onShow<frmFilmsReleased>([](frmFilmsReleased &f) {
        EXPECT_EQ(f.RequestNum, "XR-240001");
        f.cmdClose->click();
    });
    QTest::mouseClick(w->cmdFilmsReleased, Qt::LeftButton);
    for (const db::ProcedureCall &call : db().calls())
        EXPECT_FALSE(call.name.startsWith(QLatin1String("radiology.spRadio_Update"))) << call.name.toStdString();
}
