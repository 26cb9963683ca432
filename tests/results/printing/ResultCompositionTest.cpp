/*
 * Checks how a stored print copy becomes the body and numbered RTF boxes of a ResultComposition,
 * and what stays untouched when the user has no copy. The fixture points the program at a
 * temporary folder, a scripted printer and a known hospital name. A test then writes a copy when
 * it needs one, sets the composition's own codes, prints through PrintResult, PrintResultSP or the
 * result window, and compares the boxes as plain text. The copy and the composition each carry a
 * revenue code, and several expectations depend on which of the two is followed.
 */
#include "results/printing/ResultComposition.h"

#include "results/entry/ResultWindowFixture.h"

#include "platform/rtf/Reader.h"
#include "reports/ReportLauncher.h"
#include "results/printing/PrintCopy.h"
#include "results/printing/ResultPrintContext.h"
#include "results/printing/frmPreview.h"
#include "support/windows/ScriptedPrinters.h"
#include "support/TestFrame.h"

#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

using printing::ResultPrintBoxes;

// Compares what a reader would see: the RTF is parsed into a document, so a change of fonts or
// markup alone does not fail a test.
QString plain(const QString &rtf)
{
    QTextDocument document;
    rtf::read(rtf, document);
    return document.toPlainText();
}

// BUENAVENTURA's verified thyroid scan (NU-240901) of the demo, printed by user 1003 on the
// office printer.
class DbResultComposition : public DbResultWindow
{
protected:
    DbResultComposition() : printers({"Office Laser"}, dir.path())
    {
        // The application path is global, so the value setAppPath returns is kept and put back by
        // the destructor; otherwise later tests would run with a deleted folder.
        m_previousApp = ModFunc::setAppPath(dir.path());
        core::state().hospital.HospitalName = "SAINT DEMO GENERAL HOSPITAL";
    }
    ~DbResultComposition() override { ModFunc::setAppPath(m_previousApp); }

    // Replaces the copy of user 1003. The revenue argument goes into the copy only; the
    // composition's propRevenueID is set separately by each test, so the two can differ.
    void writeCopy(const QString &revenue, const QString &text)
    {
        db::Transaction tx(db());
        // Deleting and writing share one transaction, so the user is never left with two copies
        // or, if the write throws, with none.
        printing::deleteCopies(db(), "1003", "2410801");
        printing::writeCopy(db(), {"BUENAVENTURA, MA. CARMELA DY", "100801", "PEDRO SANTOS, M.D.", "THYROID SCAN",
                                   "MARRIED", "46", "FEMALE", "2410801", "NU-240901", "201", "01/26/2026 08:30:00",
                                   text, "MARIA L. DELA CRUZ, M.D.", "4 Sampaguita St.", "", "", "", "1003",
                                   "JOSE REYES, M.D.", "Remarks", "", "D0007", "", "", revenue, "01/26/2026", "",
                                   "0|0|0|0|0|0|0"});
        tx.commit();
    }

    // The PDF question comes up during PrintResult, so its answer has to be queued before the
    // call.
    bool print(printing::ResultComposition &c)
    {
        frame().messages.expect("Do you want to Print this to PDF?", ui::Answer::No);
        return printing::PrintResult(c, "NU-240901", "100801", "1003");
    }

    // Must stay declared before printers: members are constructed in this order, and printers
    // takes the path of dir.
    QTemporaryDir dir;
    ScriptedPrinters printers;

private:
    QString m_previousApp;
};

