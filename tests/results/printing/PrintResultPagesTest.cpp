/*
 * Runs Mod_PrintView::PrintResultPages from start to finish and judges it by its return value, the
 * printers it opened and the text of the PDF it left. The fixture points the program at a
 * temporary folder, stores one layout row and fills a header box and a closing box. A test then
 * adds body lines, scripts the answer to the PDF question and calls print(). Answers must be
 * queued before print(), because the question comes up during that call.
 */
#include "results/printing/Mod_PrintView.h"

#include "core/State.h"
#include "reports/ReportLauncher.h"
#include "results/printing/PageLayout.h"
#include "results/printing/ResultBlocks.h"
#include "results/printing/ResultPrintBoxes.h"
#include "results/printing/ResultPages.h"
#include "results/printing/ResultPrinters.h"
#include "support/ReportText.h"
#include "support/windows/ScriptedPrinters.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

class DbPrintResultPages : public DbSessionTest
{
protected:
    // The members declared below are initialised before this body runs, so dir can already serve
    // as the program's folder and bottomMargin already holds 1400 when the row is built.
    DbPrintResultPages()
    {
        m_previousApp = ModFunc::setAppPath(dir.path());
        demo::Row row = {{"Mode", "1"}, {"RevenueID", ""}};
        // Takes the field names from the layout code itself, so the row stays complete when that
        // list changes. Fields other than DBottomMargin and F1Top are 0.
        for (const QString &name : printing::layoutFieldNames())
            row.push_back({name, name == "DBottomMargin" ? bottomMargin : name == "F1Top" ? 10000 : 0});
        insert("radiology.tbPrintResultAlignment", row);
        boxes.assign(printing::ResultPrintBoxes::RichTextBox2,
                     printing::headerBlock({"SAINT DEMO GENERAL HOSPITAL", "12 EXAMPLE AVENUE"}, "XR", true));
        boxes.assign(printing::ResultPrintBoxes::RichTextBox3, printing::endOfReportBlock(""));
    }
    // The application path outlives the test, so the former one goes back before dir is destroyed
    // with its folder.
    ~DbPrintResultPages() override { ModFunc::setAppPath(m_previousApp); }

    // A body of `count` numbered lines.
    void lines(int count)
    {
        // A new cursor stands at the start of the document, so old text would end up behind the
        // new lines. Callers therefore start from an empty body.
        QTextCursor cursor(&body);
        for (int i = 1; i <= count; ++i) {
            if (i > 1)
                cursor.insertBlock();
            cursor.insertText(QStringLiteral("result line %1").arg(i));
        }
    }

    bool print(const QString &site = QStringLiteral("DEMO"))
    {
        // The site is not an argument of PrintResultPages; it arrives through the shared state and
        // decides the paper.
        core::state().hospital.SiteCode = site;
        return Mod_PrintView::PrintResultPages(boxes, body, 1400, 1400, 1400, 1400, "XR", "R1", "H1");
    }

    QTemporaryDir dir;
    // The body ends 1400 twips above the bottom margin line, so the page line is on the paper.
    int bottomMargin = 1400;
    printing::ResultPrintBoxes boxes;
    QTextDocument body;

private:
    QString m_previousApp;
};

TEST_F(DbPrintResultPages, NoPrintsOnTheCurrentPrinterOnThePapersOfTheSite)
{
    struct Case { const char *site; QPageSize::PageSizeId paper; };
    for (const Case &c : {Case{"QOVA", QPageSize::A4}, Case{"DEMO", QPageSize::Letter}}) {
        SCOPED_TRACE(c.site);
        ScriptedPrinters printers({"Office Laser", "PDFCreator"}, dir.path());
        lines(3);
        frame().messages.expect("Do you want to Print this to PDF?", ui::Answer::No);
        EXPECT_TRUE(print(c.site));
        EXPECT_EQ(printers.opened, QStringList{"Office Laser"});
        const QString text = reporttext::pdfText(printers.file("Office Laser"));
        EXPECT_TRUE(text.contains("result line 3")) << text.toStdString();
        EXPECT_TRUE(text.contains("Page 1 of 1")) << text.toStdString();
        // The page's size in points: A4 595 x 842, Letter 612 x 792.
        QProcess info;
        info.start("pdfinfo", {printers.file("Office Laser")});
        ASSERT_TRUE(info.waitForFinished());
        const QString size = QString::fromUtf8(info.readAllStandardOutput()).section("Page size:", 1).section('\n', 0, 0);
        EXPECT_TRUE(size.contains(c.paper == QPageSize::A4 ? "595" : "612 x 792")) << size.toStdString();
        // The second site prints to the same file name and uses the same body, so both are emptied
        // to keep the first pass out of its checks.
        QFile::remove(printers.file("Office Laser"));
        body.clear();
    }
}

