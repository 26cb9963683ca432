/*
 * Drives the patient-request worklist window against a test database and reads back what its grid,
 * buttons, timers and stored settings hold. One fixture seeds the rows and the signed-in user,
 * then loads the window, so a test starts from an opened worklist; it sets controls, calls a
 * search, timer handler or click, and compares the grid. Message boxes, dialogs and modal windows
 * are scripted before the call that raises them. Settings and the core state are shared by all
 * windows of a test, so a second window loaded later shows what the first one stored. The row-look
 * test alone needs neither window nor database.
 */
#include "support/RowsInPlace.h"
#include "worklists/frmStatusPatientList.h"
#include "worklists/WorklistColours.h"
#include "worklists/WorklistSearch.h"

#include "core/State.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/FlexGrid.h"
#include "shell/InterfaceUtilities.h"
#include "platform/ui/MouseWheelHook.h"
#include "security/ColorScheme.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"
#include "support/ScriptedInputs.h"
#include "support/Staff.h"
#include "lookups/frmSearch.h"
#include "sources/frmNursingRequest.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QScrollArea>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QHeaderView>
#include <QLabel>
#include <QAction>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

using worklist::Col::Count;

// Gives a row as wide as the grid with text in the named columns and empty strings elsewhere:
// cells({{1, "X"}, {2, "X"}}) has Count cells, two of them filled. Column numbers must lie between
// 0 and Count - 1.
QStringList cells(std::initializer_list<std::pair<int, const char *>> set)
{
    QStringList row;
    // The row gets its full width first, because the assignments below write through QStringList's
    // operator[], which needs an index that already exists.
    for (int i = 0; i < Count; ++i)
        row << QString();
    for (const auto &[col, text] : set)
        row[col] = QString::fromUtf8(text);
    return row;
}

// The look of a row from its cells: caption, " + PACS" only with image colouring, "ONGOING",
// and which row colour wins.
TEST(WorklistRowLook, FollowsTheCodeTheImageFlagAndTheEmailMark)
{
    // A default colouring has both marks switched off; the case of images without image colouring
    // relies on that to expect neither the " + PACS" suffix nor a row colour.
    const worklist::RowColouring none;
    worklist::RowColouring both;
    both.email = true;
    both.image = true;
    // Two plain, different numbers, so that the expected row colour alone tells which mark won:
    // 111 for e-mail, 222 for images.
    both.emailColour = 111;
    both.imageColour = 222;
    struct Case
    {
        const char *note;
        QStringList row;
        const worklist::RowColouring *colouring;
        // An empty optional expects rowLook to give no value at all, which is not the same as an
        // empty caption or colour 0.
        std::optional<QString> caption;
        std::optional<quint32> status, rowColour;
    };
    // Column 1 holds the state code. Column 2 holds either that code again or the image flag,
    // where "True" and "1" count as images and "0" does not. So "Re" with "True" and the e-mail
    // mark in column 29 gives "Released + PACS" and 222, while "Re" with "Re" gives nothing.
    // Blanks around a code are ignored, as " V " shows, and a holder in column 23 follows
    // "ONGOING" after a colon.
    const Case cases[] = {
        {"pending", cells({{1, "X"}, {2, "X"}}), &none, "Pending", 0x00FFC0C0, {}},
        {"code with blanks", cells({{1, " V "}, {2, "V"}}), &none, "Verified", 0x0080FF80, {}},
        {"images without image colouring", cells({{1, "Y"}, {2, "True"}}), &none, "Draft", 0x00FF80FF, {}},
        {"images", cells({{1, "X"}, {2, "1"}}), &both, "Pending + PACS", 0x00FFC0C0, 222},
        {"images and e-mail: the image colour", cells({{1, "Re"}, {2, "True"}, {27, "2"}, {29, "1"}}), &both,
         "Released + PACS", 0x00FFFF00, 222},
        {"e-mail only", cells({{1, "V"}, {2, "0"}, {29, "1"}}), &both, "Verified", 0x0080FF80, 111},
        {"released without its mark", cells({{1, "Re"}, {2, "Re"}}), &none, {}, {}, {}},
        {"held", cells({{1, "ONGOING"}, {2, "ONGOING"}}), &none, "ONGOING", {}, {}},
        {"held, with images", cells({{1, "ONGOING"}, {2, "True"}}), &both, "ONGOING + PACS", {}, 222},
        {"held, with its holder", cells({{1, "ONGOING"}, {2, "ONGOING"}, {23, "DELA CRUZ, MARIA (1003)"}}), &none,
         "ONGOING: DELA CRUZ, MARIA (1003)", {}, {}},
        {"unknown code", cells({{1, "Q"}, {2, "Q"}}), &none, {}, {}, {}},
    };
    for (const Case &c : cases) {
        // A failed EXPECT does not end the loop, so the note is attached to tell which case a
        // failure belongs to.
        SCOPED_TRACE(c.note);
        const worklist::RowLook look = worklist::rowLook(c.row, *c.colouring);
        EXPECT_EQ(look.caption, c.caption);
        EXPECT_EQ(look.statusColour, c.status);
        EXPECT_EQ(look.rowColour, c.rowColour);
    }
}

