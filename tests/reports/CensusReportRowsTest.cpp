/*
 * Pins down what the census and logbook codes launch: template, title, database and the values in
 * their order. february() supplies one fixed set of inputs, and launchOf() finds the row by its
 * code and resolves it without showing anything. The DbWastageRows tests go further and dispatch
 * or export against a temporary program folder, a catalog whose wastage procedure is recorded, and
 * messages and windows announced beforehand. The call log, the application path and the handover
 * report are shared state, so the fixture and the tests set them up and clear them.
 */
#include "reports/CensusReportRows.h"

#include "core/State.h"
#include "core/WorkstationClock.h"
#include "platform/db/Catalog.h"
#include "platform/settings/UserSettings.h"
#include "database/procedures/Procedures.h"
#include "database/schema/Schema.h"
#include "reports/DateRangeDispatch.h"
#include "reports/ReportLauncher.h"
#include "reports/frmReport.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"
#include "support/windows/DateRangeFebruary.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using reports::DateRangeInputs;
using reports::LaunchKind;
using reports::ReportLaunch;

// Inputs for February 2024 at one site, built on the shared test values. Codes that could be mixed
// up differ: procedureCode is XR003 and siteExamCode is XR001, so the expected values of
// CENSUSPERITEM and the RIV logbook show which of the two they pass.
DateRangeInputs february(const char *site = "DEMO")
{
    DateRangeInputs in = testFebruary();
    in.CurrentSectionName = "X-RAY";
    in.CurrentDepartmentForm = "X-RAY";
    in.employeeName = "CLERK, ANA";
    in.procedureCode = "XR003";
    in.companyCode = "C101";
    in.siteExamCode = "XR001";
    in.SelectedCode = "D0001";
    in.PatientType = "OC";
    in.SiteCode = QLatin1String(site);
    // What the report browser hands in for some buttons; these rows never read it.
    in.RevID = "CT";
    return in;
}

// Resolves a code to its launch. A code without a row is recorded as a failure and yields an empty
// launch, because the fatal ASSERT macros of gtest need a void function; the caller's comparisons
// then go on instead of a null row being dereferenced.
ReportLaunch launchOf(const QString &code, const DateRangeInputs &in)
{
    const reports::DateRangeRow *row = reports::findDateRangeRow(code);
    if (!row) {
        ADD_FAILURE() << "no row for " << code.toStdString();
        return {};
    }
    return row->launch(in);
}

