/*
 * Drives the request status window and its helper functions against a test database, with the
 * clock and the signed-in user fixed. The pure rules for slip numbers, menu entries and column
 * widths are checked first, without a window. The fixtures then store lines with different marks,
 * load the form, and act on it by clicks, typed keys or direct calls of its handlers, reading back
 * the grid, labels, messages and log. Department, user and site settings live in the shared
 * core::state(), so a test sets them before the step that reads them. The slip tests add a small
 * report file on disk and catch the preview to read its parameters.
 */
#include "worklists/frmRequestStatus.h"
#include "worklists/RequestStatusList.h"

#include "core/State.h"
#include "platform/components/Components.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/report/Report.h"
#include "reports/ReportLauncher.h"
#include "reports/frmReport.h"
#include "security/ColorScheme.h"
#include "support/FakeCodeSearch.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

namespace Col = requeststatus::Col;

// The first and last characters are kept and what lies between is counted up by one: C1234X splits
// into C, 1234 and X and becomes C1235X. The caller gets no value when the middle is not made of
// digits, so it must be ready to refuse.
TEST(RequestStatusSlip, NextSlipNumberCountsTheMiddlePart)
{
    struct Case
    {
        const char *slip;
        std::optional<QString> next;
    };
    const Case cases[] = {
        {"C1234X", "C1235X"},
        {"C0099S", "C100S"},        // the leading zeros go, as slips are numbered
        {"C32767X", "C32768X"},     // beyond sixteen bits
        {"CABCX", std::nullopt},    // no whole number in the middle
        {"C-12X", std::nullopt},
        {"CX", std::nullopt},       // no middle part at all
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.slip);
        EXPECT_EQ(requeststatus::NextSlipNumber(c.slip), c.next);
    }
}

TEST(RequestStatusMenu, TheSelectedLineDecidesTheEntries)
{
    // code, refNum, cashAllowed and separate go into menuFor; the remaining fields are the answer
    // expected.
    struct Case
    {
        const char *note;
        const char *code, *refNum;
        bool cashAllowed, separate;
        bool opens, chargeslipPrinting;
        // Three outcomes: no value for a cancelled line, false where the separate slips are not
        // offered, and true where the reader's fee has its own slip.
        std::optional<bool> chargeslips;
        bool printRequest;
    };
    // A reference starting with OR marks a cash line, also behind a blank as in " OR000123", and
    // for it cashAllowed decides the slip command. For the others the two forms exclude each
    // other: one slip gives the single command, a separate reader's fee turns that off and the
    // pair of slips on. A cancelled line loses everything, whatever the two settings say.
    const Case cases[] = {
        {"cancelled", "R", "C100X", true, true, false, false, std::nullopt, false},
        {"cash, allowed", "X", " OR000123", true, false, true, true, false, true},
        {"cash, refused", "V", "OR000123", false, false, true, false, false, true},
        {"other, one slip", "Y", "C100X", false, false, true, true, false, true},
        {"other, reader's fee apart", "S", "C100X", false, true, true, false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.note);
        const requeststatus::Menu m = requeststatus::menuFor(c.code, c.refNum, c.cashAllowed, c.separate);
        EXPECT_EQ(m.opens, c.opens);
        EXPECT_EQ(m.chargeslipPrinting, c.chargeslipPrinting);
        EXPECT_EQ(m.chargeslips, c.chargeslips);
        EXPECT_EQ(m.printRequest, c.printRequest);
    }
}

TEST(RequestStatusWidths, PerSiteAndTheOngoingColumn)
{
    // The arguments are the number of columns, whether the site has the further columns, and
    // whether the ongoing column shows. A width of 0 hides a column whose text can still be read.
    const std::vector<int> other = requeststatus::columnWidths(16, false, false);
    EXPECT_EQ(other, (std::vector<int>{500, 1000, 1000, 3000, 1000, 2500, 1500, 0, 0, 0, 0, 0, 0, 1350, 0, 0}));
    const std::vector<int> birnox = requeststatus::columnWidths(21, true, true);
    EXPECT_EQ(birnox, (std::vector<int>{0, 0, 1000, 3000, 1000, 2500, 1500, 0, 0, 0, 0, 0, 0, 1350, 1350, 0, 1350, 0,
                                        1350, 0, 0}));
    // With sixteen columns the last index is 15, so asking for the ongoing column must not write
    // beyond the end.
    EXPECT_EQ(requeststatus::columnWidths(16, false, true)[15], 0);   // no column 18 to show
}

