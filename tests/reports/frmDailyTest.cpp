/*
 * Drives the daily report window through its controls and checks its layout, the procedures it
 * runs and what its reports print for each report code and site. The fixture writes a slip for the
 * templates used, each printing name=value for the parameters it was given, so a value in the
 * wrong place shows in the printed lines. A test queues the report windows and messages it
 * expects, then calls open(), which hands over site and code, runs the test's action and cancels
 * the window. A last test without a database looks at the report plans themselves, for what the
 * slips cannot tell.
 */
#include "reports/frmDaily.h"

#include "core/State.h"
#include "core/WorkstationClock.h"
#include "platform/report/Document.h"
#include "reports/DailyBuilders.h"
#include "reports/frmReport.h"
#include "support/RefusedWrites.h"
#include "support/ReportText.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"
#include "support/windows/TemplateFolder.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A twip is 1/1440 inch, which makes 15 to a pixel at 96 dots per inch. The expected sizes below
// are therefore multiples of 15: a window 201 pixels high gives 3015.
int twips(int pixels)
{
    return pixels * 15;
}

// Every template of the window, as slips printing what they were given: the positional and
// typed ones by position (P1, P2, ...), the two named ones under their names (written in mixed
// case, with one name the builder does not give).
const std::vector<std::pair<QString, QStringList>> Slips{
    {"RadioDaily.rpt", {"StrCensus", "STRASOF", "Hospital", "ADDRESS", "USERID", "Encoder", "OTHER"}},
    {"RadioDailyDIPSReport.rpt", {"@StartDate", "@ENDDATE", "@REVENUEID", "HOSPITALNAME", "HOSPITALADDRESS", "PREPAREDBY"}},
    {"RadioFilm.rpt", {"P1", "P2", "P3", "P4", "P5"}},
    {"DailySummaryPerPatientType.rpt", {"P1", "P2", "P3", "P4", "P5", "P6"}},
    {"DailyCensusProfFee.rpt", {"P1", "P2", "P3", "P4", "P5"}},
    {"DailyDischargePFMonitor.rpt", {"P1", "P2", "P3", "P4", "P5"}},
    {"DailyDischargeList.rpt", {"P1", "P2"}},
    {"DischargeNoticeMonitoring.rpt", {"P1"}},
    {"DailyReportUngroup.rpt", {"P1", "P2", "P3", "P4", "P5", "P6", "P7"}},
    {"MonthlyCensusUngroup.rpt", {"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8"}},
};

// The window on a database of its own: the server's clock at 15 February 2024, the
// workstation's on 3 March (another day and month), clerk 1002 in X-ray (department type 1).
class DbDaily : public DbSessionTest
{
protected:
    // The two clocks differ in day and month, so a date in a box or a call tells which of them it
    // came from. The hospital, department and user set here come back in the expected lines, such
    // as P6=XR or USERID=1002.
    DbDaily()
    {
        db().setFixedNow(QDateTime(QDate(2024, 2, 15), QTime(10, 0)));
        previousClock = core::setWorkstationClock([] { return QDateTime(QDate(2024, 3, 3), QTime(9, 0)); });
        core::State &s = core::state();
        s.hospital.HospitalName = "Saint Test Hospital";
        s.hospital.HospitalAddress = "1 Test Road";
        s.hospital.SiteCode = "DEMO";
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentGtype = "1";
        s.session.CurrentUser.employeecode = "1002";
        s.session.CurrentUser.employeename = "CLERK, ANA";
        // GoogleTest builds a new fixture for each test, so a test may delete or replace a slip
        // without changing what the next one finds.
        for (const auto &[name, parameters] : Slips)
            folder.writeSlip(name, parameters);
        db().setRecordCalls(true);
    }
    // The workstation clock is global, so the previous one has to come back even when a test has
    // failed.
    ~DbDaily() override { core::setWorkstationClock(previousClock); }

    // Opens the window with the code at the site, runs `act` while it is open, closes it.
    void open(const QString &code, const std::function<void(frmDaily &)> &act, const QString &site = "DEMO")
    {
        // The window gets its site and code from the shared state and not as arguments, so both
        // are set before it is created. This also replaces the site the constructor had set.
        core::state().hospital.SiteCode = site;
        core::state().handover.DailyReportCode = code;
        frame().windows.onShow<frmDaily>([&](frmDaily &w) {
            act(w);
            // An action may have closed the window itself; otherwise Cancel ends it, without which
            // the modal call below would not come back.
            if (w.isVisible())
                w.cmdCancel->click();
        });
        ui::showModal(ui::form<frmDaily>());
    }

