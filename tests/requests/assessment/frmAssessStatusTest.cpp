/*
 * Checks the window that lists a department's assessments, and the two functions that decide on
 * and carry out a revocation. The fixture fills an in-test database under a fixed clock and sets
 * the session in core::state(). Each window test then calls Form_Load, drives the real controls,
 * and reads results back from the grid, the table rows, the recorded procedure calls and the
 * report sink. Expected messages are queued before the action that raises them. The last test
 * skips the window's controls and calls the revocation directly.
 */
#include "requests/assessment/frmAssessStatus.h"

#include "requests/assessment/AssessmentList.h"
#include "core/State.h"
#include "core/UserDepartments.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"
#include "support/windows/RecordingReportSink.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Seeded lines are dated one hour before this, at 09:15, so daysAgo 0 falls on 02/03/2024 and 1 on
// 02/02/2024. The grid texts and the list report's dates are asserted against those days.
const QDateTime Now(QDate(2024, 2, 3), QTime(10, 15));

// X-ray and CT of employee E1, the server's clock at February 3rd 10:15. X-ray's lines: REYES ANA's
// XR500 (the chest PA and GARCIA's reader's fee, open), REYES BEN's XR501 (paid, OR77), RAMOS's
// XR502 and O`NEIL ANA's XR504 (revoked), REYES DINA's XR503 (one line open, one paid), REYES
// ANA's XR400 of the day before; CT's REYES CARL.
class DbAssessStatus : public DbSessionTest
{
protected:
    // Departments, employee and session codes are all in place before LoadUserDepartments runs,
    // and the current department is chosen after it.
    DbAssessStatus()
    {
        rows::addDepartment(db(), {.gtype = 2, .revenueId = "XR", .form = "XRAY", .sectionName = "X-RAY"});
        rows::addDepartment(db(), {.gtype = 3, .revenueId = "CT", .form = "CTSCAN", .sectionName = "CT-SCAN"});
        rows::addEmployee(db(), {.code = "E1"});
        rows::addDoctor(db(), {.doctorId = "D1", .lastName = "GARCIA", .firstName = "ANTONIO"});
        rows::addExam(db(), {.itemId = "XR001", .description = "CHEST PA"});
        db().setFixedNow(Now);
        // The order of these rows matters: status() reads by ID, and the list tests expect the
        // exam above the reader's fee. For an MD line the item is the doctor's ID instead of an
        // exam's.
        const struct { const char *number, *name, *revenue, *item, *status, *receipt, *hosp; int daysAgo; double amount; } lines[] = {
            {"XR500", "REYES, ANA", "XR", "XR001", "", "", "H1", 0, 450},
            {"XR500", "REYES, ANA", "MD", "D1", "", "", "H1", 0, 150},
            {"XR501", "REYES, BEN", "XR", "XR001", "1", "OR77", "H2", 0, 450},
            {"XR502", "RAMOS, JUAN", "XR", "XR001", "R", "", "H3", 0, 450},
            {"XR504", "O`NEIL, ANA", "XR", "XR001", "R", "", "H6", 0, 450},
            {"XR503", "REYES, DINA", "XR", "XR001", "", "", "H4", 0, 450},
            {"XR503", "REYES, DINA", "XR", "XR002", "1", "OR78", "H4", 0, 650},
            {"XR400", "REYES, ANA", "XR", "XR001", "", "", "H1", 1, 450},
            {"CT500", "REYES, CARL", "CT", "CT001", "", "", "H5", 0, 4000},
        };
        // A reader's fee keeps MD as its RevenueID but gets XR as its DepartmentID, so it still
        // belongs to X-ray's assessment. The other lines carry the same code in both columns.
        for (const auto &l : lines)
            insert("billing.tbCashAssessment",
                   {{"AssessNum", l.number}, {"RefNum", l.number}, {"PatientName", l.name}, {"RevenueID", l.revenue},
                    {"DepartmentID", QString(l.revenue) == "MD" ? "XR" : l.revenue}, {"ItemID", l.item},
                    {"RecordStatus", l.status}, {"ORNumber", l.receipt}, {"HospNum", l.hosp}, {"IDNum", "CASH"},
                    {"Amount", pesos(l.amount)}, {"DoctorName", "DR. GARCIA"},
                    {"TransDate", Now.addDays(-l.daysAgo).addSecs(-3600)}});
        core::State &s = core::state();
        s.session.CurrentUser.employeecode = "E1";
        s.session.CurrentUser.employeename = "TESTER, TESS";
        s.session.UserEmployeeCode = "E1";
        ModFunc::LoadUserDepartments(true);
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentForm = "XRAY";
        s.department.CurrentDepartmentGtype = "2";
        s.department.CurrentSectionName = "X-RAY";
        // The hospital's name and address, like the user's name above, come back as report
        // parameters in ReprintAndPrintList, so changing them here changes the strings expected
        // there.
        s.hospital.HospitalName = "SAINT DEMO";
        s.hospital.HospitalAddress = "12 AVENUE";
        // Recording starts last, so calls made while seeding and loading departments do not count
        // in logged().
        db().setRecordCalls(true);
    }
    // The window is held by ui::windows(), and the fixture has only a reference to it. Clearing
    // here lets the next test start with a new window instead of one with old text and rows.
    ~DbAssessStatus() override { ui::windows().clear(); }

