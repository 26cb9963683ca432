/*
 * Exercises what a worklist does with a chosen line: opening it for results, e-mailing it,
 * printing the list and releasing a result. The first tests call plain decision functions with
 * tables of cells. The later ones drive a frmStatusPatientList window over a seeded test database,
 * where the fixture swaps the result window and the e-mail service for recorders, so a click ends
 * in a list the test can read. Expected messages, typed answers and preview handlers are scripted
 * before the click that raises them and verified afterwards. The tests also work through the
 * shared core::state(), so settings that a case depends on are set again before it runs.
 */
#include "worklists/WorklistActions.h"
#include "worklists/WorklistSearch.h"
#include "worklists/frmStatusPatientList.h"

#include "core/State.h"
#include "platform/components/Components.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "platform/ui/FlexGrid.h"
#include "reports/ReportLauncher.h"
#include "reports/frmReport.h"
#include "results/email/ResultEmail.h"
#include "results/entry/frmResultEntry.h"
#include "support/ReportText.h"
#include "support/Rows.h"
#include "support/ScriptedInputs.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"
#include "platform/settings/UserSettings.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

namespace {

using worklist::Col::Count;

// The image archive's eight digits become month/day/year only with its status on; anything
// else reaches the result window as the cell holds it.
TEST(WorklistActions, ProcedureDateForTheResultWindow)
{
    // The last two rows guard the edges of the eight-digit rule: "2026120" has seven digits, and
    // "2026120A" has eight characters but ends in a letter, so both come back unchanged.
    const struct
    {
        const char *cell;
        bool imageStatus;
        const char *expected;
    } cases[] = {
        {"20261205", true, "12/05/2026"},
        {"20261205", false, "20261205"},
        {"", true, ""},
        {"12/14/2026", true, "12/14/2026"},
        {"12/14/2026", false, "12/14/2026"},
        {"2026120", true, "2026120"},
        {"2026120A", true, "2026120A"},
    };
    for (const auto &c : cases) {
        // The trace shows just the cell, so the two rows for "20261205" are told apart by the
        // value expected: 12/05/2026 with the status on, the raw digits with it off.
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(worklist::procedureDateForResult(c.cell, c.imageStatus), c.expected);
    }
}

// Email's decision over the Status, Is Released and Is Request Email cells and the charge
// setting.
TEST(WorklistActions, EmailSendsVerifiedOrReleasedLinesByTheirCharge)
{
    // These texts are compared whole with the messages the decision returns, so a change of
    // wording there has to be made here too.
    const QString notVerified = "Unable to send. Request is not yet been verified.";
    const QString sent = "Result already been sent";
    const QString noCharge = "This request has no E-mail charge.";
    const struct
    {
        // The cells are the raw grid texts. Blanks around the released cell are ignored, so " 1 "
        // counts as released, while the status is compared exactly and " V" is refused. A released
        // value of "2" does not stand in for verification: with status "Re" it is still refused.
        const char *note, *status, *released, *email;
        bool chargeRequired;
        QStringList messages;
        // A message does not mean a refusal. A verified line without the mark gives the no-charge
        // message and is still sent, without charge, when a charge is required; when none is
        // required the same line is held back with NoChargeNotSent.
        bool send, withCharge;
    } cases[] = {
        {"pending", "X", "", "0", false, {notVerified}, false, false},
        {"draft with the mark", "Y", "", "1", true, {notVerified}, false, false},
        {"verified with the mark", "V", "", "1", false, {}, true, true},
        {"verified without the mark", "V", "", "0", false, {worklist::NoChargeNotSent}, false, false},
        {"verified without the mark, charge required", "V", "", "0", true, {noCharge}, true, false},
        {"released with the mark", "Re", " 1 ", "1", false, {sent}, true, true},
        {"e-mailed before, verified, with the mark", "V", "2", "1", false, {sent}, true, true},
        {"e-mailed without a charge, not verified", "Re", "2", "0", true, {notVerified}, false, false},
        {"released without the mark, charge required", "Re", "1", "0", true, {noCharge}, true, false},
        {"verified code with blanks is not V", " V", "", "1", false, {notVerified}, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.note);
        const worklist::EmailStep step = worklist::emailStep(c.status, c.released, c.email, c.chargeRequired);
        EXPECT_EQ(step.messages, c.messages);
        EXPECT_EQ(step.send, c.send);
        EXPECT_EQ(step.withCharge, c.withCharge);
    }
}

// Builds a full-width row of Count cells, so that printRows can index any worklist column, and
// fills just the four that the print tests look at.
QStringList gridRow(const QString &hospNum, const QString &name, const QString &sortable)
{
    QStringList row;
    for (int i = 0; i < Count; ++i)
        row << QString();
    row[worklist::Col::HospNum] = hospNum;
    row[worklist::Col::PatientName] = name;
    // The date is year-first text with a 24-hour time, so comparing it as text gives the order of
    // time.
    row[worklist::Col::TransDate] = sortable;
    row[worklist::Col::TimeVerified] = "10:01:00";
    return row;
}

// The four orders: a line of the last century sorts before this one's (the date's own text),
// equal names keep the search's order.
TEST(WorklistActions, PrintRowsFollowTheSortCode)
{
    // The arguments are date chosen, name chosen and ascending. With neither field chosen the code
    // falls to 4, the descending name order, even though ascending is true.
    EXPECT_EQ(worklist::printSortCode(true, false, true), 1);
    EXPECT_EQ(worklist::printSortCode(true, false, false), 2);
    EXPECT_EQ(worklist::printSortCode(false, true, true), 3);
    EXPECT_EQ(worklist::printSortCode(false, true, false), 4);
    EXPECT_EQ(worklist::printSortCode(false, false, true), 4);

    // H1 and H3 share a name but differ in time, and H2 has a lower-case name and an older date.
    // That makes ties, letter case and the turn of the century all visible in the order of three
    // rows.
    const std::vector<QStringList> grid = {gridRow("H1", "CRUZ, B", "2026/03/10 09:00:00"),
                                           gridRow("H2", "abad, a", "1999/12/31 23:00:00"),
                                           gridRow("H3", "CRUZ, B", "2026/03/10 08:00:00")};
    const auto hospNums = [&](int code) {
        const db::Recordset rows = worklist::printRows(grid, code);
        QStringList texts;
        for (int r = 0; r < rows.count(); ++r)
            texts << rows.text(r, "HospNum");
        return texts;
    };
    // By date, H2 of 1999 comes first, then H3 at 08:00, then H1 at 09:00; code 2 is the exact
    // reverse. By name, "abad" precedes "CRUZ" although lower case, so case is ignored. H1 stays
    // ahead of H3 under both 3 and 4: descending order does not turn ties round.
    EXPECT_EQ(hospNums(1), QStringList({"H2", "H3", "H1"}));
    EXPECT_EQ(hospNums(2), QStringList({"H1", "H3", "H2"}));
    EXPECT_EQ(hospNums(3), QStringList({"H2", "H1", "H3"}));
    EXPECT_EQ(hospNums(4), QStringList({"H1", "H3", "H2"}));
    const db::Recordset rows = worklist::printRows(grid, 1);
    // Both the names and their order are checked; the names differ from the grid's column
    // identifiers, and rows.text looks cells up by them.
    EXPECT_EQ(rows.columns(), QStringList({"HospNum", "Patient Name", "Procedure Name", "Transaction Date", "Age",
                                           "Transcribedby", "Verifiedby", "Time Verified"}));
    EXPECT_EQ(rows.text(0, "Time Verified"), "10:01:00");
}

// The result-entry component as the worklist leaves it, each member as set when shown.
struct ComponentMembers
{
    // A pointer, not a copy, so the test can check that the component was given the session's own
    // CurrentUser object.
    const core::SessionUser *DataConnection;
    QString RevenueID, RequestNum, HospitalName, HospitalAddress, HospitalTitle, Gtype, DefaultRadioId, DefaultRadio;
};
class RecordingResultEntry final : public Reportia::clsResultEntry
{
public:
    // Copies the members at the moment of showing, so values set after the call would not appear
    // in the record and a missing assignment before it would.
    void ShowResultEntry() override
    {
        shown.push_back({DataConnection, RevenueID, RequestNum, HospitalName, HospitalAddress, HospitalTitle, Gtype,
                         DefaultRadioId, DefaultRadio});
    }
    std::vector<ComponentMembers> shown;
};

class RecordingEmail final : public results::ResultEmailService
{
public:
    // Stores the request instead of sending it, which lets a test count the e-mails and read their
    // fields.
    void send(const results::ResultEmail &email) override { sent.push_back(email); }
    std::vector<results::ResultEmail> sent;
};

// An X-ray line and a CT line of today, the X-ray exam XR009 entered in a form of its own.
class DbWorklistActions : public DbSessionTest
{
protected:
    DbWorklistActions()
    {
        // Fixes the database's time at 15:00 on 10 March 2026, so the lines stamped 09:00 and
        // 09:30 belong to the current day whenever the tests run.
        db().setFixedNow(QDateTime(QDate(2026, 3, 10), QTime(15, 0)));
        core::State &s = core::state();
        rows::addEmployee(db(), {.code = "E100"});
        rows::addDepartment(db(), {.gtype = 2, .revenueId = "XR"});
        rows::addDepartment(db(), {.gtype = 3, .revenueId = "CT", .form = "frmCT", .sectionName = "CT-SCAN"});
        rows::addExam(db(), {.revenueId = "XR", .itemId = "XR009", .more = {{"FORMTYPE", "BIRADS"}}});
        rows::addExam(db(), {.revenueId = "XR", .itemId = "XR001"});
        s.session.CurrentUser.employeecode = "E100";
        s.session.UserEmployeeCode = "E100";
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentGtype = "2";
        s.rights.RightPreviousResults = true;
        s.hospital.HospitalName = "General Hospital";
        s.hospital.HospitalAddress = "Main Street";
        s.hospital.HospitalExtraLine = "Imaging";
        rows::addRequestLine(db(), {.requestNum = "P1", .hospNum = "H1", .status = "X",
                                    .transDate = QDateTime(QDate(2026, 3, 10), QTime(9, 0))});
        rows::addRequestLine(db(), {.table = "radiology.tbCTRequest", .requestNum = "C1", .hospNum = "H2",
                                    .status = "X", .transDate = QDateTime(QDate(2026, 3, 10), QTime(9, 30))});
        // Written before Form_Load so that the stored column setting is already in place when the
        // form loads.
        settings::SaveSetting("RADIOLOGY", "RADIOLOGYMONITORINGCOLUMNS", "checkBoxPendingReq", "0");
        window.Form_Load();
        // Records the line before answering, so a window that refuses to open still leaves an
        // entry in opened. A test can thus tell a refused window from a line that never got that
        // far.
        window.openResultWindow = [this](const results::ResultLine &line) {
            opened.push_back(line);
            return windowOpens;
        };
        // The call installs the recorder and returns the service it replaced, which the destructor
        // puts back.
        previousEmail = results::setResultEmailService(&email);
    }
    ~DbWorklistActions() override
    {
        // The recorder is a member of this fixture. Putting the old service back in the
        // destructor's body happens before the members are destroyed, so no pointer to a dead
        // recorder stays behind.
        results::setResultEmailService(previousEmail);
        // The shared state outlives the fixture, so the connection pointer is cleared here and not
        // carried into the next test.
        core::state().session.CurrentUser.SQLConnection = nullptr;
    }

