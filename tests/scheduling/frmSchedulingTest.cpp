/*
 * Drives the scheduling window against a test database: filling the exam list, looking up exams
 * and doctors, saving bookings, listing, cancelling and printing them, and handing one on to a
 * request window. The fixture seeds one department, its patients and exams, and puts a scripted
 * search in place of the program's own. Tests then call the window's handlers directly or press
 * its buttons, and check the grids, the table and the windows opened. The session state, the
 * search component and the open windows are shared by the whole program, so the fixture sets them
 * before each test. Expected messages and window handlers are registered before the action that
 * raises them.
 */
#include "scheduling/frmScheduling.h"

#include "core/State.h"
#include "core/UserDepartments.h"
#include "platform/components/Components.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "reports/ReportLauncher.h"
#include "reports/frmReport.h"
#include "support/ReportText.h"
#include "requests/inpatient/frmInPatient.h"
#include "requests/outpatient/frmOutPatient.h"
#include "support/FakeCodeSearch.h"
#include "support/RefusedWrites.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"
#include "support/windows/RecordingReportSink.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <gtest/gtest.h>

namespace {

// The fixture gives the database this same instant as its clock, so offsets such as addDays(-1)
// fall on a known side of "today" whatever day the tests run.
const QDateTime Now(QDate(2026, 3, 10), QTime(9, 30));

// X-ray for employee E1, the server at 09:30 on 03/10/2026; the admitted patient 2400001 and the
// out-patient 24001OP of H1 (SANTOS, ANA), the walk-in H2 booked as "TEMP"; the chest X-ray XR001
// and the skull XR002; doctor D4.
class DbScheduling : public DbSessionTest
{
protected:
    // Rows go in before any window exists, because Form_Load reads the department and the day's
    // bookings. The session fields must name the same department and employee as the rows added
    // here.
    DbScheduling()
    {
        db().setFixedNow(Now);
        rows::addDepartment(db(), {.gtype = 2, .revenueId = "XR", .form = "XRAY",
                                   .setup = {{"BeyondRegHrsFrom", "17:00:00"}, {"BeyondRegHrsTo", "07:00:00"}}});
        rows::addEmployee(db(), {.code = "E1"});
        rows::addDoctor(db(), {.doctorId = "D4", .lastName = "REYES", .firstName = "ANA"});
        // The birthday is one day after the fixed date, so on 03/10/2026 the patient is still 35,
        // not 36. The list test relies on this to check that the age counts completed years.
        rows::addPatient(db(), {.hospNum = "H1", .lastName = "SANTOS", .firstName = "ANA", .middleName = "CRUZ",
                                .birthDate = QDate(1990, 3, 11)});
        rows::addPatient(db(), {.hospNum = "H2", .lastName = "LIM", .firstName = "TOM"});
        rows::addAdmission(db(), {.idNum = "2400001", .hospNum = "H1"});
        rows::addOutPatient(db(), {.idNum = "24001OP", .hospNum = "H1"});
        // The first pair is spelled out so that the loop can deduce its element type; the second
        // pair of braces converts to it.
        for (const auto &[code, name] : {std::pair{"XR001", "CHEST PA"}, {"XR002", "SKULL APL"}})
            rows::addExam(db(), {.itemId = code, .description = name});
        // The raw pointer is taken before the move, since the unique_ptr is empty afterwards. The
        // global components then own the search, and the fixture only looks at it.
        auto search = std::make_unique<FakeCodeSearch>();
        codes = search.get();
        components::globals().CodeSearch = std::move(search);
        core::State &s = core::state();
        s.session.CurrentUser.employeecode = "E1";
        s.session.UserEmployeeCode = "E1";
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentForm = "XRAY";
        s.department.CurrentDepartmentGtype = "2";
    }
    // Open forms are kept in a registry outside the fixture, so they are dropped here; otherwise
    // the next test would start with this one's window and its entries.
    ~DbScheduling() override { ui::windows().clear(); }