    // Starts below the fixed heading rows, so a grid with headings alone gives an empty list.
    QStringList column(int col)
    {
        QStringList texts;
        for (int r = w.grdTable->FixedRows(); r < w.grdTable->Rows(); ++r)
            texts << w.grdTable->TextMatrix(r, col);
        return texts;
    }
    // Joins the statuses of an assessment's lines in ID order, with NULL read as empty. Two open
    // lines give ",", and XR503, one open and one paid, gives ",1".
    QString status(const char *number)
    {
        const db::Recordset rs = db().query("SELECT COALESCE(RecordStatus, '') AS s FROM billing.tbCashAssessment "
                                            "WHERE RefNum = :n ORDER BY ID", {{":n", number}});
        QStringList texts;
        for (int i = 0; i < rs.count(); ++i)
            texts << rs.text(i, "s");
        return texts.join(',');
    }
    // Counts log calls whose second argument equals the text exactly, including the trailing "; ".
    // The procedure is matched by the end of its name, so a schema prefix makes no difference, and
    // the argument is read only once the name has matched.
    int logged(const QString &text)
    {
        int n = 0;
        for (const db::ProcedureCall &call : db().calls())
            if (call.name.endsWith("sp_Radio_UpdateLogRemarks", Qt::CaseInsensitive) && call.arguments.at(1).toString() == text)
                ++n;
        return n;
    }
    // Return in the text box starts the search. The text is set directly, so surrounding blanks
    // reach the window as given.
    void search(const QString &text)
    {
        w.txtLastname->setText(text);
        QTest::keyClick(w.txtLastname, Qt::Key_Return);
    }
    // Gives the first row with this number in column 5, or -1 when it is not listed. XR500 has two
    // rows, and its exam row is the one returned.
    int rowOf(const char *number)
    {
        for (int r = 1; r < w.grdTable->Rows(); ++r)
            if (w.grdTable->TextMatrix(r, 5) == QLatin1String(number))
                return r;
        return -1;
    }

    frmAssessStatus &w = ui::form<frmAssessStatus>();
    // Reports arrive here as lines of text, in the order they were opened and shown. The tests
    // clear the calls between steps so that each comparison sees one action's output.
    RecordingReportSink sink;
};

} // namespace