TEST_F(DbResultComposition, ACopyGivesTheBodyAndTheBlocksTheSignaturesFollowTheCompositionsRevenueCode)
{
    // The copy stays NU in both cases while the composition is P4 and then XR, so a difference in
    // the signature can come only from the composition's code.
    writeCopy("NU", "{\\rtf1 It`s a normal thyroid scan.}");
    struct Case
    {
        const char *revenue;
        bool nuclearPhysician;  // the verifier signs as nuclear medicine physician beside the reader
    };
    for (const Case &c : {Case{"P4", true}, Case{"XR", false}}) {
        SCOPED_TRACE(c.revenue);
        printing::ResultComposition comp;
        comp.propRevenueID = c.revenue;
        comp.propRequestnum = "NU-240901";
        comp.PropHospNum = "100801";
        ASSERT_TRUE(print(comp));
        // The stored text has a backtick where the apostrophe belongs: "It`s" must come out as
        // "It's".
        EXPECT_EQ(comp.body.toPlainText(), "It's a normal thyroid scan.");
        // The name comes from the state set by the fixture, since the copy has no hospital field.
        EXPECT_TRUE(plain(comp.boxes.rtf(ResultPrintBoxes::RichTextBox2)).contains("SAINT DEMO GENERAL HOSPITAL"));
        const QString first = plain(comp.boxes.rtf(ResultPrintBoxes::RichTextBox4));
        EXPECT_TRUE(first.contains("MARIA L. DELA CRUZ, M.D.")) << first.toStdString();
        EXPECT_EQ(first.contains("NUCLEAR MEDICINE PHYSICIAN"), c.nuclearPhysician) << first.toStdString();
        // The request block is the copy's section's, whatever the composition's.
        const QString request = plain(comp.boxes.rtf(ResultPrintBoxes::RichTextBox10));
        EXPECT_TRUE(request.contains("NucMed Number")) << request.toStdString();
        EXPECT_TRUE(plain(comp.boxes.rtf(ResultPrintBoxes::RichTextBox9)).contains("BUENAVENTURA"));
        // A value must follow the label; the test without a copy expects the same box to end right
        // at it.
        EXPECT_FALSE(plain(comp.boxes.rtf(ResultPrintBoxes::RichTextBox8)).trimmed().endsWith("PRINT DATE:"));
    }
}

TEST_F(DbResultComposition, WithoutACopyTheFixedBlocksAreOfEmptyValuesAndTheRestAsItWas)
{
    // No writeCopy here. Boxes 9 and 7 and the body get marker texts first, so that overwriting
    // them with empty values would show.
    printing::ResultComposition comp;
    comp.propRevenueID = "NU";
    comp.boxes.assign(ResultPrintBoxes::RichTextBox9, "{\\rtf1 patient as before}");
    comp.boxes.assign(ResultPrintBoxes::RichTextBox7, "{\\rtf1 notice as before}");
    rtf::read("{\\rtf1 body as before}", comp.body);
    ASSERT_TRUE(print(comp));
    EXPECT_EQ(comp.body.toPlainText(), "body as before");
    EXPECT_EQ(plain(comp.boxes.rtf(ResultPrintBoxes::RichTextBox9)), "patient as before");
    EXPECT_EQ(plain(comp.boxes.rtf(ResultPrintBoxes::RichTextBox7)), "notice as before");
    EXPECT_TRUE(plain(comp.boxes.rtf(ResultPrintBoxes::RichTextBox2)).contains("SAINT DEMO GENERAL HOSPITAL"));
    // An empty reader still signs: the blocks are built, of empty names.
    EXPECT_FALSE(comp.boxes.rtf(ResultPrintBoxes::RichTextBox4).isEmpty());
    EXPECT_FALSE(comp.boxes.rtf(ResultPrintBoxes::RichTextBox6).isEmpty());
    EXPECT_EQ(plain(comp.boxes.rtf(ResultPrintBoxes::RichTextBox8)).trimmed(), "PRINT DATE:");
}

TEST_F(DbResultComposition, TheWindowsPrintLeavesItsEditorAndBlocksAsTheyWere)
{
    const QPointer<frmResultEntry> w = open("NU", "NU-240901", "V");
    ASSERT_TRUE(w);
    // This text differs from the one in the window, so it would be noticed if printing loaded the
    // copy into the editor.
    writeCopy("NU", "{\\rtf1 A text the window does not hold.}");
    const QString editor = w->printContext().body->toPlainText();
    const QString header = w->PrintBoxes().rtf(ResultPrintBoxes::RichTextBox2);
    frame().messages.expect("Do you want to Print this to PDF?", ui::Answer::No);
    ASSERT_TRUE(w->PrintResult("NU-240901", "100801", "1003"));
    EXPECT_EQ(w->printContext().body->toPlainText(), editor);
    EXPECT_EQ(w->PrintBoxes().rtf(ResultPrintBoxes::RichTextBox2), header);
    w->close();
}