    // Puts one line in the grid, chosen as the user would.
    void showLine(const std::vector<std::pair<int, QString>> &set)
    {
        // AddItem takes one text with the cells parted by tabs, so a blank is needed for each
        // column not given; otherwise later cells would slide to the left. A cell text must not
        // hold a tab itself.
        QStringList cells;
        for (int i = 0; i < window.grdRequest->Cols(); ++i)
            cells << QString();
        for (const auto &[col, text] : set)
            cells[col] = text;
        // Cutting the grid to its header row drops the line of the case before, so the added line
        // is row 1 and the tests can read it there.
        window.grdRequest->setRows(1);
        window.grdRequest->AddItem(cells.join('\t'));
        window.grdRequest->setRow(1);
    }

    QString mark(const QString &table, const QString &request)
    {
        // A table name cannot be a bound parameter in SQL, so it is placed in the text, while the
        // request number is bound.
        return db().query(QString("SELECT isResultOngoing FROM %1 WHERE RequestNum = :r").arg(table), {{":r", request}})
            .text(0, "isResultOngoing");
    }

    frmStatusPatientList window;
    std::vector<results::ResultLine> opened;
    bool windowOpens = true;
    RecordingEmail email;
    results::ResultEmailService *previousEmail = nullptr;
};

// Select over the line's cells and settings: refusals before any mark, the mark only for an
// opened window, the section made current with its setup, the component for a form type.
TEST_F(DbWorklistActions, SelectOpensMarksOrRefuses)
{
    using namespace worklist::Col;
    // The defaults describe a line of which nothing comes: no message, no window, no mark, and the
    // section still XR. A case lists values up to the last one that differs, so the order of the
    // fields matters.
    struct Case
    {
        const char *note;
        std::vector<std::pair<int, QString>> cells;
        int row = 1;
        bool ongoing = true;
        // The holder written to the X-ray lines before the click; empty means nobody has the line
        // open.
        const char *heldBy = "";
        std::optional<ui::Answer> overwrite;
        const char *message = "";
        bool component = false;
        bool opens = false;
        // For an X-ray line, empty means the mark is as heldBy left it; for the CT line it means
        // no mark at all.
        const char *markAfter = "";
        const char *departmentAfter = "XR";
    };
    // The cases also pin the order of the checks. A cancelled CT line has already made CT the
    // current section when it is refused, while a line with an empty accession cell leaves XR
    // current although its section cell says CT. The overwrite question is expected for the user's
    // own mark E100 but not for E200.
    const Case cases[] = {
        {"pending line of the current section",
         {{Status, "X"}, {HospNum, "H1"}, {ItemCode, "XR001"}, {RequestNum, "P1"}, {Section, "XR"}},
         1, true, "", {}, "", false, true, "E100"},
        {"pending line, ongoing mark off",
         {{Status, "X"}, {HospNum, "H1"}, {ItemCode, "XR001"}, {RequestNum, "P1"}, {Section, "XR"}},
         1, false, "", {}, "", false, true, ""},
        {"a line of another section",
         {{Status, "X"}, {HospNum, "H2"}, {ItemCode, "CT001"}, {RequestNum, "C1"}, {Section, "CT"}},
         1, true, "", {}, "", false, true, "E100", "CT"},
        {"cancelled line of another section: switched, refused, unmarked",
         {{Status, "R"}, {HospNum, "H2"}, {ItemCode, "CT001"}, {RequestNum, "C1"}, {Section, "CT"}},
         1, true, "", {}, "This Request is Cancelled.", false, false, "", "CT"},
        {"examination under way",
         {{Status, "Ex "}, {HospNum, "H1"}, {ItemCode, "XR001"}, {RequestNum, "P1"}, {Section, "XR"}},
         1, true, "", {}, "This Request is Ongoing."},
        {"empty accession cell", {{Status, "X"}, {HospNum, "H1"}, {Section, "CT"}}, 1, true},
        {"the header row", {}, 0, true, "", {}, "No data selected."},
        {"held by the user, Yes",
         {{Status, "ONGOING"}, {HospNum, "H1"}, {ItemCode, "XR001"}, {RequestNum, "P1"}, {Section, "XR"}},
         1, true, "E100", ui::Answer::Yes, "", false, true, "E100"},
        {"held by the user, No",
         {{Status, "ONGOING"}, {HospNum, "H1"}, {ItemCode, "XR001"}, {RequestNum, "P1"}, {Section, "XR"}},
         1, true, "E100", ui::Answer::No, "", false, false, "E100"},
        {"held by another user: opens, the mark stays the holder's",
         {{Status, "ONGOING"}, {HospNum, "H1"}, {ItemCode, "XR001"}, {RequestNum, "P1"}, {Section, "XR"}},
         1, true, "E200", {}, "", false, true, "E200"},
        {"form type, component created",
         {{Status, "X"}, {HospNum, "H1"}, {ItemCode, "XR009"}, {RequestNum, "P1"}, {Section, "XR"}},
         1, true, "", {}, "", true, false, ""},
        {"form type, no component",
         {{Status, "X"}, {HospNum, "H1"}, {ItemCode, "XR009"}, {RequestNum, "P1"}, {Section, "XR"}},
         1, true, "", {}, "result-entry component, which is not set up", false, false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.note);
        core::State &s = core::state();
        s.ris.RisResultOngoing = c.ongoing;
        // A CT case leaves the department switched, so each case starts again from XR with type 2.
        // SetupJustLoaded is cleared as well; otherwise a true value from an earlier case would
        // pass for a setup loaded by this one.
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentGtype = "2";
        s.setup.SetupJustLoaded = false;
        db().execute("UPDATE radiology.tbXRRequest SET isResultOngoing = :m", {{":m", c.heldBy}});
        db().execute("UPDATE radiology.tbCTRequest SET isResultOngoing = ''");
        opened.clear();
        // The raw pointer is kept to read the record after the click, while the global holder owns
        // the object and deletes it when it is reset.
        auto *component = new RecordingResultEntry;
        components::globals().ResultEntryComponent.reset(component);
        // The case that expects the missing-component message is picked by its text. The recorder
        // is deleted there, so the pointer must not be used afterwards; that case has its
        // component flag off, which keeps the later block from reading it.
        if (QString(c.message).contains("component"))
            components::globals().ResultEntryComponent.reset();
        showLine(c.cells);
        // showLine has selected row 1, so the header case has to move the selection back to row 0.
        if (c.row == 0)
            window.grdRequest->setRow(0);
        // The question is answered while the click is still running, so the answer must be queued
        // first. Cases without one expect no question.
        if (c.overwrite)
            frame().messages.expect("Warning!\r\n\r\nYou have a current entry ongoing.\r\nOverwrite?", *c.overwrite);
        if (*c.message)
            frame().messages.expect(c.message);

        window.cmdSelectPatient_Click();

        frame().messages.verify();
        // A form-type line counts as not opened here: it goes to the component, not to the result
        // window, and it gets no ongoing mark.
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
        EXPECT_EQ(s.department.CurrentRevenueID, c.departmentAfter);
        if (QString(c.departmentAfter) == "CT") {
            // The type comes from the CT department row the fixture added with gtype 3, which
            // shows that the whole section was switched and not just its code.
            EXPECT_EQ(s.department.CurrentDepartmentGtype, "3");
            EXPECT_TRUE(s.setup.SetupJustLoaded);
        }
        // Row 1 is read even when the header was selected. The header case and the empty accession
        // case have no request number, so there is no stored line whose mark could be checked.
        const QString request = window.grdRequest->TextMatrix(1, RequestNum);
        if (!request.isEmpty()) {
            const bool ct = request == "C1";
            const QString held = ct ? mark("radiology.tbCTRequest", request) : mark("radiology.tbXRRequest", request);
            EXPECT_EQ(held, QString(c.markAfter).isEmpty() && !ct ? QString(c.heldBy) : QString(c.markAfter));
        }
        if (c.component) {
            // Stops the test if the component was not shown exactly once, since front() on an
            // empty list would be undefined.
            ASSERT_EQ(component->shown.size(), 1u);
            const ComponentMembers &m = component->shown.front();
            EXPECT_EQ(m.RevenueID, "XR");
            EXPECT_EQ(m.RequestNum, "P1");
            EXPECT_EQ(m.DataConnection, &s.session.CurrentUser);
            EXPECT_EQ(m.HospitalName, "General Hospital");
            EXPECT_EQ(m.HospitalAddress, "Main Street");
            EXPECT_EQ(m.HospitalTitle, "Imaging");
            EXPECT_EQ(m.Gtype, "2");
        }
        if (c.opens) {
            // The opened line is compared with the grid cells it came from, so the same checks
            // serve both the X-ray and the CT cases.
            EXPECT_EQ(opened.front().requestNum, window.grdRequest->TextMatrix(1, RequestNum));
            EXPECT_EQ(opened.front().revenueId, window.grdRequest->TextMatrix(1, Section));
            EXPECT_EQ(opened.front().hospNum, window.grdRequest->TextMatrix(1, HospNum));
            EXPECT_EQ(opened.front().status, window.grdRequest->TextMatrix(1, Status));
            EXPECT_EQ(s.handover.LineRevenueID, opened.front().revenueId);
        }
    }
}

// A window that refuses to open leaves the line unmarked; the procedure date reaches it as
// month/day/year with the image status on.
TEST_F(DbWorklistActions, SelectMarksOnlyAnOpenedWindowAndHandsTheDate)
{
    using namespace worklist::Col;
    core::state().ris.RisResultOngoing = true;
    core::state().ris.RisImageStatus = true;
    windowOpens = false;
    showLine({{Status, "X"}, {HospNum, "H1"}, {ItemCode, "XR001"}, {RequestNum, "P1"}, {Section, "XR"},
              {ProcedureDate, "20261205"}});
    window.cmdSelectPatient_Click();
    // The opener was called once and said no, so the empty mark below shows that marking waits for
    // a successful opening.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front().procedureDate, "12/05/2026");
    EXPECT_EQ(mark("radiology.tbXRRequest", "P1"), "");
}

// The searched pending line, double-clicked, then listed as "ONGOING" with all states.
TEST_F(DbWorklistActions, ASearchedLineOpensAndListsAsOngoing)
{
    core::state().ris.RisResultOngoing = true;
    window.Search();
    // Two rows are the header and P1; the CT line C1 is not listed while XR is the current
    // section.
    ASSERT_EQ(window.grdRequest->Rows(), 2);
    window.grdRequest->setRow(1);
    window.grdRequest_DblClick();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front().requestNum, "P1");
    EXPECT_EQ(opened.front().procedureDate, "03/10/2026");
    // The opening has marked P1 as held by E100, so the list is now searched with all states, and
    // the status cell reads "ONGOING" in place of the stored "X".
    window.chkAllExams->setChecked(true);
    window.Search();
    EXPECT_EQ(window.grdRequest->TextMatrix(1, worklist::Col::Status), "ONGOING");
    // A part of the message is enough to match it. Answering No leaves the count of opened lines
    // at one.
    frame().messages.expect("Overwrite?", ui::Answer::No);
    window.grdRequest->setRow(1);
    window.cmdSelectPatient->click();
    EXPECT_EQ(opened.size(), 1u);
}