// The list over names, days and the hospital number: rows, texts, order, red rows, buttons.
TEST_F(DbAssessStatus, TheListShowsTheDepartmentsLinesWithTheirStatus)
{
    // The handler is called directly, without showing the window.
    w.Form_Load();
    EXPECT_EQ(w.optDepartment[1]->text(), "XR");
    EXPECT_TRUE(w.optDepartment[1]->isChecked());
    EXPECT_EQ(w.Label6->text(), " Patient`s Assessment Status X-RAY");
    // Nothing has been searched yet, so there is no line to revoke.
    EXPECT_FALSE(w.cmdRevoke->isEnabled());

    // Column 7 changes its meaning with the line: the receipt number when paid, REVOKED when
    // revoked, otherwise the line's date. For XR503 that gives 02/03/2024 for its open line and
    // OR78 for its paid one.
    const struct Case {
        const char *name;
        const char *text;
        bool byHospNum, previous;
        QStringList numbers, statuses;
    } cases[] = {
        {"today, REY", "REY", false, false, {"XR500", "XR500", "XR501", "XR503", "XR503"},
         {"02/03/2024", "02/03/2024", "OR77", "02/03/2024", "OR78"}},
        {"every day", "REYES, A", false, true, {"XR400", "XR500", "XR500"}, {"02/02/2024", "02/03/2024", "02/03/2024"}},
        // A name kept with a backtick is found by its apostrophe typed, in either form.
        {"an apostrophe", "O'NE", false, false, {"XR504"}, {"REVOKED"}},
        {"a backtick", "o`ne", false, false, {"XR504"}, {"REVOKED"}},
        {"hospital number", " H1 ", true, true, {"XR400", "XR500", "XR500"}, {"02/02/2024", "02/03/2024", "02/03/2024"}},
        {"CT's patient", "REYES, C", false, false, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w.optHospNum->setChecked(c.byHospNum);
        w.optLastName->setChecked(!c.byHospNum);
        w.chkShowPrevious->setChecked(c.previous);
        search(c.text);
        // Both buttons follow the result of the latest search, so a search without a match must
        // disable them again after an earlier one enabled them.
        EXPECT_EQ(w.cmdRevoke->isEnabled(), !c.numbers.isEmpty());
        EXPECT_EQ(w.cmdReprint->isEnabled(), !c.numbers.isEmpty());
        if (c.numbers.isEmpty()) {
            // One row means the headings alone.
            EXPECT_EQ(w.grdTable->Rows(), 1) << "no line, not an empty one";
            continue;
        }
        EXPECT_EQ(column(5), c.numbers);
        EXPECT_EQ(column(7), c.statuses);
    }
    w.optHospNum->setChecked(false);
    w.optLastName->setChecked(true);
    w.chkShowPrevious->setChecked(false);
    // "RE" matches the REYES names. Rows 1 and 2 are then XR500's two lines, the chest PA and the
    // reader's fee, which the checks below rely on.
    search("RE");
    EXPECT_EQ(w.grdTable->TextMatrix(0, 2), "Patient Name");
    // Column 1 stays in the grid but is hidden by its zero width.
    EXPECT_EQ(w.grdTable->ColWidth(1), 0);
    EXPECT_EQ(w.grdTable->TextMatrix(1, 4), "CHEST PA");
    // The seeded line's own DoctorName is "DR. GARCIA", so the initial has to come from the record
    // of doctor D1, whom the line names as its item.
    EXPECT_EQ(w.grdTable->TextMatrix(2, 4), "DR. A. GARCIA") << "a reader's fee names the doctor";
    EXPECT_EQ(w.grdTable->TextMatrix(2, 6), "150.00");
    search("RAMOS");
    // CellForeColor answers for the current cell, so row and column are both set first.
    w.grdTable->setRow(1);
    w.grdTable->setCol(2);
    EXPECT_EQ(w.grdTable->CellForeColor(), QColor(Qt::red));
}

TEST_F(DbAssessStatus, SearchingAsksForTextAndADepartmentChoiceOnlyRetitles)
{
    w.Form_Load();
    // setChecked does not emit clicked, so this ticks the box without a search. The click() calls
    // further down do start one.
    w.chkShowPrevious->setChecked(true);
    frame().messages.expect("Please enter a search text.");
    // Blanks alone count as no text. The same message is critical when Return raised it and
    // informational when the check box did.
    search("  ");
    EXPECT_EQ(frame().messages.shown().back().title, "MESSAGE");
    EXPECT_EQ(frame().messages.shown().back().icon(), ui::Critical);
    frame().messages.expect("Please enter a search text.");
    w.chkShowPrevious->click();
    EXPECT_EQ(frame().messages.shown().back().icon(), ui::Information);

    w.txtLastname->setText("REYES, B");
    // The earlier click turned previous days off and this one turns them on again. XR501 is dated
    // today, so it would be listed either way.
    w.chkShowPrevious->click();
    EXPECT_EQ(column(5), QStringList{"XR501"});
    w.optDepartment[2]->click();
    // The department in the shared state changes at once, and the heading with it, while the rows
    // still belong to X-ray until the next search.
    EXPECT_EQ(core::state().department.CurrentRevenueID, "CT");
    EXPECT_EQ(w.Label6->text(), " Patient`s Assessment Status CT-SCAN");
    EXPECT_EQ(column(5), QStringList{"XR501"}) << "the list is not reloaded";
    EXPECT_EQ(logged("Open Assessment Status; "), 1);
}

// Revocation: open, paid, mixed, already revoked, the question answered No.
TEST_F(DbAssessStatus, OnlyAnOpenAssessmentIsRevoked)
{
    // One paid line is enough to refuse the whole assessment, as XR503 shows. Age is no obstacle:
    // XR400 is from the day before and is allowed.
    const struct Case { const char *number; bool allowed; } cases[] = {
        {"XR500", true}, {"XR501", false}, {"XR502", false}, {"XR503", false}, {"XR400", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(assessment::CanRevokeAssessment(db(), c.number), c.allowed);
    }
    // A number without lines is refused, although it has no paid or revoked line to speak against
    // it.
    EXPECT_FALSE(assessment::CanRevokeAssessment(db(), "XR999"));

    w.Form_Load();
    w.chkShowPrevious->setChecked(true);
    search("RE");
    // The current row decides which assessment the button acts on, so it is set before each new
    // target.
    w.grdTable->setRow(rowOf("XR501"));
    frame().messages.expect("You cannot revoke this Assessment.");
    w.cmdRevoke->click();
    w.grdTable->setRow(rowOf("XR500"));
    frame().messages.expect("Are you sure to revoke assessment?", ui::Answer::No);
    w.cmdRevoke->click();
    // Two empty statuses: answering No left both lines open.
    EXPECT_EQ(status("XR500"), ",");
    frame().messages.expect("Are you sure to revoke assessment?", ui::Answer::Yes);
    frame().messages.expect("Assessment has been revoked.");
    w.cmdRevoke->click();
    EXPECT_EQ(status("XR500"), "R,R") << "the reader's fee with the exam";
    // The row is looked up again because the list now shows the new status without another search.
    EXPECT_EQ(w.grdTable->TextMatrix(rowOf("XR500"), 7), "REVOKED");
    // Three clicks leave one entry: the refusal and the No add none.
    EXPECT_EQ(logged("Click Revoke; "), 1);
}

// The reprint over the client-form and cash-request-form settings; the assessment slip; the list.
TEST_F(DbAssessStatus, ReprintAndPrintList)
{
    w.Form_Load();
    search("REYES, B");
    // Row 0 holds the headings, so there is no assessment to print and the sink must stay empty.
    w.grdTable->setRow(0);
    w.cmdReprint->click();
    EXPECT_TRUE(sink.calls.isEmpty());
    w.grdTable->setRow(1);

    core::State &s = core::state();
    // The client form takes precedence: with it on, the cash form setting adds nothing. With it
    // off, the slip is opened and shown, and the cash form setting adds the request form. The
    // audits value is a running total, so 1 in each case means the second and third reprints of
    // XR501 wrote no further row.
    const struct Case { bool clientForm, cashForm; QStringList calls; int audits; } cases[] = {
        {true, true, {"preview ChargeSlip.rpt CHARGESLIP [XR501|CASH|XR]"}, 1},
        {false, false,
         {"open ChargeSlip_NewFormat.rpt RADIOLOGY [XR501|CASH|XR|12 AVENUE|SAINT DEMO|TESTER, TESS|1]",
          "show Assessment Slip preview"}, 1},
        {false, true,
         {"open ChargeSlip_NewFormat.rpt RADIOLOGY [XR501|CASH|XR|12 AVENUE|SAINT DEMO|TESTER, TESS|1]",
          "show Assessment Slip preview", "open RadioConsultationChargedCash.rpt RADIOLOGY [XR501|XR|SAINT DEMO|12 AVENUE|]",
          "show Radiology Request Form preview"}, 1},
    };
    for (const Case &c : cases) {
        s.setup.SetupClientForm = c.clientForm;
        s.setup.SetupCashRequestForm = c.cashForm;
        sink.calls.clear();
        w.cmdReprint->click();
        EXPECT_EQ(sink.calls, c.calls);
        EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM build_file.tbLogUserUpdate WHERE Action = "
                             "'REPRINT ASSESSMENT SLIP; REFNUM:XR501'").integer(0, "n"), c.audits);
    }
    EXPECT_EQ(logged("Click Reprint; "), 1);

    sink.calls.clear();
    // This slip passes its values by name, not as a positional list, so they are checked through
    // sink.named.
    w.PrintAssessmentSlip("XR501");
    EXPECT_EQ(sink.calls, QStringList{"byName AssessSlip.rpt Assessment Slip XR501"});
    // Looking values up with at() makes a missing name throw, which fails the test instead of
    // comparing an empty value.
    const std::map<QString, QVariant> named(sink.named.begin(), sink.named.end());
    EXPECT_EQ(named.at("PATIENT").toString(), "REYES, BEN");
    EXPECT_EQ(named.at("HOSPNUM").toString(), "H2");
    // Here the doctor's text equals the line's stored DoctorName, unlike the grid's version with
    // the initial.
    EXPECT_EQ(named.at("DOCTOR").toString(), "DR. GARCIA");
    EXPECT_EQ(named.at("TITLE").toString(), "XRAY ASSESSMENT NO. XR501");

    sink.calls.clear();
    w.MnuPrintList_Click();
    // Both ends of the date range are the fixed clock's day.
    EXPECT_EQ(sink.calls, QStringList({"open ReportAssessmentAll.RPT RADIOLOGY [A|02/03/2024|02/03/2024|XR|SAINT DEMO|12 AVENUE]",
                                       "show LIST OF ASSESSMENTS preview"}));
    w.cmdClose->click();
    EXPECT_EQ(logged("Exit Assessment Status; "), 1);
}

// The revocation tests the lines again in its own transaction: an assessment a payment reached
// after the window's test (here, one of its lines is paid) is left whole; an open one is revoked.
TEST_F(DbAssessStatus, ARevocationTestsTheLinesAgainAsItRevokes)
{
    EXPECT_FALSE(assessment::RevokeAssessment(db(), "", "XR503", "XR"));
    EXPECT_EQ(status("XR503"), ",1") << "the open line stays open";
    EXPECT_TRUE(assessment::RevokeAssessment(db(), "", "XR500", "XR"));
    EXPECT_EQ(status("XR500"), "R,R");
    EXPECT_FALSE(assessment::RevokeAssessment(db(), "", "XR500", "XR")) << "revoked already";
}