    // Repeated calls within a test reach the same form, which is why the helpers below can ask for
    // it again instead of taking it as a parameter.
    frmScheduling &window() { return ui::form<frmScheduling>(); }
    // Writes a booking straight to the table, without the form's checks. An empty status is an
    // open booking and "C" a cancelled one. The request number is made from the exam code, for
    // example "SCXR001", so two bookings of one exam share it, unlike those the form saves.
    void book(const QString &idNum, const QString &hospNum, const QString &exam, const QDateTime &when,
              const QString &status = {})
    {
        insert("radiology.tbRadioSchedule",
               {{"RevenueID", "XR"}, {"IDNum", idNum}, {"HospNum", hospNum}, {"ScheduleDate", when},
                {"ScheduleTime", when.time().toString("h:mm:ss AP")}, {"ExamCode", exam}, {"DoctorID", "D4"},
                {"Status", status}, {"RequestNum", "SC" + exam}, {"isPortable", 0}});
    }
    // Fills both boxes directly, as if a look-up had already answered, so the search is not
    // called.
    void typeExam(const QString &code, const QString &name)
    {
        frmScheduling &w = window();
        w.txtExamID->setText(code);
        w.txtExam->setText(name);
    }
    // Row 0 holds the headings, so the first exam is in row 1. Columns 0 to 3 are the code, the
    // name, the date and the time.
    QString examCell(int row, int col) { return window().grdExams->TextMatrix(row, col); }
    // The out-patient found by his number and Enter, as the clerk finds him.
    void findPatient(const QString &idNum)
    {
        frmScheduling &w = window();
        w.txtIdNum->setText(idNum);
        QTest::keyClick(w.txtIdNum, Qt::Key_Return);
    }
    // The table name is pasted into the statement, so pass only literal names from the tests.
    int count(const char *table) { return int(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(table)).integer(0, "n")); }

    // Not owned: valid only as long as the global components keep the search installed by the
    // constructor.
    FakeCodeSearch *codes = nullptr;
};

} // namespace

// Add to Grid: its refusals, the line written with the date and time as the list shows them, a
// double-clicked line rewritten in place, a new code after a double click appended, and a full
// list taking nothing more.
TEST_F(DbScheduling, AddToGridRefusesOrWritesALine)
{
    frmScheduling &w = window();
    w.Form_Load();
    // A row number below FixedRows is a heading, meaning no exam line is current. The double click
    // that follows must therefore find nothing to edit.
    EXPECT_LT(w.grdExams->Row(), w.grdExams->FixedRows()) << "no empty slot picked";
    w.grdExams_DblClick();                                     // on no line: nothing to edit
    EXPECT_TRUE(w.txtExamID->text().isEmpty());
    frame().messages.expect("Please Search an exam.");
    w.cmdAddGrid_Click();

    typeExam("XR001", "CHEST PA");
    // Only the date makes this invalid: yesterday is refused, while the next step shows that 7:05
    // today is accepted although the clock says 09:30.
    w.dtSchedDate->setDate(Now.date().addDays(-1));
    frame().messages.expect("Invalid Date/Time.");
    w.cmdAddGrid_Click();
    EXPECT_EQ(examCell(1, 0), "");

    // Today at an hour already past is taken.
    w.dtSchedDate->setDate(Now.date());
    w.dtSchedTime->setTime(QTime(7, 5, 0));
    w.cmdAddGrid_Click();
    EXPECT_EQ(examCell(0, 0), "Exam ID");
    EXPECT_EQ(examCell(1, 0), "XR001");
    EXPECT_EQ(examCell(1, 1), "CHEST PA");
    EXPECT_EQ(examCell(1, 2), "03/10/2026");
    EXPECT_EQ(examCell(1, 3), "7:05:00 AM");
    EXPECT_TRUE(w.txtExamID->text().isEmpty());

    // The same code is refused while the form is in "ADD" mode, and the refusal also empties the
    // entry. The edit below adds XR001 again without a message because it rewrites its own line.
    typeExam("XR001", "CHEST PA");
    frame().messages.expect("Exam is already added to grid.");
    w.cmdAddGrid_Click();
    EXPECT_TRUE(w.txtExam->text().isEmpty());

    w.grdExams->setRow(1);
    w.grdExams_DblClick();
    EXPECT_EQ(w.entryMode(), "EDIT");
    EXPECT_EQ(w.txtExamID->text(), "XR001");
    EXPECT_EQ(w.dtSchedTime->time(), QTime(7, 5, 0));
    w.dtSchedDate->setDate(Now.date().addDays(2));
    w.cmdAddGrid_Click();
    EXPECT_EQ(examCell(1, 2), "03/12/2026");
    // Row 2 still being empty shows that the edit replaced row 1 and did not append a second line.
    EXPECT_EQ(examCell(2, 0), "");
    EXPECT_EQ(w.entryMode(), "ADD");

    // The double click loads XR001 for editing, but the code is then changed to XR002. The form
    // must leave row 1 alone and put the new exam in row 2.
    w.grdExams_DblClick();
    typeExam("XR002", "SKULL APL");
    w.cmdAddGrid_Click();
    EXPECT_EQ(examCell(1, 0), "XR001");
    EXPECT_EQ(examCell(2, 0), "XR002");

    // Rows 1 and 2 are taken, so filling 3 to 19 leaves no free line among the 20 rows, heading
    // included.
    for (int r = 3; r < 20; ++r)
        w.grdExams->setTextMatrix(r, 0, QStringLiteral("X%1").arg(r));
    typeExam("XR009", "SKULL");
    w.cmdAddGrid_Click();
    EXPECT_EQ(w.grdExams->Rows(), 20) << "a full list takes nothing, and says nothing";
}