// The X-ray department's lines of today: a pending one, a verified one, a draft one and an older
// pending one.
class DbWorklistWindow : public DbSessionTest
{
protected:
    // The window member is already constructed when this body starts, but it reads its
    // surroundings only in Form_Load. Clock, rows, user, rights and settings therefore have to be
    // in place before the last statement; a change made after it is seen by the next search or
    // opening.
    DbWorklistWindow()
    {
        db().setFixedNow(QDateTime(QDate(2026, 3, 10), QTime(15, 0)));
        core::State &s = core::state();
        rows::addEmployee(db(), {.code = "E100"});
        rows::addDepartment(db(), {.gtype = 2, .revenueId = "XR"});
        rows::addDepartment(db(), {.gtype = 3, .revenueId = "CT", .form = "frmCT", .sectionName = "CT-SCAN"});
        // The signed-in user is the employee added above, and the current department is the first
        // of the two added, matched by its revenue code and its type. The second department
        // matters only to the unified-sections case.
        s.session.CurrentUser.employeecode = "E100";
        s.session.UserEmployeeCode = "E100";
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentGtype = "2";
        s.rights.RightPreviousResults = true;
        // The times put the lines in an order that differs from the order of names: V1 at 8:00, P1
        // at 9:00, Y1 at 10:00, but by name V1, Y1, P1. Neither is the order of insertion, so an
        // expected sequence shows that a sort really took place.
        const QDateTime today(QDate(2026, 3, 10), QTime(8, 0));
        rows::addRequestLine(db(), {.requestNum = "P1", .status = "X", .transDate = today.addSecs(3600),
                                    .more = {{"LastName", "ZAMORA"}, {"FirstName", "A"}, {"Description", "CHEST PA"}}});
        rows::addRequestLine(db(), {.requestNum = "V1", .status = "V", .transDate = today,
                                    .more = {{"LastName", "ABAD"}, {"FirstName", "B"}, {"verifydate", today.addSecs(60)}}});
        rows::addRequestLine(db(), {.requestNum = "Y1", .status = "Y", .transDate = today.addSecs(7200),
                                    .more = {{"LastName", "MORALES"}, {"FirstName", "C"}}});
        // Pending like P1 but dated the day before, so only the date range keeps it out of the
        // results; it must stay absent even when all states are listed.
        rows::addRequestLine(db(), {.requestNum = "P0", .status = "X", .transDate = today.addDays(-1),
                                    .more = {{"LastName", "OLD"}}});
        // The tests tick the poll themselves.
        settings::SaveSetting("RADIOLOGY", "RADIOLOGYMONITORINGCOLUMNS", "checkBoxPendingReq", "0");
        // Stays the last step: the opening reads the stored poll setting, and without the "0"
        // saved above it would start Timer1.
        window.Form_Load();
    }
    // The core state is not a member of the fixture, so its connection pointer has to be cleared
    // by hand. This body runs before the window and the base class are destroyed, and the next
    // test does not inherit the pointer.
    ~DbWorklistWindow() override { core::state().session.CurrentUser.SQLConnection = nullptr; }

    // Collects one column from top to bottom in the order shown, starting at row 1 because row 0
    // holds the headers. A grid without lines gives an empty list.
    QStringList column(int col) const
    {
        QStringList texts;
        for (int row = 1; row < window.grdRequest->Rows(); ++row)
            texts << window.grdRequest->TextMatrix(row, col);
        return texts;
    }

    // A new window for each test, since the framework builds a new fixture object for each one.
    frmStatusPatientList window;
};

// Of the four seeded lines only P1 is left with the default controls: V1 and Y1 drop out by their
// state, P0 by its date.
TEST_F(DbWorklistWindow, SearchListsTodaysPendingLinesOfTheDepartment)
{
    EXPECT_EQ(window.windowTitle(), "Patients Requests Monitoring ");
    EXPECT_EQ(window.grdRequest->Cols(), 30);
    EXPECT_EQ(window.grdRequest->TextMatrix(0, worklist::Col::TransDate), "Trans Date");
    window.Search();
    EXPECT_EQ(column(worklist::Col::RequestNum), QStringList({"P1"}));
    EXPECT_EQ(column(worklist::Col::Caption), QStringList({"Pending"}));
    EXPECT_EQ(window.grdRequest->TextMatrix(1, worklist::Col::PatientName), "ZAMORA, A ");
    EXPECT_TRUE(window.cmdSearchPatients->isEnabled());
    EXPECT_FALSE(window.cmdStop->isVisible());
}

// Every state, captioned in its colour, sorted by transaction date descending or by name.
TEST_F(DbWorklistWindow, AllStatesAreCaptionedColouredAndSorted)
{
    // This box lifts the filter on the state but not the one on the date, so three lines are
    // expected and P0 is still missing.
    window.chkAllExams->setChecked(true);
    // Index 0 of the field buttons orders by date and index 1 by name; index 0 of the direction
    // buttons is ascending and index 1 descending. Date descending gives 10:00, 9:00, 8:00, which
    // is Y1, P1, V1.
    window.optOrderByFieldName[0]->setChecked(true);
    window.optOrderBy[1]->setChecked(true);
    window.Search();
    EXPECT_EQ(column(worklist::Col::RequestNum), QStringList({"Y1", "P1", "V1"}));
    EXPECT_EQ(column(worklist::Col::Caption), QStringList({"Draft", "Pending", "Verified"}));
    // CellBackColor answers for the grid's current cell, so row and column are set first. Row 3 is
    // the verified line in this order.
    window.grdRequest->setRow(3);
    window.grdRequest->setCol(worklist::Col::Caption);
    EXPECT_EQ(window.grdRequest->CellBackColor(), security::toColor(0x0080FF80));

    window.optOrderByFieldName[1]->setChecked(true);
    window.optOrderBy[0]->setChecked(true);
    window.Search();
    EXPECT_EQ(column(worklist::Col::RequestNum), QStringList({"V1", "Y1", "P1"}));
}

// A failing search says so through the error boundary (the statement goes to the log); the
// window stays usable and a search after it runs.
TEST_F(DbWorklistWindow, AFailingSearchSaysSoAndLeavesTheWindowUsable)
{
    // The X-ray lines' table is gone; on the server the views that stand on it go with it.
    db().execute(database().onServer() ? "DROP TABLE radiology.tbXRRequest CASCADE"
                                       : "DROP TABLE radiology.tbXRRequest");
    // The message has to be announced before the search that raises it. The table was dropped
    // after the fixture's opening, so this search is the one that meets the failure.
    frame().messages.expect("An error occurred and the action was not completed.");
    window.Search();
    // One row means the header alone: a failed search leaves no lines that could be taken for its
    // result.
    EXPECT_EQ(window.grdRequest->Rows(), 1);
    EXPECT_TRUE(window.cmdSearchPatients->isEnabled());
    // isVisibleTo asks whether the grid would be on view if the window were. It therefore works
    // here, where the window has not been shown, and catches a grid left hidden by a search that
    // broke off.
    EXPECT_TRUE(window.grdRequest->isVisibleTo(&window));
}

// A search asked for while one fills the grid (a key let through between two rows) does
// nothing.
TEST_F(DbWorklistWindow, ASecondSearchDuringOneDoesNothing)
{
    window.chkAllExams->setChecked(true);
    int nested = 0;
    QObject timerScope;   // the window outlives the counter; the timer must not
    // A zero timer fires as soon as events are processed. The test processes none itself, so the
    // callback can run only while the outer search lets events through.
    QTimer::singleShot(0, &timerScope, [&] {
        ++nested;
        // If the inner search did run, this filter would cut the list down to V1. The three lines
        // expected at the end show that it was turned away and that the outer search finished with
        // the filter it started with.
        window.txtAccession->setText("V1");
        window.Search();
    });
    window.Search();
    // Proves that the callback ran during the outer search; with 0 the check of the row count
    // would say nothing about a nested call.
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(column(worklist::Col::RequestNum).size(), 3);
}

