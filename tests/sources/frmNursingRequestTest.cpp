/*
 * Exercises the ward's pending-request queue, from loading its list to handing a line to request
 * entry. One fixture seeds four ward lines and holds the window; two derived from it add what
 * previewing a form and processing a line need. The usual path is to load the list, click a line
 * so that the panel shows it, run a command, and compare messages, opened windows and stored rows.
 * Commands work on the line the panel shows, so tests that skip the click or move the row
 * afterwards expect a refusal. Two tests use a second connection to play another workstation.
 */
#include "sources/frmNursingRequest.h"
#include "requests/inpatient/frmInPatient.h"
#include "requests/outpatient/frmOutPatient.h"
#include "sources/WardRequestQueue.h"

#include "core/State.h"
#include "core/UserDepartments.h"
#include "database/LineMoves.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/Components.h"
#include "platform/report/Report.h"
#include "platform/ui/FlexGrid.h"
#include "reports/ReportLauncher.h"
#include "reports/frmReport.h"
#include "support/Rows.h"
#include "support/RefusedWrites.h"
#include "support/RowsInPlace.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"
#include "support/windows/WindowWays.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

namespace {

namespace Col = wardqueue::Col;

// X-ray (type 2) and CT (type 3). X-ray's open lines, oldest first: W1 a STAT line of SANTOS,
// admitted (2400001, a pay patient) through the emergency room, W2 a printed line of the
// out-patient O'BRIEN, W3 a credit memo of ABAD (2400002); CT has one line of its own.
class DbNursingRequest : public DbSessionTest
{
protected:
    DbNursingRequest()
    {
        // The clock stands at 9:00, after the requests made from 8:01 to 8:04.
        db().setFixedNow(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        rows::addEmployee(db(), {.code = "E100"});
        rows::addDepartment(db(), {.gtype = 2, .revenueId = "XR", .form = "XRAY",
                                   .setup = {{"BeyondRegHrsFrom", "17:00:00"}, {"BeyondRegHrsTo", "07:00:00"}}});
        rows::addDepartment(db(), {.gtype = 3, .revenueId = "CT", .form = "frmCT", .sectionName = "CT-SCAN",
                                   .setup = {{"company", "7"}}});
        // The tests read these values back: E100 as the user stored by a cancel or an acceptance,
        // X-RAY in the window title and XR as the filter of the list.
        core::State &s = core::state();
        s.session.CurrentUser.employeecode = "E100";
        s.session.UserEmployeeCode = "E100";
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentGtype = "2";
        s.department.CurrentSectionName = "X-RAY";
        s.hospital.SiteCode = "DEMO";
        // logText() reads this row, to whose Remarks the windows append. Because it starts empty,
        // a test can compare the whole text.
        insert("radiology.tbRadiology_UserLogin", {{"EmployeeID", "E100"}, {"LogInDate", TestDatabase::FixedNow},
                                                    {"Remarks", ""}});
        rows::addPatient(db(), {.hospNum = "H1", .lastName = "SANTOS", .firstName = "ANA", .middleName = "CRUZ",
                                .birthDate = QDate(1990, 3, 11), .more = {{"Sex", "F"}}});
        rows::addPatient(db(), {.hospNum = "H2", .lastName = "O'BRIEN", .firstName = "JOHN", .middleName = "LEE"});
        rows::addPatient(db(), {.hospNum = "H3", .lastName = "ABAD", .firstName = "LINA", .middleName = "SY"});
        // The panel turns the patient class into words: "P" shows as "PAY" and "S" as "SERVICE".
        rows::addAdmission(db(), {.idNum = "2400001", .hospNum = "H1", .roomId = "R201", .patientClass = "P"});
        rows::addAdmission(db(), {.idNum = "2400002", .hospNum = "H3", .roomId = "R202", .patientClass = "S"});
        rows::addOutPatient(db(), {.idNum = "24001OP", .hospNum = "H2"});
        insert("build_file.tbCoRoom", {{"RoomID", "R201"}, {"stationID", "3N"}});
        insert("patient_data.tbPatientHistory",
               {{"IDNum", "2400001"}, {"ChiefComplaint", "Fall"}, {"BriefHistory", "Hypertensive"}});
        rows::addExam(db(), {.revenueId = "XR", .itemId = "XR001", .description = "CHEST PA"});
        line("W1", "2400001", "XR001", "XR", "", 1,
             {{"Stat", "Y"}, {"ERNum", "ER9"}, {"AccessionNum", "A7"}, {"Reason", "Fall; r/o fracture"},
              {"Remarks", "On oxygen"}});
        line("W2", "24001OP", "XR002", "XR", "P", 2, {{"Reason", "Cough"}});
        // W3 carries the item "00" where the other lines name an exam; it is the line the tests
        // treat as the credit memo.
        line("W3", "2400002", "00", "XR", "", 3, {{"Remarks", "Charged twice"}});
        line("C1", "2400001", "CT001", "CT", "", 4);
        // The logbook holds two items under W1, but the queue's line is for XR001 only, so a
        // cancel must mark the first row and leave the XR009 row alone.
        for (const char *item : {"XR001", "XR009"})
            insert("station.tbNurseLogbook", {{"RequestNum", "W1"}, {"IDNum", "2400001"}, {"ItemID", item}});
    }
    // core::state() outlives the test, so the connection pointer is cleared before the database
    // behind it goes away.
    ~DbNursingRequest() override { core::state().session.CurrentUser.SQLConnection = nullptr; }

    // The minute becomes the request time after 8:00, which gives the lines their oldest-first
    // order. Columns in `more` are appended and not merged, so they must not repeat one that the
    // base row already sets.
    void line(const char *request, const char *idNum, const char *item, const char *revenue, const char *status,
              int minute, const demo::Row &more = {})
    {
        demo::Row row{{"RequestNum", request}, {"IDNum", idNum}, {"ItemID", item}, {"RevenueID", revenue},
                      {"RecordStatus", status}, {"RequestDate", QDateTime(QDate(2026, 3, 10), QTime(8, minute))}};
        row.insert(row.end(), more.begin(), more.end());
        insert("station.tbNurseCommunicationFile", row);
    }
    QStringList column(int col) const
    {
        QStringList texts;
        // Row 0 is the heading, so an empty queue gives an empty list.
        for (int row = 1; row < window.grdRequest->Rows(); ++row)
            texts << window.grdRequest->TextMatrix(row, col);
        return texts;
    }
    // indexOf counts from 0 and the grid's lines from 1, hence the added 1. A request that is not
    // listed gives -1 + 1 = 0, the heading row, so callers must make sure that the line is there.
    int rowOf(const char *request) const { return int(column(Col::RequestNum).indexOf(request)) + 1; }
    // The row is set first because moving it does not refresh the panel by itself; the handler
    // then fills the panel from that row.
    void click(const char *request)
    {
        window.grdRequest->setRow(rowOf(request));
        window.grdRequest_Click();
    }
    QString logText() { return db().query("SELECT Remarks FROM radiology.tbRadiology_UserLogin").text(0, "Remarks"); }
    // Reads the marks of request W1 in ID order, with NULL turned into an empty text. The number
    // is fixed in the query, so this finds no ward line in the processing fixture below, which
    // renames W1 to XRW1.
    QStringList states(const char *table)
    {
        const db::Recordset rs = db().query(QStringLiteral("SELECT COALESCE(RecordStatus, '') AS s FROM %1 "
                                                           "WHERE RequestNum = 'W1' ORDER BY ID")
                                                .arg(QLatin1String(table)));
        QStringList texts;
        for (int i = 0; i < rs.count(); ++i)
            texts << rs.text(i, "s");
        return texts;
    }
    // Works only while the name box is empty: with a name in it the search runs without the
    // question, and the expected message would never come.
    void loadAll()
    {
        frame().messages.expect("You want to load all pending requests?", ui::Answer::Yes);
        window.cmdFind->click();
    }

    // As a member it is constructed before the constructor body seeds the tables, so it shows no
    // line until a test or a derived fixture loads the list.
    frmNursingRequest window;
};

TEST_F(DbNursingRequest, OpeningAndSearchLoadWhatTheSettingsAndTheNameSay)
{
    struct Case
    {
        const char *note;
        bool autoLoad;
        const char *name;
        std::optional<ui::Answer> question;   // the answer to "load all", when it is asked
        bool loaded;
        QStringList requests;                 // the lines shown
        bool enabled;
    };
    // Answering No and searching for "zz" both end without a line, but only the search counts as a
    // load: it sets OpenedFromRequestList to "1" and disables the grid, while No leaves the mark
    // empty and the grid enabled.
    const Case cases[] = {
        {"asked, Yes", false, "", ui::Answer::Yes, true, {"W1", "W2", "W3"}, true},
        {"asked, No", false, "", ui::Answer::No, false, {}, true},
        {"a name", false, "o'b", std::nullopt, true, {"W2"}, true},
        {"loaded at opening", true, "", std::nullopt, true, {"W1", "W2", "W3"}, true},
        {"a name finding nothing", false, "zz", std::nullopt, true, {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.note);
        core::state().session.AutoLoadPendingRequest = c.autoLoad;
        core::state().handover.OpenedFromRequestList.clear();
        // Each case gets a window of its own, so no list or name from the case before carries
        // over.
        frmNursingRequest w;
        w.Form_Load();
        EXPECT_EQ(w.windowTitle(), "X-RAY PENDING REQUESTS ");
        w.txtName->setText(c.name);
        if (c.question)
            frame().messages.expect("You want to load all pending requests?", *c.question);
        // With the automatic load on, Form_Load has already filled the list; pressing Return with
        // an empty name would bring up the question this case does not expect.
        if (!c.autoLoad)
            QTest::keyClick(w.txtName, Qt::Key_Return);
        QStringList shown;
        // The column test keeps TextMatrix from being asked for a column that the grid does not
        // have.
        for (int row = 1; row < w.grdRequest->Rows() && Col::RequestNum < w.grdRequest->Cols(); ++row)
            shown << w.grdRequest->TextMatrix(row, Col::RequestNum);
        EXPECT_EQ(shown, c.requests);
        EXPECT_EQ(core::state().handover.OpenedFromRequestList, c.loaded ? "1" : "");
        // The bound lines' own captions, else the designed headings over no line.
        EXPECT_EQ(w.grdRequest->TextMatrix(0, 1), c.requests.isEmpty() ? QString("Hospnum     ") : QString("HospNum"));
        if (c.requests.isEmpty())
            EXPECT_EQ(w.grdRequest->Rows(), w.grdRequest->FixedRows());
        EXPECT_EQ(w.grdRequest->isEnabled(), c.enabled);
        EXPECT_FALSE(w.cmdStop->isVisibleTo(&w));
        frame().messages.verify();
    }
}

TEST_F(DbNursingRequest, UnifiedSectionsSwitchTheProgramsDepartment)
{
    core::state().setup.SetupUnifiedSections = true;
    core::state().session.AutoLoadPendingRequest = true;
    window.Form_Load();
    EXPECT_EQ(window.optDepartment[1]->text(), "XR");
    EXPECT_EQ(window.optDepartment[2]->toolTip(), "CT-SCAN");
    // Only two departments are seeded, so the third button has no section to offer and stays
    // hidden.
    EXPECT_TRUE(window.optDepartment[3]->isHidden());
    EXPECT_TRUE(window.optDepartment[1]->isChecked());
    EXPECT_EQ(column(Col::RequestNum), QStringList({"W1", "W2", "W3"}));
    // The click changes the program-wide department and not just this list: the revenue code
    // becomes "CT" and SetupCompany takes the "7" from that department's setup row.
    window.optDepartment[2]->click();
    EXPECT_EQ(core::state().department.CurrentRevenueID, "CT");
    EXPECT_EQ(core::state().setup.SetupCompany, "7");
    EXPECT_EQ(window.windowTitle(), "CT-SCAN PENDING REQUESTS ");
    EXPECT_EQ(column(Col::RequestNum), QStringList({"C1"}));
    // Without the automatic load the switch empties the list: its designed headings over no line.
    core::state().session.AutoLoadPendingRequest = false;
    window.optDepartment[1]->click();
    EXPECT_EQ(window.grdRequest->Rows(), window.grdRequest->FixedRows());
    EXPECT_EQ(window.grdRequest->TextMatrix(0, Col::LastName).trimmed(), "LastName");
}

TEST_F(DbNursingRequest, LinesShowTheirColoursAndTheDateColumnItsSiteWidth)
{
    core::state().hospital.SiteCode = "QOVA";
    loadAll();
    EXPECT_EQ(window.grdRequest->ColWidth(Col::RequestDate), 1600);
    // The date and time requested as the program's lists write them, never the stored text.
    EXPECT_EQ(column(Col::RequestDate), (QStringList{"03/10/2026 08:01 AM", "03/10/2026 08:02 AM", "03/10/2026 08:03 AM"}));
    EXPECT_EQ(window.grdRequest->ColWidth(Col::LastName), 1800);
    EXPECT_EQ(window.grdRequest->ColWidth(Col::RequestNum), 0);
    // The colour for admitted patients comes from the application's palette, so it is looked up
    // here and not written as a fixed value.
    const QColor confined = QApplication::palette().color(QPalette::ToolTipBase);
    const struct
    {
        const char *request;
        QColor first, rest;
    } cases[] = {{"W1", wardqueue::statColour(), confined},
                 {"W2", wardqueue::printedColour(), QColor()},
                 {"W3", QColor(), confined}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.request);
        // CellBackColor answers for the current cell, so row and column are set before each
        // reading. Column 0 is compared on its own, and Procedure stands for the rest of the line.
        window.grdRequest->setRow(rowOf(c.request));
        window.grdRequest->setCol(0);
        EXPECT_EQ(window.grdRequest->CellBackColor(), c.first);
        window.grdRequest->setCol(Col::Procedure);
        EXPECT_EQ(window.grdRequest->CellBackColor(), c.rest);
    }
}

TEST_F(DbNursingRequest, AClickFillsThePanelFromTheBareAdmissionNumber)
{
    struct Case
    {
        const char *site, *request;
        const char *admNo, *erNum, *chief, *classification, *reason;
        bool creditMemo;
    };
    const Case cases[] = {
        {"DEMO", "W1", "2400001 / ER9", " / ER9", "Fall", "PAY", "Fall; r/o fracture", false},
        {"DEMO", "W2", "24001OP", "", "kept", "SERVICE", "Cough", false},   // no admission: kept
        {"DEMO", "W3", "2400002", "", "", "SERVICE", "", true},             // admitted, nothing on file
        // QOVA keeps the chief complaint the panel held
        {"QOVA", "W1", "2400001 / ER9", " / ER9", "kept", "PAY", "Fall; r/o fracture", false},
    };
    loadAll();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.site) + " " + c.request);
        core::state().hospital.SiteCode = c.site;
        // Both labels get a text beforehand, so that keeping and clearing can be told apart. W2
        // has no admission and keeps "kept", W3 is admitted without a history and empties it, and
        // the old reason is replaced in each case.
        window.lblChiefComplaint->setText("kept");
        window.lblReason->setText("old");
        click(c.request);
        EXPECT_EQ(window.lblAdmNo->text(), c.admNo);
        EXPECT_EQ(window.lblERNum->text(), c.erNum);
        EXPECT_EQ(window.lblChiefComplaint->text(), c.chief);
        EXPECT_EQ(window.lblClass->text(), c.classification);
        EXPECT_EQ(window.lblReason->text(), c.reason);
        EXPECT_EQ(window.lblRequestNum->text(), c.request);
        // The two commands exclude each other: on the credit memo Accept shows and Process is
        // disabled, and on the other lines it is the reverse.
        EXPECT_EQ(window.cmdAccept->isVisibleTo(&window), c.creditMemo);
        EXPECT_EQ(window.cmdProcess->isEnabled(), !c.creditMemo);
    }
    click("W1");
    EXPECT_EQ(window.lblPatientName->text(), "SANTOS, ANA CRUZ");
    EXPECT_EQ(window.lblRoom->text(), "R201 / 3N");
    EXPECT_EQ(window.lblDateRequested->text(), "03/10/2026");
    EXPECT_EQ(window.lblAccessionNum->text(), "A7");
    EXPECT_EQ(window.lblBirthdate->text(), "03/11/1990");
    EXPECT_EQ(window.lblItemID->text(), "XR001");
    // The down arrow fills the panel from the line it moves to.
    QTest::keyClick(window.grdRequest->findChild<QTableWidget *>(), Qt::Key_Down);
    EXPECT_EQ(window.lblRequestNum->text(), "W2");
}