// The X-ray department (type 2) with lines of every mark on 10 March 2026; CT is type 3.
class DbRequestStatus : public DbSessionTest
{
protected:
    // The window is a member and therefore already exists when this body runs. Form_Load comes
    // last because departments, user and log row have to be in place when the form loads.
    DbRequestStatus()
    {
        db().setFixedNow(QDateTime(QDate(2026, 3, 10), QTime(15, 0)));
        rows::addEmployee(db(), {.code = "E100"});
        rows::addDepartment(db(), {.gtype = 2, .revenueId = "XR"});
        rows::addDepartment(db(), {.gtype = 3, .revenueId = "CT", .form = "frmCT", .sectionName = "CT-SCAN"});
        core::State &s = core::state();
        s.session.CurrentUser.employeecode = "E100";
        s.session.UserEmployeeCode = "E100";
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentGtype = "2";
        const QDateTime day(QDate(2026, 3, 10), QTime(9, 0));
        // The minutes count from 9:00 on 10 March, so -24 * 60 gives the same hour the day before.
        // Each line is stored with status X; the different codes in the tests come from the mark
        // and the results below.
        const auto line = [&](const char *request, const QVariant &mark, const char *last, const char *refNum, int minute) {
            rows::addRequestLine(db(), {.requestNum = request, .status = "X", .transDate = day.addSecs(minute * 60),
                                        .doctor = "D1",
                                        .more = {{"swfin", mark}, {"LastName", last}, {"FirstName", "ANA"},
                                                 {"MiddleName", "M"}, {"RefNum", refNum},
                                                 {"Sex", "F"}, {"Birthdate", QDate(1990, 3, 11)}, {"RoomID", "R201"}}});
        };
        line("X1", "X", "SANTOS", "C1234X", 1);
        line("Y1", "Y", "SANCHEZ", "C1235X", 2);
        line("Y2", "Y", "ABAD", "C1236X", 3);
        line("Y3", "Y", "BAUTISTA", "C1237X", 4);
        line("S1", QVariant(), "CRUZ", "OR000123", 5);
        line("C1", "C", "DIAZ", "C1238X", 6);
        line("O1", "X", "SANTOS", "C1239X", -24 * 60);   // the day before
        // These results tell the Y marks apart. Y1 has a verified result of XR and reads V. Y2 has
        // one too, but for CT, and stays Y. Y3 has an XR result without a verify date and also
        // stays Y.
        insert("radiology.tbRadiologyResults", {{"RequestNum", "Y1"}, {"RevenueID", "XR"}, {"verifydate", day}});
        insert("radiology.tbRadiologyResults", {{"RequestNum", "Y2"}, {"RevenueID", "CT"}, {"verifydate", day}});
        insert("radiology.tbRadiologyResults", {{"RequestNum", "Y3"}, {"RevenueID", "XR"}});
        // The form adds its actions to the remarks of this row. They start empty so that tests can
        // compare the whole text.
        insert("radiology.tbRadiology_UserLogin", {{"EmployeeID", "E100"}, {"LogInDate", TestDatabase::FixedNow},
                                                    {"Remarks", ""}});
        window.Form_Load();
    }
    // The shared state outlives this object, so the connection pointer is cleared rather than left
    // for the next test to find.
    ~DbRequestStatus() override { core::state().session.CurrentUser.SQLConnection = nullptr; }

    QStringList column(int col) const
    {
        QStringList texts;
        // Starts at 1 because row 0 holds the captions.
        for (int row = 1; row < window.grdRequest->Rows(); ++row)
            texts << window.grdRequest->TextMatrix(row, col);
        return texts;
    }
    // The added 1 steps over the caption row. A request that is not listed gives -1 + 1 = 0, which
    // is the caption row and not an error.
    int rowOf(const char *request) const { return int(column(Col::RequestNum).indexOf(request)) + 1; }

    frmRequestStatus window;
};