// Email reaches the service with the line's numbers and charge, from the line's section; a
// refused line and a search in progress send nothing. What it does is decided by the line as
// stored: one e-mailed since the list was loaded is said to have been sent already.
TEST_F(DbWorklistActions, EmailSendsFromTheLinesSection)
{
    using namespace worklist::Col;
    core::State &s = core::state();
    s.ris.RisEmailResults = true;
    // The stored line is changed as well as the grid cells, because the e-mail decision reads the
    // line from the database; a grid that merely says "V" would not be enough.
    db().execute("UPDATE radiology.tbCTRequest SET Status = 'V', verifydate = :at, EmailResult = '1' "
                 "WHERE RequestNum = 'C1'",
                 {{":at", QDateTime(QDate(2026, 3, 10), QTime(10, 0))}});
    // The admission number has a leading blank on purpose: the service is expected to receive
    // "24001".
    showLine({{Status, "V"}, {AdmissionNumber, " 24001"}, {HospNum, "H2"}, {RequestNum, "C1"}, {Section, "CT"},
              {IsRequestEmail, "1"}});
    window.cmdESend_Click();
    ASSERT_EQ(email.sent.size(), 1u);
    EXPECT_EQ(email.sent[0].gtype, "3");
    EXPECT_EQ(email.sent[0].hospNum, "H2");
    EXPECT_EQ(email.sent[0].requestNum, "C1");
    EXPECT_EQ(email.sent[0].idNum, "24001");
    EXPECT_TRUE(email.sent[0].withCharge);
    EXPECT_EQ(s.department.CurrentRevenueID, "CT");
    EXPECT_TRUE(s.setup.SetupJustLoaded);

    // The refusal leaves CT as the current section although this line is of XR. E-mail checks the
    // line before switching, unlike Select, which switches before it refuses a cancelled line.
    showLine({{Status, "Y"}, {HospNum, "H1"}, {RequestNum, "P1"}, {Section, "XR"}, {IsRequestEmail, "1"}});
    frame().messages.expect("Unable to send. Request is not yet been verified.");
    window.cmdESend_Click();
    EXPECT_EQ(email.sent.size(), 1u);
    EXPECT_EQ(s.department.CurrentRevenueID, "CT");

    showLine({{Status, "V"}, {HospNum, "H1"}, {RequestNum, "P1"}, {Section, "XR"}, {IsRequestEmail, "1"}});
    // A hidden grid is how a search in progress looks to the actions; the click returns without a
    // message, and the count stays at one.
    window.grdRequest->setVisible(false);
    window.cmdESend_Click();
    EXPECT_EQ(email.sent.size(), 1u);
    window.grdRequest->setVisible(true);

    // C1 e-mailed since the list was loaded: its row still reads unreleased.
    rows::addResult(db(), {.table = "radiology.tbCTResult", .requestNum = "C1", .hospNum = "H2", .released = "1"});
    // The released cell is left empty as in a stale list, so the message expected below can come
    // just from the stored result.
    showLine({{Status, "V"}, {AdmissionNumber, "24001"}, {HospNum, "H2"}, {RequestNum, "C1"}, {Section, "CT"},
              {IsRequestEmail, "1"}});
    frame().messages.expect("Result already been sent");
    window.cmdESend_Click();
    frame().messages.verify();
    // The message informs and does not stop the sending: the second e-mail goes out after it.
    EXPECT_EQ(email.sent.size(), 2u);
}