TEST_F(DbNursingRequest, AHeadingSortsAndAReloadForgetsTheSort)
{
    loadAll();
    // Read before sorting, because a sort puts "> " or "< " in front of the caption.
    const QString heading = window.grdRequest->TextMatrix(0, Col::LastName);
    window.SortListByColumn(Col::LastName);
    EXPECT_EQ(window.grdRequest->TextMatrix(0, Col::LastName), "> " + heading);
    // Ascending by last name gives ABAD, O'BRIEN, SANTOS, the exact reverse of the loaded order.
    // The descending sort below therefore looks like the unsorted list, and the "< " in the
    // heading is what tells them apart.
    EXPECT_EQ(column(Col::RequestNum), QStringList({"W3", "W2", "W1"}));
    window.SortListByColumn(Col::LastName);
    EXPECT_EQ(window.grdRequest->TextMatrix(0, Col::LastName), "< " + heading);
    EXPECT_EQ(column(Col::RequestNum), QStringList({"W1", "W2", "W3"}));
    window.SortListByColumn(Col::FirstName);
    EXPECT_EQ(window.grdRequest->TextMatrix(0, Col::LastName), heading);
    EXPECT_EQ(window.grdRequest->TextMatrix(0, Col::FirstName).left(2), "> ");
    // FirstName is already sorted ascending, so another sort on it would turn descending. The
    // reload drops that memory, and the same call starts with "> " again.
    loadAll();
    window.SortListByColumn(Col::FirstName);
    EXPECT_EQ(window.grdRequest->TextMatrix(0, Col::FirstName).left(2), "> ");   // ascending again
    EXPECT_EQ(window.grdRequest->TextMatrix(0, Col::LastName), heading);
}

