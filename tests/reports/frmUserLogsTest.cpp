/*
 * Drives the user log window against a session database: searching by department, user and date,
 * showing a session's details, switching departments, printing, and taking the user's colours. The
 * fixture stores four log-ins of three employees and makes the clerk 1002 the current user with XR
 * as the department. Each test changes the shared state it needs, then calls open, which runs the
 * test's steps inside the modal window and closes it. What must outlast the window, such as the
 * chosen department or the log-in remarks, is checked after open returns.
 */
#include "reports/frmUserLogs.h"

#include "core/State.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/FlexGrid.h"
#include "reports/ReportLauncher.h"
#include "reports/frmReport.h"
#include "support/ReportText.h"
#include "support/SessionDatabase.h"
#include "support/Staff.h"
#include "support/TestFrame.h"
#include "support/windows/GridCaptions.h"

#include <QApplication>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Clicks the middle of a grid cell with a real mouse event. Row 0 is the caption row, which the
// table draws in a separate header widget, so the event must go to that widget's viewport.
// cellRect is taken in the grid's coordinates and mapped to the widget that receives the click.
void clickCell(FlexGrid &grid, int row, int col)
{
    auto *table = grid.findChild<QTableWidget *>();
    ASSERT_TRUE(table);
    QWidget *target = row == 0 ? table->horizontalHeader()->viewport() : table->viewport();
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&grid, grid.cellRect(row, col).center()));
}

// Two imaging departments of home department IMG, a clerk and a radiologist there, a nurse of
// another department, their log-ins, and the clerk logged in with X-ray current.
class DbUserLogs : public DbSessionTest
{
protected:
    DbUserLogs()
    {
        // The leading number is the department's Gtype: XR goes with CurrentDepartmentGtype "1"
        // below, and the unified sections test uses "2" for CT. The same numbers index
        // optDepartment.
        staff::addDepartment(db(), {1, "XR", "XRAY", "X-RAY"});
        staff::addDepartment(db(), {2, "CT", "CTSCAN", "CT SCAN"});
        staff::addEmployee(db(), "1002", "clerk123", "IMG", "Cruz", "Ana");
        staff::addEmployee(db(), "1003", "radio123", "IMG", "Reyes", "Ben");
        staff::addEmployee(db(), "2001", "nurse123", "NUR", "Santos", "Carla");
        const QDateTime today(QDate::currentDate(), QTime(8, 30));
        // The clerk's row is inserted first, so it has the lowest LogSequence; the refused print
        // test relies on that when it reads row 0. The times lie a minute apart, 08:30, 08:31 and
        // 08:32, which fixes the order of the list.
        login("1002", today, "Open Out-Patient Request Entry Form; Click Save; ");
        login("1003", today.addSecs(60), "Open User Logs;");
        login("2001", today.addSecs(120), "Open Ward Requests;");
        // Outside the window's proposed range of today to today, but inside the range that starts
        // five days back in the search test.
        login("1003", today.addDays(-3), "An older day;");

        core::Session &s = core::state().session;
        s.CurrentUser.employeecode = "1002";
        s.UserEmployeeCode = "1002";
        core::Department &d = core::state().department;
        d.CurrentRevenueID = "XR";
        d.CurrentDepartmentGtype = "1";
    }

    void login(const QString &employee, const QDateTime &when, const QString &remarks)
    {
        insert("radiology.tbRadiology_UserLogin", {{"EmployeeID", employee}, {"LogInDate", when}, {"Remarks", remarks}});
    }

    // Opens the window and runs `act` on it while it is open.
    void open(const std::function<void(frmUserLogs &)> &act)
    {
        // Registered before the window is shown, since showModal returns only after it closes.
        // That also keeps the captured `act` alive for as long as it is needed.
        frame().windows.onShow<frmUserLogs>([&](frmUserLogs &w) {
            act(w);
            w.cmdClose->click();
        });
        ui::showModal(ui::form<frmUserLogs>());
    }

    // Collects one column from row 1 down, leaving out the caption row. The tests use column 2 for
    // the user ID, 3 for the name, 4 and 5 for log-in and log-out, and 6 for the activities.
    static QStringList listed(const frmUserLogs &w, int col)
    {
        QStringList texts;
        for (int row = 1; row < w.gridLog->Rows(); ++row)
            texts << w.gridLog->TextMatrix(row, col);
        return texts;
    }
};