// The empty list reads the same captions as the loaded one, and a search that finds nothing
// leaves them as they were.
TEST_F(DbRequestStatus, TheEmptyListAndTheLoadedOneShowTheSameCaptions)
{
    // Read afresh at each call, so the same six captions can be compared before a search, after
    // it, and after one without a match.
    const auto header = [this] {
        QStringList out;
        for (int col = Col::HospNum; col <= Col::TransDate; ++col)
            out << window.grdRequest->TextMatrix(0, col);
        return out;
    };
    const QStringList captions{"Hosp #", "Reg. #", "Patient Name", "Item Code", "Item Description", "Transaction Date"};
    EXPECT_EQ(header(), captions);
    window.CmdToday->click();
    // Makes sure lines were loaded, since otherwise the next comparison would repeat the check of
    // the empty list.
    ASSERT_GT(window.grdRequest->Rows(), 1);
    EXPECT_EQ(header(), captions);
    QTest::keyClicks(window.txtSearch, "NOSUCHNAME");
    QTest::keyClick(window.txtSearch, Qt::Key_Return);
    EXPECT_EQ(header(), captions);
}

// The code of each mark, in its colour; the other day's line and names not asked for stay out.
TEST_F(DbRequestStatus, TodayListsTheDepartmentsLinesWithTheirCodesInColour)
{
    EXPECT_EQ(window.grdRequest->Rows(), 1);
    window.CmdToday->click();
    // In the order of their transaction times, 9:01 to 9:06. O1 has the same patient name as X1
    // but belongs to the day before.
    EXPECT_EQ(column(Col::RequestNum), QStringList({"X1", "Y1", "Y2", "Y3", "S1", "C1"}));
    EXPECT_EQ(column(Col::Status), QStringList({"X", "V", "Y", "Y", "S", "R"}));
    EXPECT_EQ(window.grdRequest->TextMatrix(1, Col::PatientName), "SANTOS, ANA M");
    EXPECT_EQ(window.grdRequest->TextMatrix(1, Col::TransDate), "03/10/2026");
    // Born on 11 March 1990 and looked at on 10 March 2026: the birthday is a day away, so 35 and
    // not 36.
    EXPECT_EQ(window.grdRequest->TextMatrix(1, Col::Age), "35");
    EXPECT_EQ(window.grdRequest->ColWidth(0), 500);
    EXPECT_EQ(window.grdRequest->ColWidth(Col::RequestNum), 0);
    const struct
    {
        const char *request;
        QColor colour;
    } colours[] = {{"X1", security::toColor(0x00FF0000)}, {"Y1", security::toColor(0x0000C000)},
                   {"Y2", security::toColor(0x00FF00FF)}, {"C1", security::toColor(0x000000FF)}};
    for (const auto &c : colours) {
        SCOPED_TRACE(c.request);
        // CellForeColor reads the current cell, so row and column have to be set first.
        window.grdRequest->setRow(rowOf(c.request));
        window.grdRequest->setCol(Col::PatientName);
        EXPECT_EQ(window.grdRequest->CellForeColor(), c.colour);
    }
    // One entry per search: one after the button, and three after the two typed searches below,
    // the last of which finds nothing.
    EXPECT_EQ(db().query("SELECT Remarks FROM radiology.tbRadiology_UserLogin").text(0, "Remarks"),
              "Open Pending Request Form; ");
    EXPECT_EQ(core::state().handover.OpenedFromRequestList, "1");

    // Finds SANTOS and SANCHEZ by the start of the last name and ignores case. O1 is a SANTOS too,
    // so the day still limits a typed search.
    window.txtSearch->setText("san");
    QTest::keyClick(window.txtSearch, Qt::Key_Return);
    EXPECT_EQ(column(Col::RequestNum), QStringList({"X1", "Y1"}));
    // Quote and percent sign must be taken as plain text: the search has to run without an SQL
    // error and match no name.
    window.txtSearch->setText("O'%");
    QTest::keyClick(window.txtSearch, Qt::Key_Return);
    // The caption row and the two lines of the search for "san" remain, with their texts emptied.
    EXPECT_EQ(window.grdRequest->Rows(), 3);   // cleared, not shortened
    EXPECT_FALSE(window.grdRequest->isEnabled());
    EXPECT_FALSE(window.cmdPrint->isEnabled());
    EXPECT_FALSE(window.CmdTime->isEnabled());
    EXPECT_FALSE(window.mnuDateandTime->isEnabled());
    EXPECT_EQ(window.grdRequest->TextMatrix(1, Col::RequestNum), "");
    EXPECT_EQ(db().query("SELECT Remarks FROM radiology.tbRadiology_UserLogin").text(0, "Remarks"),
              "Open Pending Request Form; Open Pending Request Form; Open Pending Request Form; ");
}