    // The next report window: its caption, then what it printed; closed at once.
    void expectReport(QStringList &lines, bool *excel = nullptr)
    {
        // One call serves one report window, so a test that opens three calls this three times,
        // before the window under test opens. The list and the flag are filled later, when the
        // report appears, and must still exist then.
        frame().windows.onShow<frmReport>([&lines, excel](frmReport &w) {
            lines << w.windowTitle();
            if (w.document()) {
                QStringList printed = reporttext::documentLines(*w.document());
                // Page marks are dropped so that the expected lines hold the caption and the
                // printed parameters alone.
                printed.removeIf([](const QString &line) { return line.startsWith("--- page"); });
                lines << printed;
            }
            // isVisibleTo asks whether the button would show with its window, so the answer does
            // not depend on the window being on the screen.
            if (excel)
                *excel = w.cmdExport->isVisibleTo(&w);
            w.cmdClose->click();
        });
    }

    // "procedure arg|arg|..." of every procedure the window ran (the report window's log entry
    // left out).
    QStringList calls()
    {
        QStringList made;
        // A call becomes one line, for example "radiology.spRadio_DailyIn 1|02/15/2024|1002". An
        // empty argument keeps its place between the bars, but a null one looks just the same.
        for (const db::ProcedureCall &c : db().calls()) {
            if (c.name == QLatin1String("radiology.sp_Radio_UpdateLogRemarks"))
                continue;
            QStringList arguments;
            for (const QVariant &v : c.arguments)
                arguments << v.toString();
            made << c.name + " " + arguments.join('|');
        }
        return made;
    }

    TemplateFolder folder;
    std::function<QDateTime()> previousClock;
};

// At DEMO the first date is the server's day, 02/15/2024, while the second box, though its label
// is hidden, holds the end of the workstation's month, 03/31/2024. At WOBE both dates come from
// the workstation's month, 03/01/2024 to 03/31/2024.
TEST_F(DbDaily, TheDatesAndTheLayoutFollowTheSiteAndTheCode)
{
    struct Case
    {
        const char *site, *code;
        const char *firstLabel;
        bool endDateShown;
        const char *first, *second;
        int height, groupingTop, okTop;
        bool grouping;
    };
    // The grouping choice belongs to IN and OUT written in capitals: "in" hides it. With the end
    // date shown, Picture1 grows by 360 twips, from 495 to 855, and the grouping and the buttons
    // move down by 390, but the window grows by only 285. One figure cannot be worked out from
    // another, so each is checked.
    const Case cases[] = {
        {"DEMO", "IN", "Enter Date (mm/dd/yyyy)", false, "02/15/2024", "03/31/2024", 3015, 1320, 1980, true},
        {"DEMO", "OUT", "Enter Date (mm/dd/yyyy)", false, "02/15/2024", "03/31/2024", 3015, 1320, 1980, true},
        {"DEMO", "in", "Enter Date (mm/dd/yyyy)", false, "02/15/2024", "03/31/2024", 3015, 1320, 1980, false},
        {"DEMO", "24HOURS", "Enter Date (mm/dd/yyyy)", false, "02/15/2024", "03/31/2024", 3015, 1320, 1980, false},
        {"WOBE", "IN", "Start Date (mm/dd/yyyy)", true, "03/01/2024", "03/31/2024", 3300, 1710, 2370, true},
        {"WOBE", "DAILYPROFFEES", "Start Date (mm/dd/yyyy)", true, "03/01/2024", "03/31/2024", 3300, 1710, 2370, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.site) + " " + c.code);
        open(c.code, [&c](frmDaily &w) {
            // No caption of its own: it carries its heading's.
            EXPECT_EQ(w.windowTitle(), "Date Range Filter");
            EXPECT_EQ(w.Label6->text(), "Date Range Filter");
            EXPECT_EQ(w.Label1[0]->text(), c.firstLabel);
            EXPECT_EQ(w.Label1[1]->isVisibleTo(&w), c.endDateShown);
            EXPECT_EQ(w.mskRange1->text(), c.first);
            EXPECT_EQ(w.mskRange2->text(), c.second);
            EXPECT_EQ(twips(w.height()), c.height);
            EXPECT_EQ(twips(w.Picture1->height()), c.endDateShown ? 855 : 495);
            EXPECT_EQ(w.Picture3->isVisibleTo(&w), c.grouping);
            EXPECT_EQ(twips(w.Picture3->y()), c.groupingTop);
            EXPECT_EQ(twips(w.cmdOk->y()), c.okTop);
            EXPECT_EQ(twips(w.cmdCancel->y()), c.okTop);
            // Both panels start hidden. The account panel already has its place, since OK for the
            // daily summary merely makes it visible.
            EXPECT_FALSE(w.Picture2->isVisibleTo(&w));
            EXPECT_FALSE(w.pctPatientType->isVisibleTo(&w));
            EXPECT_EQ(twips(w.pctPatientType->x()), 270);
            EXPECT_EQ(twips(w.pctPatientType->y()), 690);
        }, c.site);
    }
}