// The program's own service: a patient it cannot find gets nothing sent and nothing marked.
TEST_F(DbWorklistActions, EmailOfAnUnknownPatientSendsNothing)
{
    // A null service takes the recorder away, so the call reaches the program's own. The fixture's
    // destructor still restores the service that was there before the test.
    results::setResultEmailService(nullptr);
    // Gives P1 a result row, so there is something that could be marked; its isReleased must still
    // be null after the failed send.
    rows::addResult(db(), {.requestNum = "P1", .hospNum = "H1"});
    frame().messages.expect("Patient information not Found. (Ref : spRadio_PatientInfo)");
    ModFunc::EmailResult("2", "H1", "P1", "", true);
    EXPECT_TRUE(db().query("SELECT isReleased FROM radiology.tbXRResult").isNull(0, "isReleased"));
}

// The print list: the lines the grid shows for the same filters, in its order, with the title
// and the sort code; a failing search shows its error and no report.
class DbWorklistPrint : public DbWorklistActions
{
protected:
    DbWorklistPrint()
    {
        // The preview needs its report template, which is looked for under the application path,
        // so the path is pointed at the source tree. The call returns the old path for the
        // destructor to restore.
        previousPath = ModFunc::setAppPath(QString::fromUtf8(TEST_SOURCE_DIR));
        // With P1 at 09:00, the X-ray lines in order of time are H3 at 08:00, H5 at 08:01:40, H1
        // at 09:00 and H4 at 10:00. The stored order differs, so a list left unsorted would show.
        const QDateTime today(QDate(2026, 3, 10), QTime(8, 0));
        rows::addRequestLine(db(), {.requestNum = "V1", .hospNum = "H3", .status = "V", .transDate = today,
                                    .more = {{"LastName", "ABAD"}, {"verifydate", today.addSecs(60)},
                                             {"verifiedby", "E100"}, {"EmailResult", "1"}}});
        rows::addRequestLine(db(), {.requestNum = "Y1", .hospNum = "H4", .status = "Y", .transDate = today.addSecs(7200),
                                    .more = {{"LastName", "MORALES"}, {"transcribedby", "E100"}}});
        rows::addRequestLine(db(), {.requestNum = "V2", .hospNum = "H5", .status = "V", .transDate = today.addSecs(100),
                                    .more = {{"LastName", "BAUTISTA"}, {"verifydate", today.addSecs(160)}}});
    }
    ~DbWorklistPrint() override { ModFunc::setAppPath(previousPath); }