// The poll: pending ward requests show the blinking button; none hide it and reset its
// colour; a failing count changes nothing.
TEST_F(DbWorklistWindow, PollShowsBlinksAndHidesTheNewRequestButton)
{
    for (const char *request : {"N1", "N2", "N3"})
        demo::insertRow(db(), "station.tbNurseCommunicationFile",
                        {{"RequestNum", request}, {"RevenueID", "XR"}, {"RecordStatus", ""}});
    // Reads the palette afresh at each call, because each tick can replace the button's colour.
    const auto back = [&] { return window.cmdResultEntryPR->palette().color(QPalette::Button); };
    // The handlers are called directly instead of waiting for the intervals. The test runs no
    // event loop between the calls, which keeps the sequence of ticks in its own hands.
    window.Timer1_Timer();
    EXPECT_TRUE(window.cmdResultEntryPR->isVisibleTo(&window));
    EXPECT_TRUE(window.Timer2->isActive());
    // The first tick's colour is taken as it comes. The test then asks only for an alternation
    // between the two blues: the second tick differs and the third is back at the first.
    window.Timer2_Timer();
    const QColor first = back();
    window.Timer2_Timer();
    EXPECT_NE(back(), first);
    EXPECT_TRUE(back() == security::toColor(worklist::PendingBlue) || back() == security::toColor(worklist::PendingBlueLight));
    window.Timer2_Timer();
    EXPECT_EQ(back(), first);

    // With the table gone the count fails while the button is showing. The failure goes to the
    // diagnostics without a message box, and button and blinking stay as they were, so a failed
    // count is not taken for a count of zero.
    db().execute("DROP TABLE station.tbNurseCommunicationFile");
    window.Timer1_Timer();
    EXPECT_TRUE(window.cmdResultEntryPR->isVisibleTo(&window));
    EXPECT_TRUE(window.Timer2->isActive());
    EXPECT_TRUE(frame().diagnostics().contains("The worklist's count of pending ward requests failed"));
}

// The poll runs from the opening unless the user unticked "Pending Req".
TEST_F(DbWorklistWindow, OpeningStartsThePollUnlessPendingReqIsUnticked)
{
    // The fixture stored "0" before its opening, which is why the poll is at rest here. With the
    // key deleted the next opening finds no stored choice and starts it; the interval of 1000 is
    // in milliseconds, one tick a second.
    EXPECT_FALSE(window.Timer1->isActive());
    settings::DeleteSetting("RADIOLOGY", "RADIOLOGYMONITORINGCOLUMNS", "checkBoxPendingReq");
    window.Form_Load();
    EXPECT_TRUE(window.Timer1->isActive());
    EXPECT_EQ(window.Timer1->interval(), 1000);
}

// Button and blink timer are switched on by hand to stand for an earlier tick that had found
// requests. The ward table has no rows here, so one poll has to undo both and put the colour back,
// whichever shade the blinking had reached.
TEST_F(DbWorklistWindow, NoPendingRequestHidesTheButtonInItsDarkerBlue)
{
    window.cmdResultEntryPR->setVisible(true);
    window.Timer2->start();
    window.Timer1_Timer();
    EXPECT_FALSE(window.cmdResultEntryPR->isVisibleTo(&window));
    EXPECT_FALSE(window.Timer2->isActive());
    EXPECT_EQ(window.cmdResultEntryPR->palette().color(QPalette::Button), security::toColor(worklist::PendingBlue));
}

