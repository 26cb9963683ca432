/*
 * Drives the shared date range window through its real widgets and checks its layout, date
 * validation, look-ups and the report launched by OK. Most tests go through `open`, which sets the
 * report code and company flag, runs the test's action while the modal window is up, and then
 * closes it. The window object outlives a single opening, so values put on it beforehand reach the
 * launch and some remain readable after closing. The OK fixtures swap the table of report rows for
 * one they own and put the former table back when they are destroyed. Messages a test provokes are
 * announced before the action that raises them.
 */
#include "reports/frmDateRange.h"

#include "core/State.h"
#include "core/WorkstationClock.h"
#include "lookups/clsRadioRevenueCode.h"
#include "lookups/frmSearch.h"
#include "platform/components/Components.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/FlexGrid.h"
#include "reports/CensusReportRows.h"
#include "reports/DateRangeLaunch.h"
#include "reports/OperationsReportRows.h"
#include "reports/ReportLauncher.h"
#include "reports/frmReport.h"
#include "support/FakeCodeSearch.h"
#include "support/RecordingClasses.h"
#include "support/ReportText.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Opens the shared window with the code and the flag and runs `act` on it while it is open;
// Cancel closes it afterwards.
void open(const QString &code, bool company, const std::function<void(frmDateRange &)> &act)
{
    frmDateRange &range = ui::form<frmDateRange>();
    // Both values are set before showing, because the layout is chosen from them as the window
    // opens. The other properties of the shared form are left alone, so a test can set them first
    // and find them in the launch inputs.
    range.ReportCode = code;
    range.enableSearchingByCompany = company;
    // Has to be registered before `showModal`, which returns only once the window has closed; the
    // handler is the one place where a test can act on the open window.
    frame().windows.onShow<frmDateRange>([&](frmDateRange &w) {
        act(w);
        // The action may already have closed the window, for instance through OK, and then there
        // is nothing left to cancel. If it is still up, Cancel ends the modal loop so that `open`
        // can return.
        if (w.isVisible())
            w.cmdCancel->click();
    });
    ui::showModal(range);
}

bool seen(const QWidget *w)
{
    // Answers whether the widget would show if its window did, so a hidden parent such as a panel
    // counts as hidden. It knows nothing of geometry: a widget lying beyond the window's edge
    // still counts as seen, which is why the radiologist row is checked by position instead.
    return w->isVisibleTo(w->window());
}

TEST(frmDateRange, TheWorkstationsMonthIsProposed)
{
    struct Case
    {
        QDate today;
        const char *first;
        const char *last;
    };
    const Case cases[] = {
        {QDate(2024, 2, 15), "02/01/2024", "02/29/2024"},     // a leap year's February
        {QDate(2024, 2, 1), "02/01/2024", "02/29/2024"},
        {QDate(2023, 12, 31), "12/01/2023", "12/31/2023"},    // the month runs into the next year
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.today.toString().toStdString());
        // The clock is replaced before the window opens, as the proposed range comes from the
        // month of this date. For 02/15/2024 the boxes must show 02/01/2024 and 02/29/2024.
        core::setWorkstationClock([&c] { return QDateTime(c.today, QTime(10, 0)); });
        open("AUDIT", false, [&](frmDateRange &w) {
            EXPECT_EQ(w.mskRange1->displayText(), c.first);
            EXPECT_EQ(w.mskRange2->displayText(), c.last);
        });
    }
}