// The code picks the report exactly as written; every code the table does not know, "in" and an
// empty one run the out-patient census, at WOBE the monthly one.
TEST_F(DbDaily, OkRunsTheReportOfTheCode)
{
    // The site matters only where the census is run: DISCHARGENOTICE gives the same report at both
    // sites, while IN turns from spRadio_DailyIn into spRadio_MonthlyIn at WOBE. Cases without a
    // procedure still have to show a report.
    struct Case
    {
        const char *site, *code;
        const char *procedure;   // empty: none
        const char *caption;
        bool asks = false;
    };
    const Case cases[] = {
        {"DEMO", "XRAY-FILM", "radiology.spRadio_InOutDailyRep", "DAILY CENSUS REPORT ( 02/15/2024)"},
        {"DEMO", "XRAY-WASTE", "radiology.spRadio_InOutDailyRep_Waste", "Daily Report"},
        {"DEMO", "DIPS-REPORT", "", "DIPS REPORT"},
        {"DEMO", "24HOURS", "", "24 Hours Report"},
        {"DEMO", "DAILYPROFFEES", "", "Daily Summary of Professional Fees", true},
        {"DEMO", "DAILYDISCHARGEPF", "", "Daily Summary of Professional Fees", true},
        {"DEMO", "DAILYDISCHARGE", "patient_data.sp_Adm_DailyDischarges", "Daily Discharge List"},
        {"DEMO", "DISCHARGENOTICE", "", "List of Discharge Notices"},
        {"DEMO", "IN", "radiology.spRadio_DailyIn", "Audit Report"},
        {"DEMO", "OUT", "radiology.spRadio_DailyOut", "Audit Report"},
        {"DEMO", "in", "radiology.spRadio_DailyOut", "Audit Report"},
        {"DEMO", "", "radiology.spRadio_DailyOut", "Audit Report"},
        {"DEMO", "dips-report", "radiology.spRadio_DailyOut", "Audit Report"},
        {"WOBE", "IN", "radiology.spRadio_MonthlyIn", "Audit Report"},
        {"WOBE", "SOMETHING", "radiology.spRadio_MonthlyOut", "Audit Report"},
        {"WOBE", "DISCHARGENOTICE", "", "List of Discharge Notices"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.site) + " " + c.code);
        // The recorder runs on through the loop, so without this the count below would include the
        // calls of earlier cases.
        db().clearCalls();
        QStringList lines;
        expectReport(lines);
        // The two fee reports ask first. No leaves the exam requests out but does not cancel the
        // report, so a caption is still expected.
        if (c.asks)
            frame().messages.expect("Do you want to include patients exam requests?", ui::Answer::No);
        open(c.code, [](frmDaily &w) {
            w.cmdOk->click();
            // The window stays open after its report.
            EXPECT_TRUE(w.isVisible());
        }, c.site);
        // Stops here when no report window came, as front() on an empty list is undefined.
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.front(), c.caption);
        const QStringList made = calls();
        if (*c.procedure) {
            ASSERT_EQ(made.size(), 1);
            // The space after the name matters: without it spRadio_InOutDailyRep would also accept
            // a call of spRadio_InOutDailyRep_Waste.
            EXPECT_TRUE(made.front().startsWith(QLatin1String(c.procedure) + " ")) << made.front().toStdString();
        } else {
            EXPECT_TRUE(made.isEmpty());
        }
    }
}