// The opening as one table: what the settings, rights and stored preferences show, enable,
// preset and tick, and whether the opening searched.
TEST_F(DbWorklistWindow, OpeningFollowsTheSettingsRightsAndPreferences)
{
    // Tied to the signed-in user through UserID, not through the session, so the opening has to
    // look the doctor up. The case without a doctor record deletes this row again.
    rows::addDoctor(db(), {.doctorId = "D7", .lastName = "RIZAL", .firstName = "JOSE", .more = {{"UserID", "E100"}}});
    struct Case
    {
        const char *note;
        std::function<void()> set;
        std::function<void(frmStatusPatientList &)> check;
    };
    // Looks at the widget's own hide flag, since these windows are loaded but never shown and
    // isVisible would be false throughout. It does not look at parents: a box inside a hidden
    // frame still counts as shown, so a frame and its boxes are checked separately.
    const auto shown = [](const QWidget *w) { return !w->isHidden(); };
    const Case cases[] = {
        {"a new account", [] {},
         [&](frmStatusPatientList &w) {
             EXPECT_EQ(w.windowTitle(), "Patients Requests Monitoring ");
             EXPECT_TRUE(w.windowState().testFlag(Qt::WindowMaximized));
             // The casts give the braced list one element type; a range-based for cannot deduce it
             // from a mixture of widget classes.
             for (const QWidget *hidden : {(QWidget *)w.txtHospNum, (QWidget *)w.txtResidentID, (QWidget *)w.txtAccession,
                                           (QWidget *)w.Frame4, (QWidget *)w.txtExams, (QWidget *)w.chkExamCode,
                                           (QWidget *)w.optOngoingExam, (QWidget *)w.picDept, (QWidget *)w.chkAllDates,
                                           (QWidget *)w.chkPEME, (QWidget *)w.chkForEmail, (QWidget *)w.chkMyPatient})
                 EXPECT_FALSE(shown(hidden)) << hidden->objectName().toStdString();
             EXPECT_TRUE(shown(w.txtReportBody));
             EXPECT_FALSE(w.cmdPrintGrid->isEnabled());
             EXPECT_FALSE(w.mnuPrintGrid->isEnabled());
             EXPECT_FALSE(w.cmdESend->isEnabled());
             EXPECT_EQ(w.cmdESend->text(), "");
             EXPECT_EQ(w.dtSearchStartDate->date(), QDate(2026, 3, 10));
             EXPECT_EQ(w.dtSearchEndDate->date(), QDate(2026, 3, 10));
             EXPECT_EQ(w.chkRevenues[1]->text(), "XR");
             EXPECT_TRUE(w.chkRevenues[1]->isChecked());
             EXPECT_TRUE(w.chkRevenues[1]->font().bold());
             EXPECT_FALSE(w.chkRevenues[2]->isChecked());
             // The header and P1: the opening searched by itself. The last case, with auto search
             // stored as "0", expects the header alone.
             EXPECT_EQ(w.grdRequest->Rows(), 2);
             EXPECT_EQ(w.grdRequest->TextMatrix(1, worklist::Col::RequestNum), "P1");
             // A width of 0 hides a column but keeps its cells, so the request number stays
             // readable through TextMatrix.
             EXPECT_EQ(w.grdRequest->ColWidth(worklist::Col::RequestNum), 0);
             EXPECT_EQ(w.grdRequest->ColWidth(worklist::Col::Section), 0);
             // Ticked although it is hidden: with nothing stored the default is on, and only a
             // stored "0" unticks it.
             EXPECT_TRUE(w.chkExamCode->isChecked());
             EXPECT_TRUE(w.chkPatientListAutoSearch->isChecked());
             EXPECT_EQ(w.strSelectAll, "C");
             EXPECT_TRUE(w.mnuTop100->isChecked());
         }},
        {"ongoing exam status", [] { core::state().ris.RisOngoingExamStatus = true; },
         [&](frmStatusPatientList &w) { EXPECT_TRUE(shown(w.optOngoingExam)); }},
        {"only the radiologist updates, with a doctor record",
         [] { core::state().setup.SetupResultUpdateOnlyByRadiologist = true; },
         [&](frmStatusPatientList &w) {
             // The doctor found for the signed-in user is preset as the radiologist to search for,
             // and the same find brings up the "my patient" box.
             EXPECT_EQ(w.txtSearchRadID->text(), "D7");
             EXPECT_FALSE(w.txtSearchRadiologistName->text().isEmpty());
             EXPECT_TRUE(shown(w.chkMyPatient));
         }},
        {"only the radiologist updates, without a doctor record",
         [this] {
             // The loop resets flags and settings between cases but does not put deleted rows
             // back, so the cases further down also run without a doctor record. The last one
             // therefore sets UserDoctorID itself.
             core::state().setup.SetupResultUpdateOnlyByRadiologist = true;
             putInPlace(db(), "DELETE FROM build_file.tbCoDoctor");
         },
         [&](frmStatusPatientList &w) {
             EXPECT_EQ(w.txtSearchRadID->text(), "");
             EXPECT_FALSE(shown(w.chkMyPatient));
         }},
        {"unified sections", [] { core::state().setup.SetupUnifiedSections = true; },
         [&](frmStatusPatientList &w) {
             EXPECT_TRUE(shown(w.picDept));
             // Box 1 belongs to the current department, box 2 takes the second department of the
             // fixture, and box 3 stays hidden because there is no third.
             EXPECT_EQ(w.chkRevenues[2]->text(), "CT");
             EXPECT_EQ(w.chkRevenues[2]->toolTip(), "CT-SCAN");
             EXPECT_FALSE(w.chkRevenues[2]->isHidden());
             EXPECT_FALSE(shown(w.chkRevenues[3]));
         }},
        {"previous files: right and workstation", [] { core::state().workstation.WorkstationPrevResults = true; },
         [](frmStatusPatientList &w) {
             // The fixture already grants the right to previous results, so switching on the
             // workstation is the missing half. The first case has the right alone and gets the
             // plain title.
             EXPECT_EQ(w.windowTitle(), "Patients Requests Monitoring (with access to previous files)");
         }},
        {"print right", [] { core::state().rights.RightPrintWorklist = true; },
         [](frmStatusPatientList &w) {
             EXPECT_TRUE(w.cmdPrintGrid->isEnabled());
             EXPECT_TRUE(w.mnuPrintGrid->isEnabled());
         }},
        {"e-mail without the right", [] { core::state().ris.RisEmailResults = true; },
         [&](frmStatusPatientList &w) {
             // The setting gives the button its text and the right enables it, so with the setting
             // alone the button is labelled but disabled.
             EXPECT_EQ(w.cmdESend->text(), "Email");
             EXPECT_FALSE(w.cmdESend->isEnabled());
             EXPECT_FALSE(shown(w.chkForEmail));
         }},
        {"e-mail with the right",
         [] {
             core::state().ris.RisEmailResults = true;
             core::state().rights.RightEmailResults = true;
         },
         [&](frmStatusPatientList &w) {
             EXPECT_TRUE(w.cmdESend->isEnabled());
             EXPECT_TRUE(shown(w.chkForEmail));
         }},
        {"PEME and all dates",
         [] {
             core::state().ris.RisPEMEPatients = true;
             core::state().session.SearchAllDate = true;
         },
         [&](frmStatusPatientList &w) {
             EXPECT_TRUE(shown(w.chkPEME));
             EXPECT_TRUE(shown(w.chkAllDates));
         }},
        {"stored boxes and no auto search",
         [] {
             // A doctor code in the session is enough to show the "my patient" box, without the
             // radiologist-only setting of the earlier cases.
             core::state().session.UserDoctorID = "D7";
             settings::SaveSetting("RURUVORIRUZERAD", "FRMSTATUSPATIENTLIST", "MYPATIENT", "1");
             settings::SaveSetting("RURUVORIRUZERAD", "FRMSTATUSPATIENTLIST", "SEARCHBYEXAM_CODE", "0");
             settings::SaveSetting("RURUVORIRUZERAD", "FRMSTATUSPATIENTLIST", "DEFAULTSTARTINGDATE", "03/01/2026");
             settings::SaveSetting("RURUVORIRUZERAD", "AUTOSEARCHING", "ISENABLED", "0");
         },
         [&](frmStatusPatientList &w) {
             EXPECT_TRUE(shown(w.chkMyPatient));
             EXPECT_TRUE(w.chkMyPatient->isChecked());
             EXPECT_FALSE(w.chkExamCode->isChecked());
             // The stored "03/01/2026" is read with the month first and gives 1 March, not 3
             // January.
             EXPECT_EQ(w.dtSearchStartDate->date(), QDate(2026, 3, 1));
             EXPECT_FALSE(w.chkPatientListAutoSearch->isChecked());
             EXPECT_EQ(w.grdRequest->Rows(), 1);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.note);
        // Cases share one core state and one settings store, so the flags that cases set and the
        // keys they store are put back before the case's own changes are applied. The fixture's
        // poll setting lies under another name and survives, so no case starts the poll.
        core::State &s = core::state();
        s.ris.RisOngoingExamStatus = s.ris.RisEmailResults = s.ris.RisPEMEPatients = false;
        s.setup.SetupResultUpdateOnlyByRadiologist = s.setup.SetupUnifiedSections = false;
        s.workstation.WorkstationPrevResults = false;
        s.rights.RightPrintWorklist = s.rights.RightEmailResults = false;
        s.session.SearchAllDate = false;
        s.session.UserDoctorID.clear();
        settings::DeleteSetting("RURUVORIRUZERAD", "FRMSTATUSPATIENTLIST");
        settings::DeleteSetting("RURUVORIRUZERAD", "AUTOSEARCHING");
        c.set();
        // A new window for each case, so that no control keeps a tick or text from the case
        // before.
        frmStatusPatientList w;
        w.Form_Load();
        c.check(w);
    }
}

// The preferences panel: the stored keys shown, then "x" writes back what the panel shows,
// empties the fields it hides, and lays the columns out at once without a search.
TEST_F(DbWorklistWindow, SettingsPanelShowsStoresAndAppliesAtOnce)
{
    window.Search();
    const int rowsBefore = window.grdRequest->Rows();
    window.cmdSettings->click();
    EXPECT_TRUE(window.fraMonitoringSettings->isVisibleTo(&window));
    // The box is ticked although a new account opens with this column at width 0. Closing the
    // panel applies the boxes to the grid, which is why the width checked below is 1500 without a
    // click on this box.
    EXPECT_TRUE(window.columnBoxes[int(worklist::Column::Section)]->isChecked());
    // The default e-mail colour. 12648447 is 0x00C0FFFF with blue in the high byte, so red and
    // green are 255 and blue is 192, a pale yellow.
    EXPECT_EQ(window.lblEmailColor->palette().color(QPalette::Window), security::toColor(12648447));

    // Both filters get text but only the hospital number's menu entry is ticked. "x" must
    // therefore keep "H1" and empty the accession field it hides, or an invisible filter would go
    // on narrowing the searches.
    window.txtHospNum->setText("H1");
    window.txtAccession->setText("A1");
    window.mnuHospNum->setChecked(true);
    window.mnuTop200->setChecked(true);
    window.optOrderByFieldName[0]->setChecked(true);
    window.optOrderBy[1]->setChecked(true);
    window.columnBoxes[int(worklist::Column::RadTech)]->setChecked(false);
    window.CheckByExam->setChecked(true);
    window.cmdOKSettings->click();

    EXPECT_FALSE(window.fraMonitoringSettings->isVisibleTo(&window));
    EXPECT_FALSE(window.txtHospNum->isHidden());
    EXPECT_EQ(window.txtHospNum->text(), "H1");
    EXPECT_TRUE(window.txtAccession->text().isEmpty());
    EXPECT_FALSE(window.txtExams->isHidden());
    EXPECT_TRUE(core::state().session.SearchByExam);
    // The section column had a ticked box and a hidden column: the first close makes them agree.
    EXPECT_EQ(window.grdRequest->ColWidth(worklist::Col::Section), 1500);
    // One box governs two grid columns: unticking RadTech takes the width of both 18 and 19.
    EXPECT_EQ(window.grdRequest->ColWidth(18), 0);
    EXPECT_EQ(window.grdRequest->ColWidth(19), 0);
    EXPECT_EQ(window.grdRequest->Rows(), rowsBefore);
    const auto stored = [](const char *key) { return settings::GetSetting("RURUVORIRUZERAD", "FRMSTATUSPATIENTLIST", key); };
    // The search-field and group keys are stored as the words "vbChecked" and "vbUnchecked", while
    // other boxes are stored as "1" and "0" and colours as decimal numbers. Code that reads or
    // writes a key has to keep to that key's form.
    EXPECT_EQ(stored("SEARCHBYHOSPNUM3"), "vbChecked");
    EXPECT_EQ(stored("SEARCHBYACCESSION3"), "vbUnchecked");
    EXPECT_EQ(stored("GROUPBY"), "vbUnchecked");
    EXPECT_EQ(stored("SELECTALL"), "C");
    EXPECT_EQ(stored("ORDERFIELDS"), "0");
    EXPECT_EQ(stored("ORDERBY"), "1");
    EXPECT_EQ(stored("EnableEmailColorCoding"), "0");
    EXPECT_EQ(stored("EmaiColorCoding"), "12648447");
    EXPECT_EQ(stored("SEARCHBYEXAM"), "1");
    EXPECT_EQ(settings::GetSetting("RADIOLOGY", "RADIOLOGYMONITORINGCOLUMNS", "chkRadtech"), "0");
    EXPECT_EQ(settings::GetSetting("RADIOLOGY", "RADIOLOGYMONITORINGCOLUMNS", "chkSection"), "1");

    // The next opening keeps them.
    frmStatusPatientList next;
    // Loaded from the stored keys alone; nothing is handed over from the first window. The section
    // column now opens at 1500 because the close stored its box as "1".
    next.Form_Load();
    EXPECT_FALSE(next.txtHospNum->isHidden());
    EXPECT_EQ(next.grdRequest->ColWidth(worklist::Col::Section), 1500);
    EXPECT_TRUE(next.mnuTop200->isChecked());
    EXPECT_TRUE(next.optOrderByFieldName[0]->isChecked());
}

// The panel opened with the mouse lies inside the window at the size it opens with, at the
// smallest size it can take and after a resize while on view: "x" in view, every control of its
// body reachable in view (it scrolls when the window is shorter). "x" keeps an unticked column
// for the next opening.
TEST_F(DbWorklistWindow, SettingsPanelLiesInsideTheWindowAndXStoresIt)
{
    // Places on screen and mouse clicks need a window that is really laid out, so this test shows
    // it and goes no further if it is never exposed.
    ui::show(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Translates the widget's rectangle into window coordinates and asks for all of it to lie
    // inside; a control cut off at an edge does not pass.
    const auto inView = [this](QWidget *w) {
        const QRect r(w->mapTo(&window, QPoint()), w->size());
        return window.rect().contains(r);
    };
    const auto everyControlInView = [&](const char *note) {
        SCOPED_TRACE(note);
        // Outstanding resize and layout events are handled first; otherwise the positions measured
        // would be those from before the change of size.
        QCoreApplication::processEvents();
        EXPECT_TRUE(window.rect().contains(window.fraMonitoringSettings->geometry()))
            << window.fraMonitoringSettings->geometry().x() << "," << window.fraMonitoringSettings->geometry().y() << " "
            << window.fraMonitoringSettings->width() << "x" << window.fraMonitoringSettings->height() << " in "
            << window.width() << "x" << window.height();
        EXPECT_TRUE(inView(window.cmdOKSettings));
        QWidget *viewport = window.scrMonitoringSettings->viewport();
        EXPECT_TRUE(inView(viewport));
        // Each button in the scrolled body is brought into the viewport with no extra margin and
        // then has to fit there completely. This allows a panel body taller than the window, but
        // not a control that scrolling cannot reach.
        for (QAbstractButton *b : window.scrMonitoringSettings->widget()->findChildren<QAbstractButton *>()) {
            window.scrMonitoringSettings->ensureWidgetVisible(b, 0, 0);
            const QRect inPort(b->mapTo(viewport, QPoint()), b->size());
            EXPECT_TRUE(viewport->rect().contains(inPort)) << b->objectName().toStdString();
        }
    };
    // The opening size is recorded before the loop changes it. The last entry takes the larger
    // value in each direction: a hint of 300x200 with a minimum of 250x400 would give 300x400.
    const QSize sizes[] = {window.size(), QSize(1016, 504), window.minimumSizeHint().expandedTo(window.minimumSize())};
    for (const QSize &size : sizes) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        // Taken out of the maximised state that an opening sets, so that the size asked for below
        // can take effect.
        window.setWindowState(Qt::WindowNoState);
        window.resize(size);
        // Opened twice at each size, so that a position carried over from the first opening would
        // show. Esc has to close the panel and leave the window open for the next round.
        for (const char *opening : {"first opening", "second opening"}) {
            QTest::mouseClick(window.cmdSettings, Qt::LeftButton);
            ASSERT_TRUE(window.fraMonitoringSettings->isVisibleTo(&window));
            everyControlInView(opening);
            QTest::keyClick(window.fraMonitoringSettings, Qt::Key_Escape);
            QCoreApplication::processEvents();
            ASSERT_FALSE(window.fraMonitoringSettings->isVisibleTo(&window));
        }
    }
    window.resize(1016, 504);
    QTest::mouseClick(window.cmdSettings, Qt::LeftButton);
    // Shrunk without closing the panel, so its position has to follow the resize and cannot rest
    // on what was worked out when it opened.
    window.resize(window.minimumSizeHint().expandedTo(window.minimumSize()));
    everyControlInView("shrunk while on view");

    QCheckBox *section = window.columnBoxes[int(worklist::Column::Section)];
    // At the smallest size the box may be scrolled out of sight, and a mouse click has to land on
    // it. It is also checked to be ticked, because the click only turns the state round.
    window.scrMonitoringSettings->ensureWidgetVisible(section);
    ASSERT_TRUE(section->isChecked());
    QTest::mouseClick(section, Qt::LeftButton);
    QTest::mouseClick(window.cmdOKSettings, Qt::LeftButton);
    EXPECT_FALSE(window.fraMonitoringSettings->isVisibleTo(&window));
    EXPECT_EQ(settings::GetSetting("RADIOLOGY", "RADIOLOGYMONITORINGCOLUMNS", "chkSection"), "0");
    window.close();

    frmStatusPatientList next;
    next.Form_Load();
    EXPECT_FALSE(next.columnBoxes[int(worklist::Column::Section)]->isChecked());
    EXPECT_EQ(next.grdRequest->ColWidth(worklist::Col::Section), 0);
}

// A swatch's colour is kept only by "x"; a cancelled colour dialog changes nothing. Unticking
// "Pending Req" stops the poll at the close of the panel.
TEST_F(DbWorklistWindow, SwatchesAndThePendingPoll)
{
    // The fixture left the poll off; it has to be running before its stop at the close of the
    // panel can be observed.
    window.checkBoxPendingReq->setChecked(true);
    window.cmdSettings->click();
    EXPECT_TRUE(window.Timer1->isActive());
    // An empty answer stands for the cancelled dialog. The second dialog, for the other swatch,
    // answers with a colour, so the two outcomes are checked independently.
    frame().dialogs.expectColor(std::nullopt);
    QTest::mouseClick(window.lblEmailColor, Qt::LeftButton);
    EXPECT_EQ(window.lblEmailColor->palette().color(QPalette::Window), security::toColor(12648447));
    frame().dialogs.expectColor(QColor(0x11, 0x22, 0x33));
    QTest::mouseClick(window.lblImageAvailColor, Qt::LeftButton);
    window.chkImageAvail->setChecked(true);
    window.checkBoxPendingReq->setChecked(false);
    window.cmdOKSettings->click();
    EXPECT_FALSE(window.Timer1->isActive());
    EXPECT_TRUE(window.regEnableWithImageColorCoding);
    // Stored with red in the lowest byte: red 0x11, green 0x22 and blue 0x33 become 0x00332211,
    // kept as the decimal text "3351057".
    EXPECT_EQ(window.strImagecolor, QString::number(0x00332211));
    EXPECT_EQ(settings::GetSetting("RURUVORIRUZERAD", "FRMSTATUSPATIENTLIST", "WithImageColorCoding"),
              QString::number(0x00332211));
}

// "Trans Date" sorts by "SortingDate", twice turns the order round; another header moves the
// mark; a click in a data row never sorts.
TEST_F(DbWorklistWindow, HeaderClicksSortAndMoveTheMark)
{
    ui::show(window);
    window.setWindowState(Qt::WindowNoState);
    window.resize(1200, 700);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.chkAllExams->setChecked(true);
    window.Search();
    auto *table = window.grdRequest->findChild<QTableWidget *>();
    // Clicks the real header of the table inside the grid, 5 pixels in from the section's left
    // edge and at half its height. The event goes to the header's viewport, where a Qt scroll area
    // receives its mouse input, and the position is looked up at each click.
    const auto clickHeader = [table](int col) {
        QHeaderView *header = table->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(col) + 5, header->height() / 2));
    };
    // The click falls on the visible date column but the mark appears on SortingDate, the column
    // actually compared. ">" marks ascending, so the order is 8:00, 9:00, 10:00, or V1, P1, Y1;
    // the second click gives "<" and the reverse.
    clickHeader(worklist::Col::TransDate);
    EXPECT_EQ(window.grdRequest->TextMatrix(0, worklist::Col::SortingDate), "> SortingDate");
    EXPECT_EQ(column(worklist::Col::RequestNum), QStringList({"V1", "P1", "Y1"}));
    clickHeader(worklist::Col::TransDate);
    EXPECT_EQ(window.grdRequest->TextMatrix(0, worklist::Col::SortingDate), "< SortingDate");
    EXPECT_EQ(column(worklist::Col::RequestNum), QStringList({"Y1", "P1", "V1"}));
    clickHeader(worklist::Col::PatientName);
    // The column sorted before gets its bare header back, so a single column carries a mark.
    EXPECT_EQ(window.grdRequest->TextMatrix(0, worklist::Col::SortingDate), "SortingDate");
    EXPECT_EQ(window.grdRequest->TextMatrix(0, worklist::Col::PatientName), "> Patient Name");
    EXPECT_EQ(column(worklist::Col::RequestNum), QStringList({"V1", "Y1", "P1"}));
    QTest::mouseClick(table->viewport(), Qt::RightButton, {}, table->visualRect(table->model()->index(1, 6)).center());
    EXPECT_EQ(column(worklist::Col::RequestNum), QStringList({"V1", "Y1", "P1"}));
}