    QStringList gridHospNums() const
    {
        QStringList texts;
        // Starts at 1 because row 0 is the header.
        for (int row = 1; row < window.grdRequest->Rows(); ++row)
            texts << window.grdRequest->TextMatrix(row, worklist::Col::HospNum);
        return texts;
    }

    struct Printed
    {
        QStringList hospNums;
        QVariantList parameters;
        bool exportShown = false;
    };
    // Prints with the title answered (nullopt: cancelled) and reads the preview.
    std::optional<Printed> print(std::optional<QString> title)
    {
        // Filled by the handler below, so an empty value after the click means that no preview was
        // shown.
        std::optional<Printed> printed;
        scriptedInputs().expect("Report Title ", title);
        frame().windows.onShow<frmReport>([&](frmReport &preview) {
            Printed p;
            EXPECT_EQ(preview.windowTitle(), "Patients Monitoring Print List");
            // The report is read from the shared handover while its preview is open, so the
            // parameters are those this print was given.
            const report::Report &r = *core::state().handover.CurrentReport;
            for (int i = 0; i < r.parameterCount(); ++i)
                p.parameters << r.parameterValue(i);
            for (const QString &line : reporttext::documentLines(*preview.document())) {
                const QString first = line.section(" | ", 0, 0);
                // Picks the data lines out of the document by their first cell: two characters, an
                // H and a digit. Titles and headings drop out, and so would a longer number such
                // as "H10", so the test patients must keep to H0 through H9.
                if (first.size() == 2 && first.startsWith('H') && first[1].isDigit())
                    p.hospNums << first;
            }
            p.exportShown = preview.cmdExport->isVisibleTo(&preview);
            // The record is complete and stored before the close button is pressed, so nothing is
            // read from a preview that is closing.
            printed = p;
            preview.cmdClose->click();
        });
        window.mnuPrintGrid_Click();
        frame().windows.verify();
        const ui::InputRequest &asked = scriptedInputs().asked().back();
        EXPECT_EQ(asked.title, "Patients Monitoring Print List");
        // The box opens with a default title, so the title the tests answer with replaces a text
        // that was already there.
        EXPECT_EQ(asked.defaultText, "Report Title");
        return printed;
    }