TEST_F(DbRequestStatus, BirnoxShowsItsFurtherColumns)
{
    // Site and setting change after Form_Load has run, so the search itself has to lay out the
    // further columns.
    core::state().hospital.SiteCode = "BIRNOX";
    core::state().ris.RisOngoingExamStatus = true;
    db().execute("UPDATE radiology.tbXRRequest SET AccessNum = 'A77' WHERE RequestNum = 'X1'");
    window.CmdToday->click();
    EXPECT_EQ(window.grdRequest->Cols(), 21);
    EXPECT_EQ(window.grdRequest->TextMatrix(0, Col::AccessNum), "AccessNum");
    EXPECT_EQ(window.grdRequest->TextMatrix(1, Col::AccessNum), "A77");
    EXPECT_EQ(window.grdRequest->ColWidth(0), 0);
    EXPECT_EQ(window.grdRequest->ColWidth(Col::RequestNum), 1350);
    EXPECT_EQ(window.grdRequest->ColWidth(18), 1350);
}

// The click by code: the patient box, the doctor and the commands the code allows.
TEST_F(DbRequestStatus, ClickFillsThePatientBoxAndEnablesTheCommandsOfTheCode)
{
    // The lines of the fixture name D1 as their doctor, but the record is missing until a test
    // adds it.
    rows::addDoctor(db(), {.doctorId = "D1", .lastName = "RIZAL", .firstName = "JOSE", .middleName = "P"});
    window.CmdToday->click();
    struct Case
    {
        const char *request;
        bool editWOResult, time, print;
    };
    // Changing a request without a result needs code X. Printing is open to X, Y, V and S, and the
    // cancelled C1 allows none of the three commands.
    const Case cases[] = {{"X1", true, true, true}, {"Y2", false, false, true}, {"Y1", false, false, true},
                          {"S1", false, false, true}, {"C1", false, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.request);
        window.grdRequest->setRow(rowOf(c.request));
        // The handler is called directly and works on the row set just before, so setRow has to
        // come first.
        window.grdRequest_Click();
        EXPECT_EQ(window.lblRequestNum->text(), c.request);
        EXPECT_EQ(window.lblDoctor->text(), "DR. JOSE P RIZAL");
        EXPECT_EQ(window.lblRoom->text(), "R201");
        EXPECT_EQ(window.txtBdate->text(), "03/11/1990");
        EXPECT_EQ(window.cmdEditWOResult->isEnabled(), c.editWOResult);
        EXPECT_EQ(window.MnuEditWOResult->isEnabled(), c.editWOResult);
        EXPECT_EQ(window.CmdTime->isEnabled(), c.time);
        EXPECT_EQ(window.cmdPrint->isEnabled(), c.print);
        // The click remembers the reference number of the line, so it must follow each change of
        // row.
        EXPECT_EQ(window.SelectedRefNum, window.grdRequest->TextMatrix(rowOf(c.request), Col::RefNum));
    }
    // A line without a doctor: the click clears the doctor.
    window.grdRequest->setRow(rowOf("X1"));
    // X1 is clicked first so that the box holds a doctor's name; otherwise an empty label
    // afterwards would prove nothing.
    window.grdRequest_Click();
    // Changes the grid's cell and not the database, so the empty label shows that the click takes
    // the doctor's code from the grid.
    window.grdRequest->setTextMatrix(rowOf("Y1"), Col::Doctor, "");
    window.grdRequest->setRow(rowOf("Y1"));
    window.grdRequest_Click();
    EXPECT_EQ(window.lblDoctor->text(), "");
    EXPECT_EQ(window.lblRequestNum->text(), "Y1");
}