TEST_F(DbNursingRequest, RevokeWritesBothWardTablesOnlyOnYes)
{
    loadAll();
    click("W1");
    frame().messages.expect("Do you want to cancel", ui::Answer::No);
    window.cmdCancelRequest->click();
    EXPECT_EQ(states("station.tbNurseCommunicationFile"), QStringList({""}));
    EXPECT_EQ(frame().messages.shown().back().title, "Request Form Validation");

    frame().messages.expect("Do you want to cancel", ui::Answer::Yes);
    frame().messages.expect("Nurse Request Cancelled.");
    window.cmdCancelRequest->click();
    EXPECT_EQ(states("station.tbNurseCommunicationFile"), QStringList({"R"}));
    EXPECT_EQ(states("station.tbNurseLogbook"), QStringList({"R", ""}));   // only the line's item
    // Both tables name the user who cancelled, under different columns: Revoke_UserID in the ward
    // file and ProcessBy in the logbook.
    EXPECT_EQ(db().query("SELECT Revoke_UserID FROM station.tbNurseCommunicationFile WHERE RequestNum = 'W1'")
                  .text(0, "Revoke_UserID"),
              "E100");
    EXPECT_EQ(db().query("SELECT ProcessBy FROM station.tbNurseLogbook WHERE ItemID = 'XR001'").text(0, "ProcessBy"),
              "E100");
    // The test does not reload here; the cancel itself has to refresh the queue.
    EXPECT_EQ(column(Col::RequestNum), QStringList({"W2", "W3"}));
}

