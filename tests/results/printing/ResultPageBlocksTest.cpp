/*
 * Lays out results filled with very long values and checks that no printed word collides with
 * another. One test takes the stored page layouts, fills the boxes either from the program's own
 * block builders or from a print copy through the stored template, and has PageRun paginate them
 * and report where each word lands. The other runs the report template to a PDF and reads the word
 * positions back from it. Both draw on the same long constants and on the copy stored under the
 * user LAYOUT, which must be written before the template or the report reads it.
 */
#include "results/printing/PageLayout.h"
#include "results/printing/ResultBlocks.h"
#include "results/printing/ResultComposition.h"
#include "results/printing/ResultPages.h"

#include "platform/db/Connection.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/Report.h"
#include "platform/rtf/Reader.h"
#include "support/PlacedBoxes.h"
#include "support/SessionDatabase.h"
#include "support/windows/ValueColumns.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

using Box = printing::ResultPrintBoxes::Box;

// The longest values the blocks print: names of sixty letters, a physician as long, dates with
// their times, an examination and a room of the most letters their columns hold.
const QString LongName = QStringLiteral("DELA CRUZ-MACAPAGAL Y BUENAVENTURA, MA. CONCEPCION WILHELMINA");
// Serves as requesting physician, reader and verifier alike, so both signature blocks are tried at
// full width.
const QString LongPhysician = QStringLiteral("DR. MA. CONCEPCION WILHELMINA DELA CRUZ-MACAPAGAL, M.D.");
// The same moment as the QDateTime values in writeLongCopy, 28 September 2026 at 22:58, so both
// print modes show equally long dates.
const QString LongDate = QStringLiteral("Sep 28 2026 10:58PM");

// A result of two pages, with tabs in its lines.
QString longResult()
{
    // The font size is in half-points, so fs22 is 11 point. Sixty paragraphs are what carries the
    // body past one page; the tests assert at least two pages, so shortening this text can break
    // them.
    QString text = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 ");
    for (int i = 1; i <= 60; ++i)
        text += QStringLiteral("FINDING %1:\\tab The lungs are clear and the heart is of normal size; no effusion.\\par ").arg(i);
    // Closes the group opened by the first brace; without it the RTF is incomplete.
    return text + QLatin1Char('}');
}

// The blocks the program composes itself (print mode 3) with the longest values.
void composeBlocks(printing::ResultComposition &c, const QString &revenue, bool forPrint)
{
    // Fills boxes 2 to 10 and then the body, so a fresh composition needs nothing else before
    // PageRun. The revenue code goes to the header, request and signature blocks, whose content
    // may depend on the section.
    printing::ResultPrintBoxes &boxes = c.boxes;
    boxes.assign(Box::RichTextBox2, printing::headerBlock({LongName, LongName, LongName, "2101", "2201", "2202"}, revenue,
                                                          forPrint));
    const printing::PatientNames names{LongName, "DELA CRUZ-MACAPAGAL Y BUENAVENTURA", "MA. CONCEPCION WILHELMINA",
                                       "DELA CRUZ"};
    boxes.assign(Box::RichTextBox9, printing::patientBlock(names, "102 YEARS", "09/28/1924", "FEMALE", LongPhysician));
    boxes.assign(Box::RichTextBox10,
                 printing::requestBlock({"10000801", "XR-2609280001", "W-1201-B", "OUT-PATIENT", revenue, LongDate,
                                         LongDate, LongDate, "NM-2026-0042", forPrint}));
    boxes.assign(Box::RichTextBox3, printing::endOfReportBlock(LongDate));
    boxes.assign(Box::RichTextBox4, printing::signatureBlock(LongPhysician, LongPhysician, "RADIOLOGIST", revenue));
    boxes.assign(Box::RichTextBox5, printing::signatureBlock2(LongPhysician, LongPhysician, "RADIOLOGIST", revenue));
    boxes.assign(Box::RichTextBox6, printing::disclaimerBlock());
    boxes.assign(Box::RichTextBox7, printing::draftNoticeBlock(QString()));
    boxes.assign(Box::RichTextBox8, printing::footerBlock(LongDate, "DC-RAD-017"));
    rtf::read(longResult(), c.body);
}