// The template's ten texts land in their boxes with their backticks turned back; the values of
// the copy are placed as text, never read as RTF.
TEST_F(DbResultComposition, TheTemplatesTenTextsLandInTheirBoxes)
{
    // Leaves the row inserted below as the only template.
    db().execute("DELETE FROM radiology.tbPrintResultTemplate");
    // Paired by index with the boxes array below, so both must keep the same order: index 1,
    // Footer1, belongs to RichTextBox3, and index 7, Header2, to RichTextBox9. The body is the
    // tenth text and is checked apart.
    const char *columns[] = {"Header", "Footer1", "Footer2", "Footer3", "Footer4",
                             "Footer5", "Footer6", "Header2", "Header3"};
    demo::Row row = {{"RevenueID", "NU"}};
    for (const char *column : columns)
        row.push_back({column, QStringLiteral("{\\rtf1 %1 it`s <<Age>> <<RadiologistName>>}").arg(column)});
    insert("radiology.tbPrintResultTemplate", row);
    writeCopy("NU", "{\\rtf1 The copy`s text.}");
    // Pasted into the template as RTF, this age would lose its braces and turn bold; placed as
    // text, it reads exactly as stored.
    db().execute("UPDATE radiology.tbRadioResult SET Age = '46 {\\b1 bold}'");
    printing::ResultComposition comp;
    comp.propRevenueID = "NU";
    comp.propRequestnum = "NU-240901";
    // With false as the last argument the preview window opens and no PDF question is queued; the
    // next test passes true and has to answer it.
    ASSERT_TRUE(printing::PrintResultSP(comp, "NU-240901", "100801", "1003", false));
    const ResultPrintBoxes::Box boxes[] = {ResultPrintBoxes::RichTextBox2, ResultPrintBoxes::RichTextBox3,
                                           ResultPrintBoxes::RichTextBox4, ResultPrintBoxes::RichTextBox5,
                                           ResultPrintBoxes::RichTextBox6, ResultPrintBoxes::RichTextBox7,
                                           ResultPrintBoxes::RichTextBox8, ResultPrintBoxes::RichTextBox9,
                                           ResultPrintBoxes::RichTextBox10};
    // For Footer1 the expected text starts "Footer1 it's 46 {\b1 bold}". The radiologist's name is
    // expected without the "M.D." that the copy stores.
    for (std::size_t i = 0; i < std::size(boxes); ++i)
        EXPECT_EQ(plain(comp.boxes.rtf(boxes[i])),
                  QString(columns[i]) + " it's 46 {\\b1 bold} MARIA L. DELA CRUZ");
    EXPECT_EQ(comp.body.toPlainText(), "The copy's text.");
    EXPECT_TRUE(frame().windows.shown().contains("frmPreview"));
}

TEST_F(DbResultComposition, WithoutATemplateRowTheCompositionPrintsAsItIs)
{
    printing::ResultComposition comp;
    comp.propRevenueID = "NU";
    rtf::read("{\\rtf1 body as before}", comp.body);
    comp.boxes.assign(ResultPrintBoxes::RichTextBox3, "{\\rtf1 end as before}");
    // No copy of this user: the template has nothing to fill.
    frame().messages.expect("Do you want to Print this to PDF?", ui::Answer::No);
    // Having nothing to fill is not a failure: the call still returns true and prints the marker
    // texts set above.
    ASSERT_TRUE(printing::PrintResultSP(comp, "NU-240901", "100801", "1003", true));
    EXPECT_EQ(comp.body.toPlainText(), "body as before");
    EXPECT_EQ(plain(comp.boxes.rtf(ResultPrintBoxes::RichTextBox3)), "end as before");
}

} // namespace