// The exam look-up by the section type: its search mode, its record, and for another section the
// department's own items.
TEST_F(DbScheduling, TheExamLookUpSearchesTheSectionsExams)
{
    using S = Searchlet::clsCodeSearch;
    // Each case pairs a section type with the search kind expected for it and the record that kind
    // fills. A look-up reading another kind's record would not find "C1" and "HEAD".
    const struct Case {
        const char *form;
        int kind;
        std::function<void(FakeCodeSearch &)> fill;
        const char *otherSection;
    } cases[] = {
        {"CTSCAN", S::CTExams, [](FakeCodeSearch &s) { s.CTExamRecord.ResultCode = "C1"; s.CTExamRecord.CTExam = "HEAD"; }, ""},
        {"XRAY", S::XRayExams, [](FakeCodeSearch &s) { s.XRayExamRecord.ResultCode = "C1"; s.XRayExamRecord.XRAYExam = "HEAD"; }, ""},
        {"ULTRA", S::UltraSoundExams, [](FakeCodeSearch &s) { s.UltraSoundRecord.ResultCode = "C1"; s.UltraSoundRecord.ULTRAExam = "HEAD"; }, ""},
        {"NUCLEAR", S::NuclearExams, [](FakeCodeSearch &s) { s.NuclearExamRecord.ResultCode = "C1"; s.NuclearExamRecord.NuclearExam = "HEAD"; }, ""},
        {"MRI", S::OtherRevenueItems, [](FakeCodeSearch &s) { s.OtherRevenueRecord.ResultCode = "C1"; s.OtherRevenueRecord.otherrevenue = "HEAD"; }, "XR"},
    };
    frmScheduling &w = window();
    w.Form_Load();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        core::state().department.CurrentDepartmentForm = c.form;
        // The same search object serves all the cases, so its answers, calls and section are
        // emptied; otherwise the count of one call and the empty section expected later would
        // carry over from the case before.
        codes->answers.clear();
        codes->calls.clear();
        codes->OtherSectionID.clear();
        codes->answers.insert({c.kind, "c1"}, {.fill = c.fill});
        // Save is switched off first so that the later check proves the look-up switched it on.
        w.cmdSave->setEnabled(false);
        // The typed code is in lower case and the answer in upper case, so finding "C1" in the box
        // shows that it was replaced by the record's code.
        w.txtExamID->setText("c1");
        w.txtExam->clear();
        w.cmdExam_Click();
        ASSERT_EQ(codes->calls.size(), 1u);
        EXPECT_EQ(codes->calls[0].kind, c.kind);
        EXPECT_EQ(codes->calls[0].otherSectionID, c.otherSection);
        EXPECT_TRUE(codes->SearchMode);
        EXPECT_EQ(w.txtExamID->text(), "C1");
        EXPECT_EQ(w.txtExam->text(), "HEAD");
        EXPECT_TRUE(w.cmdSave->isEnabled());
    }
    // Nothing found: nothing changes.
    w.txtExamID->setText("ZZ");
    // No answer is registered for "ZZ", so the name typed here must survive the look-up.
    w.txtExam->setText("kept");
    w.cmdExam_Click();
    EXPECT_EQ(w.txtExam->text(), "kept");

    // The fields run code, last name, first name, middle name, and the window joins them as "DR.
    // REYES,ANA LIM" while keeping the code D4 in a box of its own.
    codes->answers.insert({S::Doctors, "REYES"}, {.fill = [](FakeCodeSearch &s) {
                              s.DoctorRecord = {"D4", "REYES", "ANA", "LIM"};
                          }});
    w.txtDoctor->setText("REYES");
    w.cmdDoctor_Click();
    EXPECT_EQ(w.txtDoctor->text(), "DR. REYES,ANA LIM");
    EXPECT_EQ(w.txtDoctorID->text(), "D4");
}

