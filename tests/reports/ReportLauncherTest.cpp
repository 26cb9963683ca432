#include "reports/ReportLauncher.h"

#include "core/State.h"
#include "platform/report/Report.h"
#include "reports/frmReport.h"
#include "support/ReportText.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// A template printing its text and its parameters, without data.
QString slip(const QString &text, const QString &parameters = {})
{
    return QStringLiteral("<report page=\"A6\"><parameters>%1</parameters>"
                          "<title><text>%2</text></title></report>")
        .arg(parameters, text);
}

// A program folder of the test's own with reports/ and reports/customised/ in it.
class DbReportLauncher : public DbSessionTest
{
protected:
    DbReportLauncher()
    {
        QDir(folder.path()).mkpath(QStringLiteral("reports/customised"));
        previous = ModFunc::setAppPath(folder.path());
    }
    ~DbReportLauncher() override { ModFunc::setAppPath(previous); }

    void write(const QString &relative, const QString &xml)
    {
        QFile file(folder.filePath(QStringLiteral("reports/") + relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(xml.toUtf8());
    }
    static QString path(const QString &name) { return ModFunc::AppPath() + QStringLiteral("\\Reports\\") + name; }

    static core::HandOver &handover() { return core::state().handover; }
    QStringList currentLines() { return reporttext::documentLines(handover().CurrentReport->run(db())); }

    QTemporaryDir folder;
    QString previous;
};

TEST_F(DbReportLauncher, ACustomisedTemplateTakesThePlaceOfTheOneInReports)
{
    write("Slip.rpt", slip("plain slip"));
    write("Other.rpt", slip("plain other"));
    write("customised/Slip.rpt", slip("customised slip"));

    ModFunc::OpenReport(path("Slip.rpt"), "RADIOLOGY", {});
    ASSERT_TRUE(handover().ReportOpened);
    EXPECT_EQ(currentLines().first(), "customised slip");

    ModFunc::OpenReport(path("Other.rpt"), "RADIOLOGY", {});
    ASSERT_TRUE(handover().ReportOpened);
    EXPECT_EQ(currentLines().first(), "plain other");
}

TEST_F(DbReportLauncher, AMissingTemplateIsNamedAndNothingIsShownAfterIt)
{
    write("Slip.rpt", slip("the earlier report"));
    ModFunc::OpenReport(path("Slip.rpt"), "RADIOLOGY", {});
    const auto earlier = handover().CurrentReport;

    frame().messages.expect("ChargeSlip.rpt not exists. Please contact IT Department.");
    ModFunc::OpenReport(path("ChargeSlip.rpt"), "RADIOLOGY", {});
    EXPECT_FALSE(handover().ReportOpened);
    EXPECT_EQ(handover().CurrentReport, earlier);
    ASSERT_EQ(frame().messages.shown().size(), 1u);
    EXPECT_EQ(frame().messages.shown()[0].title, "Vezarorizi Ruzader Azaduz");
    EXPECT_EQ(frame().messages.shown()[0].icon(), ui::Critical);

    // No window appears and nothing is printed: an unexpected window would fail the test.
    ModFunc::ShowReport(false, "Charge Slip", 0, 1, {}, {}, {}, {}, {});
    ModFunc::ShowReport(false, "Charge Slip", 1, 1, {}, {}, {}, {}, {});
    EXPECT_TRUE(frame().windows.shown().isEmpty());

    // The preview leaves ReportOpened as it set it at its start.
    frame().messages.expect("Missing.rpt not exists. Please contact IT Department.");
    ModFunc::PreviewReport("RADIOLOGY", path("Missing.rpt"), "Preview", false, {});
    EXPECT_TRUE(handover().ReportOpened);
    EXPECT_TRUE(frame().windows.shown().isEmpty());
}

TEST_F(DbReportLauncher, ValuesGoToTheParametersInTheTemplatesOrderAndSurplusValuesAreIgnored)
{
    write("Range.rpt", slip("{?Who} {?From:mmmm d, yyyy}",
                            "<parameter name=\"Who\"/><parameter name=\"From\" kind=\"date\"/>"));
    ModFunc::OpenReport(path("Range.rpt"), "RADIOLOGY", {"JUAN", "01/31/2024", "surplus", 42});
    ASSERT_TRUE(handover().ReportOpened);
    EXPECT_EQ(currentLines().first(), "JUAN January 31, 2024");

    // A value the field cannot take fails the print, naming the value it was at.
    frame().messages.expect("is not one");
    ModFunc::PrintReport(path("Range.rpt"), "RADIOLOGY", {"JUAN", "yesterday"});
    EXPECT_FALSE(handover().ReportOpened);
    EXPECT_TRUE(frame().messages.shown().back().text.startsWith("yesterday "));
}

TEST_F(DbReportLauncher, PrintingAtOnceGoesToThePrinterWithTheHospitalAsTitle)
{
    core::state().hospital.HospitalName = "General Hospital";
    write("Slip.rpt", slip("{#title}: {?Who}", "<parameter name=\"Who\"/>"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath("printed.pdf"));
    QPrinter *before = ModFunc::setDirectPrinter(&printer);

    ModFunc::PrintReport(path("Slip.rpt"), "RADIOLOGY", {"JUAN"});
    ModFunc::setDirectPrinter(before);
    EXPECT_TRUE(handover().ReportOpened);
    EXPECT_TRUE(reporttext::pdfText(folder.filePath("printed.pdf")).startsWith("General Hospital: JUAN"));
    EXPECT_TRUE(handover().CurrentReport);   // kept after a print at once
}

// A workstation without a printer shows what a caller prints at once in the report window,
// where it can be printed through the dialog or saved as PDF, and says why once a session.
TEST_F(DbReportLauncher, WithoutAPrinterAPrintAtOnceEndsInTheReportWindowSayingWhyOnce)
{
    write("Slip.rpt", slip("slip for {?Who}", "<parameter name=\"Who\"/>"));
    const auto before = ModFunc::setPrinterCheck([] { return false; });
    QStringList shown;
    const auto look = [&](frmReport &w) {
        ASSERT_TRUE(w.document());
        shown << w.windowTitle() + ": " + reporttext::documentLines(*w.document()).first();
        EXPECT_TRUE(w.cmdPrint->isEnabled());
        w.cmdClose->click();
    };

    // A print at once shows the report itself, whether or not its caller shows one next (the
    // user log viewer does; the procedures' "Print && Close" does not): one window either way.
    frame().messages.expect("No printer is set up on this workstation, so the report is shown on the screen instead.");
    frame().windows.onShow<frmReport>(look);
    ModFunc::PrintReport(path("Slip.rpt"), "RADIOLOGY", {"JUAN"}, "User Logs");
    EXPECT_TRUE(handover().ReportOpened);
    EXPECT_FALSE(handover().CurrentReport);
    ModFunc::ShowReport(false, "User Logs", 0, 1, {}, {}, {}, {}, {});

    // A direct print: the report window instead, and no second word about it.
    ModFunc::OpenReport(path("Slip.rpt"), "RADIOLOGY", {"ANA"});
    frame().windows.onShow<frmReport>(look);
    ModFunc::ShowReport(false, "Charge Slip", 1, 2, {}, {}, {}, {}, {});
    ModFunc::setPrinterCheck(before);

    EXPECT_EQ(shown, QStringList({"User Logs: slip for JUAN", "Charge Slip: slip for ANA"}));
    EXPECT_EQ(frame().messages.shown().size(), 1u);
    EXPECT_EQ(frame().messages.shown()[0].icon(), ui::Information);
    EXPECT_FALSE(handover().CurrentReport);   // released once the window closed
}

// Callers name templates the old program's way; the diagnostic log names them ours.
TEST_F(DbReportLauncher, TheDiagnosticLogNamesATemplateByOurPath)
{
    write("Broken.rpt", "<report><detail><text>{Amount +}</text></detail></report>");
    frame().messages.expect("The report Broken.rpt could not be opened: ");
    ModFunc::OpenReport(path("Broken.rpt"), "RADIOLOGY", {});
    EXPECT_FALSE(handover().ReportOpened);
    const QString log = frame().diagnostics();
    EXPECT_TRUE(log.contains("Report launcher: reports/Broken.rpt")) << log.toStdString();
    EXPECT_FALSE(log.contains('\\')) << log.toStdString();
}

TEST_F(DbReportLauncher, ADirectPrintOfAViewOnlyResultIsRefused)
{
    write("Result.rpt", slip("result"));
    ModFunc::OpenReport(path("Result.rpt"), "RADIOLOGY", {});
    frame().messages.expect("Direct Printing Cancelled. (No Access)");
    ModFunc::ShowReport(false, "Result", 1, 1, "VIEWRESULTONLY", {}, "R1", "H1", "I1");
    EXPECT_EQ(frame().messages.shown().back().icon(), ui::Information);
    EXPECT_EQ(frame().messages.shown().back().title, "Vezarorizi Ruzader Azaduz");
    EXPECT_TRUE(handover().CurrentReport);   // not released
}

TEST_F(DbReportLauncher, ATemplateOnTheExcelListOffersTheExportInTheNextReportWindow)
{
    write("MonthlyCensusReport.rpt", slip("census"));
    write("monthlyCensusReport.rpt", slip("census"));
    core::state().department.CurrentResultTableName = "tbXRResult";
    core::state().session.CurrentUser.employeecode = "1002";

    // A path that differs only in letter case asks for nothing.
    ModFunc::OpenReport(ModFunc::AppPath() + "\\Reports\\monthlyCensusReport.rpt", "RADIOLOGY", {});
    EXPECT_FALSE(handover().ReportExcelExport);

    ModFunc::OpenReport(path("MonthlyCensusReport.rpt"), "RADIOLOGY", {});
    ASSERT_TRUE(handover().ReportExcelExport);
    bool offered = false;
    frame().windows.onShow<frmReport>([&](frmReport &w) {
        offered = w.cmdExport->isVisible() && w.cmdExport->isEnabled();
        EXPECT_FALSE(w.cmdCathAddCon->isVisible());
        EXPECT_EQ(w.windowTitle(), "Monthly Census");
        EXPECT_EQ(w.REsultTable, "tbXRResult");
        EXPECT_EQ(w.UserID, "1002");
        ASSERT_TRUE(w.document());
        EXPECT_EQ(reporttext::documentLines(*w.document()).first(), "census");
        w.cmdClose->click();
    });
    ModFunc::ShowReport(false, "Monthly Census", 0, 1, {}, {}, {}, {}, {});
    EXPECT_TRUE(offered);
    EXPECT_FALSE(handover().ReportExcelExport);   // the window took the request
    EXPECT_FALSE(handover().CurrentReport);       // released once the window closed
}

TEST_F(DbReportLauncher, ThePreviewShowsTheButtonsOfItsTemplate)
{
    struct Case { const char *file; bool excel; bool consignment; };
    const Case cases[] = {
        {"LogbookReport.rpt", true, false},
        {"CathlabInventoryReportNonConsignment.rpt", false, true},
        {"ChargeSlip.rpt", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        write(c.file, slip("report"));
        frame().windows.onShow<frmReport>([&](frmReport &w) {
            EXPECT_EQ(w.cmdExport->isVisible(), c.excel);
            EXPECT_EQ(w.cmdCathAddCon->isVisible(), c.consignment);
            EXPECT_EQ(w.windowTitle(), "Preview");
            w.cmdClose->click();
        });
        ModFunc::PreviewReport("RADIOLOGY", path(c.file), "Preview", false, {});
        EXPECT_TRUE(handover().ReportOpened);
        EXPECT_FALSE(handover().CurrentReport);
    }
}

TEST_F(DbReportLauncher, TablesAreReadFromTheDatabaseTheCallerNames)
{
    write("Logins.rpt", QStringLiteral(
                            "<report><data><sql>SELECT l.EmployeeID FROM RADIOLOGY.tbRadiology_UserLogin l "
                            "WHERE l.Remarks &lt;&gt; 'radiology.tbX' ORDER BY l.EmployeeID</sql></data>"
                            "<detail><text>{EmployeeID}</text></detail></report>"));
    db().execute("INSERT INTO radiology.tbRadiology_UserLogin (EmployeeID, Remarks) VALUES ('1001', 'LogIn:')");

    ModFunc::OpenReport(path("Logins.rpt"), "Radiology", {});
    ASSERT_TRUE(handover().ReportOpened);
    EXPECT_EQ(ModFunc::ReportTables(*handover().CurrentReport), QStringList{"radiology.tbRadiology_UserLogin"});
    EXPECT_EQ(currentLines().first(), "1001");

    // A database that does not hold the table fails the open, and the user is told why.
    frame().messages.expect("The report Logins.rpt could not be opened: ");
    ModFunc::OpenReport(path("Logins.rpt"), "PATIENT_DATA", {});
    EXPECT_FALSE(handover().ReportOpened);
    EXPECT_TRUE(frame().messages.shown().back().text.contains("has no table tbRadiology_UserLogin"))
        << frame().messages.shown().back().text.toStdString();
}

} // namespace
