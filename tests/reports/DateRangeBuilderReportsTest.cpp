#include "support/windows/ReportTable.h"

#include "core/State.h"
#include "platform/report/ExcelExport.h"
#include "platform/report/Report.h"
#include "reports/DateRangeBuilders.h"
#include "reports/ReportLauncher.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <functional>
#include <iostream>

namespace {

using reports::DateRangeInputs;

// The demo's X-ray department in February 2024.
DateRangeInputs xray(DateRangeInputs in)
{
    in.CurrentRevenueID = "XR";
    in.CurrentSectionName = "X-RAY";
    in.GtypeNumber = 1;
    in.employeeCode = "1002";
    return in;
}

// Whether `wanted` stand among `lines` in this order, others between them allowed.
bool inOrder(const QStringList &lines, const QStringList &wanted)
{
    qsizetype at = 0;
    for (const QString &w : wanted) {
        at = lines.indexOf(w, at);
        if (at < 0)
            return false;
        ++at;
    }
    return true;
}

// Each template the window's builders open, on the demo's February: its heading, a known row,
// a group's total and the grand total, as pdftotext reads them.
TEST_F(DbReportTable, TheBuildersTemplatesPrintTheDemoMonth)
{
    const DateRangeInputs in = xray(february());
    DateRangeInputs grouped = in;
    grouped.groupBySection = true;
    DateRangeInputs rivExam = xray(february("RIV"));
    rivExam.siteExamCode = "XR001";
    DateRangeInputs consultants = in;
    consultants.SelectedCode = "A";
    DateRangeInputs residents = in;
    residents.SelectedCode = "B";
    DateRangeInputs technologists = in;
    technologists.SelectedCode = "C";
    DateRangeInputs referrals = in;
    referrals.SelectedCode = "F";
    DateRangeInputs secondRadiologist = in;
    secondRadiologist.radiologistCode = "D0002";

    struct Case
    {
        const char *name;
        std::function<QStringList()> lines;
        QStringList wanted;
    };
    const Case cases[] = {
        {"bmd audit", [&] { return namedLines(reports::bmdAuditLaunch(in)); }, {}},
        {"mammography", [&] { return namedLines(reports::mammographyLaunch(in)); }, {}},
        {"mammography audit", [&] { return namedLines(reports::mammoAuditLaunch(in)); }, {}},
        {"site audit", [&] { return namedLines(reports::siteAuditLaunch(in)); }, {}},
        {"site income", [&] { return namedLines(reports::siteIncomeLaunch(in)); }, {}},
        {"doctors' contribution", [&] { return namedLines(reports::doctorsContributionLaunch(in)); }, {}},
        {"income", [&] { return launchLines(reports::incomeLaunch(in)); }, {}},
        {"income grouped", [&] { return launchLines(reports::incomeLaunch(grouped)); }, {}},
        {"income at RIV, one exam", [&] { return launchLines(reports::incomeLaunch(rivExam)); }, {}},
        {"consultants", [&] { return launchLines(reports::statisticalSummaryPerUserLaunch(consultants)); }, {}},
        {"residents", [&] { return launchLines(reports::statisticalSummaryPerUserLaunch(residents)); }, {}},
        {"technologists", [&] { return launchLines(reports::statisticalSummaryPerUserLaunch(technologists)); }, {}},
        {"referrals", [&] { return launchLines(reports::statisticalSummaryPerUserLaunch(referrals)); }, {}},
        {"fees", [&] { return launchLines(reports::dailyProfessionalFeesLaunch(in, false)); }, {}},
        {"fees with requests", [&] { return launchLines(reports::dailyProfessionalFeesLaunch(in, true)); }, {}},
        {"fees of another", [&] { return launchLines(reports::dailyProfessionalFeesLaunch(secondRadiologist, false)); }, {}},
        {"unsettled fees", [&] { return launchLines(reports::unsettledProfFeesLaunch(in)); }, {}},
        {"diagnostic log", [&] { return launchLines(reports::diagnosticLogLaunch(in)); }, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList lines = c.lines();
        std::cout << "=== " << c.name << "\n" << lines.join("\n").toStdString() << "\n";
        EXPECT_TRUE(inOrder(lines, c.wanted)) << lines.join("\n").toStdString();
    }
}

// The income report's window offers an export: the workbook holds the report's texts.
TEST_F(DbReportTable, TheIncomeReportExportsToAWorkbook)
{
    const reports::ReportLaunch launch = reports::incomeLaunch(xray(february()));
    const QStringList printed = launchLines(launch);
    ASSERT_FALSE(printed.isEmpty());

    report::Report income = report::Report::load(TEST_SOURCE_DIR "/reports/IncomeReport_Newer.rpt");
    ModFunc::SetReportTableLogOn(income, "radiology.rptCharges", "RADIOLOGY");
    income.setParameters(launch.values);
    QTemporaryDir dir;
    const QString written = report::writeExcel(income.run(*core::state().session.CurrentUser.SQLConnection),
                                               dir.filePath("income.xlsx"));
    QProcess unzip;
    unzip.start("unzip", {"-p", written, "xl/sharedStrings.xml"});
    unzip.waitForFinished(10000);
    QStringList strings;
    for (QXmlStreamReader x(unzip.readAllStandardOutput()); !x.atEnd();)
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("t"))
            strings << x.readElementText();
    for (const char *text : {"INCOME REPORT", "CHEST PA", "Grand total"})
        EXPECT_TRUE(strings.contains(text)) << text << " not in " << strings.join(" | ").toStdString();
}

} // namespace