// Each code at the sites that change it, against the launch it resolves to.
TEST(CensusReportRows, EachCodeLaunchesItsTemplateWithItsValuesInOrder)
{
    const QString b = "02/01/2024", e = "02/29/2024", h = "Saint Test Hospital", a = "1 Test Road";
    const QString asOf = "As of February 01, 2024";
    struct Case
    {
        const char *code;
        DateRangeInputs in;
        LaunchKind kind;
        const char *database;
        const char *templateName;
        const char *title;
        bool viewer;
        QVariantList values;
    };
    const auto P = LaunchKind::Positional;
    const auto T = LaunchKind::Typed;
    // List equality covers count, order and content. The order matters because the rows disagree
    // on it: FILMWASTE ends with hospital and address, CENSUSPERITEM begins with them, and
    // INCOME_MAMMO puts the address before the hospital. Database names are compared with their
    // case, so RADIOLOGY and Radiology are distinct.
    const Case cases[] = {
        {"FILMWASTE", february(), P, "RADIOLOGY", "RadioSpoilageReport.rpt", "Spoilage Report", false,
         {"Spoilage Report", false, b, e, h, a}},
        {"XRAY-FILM", february(), P, "RADIOLOGY", "RadioDailyFilm.rpt", "Radio Daily Film", false,
         {b, h, a, "CLERK, ANA", "XR", e}},
        {"CENSUSPERITEM", february(), P, "RADIOLOGY", "CensusReportPerItem.rpt", "Census Report Per Item", true,
         {h, a, b, e, "XR", "XR003"}},
        {"CENSUSPERITEM", february("PYV"), P, "RADIOLOGY", "Rad-CardioRefferal.rpt", "Logbook Report", true, {b, e, "XR"}},
        {"CENSUSPERITEM", february("TYX"), P, "RADIOLOGY", "MonthlyReportQuenlavis.rpt", "Logbook Report", true,
         {b, e, "XR"}},
        {"REBATE", february(), P, "RADIOLOGY", "RebateReport.rpt", "Rebate Report", true, {h, a, b, e, "XR"}},
        {"CENSUS", february(), P, "RADIOLOGY", "Radiology_CensusReport.rpt", "Census Report", false,
         {b, e, "XR", h, a, "X-RAY Section Patient Census"}},
        {"CENSUSPERSECTION", february(), P, "RADIOLOGY", "RadioCensusV2.rpt", "Logbook Report", true, {b, e, "XR"}},
        {"CENSUSV2", february(), P, "RADIOLOGY", "RadioCensusV2Count.rpt", "Logbook Report", true, {b, e, "XR"}},
        {"TOPDOCHMO", february(), P, "RADIOLOGY", "Report_DoctorsContribution_HMOType.rpt",
         "Doctors' Contribution Report", false, {b, e, "XR", h, a}},
        {"XRAY-WASTE", february(), P, "RADIOLOGY", "RadioDaily.rpt", "Daily Report", false,
         {"XRAY-FILM WASTAGE REPORT", asOf, h, a, "1002", "CLERK, ANA"}},
        {"WEEKLYRADS", february(), P, "RADIOLOGY", "RadioWeeklyRadiologists.rpt", "Audit Report", false,
         {h, a, " Radiologists Report", "XR", b, e, "OC"}},
        {"REQNORES", february(), P, "RADIOLOGY", "RadioCanceledRequests.rpt", "Doctors' Contribution Report", false,
         {"Requests With No Results", asOf, h, a, "1002", "CLERK, ANA", b, e, "XR"}},
        {"RADIOLOGISTPATIENTLIST", february(), P, "RADIOLOGY", "RadiologistPatientList.rpt",
         "Radiologist Patient List REPORT", false, {"D0001", b, e, "XR", h, a}},
        {"DAILY CENSUS REPORT", february(), P, "RADIOLOGY", "DailyCensus_DRUV.rpt", "DAILY CENSUS REPORT", false,
         {b, e, "", h, a, "DAILY CENSUS REPORT", ""}},
        {"RAD-TECH ON CALL REPORT", february(), P, "RADIOLOGY", "OnCallReports.rpt", "RAD-TECH ON CALL REPORT", false,
         {b, e, "", h, a, "Rad-Tech On-Call Report", ""}},
        {"INCOME_MAMMO", february(), T, "Radiology", "ReportIncome_Mammo.rpt", "Income Report", false, {b, e, "XR", a, h}},
        {"MONTHLY_MAMMO", february(), T, "Radiology", "ReportStatistical_Mammo.rpt", "Statistical Report", false,
         {b, e, "XR", a, h}},
        {"PF_REPORT_MAMMO", february(), T, "Radiology", "ReportRadioPF_Mammo.rpt", "PF Report", false, {b, e, "XR", a, h}},
        {"INCOME_NEW", february(), T, "Radiology", "ReportIncome.rpt", "Statistical Report", false, {b, e, "XR", a, h}},
        {"PF_REPORT", february(), T, "Radiology", "ReportRadioPF.rpt", "PF Report", false, {b, e, "XR", a, h}},
        {"MONTHLY", february(), T, "Radiology", "ReportStatistical.rpt", "Statistical Report", false, {b, e, "XR", a, h}},
        {"STATGROUPED", february(), T, "RADIOLOGY", "RadioStatisticalGrouped.rpt", "Statistical Report", false,
         {"XR", b, e, h, a, "CLERK, ANA"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.in.SiteCode.toStdString());
        const ReportLaunch l = launchOf(QLatin1String(c.code), c.in);
        EXPECT_EQ(l.kind, c.kind);
        EXPECT_EQ(l.database, c.database);
        EXPECT_EQ(l.templateName, c.templateName);
        EXPECT_EQ(l.title, c.title);
        // This flag alone does not decide the export button of a preview: CENSUS has false here
        // yet its preview offers the export, while REBATE has true and its preview does not.
        EXPECT_EQ(l.exportEnabled, c.viewer);
        EXPECT_EQ(l.values, c.values);

        // The window's RevID never reaches these reports.
        DateRangeInputs other = c.in;
        other.RevID = "MR";
        EXPECT_EQ(launchOf(QLatin1String(c.code), other).values, c.values);
    }

    // The title texts the window keeps.
    EXPECT_EQ(launchOf("CENSUS", february()).ReportTitle, "X-RAY Section Patient Census");
    EXPECT_EQ(launchOf("WEEKLYRADS", february()).ReportTitle, " Radiologists Report");
    EXPECT_EQ(launchOf("DAILY CENSUS REPORT", february()).ReportTitle, "DAILY CENSUS REPORT");
    EXPECT_EQ(launchOf("RAD-TECH ON CALL REPORT", february()).ReportTitle, "Rad-Tech On-Call Report");
}

// The forms the browser and the menu send reach the same rows; the radiologist's patient list asks
// its radiologist and goes on for every one when none is taken.
TEST(CensusReportRows, TheCallersSpellingsReachTheirRows)
{
    // The lookup disregards case: each spelling has to find a row whose stored code is the
    // upper-case form, so pf_report finds PF_REPORT.
    for (const char *sent : {"statgrouped", "pf_report", "RadiologistPatientList", "pf_report_mammo", "monthly"}) {
        SCOPED_TRACE(sent);
        const reports::DateRangeRow *row = reports::findDateRangeRow(QLatin1String(sent));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->code, QString(QLatin1String(sent)).toUpper());
    }
    EXPECT_EQ(reports::findDateRangeRow("RADIOLOGISTPATIENTLIST")->ask, reports::Ask::RadiologistOrEveryone);
    EXPECT_TRUE(launchOf("RADIOLOGISTPATIENTLIST", february()).beforeShowing);
}