TEST_F(DbUserLogs, SearchListsTheSessionsOfTheUsersOfTheChosenDepartmentsOnTheDay)
{
    open([](frmUserLogs &w) {
        const QString today = QDate::currentDate().toString("MM/dd/yyyy");
        EXPECT_EQ(w.txtStartDate->text(), today);
        EXPECT_EQ(w.txtEndDate->text(), today);

        w.cmdSearch->click();   // the current department: its users only
        EXPECT_EQ(listed(w, 2), (QStringList{"1002", "1003"}));
        EXPECT_EQ(listed(w, 3), (QStringList{"Cruz, Ana", "Reyes, Ben"}));

        w.optAllDept->setChecked(true);
        w.cmdSearch->click();
        EXPECT_EQ(listed(w, 2), (QStringList{"1002", "1003", "2001"}));

        // The text is matched against the start of the user ID: "100" keeps 1002 and 1003 and
        // drops 2001, although all departments are still chosen.
        w.txtSearch->setText("100");
        w.txtStartDate->setText(QDate::currentDate().addDays(-5).toString("MM/dd/yyyy"));
        w.cmdSearch->click();
        // The clerk's own session has the opening of this window in it.
        EXPECT_EQ(listed(w, 6), (QStringList{"An older day;",
                                             "Open Out-Patient Request Entry Form; Click Save; Open User Logs;",
                                             "Open User Logs;"}));

        // A click on a session shows its details; one on the header only sorts.
        clickCell(*w.gridLog, 2, 2);
        // Row 2 is the clerk's session, because the session of three days ago now comes first.
        EXPECT_EQ(w.txtUserID->text(), "1002");
        EXPECT_EQ(w.txtName->text(), "Cruz, Ana");
        EXPECT_EQ(w.txtActivities->text(), "Open Out-Patient Request Entry Form; Click Save; Open User Logs;");
        // The header click also empties the details, and the sorted column's caption gets "> " in
        // front.
        clickCell(*w.gridLog, 0, 2);
        EXPECT_EQ(w.txtUserID->text(), "");
        EXPECT_TRUE(w.gridLog->TextMatrix(0, 2).startsWith("> "));
    });
}

// The list's columns are captioned as the window opens, after a search that finds nobody and
// while a date is wrong, over no line.
TEST_F(DbUserLogs, TheListsColumnsShowBeforeASearchAndOverNoLine)
{
    const QStringList columns{"LogKey", "UserID", "UserName", "Activities"};
    open([&](frmUserLogs &w) {
        EXPECT_EQ(shownCaptions(*w.gridLog), columns);
        // Rows counts the caption row, so 1 means that no session is listed.
        EXPECT_EQ(w.gridLog->Rows(), 1);
        w.txtSearch->setText("9");
        w.cmdSearch->click();
        EXPECT_EQ(shownCaptions(*w.gridLog), columns);
        EXPECT_EQ(w.gridLog->Rows(), 1);
        w.txtSearch->setText("100");
        w.cmdSearch->click();
        // The caption row and the sessions of 1002 and 1003. The list has to be filled here, or
        // its being empty after the wrong date would prove nothing.
        ASSERT_EQ(w.gridLog->Rows(), 3);
        w.txtStartDate->setText("13/45/2024");
        frame().messages.expect("Invalid date.");
        w.cmdSearch->click();
        EXPECT_EQ(shownCaptions(*w.gridLog), columns);
        EXPECT_EQ(w.gridLog->Rows(), 1);
    });
}

TEST_F(DbUserLogs, TypingInTheSearchBoxSearchesWithTheTextBeforeTheKeyAndKeepsCapitals)
{
    open([](frmUserLogs &w) {
        w.optAllDept->setChecked(true);
        w.txtSearch->setFocus();
        // The "a" becomes "A", the "%" is dropped, and the comma is accepted because text stands
        // before it. A key searches with what the box held before it, so the "1" searches for
        // "A,".
        QTest::keyClicks(w.txtSearch, "a%,1");
        EXPECT_EQ(w.txtSearch->text(), "A,1");
        // The last search ran with "A,", which no user ID begins with.
        EXPECT_EQ(w.gridLog->Rows(), 1);
        w.txtSearch->clear();
        QTest::keyClick(w.txtSearch, ',');
        EXPECT_EQ(w.txtSearch->text(), "");   // no comma first
        QTest::keyClick(w.txtSearch, '2');
        // Three sessions of today and the caption row make 4.
        EXPECT_EQ(w.gridLog->Rows(), 4);      // searched with the empty box: everyone today
        // With 1002, 1003 and 2001 in rows 1 to 3, the "2" moves the current row to 3.
        EXPECT_EQ(w.gridLog->Row(), 3);       // the type-ahead found 2001...
    });
}

