/*
 * Drives the report browser the way a user would and checks which panels, buttons and captions
 * show, which rights enable them and which window each tested button opens. The tests put site,
 * user and department into the shared core::state(), then openBrowser() fetches and shows the
 * form. Captions, visibility and enabled state can also reach it through ui::commands(). Where a
 * click opens a window or message, the handler or expected text is registered on frame() first,
 * and verify() follows the click. The database fixtures add a demo user, a department's setup and,
 * for the list of exams, a temporary program folder.
 */
#include "reports/frmReportBrowser.h"

#include "core/DepartmentSwitch.h"
#include "core/State.h"
#include "database/Database.h"
#include "films/frmBorrowReport.h"
#include "films/frmReturnReport.h"
#include "platform/report/PreviewWidget.h"
#include "platform/ui/CommandRegistry.h"
#include "reports/ReportLauncher.h"
#include "reports/frmDaily.h"
#include "reports/frmDateRange.h"
#include "reports/frmDateRangeProcedure.h"
#include "reports/frmMammoRep.h"
#include "reports/frmReport.h"
#include "reports/frmReportBrowserCommands.h"
#include "security/DepartmentSetup.h"
#include "security/UserRights.h"
#include "support/ManyRequestLines.h"
#include "support/ReportText.h"
#include "support/SessionDatabase.h"
#include "support/ScopedSessionDatabase.h"
#include "support/TestFrame.h"
#include "support/windows/ReportTable.h"
#include "support/RowsInPlace.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Sizes in the tables below are in twips, 1440 to the inch, so at 96 dots per inch one pixel is 15
// twips. The division drops the remainder: 6255 gives 417 exactly, while 5060 gives 337 and not
// 337.33.
int px(int twips)
{
    return twips / 15;
}

// The browser as the main window's "Reports" shows it, at the site.
frmReportBrowser &openBrowser(const char *siteCode = "DEMO")
{
    // Site and hospital go into the state before the form is requested, because a first request
    // may build it and the panel heights and window caption depend on them. A test that changes
    // site must clear ui::windows() first to get a newly built browser.
    core::state().hospital.SiteCode = QLatin1String(siteCode);
    core::state().hospital.HospitalName = QStringLiteral("Saint Demo General Hospital");
    frmReportBrowser &browser = ui::form<frmReportBrowser>();
    ui::show(browser);
    return browser;
}

// Lists captions in the order the buttons are children of the panel, not by position on screen, so
// expected lists must follow that order. Buttons nested deeper in the panel are left out.
QStringList seenIn(const frmReportBrowser &b, const QFrame *panel)
{
    QStringList seen;
    for (QPushButton *button : panel->findChildren<QPushButton *>(Qt::FindDirectChildrenOnly))
        if (b.isSeen(button))
            seen << button->text();
    return seen;
}

// Names the panels directly inside Picture1 that are not hidden themselves. isHidden() reads a
// widget's own flag, so the answer does not depend on whether the browser around it is on the
// screen, as isVisible() would.
QStringList shownPanels(const frmReportBrowser &b)
{
    QStringList shown;
    // QLabel and QPlainTextEdit are QFrames too, so one placed directly in Picture1 would be
    // listed here while shown and would break the exact comparisons in the tests.
    for (QFrame *frame : b.Picture1->findChildren<QFrame *>(Qt::FindDirectChildrenOnly))
        if (!frame->isHidden())
            shown << frame->objectName();
    // Sorted by name so that expected lists need not know the order of creation; a list built by a
    // test has to be in name order as well.
    shown.sort();
    return shown;
}

