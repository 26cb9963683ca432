/*
 * Runs the list of operating procedures and its details window against rows in a test database. A
 * test hands `open` a function that acts on the list while it is shown, and inside it registers a
 * second function for the details window before the click that opens it. The functions end by
 * closing their windows, so that the modal call can return and the test can go on. The program
 * folder, the direct printer and the printer check are shared by the whole program, so what a test
 * replaces is put back afterwards.
 */
#include "lookups/frmSOP.h"
#include "lookups/frmSOPDetails.h"
#include "support/ReportText.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include "core/State.h"
#include "platform/ui/FlexGrid.h"
#include "reports/ReportLauncher.h"
#include "reports/frmReport.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// X-ray's procedures A, B and C (by title) and an ultrasound one; a program folder of the test's
// own, whose SOP template prints its five parameters.
class DbOperatingProcedures : public DbSessionTest
{
protected:
    // The rows go in before call recording starts, so `calls()` holds what the window asks for and
    // the counts in the tests begin at its opening search.
    DbOperatingProcedures()
    {
        // X-2 stands before X-1 so that a list in title order cannot come from insertion order.
        // The US row has the title that would sort first, so it would show up at row 1 if the
        // department were not applied.
        const struct { const char *department, *code, *number, *title; } procedures[] = {
            {"XR", "X-2", "QP-2", "B CONTRAST"}, {"XR", "X-1", "QP-1", "A CHEST"}, {"XR", "X-3", "QP-3", "C PORTABLE"},
            {"US", "U-1", "QP-9", "A ABDOMEN"},
        };
        for (const auto &p : procedures)
            insert("radiology.tbRadioSOP", {{"Department", p.department}, {"SOPCode", p.code}, {"QPNumber", p.number},
                                            {"SOPTitle", p.title}, {"SOPDescription", QStringLiteral("About ") + p.title}});
        core::State &s = core::state();
        s.department.CurrentRevenueID2 = QStringLiteral("XR");
        s.hospital.HospitalName = QStringLiteral("General Hospital");
        s.hospital.HospitalAddress = QStringLiteral("1 Main St.");
        // QFile creates no missing directories, so the folder must exist before `writeTemplate`
        // opens its file. The template itself is left to the tests, as one of them needs it
        // absent.
        QDir(folder.path()).mkpath(QStringLiteral("reports"));
        previousPath = ModFunc::setAppPath(folder.path());
        db().setRecordCalls(true);
    }
    ~DbOperatingProcedures() override
    {
        // Runs before the members are destroyed, so the program stops pointing at the temporary
        // folder before that folder is deleted.
        ModFunc::setAppPath(previousPath);
        ui::windows().clear();
    }

