/*
 * Drives the request status window through its own controls and handlers against a prepared X-ray
 * department, then reads the result back from the widgets and the request tables. The fixture
 * fixes the clock, fills the global core state and five request lines, and after that loads the
 * window and lists the day. Each test picks a line by its request number, opens one of the line
 * commands' panels and saves or leaves it. Message boxes and preview windows are announced to the
 * test frame before the click that raises them. Since a save can reload the list, rows are looked
 * up again by request number instead of being remembered. The first test needs no window, as it
 * checks the plain functions behind the panels.
 */
#include "worklists/frmRequestStatus.h"
#include "worklists/RequestStatusList.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MouseWheelHook.h"
#include "reports/ReportLauncher.h"
#include "reports/frmReport.h"
#include "support/ReportText.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"
#include "support/windows/TemplateFolder.h"

#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QApplication>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>
#include <QTimeEdit>
#include <chrono>
#include <thread>

namespace {

namespace Col = requeststatus::Col;

// The three states come from two facts alone: whether a start and whether an end is stored. A
// missing row and a row with both times empty must give the same answer, so that Start is offered
// in both cases.
TEST(RequestStatusTimes, StatesAndTexts)
{
    const QDateTime start(QDate(2026, 12, 5), QTime(13, 15));
    const struct
    {
        // The first member of times tells whether a row was found, the other two are its start and
        // end. The flags start and end are the expected enabling of the two buttons, of which at
        // most one is on.
        const char *note;
        requeststatus::ProcedureTimes times;
        const char *status;
        bool start, end;
    } cases[] = {
        {"no row", {}, "Not Started", true, false},
        {"a row without times", {true, {}, {}}, "Not Started", true, false},
        {"started", {true, start, {}}, "Ongoing", false, true},
        {"started and ended", {true, start, start.addSecs(600)}, "Done", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.note);
        const requeststatus::TimeState state = requeststatus::timeState(c.times);
        EXPECT_EQ(state.status, c.status);
        EXPECT_EQ(state.startEnabled, c.start);
        EXPECT_EQ(state.endEnabled, c.end);
    }
    // The panel text is month first on a twelve-hour clock: 14:30 becomes 02:30 PM, and five past
    // midnight has to read 12:05 AM, not 00:05.
    EXPECT_EQ(requeststatus::panelTimeText(QDate(2026, 12, 5), QTime(14, 30)), "12/05/2026 02:30 PM");
    EXPECT_EQ(requeststatus::panelTimeText(QDate(2026, 12, 5), QTime(0, 5)), "12/05/2026 12:05 AM");
    EXPECT_EQ(requeststatus::reasonTable("XRAY").table, "radiology.tbXRRequest");
    // byRevenue differs between sections: FLUORO's lines are in tbRequestMaster and need the
    // department as a further condition, while NUCLEAR's do not.
    EXPECT_FALSE(requeststatus::reasonTable("NUCLEAR").byRevenue);
    EXPECT_TRUE(requeststatus::reasonTable("FLUORO").byRevenue);
    EXPECT_EQ(requeststatus::reasonTable("FLUORO").table, "radiology.tbRequestMaster");
}

// The X-ray department (type 2, form XRAY) with a female and a male patient's pending lines, a
// line with its case number, a cancelled line, a draft; CT is type 3.
class DbRequestStatusCommands : public DbSessionTest
{
protected:
    // The window is a member, so it is already constructed when this body runs. Everything its
    // load reads has to be in place before the Form_Load call at the end.
    DbRequestStatusCommands()
    {
        // The 42 seconds are deliberate: the tests of the times tell by them whether a value kept
        // its seconds (15:00:42) or was cut to the minute (15:00).
        db().setFixedNow(QDateTime(QDate(2026, 3, 10), QTime(15, 0, 42)));
        rows::addEmployee(db(), {.code = "E100"});
        rows::addDepartment(db(), {.gtype = 2, .revenueId = "XR", .form = "XRAY"});
        rows::addDepartment(db(), {.gtype = 3, .revenueId = "CT", .form = "CTSCAN", .sectionName = "CT-SCAN"});
        core::State &s = core::state();
        s.session.CurrentUser.employeecode = "E100";
        s.session.UserEmployeeCode = "E100";
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentGtype = "2";
        s.department.CurrentDepartmentForm = "XRAY";
        s.hospital.SiteCode = "BIRNOX";
        const QDateTime day(QDate(2026, 3, 10), QTime(9, 0));
        // Adds one line to the day. The request number serves as last name and as part of the
        // stored reason too, so a value that lands on the wrong line shows whose it is. The mark
        // goes to swfin, which tells pending, cancelled and draft lines apart here, while the
        // status is "X" for each of them. The minutes count from 9:00, so F1 is at 9:01 and Y1 at
        // 9:05.
        const auto line = [&](const char *request, const char *hospNum, const QVariant &mark, const char *sex,
                              const char *refNum, const QVariant &caseNum, int minute) {
            rows::addRequestLine(db(), {.requestNum = request, .hospNum = hospNum, .itemId = "XR001", .status = "X",
                                        .transDate = day.addSecs(minute * 60),
                                        .more = {{"swfin", mark}, {"LastName", request}, {"Sex", sex},
                                                 {"RefNum", refNum}, {"AccessNum", caseNum},
                                                 {"ImagingReason", QString("stored reason of ") + request}}});
        };
        // An empty QVariant leaves the line without a case number. K1's 41 is the one number
        // stored, which is why the tests below expect 42 as the proposal.
        line("F1", "H1", "X", "F", "C1001X", QVariant(), 1);
        line("M1", "H2", "X", "M", "C1002X", QVariant(), 2);
        line("K1", "H3", "X", "F", "C1003X", "41", 3);
        line("R1", "H4", "C", "F", "C1004X", QVariant(), 4);
        line("Y1", "H5", "Y", "F", "C1005X", QVariant(), 5);
        // The login row whose Remarks collect the log lines of the commands; logText reads them
        // from here.
        insert("radiology.tbRadiology_UserLogin", {{"EmployeeID", "E100"}, {"LogInDate", TestDatabase::FixedNow},
                                                    {"Remarks", ""}});
        // The load comes first, then the day's button fetches the lines just added, so each test
        // starts with a filled grid.
        window.Form_Load();
        window.CmdToday->click();
    }
    // The core state is global and outlives the fixture. The pointer is cleared here, before the
    // window and the base's database are destroyed, so that nothing later finds a connection that
    // is gone.
    ~DbRequestStatusCommands() override { core::state().session.CurrentUser.SQLConnection = nullptr; }