    QString previousPath;
};

TEST_F(DbWorklistPrint, PrintsWhatTheGridShowsForTheSameFilters)
{
    core::state().rights.RightPrintWorklist = true;
    core::state().ris.RisEmailResults = true;
    const struct
    {
        const char *note;
        // The filters add up from case to case on the same window, so the order of the cases
        // matters. The second sets no sort field and relies on the date chosen by the first, and
        // the last keeps every state and the descending name order, hence its code of 4.
        std::function<void()> filters;
        int sortCode;
    } cases[] = {
        {"pending, the date ascending",
         [&] {
             window.optOrderByFieldName[0]->setChecked(true);
             window.optOrderBy[0]->setChecked(true);
         },
         1},
        {"every state, the date descending",
         [&] {
             window.chkAllExams->setChecked(true);
             window.optOrderBy[1]->setChecked(true);
         },
         2},
        {"verified, the name ascending",
         [&] {
             window.chkAllExams->setChecked(false);
             window.optPending->setChecked(false);
             window.optVerified->setChecked(true);
             window.optOrderByFieldName[1]->setChecked(true);
             window.optOrderBy[0]->setChecked(true);
         },
         3},
        {"every state, the name descending",
         [&] {
             window.chkAllExams->setChecked(true);
             window.optOrderBy[1]->setChecked(true);
         },
         4},
        {"for e-mail only", [&] { window.chkForEmail->setChecked(true); }, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.note);
        c.filters();
        window.Search();
        // The grid is read before printing, so the printed numbers are held against what the user
        // saw at the moment of the click.
        const QStringList shown = gridHospNums();
        const std::optional<Printed> printed = print(QString("Morning list"));
        ASSERT_TRUE(printed);
        EXPECT_EQ(printed->hospNums, shown);
        // The parameters are matched by position: hospital name, address, title and sort code.
        EXPECT_EQ(printed->parameters, (QVariantList{"General Hospital", "Main Street", "Morning list", c.sortCode}));
        EXPECT_TRUE(printed->exportShown);
    }
    // After the last filter one line is left, V1 of H3, the X-ray line stored with EmailResult
    // "1". Naming it also shows that grid and print did not agree merely by both being empty.
    EXPECT_EQ(gridHospNums(), QStringList({"H3"}));
}