// The doctor look-ups: an exact code, a pick among several, none; "..." always offers the whole
// list; typing a code empties its name.
TEST_F(DbWorklistWindow, DoctorLookUps)
{
    // D1 and D2 share a surname and are radiologists, while R1 is a resident only. A surname
    // search thus finds two, the full radiologist list also has two, and the resident list is a
    // different one.
    rows::addDoctor(db(), {.doctorId = "D1", .lastName = "CRUZ", .firstName = "ANA", .more = {{"Radiologist", "Y"}}});
    rows::addDoctor(db(), {.doctorId = "D2", .lastName = "CRUZ", .firstName = "BEN", .more = {{"Radiologist", "Y"}}});
    rows::addDoctor(db(), {.doctorId = "R1", .lastName = "LUNA", .firstName = "CARL", .more = {{"Resident", "Y"}}});

    window.txtSearchRadID->setText("D1");
    // An exact code needs no choice, so no list is scripted here. Changing the code afterwards
    // empties the name at once, so that a name never stands beside a code it does not belong to.
    window.LookUpRadiologist();
    EXPECT_EQ(window.txtSearchRadID->text(), "D1");
    EXPECT_EQ(window.txtSearchRadiologistName->text(), "Dr. ANA CRUZ");
    window.txtSearchRadID->setText("D");
    EXPECT_EQ(window.txtSearchRadiologistName->text(), "");

    // The handler is registered before the look-up because the list is handled while that call is
    // still running. Two doctors match the surname; row 0 is the header, so row 2 picks D2.
    frame().windows.onShow<frmSearch>([](frmSearch &list) {
        EXPECT_EQ(list.lblSTitle->text(), "Doctors");
        EXPECT_EQ(list.lblTotal->text(), "2");
        list.grdDispWindow->setRow(2);
        list.cmdSelect_Click();
    });
    window.txtSearchRadID2->setText("CRUZ");
    window.LookUpCoRadiologist();
    EXPECT_EQ(window.txtSearchRadID2->text(), "D2");
    EXPECT_EQ(window.txtSearchRadiologistName2->text(), "Dr. BEN CRUZ");

    // Without a match the message appears and the code is emptied along with the name, leaving no
    // filter that fits nobody.
    frame().messages.expect("Item does not exists.");
    window.txtSearchRadID->setText("ZZ");
    window.LookUpRadiologist();
    EXPECT_EQ(window.txtSearchRadID->text(), "");
    EXPECT_EQ(window.txtSearchRadiologistName->text(), "");

    // "D1" would match exactly, yet the button offers both radiologists, so the text in the box
    // does not narrow its list. Cancelling the list empties the code instead of keeping "D1".
    window.txtSearchRadID->setText("D1");
    frame().windows.onShow<frmSearch>([](frmSearch &list) {
        EXPECT_EQ(list.lblTotal->text(), "2");
        list.cmdCancel->click();
    });
    window.cmdSearchDoctor->click();
    EXPECT_EQ(window.txtSearchRadID->text(), "");

    frame().windows.onShow<frmSearch>([](frmSearch &list) {
        EXPECT_EQ(list.lblSTitle->text(), "Resident Doctors");
        list.grdDispWindow->setRow(1);
        list.cmdSelect_Click();
    });
    window.cmdSearchDoctor2->click();
    // The resident's name is filled in without the "Dr. " that the radiologist fields put in
    // front.
    EXPECT_EQ(window.txtResidentID->text(), "R1");
    EXPECT_EQ(window.txtResident->text(), "CARL LUNA");
}