TEST_F(DbUserLogs, UnifiedSectionsOfferTheUsersDepartmentsAndAChoiceSwitchesTheDepartment)
{
    core::state().setup.SetupUnifiedSections = true;
    core::state().department.CurrentRevenueID = "CT";
    core::state().department.CurrentDepartmentGtype = "2";
    open([](frmUserLogs &w) {
        // The buttons are indexed by department number: 1 is XR, 2 is CT, and 3 has no department
        // here, so its button stays hidden.
        EXPECT_TRUE(w.optDepartment[1]->isVisible());
        EXPECT_EQ(w.optDepartment[1]->text(), "XR");
        EXPECT_EQ(w.optDepartment[2]->text(), "CT");
        EXPECT_EQ(w.optDepartment[2]->toolTip(), "CT SCAN");
        EXPECT_FALSE(w.optDepartment[3]->isVisible());
        EXPECT_TRUE(w.optDepartment[2]->isChecked());

        // Cleared so that finding it true after the click shows that the click loaded the setup
        // record, not the opening of the window.
        core::state().setup.SetupJustLoaded = false;
        w.optDepartment[1]->click();
        EXPECT_EQ(core::state().department.CurrentRevenueID, "XR");
        EXPECT_TRUE(core::state().setup.SetupJustLoaded);   // its setup record was loaded
        EXPECT_EQ(core::state().department.CurrentDepartmentForm, "XRAY");
        EXPECT_EQ(w.gridLog->Rows(), 1);   // the list is not searched again
    });
    EXPECT_EQ(core::state().department.CurrentRevenueID, "XR");   // stays after the window
}

TEST_F(DbUserLogs, PrintingTheLogsOfABlankUserIsRefused)
{
    open([](frmUserLogs &w) {
        w.cmdPrint->click();
        EXPECT_TRUE(w.frPrint->isVisible());
        // The search box has not been touched, so printing by user has no user to go by. The
        // options band closes even though the print is refused.
        w.optUser->setChecked(true);
        frame().messages.expect("Cannot Print Your Request because the USER I.D. search box is blank.");
        w.cmdPrint1->click();
        EXPECT_EQ(frame().messages.shown().back().title, "Message");
        EXPECT_FALSE(w.frPrint->isVisible());
    });
    // The refusal comes before any report is handed over for preview.
    EXPECT_TRUE(core::state().handover.CurrentReport == nullptr);
    const QString remarks = db().query("SELECT Remarks FROM radiology.tbRadiology_UserLogin ORDER BY LogSequence")
                                .text(0, "Remarks");
    EXPECT_TRUE(remarks.endsWith(" Print User Logs; Cancel;"));
}

TEST_F(DbUserLogs, PrintingAUsersLogsPrintsAndPreviewsTheList)
{
    core::state().hospital.HospitalName = "General Hospital";
    // Both setters change state shared by the whole test program and return the earlier value,
    // which is put back below. The printer is a local object, so its pointer must be withdrawn
    // before this test ends.
    const QString previousFolder = ModFunc::setAppPath(TEST_SOURCE_DIR);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("logs.pdf"));
    QPrinter *previousPrinter = ModFunc::setDirectPrinter(&printer);

    open([](frmUserLogs &w) {
        w.txtSearch->setText("1003");
        w.cmdPrint->click();
        // This choice leaves the dates out of account but keeps the user: the boxes still say
        // today, yet the session of three days ago is printed. That gives two logs for 1003 and
        // none for 1002.
        w.optAll->setChecked(true);
        // The preview opens during the cmdPrint1 click, so its handler has to be in place before
        // that click.
        frame().windows.onShow<frmReport>([](frmReport &preview) {
            EXPECT_EQ(preview.windowTitle(), "User Logs");
            preview.cmdClose->click();
        });
        w.cmdPrint1->click();
        EXPECT_FALSE(w.frPrint->isVisible());
    });
    ModFunc::setDirectPrinter(previousPrinter);
    ModFunc::setAppPath(previousFolder);

    const QString text = reporttext::pdfText(dir.filePath("logs.pdf"));
    EXPECT_TRUE(text.startsWith("General Hospital")) << text.toStdString();
    EXPECT_TRUE(text.contains("1003 | Reyes, Ben")) << text.toStdString();
    EXPECT_TRUE(text.contains("An older day;"));
    EXPECT_FALSE(text.contains("1002"));
    EXPECT_TRUE(text.contains("Logs listed: 2"));
}