// Save: one booking per line, all in one transaction, under the acting user; no line or no
// patient is refused with nothing written; a failing write leaves no booking.
TEST_F(DbScheduling, SaveBooksEveryLineOrNone)
{
    frmScheduling &w = window();
    w.Form_Load();
    frame().messages.expect("There are no exams to be saved.");
    w.cmdSave_Click();

    // Both lines are added through the form, so the save meets the same grid contents as after a
    // clerk's entry.
    const auto fill = [&] {
        typeExam("XR001", "CHEST PA");
        w.dtSchedDate->setDate(Now.date().addDays(1));
        w.dtSchedTime->setTime(QTime(14, 0));
        w.cmdAddGrid_Click();
        typeExam("XR002", "SKULL APL");
        w.cmdAddGrid_Click();
    };
    fill();
    frame().messages.expect("Please search a patient.");
    w.cmdSave_Click();
    EXPECT_EQ(count("radiology.tbRadioSchedule"), 0);

    findPatient("24001OP");
    w.txtDoctorID->setText("D4");
    // Refusing UPDATE and not INSERT lets the save get some way before it fails. The count of 0
    // afterwards therefore shows that rows already written were rolled back, not merely that none
    // was attempted.
    refuseWrites(database(), "radiology", "tbRadioSchedule", "UPDATE");
    frame().messages.expect("refused");
    w.cmdSave_Click();
    EXPECT_EQ(count("radiology.tbRadioSchedule"), 0);
    EXPECT_EQ(examCell(2, 0), "XR002") << "the lines stay for another try";
}