// No line clicked since the list was loaded, a search that found nothing, a sort that moved the
// clicked line away: the clerk is told to click a line before any question, and nothing is written.
TEST_F(DbNursingRequest, CancelAsksOnlyForTheLineThePanelShows)
{
    const struct
    {
        const char *name;
        std::function<void()> before;
    } cases[] = {
        {"loaded, no line clicked", [&] { loadAll(); }},
        {"a search that lists nothing",
         [&] {
             loadAll();
             click("W1");
             window.txtName->setText("NOBODY");
             window.cmdFind->click();
         }},
        {"a sort after the click",
         [&] {
             loadAll();
             click("W1");
             // W1 was clicked as the first line. After the sort it is the third and ABAD's credit
             // memo is the first, so a cancel that went by row number alone could hit another
             // patient's line.
             window.SortListByColumn(Col::LastName);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The second case leaves "NOBODY" in the box, and with a name there loadAll() would wait
        // for a question that is not asked.
        window.txtName->clear();
        c.before();
        frame().messages.verify();
        // Messages pile up over the whole test, so the count before the command is needed to show
        // that the refusal came alone.
        const size_t before = frame().messages.shown().size();
        frame().messages.expect("Click the line you want to cancel.");
        window.cmdCancelRequest->click();
        frame().messages.verify();
        EXPECT_EQ(frame().messages.shown().size(), before + 1) << "no question is asked";
        EXPECT_EQ(states("station.tbNurseCommunicationFile"), QStringList({""}));
    }
}

// A new search empties the panel: it never shows a patient of the list just dropped.
TEST_F(DbNursingRequest, ANewSearchLeavesNoPatientOfTheOldListInThePanel)
{
    loadAll();
    click("W1");
    ASSERT_EQ(window.lblRequestNum->text(), "W1");
    ASSERT_FALSE(window.lblPatientName->text().isEmpty());
    // "ABAD" lists a line and "NOBODY" lists none; the panel must be empty after either outcome.
    for (const char *name : {"ABAD", "NOBODY"}) {
        SCOPED_TRACE(name);
        window.txtName->setText(name);
        window.cmdFind->click();
        EXPECT_FALSE(column(Col::RequestNum).contains("W1"));
        for (const QLabel *l : {window.lblPatientName, window.lblAdmNo, window.lblHospNum, window.lblProcedure,
                                window.lblRequestNum, window.lblChiefComplaint, window.lblBriefHistory,
                                window.lblReason})
            EXPECT_TRUE(l->text().isEmpty()) << l->objectName().toStdString() << ": " << l->text().toStdString();
        EXPECT_FALSE(window.cmdAccept->isVisible());
    }
}

// A credit memo is only acknowledged: "Cancel Request" and "Print Requestform" are refused on it,
// before any question, and leave its line as it was.
TEST_F(DbNursingRequest, ACreditMemoIsNeitherCancelledNorPrinted)
{
    loadAll();
    click("W3");
    // Folds the status, whether a process date is set and the user into one text, so one
    // comparison covers a write to each of them. The untouched memo reads "|"; taken up by E100
    // with its status still empty, it would read "|taken|E100".
    const auto memo = [&] {
        const db::Recordset rs = db().query("SELECT COALESCE(RecordStatus, '') AS S, ProcessDate, Revoke_UserID "
                                            "FROM station.tbNurseCommunicationFile WHERE RequestNum = 'W3'");
        return rs.text(0, "S") + (rs.isNull(0, "ProcessDate") ? "" : "|taken") + "|" + rs.text(0, "Revoke_UserID");
    };
    const QString before = memo();
    frame().messages.expect(wardqueue::refusal(wardqueue::LineCommand::Revoke));
    window.cmdCancelRequest->click();
    frame().messages.verify();
    frame().messages.expect(wardqueue::refusal(wardqueue::LineCommand::PrintForm));
    window.cmdPrint->click();
    frame().messages.verify();
    for (const ui::Message &m : frame().messages.shown())
        EXPECT_FALSE(m.text.startsWith("Do you want to cancel")) << "no question on a credit memo";
    EXPECT_TRUE(frame().windows.shown().isEmpty()) << "no form is shown";
    EXPECT_EQ(memo(), before);
    EXPECT_TRUE(column(Col::RequestNum).contains("W3"));
}

TEST_F(DbNursingRequest, ARevokeThatFailsHalfWayWritesNeitherTable)
{
    // Only the logbook refuses its update; the ward file would accept its own. Finding both
    // unchanged afterwards shows that the two writes stand or fall together.
    refuseWrites(database(), "station", "tbNurseLogbook", "UPDATE");
    loadAll();
    click("W1");
    frame().messages.expect("Do you want to cancel", ui::Answer::Yes);
    frame().messages.expect("refused");
    window.cmdCancelRequest->click();
    EXPECT_EQ(states("station.tbNurseCommunicationFile"), QStringList({""}));
    EXPECT_EQ(states("station.tbNurseLogbook"), QStringList({"", ""}));
}

TEST_F(DbNursingRequest, ACreditMemoIsTakenUpAndTheOpeningRunsAgain)
{
    for (const bool autoLoad : {false, true}) {
        SCOPED_TRACE(autoLoad);
        // The first pass takes the memo up, so it has to be opened again for the second. The
        // statement clears the date on every ward line, not just on W3.
        db().execute("UPDATE station.tbNurseCommunicationFile SET ProcessDate = NULL");
        core::state().session.AutoLoadPendingRequest = autoLoad;
        window.LoadPendingRequests();
        click("W3");
        frame().messages.expect("Credit memo is successfully recognized!");
        // Read after the load and the click, so the comparison below sees only what the acceptance
        // adds to the log.
        const QString before = logText();
        window.cmdAccept->click();
        const db::Recordset taken =
            db().query("SELECT ProcessDate, Revoke_UserID FROM station.tbNurseCommunicationFile WHERE RequestNum = 'W3'");
        EXPECT_FALSE(taken.isNull(0, "ProcessDate"));
        EXPECT_EQ(taken.text(0, "Revoke_UserID"), "E100") << "the line names who took it up";
        EXPECT_EQ(logText(), before + "Open Pending Request Form; ");
        // Accepting runs the opening again, and that loads the list only when the automatic load
        // is on. With it off the old list stays on screen and still shows W3, although the memo
        // has been taken up.
        EXPECT_EQ(column(Col::RequestNum).contains("W3"), !autoLoad);
        frame().messages.verify();
    }
}

// ABAD's credit memo taken up at another workstation after this queue was loaded: recognizing
// it here is refused with who took it up, the line keeps the first one's name and the queue
// loads again without it.
TEST_F(DbNursingRequest, ACreditMemoTakenUpElsewhereIsNotRecognizedTwice)
{
    core::state().session.AutoLoadPendingRequest = false;
    window.LoadPendingRequests();
    click("W3");
    {
        // The separate connection plays the other workstation. Its change is committed before the
        // block ends, since the window's own connection would not see it otherwise.
        const std::unique_ptr<db::Connection> other = database().connectAgain();
        db::Transaction tx(*other);
        // The first five arguments are the hospital number, admission, item, revenue code and
        // request number of ABAD's line; the last is the user whom the refusal must name.
        other->call("radiology.spRadio_InNurseUpdate", {"H3", "2400002", "00", "XR", "W3", "E200"});
        tx.commit();
    }
    // The expected text stops before the date, and the closing sentence is checked separately
    // below.
    frame().messages.expect("This ward request line was already taken up by E200 on ");
    window.cmdAccept->click();
    frame().messages.verify();
    ASSERT_FALSE(frame().messages.shown().empty());
    EXPECT_TRUE(frame().messages.shown().back().text.endsWith("The credit memo was not recognized."));
    EXPECT_EQ(db().query("SELECT Revoke_UserID FROM station.tbNurseCommunicationFile WHERE RequestNum = 'W3'")
                  .text(0, "Revoke_UserID"),
              "E200");
    // The automatic load is off here too, yet the line is gone: unlike an acceptance that
    // succeeds, a refused one loads the list again in either setting.
    EXPECT_FALSE(column(Col::RequestNum).contains("W3"));
}

// The request form by site: its template, values, title and marking.
class DbNursingRequestForms : public DbNursingRequest
{
protected:
    DbNursingRequestForms()
    {
        // The report templates are looked up under the application path, so it is pointed at the
        // source tree. The setting is global to the process, which is why the former path is kept
        // and put back by the destructor.
        previous = ModFunc::setAppPath(QStringLiteral(TEST_SOURCE_DIR));
        core::State &s = core::state();
        s.hospital.HospitalName = "General Hospital";
        s.hospital.HospitalAddress = "Main Street";
        s.hospital.HospitalExtraLine = "Department of Radiology";
        // Each test of this fixture starts with the list loaded and no line clicked.
        loadAll();
    }
    ~DbNursingRequestForms() override { ModFunc::setAppPath(previous); }

    QString previous;
};

TEST_F(DbNursingRequestForms, TheFormOfTheLineClickedIsPreviewedAndMarkedBySite)
{
    struct Case
    {
        const char *site, *title, *report;
        QVariantList values;
        bool marked;
    };
    // The site picks the template and with it the values: QOVA's form takes four, without the
    // revenue code and remarks that the other takes. K9UT previews the same form as DEMO but does
    // not mark the line "P"; its request number stays in PrintRequestNum instead.
    const Case cases[] = {
        {"DEMO", "REQUESTFORM", "RadioConsultationByIdNum.rpt",
         {"General Hospital", "Main Street", "Department of Radiology", "XR", "W1", "On oxygen"}, true},
        {"QOVA", "Request Form ", "RadioConsultation.rpt",
         {"General Hospital", "Main Street", "Department of Radiology", "W1"}, true},
        {"K9UT", "REQUESTFORM", "RadioConsultationByIdNum.rpt",
         {"General Hospital", "Main Street", "Department of Radiology", "XR", "W1", "On oxygen"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.site);
        // The case before may have marked the line or left its number in the hand-over, so both
        // are reset for each case to show its own marking.
        db().execute("UPDATE station.tbNurseCommunicationFile SET RecordStatus = '' WHERE RequestNum = 'W1'");
        core::state().hospital.SiteCode = c.site;
        core::state().handover.PrintRequestNum.clear();
        click("W1");
        QVariantList values;
        // The report is read while the preview is open, and the preview is closed from inside the
        // callback, so that the click on Print below can return.
        frame().windows.onShow<frmReport>([&](frmReport &preview) {
            EXPECT_EQ(preview.windowTitle(), c.title);
            const report::Report &r = *core::state().handover.CurrentReport;
            EXPECT_EQ(r.name(), c.report);
            for (int i = 0; i < r.parameterCount(); ++i)
                values << r.parameterValue(i);
            preview.cmdClose->click();
        });
        window.cmdPrint->click();
        frame().windows.verify();
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(states("station.tbNurseCommunicationFile"), QStringList({c.marked ? "P" : ""}));
        EXPECT_EQ(core::state().handover.PrintRequestNum, c.marked ? "" : "W1");
        EXPECT_TRUE(logText().contains("Click Print Request Form; "));
    }
}

TEST_F(DbNursingRequestForms, PrintingRefusesWithoutALineOrWhenTheRowIsAnotherLine)
{
    frame().messages.expect("There is no found Nurse Request/Reference Number.");
    window.cmdPrint->click();
    click("W1");
    // Only the row moves; the panel still shows W1 while the grid stands on W2. With the two in
    // disagreement neither line is printed.
    window.grdRequest->setRow(rowOf("W2"));
    frame().messages.expect("Click the line you want to print.");
    window.cmdPrint->click();
    EXPECT_EQ(states("station.tbNurseCommunicationFile"), QStringList({""}));
    // The log entry must come after the checks, so a refused print leaves no trace in it.
    EXPECT_FALSE(logText().contains("Click Print Request Form"));
}

TEST_F(DbNursingRequestForms, TheListPreviewsTheDepartmentsLinesAndAMissingTemplateIsTold)
{
    frame().windows.onShow<frmReport>([&](frmReport &preview) {
        const report::Report &r = *core::state().handover.CurrentReport;
        EXPECT_EQ(r.name(), "PrintAllPending.rpt");
        EXPECT_EQ(r.parameterValue(0), "0");
        EXPECT_EQ(r.parameterValue(1), "XR");
        preview.cmdClose->click();
    });
    window.cmdPrintPending->click();
    frame().windows.verify();

    // An empty folder as the application path makes the template look-up fail. The fixture's
    // destructor puts the original path back.
    QTemporaryDir empty;
    ModFunc::setAppPath(empty.path());
    // A line has to be clicked first, or the missing request number would be refused before the
    // template is looked for.
    click("W1");
    frame().messages.expect("RadioConsultationByIdNum.rpt not exists.");
    window.cmdPrint->click();
}

TEST_F(DbNursingRequest, CloseLogsTwiceAndEscapeOnce)
{
    // The Close button and the closing of the window each write the entry, so the button gives two
    // and Escape one.
    frame().windows.onShow<frmNursingRequest>([](frmNursingRequest &w) { w.cmdClose->click(); });
    ui::showModal(window);
    EXPECT_EQ(logText(), "Open Pending Request Form; Close Pending Request Form; Close Pending Request Form; ");
    frame().windows.onShow<frmNursingRequest>([](frmNursingRequest &w) { QTest::keyClick(&w, Qt::Key_Escape); });
    ui::showModal(window);
    // The log still holds the first round, so only its end is compared. A second closing entry
    // after Escape would put two in a row at the end and fail the match.
    EXPECT_TRUE(logText().endsWith("Open Pending Request Form; Close Pending Request Form; "));
}

} // namespace

// Taking a line into request entry. D1 is the out-patient's attending doctor; the X-ray exams
// are priced at rate A.
class DbNursingRequestProcess : public DbNursingRequest
{
protected:
    DbNursingRequestProcess()
    {
        rows::addDoctor(db(), {.doctorId = "D1", .lastName = "REYES", .firstName = "ANA", .middleName = "M"});
        rows::addDoctor(db(), {.doctorId = "D2", .lastName = "LIM", .firstName = "BEN"});
        // The patient row stores only the code "2"; the entry window shows the word "Married" that
        // this table gives for it.
        insert("build_file.tbCoCivilStatus", {{"CivilStatusId", "2"}, {"CivilStatus", "Married"}});
        db().execute("UPDATE patient_data.tbMaster SET CivilStatus = '2', Sex = 'M' WHERE HospNum = 'H2'");
        db().execute("UPDATE patient_data.tbOutPatient SET DoctorID1 = 'D1' WHERE IDNum = '24001OP'");
        putInPlace(db(), "UPDATE radiology.tbBillExamListing SET RateA = 450 WHERE ItemID = 'XR001'");
        rows::addExam(db(), {.itemId = "XR002", .description = "CHEST PA/LATERAL", .rates = {{'A', pesos(650)}}});
        const demo::Row active{{"RecordStatus", "A"}, {"risactive", "1"}};
        rows::addRevenueCode(db(), {.revenueId = "XR", .name = "X-RAY", .departmentCode = "XR", .more = active});
        // Request numbers begin with their section's code.
        db().execute("UPDATE station.tbNurseCommunicationFile SET RequestNum = 'XR' || RequestNum");
        // Class A goes with the RateA set above, so XR001 is priced at 450, the total the
        // in-patient test expects.
        db().execute("UPDATE build_file.tbCoRoom SET RoomClassID = 'A' WHERE RoomID = 'R201'");
        insert("build_file.tbCoXrayExam", {{"XrayExamID", "XR001"}, {"XrayExam", "CHEST PA"}});
        // The search object is given the fixture's connection before it is moved into the globals,
        // which own it from then on.
        auto search = std::make_unique<Searchlet::CodeSearch>();
        search->Connection = components::ConnectionSource(&db());
        components::globals().CodeSearch = std::move(search);
        core::state().department.CurrentDepartmentForm = "XRAY";
        // Runs after the department rows are seeded and the current department is set, so that it
        // has them to load.
        ModFunc::LoadUserDepartments(true);
        // The automatic load lets Form_Load fill the list without the question, so each test here
        // begins with the lines listed and none clicked.
        core::state().session.AutoLoadPendingRequest = true;
        window.Form_Load();
    }
    ~DbNursingRequestProcess() override { ui::windows().clear(); }

    // Processes the line clicked; `entry` acts on the entry window when it shows.
    template <class W> void process(const char *request, std::function<void(W &)> entry)
    {
        click(request);
        // Registered before the click, because the entry window shows and closes while
        // cmdProcess->click() is still running. W is the window the line is expected to open.
        frame().windows.onShow<W>([&](W &w) {
            entry(w);
            w.close();
        });
        window.cmdProcess->click();
        frame().windows.verify();
    }
};

TEST_F(DbNursingRequestProcess, ProcessNeedsTheReferenceAndTheLineThePanelShows)
{
    frame().messages.expect("Reference number is missing.");
    window.cmdProcess->click();
    EXPECT_EQ(frame().messages.shown().back().title, "Radiology");
    click("XRW1");
    // Moving the row without a click leaves XRW1 in the panel, and neither line may be opened
    // while panel and grid disagree.
    window.grdRequest->setRow(rowOf("XRW2"));
    frame().messages.expect("Click the line you want to process.");
    window.cmdProcess->click();
    EXPECT_TRUE(frame().windows.shown().isEmpty());
}

// The list was loaded before another workstation took the line up, sent it for payment or
// cancelled it: Process and Print read the stored line first, say who moved it and when, open no
// window, write nothing and load the list again.
TEST_F(DbNursingRequestProcess, ALineMovedElsewhereSinceTheListWasLoadedIsNotOpened)
{
    const std::unique_ptr<db::Connection> other = database().connectAgain();
    // The other workstation's clock is set five minutes past the fixture's 9:00. The "09:05 AM" in
    // the refusal therefore shows that the time comes from the stored move and not from the moment
    // of the refusal here.
    other->setFixedNow(QDateTime(QDate(2026, 3, 10), QTime(9, 5)));
    const struct
    {
        const char *request, *idNum, *item;
        linemoves::Move move;
        const char *told;
    } cases[] = {
        {"XRW1", "2400001", "XR001", linemoves::Move::ProcessWard,
         "This ward request line was already taken up by E200 on 03/10/2026 09:05 AM."},
        {"XRW2", "24001OP", "XR002", linemoves::Move::RevokeWard, "This ward request line was cancelled from the queue by E200"},
    };
    const auto wardRow = [this](const char *request) {
        const db::Recordset rs = db().query("SELECT COALESCE(RecordStatus, '') AS RecordStatus, Revoke_UserID "
                                            "FROM station.tbNurseCommunicationFile WHERE RequestNum = :request",
                                            {{":request", request}});
        return rs.text(0, "RecordStatus") + '|' + rs.text(0, "Revoke_UserID");
    };
    // Process opens no entry window; Print previews no form and marks nothing printed.
    for (QPushButton *command : {window.cmdProcess, window.cmdPrint}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(command->objectName().toStdString() + " " + c.request);
            // Both commands run over the same lines, so the move left by the earlier pass is
            // undone before the list is loaded with the line open.
            db().execute("UPDATE station.tbNurseCommunicationFile SET RecordStatus = '', ProcessDate = NULL, "
                         "Revoke_UserID = NULL WHERE RequestNum = :request",
                         {{":request", c.request}});
            window.LoadPendingRequests();
            click(c.request);
            ASSERT_EQ(window.lblRequestNum->text(), c.request);
            {
                // The order matters: the line is moved after the click, so list and panel still
                // show it as open, and the commit lets this window's own connection read the
                // change.
                db::Transaction tx(*other);
                linemoves::move(*other, c.move, linemoves::WardLine{c.idNum, c.item, c.request}, {.by = "E200"});
                tx.commit();
            }
            const QString moved = wardRow(c.request);
            const size_t before = frame().messages.shown().size();
            frame().messages.expect(c.told);
            command->click();
            frame().messages.verify();
            EXPECT_EQ(frame().messages.shown().size(), before + 1) << frame().messages.shown().back().text.toStdString();
            EXPECT_TRUE(frame().windows.shown().isEmpty()) << "no window opens";
            EXPECT_EQ(wardRow(c.request), moved) << "the line stays as the other workstation left it";
            EXPECT_FALSE(column(Col::RequestNum).contains(c.request)) << "the list is loaded again";
        }
    }
}

TEST_F(DbNursingRequestProcess, TheReasonSettingBlocksALineOfAtMostOneCharacter)
{
    // Blanks at the ends do not count: " X " is one character and is blocked, while "XY" has two
    // and goes through. With the setting off, even an empty reason passes.
    const struct
    {
        bool required;
        const char *reason;
        bool blocked;
    } cases[] = {{true, "", true}, {true, " X ", true}, {true, "XY", false}, {false, "", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.reason) + (c.required ? " required" : ""));
        core::state().ris.RisRequireRequestReason = c.required;
        // The list is not loaded again after this update, so the check has to use the reason as
        // stored now, not one remembered from the loading.
        db().execute("UPDATE station.tbNurseCommunicationFile SET Reason = :reason WHERE RequestNum = 'XRW2'",
                     {{":reason", c.reason}});
        if (c.blocked) {
            click("XRW2");
            window.cmdProcess->click();
            // The notice is a frame inside the window and not a message of its own, so the grid
            // and the commands are disabled beneath it until OK gives them back.
            EXPECT_TRUE(window.fraMsg->isVisibleTo(&window));
            EXPECT_FALSE(window.grdRequest->isEnabled());
            EXPECT_FALSE(window.cmdProcess->isEnabled());
            EXPECT_FALSE(window.cmdCancelRequest->isEnabled());
            window.cmdOk->click();
            EXPECT_FALSE(window.fraMsg->isVisibleTo(&window));
            EXPECT_TRUE(window.grdRequest->isEnabled() && window.cmdProcess->isEnabled()
                        && window.cmdCancelRequest->isEnabled());
            EXPECT_TRUE(frame().windows.shown().isEmpty());
        } else {
            process<frmOutPatient>("XRW2", [](frmOutPatient &w) { EXPECT_EQ(w.txtOPDNo->text(), "24001OP"); });
        }
    }
}