// A browser just built has no menu chosen, which SelectedMenu marks with -1. Without a department
// that uses unified sections, the section label keeps its placeholder text and the option buttons
// stay hidden.
TEST(frmReportBrowser, OpensMaximizedWithTheHospitalInItsCaptionAndNoPanel)
{
    frmReportBrowser &b = openBrowser();
    EXPECT_TRUE(b.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(b.windowTitle(), "Saint Demo General Hospital -  Report Browser");
    EXPECT_TRUE(shownPanels(b).isEmpty());
    EXPECT_EQ(b.SelectedMenu, -1);
    EXPECT_EQ(b.lblLabel[11]->text(), "(Section Name)");
    for (QRadioButton *option : b.optDepartment)
        EXPECT_TRUE(option->isHidden());
}

// The panel heights and captions each site gives, and the buttons a user can see in them.
TEST(frmReportBrowser, EachSiteGivesItsPanelHeightsAndSeenButtons)
{
    struct Case
    {
        const char *site;
        // Expected panel heights in twips. At PYV, for example, the radiology panel is 3780 / 15 =
        // 252 pixels high, against 284 at most other sites.
        int statistics, radiology, census, financial;
        const char *sixthRadiology;     // the Radiology Reports button after the first five, or none
        bool otherStatistics;           // "Other Statistical Reports >" seen
        bool outpatientCensus;
        bool rebate;
    };
    const Case cases[] = {
        {"GIRPE", 6255, 4260, 4095, 3540, nullptr, false, true, false},
        {"BIRNOX", 6255, 4260, 2535, 3540, nullptr, false, false, false},
        {"ZERBU", 6285, 4260, 2535, 3540, nullptr, false, false, false},
        {"QOVA", 6945, 4260, 2535, 3540, "Reports From Old Module", true, false, false},
        {"PYV", 6255, 3780, 2535, 5355, nullptr, false, false, false},
        {"TYX", 6255, 4860, 2535, 3540, "Xray Film 24 Hours Report", false, false, false},
        {"WOBE", 6255, 3630, 2535, 3540, nullptr, false, false, false},
        {"RIV", 6255, 4260, 2535, 4170, nullptr, false, false, true},
        {"DEMO", 6255, 4260, 2535, 3540, nullptr, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.site);
        // Both registries outlive a single pass. Clearing them makes openBrowser() build a new
        // form for the next site, free of captions and visibility left by the one before.
        ui::windows().clear();
        ui::commands().clear();
        frmReportBrowser &b = openBrowser(c.site);
        // Menu 3 opens the financial panel, yet the radiology and census panels are examined below
        // as well: their heights are already set, and isSeen() answers for buttons in a panel that
        // is itself hidden.
        b.btnMenu1_MouseDown(3);
        EXPECT_EQ(b.panel("pctRadiologyReport")->height(), px(c.statistics));
        EXPECT_EQ(b.panel("mnuOtherReports")->height(), px(c.radiology));
        EXPECT_EQ(b.panel("pctDailyCensus")->height(), px(c.census));
        EXPECT_EQ(b.panel("pctFinancialReport")->height(), px(c.financial));

        QStringList radiology = {"List of Exams", "Film Transactions", "Logbook", "Radiologist Patient List",
                                 "Adjustment/Cancellation Report"};
        // Only QOVA and TYX have a sixth caption, and it comes last because seenIn() returns child
        // order. For TYX the expected list therefore ends with "Xray Film 24 Hours Report".
        if (c.sixthRadiology)
            radiology << c.sixthRadiology;
        QStringList seen = seenIn(b, b.panel("mnuOtherReports"));
        EXPECT_EQ(seen, radiology);
        EXPECT_EQ(b.isSeen(b.button("cmdStatisticalReports")), c.otherStatistics);
        EXPECT_FALSE(b.isSeen(b.button("cmdXrayFilmWastage")));
        EXPECT_EQ(b.isSeen(b.button("cmdOutpatientCensus")), c.outpatientCensus);
        EXPECT_EQ(b.isSeen(b.button("cmdRadReport(22)")), c.rebate);
        EXPECT_FALSE(b.isSeen(b.button("cmdRadReport(16)")));
        EXPECT_FALSE(b.isSeen(b.button("cmdRadReport(15)")));
        // This looks at the button's own hidden flag, where the checks above ask whether a user
        // could see it. A button cut off by its panel's edge is not hidden, so the two questions
        // can have different answers.
        EXPECT_EQ(b.button("cmdRadReport(10)")->isHidden(), QString(c.site) != "QOVA");
        if (QString(c.site) == "WOBE") {
            EXPECT_EQ(b.button("cmdInDaily")->text(), "In-Patient Monthly Census");
            EXPECT_EQ(b.button("cmdOutDaily")->text(), "Out-Patient Monthly Census");
            EXPECT_TRUE(b.button("cmdRadReport(17)")->isHidden());
            EXPECT_TRUE(b.button("cmdRadReport(20)")->isHidden());
        }
    }
}

// The start-up's captions and the rights reach the buttons through their commands, set before
// the browser exists and while it is hidden.
TEST(frmReportBrowser, CommandsSetBeforeAndAfterTheBrowserIsBuiltReachItsControls)
{
    // No browser exists yet, so the command has to keep the caption and the disabled state until
    // the form is built and picks them up.
    ui::commands().setCaption(frmReportBrowserCommand::cmdRadReport_21, "DAILY TRANSMITAL");
    ui::commands().setEnabled(frmReportBrowserCommand::btnMenu1_0, false);
    frmReportBrowser &b = openBrowser();
    EXPECT_EQ(b.button("cmdRadReport(21)")->text(), "DAILY TRANSMITAL");
    EXPECT_FALSE(b.btnMenu1[0]->isEnabled());
    // Closing only hides the form. The same object goes on receiving command changes, which is why
    // the checks below use isHidden() on the buttons: isVisible() would be false for all of them
    // inside a hidden window.
    b.cmdClose->click();
    EXPECT_FALSE(b.isVisible());
    ui::commands().setVisible(frmReportBrowserCommand::btnMenuCardiology, true);
    ui::commands().setCaption(frmReportBrowserCommand::lblCardiologyReports, "Cardiology Reports");
    EXPECT_FALSE(b.btnMenu1[4]->isHidden());
    EXPECT_EQ(b.lblLabel[13]->text(), "Cardiology Reports");
    ui::commands().setVisible(frmReportBrowserCommand::btnMenuCardiology, false);
    EXPECT_TRUE(b.btnMenu1[4]->isHidden());
}

// Follows one browser through a series of presses, each step starting from the panels and
// description the step before left behind. The steps can't be reordered on their own.
TEST(frmReportBrowser, AMenuShowsOnlyItsPanelAndTheSameMenuAgainChangesNothingButTheFinancialHeight)
{
    frmReportBrowser &b = openBrowser("QOVA");
    b.btnMenu1_MouseDown(2);
    EXPECT_EQ(shownPanels(b), QStringList({"pctRadiologyReport"}));
    // Puts a text into the description, so that the later steps can tell a press that keeps it
    // from one that clears it.
    b.cmdRadReport_MouseMove(1);
    b.button("cmdStatisticalReports")->click();
    EXPECT_EQ(shownPanels(b), QStringList({"pctRadiologyReport", "pctStatisticalReports"}));
    // A second click closes the side panel, a third opens it again.
    b.button("cmdStatisticalReports")->click();
    EXPECT_EQ(shownPanels(b), QStringList({"pctRadiologyReport"}));
    b.button("cmdStatisticalReports")->click();

    // Spoils the height on purpose. Pressing the current menu again must bring it back to 3540 /
    // 15 = 236 pixels, while the open panels and the description stay as they are.
    b.panel("pctFinancialReport")->resize(10, 10);
    b.btnMenu1_MouseDown(2);
    EXPECT_EQ(shownPanels(b), QStringList({"pctRadiologyReport", "pctStatisticalReports"}));
    EXPECT_EQ(b.txtDescription->toPlainText(), "Film Transactions\n");
    EXPECT_EQ(b.panel("pctFinancialReport")->height(), px(3540));

    // Another menu hides every panel, side panel and the description.
    QTest::mousePress(b.btnMenu1[3], Qt::LeftButton);
    // The real mouse press above, rather than a direct call of the handler, also proves that the
    // button is connected to it.
    EXPECT_EQ(b.SelectedMenu, 3);
    EXPECT_EQ(shownPanels(b), QStringList({"pctFinancialReport"}));
    EXPECT_TRUE(b.txtDescription->toPlainText().isEmpty());

    // Close hides; the next opening shows the same panel.
    b.cmdClose->click();
    // The form registry hands back the hidden browser instead of building another, so b still
    // refers to the window being shown and its chosen panel is kept.
    ui::show(ui::form<frmReportBrowser>());
    EXPECT_TRUE(b.isVisible());
    EXPECT_EQ(shownPanels(b), QStringList({"pctFinancialReport"}));
}

TEST(frmReportBrowser, AButtonBeyondItsPanelCannotBeClicked)
{
    frmReportBrowser &b = openBrowser();
    b.btnMenu1_MouseDown(3);
    // Lets pending show and layout events run first, since childAt() works from the current
    // geometry and visibility of the widgets.
    QApplication::processEvents();
    // Maps the button's centre into browser coordinates and asks which widget lies there. Qt clips
    // children to their parent, so for a button outside its panel the answer is some other widget
    // or none, though the button is not hidden.
    const auto under = [&](const char *name) {
        QPushButton *button = b.button(name);
        return b.childAt(button->mapTo(&b, button->rect().center())) == button;
    };
    EXPECT_TRUE(under("cmdRadReport(13)"));
    EXPECT_FALSE(under("cmdRadReport(19)"));   // below the panel's 3540
    EXPECT_FALSE(under("cmdRadReport(15)"));   // right of its width
}

// Checks the text and side panel for several buttons by calling the handler directly, then sends
// real enter events to see that the handler is reached from an enabled button only.
TEST(frmReportBrowser, PointingAtARadiologyButtonDescribesItAndOpensItsSidePanel)
{
    const QString sentences =
        "Determines which patient has already paid charges by separating the list of patients that has partial, full "
        "payment or has never made payments yet. Also discounts have been deducted from original price of items.\n"
        "Generate results are filtered by radiologists and given date range.";
    struct Case
    {
        int index;
        const char *description;    // nullptr: the radiologist list's name and its two sentences
        // The expected panels depend on the assessment panel being open beforehand: button 7
        // leaves it open, 15 adds its own panel beside it, and 13 closes it.
        QStringList sidePanels;     // shown afterwards beside the financial panel, the assessment
                                    // reports' panel shown before
    };
    const Case cases[] = {
        {7, nullptr, {"pctAssessmentReport"}},
        {5, "Turn Around Time...\n", {"pctAssessmentReport"}},
        {11, "\n", {"frmRadiologistsRep", "pctAssessmentReport"}},   // its caption went at the log-in
        {15, "\n", {"pctAssessmentReport", "pctDoctorsContri"}},
        {16, "Doctors Commision Reports...\n", {"pctAssessmentReport", "pctDoctorsComm"}},
        {13, "Audit Report\n", {}},
        {12, "Assessment Reports...\n", {"pctAssessmentReport"}},
    };
    // The description is built from the caption plus a line break, so an emptied caption leaves
    // just "\n" for button 11. Its side panel must open all the same.
    ui::commands().setCaption(frmReportBrowserCommand::cmdRadReport_11, "");
    frmReportBrowser &b = openBrowser();
    b.btnMenu1_MouseDown(3);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        // Gives each case the same start: no side panel from the case before, then the assessment
        // panel opened through button 12. Without this the results would depend on the order of
        // the table.
        b.HideSubPanels();
        b.cmdRadReport_MouseMove(12);
        b.cmdRadReport_MouseMove(c.index);
        EXPECT_EQ(b.txtDescription->toPlainText(), c.description ? QString(c.description)
                                                                  : "Radiologist Patient List\n" + sentences);
        QStringList expected = c.sidePanels;
        // The financial panel belongs to menu 3 and stays open throughout. It is appended and the
        // list sorted again to match the name order of shownPanels().
        expected << "pctFinancialReport";
        expected.sort();
        EXPECT_EQ(shownPanels(b), expected);
    }

    // The pointer itself, on an enabled button and on a disabled one.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(b.button("cmdRadReport(14)"), &enter);
    EXPECT_EQ(b.txtDescription->toPlainText(), "Income Report\n");
    // The text must still be that of button 14: a disabled button passes over the enter event,
    // although calling the handler for 15 directly, as in the table, does change the description.
    QApplication::sendEvent(b.button("cmdRadReport(15)"), &enter);
    EXPECT_EQ(b.txtDescription->toPlainText(), "Income Report\n");
}