// The logbook: its template and values by site, and the patient-type letter the window keeps.
TEST(CensusReportRows, TheLogbookLayoutsFollowTheSiteAndTheScope)
{
    const QString b = "02/01/2024", e = "02/29/2024", h = "Saint Test Hospital", a = "1 Test Road";
    const QString title = "X-RAY Logbook Report";
    using Scope = DateRangeInputs::Scope;
    struct Case
    {
        const char *site;
        Scope scope;
        const char *templateName;
        QVariantList values;
    };
    const Case cases[] = {
        {"DEMO", Scope::Both, "LogbookReport.rpt", {b, e, "XR", "C101", "A", h, a, title, "CLERK, ANA"}},
        {"DEMO", Scope::Inpatient, "LogbookReport.rpt", {b, e, "XR", "C101", "I", h, a, title, "CLERK, ANA"}},
        {"DEMO", Scope::Outpatient, "LogbookReport.rpt", {b, e, "XR", "C101", "O", h, a, title, "CLERK, ANA"}},
        {"KELDOS", Scope::Inpatient, "LogbookReport.rpt", {b, e, "XR", h, a, title}},
        {"ZUB", Scope::Both, "LogbookReport.rpt", {b, e, "XR", h, a, title}},
        {"RIV", Scope::Outpatient, "LogbookReportRIV.rpt",
         {b, e, "XR", h, a, title, "C101", "XR001", "CLERK, ANA", "O"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.site + std::string(" ") + std::to_string(int(c.scope)));
        DateRangeInputs in = february(c.site);
        in.scope = c.scope;
        const ReportLaunch l = launchOf("RADLOGBOOK", in);
        EXPECT_EQ(l.templateName, c.templateName);
        EXPECT_EQ(l.title, "Logbook Report");
        EXPECT_EQ(l.values, c.values);
        EXPECT_EQ(l.ReportTitle, title);
        // The inputs came in with PatientType OC, so a match shows that the launch returns the
        // scope's letter instead. The expected value comes from logbookLetter itself, which is why
        // the literal checks after the loop fix what the letters are.
        EXPECT_EQ(l.PatientType, reports::logbookLetter(c.scope));
    }
    EXPECT_EQ(reports::logbookLetter(Scope::Both), "A");
    EXPECT_EQ(reports::logbookLetter(Scope::Inpatient), "I");
    EXPECT_EQ(reports::logbookLetter(Scope::Outpatient), "O");
}

// The wastage procedure's calls, as the database received them.
QList<QStringList> g_wastageCalls;

// Supplies the fixture's catalog, with a recorder in place of the wastage procedure. It is built
// once, on first use, and held in a function static, so the returned reference stays valid from
// one test to the next.
const db::Catalog &catalogWithRecordedWastage()
{
    static const db::Catalog catalog = [] {
        db::Catalog c;
        c.version = schema::Version;
        schema::define(c);
        // Registered ahead of registerAll; the test below depends on this version being the one
        // that runs. It logs the first three arguments as text and returns an empty recordset.
        c.procedure("radiology.spRadio_InOutDailyRep_Waste", [](db::Connection &, const db::Arguments &in) {
            g_wastageCalls.append({in.text(0), in.text(1), in.text(2)});
            return db::Recordset();
        });
        procedures::registerAll(c);
        return c;
    }();
    return catalog;
}

// A session database plus a throwaway program folder. The constructor points the application path
// at a temporary directory with an empty reports folder, so a template is there only when a test
// writes one; the destructor puts the former path back.
class DbWastageRows : public DbSessionTest
{
protected:
    DbWastageRows() : DbSessionTest(catalogWithRecordedWastage())
    {
        g_wastageCalls.clear();
        QDir(folder.path()).mkpath("reports");
        previous = ModFunc::setAppPath(folder.path());
    }
    // The destructor body runs before the members are destroyed, so the path no longer points at
    // the folder when QTemporaryDir deletes it.
    ~DbWastageRows() override { ModFunc::setAppPath(previous); }

    QTemporaryDir folder;
    QString previous;
};

// The wastage procedure runs for the user before the template is looked for, so it has run when
// the template turns out missing.
TEST_F(DbWastageRows, TheWastageProcedureRunsBeforeTheTemplateIsLookedFor)
{
    for (const char *code : {"XRAY-WASTE", "REQNORES"}) {
        SCOPED_TRACE(code);
        g_wastageCalls.clear();
        DateRangeInputs in = february();
        in.begin = QDate(2024, 2, 3);
        in.beginText = "2/3/2024";
        reports::DateRangeFields fields;
        const reports::BuilderRunner noBuilders = [](const QString &) {};
        // Has to be announced before dispatch, which brings the message up. No template was
        // written into the reports folder, so the lookup is bound to fail.
        frame().messages.expect("does not exists.");
        reports::dispatch(*reports::findDateRangeRow(QLatin1String(code)), in, fields, noBuilders);
        // Exactly one call per code, with start date, user and end date in that order. The log is
        // emptied at the top of the loop, so a call made for the first code cannot satisfy the
        // second.
        EXPECT_EQ(g_wastageCalls, QList<QStringList>({{"02/03/2024", "1002", "02/29/2024"}}));
    }
}

// The radiologist's patient list: the user's setting decides whether the export is offered; the
// workbook goes beside the program under the workstation's time, and the message names it.
TEST_F(DbWastageRows, ThePatientListIsExportedAsTheUsersSettingSays)
{
    QFile file(folder.filePath("reports/List.rpt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<report page=\"A6\"><title><text>PATIENT LIST</text></title></report>");
    file.close();
    QTemporaryDir store;
    // Gives the settings a directory of their own, so that the cases with and without a stored
    // value do not depend on what the machine has saved.
    settings::setDirectory(store.path());
    // Freezes the time so that the file name is known beforehand: 1 March 2024, 14:05:09 becomes
    // 2024.03.01.14.05.09.
    core::setWorkstationClock([] { return QDateTime(QDate(2024, 3, 1), QTime(14, 5, 9)); });
    const QString workbook = folder.filePath("RadiologisPatientList_2024.03.01.14.05.09.xlsx");

    struct Case
    {
        const char *setting;    // nullptr: none stored
        bool asked;
        ui::Answer answer;
        bool written;
        bool fails;
    };
    // Nothing stored behaves like False: no question and no file. True asks first, and the
    // workbook is written on Yes but not on No. Text that is neither makes the export throw.
    const Case cases[] = {
        {nullptr, false, ui::Answer::Ok, false, false},
        {"False", false, ui::Answer::Ok, false, false},
        {"True", true, ui::Answer::No, false, false},
        {"True", true, ui::Answer::Yes, true, false},
        {"maybe", false, ui::Answer::Ok, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "none");
        // With the clock fixed the cases share one file name, so a workbook left by the case
        // before would pass for one written now.
        QFile::remove(workbook);
        if (c.setting)
            settings::SaveSetting("RURUVORIRUZERAD", "REPORTING", "EXPORTENABLE", c.setting);
        else
            settings::DeleteSetting("RURUVORIRUZERAD", "REPORTING");
        // The export takes no arguments and works from the report in the handover state, so one
        // has to be open there first.
        ModFunc::OpenReport(folder.filePath("reports/List.rpt"), "RADIOLOGY", {});
        ASSERT_TRUE(core::state().handover.CurrentReport);
        if (c.asked)
            frame().messages.expect("Do you want to export the file?", c.answer);
        if (c.written)
            frame().messages.expect("Report was successfully exported to " + workbook);
        // The number of messages shown so far is also the index of the next one. After the export
        // it picks out the question of this case, whose title is checked.
        const size_t before = frame().messages.shown().size();
        if (c.fails)
            EXPECT_ANY_THROW(reports::exportRadiologistPatientList());
        else
            EXPECT_NO_THROW(reports::exportRadiologistPatientList());
        EXPECT_EQ(QFile::exists(workbook), c.written);
        if (c.asked) {
            EXPECT_EQ(frame().messages.shown().at(before).title, "Vezarorizi Ruzader Azaduz");
        }
        core::state().handover.CurrentReport.reset();
        frame().messages.verify();
    }
    // Stops using the store directory before it is deleted at the end of the test.
    settings::setDirectory({});
}

// The previews titled "Census Report" and "Logbook Report" offer the export; the other positional
// previews of these rows do not.
TEST_F(DbWastageRows, OnlyTheCensusAndLogbookPreviewsOfferTheExport)
{
    struct Case
    {
        const char *code;
        const char *site;
        const char *title;
        bool excel;
    };
    // The whole title has to match: CENSUSPERITEM offers the export at PYV and TYX, where it is
    // titled Logbook Report, but not at DEMO, where Census Report Per Item merely begins with the
    // right words.
    const Case cases[] = {
        {"CENSUS", "DEMO", "Census Report", true},
        {"CENSUSPERSECTION", "DEMO", "Logbook Report", true},
        {"CENSUSV2", "DEMO", "Logbook Report", true},
        {"RADLOGBOOK", "DEMO", "Logbook Report", true},
        {"CENSUSPERITEM", "PYV", "Logbook Report", true},
        {"CENSUSPERITEM", "TYX", "Logbook Report", true},
        {"CENSUSPERITEM", "DEMO", "Census Report Per Item", false},
        {"FILMWASTE", "DEMO", "Spoilage Report", false},
        {"XRAY-FILM", "DEMO", "Radio Daily Film", false},
        {"REBATE", "DEMO", "Rebate Report", false},
        {"TOPDOCHMO", "DEMO", "Doctors' Contribution Report", false},
        {"XRAY-WASTE", "DEMO", "Daily Report", false},
        {"WEEKLYRADS", "DEMO", "Audit Report", false},
        {"REQNORES", "DEMO", "Doctors' Contribution Report", false},
        {"DAILY CENSUS REPORT", "DEMO", "DAILY CENSUS REPORT", false},
        {"RAD-TECH ON CALL REPORT", "DEMO", "RAD-TECH ON CALL REPORT", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.code) + " at " + c.site);
        const DateRangeInputs in = february(c.site);
        const reports::DateRangeRow &row = *reports::findDateRangeRow(QLatin1String(c.code));
        // The row itself is asked for the template name, since that can vary by site, and a stub
        // is written there. Without the file the dispatch would end in the missing-template
        // message and the window handler would have nothing to read.
        QFile file(folder.filePath("reports/" + row.launch(in).templateName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<report page=\"A6\"><title><text>PREVIEW</text></title></report>");
        file.close();
        QString title;
        bool excel = false;
        // Installed before dispatch, which opens the window. The handler reads the title and the
        // button, then closes the preview through its own close button. isVisibleTo tells whether
        // the export button would show along with its window, whatever the window's own state at
        // that moment.
        frame().windows.onShow<frmReport>([&](frmReport &w) {
            title = w.windowTitle();
            excel = w.cmdExport->isVisibleTo(&w);
            w.cmdClose->click();
        });
        DateRangeInputs sent = in;
        reports::DateRangeFields fields;
        reports::dispatch(row, sent, fields, [](const QString &) {});
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(excel, c.excel);
        QFile::remove(file.fileName());
    }
}

} // namespace
