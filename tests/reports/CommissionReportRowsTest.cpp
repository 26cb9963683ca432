/*
 * Checks the commission and doctors' contribution rows of the date range table without printing a
 * report. The first test looks up each code, calls the row's launch function with the February
 * inputs and compares the resulting template, database, title and values. The second sends one row
 * through dispatch with its template absent and expects a message and no window.
 */
#include "reports/CommissionReportRows.h"

#include "reports/DateRangeDispatch.h"
#include "reports/ReportLauncher.h"
#include "support/TestFrame.h"
#include "support/windows/DateRangeFebruary.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using reports::DateRangeInputs;
using reports::LaunchKind;
using reports::ReportLaunch;

// The extra fields act as decoys: the expected values hold XR and no doctor code, so a row that
// began to read RevID or SelectedCode would fail on CT or D0001.
DateRangeInputs february()
{
    DateRangeInputs in = testFebruary();
    in.CurrentSectionName = "ULTRASOUND";
    in.employeeName = "CLERK, ANA";
    // What the report browser hands in for some buttons; these rows never read it.
    in.RevID = "CT";
    in.SelectedCode = "D0001";
    return in;
}

// Each code, as the browser sends it, against the launch it resolves to.
TEST(CommissionReportRows, EachCodeLaunchesItsTemplateWithItsValuesInOrder)
{
    const QString b = "02/01/2024", e = "02/29/2024", h = "Saint Test Hospital", a = "1 Test Road";
    // Values reach the template by position, so order is part of the expectation: the first two
    // lists open with the dates, the contribution list with the hospital. WOMEN_COMMISSION takes
    // the end date alone and puts the address before the name.
    const QVariantList ultrasound{b, e, h, "RADIOLOGY DEPARTMENT"};
    const QVariantList census{b, e, "XR", h, a, "CLERK, ANA"};
    const QVariantList contribution{h, a, b, e, "XR"};
    const char *const doctors = "Monthly Commission Census of Doctors";
    struct Case
    {
        const char *sent;       // as the browser sends it
        const char *templateName;
        // The expected spelling differs between rows, Radiology for the first four and RADIOLOGY
        // for the rest.
        const char *database;
        const char *title;
        QVariantList values;
    };
    const Case cases[] = {
        {"WOMEN_COMMISSION", "UltrasoundProfessionalFeeReportWomenCentre.rpt", "Radiology", "ULTRASOUND Commission Report",
         {e, "XR", a, h}},
        {"us_paidcommission", "UltrasoundProfessionalFeeReportPaid.rpt", "Radiology", doctors, ultrasound},
        {"us_unpaidcommission", "UltrasoundProfessionalFeeReportUnpaid.rpt", "Radiology", doctors, ultrasound},
        {"US_COMMISSION", "UltrasoundProfessionalFeeReport.rpt", "Radiology", doctors, ultrasound},
        {"commission_TD", "DoctorsCommisionReport.rpt", "RADIOLOGY", doctors, census},
        {"commission_PD", "DoctorsCommisionPaid.rpt", "RADIOLOGY", doctors, census},
        {"DocContribution", "Report_DoctorsContribution.rpt", "RADIOLOGY", "Doctors Contribution", contribution},
        {"DOCCONTRIBUTIONBYPROC", "Report_DoctorsContribution_ByProcedure.rpt", "RADIOLOGY", "Doctors Contribution",
         contribution},
        {"DOCCONTRIBUTIONBYGENDER", "Report_DoctorsContribution_ByGender.rpt", "RADIOLOGY",
         "Doctors Contribution By Gender", contribution},
        {"DOCCONTRIBUTIONBYDATE", "Report_DoctorsContribution_ByDate.rpt", "RADIOLOGY", "Doctors Contribution By Date",
         contribution},
        {"BYSPECIALTY", "Report_DoctorsContribution_Specialty.rpt", "RADIOLOGY", "Doctors Contribution By Specialty",
         contribution},
        {"SUMMARY", "Report_DoctorsContribution_SUMMARY.rpt", "RADIOLOGY", "Doctors Contribution", contribution},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sent);
        const reports::DateRangeRow *row = reports::findDateRangeRow(QLatin1String(c.sent));
        // Ends the test on an unknown code, since the row is dereferenced below.
        ASSERT_NE(row, nullptr);
        // Lookup ignores case while the table stores capitals: us_paidcommission finds
        // US_PAIDCOMMISSION.
        EXPECT_EQ(row->code, QString(QLatin1String(c.sent)).toUpper());
        // These rows ask the user nothing and have no preparation step, so the inputs alone
        // determine the launch.
        EXPECT_EQ(row->ask, reports::Ask::Nothing);
        EXPECT_FALSE(row->prepare);
        const ReportLaunch l = row->launch(february());
        EXPECT_EQ(l.kind, LaunchKind::Positional);
        EXPECT_EQ(l.templateName, c.templateName);
        EXPECT_EQ(l.database, c.database);
        EXPECT_EQ(l.title, c.title);
        EXPECT_FALSE(l.exportEnabled);
        EXPECT_TRUE(l.subreports.empty());
        EXPECT_EQ(l.values, c.values);
    }

    // The women centre's title follows the department the user switched to.
    DateRangeInputs xray = february();
    xray.CurrentSectionName = "X-RAY";
    EXPECT_EQ(reports::findDateRangeRow("WOMEN_COMMISSION")->launch(xray).title, "X-RAY Commission Report");
}

// A missing template says which file it looked for, and nothing opens.
TEST(CommissionReportRows, AMissingTemplateIsNamed)
{
    QTemporaryDir folder;
    // The reports folder exists but is empty, so the template is all that is lacking.
    QDir(folder.path()).mkpath("reports");
    // Returns the old path, which is restored at the end because other tests share it.
    const QString previous = ModFunc::setAppPath(folder.path());
    DateRangeInputs in = february();
    reports::DateRangeFields fields;
    const reports::BuilderRunner noBuilders = [](const QString &) {};
    frame().messages.expect("Report_DoctorsContribution_ByGender.rpt does not exists.");
    reports::dispatch(*reports::findDateRangeRow("DOCCONTRIBUTIONBYGENDER"), in, fields, noBuilders);
    // The path is filled in even though the launch fails.
    EXPECT_TRUE(fields.ReportPath.endsWith("Report_DoctorsContribution_ByGender.rpt"));
    EXPECT_TRUE(frame().windows.shown().isEmpty());
    ModFunc::setAppPath(previous);
}

} // namespace