// The demo: the administrator works in R1, where unified sections are on.
class DbReportBrowser : public DbSessionTest
{
protected:
    DbReportBrowser()
        : DbSessionTest(TestDatabase::Contents::Demo)
    {
        core::State &s = core::state();
        s.session.CurrentUser.employeecode = "1001";
        s.session.UserEmployeeCode = "1001";
        s.hospital.SiteCode = "DEMO";
    }
    // Makes the department current and then loads its setup, which decides whether unified
    // sections are on: they are for R1 and not for XR. Call it before openBrowser(), so that the
    // form opens with the right options.
    void startIn(const QString &revenue)
    {
        StoredProcs::SetCurrentDepartment(revenue);
        StoredProcs::LoadDepartmentSetup(revenue);
    }
    // Returns the captions of the option buttons that are not hidden, in array order. An empty
    // list means that no department can be chosen.
    QStringList options(const frmReportBrowser &b) const
    {
        QStringList shown;
        for (QRadioButton *o : b.optDepartment)
            if (!o->isHidden())
                shown << o->text();
        return shown;
    }
};

// The month's logbook of a busy department runs over several pages: its preview shows the first
// page at once, lays out the rest once that page is on the screen, and then counts every page,
// on its strip and on the pages, with every line of the month in it.
TEST_F(DbReportBrowser, ALongLogbookShowsItsFirstPageAtOnceAndCountsItsPagesOnceAllAreLaidOut)
{
    // The templates the program ships.
    struct ShippedTemplates
    {
        // setAppPath() returns the path it replaces, so this initialiser switches the folder and
        // remembers the old one in a single step. The destructor puts it back even when an ASSERT
        // leaves the test early.
        const QString previous = ModFunc::setAppPath(QStringLiteral(TEST_SOURCE_DIR));
        ~ShippedTemplates() { ModFunc::setAppPath(previous); }
    } shipped;
    const QDate today = db().serverNow().date();
    requestlines::fill(db(), database().onServer(), 40000, today, "Q");
    startIn("XR");
    // The report covers the whole previous month. If today is 15 March 2024, first is 1 February,
    // and one month on less one day gives 29 February as last, so month lengths and leap years
    // need no special care.
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-1);
    const QDate last = first.addMonths(1).addDays(-1);
    const requestlines::Sent statement = requestlines::monthReport("LogbookReport.rpt", "XR", first);
    // Counts the month's rows directly in the database, to compare at the end with the total
    // printed in the report.
    const int lines = db().query(statement.sql, statement.params).count();
    // With too few rows the report could fit on one page, and showing the first page early would
    // prove nothing.
    ASSERT_GT(lines, 120);   // a few pages of them

    int pagesAtFirst = 0, pages = 0;
    QString stripAtFirst, strip;
    QStringList printed;
    // The handlers are nested in the order the windows appear. The one for the report is
    // registered inside the date window's handler, before OK is clicked, because that click is
    // what opens the report.
    frame().windows.onShow<frmDateRange>([&](frmDateRange &w) {
        // Types the date as eight digits without separators, starting from the first position of
        // the box: 1 February 2024 becomes 02012024.
        const auto type = [](QLineEdit *box, const QDate &day) {
            QTest::mouseClick(box, Qt::LeftButton);
            QTest::keyClick(box, Qt::Key_Home);
            QTest::keyClicks(box, day.toString("MMddyyyy"));
        };
        type(w.mskRange1, first);
        type(w.mskRange2, last);
        frame().windows.onShow<frmReport>([&](frmReport &report) {
            report::PreviewWidget &preview = *report.crvReport;
            // Page count and strip are read before anything lets the event loop run. The wait
            // below processes events, during which the remaining pages are laid out, so reading
            // later would miss the one-page state.
            pagesAtFirst = preview.pageCount();
            stripAtFirst = preview.findChild<QLabel *>()->text();
            EXPECT_TRUE(QTest::qWaitFor([&] { return preview.laidOut(); }, 20000));
            // Results are copied into the test's own variables while the report is still open and
            // compared after the browser's click has returned, so nothing relies on the preview
            // outliving its window.
            pages = preview.pageCount();
            strip = preview.findChild<QLabel *>()->text();
            printed = reporttext::documentLines(*preview.document());
            QTest::mouseClick(report.cmdClose, Qt::LeftButton);
        });
        QTest::mouseClick(w.cmdOk, Qt::LeftButton);
        // The date window may still be open once the report has been closed; it is then cancelled
        // so that the browser's click can finish.
        if (w.isVisible())
            QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
    });
    frmReportBrowser &b = openBrowser();
    b.btnMenu1_MouseDown(0);
    QTest::mouseClick(b.button("cmdRadReport(2)"), Qt::LeftButton);
    frame().windows.verify();

    EXPECT_EQ(pagesAtFirst, 1);
    EXPECT_EQ(stripAtFirst, QStringLiteral("Page 1 of \u2026"));
    ASSERT_GT(pages, 3);
    EXPECT_EQ(strip, QStringLiteral("Page 1 of %1").arg(pages));
    const QString all = printed.join('\n');
    // The line break in the searched text ends the number: with 12 pages, "Page 1 of 12" alone
    // would also be found in "Page 1 of 120".
    for (int page = 1; page <= pages; ++page)
        EXPECT_TRUE(all.contains(QStringLiteral("Page %1 of %2\n").arg(page).arg(pages))) << page;
    // No page may still carry the mark that stands for the total until the page count is known.
    EXPECT_FALSE(all.contains(report::PageCountMark));
    EXPECT_TRUE(printed.contains(QStringLiteral("Number of lines: %1").arg(lines))) << all.toStdString();
}