    // The function must be registered before the modal call, which returns after the list has
    // closed.
    void open(const std::function<void(frmSOP &)> &act)
    {
        frame().windows.onShow<frmSOP>(act);
        ui::showModal(ui::form<frmSOP>());
    }
    // Row 0 is the header, so the listing starts at row 1; the title is in column 1.
    static QStringList titles(const frmSOP &w)
    {
        QStringList listed;
        for (int row = 1; row < w.grid1->Rows(); ++row)
            listed << w.grid1->TextMatrix(row, 1);
        return listed;
    }
    // The title joins the parameters with bars, so one printed line shows both their values and
    // their order. A failed ASSERT here leaves this helper but not the test that called it.
    void writeTemplate()
    {
        QFile file(folder.filePath(QStringLiteral("reports/SOP.rpt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<report page=\"A4\" orientation=\"landscape\"><parameters><parameter name=\"Department\"/><parameter name=\"SOPCode\"/>"
                   "<parameter name=\"Mode\"/><parameter name=\"HospitalName\"/><parameter name=\"HospitalAddress\"/>"
                   "</parameters><title><text>{?Department}|{?SOPCode}|{?Mode}|{?HospitalName}|{?HospitalAddress}|{#title}"
                   "</text></title></report>");
    }

    QTemporaryDir folder;
    QString previousPath;
};

TEST_F(DbOperatingProcedures, EveryChangeOfTheTextSearches)
{
    open([this](frmSOP &w) {
        ASSERT_EQ(db().calls().size(), 1u);
        EXPECT_EQ(db().calls()[0].arguments, (std::vector<QVariant>{"XR", "", "1"}));
        EXPECT_EQ(titles(w), (QStringList{"A CHEST", "B CONTRAST", "C PORTABLE"}));
        EXPECT_EQ(w.grid1->Row(), 3);                            // the last one listed
        EXPECT_EQ(w.grid1->ColWidth(3), 0);

        QTest::keyClicks(w.txtSearch, QStringLiteral("CO"));
        // One search at opening, one after "C" and one after "CO" make three.
        EXPECT_EQ(db().calls().size(), 3u);
        EXPECT_EQ(db().calls().back().arguments, (std::vector<QVariant>{"XR", "CO", "1"}));
        // "CO" is matched inside the title: it occurs in "B CONTRAST", while "C PORTABLE" has a
        // blank after its C.
        EXPECT_EQ(titles(w), QStringList{"B CONTRAST"});        // fewer rows shorten the list
        QTest::keyClicks(w.txtSearch, QStringLiteral("'Z"));     // bound: an apostrophe finds nothing
        EXPECT_EQ(titles(w), QStringList{"B CONTRAST"});        // and keeps the rows
        w.cmdClose->click();
    });
}

// The details window is left in three ways. Back and the window's own close return to the list,
// which stays visible; its Close button takes the list down too. A new function is registered
// before each showing.
TEST_F(DbOperatingProcedures, BackKeepsTheListAndCloseClosesBoth)
{
    open([](frmSOP &w) {
        frame().windows.onShow<frmSOPDetails>([](frmSOPDetails &d) {
            EXPECT_EQ(d.txtSOPCode->text(), "X-3");
            EXPECT_EQ(d.txtSOPNo->text(), "QP-3");
            EXPECT_EQ(d.txtTitle->text(), "C PORTABLE");
            EXPECT_EQ(d.txtDescription->toPlainText(), "About C PORTABLE");
            d.cmdBack->click();
        });
        // Opening the list left row 3 current, so Select without a move shows X-3.
        w.cmdSelect->click();                                    // the last row, without moving
        EXPECT_TRUE(w.isVisible());
        frame().windows.onShow<frmSOPDetails>([](frmSOPDetails &d) { d.close(); });
        // The key goes to the widget inside the grid that really holds the focus; Return there
        // opens the details as Select does.
        QTest::keyClick(w.grid1->focusProxy(), Qt::Key_Return);
        EXPECT_TRUE(w.isVisible());
        frame().windows.onShow<frmSOPDetails>([](frmSOPDetails &d) {
            EXPECT_EQ(d.txtSOPCode->text(), "X-1");
            d.cmdClose->click();
        });
        // Row 1 in title order is "A CHEST", hence code X-1.
        w.grid1->setRow(1);
        w.cmdSelect->click();
        EXPECT_FALSE(w.isVisible());
    });
}

TEST_F(DbOperatingProcedures, PrintAndCloseSendsTheFiveParametersInOrder)
{
    writeTemplate();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("printed.pdf")));
    // The replacement is a local object, so the previous pointer has to be restored before this
    // test returns, or the program would keep a dangling one.
    QPrinter *before = ModFunc::setDirectPrinter(&printer);
    // The answer is fixed to yes, so the result does not depend on the printers of the machine
    // running the test.
    const auto hasPrinter = ModFunc::setPrinterCheck([] { return true; });
    open([](frmSOP &w) {
        frame().windows.onShow<frmSOPDetails>([](frmSOPDetails &d) {
            // The current row is X-3. Printing X-2 therefore shows that the code is read from the
            // box.
            d.txtSOPCode->setText(QStringLiteral("X-2"));        // the code shown, not the list's row
            d.cmdPrint->click();
        });
        w.cmdSelect->click();
        EXPECT_FALSE(w.isVisible());
    });
    ModFunc::setDirectPrinter(before);
    ModFunc::setPrinterCheck(hasPrinter);
    const QString printed = reporttext::pdfText(folder.filePath(QStringLiteral("printed.pdf")));
    // The sixth piece comes from `{#title}`, which prints the hospital's name here.
    EXPECT_TRUE(printed.startsWith("XR|X-2|2|General Hospital|1 Main St.|General Hospital")) << printed.toStdString();
}

// A workstation without a printer: the user is told the report is shown instead, and it is,
// in the report window, which stays until the user closes it; then both windows close.
TEST_F(DbOperatingProcedures, WithoutAPrinterPrintAndCloseShowsTheReportAsItSays)
{
    writeTemplate();
    const auto hasPrinter = ModFunc::setPrinterCheck([] { return false; });
    QStringList shown;
    // Stays false if the report window is never shown, so the later check also covers that case.
    bool stayed = false;
    frame().messages.expect("No printer is set up on this workstation, so the report is shown on the screen instead.");
    open([&](frmSOP &w) {
        frame().windows.onShow<frmSOPDetails>([&](frmSOPDetails &d) {
            frame().windows.onShow<frmReport>([&](frmReport &report) {
                ASSERT_TRUE(report.document());
                // The lines are copied while the report is open, because they are checked after
                // all the windows have closed.
                shown = reporttext::documentLines(*report.document());
                // Lets queued events run first, so a close posted by the details window would be
                // noticed by the next line.
                QCoreApplication::processEvents();
                stayed = report.isVisible() && d.isVisible();
                report.cmdClose->click();
            });
            d.txtSOPCode->setText(QStringLiteral("X-2"));
            d.cmdPrint->click();
        });
        w.cmdSelect->click();
        EXPECT_FALSE(w.isVisible());
    });
    ModFunc::setPrinterCheck(hasPrinter);
    frame().windows.verify();
    EXPECT_TRUE(stayed);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.first().startsWith("XR|X-2|2|General Hospital|1 Main St.")) << shown.join('\n').toStdString();
    EXPECT_FALSE(core::state().handover.CurrentReport);
}

// No template is written, so the reports folder is empty. The missing file leads to a message, and
// both windows close just as after a successful print.
TEST_F(DbOperatingProcedures, WithoutATemplatePrintSaysSoAndStillClosesBoth)
{
    frame().messages.expect("SOP.rpt not exists. Please contact IT Department.");
    open([](frmSOP &w) {
        frame().windows.onShow<frmSOPDetails>([](frmSOPDetails &d) { d.cmdPrint->click(); });
        w.cmdSelect->click();
        EXPECT_FALSE(w.isVisible());
    });
}

} // namespace