// Each case opens the window once and compares its height and rows with the table. The same code
// can give different layouts: RADLOGBOOK is 3255 twips high without the company search and 4150
// with it, and the patient options appear only in the latter.
TEST(frmDateRange, TheCodeTheSiteAndTheCompanySearchChooseTheLayout)
{
    struct Case
    {
        const char *code;
        const char *site;
        bool company;
        int height;             // twips
        bool examRow;           // the site's exam row
        bool grouping;          // "Group by Exam Section"
        bool scope;             // the in-patient/out-patient options, shown only with the company search
        bool companyRow;
        bool procedureRow;
        bool radiologistRow;
    };
    const Case cases[] = {
        {"AUDIT", "DEMO", false, 3255, false, false, false, false, false, false},
        {"PROFFEES", "DEMO", false, 3000, false, false, false, false, false, true},
        {"proffees", "DEMO", false, 3255, false, false, false, false, false, false},   // compared exactly
        {"income", "DEMO", false, 3255, false, true, false, false, false, false},      // compared in upper case
        {"income", "RIV", false, 3255, true, false, false, false, false, false},
        {"RADLOGBOOK", "RIV", false, 3255, true, false, false, false, false, false},
        {"RADLOGBOOK", "DEMO", true, 4150, false, false, true, true, false, false},
        {"CENSUSPERITEM", "DEMO", true, 4150, false, false, false, false, true, false},
        {"CENSUSPERITEM", "DEMO", false, 3255, false, false, false, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString("%1 at %2%3").arg(c.code, c.site, c.company ? " with company" : "").toStdString());
        core::state().hospital.SiteCode = c.site;
        open(c.code, c.company, [&](frmDateRange &w) {
            // Heights are whole pixels of 15 twips, so a figure that is no multiple of 15 cannot
            // be met exactly. 4150 falls between 276 pixels (4140) and 277 (4155), and both lie
            // within the tolerance of 14, whereas a full pixel off an exact figure such as 3255
            // does not.
            EXPECT_NEAR(w.heightInTwips(), c.height, 14);    // to the pixel
            EXPECT_EQ(seen(w.txtExamID) && seen(w.IncomeReport) && seen(w.txtExamName), c.examRow);
            EXPECT_EQ(seen(w.Picture3), c.grouping);
            EXPECT_EQ(seen(w.Line1), c.site != QLatin1String("RIV"));
            EXPECT_EQ(seen(w.optPxType[0]), c.scope);
            // The third option is the preselected one, even in layouts where the options
            // themselves are out of sight.
            EXPECT_TRUE(w.optPxType[2]->isChecked());
            EXPECT_EQ(seen(w.txtCompName) && seen(w.cmdSearchAccount), c.companyRow);
            EXPECT_EQ(seen(w.txtProcedure) && seen(w.cmdProcedure), c.procedureRow);
            // These two boxes hold the codes behind the company and procedure names. They stay
            // hidden in every layout, while the look-ups fill them and the launch reads the
            // company code from its box.
            EXPECT_FALSE(seen(w.txtCompID) || seen(w.txtCode));
            // A row is in sight when it lies inside the window (and, for the filter panel's
            // rows, inside the panel).
            const int inside = w.height();
            // The row is cut off by the window's height rather than hidden, so its bottom edge is
            // compared with the height. Only the PROFFEES layout brings it inside.
            EXPECT_EQ(w.txtRadioID->geometry().bottom() < inside, c.radiologistRow);
            if (c.company) {
                // Pixels are turned into twips before comparing: 154 pixels give 2310 and pass,
                // 153 give 2295 and fail. The panel must be tall enough for the filter rows.
                EXPECT_GT(w.Picture1->height() * 15, 2300);
                // 3210 twips are 214 pixels, which places the OK button below the enlarged filter
                // panel.
                EXPECT_EQ(w.cmdOk->y() * 15, 3210);
            }
            if (c.procedureRow) {
                // 1695 twips are 113 pixels.
                EXPECT_EQ(w.txtProcedure->y() * 15, 1695);
            }
            EXPECT_FALSE(seen(w.pctPatientType));
        });
    }
}

// Opens the window with the company search, closes it, and shows it again without setting
// anything, to prove that closing resets the flag and that the next layout follows the reset flag.
TEST(frmDateRange, UnloadingLogsTheExitAndClearsTheCompanySearch)
{
    open("RADLOGBOOK", true, [](frmDateRange &w) { EXPECT_NEAR(w.heightInTwips(), 4150, 14); });
    EXPECT_FALSE(ui::form<frmDateRange>().enableSearchingByCompany);

    // Shown directly rather than through `open`, which would assign the flag itself and so hide
    // whether unloading had cleared it.
    frmDateRange &range = ui::form<frmDateRange>();
    frame().windows.onShow<frmDateRange>([](frmDateRange &w) {
        EXPECT_NEAR(w.heightInTwips(), 3255, 14);
        // The filter rows out of the panel's view are hidden again, none left for the keyboard.
        EXPECT_FALSE(seen(w.optPxType[0]) || seen(w.txtCompName) || seen(w.cmdSearchAccount));
        w.cmdCancel->click();
    });
    ui::showModal(range);
    EXPECT_EQ(range.ReportCode, "RADLOGBOOK");    // kept for the next caller to replace
}

TEST(frmDateRange, EnterInADateBoxMovesOnAndTypesNothing)
{
    open("AUDIT", false, [](frmDateRange &w) {
        // The text is taken with its mask before the key press, so a character put in by Return,
        // or one lost to it, would show up as a difference.
        const QString before = w.mskRange2->displayText();
        QTest::keyClick(w.mskRange2, Qt::Key_Return);
        EXPECT_EQ(w.mskRange2->displayText(), before);
    });
}