// What each builder hands its procedure and its template: bare dates, the first date twice for
// the one-day reports, the "As of" line, the fee answer, the grouping value.
TEST_F(DbDaily, EachBuilderPassesItsValuesInOrder)
{
    // fill changes the window before OK is clicked. An answer of Ok stands for "no question
    // asked", which cannot clash with a real case because the fee question is answered Yes or No.
    struct Case
    {
        const char *name, *site, *code;
        std::function<void(frmDaily &)> fill;
        ui::Answer answer;       // of the fee question, when asked
        QStringList calls;
        QStringList lines;       // the caption, then name=value as the slip printed them
        bool excel = false;
    };
    const auto none = [](frmDaily &) {};
    // Points that are easy to miss: ticking the section box keeps the ungrouped template and turns
    // the last value from 1 into 2. The fee answer arrives as P5, 1 for Yes and 0 for No. The
    // monthly case gives a second date before the first, 03/01/2024 and 02/01/2024, and both reach
    // the procedure and the template as typed, neither swapped nor refused. It is also the one
    // case here whose report window offers the export.
    const Case cases[] = {
        {"consumption", "DEMO", "XRAY-FILM", none, ui::Answer::Ok, {"radiology.spRadio_InOutDailyRep 02/15/2024|1002"},
         {"DAILY CENSUS REPORT ( 02/15/2024)", "StrCensus=XRAY-FILM CONSUMPTION REPORTS", "STRASOF=As of February 15, 2024",
          "Hospital=Saint Test Hospital", "ADDRESS=1 Test Road", "USERID=1002", "Encoder=CLERK, ANA", "OTHER="}},
        {"consumption, another day", "DEMO", "XRAY-FILM", [](frmDaily &w) { w.mskRange1->setText("03/05/2024"); },
         ui::Answer::Ok, {"radiology.spRadio_InOutDailyRep 03/05/2024|1002"},
         {"DAILY CENSUS REPORT ( 03/05/2024)", "StrCensus=XRAY-FILM CONSUMPTION REPORTS", "STRASOF=As of March 05, 2024",
          "Hospital=Saint Test Hospital", "ADDRESS=1 Test Road", "USERID=1002", "Encoder=CLERK, ANA", "OTHER="}},
        {"wastage", "DEMO", "XRAY-WASTE", none, ui::Answer::Ok, {"radiology.spRadio_InOutDailyRep_Waste 02/15/2024|1002"},
         {"Daily Report", "StrCensus=XRAY-FILM WASTAGE REPORT", "STRASOF=As of February 15, 2024",
          "Hospital=Saint Test Hospital", "ADDRESS=1 Test Road", "USERID=1002", "Encoder=CLERK, ANA", "OTHER="}},
        {"dips", "DEMO", "DIPS-REPORT", none, ui::Answer::Ok, {},
         {"DIPS REPORT", "@StartDate=02/15/2024", "@ENDDATE=02/15/2024", "@REVENUEID=XR",
          "HOSPITALNAME=Saint Test Hospital", "HOSPITALADDRESS=1 Test Road", "PREPAREDBY=CLERK, ANA"}},
        {"24 hours", "DEMO", "24HOURS", none, ui::Answer::Ok, {},
         {"24 Hours Report", "P1=Saint Test Hospital", "P2=1 Test Road", "P3=CLERK, ANA", "P4=02/15/2024", "P5=02/15/2024"}},
        {"fees, no", "DEMO", "DAILYPROFFEES", none, ui::Answer::No, {},
         {"Daily Summary of Professional Fees", "P1=Saint Test Hospital", "P2=1 Test Road", "P3=1002", "P4=02/15/2024",
          "P5=0"}},
        {"discharge fees, yes", "DEMO", "DAILYDISCHARGEPF", none, ui::Answer::Yes, {},
         {"Daily Summary of Professional Fees", "P1=Saint Test Hospital", "P2=1 Test Road", "P3=1002", "P4=02/15/2024",
          "P5=1"}},
        {"discharges", "DEMO", "DAILYDISCHARGE", none, ui::Answer::Ok, {"patient_data.sp_Adm_DailyDischarges 02/15/2024"},
         {"Daily Discharge List", "P1=02/15/2024", "P2=CLERK, ANA"}},
        {"notices", "DEMO", "DISCHARGENOTICE", none, ui::Answer::Ok, {}, {"List of Discharge Notices", "P1=02/15/2024"}},
        {"in-patients by section", "DEMO", "IN", [](frmDaily &w) { w.chkSection->setChecked(true); }, ui::Answer::Ok,
         {"radiology.spRadio_DailyIn 1|02/15/2024|1002"},
         {"Audit Report", "P1=1", "P2=02/15/2024", "P3=1002", "P4=I", "P5=Saint Test Hospital", "P6=1 Test Road", "P7=2"}},
        {"out-patients", "DEMO", "OUT", none, ui::Answer::Ok, {"radiology.spRadio_DailyOut 1|02/15/2024|1002"},
         {"Audit Report", "P1=1", "P2=02/15/2024", "P3=1002", "P4=O", "P5=Saint Test Hospital", "P6=1 Test Road", "P7=1"}},
        {"monthly, second date first", "WOBE", "OUT", [](frmDaily &w) { w.mskRange2->setText("02/01/2024"); },
         ui::Answer::Ok, {"radiology.spRadio_MonthlyOut 1|03/01/2024|02/01/2024|1002"},
         {"Audit Report", "P1=1", "P2=03/01/2024", "P3=02/01/2024", "P4=1002", "P5=O", "P6=Saint Test Hospital",
          "P7=1 Test Road", "P8=1"},
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().clearCalls();
        QStringList lines;
        bool excel = false;
        expectReport(lines, &excel);
        if (c.answer != ui::Answer::Ok)
            frame().messages.expect("Do you want to include patients exam requests?", c.answer);
        open(c.code, [&c](frmDaily &w) {
            c.fill(w);
            w.cmdOk->click();
        }, c.site);
        // Joined into one text, the lists must agree in number and order as well as in content,
        // and a failure prints them whole.
        EXPECT_EQ(calls().join('\n'), c.calls.join('\n'));
        EXPECT_EQ(lines.join('\n'), c.lines.join('\n'));
        EXPECT_EQ(excel, c.excel);
        if (c.answer != ui::Answer::Ok) {
            // The second button of a Yes/No question is No, so the default is the answer that
            // leaves the exam requests out.
            EXPECT_EQ(frame().messages.shown().back().style, ui::YesNo | ui::Exclamation | ui::DefaultButton2);
        }
    }
}

// The account panel: OK only shows it; an option runs the summary with its letter at once, and
// again after the report window closed; the image closes the panel.
TEST_F(DbDaily, TheDailySummaryRunsOnEachAccountOption)
{
    // The three windows are served in the order they are queued: the first option twice, then the
    // second option.
    QStringList first, second, fund;
    expectReport(first);
    expectReport(second);
    expectReport(fund);
    open("DailySummaryPatientType", [](frmDaily &w) {
        w.cmdOk->click();
        EXPECT_TRUE(w.pctPatientType->isVisibleTo(&w));
        w.optPatientType[0]->click();
        // Activation has to clear the option, so that the same account can be chosen again at
        // once. The next click then gives a second report equal to the first, with the letter A.
        w.Form_Activate();   // as the window becomes active again after the report
        EXPECT_FALSE(w.optPatientType[0]->isChecked());
        w.optPatientType[0]->click();
        w.Form_Activate();
        w.optPatientType[1]->click();
        w.Image2->click();
        EXPECT_FALSE(w.pctPatientType->isVisibleTo(&w));
    });
    // The summary's title is both the caption and P3. P5 carries the account letter, A for the
    // first option and B for the second, and P6 the department.
    const QStringList hmo{"DAILY SUMMARY OF PATIENTS", "P1=Saint Test Hospital", "P2=1 Test Road",
                          "P3=DAILY SUMMARY OF PATIENTS", "P4=02/15/2024", "P5=A", "P6=XR"};
    EXPECT_EQ(first.join('\n'), hmo.join('\n'));
    EXPECT_EQ(second.join('\n'), hmo.join('\n'));
    // Seven lines are the caption and six parameters, which puts P5 at index 5. The size is
    // asserted first because at() must not go past the end.
    ASSERT_EQ(fund.size(), 7);
    EXPECT_EQ(fund.at(5), "P5=B");
}

// A box that holds no date is named and nothing runs; at WOBE the census reads both boxes.
TEST_F(DbDaily, ADateThatIsNoDateRunsNothing)
{
    struct Case
    {
        const char *site, *code;
        const char *first, *second;
        const char *message;
    };
    // February 2024 ends on the 29th and April on the 30th, so these dates have the right form but
    // do not exist. The second case is the empty mask, whose blanks and slashes the message
    // repeats as they stand. In the WOBE case the first box is valid, so the message can only come
    // from the second.
    const Case cases[] = {
        {"DEMO", "IN", "02/30/2024", "03/31/2024", "Invalid date 02/30/2024."},
        {"DEMO", "XRAY-FILM", "  /  /    ", "03/31/2024", "Invalid date   /  /    ."},
        {"WOBE", "OUT", "03/01/2024", "04/31/2024", "Invalid date 04/31/2024."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        db().clearCalls();
        frame().messages.expect(c.message);
        open(c.code, [&c](frmDaily &w) {
            w.mskRange1->setText(c.first);
            w.mskRange2->setText(c.second);
            w.cmdOk->click();
            EXPECT_TRUE(w.isVisible());
        }, c.site);
        EXPECT_EQ(frame().messages.shown().back().icon(), ui::Critical);
        // The dates are checked before the procedure runs, so a bad one leaves no half-prepared
        // census rows behind.
        EXPECT_TRUE(calls().isEmpty());
        // This count covers the whole test and not one case, which works because none of the cases
        // may open a report.
        EXPECT_EQ(frame().windows.shown().count("frmReport"), 0);
    }
}

// A missing template is told after what comes before it has run; the 24-hour report takes a
// customised copy, the named reports never see one; a failing procedure is told by its
// description and nothing is shown.
TEST_F(DbDaily, FailuresAreToldAndTheWindowStaysOpen)
{
    // With no grouping chosen the census prints through the ungrouped template, so this is the
    // file whose absence is met.
    QFile::remove(folder.folder.filePath("reports/DailyReportUngroup.rpt"));
    frame().messages.expect("DailyReportUngroup.rpt does not exists. Please inform Technical Support.");
    open("IN", [](frmDaily &w) { w.cmdOk->click(); });
    EXPECT_EQ(frame().messages.shown().back().icon(), ui::Critical);
    // The procedure has already run when the missing template is noticed, so its rows are prepared
    // although nothing is shown.
    EXPECT_EQ(calls(), QStringList({"radiology.spRadio_DailyIn 1|02/15/2024|1002"}));

    QFile::remove(folder.folder.filePath("reports/DailyCensusProfFee.rpt"));
    // The question comes before the look for the template, so the user answers it even though no
    // report can follow.
    frame().messages.expect("Do you want to include patients exam requests?", ui::Answer::Yes);
    frame().messages.expect("DailyCensusProfFee.rpt does not exists. Please inform Technical Support.");
    open("DAILYPROFFEES", [](frmDaily &w) { w.cmdOk->click(); });

    QFile::remove(folder.folder.filePath("reports/RadioFilm.rpt"));
    // The customised copy takes P1 alone, where the removed one took five values. A single printed
    // line therefore proves which copy was used, and that the surplus values did no harm.
    folder.writeSlip("customised/RadioFilm.rpt", {"P1"});
    QStringList customised;
    expectReport(customised);
    open("24HOURS", [](frmDaily &w) { w.cmdOk->click(); });
    EXPECT_EQ(customised, QStringList({"24 Hours Report", "P1=Saint Test Hospital"}));

    QFile::remove(folder.folder.filePath("reports/RadioDailyDIPSReport.rpt"));
    // This copy asks for a name the builder does give, so it could have printed had it been picked
    // up. The error shows that it was not.
    folder.writeSlip("customised/RadioDailyDIPSReport.rpt", {"PREPAREDBY"});
    frame().messages.expect("RadioDailyDIPSReport");
    open("DIPS-REPORT", [](frmDaily &w) {
        w.cmdOk->click();
        EXPECT_TRUE(w.isVisible());
    });
    EXPECT_EQ(frame().messages.shown().back().icon(), ui::Critical);

    // The user's census rows cannot be replaced.
    demo::insertRow(db(), "radiology.tbRptCensus", {{"UserID", "1002"}, {"RequestNum", "OLD"}});
    // The old row of user 1002 gives the procedure something to delete, so the refusal is met
    // before any new rows are written.
    refuseWrites(database(), "radiology", "tbRptCensus", "DELETE");
    frame().messages.expect("refused");
    open("OUT", [](frmDaily &w) {
        w.cmdOk->click();
        EXPECT_TRUE(w.isVisible());
    });
    EXPECT_EQ(frame().messages.shown().back().style, ui::Ok | ui::Critical);
    // The single report window of the whole test is the 24-hour one; the four failures opened
    // none.
    EXPECT_EQ(frame().windows.shown().count("frmReport"), 1);
}

// The plans' databases and launch ways, which the slips above cannot show.
TEST(DailyBuilders, EachReportReadsItsDatabaseItsWay)
{
    // Both ends are the same day, given as text and as a date, so the plans agree whichever form a
    // builder reads.
    reports::DateRangeInputs in;
    in.beginText = in.endText = "02/15/2024";
    in.begin = in.end = QDate(2024, 2, 15);
    struct Case
    {
        const char *name;
        reports::DailyReport report;
        reports::LaunchKind kind;
        const char *database, *templateName;
        reports::WhenMissing whenMissing;
        bool exportEnabled;
    };
    using reports::LaunchKind;
    using reports::WhenMissing;
    // The true passed to the two census builders picks the grouped templates, DailyReport.rpt and
    // MonthlyCensusReport.rpt, where the window tests above use the ungrouped ones. NoTest goes
    // with the 24-hour report, which could be served by a customised copy after the one in reports
    // was gone. The consumption report is launched by name, so its ordinary template name stays
    // empty.
    const Case cases[] = {
        {"wastage", reports::filmWastageReport(in), LaunchKind::Positional, "RADIOLOGY", "RadioDaily.rpt", WhenMissing::Message, false},
        {"24 hours", reports::twentyFourHourReport(in), LaunchKind::Typed, "RADIOLOGY", "RadioFilm.rpt", WhenMissing::NoTest, false},
        {"summary", reports::dailySummaryPerPatientType(in, "C"), LaunchKind::Positional, "RADIOLOGY",
         "DailySummaryPerPatientType.rpt", WhenMissing::Message, false},
        {"fees", reports::dailyProfFeesReport(in, true), LaunchKind::Typed, "RADIOLOGY", "DailyCensusProfFee.rpt",
         WhenMissing::Message, false},
        {"discharges", reports::dailyDischargeListReport(in), LaunchKind::Typed, "PATIENT_DATA", "DailyDischargeList.rpt",
         WhenMissing::Message, false},
        {"notices", reports::dischargeNoticesReport(in), LaunchKind::Typed, "BILLING", "DischargeNoticeMonitoring.rpt",
         WhenMissing::Message, false},
        {"census by station", reports::dailyCensusReport(in, "I", true), LaunchKind::Positional, "RADIOLOGY",
         "DailyReport.rpt", WhenMissing::Message, true},
        {"monthly by doctor", reports::monthlyCensusReport(in, "O", true), LaunchKind::Positional, "RADIOLOGY",
         "MonthlyCensusReport.rpt", WhenMissing::Message, true},
        {"consumption", reports::filmConsumptionReport(in), LaunchKind::Named, "RADIOLOGY", "", WhenMissing::NoTest, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.report.launch.kind, c.kind);
        EXPECT_EQ(c.report.launch.database, c.database);
        EXPECT_EQ(c.report.launch.templateName, c.templateName);
        EXPECT_EQ(c.report.launch.whenMissing, c.whenMissing);
        EXPECT_EQ(c.report.launch.exportEnabled, c.exportEnabled);
    }
    // A named launch carries its template in its own part of the plan, which is why the table
    // above expects an empty name for it.
    EXPECT_EQ(reports::filmConsumptionReport(in).named.templateName, "RadioDaily.rpt");
    // Names are compared in upper case for this report, so a template may write @StartDate, as the
    // slip above does, and still get its value.
    EXPECT_TRUE(reports::dipsReport(in).named.upperCaseNames);
}

} // namespace