TEST_F(DbNursingRequestProcess, AnOutPatientLineFillsTheOutPatientWindowLocked)
{
    struct Case
    {
        const char *note, *doctorId, *attending;
        const char *shownId, *shownName;
        const char *account;   // C9 is an HMO of class "P"
        bool sendShown;
    };
    // The form of the name shows where the doctor came from: the line's own appears as "LIM, BEN",
    // the attending doctor used in its place as "ANA M. REYES". Sending for payment is offered for
    // the account H2, the patient's own number, but not for the company account C9.
    const Case cases[] = {
        {"the line's doctor", "D2", "D1", "D2", "LIM, BEN", "H2", true},
        {"the attending doctor", "", "D1", "D1", "ANA M. REYES", "C9", false},
        {"no doctor at all", "", "", "", "", "H2", true},
    };
    core::state().ris.RisSendForPayment = true;
    insert("build_file.tbCoCompany", {{"CompanyID", "C9"}, {"CompanyClassID", "P"}});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.note);
        db().execute("UPDATE station.tbNurseCommunicationFile SET DoctorID = :doctor WHERE RequestNum = 'XRW2'",
                     {{":doctor", c.doctorId}});
        db().execute("UPDATE patient_data.tbOutPatient SET DoctorID1 = :doctor, AccountNum = :account "
                     "WHERE IDNum = '24001OP'",
                     {{":doctor", c.attending}, {":account", c.account}});
        window.LoadPendingRequests();
        process<frmOutPatient>("XRW2", [&](frmOutPatient &w) {
            EXPECT_FALSE(window.isVisible());
            EXPECT_TRUE(w.NursingRequest);
            EXPECT_FALSE(w.CashRequest);
            EXPECT_EQ(w.IdNum, "24001OP");
            EXPECT_EQ(w.ItemID, "XR002");
            EXPECT_EQ(w.HospNum, "H2");
            // Stays empty in the C9 case too, although that account decides whether the payment
            // button shows.
            EXPECT_TRUE(w.Account.isEmpty());
            EXPECT_EQ(w.txtRoomNo->text(), "OPD");
            EXPECT_EQ(w.txtSname->text() + "|" + w.txtFname->text() + "|" + w.txtMname->text(), "O'BRIEN|JOHN|LEE");
            EXPECT_EQ(w.txtCivil->text(), "Married");
            EXPECT_EQ(w.txtGender->text(), "Male");
            EXPECT_TRUE(w.optSex[0]->isChecked());
            EXPECT_EQ(w.txtDoctorID->text(), c.shownId);
            EXPECT_EQ(w.txtDoctor->text().trimmed(), c.shownName);
            // This box takes the line's remarks and not its reason: XRW2 has the reason "Cough"
            // but no remarks and leaves it empty, while XRW1 below fills it with "On oxygen".
            EXPECT_EQ(w.txtPReason->toPlainText(), "");
            for (QLineEdit *box : {w.txtHospNo, w.txtOPDNo, w.txtSname, w.txtRoomNo, w.txtTown})
                EXPECT_FALSE(box->isEnabled());
            EXPECT_EQ(w.cmdSendPayment->isVisibleTo(&w), c.sendShown);
        });
        EXPECT_EQ(core::state().handover.PendingRequestRevenueID, "XR");
    }
}