// Types digits into the masked box and calls the validation directly. A refused date returns false
// and raises a critical message quoting the box as displayed, mask included, so the three digits
// 023 are reported as 02/3_/____.
TEST(frmDateRange, ADateBoxHoldingNoDateKeepsTheFocus)
{
    struct Case
    {
        const char *typed;
        const char *shown;
    };
    // The three ways to fail: a month and day out of range, an incomplete date, and 29 February in
    // a year that is not a leap year.
    const Case cases[] = {{"13452024", "13/45/2024"}, {"023", "02/3_/____"}, {"02292023", "02/29/2023"}};
    open("AUDIT", false, [&](frmDateRange &w) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.typed);
            // Emptied first so that the digits fill the mask from its first position instead of
            // adding to the previous case's text.
            w.mskRange1->clear();
            QTest::keyClicks(w.mskRange1, c.typed);
            frame().messages.expect(QStringLiteral("Invalid date %1.").arg(c.shown));
            EXPECT_FALSE(w.mskRange_Validate(*w.mskRange1));
            EXPECT_EQ(frame().messages.shown().back().text, QStringLiteral("Invalid date %1.").arg(c.shown));
            EXPECT_EQ(frame().messages.shown().back().icon(), ui::Critical);
        }
        // The same day in a leap year is accepted, so the last refusal above was about the
        // calendar and not about the day number.
        w.mskRange1->setText("02/29/2024");
        EXPECT_TRUE(w.mskRange_Validate(*w.mskRange1));
    });
}

// Both boxes holding no date: the box left is refused once and keeps the keyboard; the other box,
// left as the keyboard comes back, is not judged then (the two handed it to each other without end).
TEST(frmDateRange, TwoBoxesHoldingNoDateDoNotHandTheKeyboardBackAndForth)
{
    open("AUDIT", false, [](frmDateRange &w) {
        // Qt reports a focus widget only for the active window, so without this the focus checks
        // below would have nothing to look at.
        QApplication::setActiveWindow(&w);
        w.mskRange1->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), w.mskRange1);
        // Filled while the keyboard is in the other box, so this bad date has not been judged when
        // Tab is pressed.
        w.mskRange2->setText("13452024");
        w.mskRange1->setText("02302024");
        frame().messages.expect("Invalid date 02/30/2024.");
        // Tab takes the keyboard out of the first box, whose date is refused, and the keyboard
        // must come back there. The last message has to name 02/30/2024; one naming 13/45/2024
        // would mean the second box was judged on the way back.
        QTest::keyClick(w.mskRange1, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), w.mskRange1);
        EXPECT_EQ(frame().messages.shown().back().text, "Invalid date 02/30/2024.");
    });
}

// The user-type panel: each option stores its letter and runs the summary at once; activation
// clears them, so the same choice runs it again.
TEST(frmDateRange, AUserTypeChoiceIsClearedWhenTheWindowIsActiveAgain)
{
    // The choice runs the summary at once; here its template is missing.
    QTemporaryDir folder;
    // The empty temporary folder guarantees that the template is missing, and the former path is
    // kept so that it can be restored at the end.
    const QString previous = ModFunc::setAppPath(folder.path());
    frame().messages.expect("StatisticalSummaryPerUser.rpt does not exists.");
    open("STATISTICALPERUSER", false, [](frmDateRange &w) {
        // The panel is made visible by the test itself, because opening the window leaves it
        // hidden.
        w.pctPatientType->setVisible(true);
        w.optPatientType[2]->click();
        EXPECT_TRUE(w.optPatientType[2]->isChecked());
        // The event is sent synchronously, so the window has handled it before the options are
        // examined and no real change of the active window is needed.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&w, &activate);
        for (QRadioButton *o : w.optPatientType)
            EXPECT_FALSE(o->isChecked());
        // Clicking this image closes the user-type panel while the window stays open.
        w.Image2->click();
        EXPECT_FALSE(seen(w.pctPatientType));
    });
    ModFunc::setAppPath(previous);
}

// Rows of the test's own, launched through a recording classes component: no template needed.
class DateRangeOk : public ::testing::Test
{
protected:
    DateRangeOk()
    {
        // The window is given a pointer to the member, not a copy, so a test can assign `rows`
        // afterwards and the next OK finds the new content. The call returns the former table for
        // the destructor.
        previousRows = reports::setDateRangeRows(&rows);
        components::globals().SharedClasses = std::make_unique<RecordingClasses>();
        core::state().department.CurrentDepartmentGtype = "2";
    }
    // The former table has to come back here, since `rows` ceases to exist with the fixture and
    // the pointer would be left dangling.
    ~DateRangeOk() override { reports::setDateRangeRows(previousRows); }

    // The cast holds because the constructor installed a `RecordingClasses`; a test that puts
    // another component there must not call this.
    RecordingClasses &classes() { return static_cast<RecordingClasses &>(*components::globals().SharedClasses); }

    // A row that records the inputs it was launched with and the pointer at that moment.
    reports::DateRangeRow recordingRow(const QString &code)
    {
        // The row's function captures the fixture, so the row must not be used after the fixture
        // is gone.
        return {code, reports::Ask::Nothing, {}, [this](const reports::DateRangeInputs &in) {
                    launched.push_back(in);
                    // Sampled during the launch because the pointer is restored by the time OK
                    // returns; later checks can only see that it is gone.
                    hourglass = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
                    return reports::ReportLaunch{.kind = reports::LaunchKind::Classes, .templateName = "T.rpt",
                                                 .values = {in.beginText, in.endText}, .title = "T",
                                                 .whenMissing = reports::WhenMissing::NoTest};
                }};
    }