// The doctor box shows the stored doctor and never searches: an outside doctor (code "0") by the
// name typed with the request, a code no longer on file (which a search would widen to D10 and
// D11) as nothing. No list opens on a click or a key.
TEST_F(DbRequestStatus, TheDoctorBoxShowsTheStoredDoctorWithoutAList)
{
    // D10 and D11 both begin with D1, the code still stored with S1, while no record for D1 exists
    // in this test. A search by the start of the code would offer two wrong doctors.
    rows::addDoctor(db(), {.doctorId = "D10", .lastName = "LUNA", .firstName = "JUAN", .middleName = "N"});
    rows::addDoctor(db(), {.doctorId = "D11", .lastName = "MABINI", .firstName = "APOLINARIO", .middleName = "M"});
    rows::addDoctor(db(), {.doctorId = "D20", .lastName = "SILANG", .firstName = "GABRIELA", .middleName = "C"});
    db().execute("UPDATE radiology.tbXRRequest SET RequestDoctorCode = '0', DoctorName = 'DR. OUTSIDE, PEDRO' "
                 "WHERE RequestNum = 'X1'");
    db().execute("UPDATE radiology.tbXRRequest SET RequestDoctorCode = 'D20' WHERE RequestNum = 'Y1'");
    auto search = std::make_unique<FakeCodeSearch>();
    // Taken before the pointer is moved into the globals. The object itself stays where it is, so
    // the reference remains valid for as long as the globals hold it.
    FakeCodeSearch &asked = *search;
    components::globals().CodeSearch = std::move(search);
    // Shown because real mouse clicks follow, and these need the cells to have a position.
    window.show();
    window.CmdToday->click();
    const struct
    {
        const char *request;
        const char *doctor;
    } cases[] = {{"X1", "DR. OUTSIDE, PEDRO"}, {"Y1", "DR. GABRIELA C SILANG"}, {"S1", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.request);
        const int row = rowOf(c.request);
        auto *table = window.grdRequest->findChild<QTableWidget *>();
        // cellRect answers in the coordinates of the grid, while the click goes to the viewport of
        // the table inside it, hence the mapping.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->viewport()->mapFrom(window.grdRequest, window.grdRequest->cellRect(row, Col::PatientName).center()));
        EXPECT_EQ(window.grdRequest->Row(), row);
        EXPECT_EQ(window.lblDoctor->text(), c.doctor);
    }
    EXPECT_TRUE(asked.calls.empty()) << "the stored code is shown, not searched for";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(DbRequestStatus, DepartmentButtonsSwitchAndClearTheGrid)
{
    // Set before a second form is built and loaded; the fixture's own window was loaded without
    // it.
    core::state().setup.SetupUnifiedSections = true;
    frmRequestStatus unified;
    unified.Form_Load();
    EXPECT_EQ(unified.optDepartment[1]->text(), "XR");
    EXPECT_EQ(unified.optDepartment[2]->text(), "CT");
    EXPECT_EQ(unified.optDepartment[2]->toolTip(), "CT-SCAN");
    EXPECT_FALSE(unified.optDepartment[2]->isHidden());
    EXPECT_TRUE(unified.optDepartment[3]->isHidden());
    EXPECT_TRUE(unified.optDepartment[1]->isChecked());
    EXPECT_EQ(unified.windowTitle(), "X-RAY REQUESTS STATUS");
    unified.CmdToday->click();
    // The caption row plus the six lines of the day.
    EXPECT_EQ(unified.grdRequest->Rows(), 7);
    unified.optDepartment[2]->click();
    // A click on a department button changes the shared state and not just this form, so whatever
    // reads the current department afterwards sees CT.
    EXPECT_EQ(core::state().department.CurrentRevenueID, "CT");
    EXPECT_EQ(unified.windowTitle(), "CT-SCAN REQUESTS STATUS");
    EXPECT_EQ(unified.grdRequest->TextMatrix(1, Col::RequestNum), "");
}

// A stored "All Dates" no longer locks the search frame.
TEST_F(DbRequestStatus, AStoredAllDatesLeavesTheSearchUsable)
{
    // Stored before the form is created, so that Form_Load finds it and ticks the box.
    settings::SaveSetting("RURUVORIRUZERAD", "REQUESTSTATUS", "SEARCHALL", "1");
    frmRequestStatus w;
    w.Form_Load();
    EXPECT_TRUE(w.chkAllDates->isChecked());
    EXPECT_TRUE(w.Frame2->isEnabled());
    w.CmdToday->click();
    // Today's button still lists six lines below the captions. With all dates applied, O1 would
    // make it eight rows.
    EXPECT_EQ(w.grdRequest->Rows(), 7);
}

// The charge slips: the department switch first, the refusals, the log line, the preview and
// its seven parameters.
class DbRequestStatusSlips : public DbRequestStatus
{
protected:
    // The list is loaded last, so a slip test can select a line straight away.
    DbRequestStatusSlips()
    {
        QDir(folder.path()).mkpath("reports");
        QFile file(folder.filePath("reports/ChargeSlip_NewFormat.rpt"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // Declares the seven parameters in the order in which the tests expect their values; they
        // are read back by index, so the order matters and not the names.
        file.write("<report page=\"A6\"><parameters><parameter name=\"Slip\"/><parameter name=\"Adm\"/>"
                   "<parameter name=\"Rev\"/><parameter name=\"Address\"/><parameter name=\"Hospital\"/>"
                   "<parameter name=\"User\"/><parameter name=\"Zero\"/></parameters>"
                   "<title><text>{?Slip}</text></title></report>");
        // Closed here so that the text is on disk before a slip command opens the file.
        file.close();
        // Returns the path used before, which the destructor puts back. That happens while the
        // temporary folder still exists, as members go after the destructor's body.
        previous = ModFunc::setAppPath(folder.path());
        core::State &s = core::state();
        s.hospital.HospitalName = "General Hospital";
        s.hospital.HospitalAddress = "Main Street";
        s.session.CurrentUser.employeename = "Tess Tester";
        components::globals().CodeSearch = std::make_unique<FakeCodeSearch>();
        window.CmdToday->click();
    }
    ~DbRequestStatusSlips() override { ModFunc::setAppPath(previous); }

    // The parameters the preview was given, empty when none showed.
    QVariantList printed(const std::function<void()> &command)
    {
        QVariantList values;
        // Registered before the command runs, since the values can be read just while the preview
        // is up. Closing it from inside the handler lets the command go on.
        frame().windows.onShow<frmReport>([&](frmReport &preview) {
            EXPECT_EQ(preview.windowTitle(), "Exam Charge Slip");
            const report::Report &r = *core::state().handover.CurrentReport;
            for (int i = 0; i < r.parameterCount(); ++i)
                values << r.parameterValue(i);
            preview.cmdClose->click();
        });
        command();
        return values;
    }

    QTemporaryDir folder;
    QString previous;
};

TEST_F(DbRequestStatusSlips, SlipsPreviewWithTheirSevenParameters)
{
    // The line is an XR one while the current department is CT. The XR among the expected
    // parameters shows that the command switched to the line's department before filling them in.
    core::state().department.CurrentRevenueID = "CT";
    window.grdRequest->setRow(rowOf("Y1"));
    window.grdRequest_Click();
    // The blanks are there to be trimmed: the slip is expected to carry "24001".
    window.lblAdmNo->setText(" 24001 ");
    EXPECT_EQ(printed([&] { window.mnuChargeslipPrinting->trigger(); }),
              (QVariantList{"C1235X", "24001", "XR", "Main Street", "General Hospital", "Tess Tester", "0"}));
    frame().windows.verify();
    // The reader's fee slip takes the number after that of the exam slip, so C1235X leads to
    // C1236X. value(0) gives an empty QVariant when no preview showed, which fails the comparison
    // without reading past the end.
    EXPECT_EQ(printed([&] { window.mnuRFChargeslipPrinting->trigger(); }).value(0), "C1236X");
    frame().windows.verify();
    const QString remarks = db().query("SELECT Remarks FROM radiology.tbRadiology_UserLogin").text(0, "Remarks");
    EXPECT_EQ(remarks.count("Click Print Request Form from Communication; "), 2) << remarks.toStdString();
}

TEST_F(DbRequestStatusSlips, RefusalsPrintNothingAfterTheSwitch)
{
    // Starts in the wrong department on purpose: the check after the refusal expects XR, so the
    // switch comes before the refusal and is not undone by it.
    core::state().department.CurrentRevenueID = "CT";
    window.grdRequest->setRow(rowOf("C1"));
    window.grdRequest_Click();
    frame().messages.expect("Can't print cancelled transaction!");
    window.PrintExamChargeSlip();
    EXPECT_EQ(core::state().department.CurrentRevenueID, "XR");

    // Moving the row is enough here; no click follows, and the command must still judge S1 and not
    // C1.
    window.grdRequest->setRow(rowOf("S1"));
    frame().messages.expect("Can't print chargeslip for cash basis!");
    window.PrintItemsChargeSlip();
    // With this setting on, the same cash line is printed instead of refused, under its OR number.
    core::state().hospital.PrintChargeSlipCashOnRequest = true;
    EXPECT_EQ(printed([&] { window.PrintExamChargeSlip(); }).value(0), "OR000123");
    frame().windows.verify();

    // Cash is allowed by now, so the refusal has another cause: between the first and last
    // characters of OR000123 stands R00012, which is no number, so there is no next slip number to
    // print.
    frame().messages.expect("Can't print the reader's fee slip of OR000123: it is not a charge-slip number.");
    window.PrintReaderFeeChargeSlip();
    EXPECT_EQ(frame().messages.shown().back().icon(), ui::Style(0));
}

} // namespace