// Keys: F5 searches, Enter in a text box presses "Search (F5)", an apostrophe becomes a backtick
// (a blank in Exams); Esc closes, logs the exit and stores the place, which the next opening
// restores after maximising.
TEST_F(DbWorklistWindow, KeysCloseAndThePlaceKept)
{
    // The exit remark is written to an existing login row, so one is added for the signed-in user.
    insert("radiology.tbRadiology_UserLogin", {{"EmployeeID", "E100"}, {"LogInDate", TestDatabase::FixedNow},
                                                {"Remarks", ""}});
    ui::show(window);
    window.setWindowState(Qt::WindowNoState);
    window.resize(700, 500);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    window.chkAllExams->setChecked(true);
    QTest::keyClick(window.txtSearch, Qt::Key_F5);
    EXPECT_EQ(column(worklist::Col::RequestNum).size(), 3);
    // Going back to pending lines only makes the second search distinguishable: three lines would
    // remain if Enter did nothing, and P1 alone shows that it searched.
    window.chkAllExams->setChecked(false);
    window.txtSearch->setFocus();
    QTest::keyClick(window.txtSearch, Qt::Key_Return);
    EXPECT_EQ(column(worklist::Col::RequestNum), QStringList({"P1"}));
    // The patient's name keeps the apostrophe typed; the Exams box takes blanks for both marks.
    QTest::keyClicks(window.txtSearch, "O'N");
    EXPECT_EQ(window.txtSearch->text(), "O'N");
    // The Exams box is hidden by default. Storing its key and having the window read its settings
    // again brings it up, so that it can take the keys typed next.
    settings::SaveSetting("RURUVORIRUZERAD", "FRMSTATUSPATIENTLIST", "SEARCHBYEXAM", "1");
    window.regSettings();
    QTest::keyClicks(window.txtExams, "A'B`C");
    EXPECT_EQ(window.txtExams->text(), "A B C");

    QTest::keyClick(window.txtSearch, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(db().query("SELECT Remarks FROM radiology.tbRadiology_UserLogin").text(0, "Remarks"),
              "Exit Retrieve and Inquiry Result Form; ");
    // "0" is the normal state, which the window was given above; closing it maximised would not
    // test the stored width and state in this way.
    EXPECT_EQ(settings::GetSetting("DAV", "frmMonitoringSettings", "WinState"), "0");
    EXPECT_FALSE(settings::GetSetting("DAV", "frmMonitoringSettings", "Width").isEmpty());

    // A stored normal state leaves the opening maximised; a stored minimised one opens minimised.
    frmStatusPatientList next;
    next.Form_Load();
    EXPECT_TRUE(next.windowState().testFlag(Qt::WindowMaximized));
    settings::SaveSetting("DAV", "frmMonitoringSettings", "WinState", "1");
    frmStatusPatientList third;
    third.Form_Load();
    EXPECT_TRUE(third.windowState().testFlag(Qt::WindowMinimized));
}

// The order caption edit is for users with the settings right; a cancelled box empties the
// caption. The ward requests' queue opens modally and leaves the grid as it was.
TEST_F(DbWorklistWindow, OrderCaptionEditAndTheWardQueue)
{
    // No input box is scripted for this first double-click: without the right the caption has to
    // stay unchanged and nothing may be asked.
    QTest::mouseDClick(window.optOrderByFieldName[0], Qt::LeftButton);
    EXPECT_EQ(window.optOrderByFieldName[0]->text(), " Transdate ");

    // The right is granted in the database and the session fields are set before the second
    // double-click, so the same gesture now asks for the field names.
    staff::grantRight(db(), "E100", "A");
    core::state().session.CurrentUser.Connected = true;
    core::state().session.CurrentUser.PasswordDeptCode = "IMG";
    scriptedInputs().expect("DB Field Name(s), separate by comma.", std::nullopt);
    QTest::mouseDClick(window.optOrderByFieldName[0], Qt::LeftButton);
    EXPECT_EQ(window.optOrderByFieldName[0]->text(), "");
    EXPECT_EQ(scriptedInputs().asked().back().title, "Vezarorizi Ruzader Azaduz");

    window.Search();
    // The queue is modal, so the click returns only once the queue has closed; the handler closes
    // it as soon as it is shown.
    frame().windows.onShow<frmNursingRequest>([](frmNursingRequest &queue) { queue.close(); });
    window.cmdResultEntryPR->click();
    EXPECT_EQ(column(worklist::Col::RequestNum), QStringList({"P1"}));
}

// Every second line is shaded from the transaction date on; the state cell keeps its colour and
// the other lines keep theirs.
TEST_F(DbWorklistWindow, ShadingPaintsEverySecondLineFromTheDate)
{
    window.chkAllExams->setChecked(true);
    window.optOrderByFieldName[0]->setChecked(true);
    window.optOrderBy[1]->setChecked(true);
    window.Search();
    // Stops here if the header and three lines are not there, since the checks below address rows
    // 1 to 3 directly.
    ASSERT_EQ(window.grdRequest->Rows(), 4);
    // Reading a colour moves the grid's current cell, because CellBackColor has no arguments for a
    // position.
    const auto back = [this](int row, int col) {
        window.grdRequest->setRow(row);
        window.grdRequest->setCol(col);
        return window.grdRequest->CellBackColor();
    };
    // One cell's colour serves as the reference for all unshaded cells of rows 1 and 3, which
    // holds because no row colouring is switched on in this test.
    const QColor before = back(1, worklist::Col::TransDate);
    const QColor pendingState = back(2, worklist::Col::Caption);
    window.ShadeAlternateRows();
    const QColor shade = security::toColor(0x00C0FFFF);
    // Of the three lines only the second is shaded, across all columns from the date to the last
    // one. The state cell lies outside that range and is compared with its own earlier colour
    // after the loop.
    for (int col = worklist::Col::TransDate; col < window.grdRequest->Cols(); ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(back(2, col), shade);
        EXPECT_EQ(back(1, col), before);
        EXPECT_EQ(back(3, col), before);
    }
    EXPECT_EQ(back(2, worklist::Col::Caption), pendingState);
}

// The sort with an explicit order: the given order wins; without one the column sorted last
// turns descending and another column sorts ascending; the mark follows the order and leaves the
// column sorted before.
TEST_F(DbWorklistWindow, SortGridSortsInTheOrderAskedAndMovesTheMark)
{
    window.chkAllExams->setChecked(true);
    window.Search();
    FlexGrid &grid = *window.grdRequest;
    // The bare headers are read before the first sort, while they carry no mark, to build the
    // expected texts from.
    const QString nameHeader = grid.TextMatrix(0, worklist::Col::PatientName);
    const QString requestHeader = grid.TextMatrix(0, worklist::Col::RequestNum);
    // The cases build on each other and must keep their order: an order of 0 means none was asked,
    // and the direction then depends on the column of the case before. The fourth case stays
    // descending although the third already was, so repeating a column gives descending and does
    // not alternate. An empty request list leaves the sequence unchecked for the numeric sorts.
    const struct
    {
        const char *note;
        int col, order;
        bool numeric;
        QStringList requests;
        const char *mark;
        int sortValue;
    } cases[] = {
        {"descending by name, asked", worklist::Col::PatientName, FlexGrid::GenericDescending, false,
         {"P1", "Y1", "V1"}, "< ", FlexGrid::GenericDescending},
        {"another column, no order", worklist::Col::RequestNum, 0, false, {"P1", "V1", "Y1"}, "> ",
         FlexGrid::GenericAscending},
        {"the same column again", worklist::Col::RequestNum, 0, false, {"Y1", "V1", "P1"}, "< ",
         FlexGrid::GenericDescending},
        {"the same column as numbers", worklist::Col::RequestNum, 0, true, {}, "< ", FlexGrid::NumericDescending},
        {"numbers, another column", worklist::Col::PatientName, 0, true, {}, "> ", FlexGrid::NumericAscending},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.note);
        window.SortGrid(c.col, c.order, c.numeric);
        if (!c.requests.isEmpty()) {
            EXPECT_EQ(column(worklist::Col::RequestNum), c.requests);
        }
        EXPECT_EQ(ModFunc::SortColumn(grid), c.col);
        EXPECT_EQ(ModFunc::SortOrder(grid), c.sortValue);
        const QString header = c.col == worklist::Col::PatientName ? nameHeader : requestHeader;
        const QString other = c.col == worklist::Col::PatientName ? requestHeader : nameHeader;
        // The mark is put in front of the bare header, so a repeated sort has to replace the old
        // mark; "< > " followed by the name would fail here.
        EXPECT_EQ(grid.TextMatrix(0, c.col), c.mark + header);
        EXPECT_EQ(grid.TextMatrix(0, c.col == worklist::Col::PatientName ? worklist::Col::RequestNum
                                                                         : worklist::Col::PatientName),
                  other);
        EXPECT_FALSE(grid.isHidden());
    }
}

// The window's unload takes off a wheel hook it carries; unhooking a window without one changes
// nothing.
TEST_F(DbWorklistWindow, UnloadTakesOffTheWheelHook)
{
    // Comes first, while no hook is in place, to show that taking off a missing hook is harmless
    // to the window.
    modMouseWheelHook::UnhookMouseWheel(window);
    EXPECT_FALSE(modMouseWheelHook::IsMouseWheelHooked(window));
    // The handler holds a pointer to the fixture and calls into its window, so a hook that
    // outlived the window would call a destroyed object. That is why closing through reject() has
    // to remove it.
    modMouseWheelHook::HookMouseWheel(window, [this](int keys, int rotation, int x, int y) {
        window.MouseWheel(keys, rotation, x, y);
    });
    EXPECT_TRUE(modMouseWheelHook::IsMouseWheelHooked(window));
    window.reject();
    EXPECT_FALSE(modMouseWheelHook::IsMouseWheelHooked(window));
}

} // namespace