    std::vector<reports::DateRangeRow> rows;
    const std::vector<reports::DateRangeRow> *previousRows = nullptr;
    std::vector<reports::DateRangeInputs> launched;
    bool hourglass = false;
};

// The typed code is raised to upper case but not trimmed: testcode finds the row TESTCODE, while
// the same word with a blank before or after it finds none. A code without a row does nothing,
// with no message and no wait pointer left behind.
TEST_F(DateRangeOk, TheCodeIsComparedInUpperCaseAndExactly)
{
    rows = {recordingRow("TESTCODE")};
    struct Case
    {
        const char *code;
        bool runs;
    };
    const Case cases[] = {{"testcode", true}, {"TESTCODE", true}, {" TESTCODE", false}, {"TESTCODE ", false},
                          {"UNKNOWN", false}, {"STATISTICALPAYCHARITY", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        launched.clear();
        // The recording component lives through the whole loop, so its list is emptied for each
        // case; otherwise the second run would count two openings.
        classes().openings.clear();
        open(c.code, false, [](frmDateRange &w) { w.cmdOk->click(); });
        EXPECT_EQ(launched.size(), c.runs ? 1u : 0u);
        EXPECT_EQ(classes().openings.size(), c.runs ? 1u : 0u);
        EXPECT_TRUE(frame().messages.shown().empty());
        EXPECT_FALSE(QApplication::overrideCursor());
    }
    ASSERT_EQ(classes().openings.size(), 0u);
}

// OK checks both boxes itself before the row is launched. Equal dates are allowed, an earlier
// ending date gives a warning, and text that is no date ends in the error box.
TEST_F(DateRangeOk, TheDatesAreCheckedAsDatesBeforeAnythingRuns)
{
    rows = {recordingRow("AUDIT")};
    struct Case
    {
        const char *begin;
        const char *end;
        const char *message;        // nullptr: the report runs
    };
    const Case cases[] = {
        {"02/01/2024", "02/01/2024", nullptr},
        {"01/31/2024", "02/01/2024", nullptr},    // as dates, not as texts
        {"02/02/2024", "02/01/2024", "The ending date must be equal or greater than ending date."},
        {"02/3", "02/01/2024", "Type mismatch"},
        {"02/01/2024", "13/45/2024", "Type mismatch"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString("%1 to %2").arg(c.begin, c.end).toStdString());
        launched.clear();
        if (c.message)
            frame().messages.expect(c.message);
        open("audit", false, [&](frmDateRange &w) {
            // Setting the text moves no focus, so the validation on leaving a box does not step in
            // and it is OK that has to refuse the value.
            w.mskRange1->setText(c.begin);
            w.mskRange2->setText(c.end);
            w.cmdOk->click();
        });
        EXPECT_EQ(launched.size(), c.message ? 0u : 1u);
        if (!c.message) {
            EXPECT_TRUE(hourglass);
            EXPECT_EQ(launched[0].begin.toString("MM/dd/yyyy"), c.begin);
            // The row receives the code in upper case although the window was opened with audit.
            EXPECT_EQ(launched[0].ReportCode, "AUDIT");
            // The department type is held as the text 2 and reaches the row as a number.
            EXPECT_EQ(launched[0].GtypeNumber, 2);
        } else {
            const ui::Message &shown = frame().messages.shown().back();
            // The date warning bears its icon; the error box bears none.
            EXPECT_EQ(shown.icon(), QString(c.message).startsWith("The ending") ? ui::Exclamation : ui::Style(0));
        }
        EXPECT_FALSE(QApplication::overrideCursor());
        // Checked within each case so that a message which never came is blamed on the case that
        // expected it.
        frame().messages.verify();
    }
}

TEST_F(DateRangeOk, TheWindowsFiltersAndPropertiesReachTheRow)
{
    rows = {recordingRow("LOGBOOK")};
    frmDateRange &range = ui::form<frmDateRange>();
    // Set before `open`, which leaves these properties untouched; they must arrive unchanged in
    // the launch inputs.
    range.ReportSubCode = "2";
    range.RevID = "XR";
    range.PatientType = "I";
    open("LOGBOOK", true, [](frmDateRange &w) {
        w.optPxType[0]->click();
        // The hidden code box is filled directly in place of a search. The quote and the percent
        // sign must reach the row as they are, neither escaped nor removed.
        w.txtCompID->setText("C'101%");
        w.cmdOk->click();
    });
    ASSERT_EQ(launched.size(), 1u);
    const reports::DateRangeInputs &in = launched[0];
    EXPECT_EQ(in.companyCode, "C'101%");
    EXPECT_EQ(in.scope, reports::DateRangeInputs::Scope::Inpatient);
    EXPECT_EQ(QStringList({in.ReportSubCode, in.RevID, in.PatientType}), QStringList({"2", "XR", "I"}));
}

TEST_F(DateRangeOk, ADepartmentTypeThatIsNoNumberEndsInTheErrorBox)
{
    rows = {recordingRow("AUDIT")};
    // Overrides the fixture's 2 with a text that cannot be converted. The conversion fails before
    // the row is called, so nothing is recorded.
    core::state().department.CurrentDepartmentGtype = "X";
    frame().messages.expect("Type mismatch");
    open("AUDIT", false, [](frmDateRange &w) { w.cmdOk->click(); });
    EXPECT_TRUE(launched.empty());
}

// A template of the test's own that lacks the sub-report its row names.
class DbDateRangeOk : public DbSessionTest
{
protected:
    DbDateRangeOk()
    {
        // Templates are looked up in a reports folder under the application path, so the tests
        // write theirs here.
        QDir(folder.path()).mkpath(QStringLiteral("reports"));
        previousPath = ModFunc::setAppPath(folder.path());
        previousRows = reports::setDateRangeRows(&rows);
        core::state().department.CurrentDepartmentGtype = "2";
    }
    ~DbDateRangeOk() override
    {
        // Undone here because the destructor body runs before the members go, while the table and
        // the folder still exist.
        reports::setDateRangeRows(previousRows);
        ModFunc::setAppPath(previousPath);
    }

    QTemporaryDir folder;
    QString previousPath;
    std::vector<reports::DateRangeRow> rows;
    const std::vector<reports::DateRangeRow> *previousRows = nullptr;
};

TEST_F(DbDateRangeOk, ASubreportTheTemplateLacksGivesTheErrorBoxAndNoReport)
{
    QFile file(folder.filePath("reports/Turn.rpt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<report page=\"A6\"><title><text>turn</text></title></report>");
    file.close();
    // The row asks for a sub-report Late.rpt, which the template written above does not contain.
    rows = {{"TURN", reports::Ask::Nothing, {}, [](const reports::DateRangeInputs &) {
                 return reports::ReportLaunch{.templateName = "Turn.rpt", .subreports = {{"Late.rpt", {}}}};
             }}};
    frame().messages.expect("Invalid subreport name.");
    open("TURN", false, [](frmDateRange &w) { w.cmdOk->click(); });
    EXPECT_EQ(frame().messages.shown().back().icon(), ui::Style(0));
    // Only the date range window may appear in the list: the failure has to come before a report
    // window is shown.
    EXPECT_EQ(frame().windows.shown(), QStringList({"frmDateRange"}));
    EXPECT_FALSE(QApplication::overrideCursor());
}

// The shipped turn-around summary without its on-time sub-report, launched by its own row.
TEST_F(DbDateRangeOk, TheTurnAroundSummaryWithoutItsOnTimeSubreportGivesTheErrorBoxAndNoReport)
{
    QFile shipped(QStringLiteral(TEST_SOURCE_DIR "/reports/Report_TurnAroundTime_Summary.rpt"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(shipped.readAll());
    const QString opening = "<subreport name=\"Report_TurnAroundTime_OnTime.rpt\">", closing = "</subreport>";
    const qsizetype from = text.indexOf(opening);
    // A failed search returns -1, and the removal below would then cut the wrong text; the test
    // stops here if the shipped template no longer holds the block.
    ASSERT_GE(from, 0);
    // The length runs from the opening tag through the end of the closing one. With the block at
    // 100 and its 12-character closing tag at 340, 340 + 12 - 100 removes 252 characters.
    text.remove(from, text.indexOf(closing, from) + closing.size() - from);
    const qsizetype embed = text.indexOf("<embed subreport=\"Report_TurnAroundTime_OnTime.rpt\"");
    ASSERT_GE(embed, 0);
    // The element that places the sub-report goes too, so the template does not refer to something
    // it lacks. The 2 covers the closing slash and bracket.
    text.remove(embed, text.indexOf("/>", embed) + 2 - embed);
    QFile lacking(folder.filePath("reports/Report_TurnAroundTime_Summary.rpt"));
    ASSERT_TRUE(lacking.open(QIODevice::WriteOnly));
    lacking.write(text.toUtf8());
    lacking.close();
    // The application's own row is used, so the sub-report it names is the real one that was just
    // cut out.
    rows = reports::operationsRows();

    frame().messages.expect("Invalid subreport name.");
    open("TURN AROUND TIME - SUMMARY", false, [](frmDateRange &w) { w.cmdOk->click(); });
    EXPECT_EQ(frame().windows.shown(), QStringList({"frmDateRange"}));
    EXPECT_FALSE(QApplication::overrideCursor());
}

// The logbook's patient scope becomes the window's patient type, kept even when the template is
// missing: Both or no option "A", Inpatient "I", Outpatient "O".
TEST_F(DbDateRangeOk, TheLogbookKeepsItsPatientScopeAsThePatientType)
{
    rows = reports::censusRows();
    struct Case
    {
        int option;             // -1: none selected
        const char *letter;
    };
    for (const Case c : {Case{-1, "A"}, Case{0, "I"}, Case{1, "O"}, Case{2, "A"}}) {
        SCOPED_TRACE(c.option);
        frmDateRange &range = ui::form<frmDateRange>();
        // A starting value that no case expects, so a letter found afterwards must have been
        // stored by this run.
        range.PatientType = "OC";
        frame().messages.expect("LogbookReport.rpt does not exists.");
        open("RADLOGBOOK", true, [&c](frmDateRange &w) {
            for (QRadioButton *o : w.optPxType) {
                // Qt does not let the checked button of an exclusive group be unchecked, so
                // exclusivity is lifted for a moment. Without that the preselected third option
                // would stay on and the case of no selection could not be reached.
                o->setAutoExclusive(false);
                o->setChecked(false);
                o->setAutoExclusive(true);
            }
            if (c.option >= 0)
                w.optPxType[size_t(c.option)]->click();
            w.cmdOk->click();
        });
        // Read from the shared form after the window has closed, which is where the launch left
        // the letter.
        EXPECT_EQ(range.PatientType, c.letter);
        frame().messages.verify();
    }
}

// The radiologist's patient list: a pick left without choosing runs it for every radiologist; a
// setting that is no Boolean goes to the error box and nothing is shown.
TEST_F(DbDateRangeOk, ThePatientListRunsForEveryoneWithoutAPickAndShowsNothingOnABadSetting)
{
    QFile file(folder.filePath("reports/RadiologistPatientList.rpt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The brackets make a missing doctor visible: the title prints as LIST [] without a pick and
    // as LIST [D1] with one.
    file.write("<report page=\"A6\"><parameters><parameter name=\"Doctor\"/></parameters>"
               "<title><text>LIST [{?Doctor}]</text></title></report>");
    file.close();
    rows = reports::censusRows();
    rows::addDoctor(db(), {.doctorId = "D1", .lastName = "Reyes", .firstName = "Ben", .more = {{"Radiologist", "Y"}}});
    QTemporaryDir store;
    // Settings go to a temporary folder, so the cases neither read nor change those of the machine
    // running the tests.
    settings::setDirectory(store.path());
    struct Case
    {
        bool pick;
        const char *setting;    // nullptr: none stored
        const char *printed;    // nullptr: no report window
    };
    const Case cases[] = {
        {false, nullptr, "LIST []"},
        {true, nullptr, "LIST [D1]"},
        {true, "False", "LIST [D1]"},
        {true, "maybe", nullptr},
        {false, "maybe", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.pick ? "picked, " : "not picked, ") + (c.setting ? c.setting : "no setting"));
        // Stored or deleted in each case, as a value would otherwise carry over into the next one.
        if (c.setting)
            settings::SaveSetting("RURUVORIRUZERAD", "REPORTING", "EXPORTENABLE", c.setting);
        else
            settings::DeleteSetting("RURUVORIRUZERAD", "REPORTING");
        // The list is modal, so the handler must close it either way: by choosing the first row,
        // which holds the one radiologist, or by cancelling.
        frame().windows.onShow<frmSearch>([&c](frmSearch &list) {
            if (c.pick) {
                list.grdDispWindow->setRow(1);
                list.cmdSelect_Click();
            } else {
                list.cmdCancel->click();
            }
        });
        QStringList shown;
        if (c.printed)
            frame().windows.onShow<frmReport>([&shown](frmReport &w) {
                shown << w.windowTitle() << reporttext::documentLines(*w.document());
                w.cmdClose->click();
            });
        else
            frame().messages.expect("is not True or False");
        // The list of shown windows grows over the whole loop, so a bad setting is judged by the
        // count not rising rather than by its being zero.
        const qsizetype reportsBefore = frame().windows.shown().count("frmReport");
        open("RadiologistPatientList", false, [](frmDateRange &w) { w.cmdOk->click(); });
        if (c.printed) {
            ASSERT_GE(shown.size(), 2);
            EXPECT_EQ(shown[0], "Radiologist Patient List REPORT");
            EXPECT_TRUE(shown.contains(c.printed)) << shown.join("\n").toStdString();
        } else {
            EXPECT_EQ(frame().messages.shown().back().icon(), ui::Style(0));
            EXPECT_EQ(frame().windows.shown().count("frmReport"), reportsBefore);
        }
        // Whether the report ran or failed, none may be left in the handover for a later window to
        // pick up.
        EXPECT_FALSE(core::state().handover.CurrentReport);
        frame().messages.verify();
    }
    settings::setDirectory({});
}

TEST_F(DbDateRangeOk, UnloadingAddsTheExitToTheUsersOpenLogIn)
{
    // The log-in row belongs to the employee set in the session below, which is how the window
    // finds the row to extend.
    insert("radiology.tbRadiology_UserLogin", {{"EmployeeID", "1002"}, {"LogInDate", TestDatabase::FixedNow},
                                                {"Remarks", "Open Reports; "}});
    core::state().session.UserEmployeeCode = "1002";
    // Nothing is done in the window; the closing by `open` alone must append the exit text after
    // the remarks already there.
    open("RADLOGBOOK", true, [](frmDateRange &) {});
    EXPECT_EQ(db().query("SELECT Remarks FROM radiology.tbRadiology_UserLogin").text(0, "Remarks"),
              "Open Reports; Exit Verification of Result; ");
    EXPECT_FALSE(ui::form<frmDateRange>().enableSearchingByCompany);
}

// The look-ups of the filter boxes.
class DbDateRangeLookUps : public DbSessionTest
{
protected:
    DbDateRangeLookUps()
    {
        for (const char *code : {"XR", "CT", "US", "NU", "MR"})
            rows::addRevenueCode(db(), {.revenueId = code, .name = code, .departmentCode = code});
        rows::addDoctor(db(), {.doctorId = "D1", .lastName = "Reyes", .firstName = "Ben", .more = {{"Radiologist", "Y"}}});
        rows::addDoctor(db(), {.doctorId = "D2", .lastName = "Cruz", .firstName = "Ana", .more = {{"Radiologist", "Y"}}});
        // The shared object outlives a test, so a fresh one is put in its place to keep values
        // from an earlier test out of this one.
        clsRadioRevenueCode::shared() = clsRadioRevenueCode{};
        auto search = std::make_unique<FakeCodeSearch>();
        // The global component owns the fake; this plain pointer is valid only as long as that
        // component is not replaced.
        codes = search.get();
        components::globals().CodeSearch = std::move(search);
    }

    FakeCodeSearch *codes = nullptr;
};

// The search runs only if the current revenue code belongs to the current section. XRAY with XR
// searches X-ray exams, while XRAY with CT makes no call, gives no message and leaves the boxes as
// they were.
TEST_F(DbDateRangeLookUps, TheProcedureSearchFollowsTheSectionAndItsRevenueCode)
{
    struct Case
    {
        const char *form;
        const char *revenue;
        bool unified;
        int kind;               // 0: no search
    };
    const Case cases[] = {
        {"XRAY", "XR", false, Searchlet::clsCodeSearch::XRayExams},
        {"CTSCAN", "CT", false, Searchlet::clsCodeSearch::CTExams},
        {"ULTRA", "US", false, Searchlet::clsCodeSearch::UltraSoundExams},
        {"NUCLEAR", "NU", false, Searchlet::clsCodeSearch::NuclearExams},
        {"MRI", "MR", false, Searchlet::clsCodeSearch::OtherRevenueItems},
        {"XRAY", "CT", false, 0},     // another section's code: silent
        {"ULTRA", "XR", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString("%1 with %2").arg(c.form, c.revenue).toStdString());
        core::state().department.CurrentDepartmentForm = c.form;
        core::state().department.CurrentRevenueID = c.revenue;
        core::state().setup.SetupUnifiedSections = c.unified;
        // The fake serves every case, so its calls and answers are emptied before each one.
        codes->calls.clear();
        codes->answers.clear();
        // The answer is filed under the search kind and the exact text, so the quote and percent
        // sign must arrive unaltered to find it. Every record is filled because the window reads
        // the one that fits the kind.
        codes->answers[{c.kind, "chest'%"}] = {.fill = [](FakeCodeSearch &s) {
            s.CTExamRecord = {{}, "E1", "CT CHEST", {}};
            s.XRayExamRecord = {{}, "E1", "XR CHEST", {}};
            s.UltraSoundRecord = {{}, "E1", "US CHEST", {}};
            s.NuclearExamRecord = {{}, "E1", "NU CHEST"};
            s.OtherRevenueRecord = {{}, "E1", "MRI CHEST"};
        }};
        open("CENSUSPERITEM", true, [&](frmDateRange &w) {
            w.txtProcedure->setText("chest'%");
            w.cmdProcedure->click();
            if (c.kind) {
                ASSERT_EQ(codes->calls.size(), 1u);
                EXPECT_EQ(codes->calls[0].kind, c.kind);
                EXPECT_EQ(w.txtCode->text(), "E1");
                EXPECT_TRUE(w.txtProcedure->text().endsWith(" CHEST"));
                // A cancelled search keeps what the boxes hold.
                codes->answers.clear();
                // The name box is put back to the search text, so the second click asks the same
                // question, now without an answer, and the code from the first search must
                // survive.
                w.txtProcedure->setText("chest'%");
                w.cmdProcedure->click();
                EXPECT_EQ(w.txtCode->text(), "E1");
            } else {
                EXPECT_TRUE(codes->calls.empty());
                EXPECT_EQ(w.txtCode->text(), "");
                EXPECT_EQ(w.txtProcedure->text(), "chest'%");
            }
        });
    }
}

TEST_F(DbDateRangeLookUps, TheSiteExamSearchTakesTheTrimmedCodeWithoutARevenueCheck)
{
    core::state().hospital.SiteCode = "RIV";
    struct Case
    {
        const char *form;
        int kind;
    };
    // NUCLEAR searches the other revenue items here, whereas the procedure search uses the nuclear
    // exams for the same section.
    const Case cases[] = {{"XRAY", Searchlet::clsCodeSearch::XRayExams},
                          {"CTSCAN", Searchlet::clsCodeSearch::CTExams},
                          {"ULTRA", Searchlet::clsCodeSearch::UltraSoundExams},
                          {"NUCLEAR", Searchlet::clsCodeSearch::OtherRevenueItems}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        core::state().department.CurrentDepartmentForm = c.form;
        // A code that belongs to none of the sections in the table; the procedure search would
        // stay silent, but this one must still run.
        core::state().department.CurrentRevenueID = "MR";
        codes->calls.clear();
        codes->answers.clear();
        codes->answers[{c.kind, "X1"}] = {.fill = [](FakeCodeSearch &s) {
            s.CTExamRecord = {{}, "X1", "EXAM", {}};
            s.XRayExamRecord = {{}, "X1", "EXAM", {}};
            s.UltraSoundRecord = {{}, "X1", "EXAM", {}};
            s.OtherRevenueRecord = {{}, "X1", "EXAM"};
        }};
        open("INCOME", false, [&](frmDateRange &w) {
            // The blanks around the code must be removed before the search, since the answer is
            // filed under X1 without them.
            w.txtExamID->setText(" X1 ");
            w.IncomeReport->click();
            ASSERT_EQ(codes->calls.size(), 1u);
            EXPECT_EQ(codes->calls[0].kind, c.kind);
            EXPECT_EQ(w.txtExamName->text(), "EXAM");
            // Cancelled: the boxes keep what they hold.
            codes->answers.clear();
            // No answer is filed for X2, so the search brings nothing and the name found for X1
            // stays in its box.
            w.txtExamID->setText("X2");
            w.IncomeReport->click();
            EXPECT_EQ(w.txtExamName->text(), "EXAM");
        });
    }
}

TEST_F(DbDateRangeLookUps, TheRadiologistLookUpOffersEveryRadiologistWhateverIsTyped)
{
    open("PROFFEES", false, [&](frmDateRange &w) {
        // No doctor has this code. The list must still offer both radiologists, which choosing its
        // second row proves.
        w.txtRadioID->setText("D9");
        frame().windows.onShow<frmSearch>([](frmSearch &list) {
            list.grdDispWindow->setRow(2);
            list.cmdSelect_Click();
        });
        QTest::keyClick(w.txtRadioID, Qt::Key_Return);
        EXPECT_EQ(w.txtRadioID->text().isEmpty(), false);
        const QString chosen = w.txtRadioID->text();
        // Either name is accepted, because the test does not fix the order in which the list
        // presents the two.
        EXPECT_TRUE(w.txtRadio->text() == "Ben Reyes" || w.txtRadio->text() == "Ana Cruz") << w.txtRadio->text().toStdString();

        // The button opens the same list as Return does; cancelling it must leave the radiologist
        // chosen before.
        frame().windows.onShow<frmSearch>([](frmSearch &list) { list.cmdCancel->click(); });
        w.cmdRadio->click();
        EXPECT_EQ(w.txtRadioID->text(), chosen);
    });
}

TEST_F(DbDateRangeLookUps, TheCompanySearchFillsCodeAndNameAndBackspaceEmptiesBoth)
{
    codes->answers[{Searchlet::clsCodeSearch::Companies, ""}] = {
        .fill = [](FakeCodeSearch &s) { s.CompanyRecord = {"C101", "METRO LOGISTICS INC."}; }};
    open("RADLOGBOOK", true, [&](frmDateRange &w) {
        w.txtCompName->setText("typed");
        // Return in the name box starts the search. The box then shows code and name joined by a
        // colon, while the hidden box holds the code alone.
        QTest::keyClick(w.txtCompName, Qt::Key_Return);
        EXPECT_EQ(w.txtCompName->text(), "C101 : METRO LOGISTICS INC.");
        EXPECT_EQ(w.txtCompID->text(), "C101");
        // One press clears the whole entry and the hidden code with it, so no code stays behind a
        // name that is no longer shown.
        QTest::keyClick(w.txtCompName, Qt::Key_Backspace);
        EXPECT_EQ(w.txtCompName->text(), "");
        EXPECT_EQ(w.txtCompID->text(), "");

        w.txtCompName->setText("kept");
        // Replaces the earlier answer by a cancelled search, after which the name box must keep
        // its text.
        codes->answers[{Searchlet::clsCodeSearch::Companies, ""}] = {.found = false, .cancelled = true};
        w.cmdSearchAccount->click();
        EXPECT_EQ(w.txtCompName->text(), "kept");
    });
}

} // namespace