// Each button opens its window with the code and properties of its row, and nothing else.
TEST_F(DbReportBrowser, EachButtonOpensItsWindowWithItsCodeAndProperties)
{
    struct Case
    {
        const char *button;
        const char *window;         // "range", "daily", "procedure", or a window's name
        const char *code;
        // "EARLIER" is the value planted before each click, so a row that leaves a field at its
        // default expects the button not to touch that property.
        const char *subCode = "EARLIER";
        const char *revID = "EARLIER";
        const char *patientType = "EARLIER";
        bool company = false;
    };
    const Case cases[] = {
        {"cmdRadReport(1)", "range", "MONTH"},
        {"cmdRadReport(2)", "range", "RADLOGBOOK", "EARLIER", "EARLIER", "EARLIER", true},
        {"cmdRadReport(7)", "range", "RadiologistPatientList"},
        {"cmdRadReport(13)", "range", "audit"},
        {"cmdRadReport(21)", "range", "CENSUSPERITEM"},
        {"cmdInDaily", "daily", "IN"},
        {"cmdRadReport(9)", "daily", "24HOURS"},
        {"mnuCensusDaily", "range", "CENSUSV2", "EARLIER", "R1"},
        {"mnuStatRep", "range", "STATREPORTPERCLASS", "EARLIER", "R1"},
        {"Command1", "range", "STATISCALREPORTS", "2"},
        {"cmdNonConsign", "range", "INVENTORYDETAILEDCONSIGN", "4"},
        {"cmdConsultant", "range", "OTHERSTATISCALREPORTS", "4"},
        {"mnuTatSummary", "range", "TURN AROUND TIME - SUMMARY", "EARLIER", "XR", "I"},
        {"cmdCIndustrial", "range", "WEEKLYRADS", "EARLIER", "EARLIER", "NC"},
        {"cmdBasedonPaymentDate", "range", "commission_PD"},
        {"cmdRadOnco", "procedure", "RADONCOREPORT"},
        {"cmdRadOncoStat", "procedure", "RADONCOREPORTSTATISTICAL"},
        {"cmdBorrowedFilm", "frmBorrowReport", nullptr},
        {"cmdReturnedFilm", "frmReturnReport", nullptr},
        {"cmdRadReport(10)", "frmMammoRep", nullptr},
    };
    // The two census and statistics rows expecting "R1" take it from here. The turn-around summary
    // expects "XR" even so, which shows that it does not use the current department.
    core::state().department.CurrentRevenueID = "R1";
    frmReportBrowser &b = openBrowser();
    for (const Case &c : cases) {
        const QString name = c.button;
        const char *code = c.code;
        SCOPED_TRACE(c.button);
        frmDateRange &range = ui::form<frmDateRange>();
        // The browser opens this same kept form, so the planted values are still there when it
        // shows. They expose both a property the button forgot to set and one it changed without
        // need.
        range.ReportCode = range.ReportSubCode = range.RevID = range.PatientType = "EARLIER";
        range.enableSearchingByCompany = false;
        core::state().handover.DailyReportCode = "EARLIER";
        const QString window = c.window;
        if (window == "range") {
            frame().windows.onShow<frmDateRange>([&](frmDateRange &w) {
                EXPECT_EQ(w.ReportCode, code);
                EXPECT_EQ(w.ReportSubCode, c.subCode);
                EXPECT_EQ(w.RevID, c.revID);
                EXPECT_EQ(w.PatientType, c.patientType);
                EXPECT_EQ(w.enableSearchingByCompany, c.company);
                w.cmdCancel->click();
            });
        } else if (window == "daily") {
            frame().windows.onShow<frmDaily>([&](frmDaily &w) {
                // The daily window receives its code through the shared handover state and not
                // through a property of its own, unlike the date range windows.
                EXPECT_EQ(core::state().handover.DailyReportCode, code);
                w.close();
            });
        } else if (window == "procedure") {
            frame().windows.onShow<frmDateRangeProcedure>([&](frmDateRangeProcedure &w) {
                EXPECT_EQ(w.ReportCode, code);
                w.close();
            });
        } else if (window == "frmBorrowReport") {
            frame().windows.onShow<frmBorrowReport>([](frmBorrowReport &w) {
                EXPECT_EQ(w.optSort.size(), 7u);
                w.close();
            });
        } else if (window == "frmReturnReport") {
            frame().windows.onShow<frmReturnReport>([](frmReturnReport &w) {
                EXPECT_EQ(w.optSort.size(), 10u);
                w.close();
            });
        } else {
            frame().windows.onShow<frmMammoRep>([](frmMammoRep &w) { w.close(); });
        }
        // click() works although the button's panel was never opened; it needs the button to be
        // enabled, not visible.
        b.button(name)->click();
        frame().windows.verify();
        // A button for another kind of window must leave the daily code alone, or a later daily
        // report could start with the wrong one.
        if (window != "daily") {
            EXPECT_EQ(core::state().handover.DailyReportCode, "EARLIER");
        }
    }
    // "Patients's SOA" does nothing.
    const qsizetype before = frame().windows.shown().size();
    // click() on a disabled button does nothing in Qt, so without this line the check would pass
    // without reaching the button's handler.
    b.button("cmdRadReport(6)")->setEnabled(true);
    b.button("cmdRadReport(6)")->click();
    EXPECT_EQ(frame().windows.shown().size(), before);
}