TEST_F(DbWorklistPrint, ACancelledTitlePrintsAnEmptyOneAndAFailingSearchNothing)
{
    // Cancelling the title does not cancel the print: the preview still appears, and the title,
    // third of the parameters, is empty.
    const std::optional<Printed> printed = print(std::nullopt);
    ASSERT_TRUE(printed);
    EXPECT_EQ(printed->parameters.value(2), "");
    EXPECT_EQ(window.txtReportTitle, "");
    EXPECT_TRUE(window.optPending->isChecked());

    // The X-ray lines' table is gone; on the server the views that stand on it go with it.
    db().execute(database().onServer() ? "DROP TABLE radiology.tbXRRequest CASCADE"
                                       : "DROP TABLE radiology.tbXRRequest");
    frame().messages.expect("An error occurred and the action was not completed.");
    // No title and no preview are scripted for this second click, so the error message is all that
    // is expected of it.
    window.mnuPrintGrid_Click();
    frame().messages.verify();
}

TEST_F(DbWorklistPrint, AMissingTemplateIsReportedAndNothingShown)
{
    // A fresh directory holds no template, which brings on the message about the missing file. The
    // fixture's destructor puts the earlier path back.
    QTemporaryDir empty;
    ModFunc::setAppPath(empty.path());
    scriptedInputs().expect("Report Title ", QString("x"));
    frame().messages.expect("RISPatientsMonitoringList.rpt not exists. Please contact IT Department.");
    // Clicking a disabled button does nothing in Qt, so the button is enabled by hand to make sure
    // the action runs.
    window.cmdPrintGrid->setEnabled(true);
    window.cmdPrintGrid->click();
    frame().messages.verify();
}