TEST_F(DbPrintResultPages, YesChoosesThePdfPrinterAndPutsTheFormerOneBack)
{
    struct Case
    {
        const char *name;
        QStringList installed;
        const char *used;
    };
    // In the first case PDFCreator is installed ahead of Microsoft Print to PDF and still loses,
    // so the program's own order of names decides, not the order of installation. The second case
    // shows that letter case is ignored and that the printer opens under its installed spelling.
    const Case cases[] = {
        {"the first name before the second", {"Office Laser", "PDFCreator", "Microsoft Print to PDF"},
         "Microsoft Print to PDF"},
        {"the second in another case", {"Office Laser", "pdfcreator"}, "pdfcreator"},
    };
    lines(2);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrinters printers(c.installed, dir.path());
        frame().messages.expect("Do you want to Print this to PDF?", ui::Answer::Yes);
        EXPECT_TRUE(print());
        EXPECT_EQ(printers.opened, QStringList{c.used});
        EXPECT_EQ(printers.currentPrinter(), "Office Laser");
    }
}

TEST_F(DbPrintResultPages, YesWithoutAPdfPrinterWritesTheProgramsOwnFile)
{
    ScriptedPrinters printers({"Office Laser"}, dir.path());
    lines(2);
    const QString path = dir.filePath("Results_PDF/H1_XRR1.pdf");
    frame().messages.expect("Do you want to Print this to PDF?", ui::Answer::Yes);
    frame().dialogs.expectSaveFile(path);
    EXPECT_TRUE(print());
    EXPECT_TRUE(printers.opened.isEmpty());
    EXPECT_TRUE(reporttext::pdfText(path).contains("result line 2"));

    // With the first file still there, the check after the cancelled dialog could not tell an old
    // file from a new one.
    QFile::remove(path);
    frame().messages.expect("Do you want to Print this to PDF?", ui::Answer::Yes);
    frame().dialogs.expectSaveFile(std::nullopt);
    EXPECT_FALSE(print());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(printers.currentPrinter(), "Office Laser");
}

TEST_F(DbPrintResultPages, EveryPageSaysItsNumberAndTheCount)
{
    ScriptedPrinters printers({"Office Laser"}, dir.path());
    // A short body rectangle: 60 lines take several pages.
    db().execute("UPDATE radiology.tbPrintResultAlignment SET DBottomMargin = 9000");
    lines(60);
    frame().messages.expect("Do you want to Print this to PDF?", ui::Answer::No);
    EXPECT_TRUE(print());
    const QString text = reporttext::pdfText(printers.file("Office Laser"));
    const int pages = reporttext::pdfPages(printers.file("Office Laser"));
    ASSERT_GE(pages, 3);
    for (int page = 1; page <= pages; ++page)
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %2").arg(page).arg(pages))) << page << "\n" << text.toStdString();
    for (const char *line : {"result line 1", "result line 60"})
        EXPECT_TRUE(text.contains(line)) << line << "\n" << text.toStdString();
    // The end-of-report line is on the last page only.
    EXPECT_EQ(text.count("-END OF REPORT-"), 1);
    // The marker separates the pages in the extracted text, so whatever follows its last
    // occurrence is on the last page.
    EXPECT_GT(text.indexOf("-END OF REPORT-"), text.lastIndexOf("--- page ---"));
}

TEST_F(DbPrintResultPages, AnUnusableLayoutPrintsNothing)
{
    ScriptedPrinters printers({"Office Laser"}, dir.path());
    lines(2);
    // Removes the row the fixture stored. The PDF question is still expected, followed by the
    // layout message, and no printer file may appear.
    db().execute("DELETE FROM radiology.tbPrintResultAlignment");
    frame().messages.expect("Do you want to Print this to PDF?", ui::Answer::No);
    frame().messages.expect(printing::unusableLayoutText());
    EXPECT_FALSE(print());
    EXPECT_FALSE(QFile::exists(printers.file("Office Laser")));
}

} // namespace