TEST_F(DbNursingRequestProcess, AnAdmittedPatientsLineFillsTheInPatientWindowBySetting51)
{
    // Setting 1 enables saving without pricing; otherwise the line's pricing decides, and an
    // exam the X-ray master does not list is not priced.
    const struct
    {
        // An empty setting behaves like "0": the listed exam is priced at 450.00 and can be saved.
        const char *setting51;
        bool listed, saveable;
        const char *total;
    } cases[] = {{"1", false, true, "0.00"}, {"0", true, true, "450.00"}, {"0", false, false, "0.00"},
                 {"", true, true, "450.00"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.setting51) + (c.listed ? " listed" : ""));
        core::state().ris.RisSetting51 = c.setting51;
        // The table is emptied for each case and refilled only for a listed exam, so a case does
        // not depend on the one before.
        putInPlace(db(), "DELETE FROM build_file.tbCoXrayExam");
        if (c.listed)
            insert("build_file.tbCoXrayExam", {{"XrayExamID", "XR001"}, {"XrayExam", "CHEST PA"}});
        window.LoadPendingRequests();
        // The record of windows shown grows over the cases, so one more than before means that
        // this line opened the window exactly once.
        const qsizetype shownBefore = frame().windows.shown().count("frmInPatient");
        process<frmInPatient>("XRW1", [&](frmInPatient &w) {
            EXPECT_FALSE(window.isVisible());
            EXPECT_TRUE(w.nursingRequest());
            EXPECT_EQ(core::state().handover.InPatientIdNum, "2400001");
            EXPECT_EQ(w.txtAdmNo->text(), "2400001");
            EXPECT_EQ(w.txtHospNo->text(), "H1");
            EXPECT_EQ(w.txtSname->text() + "|" + w.txtFname->text() + "|" + w.txtMname->text(), "SANTOS|ANA|CRUZ");
            EXPECT_EQ(w.txtRoomNo->text(), "R201");
            EXPECT_EQ(w.txtBirth->text(), "03/11/1990");
            EXPECT_EQ(w.txtGender->text(), "Female");
            EXPECT_TRUE(w.optSex[1]->isChecked());
            EXPECT_EQ(w.txtCivil->text(), "");   // no civil status on file
            EXPECT_EQ(w.lblItemID->text(), "XR001");
            EXPECT_EQ(w.txtPReason->toPlainText(), "On oxygen");
            for (QLineEdit *box : {w.txtHospNo, w.txtAdmNo, w.txtSname, w.txtRoomNo, w.txtAdmDate, w.txtTown})
                EXPECT_FALSE(box->isEnabled());
            EXPECT_EQ(w.cmdSave->isEnabled(), c.saveable);
            EXPECT_EQ(w.cmdPrint->isEnabled(), c.saveable);
            // A line its pricing did not take is not sent to the cashier either.
            EXPECT_EQ(w.cmdSendPayment->isEnabled(), c.saveable);
            EXPECT_EQ(w.txtTotal->text().toStdString(), c.total);
        });
        EXPECT_EQ(frame().windows.shown().count("frmInPatient"), shownBefore + 1);
    }
}