    // Row 0 is the heading, so the search starts at 1 and a result above 0 means the line is
    // listed. -1 stands for a line that is not in the grid.
    int rowOf(const char *request) const
    {
        for (int row = 1; row < window.grdRequest->Rows(); ++row)
            if (window.grdRequest->TextMatrix(row, Col::RequestNum) == request)
                return row;
        return -1;
    }
    // Moves the grid's row and then calls the click handler, as setting the row from code is no
    // mouse click. The request has to be listed: a -1 from rowOf would go straight to setRow.
    void choose(const char *request)
    {
        window.grdRequest->setRow(rowOf(request));
        window.grdRequest_Click();
    }
    // The column's name is put into the statement's text because a name cannot be bound as a
    // parameter; the request number is bound. A NULL reads as empty text, so an expected "" covers
    // both a NULL and an emptied column.
    QString stored(const char *column, const char *request)
    {
        return db().query(QString("SELECT %1 FROM radiology.tbXRRequest WHERE RequestNum = :r").arg(column),
                          {{":r", request}})
            .text(0, column);
    }
    QString logText()
    {
        return db().query("SELECT Remarks FROM radiology.tbRadiology_UserLogin").text(0, "Remarks");
    }

    frmRequestStatus window;
};

// The case-number panel per line, each double click starting from an empty panel: the proposal
// in blue, "N/A" for a male patient, a stored number shown disabled with nothing to save, a
// cancelled line refused with the panel closed.
TEST_F(DbRequestStatusCommands, CaseNumberPanelFillsPerLine)
{
    // The proposal, the stored number and the refusal are told apart by the five flags. On the
    // refused line R1 the boxes stay enabled but the panel is not shown and Save is off, so
    // nothing can be stored from it.
    const struct
    {
        const char *request;
        const char *message;
        const char *caseNum, *period;
        bool shown, caseEnabled, periodEnabled, saveEnabled, blue;
    } cases[] = {
        {"F1", "", "42", "", true, true, true, true, true},
        {"M1", "", "42", "N/A", true, true, false, true, true},
        {"K1", "", "41", "", true, false, false, false, false},
        {"R1", "Cannot Add Case Number if the Procedure was Revoke!", "", "", false, true, true, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.request);
        choose(c.request);
        // The expected message has to be announced before the double click, since the box comes up
        // inside that call. On the other lines nothing is announced.
        if (*c.message)
            frame().messages.expect(c.message);
        window.grdRequest_DblClick();
        frame().messages.verify();
        // The window itself is not on screen in this test, so isVisible would be false for any
        // child. isVisibleTo tells whether the panel would be seen if the window were shown.
        EXPECT_EQ(window.frmPInfo->isVisibleTo(&window), c.shown);
        // The name and slip number are those of the clicked line even when the case number is
        // refused.
        EXPECT_EQ(window.txtPatName->text(), window.grdRequest->TextMatrix(rowOf(c.request), Col::PatientName));
        EXPECT_EQ(window.txtRefNumB->text(), window.grdRequest->TextMatrix(rowOf(c.request), Col::RefNum));
        EXPECT_EQ(window.txtCaseNum->text(), c.caseNum);
        EXPECT_EQ(window.txtPeriod->text(), c.period);
        EXPECT_EQ(window.txtCaseNum->isEnabled(), c.caseEnabled);
        EXPECT_EQ(window.txtPeriod->isEnabled(), c.periodEnabled);
        EXPECT_EQ(window.cmdSave->isEnabled(), c.saveEnabled);
        EXPECT_EQ(window.txtCaseNum->palette().color(QPalette::Text) == QColor(0, 0, 255), c.blue);
        // Exit is pressed on the refused line too, where the panel is closed already, and must
        // leave it closed.
        window.cmdExit->click();
        EXPECT_FALSE(window.frmPInfo->isVisibleTo(&window));
    }
}

// A proposal on one line, then a double click on a revoked line: the refusal leaves nothing armed,
// and Save writes no number on the revoked line nor on the line proposed before.
TEST_F(DbRequestStatusCommands, ARevokedLineIsNeverGivenTheNumberProposedBefore)
{
    // Arms the panel with F1's proposal, 42, which is the value that must not leak to the next
    // line.
    choose("F1");
    window.grdRequest_DblClick();
    EXPECT_EQ(window.txtCaseNum->text(), "42");
    choose("R1");
    frame().messages.expect("Cannot Add Case Number if the Procedure was Revoke!");
    window.grdRequest_DblClick();
    frame().messages.verify();
    EXPECT_FALSE(window.cmdSave->isEnabled());
    // The handler is called directly because click() does nothing on a disabled button. So the
    // handler itself has to refuse, not just the button.
    window.cmdSave_Click();
    EXPECT_EQ(stored("AccessNum", "R1"), "");
    EXPECT_EQ(stored("AccessNum", "F1"), "");
}

// "&Save": the trimmed number and entry on the line; a number another line has (blanks
// around it ignored) refused; an emptied number stored empty.
TEST_F(DbRequestStatusCommands, CaseNumberSaveStoresOrRefuses)
{
    // The rows build on each other in one database: F1's 42 is stored first, M1 is refused twice
    // because K1 holds 41, and then M1 takes another value. After a refusal the columns are
    // expected to be as empty as before.
    const struct
    {
        const char *note, *request, *typed, *period;
        bool taken;
        const char *storedNum, *storedPeriod;
    } cases[] = {
        {"new number", "F1", " 42 ", " 02/01/2026 ", false, "42", "02/01/2026"},
        {"a number stored elsewhere", "M1", "41", "N/A", true, "", ""},
        {"the same with blanks", "M1", " 41 ", "N/A", true, "", ""},
        {"an apostrophe is a value", "M1", "4'3", "N/A", false, "4'3", "N/A"},
        {"emptied", "Y1", "", "x", false, "", "x"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.note);
        choose(c.request);
        window.grdRequest_DblClick();
        window.txtCaseNum->setText(c.typed);
        window.txtPeriod->setText(c.period);
        if (c.taken)
            frame().messages.expect("This Case Number is already taken!");
        // Enabled by hand so that the click reaches the handler whatever state the double click
        // left the button in.
        window.cmdSave->setEnabled(true);
        window.cmdSave->click();
        frame().messages.verify();
        // The panel closes after a refusal as well as after a save.
        EXPECT_FALSE(window.frmPInfo->isVisibleTo(&window));
        EXPECT_EQ(stored("AccessNum", c.request), c.storedNum);
        EXPECT_EQ(stored("Period", c.request), c.storedPeriod);
        EXPECT_GT(rowOf(c.request), 0);     // the list was loaded again
    }
    // The next proposal is one above the 42 just stored for F1. The 4'3 on M1 is no plain number
    // and does not disturb the count.
    EXPECT_EQ(db().call("radiology.spRadio_CaseNum", {"XR", "XR001"}).text(0, "AccessNum"), "43");
    // For the department MD the procedure gives no row, so there is no number to propose.
    EXPECT_TRUE(db().call("radiology.spRadio_CaseNum", {"MD", "XR001"}).empty());
}

// A section without case numbers writes nothing and reloads.
TEST_F(DbRequestStatusCommands, CaseNumberOfAnotherSectionWritesNothing)
{
    choose("F1");
    window.grdRequest_DblClick();
    // The section is changed after the panel was opened with a proposal, so Save is enabled and
    // the section must be judged at the moment of saving.
    core::state().department.CurrentDepartmentForm = "FLUORO";
    window.txtCaseNum->setText("99");
    window.cmdSave->click();
    EXPECT_EQ(stored("AccessNum", "F1"), "");
    EXPECT_FALSE(window.frmPInfo->isVisibleTo(&window));
}

// Two workstations offered one number: the first stores it, the second waits for it and is
// refused.
TEST_F(DbRequestStatusCommands, OneProposedNumberIsStoredOnce)
{
    // A second connection to the same database plays the other workstation, with its own fixed
    // clock a minute later.
    const std::unique_ptr<db::Connection> other = database().connectAgain();
    other->setFixedNow(QDateTime(QDate(2026, 3, 10), QTime(15, 1)));
    // Starts as true, so the final check passes just when the second call has returned false.
    bool secondStored = true;
    {
        db::Transaction first(db());
        // Asserted before the thread is made: a failing ASSERT leaves the function, and leaving
        // with a thread not yet joined would end the whole program.
        ASSERT_TRUE(requeststatus::storeCaseNumber(db(), "XRAY", "F1", "XR001", "42", ""));
        // The thread works on the other connection alone, so no connection is used from two
        // threads. Its result is read only after the join.
        std::thread second([&] { secondStored = requeststatus::storeCaseNumber(*other, "XRAY", "M1", "XR001", "42", "N/A"); });
        // Gives the second call time to run into the first one's open transaction. Should the
        // thread start later than that, it meets the committed 42 and is refused all the same.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        // The commit has to come before the join: the second call waits for this transaction, and
        // joining first would have each side waiting for the other.
        first.commit();
        second.join();
    }
    EXPECT_FALSE(secondStored);
    EXPECT_EQ(stored("AccessNum", "F1"), "42");
    EXPECT_EQ(stored("AccessNum", "M1"), "");
}

// The ongoing mode: Start, then End, each with the list reloaded; the panel follows the three
// states; the times lose their seconds.
TEST_F(DbRequestStatusCommands, StartAndEndFollowTheThreeStates)
{
    // The fixture loaded the window in the plain mode. The load decides which buttons the time
    // panel has, so it is run again after the setting changes, and the day is fetched anew below.
    core::state().ris.RisOngoingExamStatus = true;
    window.Form_Load();
    EXPECT_FALSE(window.cmdOk->isVisibleTo(window.frmDatetime));
    EXPECT_TRUE(window.cmdStart->isVisibleTo(window.frmDatetime));
    EXPECT_FALSE(window.dtBeginDate->isEnabled());
    window.CmdToday->click();
    // Chooses the line again each time, because Start and End reload the list and the earlier
    // selection cannot be relied on.
    const auto open = [&] {
        choose("F1");
        window.CmdTime->click();
        EXPECT_TRUE(window.frmDatetime->isVisibleTo(&window));
        EXPECT_EQ(window.txtRef->text(), "C1001X");
    };
    open();
    EXPECT_EQ(window.txtStatus->text(), "Not Started");
    EXPECT_TRUE(window.cmdStart->isEnabled());
    EXPECT_FALSE(window.cmdEnd->isEnabled());
    // Nothing is stored yet, so the box offers the present time, 15:00:42 cut to 15:00.
    EXPECT_EQ(window.dtBeginTime->time(), QTime(15, 0));
    EXPECT_EQ(window.ProcedureRequestNum, "F1");

    window.cmdStart->click();
    EXPECT_FALSE(window.frmDatetime->isVisibleTo(&window));
    // The stored start keeps the clock's 42 seconds; just the box on the panel drops them.
    EXPECT_EQ(db().query("SELECT ExamStart FROM radiology.tbXRRequest WHERE RequestNum = 'F1'").dateTime(0, "ExamStart"),
              QDateTime(QDate(2026, 3, 10), QTime(15, 0, 42)));
    open();
    EXPECT_EQ(window.txtStatus->text(), "Ongoing");
    EXPECT_FALSE(window.cmdStart->isEnabled());
    EXPECT_TRUE(window.cmdEnd->isEnabled());

    // Twenty minutes pass, so that a start overwritten by End, or an end taken from the start,
    // would show in the times below.
    db().setFixedNow(QDateTime(QDate(2026, 3, 10), QTime(15, 20)));
    window.cmdEnd->click();
    open();
    EXPECT_EQ(window.txtStatus->text(), "Done");
    EXPECT_FALSE(window.cmdStart->isEnabled());
    EXPECT_FALSE(window.cmdEnd->isEnabled());
    EXPECT_EQ(window.dtBeginTime->time(), QTime(15, 0));
    EXPECT_EQ(window.dtReportTime->time(), QTime(15, 20));
    EXPECT_FALSE(db().query("SELECT ExamEnd FROM radiology.tbXRRequest WHERE RequestNum = 'F1'").isNull(0, "ExamEnd"));
}

// The line commands' panels lie over the grid: each hides the lines under it with its own
// background.
TEST_F(DbRequestStatusCommands, APanelOverTheGridHidesTheLinesUnderIt)
{
    // The window is really shown here, unlike in the tests around it, as positions and pixels need
    // a laid-out window. The events are processed so that the resize has taken effect.
    window.resize(900, 600);
    window.show();
    QApplication::processEvents();
    window.CmdToday->click();
    choose("M1");
    window.CmdTime->click();
    ASSERT_TRUE(window.frmDatetime->isVisibleTo(&window));
    // Without an overlap the pixel checks would pass and prove nothing, so the test stops here if
    // the panel does not lie over the grid.
    ASSERT_TRUE(window.frmDatetime->geometry().intersects(window.grdRequest->geometry()));
    const QImage shot = window.grab().toImage();
    const QColor own = window.frmDatetime->palette().color(QPalette::Window);
    const QRect panel = window.frmDatetime->geometry();
    // Three corners are probed, each three pixels inside the panel so that its border is not what
    // is read. A grid line showing through would give another colour there.
    for (const QPoint at : {panel.topLeft() + QPoint(3, 3), panel.bottomLeft() + QPoint(3, -3),
                            panel.bottomRight() + QPoint(-3, -3)})
        EXPECT_EQ(shot.pixelColor(at), own) << at.x() << "," << at.y() << " in " << shot.width() << "x" << shot.height();
}

// The plain mode: the typed times stored end first; the line the panel was opened for, even
// after the selection moved; an empty request number says "No Entry".
TEST_F(DbRequestStatusCommands, PlainModeSavesTheTypedTimes)
{
    // The fixture's load ran without the ongoing setting, so the panel has its plain OK button and
    // no status.
    EXPECT_TRUE(window.cmdOk->isVisibleTo(window.frmDatetime));
    EXPECT_FALSE(window.txtStatus->isVisibleTo(window.frmDatetime));
    choose("M1");
    window.CmdTime->click();
    EXPECT_EQ(window.dtReportDate->date(), QDate(2026, 3, 10));
    // The report boxes hold the end and the begin boxes the start: 14:30 has to arrive in
    // DateandTime and 13:15 in StartDate.
    window.dtReportDate->setDate(QDate(2026, 12, 5));
    window.dtReportTime->setTime(QTime(14, 30));
    window.dtBeginDate->setDate(QDate(2026, 12, 5));
    window.dtBeginTime->setTime(QTime(13, 15));
    // The selection moves to F1 while the panel is open for M1; the save must still go to M1.
    choose("F1");
    window.cmdOk->click();
    EXPECT_FALSE(window.frmDatetime->isVisibleTo(&window));
    const db::Recordset rows = db().query("SELECT RequestNum, DeptID, StartDate, DateandTime FROM "
                                          "radiology.tbRadioDateofProcedureDone");
    // Exactly one row: M1's was written and none was added for F1, the line selected at the time
    // of saving.
    ASSERT_EQ(rows.count(), 1);
    EXPECT_EQ(rows.text(0, "RequestNum"), "M1");
    // 2 is the X-ray department's type as set up by the fixture.
    EXPECT_EQ(rows.integer(0, "DeptID"), 2);
    EXPECT_EQ(rows.dateTime(0, "DateandTime"), QDateTime(QDate(2026, 12, 5), QTime(14, 30)));
    EXPECT_EQ(rows.dateTime(0, "StartDate"), QDateTime(QDate(2026, 12, 5), QTime(13, 15)));

    // Opened again, the panel shows the stored times in place of the present ones.
    choose("M1");
    window.CmdTime->click();
    EXPECT_EQ(window.dtReportTime->time(), QTime(14, 30));
    EXPECT_EQ(window.dtBeginDate->date(), QDate(2026, 12, 5));
    window.cmdCancel->click();

    // One row leaves the heading alone, so there is no request number to work on.
    window.grdRequest->setRows(1);
    frame().messages.expect("No Entry");
    window.mnuDateandTime_Click();
}

// The reason panel: only for an "X" line; Update writes the line it was filled for and logs it;
// an apostrophe is a value.
TEST_F(DbRequestStatusCommands, ReasonPanelWritesTheImagingReason)
{
    // Y1 has the mark "Y". The handler is called directly, so the refusal is tested whatever the
    // state of its button.
    choose("Y1");
    window.cmdEditWOResult_Click();
    EXPECT_FALSE(window.fraNoResult->isVisibleTo(&window));

    choose("F1");
    window.cmdEditWOResult->click();
    EXPECT_TRUE(window.fraNoResult->isVisibleTo(&window));
    EXPECT_EQ(window.txtImaginReason->text(), "stored reason of F1");
    EXPECT_EQ(window.txtHospNum->text(), "H1");
    EXPECT_FALSE(window.txtCancelReason->isEnabled());
    EXPECT_FALSE(window.lblcancelreason->isVisibleTo(&window));
    window.txtImaginReason->setText("patient's fall");
    // The selection moves to the cancelled line before the update. The checks below prove that F1
    // gets the text and R1 keeps both its reasons.
    choose("R1");
    window.lblUpdateWoResult->click();
    EXPECT_FALSE(window.fraNoResult->isVisibleTo(&window));
    EXPECT_EQ(stored("ImagingReason", "F1"), "patient's fall");
    EXPECT_EQ(stored("CancelReason", "R1"), "");
    EXPECT_EQ(stored("ImagingReason", "R1"), "stored reason of R1");
    EXPECT_TRUE(logText().contains("Updated Imaging Reason(patient's fall, Refnum C1001X ItemCode XR001); "));
    // The update empties the hospital number but leaves the typed reason in its hidden box.
    EXPECT_EQ(window.txtHospNum->text(), "");
    EXPECT_EQ(window.txtImaginReason->text(), "patient's fall");
}

// "Print Request": the log line, the site's template and its parameters, "Exam Request Form".
TEST_F(DbRequestStatusCommands, PrintRequestPreviewsTheSitesForm)
{
    QTemporaryDir folder;
    QDir(folder.path()).mkpath("reports");
    // Both forms get a small template with eight parameters, A to H, enough for the longest list
    // of values compared below.
    for (const char *name : {"RadioConsultationCharged.rpt", "RadioNurseRequest.rpt"}) {
        QFile file(folder.filePath(QString("reports/") + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<report><parameters><parameter name=\"A\"/><parameter name=\"B\"/><parameter name=\"C\"/>"
                   "<parameter name=\"D\"/><parameter name=\"E\"/><parameter name=\"F\"/><parameter name=\"G\"/>"
                   "<parameter name=\"H\"/></parameters><title><text>{?A}</text></title></report>");
    }
    // The application path is shared by the whole program. It is changed after the files are
    // written, so a failing ASSERT above leaves it alone, and the former one is put back at the
    // end.
    const QString previous = ModFunc::setAppPath(folder.path());
    core::State &s = core::state();
    s.hospital.HospitalName = "General Hospital";
    s.hospital.HospitalAddress = "Main Street";
    s.hospital.HospitalExtraLine = "Imaging";
    s.session.CurrentUser.employeename = "Tess Tester";
    // Prints once and returns the parameter values of the preview. The handler is registered
    // before the click because the preview opens during it; it reads the report from the shared
    // handover and closes the window itself.
    const auto printed = [&] {
        QVariantList values;
        frame().windows.onShow<frmReport>([&](frmReport &preview) {
            EXPECT_EQ(preview.windowTitle(), "Exam Request Form");
            const report::Report &r = *core::state().handover.CurrentReport;
            for (int i = 0; i < r.parameterCount(); ++i)
                values << r.parameterValue(i);
            preview.cmdClose->click();
        });
        window.cmdPrint->click();
        frame().windows.verify();
        return values;
    };
    choose("F1");
    s.hospital.SiteCode = "OTHER";
    s.ris.RisSetting13 = true;
    // Slip, department, the three lines of the hospital's heading, the user in capitals, the
    // patient's hospital number and the item, in the order the form takes them.
    EXPECT_EQ(printed(), (QVariantList{"C1001X", "XR", "General Hospital", "Main Street", "Imaging", "TESS TESTER",
                                       window.lblHospnum->text(), "XR001"}));
    EXPECT_EQ(window.PrintRefNum, "C1001X");
    s.hospital.SiteCode = "QOVA";
    // QOVA's form starts with the department, then slip and item. Its first three values are
    // compared and the other five parameters left aside.
    EXPECT_EQ(printed().mid(0, 3), (QVariantList{"XR", "C1001X", "XR001"}));
    // One log line for each of the two prints so far; counted before the attempt below.
    EXPECT_EQ(logText().count("Click Print Request Form; "), 2);

    // This site asks for a template that the folder does not hold, so a message must come instead
    // of a preview.
    s.hospital.SiteCode = "KELDOS";
    frame().messages.expect("RadioConsultation_Version2.rpt not exists. Please contact IT Department.");
    window.cmdPrint->click();
    frame().messages.verify();
    ModFunc::setAppPath(previous);
}

// QOVA's request form printer, which nothing calls: the shipped template in a report window
// titled "Exam Request Form", its three values given by name.
TEST_F(DbRequestStatusCommands, TheQovaRequestFormTakesItsValuesByName)
{
    TemplateFolder folder;
    QFile shipped(QStringLiteral(TEST_SOURCE_DIR "/reports/RadioNurseRequest.rpt"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    folder.write("RadioNurseRequest.rpt", QString::fromUtf8(shipped.readAll()));
    core::state().department.CurrentRevenueID = "XR";
    // The registration number 2400001 is not handed to the form. It can reach the page only if the
    // template finds this charge by slip, department and item.
    insert("billing.tbPatientCharges", {{"RevenueID", "XR"}, {"RefNum", "C1001X"}, {"ItemID", "XR001"}, {"HospNum", "H1"},
                                        {"IDNum", "2400001"}, {"Quantity", 1}, {"Amount", pesos(450)},
                                        {"DateCharge", TestDatabase::FixedNow}});
    QStringList page;
    frame().windows.onShow<frmReport>([&](frmReport &preview) {
        EXPECT_EQ(preview.windowTitle(), "Exam Request Form");
        // Without a document the page stays empty and the text checks fail with a readable
        // message, where following a null pointer would crash.
        if (preview.document())
            page = reporttext::documentLines(*preview.document());
        preview.cmdClose->click();
    });
    window.PrintRequestFormQOVA("C1001X", "XR001");
    frame().windows.verify();
    // The slip and department as given, and the charged item found by the three values (the
    // template's tables are all in the department database the form is opened on).
    const QString text = page.join('\n');
    for (const char *shown : {"C1001X", "XR001", "2400001"})
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown << "\n" << text.toStdString();
}

// The additional-information panel of the patient in the patient box: the visit's note read back
// with "|" standing for the admission's complaint and history, the patient's telephone number and
// name; Update keeps what was typed (an apostrophe too) for that visit and department, Cancel
// keeps nothing. The window's load hides the opener.
TEST_F(DbRequestStatusCommands, TheAdditionalInformationPanelKeepsTheVisitsNote)
{
    rows::addPatient(db(), {.hospNum = "H7", .lastName = "LUNA", .more = {{"TelNum", "0917 555"}}});
    // The same visit gets a ward and a clinic history with different texts, so reading the wrong
    // one shows. 2400007 ends in a digit, so the ward's is expected.
    insert("patient_data.tbPatientHistory", {{"IDNum", "2400007"}, {"ChiefComplaint", "CHEST PAIN"},
                                             {"BriefHistory", "SMOKER"}});
    insert("patient_data.tbOutPatientHistory", {{"IDNum", "2400007"}, {"ChiefComplaint", "CLINIC VISIT"},
                                                {"BriefHistory", "NONE"}});
    insert("radiology.tbRequestFormDiag", {{"HospNum", "H7"}, {"IdNum", "2400007"}, {"RevenueID", "XR"},
                                           {"Media", "IODINE"}, {"Particular", "|"}, {"Relevant", "|"}});
    rows::addRequestLine(db(), {.requestNum = "A7", .hospNum = "H7", .idNum = "2400007", .itemId = "XR001",
                                .status = "X", .transDate = QDateTime(QDate(2026, 3, 10), QTime(9, 30)),
                                .more = {{"swfin", "X"}, {"LastName", "LUNA"}, {"RefNum", "C1007X"}}});
    // The fixture fetched the day before this line existed, so the list is fetched again.
    window.CmdToday->click();
    EXPECT_FALSE(window.lblOpenAddInfo->isVisibleTo(&window));
    EXPECT_FALSE(window.frmAddInfo->isVisibleTo(&window));

    choose("A7");
    // The opener is hidden by the load, so its handler is called directly.
    window.lblOpenAddInfo_Click();
    EXPECT_TRUE(window.frmAddInfo->isVisibleTo(&window));
    EXPECT_EQ(window.Label10->text(), window.lblPatientName->text());
    EXPECT_TRUE(window.Label10->text().contains("LUNA"));
    EXPECT_EQ(window.txtMedia->text(), "IODINE");
    EXPECT_EQ(window.txtParticular->text(), "CHEST PAIN");
    EXPECT_EQ(window.txtRelevant->text(), "SMOKER");
    EXPECT_EQ(window.txtPrecaution->text(), "");
    EXPECT_EQ(window.txtContactNum->text(), "0917 555");

    window.txtPrecaution->clear();
    // Typed key by key, so the text passes through the box's own key handling; the other changes
    // are set from code.
    QTest::keyClicks(window.txtPrecaution, "patient's allergy");
    window.txtEKG->setText("YES");
    // Despite its name this label is the panel's Update: it stores the note as well as closing the
    // panel. Label12 is the Cancel.
    window.lblCloseAddInfo->click();
    EXPECT_FALSE(window.frmAddInfo->isVisibleTo(&window));
    // Reads the note by its three keys, patient, visit and department. It is called again after
    // each button to see what is stored by then.
    const auto note = [this] {
        return db().query("SELECT Media, EKG, Particular, Relevant, Precaution, ContactNum FROM radiology.tbRequestFormDiag "
                          "WHERE HospNum = 'H7' AND IdNum = '2400007' AND RevenueID = 'XR'");
    };
    db::Recordset rs = note();
    ASSERT_EQ(rs.count(), 1);
    EXPECT_EQ(rs.text(0, "Precaution"), "patient's allergy");
    EXPECT_EQ(rs.text(0, "EKG"), "YES");
    EXPECT_EQ(rs.text(0, "Media"), "IODINE");
    // The stored "|" is replaced by the text it stood for, so from now on the note holds its own
    // copy of the complaint.
    EXPECT_EQ(rs.text(0, "Particular"), "CHEST PAIN");
    EXPECT_EQ(rs.text(0, "ContactNum"), "0917 555");
    // The update changed the existing note and added no second one.
    EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM radiology.tbRequestFormDiag").integer(0, "n"), 1);

    window.lblOpenAddInfo_Click();
    EXPECT_EQ(window.txtPrecaution->text(), "patient's allergy");
    window.txtMedia->setText("BARIUM");
    window.Label12->click();
    EXPECT_FALSE(window.frmAddInfo->isVisibleTo(&window));
    EXPECT_EQ(note().text(0, "Media"), "IODINE");
}

// Where the panel reads from: a registration number ending in a letter takes the clinic's
// complaint; a patient without master row leaves the boxes as they were; another department
// does not see the X-ray note; with nobody in the patient box Update writes nothing.
TEST_F(DbRequestStatusCommands, TheAdditionalInformationPanelReadsTheRightVisit)
{
    rows::addPatient(db(), {.hospNum = "H7", .lastName = "LUNA"});
    insert("patient_data.tbPatientHistory", {{"IDNum", "7OP"}, {"ChiefComplaint", "WARD TEXT"}});
    insert("patient_data.tbOutPatientHistory", {{"IDNum", "7OP"}, {"ChiefComplaint", "COUGH"}});
    insert("radiology.tbRequestFormDiag", {{"HospNum", "H7"}, {"IdNum", "7OP"}, {"RevenueID", "XR"},
                                           {"Media", "IODINE"}, {"Particular", "|"}});
    // Both boxes are preset to "typed" before each opening, which tells a box that was emptied
    // from one that was not touched: the unknown patient keeps "typed", the other department gets
    // empty boxes.
    const struct
    {
        const char *note, *hospNum, *admNum, *revenue, *media, *particular;
    } cases[] = {
        {"clinic visit", "H7", "7OP", "XR", "IODINE", "COUGH"},
        {"unknown patient", "H9", "7OP", "XR", "typed", "typed"},
        {"another department", "H7", "7OP", "CT", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.note);
        core::state().department.CurrentRevenueID = c.revenue;
        // The patient box is filled directly, without a line in the grid, as the panel takes its
        // patient and visit from these labels.
        window.lblHospnum->setText(c.hospNum);
        window.lblAdmNo->setText(c.admNum);
        window.txtMedia->setText("typed");
        window.txtParticular->setText("typed");
        window.lblOpenAddInfo_Click();
        EXPECT_EQ(window.txtMedia->text(), c.media);
        EXPECT_EQ(window.txtParticular->text(), c.particular);
        window.Label12_Click();
    }
    core::state().department.CurrentRevenueID = "XR";
    window.lblHospnum->clear();
    window.lblAdmNo->clear();
    window.lblOpenAddInfo_Click();
    // Update with an empty patient box: the panel closes and the count below stays at the one note
    // inserted above.
    window.lblCloseAddInfo->click();
    EXPECT_FALSE(window.frmAddInfo->isVisibleTo(&window));
    EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM radiology.tbRequestFormDiag").integer(0, "n"), 1);
}

// A wheel hooked to the window goes to its handler wherever it turns; the window's wheel member
// scrolls the grid under the mouse a page of rows at a time and nothing else; closing the window
// takes the hook off, and the wheel reaches the controls again.
TEST_F(DbRequestStatusCommands, AHookedWheelScrollsTheGridUnderTheMouseByPages)
{
    FlexGrid &grid = *window.grdRequest;
    // Ninety rows make the grid longer than its height, so that it can scroll by two pages.
    grid.setRows(90);
    for (int row = 1; row < grid.Rows(); ++row)
        grid.setTextMatrix(row, Col::RequestNum, QString::number(row));
    window.resize(900, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50); // the grid's scroll range follows its new rows
    int turns = 0;
    // The handler counts each turn before passing it on, so a turn that reached the handler but
    // moved nothing can be told from one that never arrived.
    modMouseWheelHook::HookMouseWheel(window, [&](int keys, int rotation, int x, int y) {
        ++turns;
        window.MouseWheel(keys, rotation, x, y);
    });
    EXPECT_TRUE(modMouseWheelHook::IsMouseWheelHooked(window));
    // Sends a wheel event to the middle of a widget, with the matching global position for finding
    // the grid under the mouse. sendEvent returns after delivery, so counts and rows can be
    // checked at once. A delta of 120 is one notch, and a negative one scrolls down.
    const auto turn = [](QWidget *target, int delta) {
        const QPointF local = target->rect().center();
        QWheelEvent wheel(local, target->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
    };
    // The table's cells are drawn on its viewport, which is the widget that a real wheel turn
    // would reach.
    QWidget *rows = grid.findChild<QTableWidget *>()->viewport();
    // A page is the grid's height divided by the row height in pixels: 400 over 20 would be 20
    // rows. The inner max prevents a division by zero, the outer one keeps a page at one row or
    // more.
    const int page = std::max(grid.height() / std::max(FlexGrid::twipsToPixels(grid.RowHeight(0)), 1), 1);
    // Two full pages must fit below the first row, or the end of the list would cut the second
    // turn short.
    ASSERT_LT(1 + 2 * page, grid.Rows());
    const int top = grid.TopRow();
    turn(rows, -120);
    EXPECT_EQ(turns, 1);
    EXPECT_EQ(grid.TopRow(), top + page);
    turn(rows, -120);
    EXPECT_EQ(grid.TopRow(), top + 2 * page);
    turn(rows, 120);
    EXPECT_EQ(grid.TopRow(), top + page);
    // Over the search box the handler is still called, the fourth turn, but the grid stays where
    // it is.
    turn(window.txtSearch, 120);
    EXPECT_EQ(turns, 4);
    EXPECT_EQ(grid.TopRow(), top + page);

    window.reject();
    EXPECT_FALSE(modMouseWheelHook::IsMouseWheelHooked(window));
    // With the hook gone the turn goes to the grid itself, so the handler's count stays at four.
    turn(rows, -120);
    EXPECT_EQ(turns, 4);
}

} // namespace