// A one-pixel image that serves only as a paint device with a given resolution for measuring text.
// Qt wants dots per metre and an inch is 0.0254 m, so 96 dpi becomes 3780 and 1200 dpi becomes
// 47244.
QImage device(int dpi)
{
    QImage image(1, 1, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    return image;
}

class DbResultPageBlocks : public DbSessionTest
{
protected:
    DbResultPageBlocks() : DbSessionTest(TestDatabase::Contents::Demo) {}

    // A print copy of the longest values, for the stored template (print mode 2).
    void writeLongCopy(const QString &revenue)
    {
        // The layout test calls this once for each mode 2 combination, so the previous copy has to
        // go first or several rows would answer to the same user.
        db().execute("DELETE FROM radiology.tbRadioResult WHERE UserID = 'LAYOUT'");
        // Radiologist and Verifier hold the name and the title in one column, divided by a bar.
        insert("radiology.tbRadioResult",
               {{"UserID", "LAYOUT"}, {"AdmNum", "2609280001"}, {"CTNum", "XR-2609280001"}, {"HOSPNUM", "10000801"},
                {"PatientName", LongName}, {"Doctor", LongPhysician}, {"Age", "102 YEARS"}, {"Sex", "FEMALE"},
                {"RoomNo", "W-1201-B"}, {"Transplant", "OUT-PATIENT"}, {"RevenueID", revenue},
                {"ExamDate", QDateTime(QDate(2026, 9, 28), QTime(22, 58))},
                {"TransDate", QDateTime(QDate(2026, 9, 28), QTime(22, 58))},
                {"ResultDate", QDateTime(QDate(2026, 9, 28), QTime(22, 58))}, {"BirthDate", "09/28/1924"},
                {"Radiologist", LongPhysician + "|RADIOLOGIST"}, {"Verifier", LongPhysician + "|RADIOLOGIST"},
                {"Interpretation", longResult()}});
    }
};

// Every page layout of the department (each layout record, preview and print, A4 and Letter),
// with the blocks the program composes (print mode 3) and those of the stored template (print
// mode 2), filled with the longest values: no word is printed over another, and the rules of
// the header (lines of underscores) run through none.
TEST_F(DbResultPageBlocks, TheLongestValuesPrintWithNoWordOverAnother)
{
    // COALESCE turns a missing section into an empty string, so the default layout can be
    // recognised by isEmpty below.
    const db::Recordset layouts = db().query("SELECT DISTINCT Mode, COALESCE(RevenueID, '') AS RevenueID "
                                             "FROM radiology.tbPrintResultAlignment ORDER BY 1, 2");
    // Without any layout the loops would not run and the test would pass having checked nothing.
    ASSERT_FALSE(layouts.empty());
    // Sizes are in twips, 1440 to the inch: Letter is 12240 / 1440 = 8.5 inches wide and 15840 /
    // 1440 = 11 inches high.
    struct Paper { const char *name; int width, height; };
    for (int row = 0; row < layouts.count(); ++row) {
        const bool forPrint = layouts.text(row, "Mode") == "1";
        const QString layoutRevenue = layouts.text(row, "RevenueID");
        // The default layout serves every section: the header and signatures of each kind.
        const QStringList revenues = layoutRevenue.isEmpty() ? QStringList{"XR", "P4", "CT"} : QStringList{layoutRevenue};
        // A default layout row gives 3 sections x 2 papers x 2 modes = 12 runs, a row for one
        // section gives 4.
        for (const QString &revenue : revenues)
            for (const Paper &paper : {Paper{"A4", 11906, 16838}, Paper{"Letter", 12240, 15840}})
                for (const int mode : {2, 3}) {
                    SCOPED_TRACE(QStringLiteral("mode %1 %2 %3 %4")
                                     .arg(mode).arg(paper.name, forPrint ? "print" : "preview", revenue)
                                     .toStdString());
                    // Looked up by section again rather than taken from the row, so a section
                    // tried for the default layout gets whichever record the program picks for it.
                    const auto record = printing::readLayoutRecord(db(), forPrint, revenue, "XR-2609280001");
                    ASSERT_TRUE(record);
                    const printing::PageLayout layout = printing::computeLayout(
                        {1400, 1400, 1400, 1400, paper.width, paper.height, double(paper.width),
                         double(paper.height), 0, 0, forPrint, "DEMO"},
                        *record);
                    // A new composition for each run, so no box keeps text from the mode or
                    // section before.
                    printing::ResultComposition c(printing::PrintSite{"DEMO", {}, "DC-RAD-017"});
                    if (mode == 3) {
                        composeBlocks(c, revenue, forPrint);
                    } else {
                        writeLongCopy(revenue);
                        // LAYOUT is the user under whom writeLongCopy has just stored the copy;
                        // the two must match.
                        ASSERT_TRUE(printing::ComposeFromTemplate(c, "XR-2609280001", "10000801", "LAYOUT", forPrint));
                    }
                    // Word widths and line breaks depend on the device's resolution, so printing
                    // is measured at 1200 dpi and the preview at 96.
                    QImage measure = device(forPrint ? 1200 : 96);
                    printing::PageRun run(c.boxes, c.body, layout, measure);
                    const std::optional<int> pages = run.pageCount();
                    // pageCount can come back empty, so this has to stop the test before the value
                    // is read.
                    ASSERT_TRUE(pages);
                    EXPECT_GE(*pages, 2);
                    // The patient's and the request's values in their columns.
                    for (const auto &[block, labels] : valuecolumns::labelsOf(mode)) {
                        const std::vector<printing::PlacedLine> lines = run.blockLines(block);
                        // Guards the column check, which could find nothing misplaced in a block
                        // that has hardly any lines.
                        ASSERT_GE(lines.size(), 4u) << int(block);
                        const QStringList misplaced =
                            valuecolumns::misplacedValues(lines, labels, run.layout().block(block).right, 20);
                        EXPECT_TRUE(misplaced.isEmpty()) << int(block) << ":\n" << misplaced.join('\n').toStdString();
                    }
                    // Pages are counted from 1 here, unlike the vector of PDF pages in the next
                    // test.
                    for (int page = 1; page <= *pages; ++page) {
                        placedboxes::Page placed;
                        for (const printing::PlacedWord &w : run.placedWords(page))
                            placed.texts.push_back({w.text, w.box});
                        // A page with next to no words could not show an overlap, so an almost
                        // empty page fails instead of passing unnoticed.
                        ASSERT_GT(placed.texts.size(), 20u);
                        const QStringList faults = placedboxes::faults(placed, 5);
                        EXPECT_TRUE(faults.isEmpty()) << "page " << page << ":\n" << faults.join('\n').toStdString();
                    }
                }
    }
}

// The result template of print modes 0 and 1 with the longest values: every value in its own
// column, no word over another.
TEST_F(DbResultPageBlocks, TheResultTemplatePrintsTheLongestValuesWithNoWordOverAnother)
{
    writeLongCopy("XR");
    // Fills the columns writeLongCopy leaves out, among them three further radiologists, all bound
    // to the one long name.
    db().execute("UPDATE radiology.tbRadioResult SET CivilStatus = 'MARRIED', Version = '', "
                 "Radiologist2 = :second, Radiologist3 = :second, Radiologist4 = :second WHERE UserID = 'LAYOUT'",
                 {{":second", LongPhysician}});
    QTemporaryDir dir;
    const QString pdf = dir.filePath("template.pdf");
    report::Report r = report::Report::load(TEST_SOURCE_DIR "/reports/RadioResult.rpt");
    // Parameters go by position. The fourth and fifth repeat the UserID and AdmNum that
    // writeLongCopy stores, so a change there has to be made here too.
    r.setParameters({QString(), LongName, LongName, "LAYOUT", "2609280001", "09/28/1924"});
    // The signature subreports take their own parameters, which must be set before run.
    r.subreport("Signature.rpt").setParameter("DoctorID", "D0007");
    r.subreport("TechSignature.rpt").setParameter("EmployeeID", "1002");
    report::writePdf(r.run(db()), pdf);
    // Positions are read back from the finished PDF, so this checks the output itself and not the
    // layout computed before it.
    const std::vector<placedboxes::Page> pages = placedboxes::ofPdf(pdf);
    // Confirms that the long text really flowed onto a second page, so that a continuation page is
    // checked as well.
    ASSERT_GE(pages.size(), 2u);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const QStringList faults = placedboxes::faults(pages[p], 1);
        EXPECT_TRUE(faults.isEmpty()) << "page " << p + 1 << ":\n" << faults.join('\n').toStdString();
    }
}

} // namespace
