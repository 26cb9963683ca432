/*
 * Follows the date-range window's builders from the report code to the open report. The first
 * tests work on launches alone: which builder a code selects, which values are passed in which
 * order, which template parameters a named builder fills and how its window is to behave. The
 * later ones open the real date-range window over templates written by the test, which print what
 * they receive as name=value lines. There the expected messages and window handlers are registered
 * first, since showing the window blocks until it is closed.
 */
#include "reports/DateRangeBuilders.h"

#include "core/State.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "reports/ReportLauncher.h"
#include "reports/frmDateRange.h"
#include "reports/frmReport.h"
#include "support/ReportText.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"
#include "support/windows/TemplateFolder.h"
#include "support/windows/DateRangeFebruary.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using reports::DateRangeInputs;
using reports::LaunchKind;
using reports::NamedLaunch;
using reports::ReportLaunch;

// The mixed case of X-Ray shows which builders change it: the income launch is expected to pass
// X-RAY, while the site income keeps X-Ray. GtypeNumber comes back as @TYPE=2 in the doctors'
// contribution.
DateRangeInputs february()
{
    DateRangeInputs in = testFebruary();
    in.CurrentSectionName = "X-Ray";
    in.GtypeNumber = 2;
    in.radiologistCode = "D0001";
    return in;
}

// Looks each code up as written and in lower case, for example INCOME and income, and expects the
// same builder name both times.
TEST(DateRangeBuilders, EachCodeReachesItsBuilderInAnyLetterCase)
{
    const std::pair<const char *, const char *> cases[] = {
        {"BMDAUDIT", "RunBMDAuditReport"},
        {"MAMMO", "RunMammographyReport"},
        {"INCOME", "RunIncomeReport"},
        {"AUDIT_MAMMO", "RunMammoAuditReport"},
        {"AUDITQOVA", "RunSiteAuditReport"},
        {"INCOMEQOVA", "RunSiteIncomeReport"},
        {"PROFFEES", "ProfessionalFeesOfRadiologist"},
        {"UNPROFFEES", "RunDailyUnsettledProfFeesReport"},
        {"DIAGNOSTICLOG", "RunDiagnosticLogReport"},
        {"STATISTICALPERUSER", "ShowUserTypes"},
    };
    for (const auto &[code, builder] : cases)
        for (const QString &given : {QString(code), QString(code).toLower()}) {
            SCOPED_TRACE(given.toStdString());
            const reports::DateRangeRow *row = reports::findDateRangeRow(given);
            // ASSERT leaves the test at once when no row is found, because row is dereferenced
            // next.
            ASSERT_TRUE(row);
            const ReportLaunch launch = row->launch(february());
            EXPECT_EQ(launch.kind, LaunchKind::Named);
            EXPECT_EQ(launch.builder, builder);
            // The builder tests its own template: the dispatcher has none to test.
            EXPECT_TRUE(launch.templateName.isEmpty());
        }
}