// With the clearance check on, an item the admission is not cleared for stops at the queue, and
// the in-patient window is left as it was.
TEST_F(DbNursingRequestProcess, ARefusedCashBasisItemStaysInTheQueue)
{
    core::state().ris.RisExamClearanceCheck = "1";
    // OkeyXRay is the clearance that matters for this X-ray line: 0 stops it at the queue, and the
    // same line passes below once it is 1.
    insert("patient_data.tbPatient2", {{"IDNum", "2400001"}, {"OkeyXRay", 0}});
    click("XRW1");
    frame().messages.expect("Non-Emergency items cannot be charged for CASH-BASIS patient(s). Please proceed to Cash "
                            "Assessment entry. ");
    window.cmdProcess->click();
    EXPECT_TRUE(frame().windows.shown().isEmpty());
    // ui::form returns the entry window even when it was never shown. Its unset nursing mark shows
    // that processing stopped before the window was touched.
    EXPECT_FALSE(ui::form<frmInPatient>().nursingRequest());
    EXPECT_EQ(window.lblRequestNum->text(), "XRW1");

    // Cleared for it, the line goes through.
    db().execute("UPDATE patient_data.tbPatient2 SET OkeyXRay = 1");
    process<frmInPatient>("XRW1", [](frmInPatient &w) { EXPECT_EQ(w.txtAdmNo->text(), "2400001"); });
}