// A successful save from patient search to refreshed list: two exams entered once for one patient
// give two rows, each with a request number of its own, and leave the form ready for the next
// patient.
TEST_F(DbScheduling, SaveWritesTheBookingsAndListsThem)
{
    frmScheduling &w = window();
    w.Form_Load();
    findPatient("24001OP");
    EXPECT_EQ(w.txtHospNum->text(), "H1");
    w.txtDoctorID->setText("D4");
    w.dtSchedDate->setDate(Now.date());
    w.dtSchedTime->setTime(QTime(14, 0));
    typeExam("XR001", "CHEST PA");
    w.cmdAddGrid_Click();
    typeExam("XR002", "SKULL APL");
    w.cmdAddGrid_Click();
    frame().messages.expect("Record Successfully Saved.");
    w.cmdSave_Click();
    const db::Recordset rs = db().query(
        "SELECT IDNum, HospNum, ExamCode, UserID, DoctorID, Reference, Status, RequestNum, SequenceNum, ScheduleTime "
        "FROM radiology.tbRadioSchedule ORDER BY SequenceNum");
    ASSERT_EQ(rs.count(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(rs.text(i, "IDNum"), "24001OP");
        EXPECT_EQ(rs.text(i, "UserID"), "E1");
        EXPECT_EQ(rs.text(i, "Reference"), "REFNNUM");
        EXPECT_EQ(rs.text(i, "Status"), "");
        // The request number is "SC" followed by the row's own sequence number, so two exams saved
        // together still get different numbers.
        EXPECT_EQ(rs.text(i, "RequestNum"), "SC" + rs.text(i, "SequenceNum"));
    }
    EXPECT_EQ(rs.text(1, "ExamCode"), "XR002");
    // The list of today shows both, the entry is cleared.
    EXPECT_EQ(w.grdSchedule->Rows(), 3);
    EXPECT_EQ(w.grdSchedule->TextMatrix(1, 1), "03/10/2026");
    EXPECT_EQ(w.grdSchedule->TextMatrix(1, 2), "2:00:00 PM");
    EXPECT_EQ(w.grdSchedule->TextMatrix(1, 4), "24001OP");
    EXPECT_EQ(w.grdSchedule->TextMatrix(1, 8), "XR001");
    // Born 03/11/1990 and seen on 03/10/2026: the birthday is tomorrow, so the age is 35.
    EXPECT_EQ(w.grdSchedule->TextMatrix(1, 11), "35");
    EXPECT_EQ(w.grdSchedule->TextMatrix(1, 12), "SANTOS");
    EXPECT_EQ(w.grdSchedule->TextMatrix(1, 16), "D4");
    EXPECT_TRUE(w.txtIdNum->text().isEmpty());
    EXPECT_FALSE(w.cmdSave->isEnabled());
}

// The list: open bookings of the range only; selection enables Process and Cancel Exam, every
// Search disables them; Cancel Exam marks that booking "C"; Print Grid previews the list.
TEST_F(DbScheduling, TheListSelectsCancelsAndPrints)
{
    // One open booking today, one open tomorrow and one cancelled today. The first load shows 2
    // rows, heading included; moving the end date to tomorrow makes it 3, and the cancelled one
    // stays out both times.
    book("24001OP", "H1", "XR001", Now.addSecs(3600));
    book("2400001", "H1", "XR002", Now.addDays(1));
    book("24001OP", "H1", "XR002", Now, "C");
    frmScheduling &w = window();
    w.Form_Load();
    ASSERT_EQ(w.grdSchedule->Rows(), 2) << "today's open booking";
    EXPECT_TRUE(w.cmdViewReport->isEnabled());
    EXPECT_FALSE(w.cmdProcess->isEnabled());
    w.dtEnd->setDate(Now.date().addDays(1));
    w.cmdGo_Click();
    ASSERT_EQ(w.grdSchedule->Rows(), 3);
    // Row 2 is tomorrow's booking of 2400001, the one whose status is checked after the
    // cancelling.
    w.grdSchedule->setRow(2);
    w.grdSchedule_Click();
    EXPECT_TRUE(w.cmdProcess->isEnabled());
    EXPECT_TRUE(w.cmdRevoke->isEnabled());

    ModFunc::setAppPath(QStringLiteral(TEST_SOURCE_DIR));
    {
        const RecordingReportSink sink;
        w.cmdViewReport_Click();
        // The report receives the department and both ends of the range, so the preview covers the
        // same days as the list on screen.
        EXPECT_EQ(sink.calls, QStringList{"preview Report_Schedule.rpt SCHEDULE [XR|03/10/2026|03/11/2026||]"});
    }
    frame().messages.expect("Record Successfully Cancelled.");
    w.cmdRevoke_Click();
    EXPECT_EQ(db().query("SELECT Status FROM radiology.tbRadioSchedule WHERE IDNum = '2400001'").text(0, "Status"), "C");
    EXPECT_EQ(w.grdSchedule->Rows(), 2);
    EXPECT_FALSE(w.cmdProcess->isEnabled());

    // The department is read again at each search, so changing it in the session is enough to
    // empty the list and switch printing off.
    core::state().department.CurrentRevenueID = "CT";
    w.cmdGo_Click();
    EXPECT_FALSE(w.cmdViewReport->isEnabled()) << "no booking of CT";
    ModFunc::setAppPath(QString());
}

// "Print Grid" through the program's own launcher: the shipped template, launched on the
// department's database, previews the bookings listed with their patients and exams.
TEST_F(DbScheduling, PrintGridPreviewsTheBookingsListed)
{
    book("24001OP", "H1", "XR001", Now.addSecs(3600));
    book("2400001", "H1", "XR002", Now.addDays(1));
    book("24001OP", "H1", "XR002", Now, "C");
    frmScheduling &w = window();
    w.Form_Load();
    w.dtEnd->setDate(Now.date().addDays(1));
    w.cmdGo_Click();
    ASSERT_TRUE(w.cmdViewReport->isEnabled());

    // The application path is global and tells the launcher where the templates are, so the
    // previous value is kept and put back after the preview.
    const QString previous = ModFunc::setAppPath(QStringLiteral(TEST_SOURCE_DIR));
    QStringList lines;
    // The handler runs while the click below is still in progress. It copies the text out before
    // closing, because the document is reached through the report window, and the closing lets the
    // click return.
    frame().windows.onShow<frmReport>([&](frmReport &report) {
        EXPECT_EQ(report.windowTitle(), "SCHEDULE");
        if (report.document())
            lines = reporttext::documentLines(*report.document());
        report.cmdClose->click();
    });
    QTest::mouseClick(w.cmdViewReport, Qt::LeftButton);
    ModFunc::setAppPath(previous);
    frame().windows.verify();
    const QString text = lines.join('\n');
    EXPECT_TRUE(text.contains("SANTOS, ANA CRUZ")) << text.toStdString();
    EXPECT_TRUE(text.contains("CHEST PA")) << text.toStdString();
    EXPECT_TRUE(text.contains("SKULL APL")) << text.toStdString();
    // Three bookings were added but one has status "C", so a total of 2 shows that the report
    // leaves out cancelled bookings as the list does.
    EXPECT_TRUE(text.contains("Number of bookings: 2")) << text.toStdString();
}

// Pending mode: the patient search, Reset, the list tab and the department options locked; a
// refused Add to Grid ("Please Search an exam.", "Invalid Date/Time.") leaves the booking open to
// be corrected and added; the add that writes the line locks itself and the exam boxes; the
// closing ends the mode.
TEST_F(DbScheduling, PendingModeTakesOneExamOnly)
{
    frmScheduling &w = window();
    // The flag must be set before Form_Load, which reads it to decide what to lock.
    w.PendingRequest = true;
    w.Form_Load();
    EXPECT_FALSE(w.txtIdNum->isEnabled());
    EXPECT_FALSE(w.SSTab1->isTabVisible(0));
    frame().messages.expect("Please Search an exam.");
    // The button is clicked here, not its handler called, because Qt ignores click() on a disabled
    // button; a lock set too early would make the second expected message fail to appear.
    w.cmdAddGrid->click();
    typeExam("XR001", "CHEST PA");
    w.dtSchedDate->setDate(Now.date().addDays(-1));
    frame().messages.expect("Invalid Date/Time.");
    w.cmdAddGrid->click();
    EXPECT_TRUE(w.cmdAddGrid->isEnabled());
    EXPECT_TRUE(w.cmdExam->isEnabled());
    EXPECT_FALSE(w.txtExamID->isReadOnly());
    EXPECT_EQ(examCell(1, 0), "");

    // Only the date is corrected. The exam typed before the refusal must still be in its boxes for
    // this add to succeed.
    w.dtSchedDate->setDate(Now.date());
    w.cmdAddGrid->click();
    EXPECT_EQ(examCell(1, 0), "XR001");
    EXPECT_FALSE(w.cmdAddGrid->isEnabled());
    EXPECT_FALSE(w.cmdExam->isEnabled());
    EXPECT_TRUE(w.cmdSave->isEnabled());
    EXPECT_TRUE(w.txtExamID->isReadOnly());
    w.close();
    EXPECT_FALSE(w.PendingRequest);
    // Loading again after the close must undo the locks, since the same form serves ordinary
    // scheduling afterwards.
    w.Form_Load();
    EXPECT_TRUE(w.txtIdNum->isEnabled());
    EXPECT_TRUE(w.SSTab1->isTabVisible(0));
    EXPECT_TRUE(w.cmdAddGrid->isEnabled());
}

// Process: nothing without a number; an admission number (ending in a digit) opens the in-patient
// window, any other, "TEMP" too, the out-patient one, filled from the booking and loading the
// patient's bookings; the scheduling window closes.
TEST_F(DbScheduling, ProcessHandsTheBookingToItsRequestWindow)
{
    // The bookings are added in time order, 09:35, 09:40, 09:50 and 10:00, so they stand in rows 1
    // to 4 of the list in this same order.
    book("", "H1", "XR001", Now.addSecs(300));
    book("2400001", "H1", "XR002", Now.addSecs(600));
    book("24001OP", "H1", "XR001", Now.addSecs(1200));
    book("TEMP", "H2", "XR001", Now.addSecs(1800));
    frmScheduling &w = window();
    w.Form_Load();
    ASSERT_EQ(w.grdSchedule->Rows(), 5);

    w.grdSchedule->setRow(1);
    w.cmdProcess_Click();    // a booking without a number
    EXPECT_TRUE(frame().windows.shown().isEmpty());
    EXPECT_TRUE(w.loaded());

    frame().windows.onShow<frmInPatient>([](frmInPatient &entry) {
        EXPECT_EQ(entry.txtAdmNo->text(), "2400001");
        EXPECT_EQ(entry.txtSname->text(), "SANTOS");
        EXPECT_FALSE(entry.txtAdmNo->isEnabled());
        EXPECT_EQ(entry.txtDoctorID->text(), "D4");
        entry.close();
    });
    w.grdSchedule->setRow(2);
    w.cmdProcess_Click();
    EXPECT_EQ(core::state().handover.PendingRequestRevenueID, "XR");

    // Processing closes the scheduling window, so each turn loads it again before choosing its
    // row. "24001OP" ends in a letter and "TEMP" has no digit at all, so both go to the
    // out-patient window.
    for (const int row : {3, 4}) {
        frmScheduling &again = window();
        again.Form_Load();
        frame().windows.onShow<frmOutPatient>([row](frmOutPatient &entry) {
            EXPECT_EQ(entry.txtOPDNo->text(), row == 3 ? "24001OP" : "TEMP");
            EXPECT_EQ(entry.txtRoomNo->text(), "OPD");
            EXPECT_TRUE(entry.SchedRequest);
            EXPECT_FALSE(entry.NursingRequest);
            EXPECT_EQ(entry.txtDoctorID->text(), "D4");
            EXPECT_FALSE(entry.txtOPDNo->isEnabled());
            entry.close();
        });
        again.grdSchedule->setRow(row);
        again.cmdProcess_Click();
        EXPECT_FALSE(again.loaded()) << "the scheduling window closed";
    }
    // Three windows for four bookings: the one without a number opened none.
    EXPECT_EQ(frame().windows.shown(), QStringList({"frmInPatient", "frmOutPatient", "frmOutPatient"}));
}