// These launches carry a bare list of values without names, so a swapped or missing value would
// reach the wrong parameter of the template. Each list is therefore compared whole, in length,
// order and content.
TEST(DateRangeBuilders, ThePositionalAndTypedBuildersPassTheirValuesInOrder)
{
    DateRangeInputs riv = february();
    riv.SiteCode = "RIV";
    // The exam code is an extra value at RIV, placed before the last one: the list grows from
    // seven values to eight, with XR001 seventh and the grouping flag still at the end.
    riv.siteExamCode = "XR001";
    DateRangeInputs grouped = february();
    grouped.groupBySection = true;
    DateRangeInputs referrals = february();
    referrals.SelectedCode = "F";
    // The fee reports write the dates again, whatever was typed.
    DateRangeInputs typedShort = february();
    // Only the text is changed, to a form without leading zeros; the launch is still expected to
    // hold 02/01/2024.
    typedShort.beginText = "2/1/2024";

    struct Case
    {
        const char *name;
        // Built while the table is filled, before the loop starts, so an exception in a builder
        // ends the test with no case name in the trace.
        ReportLaunch launch;
        LaunchKind kind;
        const char *templateName;
        const char *title;
        QVariantList values;
    };
    const Case cases[] = {
        {"income", reports::incomeLaunch(february()), LaunchKind::Positional, "IncomeReport_Newer.rpt", "Income  Report",
         {"Saint Test Hospital", "1 Test Road", "X-RAY", "XR", "02/01/2024", "02/29/2024", "0"}},
        {"income at RIV", reports::incomeLaunch(riv), LaunchKind::Positional, "IncomeReport_RIV.rpt", "Income  Report",
         {"Saint Test Hospital", "1 Test Road", "X-RAY", "XR", "02/01/2024", "02/29/2024", "XR001", "0"}},
        {"income grouped", reports::incomeLaunch(grouped), LaunchKind::Positional, "IncomeReport_Newer.rpt",
         "Income  Report", {"Saint Test Hospital", "1 Test Road", "X-RAY", "XR", "02/01/2024", "02/29/2024", "1"}},
        {"referrals", reports::statisticalSummaryPerUserLaunch(referrals), LaunchKind::Positional,
         "StatisticalSummaryPerUser.rpt", "RESULTS",
         {"Saint Test Hospital", "1 Test Road", "RESULTS", "02/01/2024", "02/29/2024", "F"}},
        {"fees without requests", reports::dailyProfessionalFeesLaunch(typedShort, false), LaunchKind::Typed,
         "DailyProfessionalFeesRevenuePatient.rpt", "Daily Summary of Professional Fees",
         {"Saint Test Hospital", "1 Test Road", "1002", "D0001", "0", "02/01/2024", "02/29/2024", "0"}},
        {"fees with requests", reports::dailyProfessionalFeesLaunch(february(), true), LaunchKind::Typed,
         "DailyProfessionalFeesRevenuePatient.rpt", "Daily Summary of Professional Fees",
         {"Saint Test Hospital", "1 Test Road", "1002", "D0001", "0", "02/01/2024", "02/29/2024", "1"}},
        {"unsettled fees", reports::unsettledProfFeesLaunch(february()), LaunchKind::Typed, "DailyUnsettledProfFees.rpt",
         "Daily Summary of Unsettled Professional Fees",
         {"Saint Test Hospital", "1 Test Road", "1002", "0", "02/01/2024", "02/29/2024", "XR"}},
        {"diagnostic log", reports::diagnosticLogLaunch(february()), LaunchKind::Typed, "DiagnosticLog.rpt",
         "Diagnostic Log", {"Saint Test Hospital", "1 Test Road", "1002", "0", "02/01/2024", "02/29/2024", "XR"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.launch.kind, c.kind);
        EXPECT_EQ(c.launch.templateName, c.templateName);
        EXPECT_EQ(c.launch.title, c.title);
        EXPECT_EQ(c.launch.database, "RADIOLOGY");
        EXPECT_EQ(c.launch.values, c.values);
    }
    // Only the income report's window offers its export.
    EXPECT_TRUE(reports::incomeLaunch(february()).exportEnabled);
    EXPECT_FALSE(reports::diagnosticLogLaunch(february()).exportEnabled);
}

// Every name any named builder gives, two of them in another letter case (names differ in more
// than their case within a template).
const QStringList EveryName{"hospital",   "Address",     "@FirstDay",      "@LastDay",      "@RevenueID",
                            "Title",      "Department",  "@startdate",     "@EndDate",      "COMPANYNAME",
                            "COMPANYADDRESS", "REPORTHEADING", "@TYPE"};

// Gives every template the same list of names and checks which of them a builder fills. The first
// five builders match names exactly: "hospital" in lower case gets no value here, although the
// failure test further down relies on them filling "Hospital". The doctors' contribution ignores
// case, so it alone fills @startdate and the upper-case company names.
TEST(DateRangeBuilders, ANamedBuilderFillsOnlyTheNamesItMatches)
{
    TemplateFolder folder;
    DateRangeInputs in = february();
    struct Case
    {
        const char *name;
        NamedLaunch launch;
        // name=value of every parameter that received one, in the template's order
        QStringList filled;
    };
    const Case cases[] = {
        {"bmd audit", reports::bmdAuditLaunch(in),
         {"Address=1 Test Road", "@FirstDay=02/01/2024", "@LastDay=02/29/2024", "@RevenueID=BM",
          "Title=OSTEOPOROSIS Audit Report"}},
        {"mammography", reports::mammographyLaunch(in),
         {"Address=1 Test Road", "@FirstDay=02/01/2024", "@LastDay=02/29/2024"}},
        {"mammography audit", reports::mammoAuditLaunch(in),
         {"Address=1 Test Road", "@FirstDay=02/01/2024", "@LastDay=02/29/2024", "@RevenueID=XR", "Title= Audit Report"}},
        {"site audit", reports::siteAuditLaunch(in),
         {"Address=1 Test Road", "@FirstDay=02/01/2024", "@LastDay=02/29/2024", "@RevenueID=XR", "Title= Audit Report"}},
        {"site income", reports::siteIncomeLaunch(in),
         {"Address=1 Test Road", "@RevenueID=XR", "Department=X-Ray", "@EndDate=02/29/2024"}},
        // The doctors' contribution compares the names upper-cased.
        {"doctors' contribution", reports::doctorsContributionLaunch(in),
         {"@startdate=02/01/2024", "@EndDate=02/29/2024", "COMPANYNAME=", "COMPANYADDRESS=", "REPORTHEADING=",
          "@TYPE=2"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        folder.writeSlip(c.launch.templateName, EveryName);
        // A customised copy is not what the window's own builders open.
        folder.writeSlip("customised/" + c.launch.templateName, {"Address"}, "number");
        const std::shared_ptr<report::Report> opened = reports::openNamed(c.launch);
        QStringList filled;
        // A parameter that no builder filled is null and is left out. One that received an empty
        // text is not null and is listed with nothing after the equals sign, as COMPANYNAME is.
        for (int i = 0; i < opened->parameterCount(); ++i)
            if (!opened->parameterValue(i).isNull())
                filled << opened->parameter(i).name + "=" + opened->parameterValue(i).toString();
        EXPECT_EQ(filled, c.filled);
    }
}

// Reads the settings that a launch carries to the report window. Their effect is seen in later
// tests: an audit that is not modal stays open after the date-range window has gone, the modal
// contribution opens over it, and catchesFailures marks the three builders that show their errors
// themselves.
TEST(DateRangeBuilders, TheAuditsAndIncomeStayBesideTheMainWindowTheContributionIsModal)
{
    const DateRangeInputs in = february();
    struct Case
    {
        const char *name;
        NamedLaunch launch;
        const char *caption;
        bool modal;
        bool catchesFailures;
    };
    const Case cases[] = {
        {"bmd audit", reports::bmdAuditLaunch(in), "Audit Report", false, true},
        {"mammography", reports::mammographyLaunch(in), "Audit Report", false, true},
        {"mammography audit", reports::mammoAuditLaunch(in), "Audit Report", false, false},
        {"site audit", reports::siteAuditLaunch(in), "Audit Report", false, false},
        {"site income", reports::siteIncomeLaunch(in), "Income Report", false, false},
        {"doctors' contribution", reports::doctorsContributionLaunch(in), "DOCTORS CONTRIBUTION REPORT", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.launch.caption, c.caption);
        EXPECT_EQ(c.launch.modal, c.modal);
        EXPECT_EQ(c.launch.catchesFailures, c.catchesFailures);
    }
}

// The lines a report window shows, without the page breaks.
QStringList printed(const report::Document &document)
{
    QStringList lines = reporttext::documentLines(document);
    // Page markers are dropped so that positions stay fixed: the caption comes first and the
    // parameters follow, which a test relies on when it asks for lines.at(4).
    lines.removeIf([](const QString &line) { return line.startsWith("--- page"); });
    return lines;
}

// The window itself, over templates of the test's own that print what they were given.
class DbDateRangeBuilders : public DbSessionTest
{
protected:
    DbDateRangeBuilders()
    {
        core::State &s = core::state();
        s.department.CurrentDepartmentGtype = "2";
        s.department.CurrentRevenueID = "XR";
        s.hospital.HospitalName = "Saint Test Hospital";
    }

    // Opens the shared window with the code and the February dates, runs `act` on it while it is
    // open, and closes it when it is still open.
    void open(const QString &code, const std::function<void(frmDateRange &)> &act)
    {
        // The same window object is reached again through ui::form, which is how a test can ask
        // later whether it is still visible.
        frmDateRange &range = ui::form<frmDateRange>();
        range.ReportCode = code;
        // Must be registered before showModal, which returns only after the window has closed.
        // Keeping `act` by reference is enough, because the handler runs inside this call.
        frame().windows.onShow<frmDateRange>([&](frmDateRange &w) {
            w.mskRange1->setText("02/01/2024");
            w.mskRange2->setText("02/29/2024");
            act(w);
            // Without this click, an `act` that leaves the window open would keep showModal from
            // returning. If OK has already closed the window, there is nothing left to do.
            if (w.isVisible())
                w.cmdCancel->click();
        });
        ui::showModal(range);
    }

    // The lines of the next report window, its caption first; the user closes it unless told.
    void expectReport(QStringList &lines, bool close = true)
    {
        // `lines` is taken by reference because the caller reads it after the report has been
        // shown, so it must outlive the handler. `close` is copied, since the parameter is gone by
        // the time the window opens.
        frame().windows.onShow<frmReport>([&lines, close](frmReport &w) {
            lines << w.windowTitle();
            if (w.document())
                lines << printed(*w.document());
            if (close)
                w.cmdClose->click();
        });
    }

    // gtest builds a new fixture for each test, so templates written in one test are not there in
    // the next. Within a test they stay until removed or overwritten.
    TemplateFolder folder;
};

// Follows PROFFEES from the OK button through the question to the printed report. No gives
// IncludeRequests=0 and Yes gives IncludeRequests=1. The question also comes when the template is
// missing, and the error follows it.
TEST_F(DbDateRangeBuilders, TheFeeQuestionComesFirstAndDecidesTheLastValue)
{
    // The names stand in the order of the eight values in the launch, which are given by position.
    // With the caption in front, nine lines are printed and DoctorID is at index 4.
    const QStringList names{"HospitalName", "HospitalAddress", "UserID", "DoctorID", "Mode", "StartDate", "EndDate",
                            "IncludeRequests"};
    struct Case
    {
        ui::Answer answer;
        bool templatePresent;
        const char *last;   // the last value printed; empty: the missing-template message instead
    };
    const Case cases[] = {{ui::Answer::No, true, "IncludeRequests=0"}, {ui::Answer::Yes, true, "IncludeRequests=1"},
                          {ui::Answer::Yes, false, ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.last);
        // The cases share one folder, so the template of the round before has to go; otherwise the
        // last case would still find it. In the first round there is nothing to remove and the
        // call returns false.
        QFile::remove(folder.folder.filePath("reports/DailyProfessionalFeesRevenuePatient.rpt"));
        if (c.templatePresent)
            folder.writeSlip("DailyProfessionalFeesRevenuePatient.rpt", names);
        QStringList lines;
        if (c.templatePresent)
            expectReport(lines);
        frame().messages.expect("Do you want to include patients exam requests?", c.answer);
        if (!c.templatePresent)
            frame().messages.expect("DailyProfessionalFeesRevenuePatient.rpt does not exists. Please inform Technical Support.");
        open("PROFFEES", [](frmDateRange &w) {
            w.txtRadioID->setText("D0001");
            w.cmdOk->click();
        });
        const std::vector<ui::Message> &shown = frame().messages.shown();
        const auto question = std::find_if(shown.begin(), shown.end(), [](const ui::Message &m) {
            return m.text.startsWith("Do you want");
        });
        ASSERT_NE(question, shown.end());
        // With YesNo the second button is No, so DefaultButton2 makes No the preset answer.
        EXPECT_EQ(question->style, ui::YesNo | ui::Exclamation | ui::DefaultButton2);
        if (c.templatePresent) {
            ASSERT_EQ(lines.size(), 9);
            EXPECT_EQ(lines.front(), "Daily Summary of Professional Fees");
            EXPECT_EQ(lines.at(4), "DoctorID=D0001");
            EXPECT_EQ(lines.back(), c.last);
        } else {
            EXPECT_EQ(shown.back().icon(), ui::Critical);
        }
    }
}

// Spaces alone count as blank. The user gets one request for the radiologist, the window stays
// open with the text unchanged, and no override cursor is left behind.
TEST_F(DbDateRangeBuilders, ABlankRadiologistIsAskedForAndNothingOpens)
{
    // The template is present, so a missing file cannot be the reason why no report opens.
    folder.writeSlip("DailyProfessionalFeesRevenuePatient.rpt", {"HospitalName"});
    frame().messages.expect("Provide criteria for Radiologist field.");
    open("PROFFEES", [](frmDateRange &w) {
        w.txtRadioID->setText("   ");
        w.cmdOk->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.txtRadioID->text(), "   ");
        EXPECT_FALSE(QApplication::overrideCursor());
    });
    EXPECT_EQ(frame().messages.shown().back().style, ui::Ok);
    EXPECT_EQ(frame().windows.shown(), QStringList({"frmDateRange"}));
}

// The report window outlives the one that started it. OK unloads the date-range window, so open()
// has nothing to cancel, and passing false to expectReport leaves the report unclosed.
TEST_F(DbDateRangeBuilders, TheAuditUnloadsTheWindowAndStaysOpenBesideIt)
{
    folder.writeSlip("BMDAudit.rpt", {"Title", "@RevenueID"});
    QStringList lines;
    expectReport(lines, false);
    open("bmdaudit", [](frmDateRange &w) { w.cmdOk->click(); });
    EXPECT_EQ(lines, QStringList({"Audit Report", "Title=OSTEOPOROSIS Audit Report", "@RevenueID=BM"}));
    EXPECT_EQ(frame().windows.shown(), QStringList({"frmDateRange", "frmReport"}));
    EXPECT_FALSE(ui::form<frmDateRange>().isVisible());
    // The report is still on screen once the date-range window's caller has gone on.
    const QWidgetList open = QApplication::topLevelWidgets();
    // shown() tells only what was opened; this search through Qt's top-level windows proves that
    // the report is visible now. qobject_cast gives null for windows of other types.
    EXPECT_TRUE(std::any_of(open.begin(), open.end(), [](QWidget *w) {
        return qobject_cast<frmReport *>(w) && w->isVisible();
    }));
}

TEST_F(DbDateRangeBuilders, TheDoctorsContributionIsModalOverTheWindow)
{
    folder.writeSlip("DoctorsContribution_NoHeading.rpt", {"@startdate", "@TYPE"});
    QStringList lines;
    bool rangeOpen = false;
    // Written out instead of calling expectReport, because the date-range window has to be looked
    // at while the report is still open.
    frame().windows.onShow<frmReport>([&](frmReport &w) {
        lines << w.windowTitle() << printed(*w.document());
        rangeOpen = ui::form<frmDateRange>().isVisible();
        w.cmdClose->click();
    });
    // The builder is called directly, without a report code. Its report is closed inside the
    // handler, so the call returns and open() can then close the date-range window.
    open("", [](frmDateRange &w) { w.RunDoctorsContributionReport(); });
    EXPECT_EQ(lines, QStringList({"DOCTORS CONTRIBUTION REPORT", "@startdate=02/01/2024", "@TYPE=0"}));
    EXPECT_TRUE(rangeOpen);
}

// For this code OK only shows the choice of user types. The click on a type runs the report, and
// the window stays ready for another choice.
TEST_F(DbDateRangeBuilders, ChoosingAUserTypeAgainRunsTheSummaryAgain)
{
    folder.writeSlip("StatisticalSummaryPerUser.rpt",
                     {"HospitalName", "HospitalAddress", "Title", "StartDate", "EndDate", "UserType"});
    QStringList first, second;
    expectReport(first);
    expectReport(second);
    open("STATISTICALPERUSER", [](frmDateRange &w) {
        w.cmdOk->click();
        EXPECT_TRUE(w.pctPatientType->isVisible());
        w.optPatientType[5]->click();
        // Qt sends no toggled signal when a radio button that is already checked is clicked again,
        // so a second report for the same type cannot be taken for granted.
        w.Form_Activate();   // as the window becomes active again after the report
        w.optPatientType[5]->click();
    });
    // The caption and the six parameters make seven lines. Checked first, because two empty lists
    // would also be equal.
    ASSERT_EQ(first.size(), 7);
    EXPECT_EQ(first.front(), "RESULTS");
    EXPECT_EQ(first.back(), "UserType=F");
    EXPECT_EQ(second, first);
}

// A named template that is missing or refuses a value: the three builders with handling of
// their own show the error and return; the others leave it to the dispatcher's error box.
TEST_F(DbDateRangeBuilders, ANamedBuildersFailureIsShownByItselfOrByTheDispatcher)
{
    struct Case
    {
        const char *name;
        void (frmDateRange::*builder)();
        const char *templateName;
        // The name is one the builder really fills: "Hospital" in exact case for five of them,
        // while the doctors' contribution matches @STARTDATE in any case.
        const char *refusing;   // a parameter the builder fills, made a number the value is not
        bool catches;
    };
    const Case cases[] = {
        {"bmd audit", &frmDateRange::RunBMDAuditReport, "BMDAudit.rpt", "Hospital", true},
        {"mammography", &frmDateRange::RunMammographyReport, "MammographyReport.rpt", "Hospital", true},
        {"doctors' contribution", &frmDateRange::RunDoctorsContributionReport, "DoctorsContribution_NoHeading.rpt",
         "@STARTDATE", true},
        {"mammography audit", &frmDateRange::RunMammoAuditReport, "RadioAudit_MM.rpt", "Hospital", false},
        {"site audit", &frmDateRange::RunSiteAuditReport, "RadioAuditQOVA.rpt", "Hospital", false},
        {"site income", &frmDateRange::RunSiteIncomeReport, "RadioIncomeReportQOVA.rpt", "Hospital", false},
    };
    for (const Case &c : cases)
        for (const bool missing : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (missing ? " missing" : " refusing"));
            QFile::remove(folder.folder.filePath(QStringLiteral("reports/") + c.templateName));
            // The template exists but its one parameter is a number, so the failure comes when the
            // builder sets a text on it and not from a missing file.
            if (!missing)
                folder.writeSlip(c.templateName, {c.refusing}, "number");
            if (c.catches)
                frame().messages.expect(missing ? c.templateName : "");
            open("", [&c](frmDateRange &w) {
                // The macros catch the exception inside the handler, so it does not travel on
                // through the window's event handling. The outer parentheses in the call are
                // needed because a function call binds tighter than the member pointer operator.
                if (c.catches)
                    EXPECT_NO_THROW((w.*c.builder)());
                else
                    EXPECT_ANY_THROW((w.*c.builder)());
            });
            if (c.catches) {
                EXPECT_EQ(frame().messages.shown().back().style, ui::Ok);
            }
            // Whichever way the error is reported, no report window may have been opened.
            EXPECT_EQ(frame().windows.shown().count("frmReport"), 0);
        }
}

} // namespace