// A fill that fails says so, keeps the queue and leaves nothing of the line for the entry
// window's next opening.
TEST_F(DbNursingRequestProcess, AFillThatFailsLeavesTheQueueOpenAndTheEntryWindowClean)
{
    // The civil status is looked up while the out-patient window is being filled, so the failure
    // can come when some fields are already set. The checks below require them all to be empty
    // again.
    db().execute("DROP TABLE build_file.tbCoCivilStatus");
    click("XRW2");
    frame().messages.expect("");
    window.cmdProcess->click();
    EXPECT_TRUE(frame().messages.shown().back().text.contains("tbCoCivilStatus", Qt::CaseInsensitive));
    EXPECT_EQ(frame().messages.shown().back().title, "Radiology");
    EXPECT_TRUE(frame().windows.shown().isEmpty());
    const frmOutPatient &entry = ui::form<frmOutPatient>();
    EXPECT_FALSE(entry.NursingRequest);
    EXPECT_TRUE(entry.IdNum.isEmpty());
    EXPECT_TRUE(entry.ItemID.isEmpty());
    EXPECT_TRUE(entry.txtOPDNo->text().isEmpty());
}

// Whichever way a clerk starts a command on a line (a button, a key, the mouse, or a signal of
// any of the window's controls, all found from the window itself), the queue's table of what a
// line takes decides: the credit memo never reaches request entry, and no other line is
// recognized as a credit memo. Each way starts from the line clicked in a freshly opened queue;
// what a way asks is answered No (or OK) and a window it opens is closed.
TEST_F(DbNursingRequestProcess, EveryWayIntoACommandOnALineAsksTheQueuesTable)
{
    frame().messages.answerUnexpected(true);
    frame().windows.closeUnexpected(true);
    // Some of the ways click a section button, which changes the program-wide department and
    // setup. Both are kept here so that open() can put them back.
    const core::Department department = core::state().department;
    const core::DepartmentSetup setup = core::state().setup;
    // The grid wraps a Qt table, and it is the table and its viewport that receive focus and mouse
    // events.
    auto *table = window.grdRequest->findChild<QTableWidget *>();
    ASSERT_NE(table, nullptr);

    // Each line is paired with the command it must refuse: the credit memo XRW3 is not processed,
    // and the exam line XRW1 is not recognized as a memo.
    const struct
    {
        const char *request;
        wardqueue::LineCommand refused;
    } lines[] = {{"XRW3", wardqueue::LineCommand::Process}, {"XRW1", wardqueue::LineCommand::RecognizeCreditMemo}};
    for (const auto &line : lines) {
        SCOPED_TRACE(line.request);
        const auto stored = [&] {
            return db().query("SELECT ProcessDate, COALESCE(RecordStatus, '') AS Status "
                              "FROM station.tbNurseCommunicationFile WHERE RequestNum = :request",
                              {{":request", line.request}});
        };
        // Mouse events go to the table's viewport, so the centre of the cell is mapped from the
        // grid's coordinates into it. The position is worked out on each call because a sort or
        // reload can move the line.
        const auto onTheLine = [&]() -> std::pair<QWidget *, QPoint> {
            const QRect cell = window.grdRequest->cellRect(rowOf(line.request), Col::LastName);
            return {table->viewport(), table->viewport()->mapFrom(window.grdRequest, cell.center())};
        };
        // Puts back what a way may have changed, meaning the stored line, the department and its
        // setup, before Form_Load reads them. The line is chosen with a real mouse click, which
        // also gives the table the focus that asOpened() asks for.
        const auto open = [&] {
            db().execute("UPDATE station.tbNurseCommunicationFile SET ProcessDate = NULL, RecordStatus = '' "
                         "WHERE RequestNum = :request",
                         {{":request", line.request}});
            core::state().department = department;
            core::state().setup = setup;
            window.Form_Load();
            window.show();
            window.activateWindow();
            // A window may become active only some time after show(), and key presses and focus
            // depend on it, so this waits.
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }));
            const auto [on, at] = onTheLine();
            QTest::mouseClick(on, Qt::LeftButton, {}, at);
            ASSERT_EQ(window.lblRequestNum->text(), line.request);
        };
        // Tells whether the last way left window, focus, panel, row and stored line as open() set
        // them up, so the queue is reopened only when something changed. The database is read
        // last, after the cheaper checks.
        const auto asOpened = [&] {
            if (!window.isVisible() || !window.grdRequest->isEnabled() || window.fraMsg->isVisibleTo(&window)
                || QApplication::focusWidget() != table || window.lblRequestNum->text() != line.request
                || window.grdRequest->Row() != rowOf(line.request))
                return false;
            const db::Recordset rs = stored();
            return rs.isNull(0, "ProcessDate") && rs.text(0, "Status").isEmpty();
        };

        std::vector<WindowWay> ways = windowways::keys();
        for (WindowWay &way : windowways::mouse(onTheLine))
            ways.push_back(std::move(way));
        for (WindowWay &way : signalWays(window))
            ways.push_back(std::move(way));
        int entered = 0, recognized = 0, told = 0;
        for (const WindowWay &way : ways) {
            if (!asOpened()) {
                // A failed ASSERT inside a lambda leaves only the lambda. This macro carries the
                // failure over to the test, so no way runs from a queue that was not opened
                // properly.
                ASSERT_NO_FATAL_FAILURE(open()) << way.name.toStdString();
            }
            const qsizetype windowsBefore = frame().windows.shown().size();
            const size_t messagesBefore = frame().messages.shown().size();
            way.run();
            // The record covers the whole test, so only the windows added since the count above
            // are credited to this way.
            const QStringList opened = frame().windows.shown().mid(windowsBefore);
            const bool entry = opened.contains("frmInPatient") || opened.contains("frmOutPatient");
            const bool memo = !stored().isNull(0, "ProcessDate");
            // A way can bring up several messages; each one that equals the refusal adds 1, since
            // true counts as 1.
            for (size_t m = messagesBefore; m < frame().messages.shown().size(); ++m)
                told += frame().messages.shown()[m].text == wardqueue::refusal(line.refused);
            entered += entry;
            recognized += memo;
            if (line.refused == wardqueue::LineCommand::Process)
                EXPECT_FALSE(entry) << way.name.toStdString() << " took the credit memo into request entry";
            else
                EXPECT_FALSE(memo) << way.name.toStdString() << " recognized a line that is no credit memo";
        }
        // The ways reached the commands: the table refused some, and the allowed command ran.
        EXPECT_GT(told, 0);
        // The command that must have worked at least once differs by line: recognition for the
        // credit memo and request entry for the exam line.
        if (line.refused == wardqueue::LineCommand::Process)
            EXPECT_GT(recognized, 0);
        else
            EXPECT_GT(entered, 0);
    }
    window.hide();
}