TEST(frmReportBrowser, FilmConsumptionOpensTheDailyWindowAtTolakAndNothingInUltrasound)
{
    // The daily window reads the server's date as it opens.
    const ScopedSessionDatabase session;
    struct Case
    {
        const char *site;
        const char *form;
        const char *opens;      // "daily", "range", or nullptr: the message
    };
    // The site counts before the section: at TOLAK even ULTRA gets the daily window. Elsewhere
    // ULTRA gets the message and XRAY the date range, with the same report code "XRAY-FILM" both
    // ways.
    const Case cases[] = {{"TOLAK", "ULTRA", "daily"}, {"TOLAK", "XRAY", "daily"}, {"DEMO", "ULTRA", nullptr},
                          {"DEMO", "XRAY", "range"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.site) + " " + c.form);
        ui::windows().clear();
        core::state().department.CurrentDepartmentForm = c.form;
        frmReportBrowser &b = openBrowser(c.site);
        if (!c.opens)
            frame().messages.expect(
                "Report not available for Ultrasound Section. Please coordinate with the programmer.");
        else if (QString(c.opens) == "daily")
            frame().windows.onShow<frmDaily>([](frmDaily &w) {
                EXPECT_EQ(core::state().handover.DailyReportCode, "XRAY-FILM");
                w.close();
            });
        else
            frame().windows.onShow<frmDateRange>([](frmDateRange &w) {
                EXPECT_EQ(w.ReportCode, "XRAY-FILM");
                w.cmdCancel->click();
            });
        b.button("cmdXrayFilmConsump")->click();
        frame().windows.verify();
        frame().messages.verify();
    }
    // Just one of the four cases, DEMO with ULTRA, raises a message, so the first one recorded is
    // the one to examine.
    const ui::Message &message = frame().messages.shown().at(0);
    EXPECT_EQ(message.style, ui::Ok);
    EXPECT_EQ(message.title, "Radiology");
}