// Release: a verified line opens as Select opens it, and the result window it opened carries the
// release flag; a line not verified is refused; an empty request number or a hidden grid does
// nothing.
TEST_F(DbWorklistActions, ReleaseOpensAVerifiedLineFlaggedForRelease)
{
    using namespace worklist::Col;
    // Declared ahead of the opener that hands out its address, and kept for the whole loop, so the
    // flag can be read after each release.
    frmResultEntry result;
    // Replaces the fixture's opener. Besides recording the line it sets openedResultWindow,
    // through which the release reaches the window it has to flag.
    window.openResultWindow = [&](const results::ResultLine &line) {
        opened.push_back(line);
        window.openedResultWindow = &result;
        return true;
    };
    // The verified case has blanks around its "V" and still opens: release ignores blanks in the
    // status, whereas the e-mail decision refuses " V".
    const struct
    {
        const char *note, *status, *request;
        bool gridHidden;
        const char *message;
        bool opens;
    } cases[] = {
        {"draft", "Y", "P1", false, "Result is not yet verified.", false},
        {"pending", "X", "P1", false, "Result is not yet verified.", false},
        {"no request number", "V", "", false, "", false},
        {"grid hidden by a search", "V", "P1", true, "", false},
        {"verified", " V ", "P1", false, "", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.note);
        opened.clear();
        // The same window serves all the cases, so a flag raised by one would otherwise count for
        // the next.
        result.ReleaseResult = false;
        showLine({{Status, c.status}, {HospNum, "H1"}, {ItemCode, "XR001"}, {RequestNum, c.request}, {Section, "XR"}});
        window.grdRequest->setHidden(c.gridHidden);
        if (*c.message)
            frame().messages.expect(c.message);
        window.ReleaseSelectedResult();
        frame().messages.verify();
        window.grdRequest->setHidden(false);
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
        // The flag goes with the opening: a refused or ignored line must leave it off as well as
        // open nothing.
        EXPECT_EQ(result.ReleaseResult, c.opens);
        if (c.opens) {
            EXPECT_EQ(opened.front().requestNum, "P1");
        }
    }
}

} // namespace
