// "Request Status" on the demo: TODAY lists the day's lines; a click on RAMOS's line and "Print
// Request" preview the request form of her charge slip C000201X, printed to a PDF file: her name
// and both her lines are on the page.
#include "shell/MainPanels.h"
#include "support/windows/DemoProgram.h"
#include "support/windows/PrintedReports.h"
#include "worklists/RequestStatusList.h"
#include "worklists/frmRequestStatus.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives the test its own folders; the members go with the fixture, and QTemporaryDir by default
// deletes its contents then, so the PDF has to be read inside the test.
class DbRequestStatusPrintRoad : public DbDemoProgram
{
protected:
    TemplateFolder m_program;
    QTemporaryDir m_out;
};

TEST_F(DbRequestStatusPrintRoad, PrintRequestOnRamosLinePrintsHerNameAndBothLines)
{
    ASSERT_NO_FATAL_FAILURE(printedreports::ship(m_program, {"RadioConsultationCharged.rpt"}));
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    // The program's server clock is the demo's.
    core::db().setFixedNow(db().serverNow());
    // The expected descriptions come from the database by the slip's RefNum, so the page is
    // compared with the stored exam names and not with copies typed here.
    const db::Recordset lines = db().query("SELECT e.Description FROM radiology.tbXRRequest l JOIN radiology.tbBillExamListing e "
                                           "ON e.ItemID = l.ItemID AND e.RevenueID = 'XR' WHERE l.RefNum = 'C000201X' "
                                           "ORDER BY l.ItemID");
    // Without this count an empty result would let the loop over the descriptions at the end pass
    // without checking anything.
    ASSERT_EQ(lines.count(), 2);

    const QString pdf = m_out.filePath("request.pdf");
    // Both window scripts are registered before the button press that sets them off: the status
    // script presses "Print Request", which brings up the report whose script writes the PDF.
    frame().windows.onShow<frmReport>([&](frmReport &report) {
        EXPECT_EQ(report.windowTitle(), "Exam Request Form");
        printedreports::printToPdf(report, pdf);
    });
    frame().windows.onShow<frmRequestStatus>([&](frmRequestStatus &status) {
        press(status.CmdToday);
        const int row = rowOf(*status.grdRequest, requeststatus::Col::RefNum, QStringLiteral("C000201X"));
        // Row 0 holds the captions and rowOf gives -1 when nothing matches, so only a row above 0
        // is a listed line.
        ASSERT_GT(row, 0) << rowsShown(*status.grdRequest);
        EXPECT_TRUE(status.grdRequest->TextMatrix(row, requeststatus::Col::PatientName).startsWith(QStringLiteral("RAMOS")))
            << status.grdRequest->TextMatrix(row, requeststatus::Col::PatientName).toStdString();
        clickCell(*status.grdRequest, row, requeststatus::Col::PatientName);
        ASSERT_TRUE(status.cmdPrint->isEnabled());
        press(status.cmdPrint);
        press(status.cmdClose);
    });
    press(ui::form<frmMain>().Panels->btnRequestStat);
    frame().windows.verify();
    frame().messages.verify();

    // Read only after both verify calls, since the file is written by the report script.
    const QString page = printedreports::pdfText(pdf);
    EXPECT_TRUE(page.contains(QStringLiteral("RAMOS"))) << page.toStdString();
    for (int i = 0; i < lines.count(); ++i)
        EXPECT_TRUE(page.contains(lines.text(i, "Description"))) << lines.text(i, "Description").toStdString() << "\n"
                                                                  << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("C000201X"))) << page.toStdString();
}

} // namespace