TEST_F(DbReportBrowser, UnifiedSectionsOfferTheUsersDepartmentsAndEachSwitchesTheFifthMenu)
{
    startIn("R1");
    ASSERT_TRUE(core::state().setup.SetupUnifiedSections);
    frmReportBrowser &b = openBrowser();
    // An option's index is its place in this list counted from one: CT is second and has index 2,
    // R1 is ninth and has index 9. The table below uses these indexes.
    EXPECT_EQ(options(b), QStringList({"XR", "CT", "US", "RI", "MM", "WH", "NU", "P4", "R1", "C1"}));
    EXPECT_TRUE(b.optDepartment[9]->isChecked());
    EXPECT_EQ(b.optDepartment[9]->toolTip(), "RADONCO");
    EXPECT_EQ(b.lblLabel[11]->text(), "(RADONCO)");

    struct Case
    {
        int option;
        const char *section;
        const char *menu;           // the fifth menu's caption, or nullptr: hidden
        // Position and height of the fifth menu's panel in twips. For RADONCO, 5060 and 2610
        // become 337 and 174 pixels. The CT row's numbers are not compared, as its menu is hidden.
        int top, height;
        QStringList buttons;
    };
    // The order of the rows matters. The cath lab row expects the PET-CT button left by the row
    // before, and CT comes last because the checks after the loop read the setup its click loaded.
    const Case cases[] = {
        {9, "RADONCO", "Rad Onco Report", 5060, 2610,
         {"&Rad Onco Report   (InPatient)", "&Rad Onco Report (OutPatient)", "&Rad Onco Statistical"}},
        {8, "PETCTSCAN", "PetCT", 5060, 1410, {"&Pet CT Report"}},
        // The PET-CT button shown for P4 stays: the cath lab's click leaves it as it was.
        {10, "CATHETERIZATION LAB", "CathLab Report", 3350, 2010, {"&Pet CT Report", "&Consignment", "&Non Consignment"}},
        {2, "CT SCAN", nullptr, 3350, 2010, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.section);
        b.optDepartment[size_t(c.option)]->click();
        EXPECT_EQ(core::state().department.CurrentSectionName, c.section);
        EXPECT_EQ(b.lblLabel[11]->text(), QString("(%1)").arg(c.section));
        EXPECT_EQ(b.btnMenu1[5]->isHidden(), c.menu == nullptr);
        if (!c.menu)
            continue;
        EXPECT_EQ(b.lblLabel[14]->text(), c.menu);
        b.btnMenu1_MouseDown(5);
        QFrame *reports = b.panel("pctRadAndPet");
        EXPECT_EQ(reports->geometry(), QRect(px(120), px(c.top), px(3555), px(c.height)));
        EXPECT_EQ(seenIn(b, reports), c.buttons);
        // Moves to another menu so that the next case's press of menu 5 is a real change; pressing
        // the menu already chosen would leave the panels as they are.
        b.btnMenu1_MouseDown(0);
    }
    // The switch took CT's setup with it: CT works without unified sections.
    EXPECT_FALSE(core::state().setup.SetupUnifiedSections);
    EXPECT_EQ(core::state().department.CurrentRevenueID, "CT");
}