// A date box that holds no date is refused by the window itself before any search; the list
// and the details it held are gone, as with every new search.
TEST_F(DbUserLogs, ASearchChecksItsDatesAndStartsAfresh)
{
    open([](frmUserLogs &w) {
        w.optAllDept->setChecked(true);
        w.cmdSearch->click();
        clickCell(*w.gridLog, 1, 2);
        // The details must be filled first, or the checks for empty boxes below would pass without
        // anything having been cleared.
        ASSERT_EQ(w.txtUserID->text(), "1002");

        // A null `start` or `end` stands for today's date, while "" really leaves the box blank.
        // `wrong` points to the member that should receive the focus, so the table can name a box
        // before a window is at hand.
        struct Case { const char *start; const char *end; QLineEdit *frmUserLogs::*wrong; };
        const Case cases[] = {
            {"13/45/2024", nullptr, &frmUserLogs::txtStartDate},
            {"", nullptr, &frmUserLogs::txtStartDate},              // a blank box
            {nullptr, "02/30/2024", &frmUserLogs::txtEndDate},
        };
        const QString today = QDate::currentDate().toString("MM/dd/yyyy");
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << (c.start ? c.start : "-") << " " << (c.end ? c.end : "-"));
            // Both boxes are set on each pass, so the wrong date of one case does not carry over
            // into the next.
            w.txtStartDate->setText(c.start ? QString::fromLatin1(c.start) : today);
            w.txtEndDate->setText(c.end ? QString::fromLatin1(c.end) : today);
            frame().messages.expect("Invalid date.");
            w.cmdSearch->click();
            EXPECT_EQ(frame().messages.shown().back().text, "Invalid date.");
            EXPECT_EQ(w.focusWidget(), w.*c.wrong);
            EXPECT_EQ(w.gridLog->Rows(), 1);
            EXPECT_EQ(w.txtUserID->text(), "");
        }

        // The second half uses valid dates: details of 1002 are shown, then a search for 1003
        // succeeds and must still empty them, since they belong to a session no longer listed.
        w.txtStartDate->setText(today);
        w.txtEndDate->setText(today);
        w.cmdSearch->click();
        clickCell(*w.gridLog, 1, 2);
        ASSERT_EQ(w.txtUserID->text(), "1002");
        w.txtSearch->setText("1003");
        w.cmdSearch->click();
        EXPECT_EQ(listed(w, 2), QStringList{"1003"});
        for (const QLineEdit *box : {w.txtUserID, w.txtName, w.txtLogin, w.txtLogout, w.txtActivities})
            EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
    });
}

// The list shows its dates in the date boxes' form, with the time; the activities take the width
// the other columns leave.
TEST_F(DbUserLogs, TheListShowsDatesInOneFormAndActivitiesTakeTheFreeWidth)
{
    open([](frmUserLogs &w) {
        w.cmdSearch->click();
        const QString today = QDate::currentDate().toString("MM/dd/yyyy");
        EXPECT_EQ(listed(w, 4), (QStringList{today + " 08:30:00 AM", today + " 08:31:00 AM"}));
        EXPECT_EQ(listed(w, 5), (QStringList{"", ""}));   // still logged in
        clickCell(*w.gridLog, 1, 2);
        EXPECT_EQ(w.txtLogin->text(), today + " 08:30:00 AM");
        auto *table = w.gridLog->findChild<QTableWidget *>();
        ASSERT_TRUE(table);
        EXPECT_TRUE(table->horizontalHeader()->stretchLastSection());
        // Columns are counted from 0, so seven columns make 6 the last one, and stretching the
        // last section widens the activities.
        EXPECT_EQ(table->columnCount() - 1, 6);   // the last column is the activities
    });
}

// While the department's switch is on the viewer takes the user's colours (the scheme's defaults
// where none are stored): the window, the printing options' band and the "Logout Date" label.
TEST_F(DbUserLogs, TheViewerTakesTheColourSchemeWhileTheSwitchIsOn)
{
    core::state().setup.SetupColorScheme = true;
    open([](frmUserLogs &w) {
        // No colours are stored yet, so these are the defaults: the application's button colour,
        // mid grey and black.
        EXPECT_EQ(w.palette().color(QPalette::Window), QApplication::palette().color(QPalette::Active, QPalette::Button));
        EXPECT_EQ(w.frPrint->palette().color(QPalette::Window), QColor(0x80, 0x80, 0x80));
        EXPECT_EQ(w.lblLogout->palette().color(QPalette::WindowText), QColor(Qt::black));
    });
    // The colours are stored as decimal numbers with red in the lowest byte: 255 is 0x0000FF and
    // gives red, 65280 is 0x00FF00 and gives green, 16711680 is 0xFF0000 and gives blue. Read in
    // the usual RGB order, red and blue would change places.
    settings::SaveSetting("TavemoColor", "FormColor", "BackColor", "255");
    settings::SaveSetting("TavemoColor", "FormColor", "BandColor", "65280");
    settings::SaveSetting("TavemoColor", "FormColor", "OtherColor", "16711680");
    // The window is opened a second time, after the settings are stored, to show the stored
    // colours replacing the defaults.
    open([](frmUserLogs &w) {
        EXPECT_EQ(w.palette().color(QPalette::Window), QColor(Qt::red));
        EXPECT_EQ(w.frPrint->palette().color(QPalette::Window), QColor(Qt::green));
        EXPECT_EQ(w.lblLogout->palette().color(QPalette::WindowText), QColor(Qt::blue));
    });
}

} // namespace