TEST_F(DbReportBrowser, WithoutUnifiedSectionsNoOptionShows)
{
    startIn("XR");
    frmReportBrowser &b = openBrowser();
    EXPECT_TRUE(options(b).isEmpty());
    EXPECT_EQ(b.lblLabel[11]->text(), "(Section Name)");
}

// Rights after a log-in against the enabled state of the menus and the governed buttons.
TEST_F(DbReportBrowser, RightsEnableTheirMenusAndButtons)
{
    struct Case
    {
        // A right is written as a bar and its number. "|10" alone enables menus 0 and 2 and four
        // radiology buttons, while an empty string must leave everything checked here disabled.
        const char *rights;
        QStringList enabled;
    };
    const QStringList radiology = {"btnMenu1(0)", "btnMenu1(2)", "cmdRadReport(0)", "cmdRadReport(2)",
                                   "cmdRadReport(3)", "cmdRadReport(7)"};
    const Case cases[] = {
        {"", {}},
        {"|10", radiology},
        {"|9", {"btnMenu1(1)", "mnuCen", "mnuCenSec", "mnuCensusDaily"}},
        {"|31", {"btnMenu1(3)"}},
        {"|49", {"btnMenu1(4)"}},
    };
    frmReportBrowser &b = openBrowser();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rights);
        // The old row goes first, so that the user has exactly the rights of this case and nothing
        // is added to those of the one before.
        putInPlace(db(), "DELETE FROM radiology.tbRadioUserRights WHERE EmployeeID = '1001'");
        insert("radiology.tbRadioUserRights", {{"EmployeeID", "1001"}, {"EmployeeRights", c.rights}});
        // Everything is switched off before the rights are loaded, so a menu enabled by the
        // previous case can't be mistaken for one granted now. The browser is already open and
        // receives both changes.
        ModFunc::DisableAllCommands();
        ModFunc::LoadUserRights();
        QStringList enabled;
        // Collects menus first and buttons second, in the order of the names given, and the
        // expected lists follow it. Menu 5 is left out because the department decides about it,
        // not these rights.
        for (int i = 0; i < 5; ++i)
            if (b.btnMenu1[size_t(i)]->isEnabled())
                enabled << QString("btnMenu1(%1)").arg(i);
        for (const char *name : {"cmdRadReport(0)", "cmdRadReport(2)", "cmdRadReport(3)", "cmdRadReport(7)",
                                 "cmdRadReport(6)", "mnuCen", "mnuCenSec", "mnuCensusDaily", "mnuTopDoctorsHMO"})
            if (b.button(name)->isEnabled())
                enabled << name;
        EXPECT_EQ(enabled, c.enabled);
        EXPECT_TRUE(b.button("cmdRadReport(11)")->isHidden());
        EXPECT_TRUE(b.button("cmdRadReport(6)")->isHidden());
    }
}

// The demo clerk has no right 10.
TEST_F(DbReportBrowser, TheDemoClerkFindsRadiologyAndStatisticalReportsDisabled)
{
    // Replaces the user set by the fixture before the rights are loaded. The browser is opened
    // afterwards and must take up the disabled state already held by the commands.
    core::state().session.CurrentUser.employeecode = "1002";
    ModFunc::DisableAllCommands();
    ModFunc::LoadUserRights();
    frmReportBrowser &b = openBrowser();
    EXPECT_FALSE(b.btnMenu1[0]->isEnabled());
    EXPECT_FALSE(b.btnMenu1[2]->isEnabled());
}

// A program folder of the test's own, holding copies of the shipped list of exams.
class DbExamList : public DbReportBrowser
{
protected:
    DbExamList()
    {
        // mkpath() also creates the reports folder on the way. Both must exist before place()
        // runs, since opening a QFile for writing does not create folders.
        QDir(folder.path()).mkpath(QStringLiteral("reports/customised"));
        previous = ModFunc::setAppPath(folder.path());
        core::Hospital &h = core::state().hospital;
        h.HospitalAddress = "12 Example Avenue, Demo City";
        startIn("XR");
    }
    // The body of a destructor runs before the members are destroyed, so the program path is
    // restored before QTemporaryDir deletes the folder it points to.
    ~DbExamList() override { ModFunc::setAppPath(previous); }

    // Copies the shipped template to a path below the temporary folder. A failed ASSERT marks the
    // test as failed but returns from this helper only, so the calling test carries on.
    void place(const QString &relative, bool customised)
    {
        QFile shipped(QStringLiteral(TEST_SOURCE_DIR "/reports/ListExams.rpt"));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        QByteArray xml = shipped.readAll();
        // Changes the heading inside the template so that the printed title tells which of the two
        // copies was used. The shipped file itself is only read.
        if (customised)
            xml.replace("LIST OF ASSESSMENTS</text>", "CUSTOMISED LIST</text>");
        QFile copy(folder.filePath(relative));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(xml);
    }

    QTemporaryDir folder;
    QString previous;
};

TEST_F(DbExamList, TheListOfExamsNeedsTheTemplateInReportsAndShowsTheCustomisedCopyFirst)
{
    struct Case
    {
        const char *name;
        bool inReports, customised;
        const char *heading;        // the report's title line, or nullptr: the missing-template message
    };
    // A customised copy alone is not enough: the template in reports must exist, or the message
    // appears. With both present the customised one is printed.
    const Case cases[] = {
        {"none", false, false, nullptr},
        {"customised only", false, true, nullptr},
        {"reports only", true, false, "LIST OF ASSESSMENTS"},
        {"both", true, true, "CUSTOMISED LIST"},
    };
    frmReportBrowser &b = openBrowser();
    b.btnMenu1_MouseDown(0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the previous case placed. In the first case there is nothing to remove;
        // remove() then returns false, which does no harm.
        QFile::remove(folder.filePath("reports/ListExams.rpt"));
        QFile::remove(folder.filePath("reports/customised/ListExams.rpt"));
        if (c.inReports)
            place("reports/ListExams.rpt", false);
        if (c.customised)
            place("reports/customised/ListExams.rpt", true);
        QStringList lines;
        if (c.heading)
            frame().windows.onShow<frmReport>([&](frmReport &w) {
                // The window title goes in as the first line and the printed lines follow. The
                // title stays "LIST OF ASSESSMENTS" even when the customised heading is printed.
                lines << w.windowTitle();
                if (w.document())
                    lines << reporttext::documentLines(*w.document());
                w.cmdClose->click();
            });
        else
            frame().messages.expect("The file " + folder.path() + "/reports/ListExams.rpt does not exists. "
                                    "Please inform Technical Support.");
        b.button("cmdRadReport(0)")->click();
        frame().windows.verify();
        frame().messages.verify();
        if (c.heading) {
            ASSERT_GE(lines.size(), 4);
            EXPECT_EQ(lines[0], "LIST OF ASSESSMENTS");
            EXPECT_TRUE(lines.contains(c.heading));
        }
        // Neither the report nor the message may disturb the browser: the radiology panel opened
        // before the loop is still the only one shown.
        EXPECT_EQ(shownPanels(b), QStringList({"mnuOtherReports"}));
    }
}

// The shipped list of exams on the demo, both backends.
TEST_F(DbReportTable, TheListOfExamsPrintsTheDepartmentsPriceListBySection)
{
    const core::Hospital &h = core::state().hospital;
    // Launches the template directly, without the browser. The values are passed in the template's
    // own order, which differs from the printed one: the section name comes first here but is the
    // fourth line on paper.
    const QStringList lines = launchLines(
        {.templateName = "ListExams.rpt", .database = "BUILD_FILE",
         .values = {"X-RAY", h.HospitalAddress, "XR", "0", h.HospitalName}, .title = "LIST OF ASSESSMENTS"});
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.mid(0, 4), QStringList({"Saint Demo General Hospital", "12 Example Avenue, Demo City",
                                            "LIST OF ASSESSMENTS", "X-RAY"}));
    // Cells of a row are joined with " | ", and contains() on the list needs the whole line to
    // match. The totals fit together: 6 of the 8 items are in CHEST, leaving 2 for other sections.
    EXPECT_TRUE(lines.contains("XR001 | CHEST PA | 450.00 | 405.00")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("6 items in CHEST")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("Number of items: 8")) << lines.join('\n').toStdString();
}

} // namespace
