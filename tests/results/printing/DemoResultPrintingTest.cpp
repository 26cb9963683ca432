/*
 * Checks printed results from the print copy and page layout through to the finished PDF. The
 * fixture redirects the application path to a temporary folder and loads the hospital's lines into
 * the shared state that the blocks and the report parameters read. The printing tests open a
 * result window, take its print context, write a print copy in a transaction and then compose
 * blocks or run the report template, so the copy has to be committed before anything is composed
 * from it. The PDFs are read back as text and, where placement matters, as boxes on the page.
 */
#include "results/entry/ResultWindowFixture.h"

#include "core/SiteLines.h"
#include "platform/rtf/Reader.h"
#include "platform/ui/RichTextBox.h"
#include "reports/ReportLauncher.h"
#include "results/printing/FormatRange.h"
#include "results/printing/Mod_PrintView.h"
#include "results/printing/PageLayout.h"
#include "results/printing/PrintCopy.h"
#include "results/printing/ResultBlocks.h"
#include "results/printing/ResultPrintBoxes.h"
#include "results/printing/ResultPrintContext.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/Report.h"
#include "platform/rtf/Writer.h"
#include "results/printing/ResultComposition.h"
#include "results/printing/ResultPages.h"
#include "results/printing/ResultReports.h"
#include "support/PlacedBoxes.h"
#include "support/windows/ScriptedPrinters.h"
#include "support/windows/ValueColumns.h"
#include "support/ReportText.h"
#include "support/TestFrame.h"

#include "support/OwnerOnly.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// The demo's printed results, with the site's lines as the start-up reads them.
class DbDemoResultPrinting : public DbResultWindow
{
protected:
    DbDemoResultPrinting()
    {
        // The earlier path is kept for the destructor; until then files looked up under the
        // application path are found in the test's own folder.
        m_previousApp = ModFunc::setAppPath(dir.path());
        const db::Recordset rs = db().query("SELECT Company, Address1, MainTelephones, DocumentControlCode "
                                            "FROM patient_data.tbHospitalInfo");
        // These lines live in global state, so they have to be in place before a test builds a
        // header or passes the hospital's name and address to the report.
        core::state().hospital.HospitalName = rs.text(0, "Company");
        core::state().hospital.HospitalAddress = rs.text(0, "Address1");
        core::siteLines().MainTelephones = rs.text(0, "MainTelephones");
        core::siteLines().DocumentControlCode = rs.text(0, "DocumentControlCode");
    }
    ~DbDemoResultPrinting() override { ModFunc::setAppPath(m_previousApp); }

    // Writes small plain images under the redirected application path. The content does not
    // matter, only that a readable file of the given name exists when a window opens.
    void addLogos(const QStringList &files)
    {
        // QImage::save does not create missing folders, so the path is made first.
        QDir(dir.path()).mkpath("reports/logos");
        for (const QString &file : files) {
            QImage logo(40, 40, QImage::Format_RGB32);
            logo.fill(Qt::darkGreen);
            logo.save(dir.filePath("reports/logos/" + file));
        }
    }

    QTemporaryDir dir;

private:
    QString m_previousApp;
};

// Only files named for QOVA are written, and they stay there for all three sites. The empty boxes
// of DEMO and ZIVE therefore show that the logos are picked by site code and that a missing file
// leaves its box empty.
TEST_F(DbDemoResultPrinting, TheWindowLoadsTheSitesLogosWhenItOpens)
{
    addLogos({"QOVA-1.png", "QOVA-2.png"});
    struct Case { const char *site; bool first, second; };
    for (const Case &c : {Case{"QOVA", true, true}, Case{"DEMO", false, false}, Case{"ZIVE", false, false}}) {
        SCOPED_TRACE(c.site);
        // Set before open, since the logos are loaded while the window opens; a change afterwards
        // would come too late for this window.
        core::state().hospital.SiteCode = c.site;
        const QPointer<frmResultEntry> w = open("XR", "XR-240007", "V");
        ASSERT_TRUE(w);
        // The negation turns "has some RTF" into a bool that can be compared with the expected
        // flag; box 11 stands for the first logo and box 12 for the second.
        EXPECT_EQ(!w->PrintBoxes().rtf(printing::ResultPrintBoxes::RichTextBox11).isEmpty(), c.first);
        EXPECT_EQ(!w->PrintBoxes().rtf(printing::ResultPrintBoxes::RichTextBox12).isEmpty(), c.second);
        w->close();
    }
}

// A print copy of the demo's verified nuclear-medicine result of BUENAVENTURA (a 28-character
// name), read back and composed into the blocks.
TEST_F(DbDemoResultPrinting, ADemoCopyReadsBackAndComposesTheBlocks)
{
    // The order of the 28 values is the contract with writeCopy, so an unused one is passed as an
    // empty string and not left out. The 8th and 9th are the admission and request numbers, the
    // 18th the user, by which the copy is deleted or read back below.
    const QVariantList values = {"BUENAVENTURA, MA. CARMELA DY", "100801", "PEDRO SANTOS, M.D.", "THYROID SCAN",
                                 "MARRIED", "46", "FEMALE", "2410801", "NU-240901", "201", "01/26/2026 08:30:00",
                                 "{\\rtf1 Normal thyroid scan.}", "MARIA L. DELA CRUZ, M.D.", "4 Sampaguita St.", "",
                                 "", "", "1003", "", "Remarks", "", "D0007", "", "", "NU", "01/26/2026",
                                 "", "0|0|0|0|0|0|0"};
    {
        db::Transaction tx(db());
        // Earlier copies of this user and admission go first, in the same transaction, so that the
        // read below meets only the copy written here.
        printing::deleteCopies(db(), "1003", "2410801");
        printing::writeCopy(db(), values);
        tx.commit();
    }
    const auto copy = printing::readCopy(db(), "NU-240901", "100801", "1003");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->text("dateToday"), "Mar 10 2026 12:00PM");
    // Dates come back as text with a month name and without the time: 01/26/2026 becomes "Jan 26
    // 2026".
    EXPECT_EQ(copy->text("ExDate"), "Jan 26 2026");
    EXPECT_EQ(copy->text("Transplant"), "IN-PATIENT");
    // The comma before the title comes back as a bar, "NAME, M.D." as "NAME|M.D.", which keeps
    // name and title apart for arrangeSignatures; name1 below is the part before the bar.
    EXPECT_EQ(copy->text("Radiologist"), "MARIA L. DELA CRUZ|M.D.");
    EXPECT_EQ(copy->text("Verifier"), "MARIA L. DELA CRUZ|M.D.");
    EXPECT_EQ(copy->text("ResDate").size(), 19);

    const printing::PatientNames names = printing::patientNames(db(), "NU-240901", "100801");
    // Guards the wrapping check that follows: the name must be long enough to break, and it is 28
    // characters, counting the comma, the full stop and the spaces.
    EXPECT_EQ(names.full.size(), 28);
    QTextDocument patient;
    rtf::read(printing::patientBlock(names, copy->text("Age"), copy->text("BirthDate"), copy->text("Sex"),
                                     copy->text("Doctor")),
              patient);
    // The name breaks between words: the first 25 characters stay on the label's line and "DY"
    // moves to the next one, behind a tab that lines it up with the value.
    EXPECT_TRUE(patient.toPlainText().startsWith("NAME\t      : BUENAVENTURA, MA. CARMELA\n\t        DY\n"))
        << patient.toPlainText().toStdString();
    EXPECT_TRUE(patient.toPlainText().contains("DOB\t      : 11/02/1979")) << patient.toPlainText().toStdString();
    const auto signatures = printing::arrangeSignatures(copy->text("Radiologist"), copy->text("Radiologist2"),
                                                        copy->text("Radiologist3"), copy->text("Verifier"), "NU");
    ASSERT_TRUE(signatures);
    EXPECT_EQ(signatures->name1, "MARIA L. DELA CRUZ");
}

// The demo's layout rows keep every rectangle and the page-number line on A4 and Letter paper,
// with the header's blocks above the body and the closing ones below it.
TEST_F(DbDemoResultPrinting, TheDemoLayoutsFitA4AndLetter)
{
    // The header text is the same for all papers, so it is read once and measured against each
    // layout in the loop.
    QTextDocument header;
    rtf::read(printing::headerBlock({"Saint Demo General Hospital", "12 Example Avenue, Demo City", "(02) 8123-4567"},
                                    "XR", false),
              header);
    // Carries only a resolution for measuring, that of a 96 dpi screen. QImage counts dots per
    // metre, hence the division by 0.0254, which gives 3780.
    QImage screen(10, 10, QImage::Format_RGB32);
    screen.setDotsPerMeterX(qRound(96 / 0.0254));
    screen.setDotsPerMeterY(qRound(96 / 0.0254));
    struct Paper { const char *name; int width, height; };
    // Sizes are in twips, 1440 to the inch: Letter is 12240 / 1440 = 8.5 by 15840 / 1440 = 11
    // inches. With preview or print and two departments this makes eight layouts.
    for (const Paper &paper : {Paper{"A4", 11906, 16838}, Paper{"Letter", 12240, 15840}})
        for (const bool forPrint : {false, true})
            for (const char *revenue : {"XR", "NU"}) {
                SCOPED_TRACE(std::string(paper.name) + (forPrint ? " print " : " preview ") + revenue);
                const auto record = printing::readLayoutRecord(db(), forPrint, revenue, "R1");
                ASSERT_TRUE(record);
                const printing::PageLayout l = printing::computeLayout(
                    {1400, 1400, 1400, 1400, paper.width, paper.height, double(paper.width), double(paper.height), 0,
                     0, forPrint, "DEMO"},
                    *record);
                EXPECT_TRUE(l.errors.isEmpty());
                // Also demands a positive width and height, so a collapsed or inverted rectangle
                // fails even when its corners lie on the paper.
                const auto onPaper = [&](const printing::TwipRect &r) {
                    return r.left >= 0 && r.top >= 0 && r.right <= paper.width && r.bottom <= paper.height
                           && r.left < r.right && r.top < r.bottom;
                };
                EXPECT_TRUE(onPaper(l.BodyRect));
                for (int b = 0; b < printing::LayoutBlockCount; ++b)
                    EXPECT_TRUE(onPaper(l.blocks[std::size_t(b)])) << b;
                // Keeps 2800 twips free below the frame for the page-number line, so the frame may
                // end at 13040 at most on Letter and at 14038 on A4.
                EXPECT_LE(l.FrameBottom + 2500 + 300, paper.height);
                using B = printing::LayoutBlock;
                // Touching is allowed: a closing block may start exactly where the body ends, but
                // not higher.
                for (const B below : {B::F1, B::F2, B::F3, B::F4, B::F5, B::F6})
                    EXPECT_GE(l.block(below).top, l.BodyRect.bottom) << int(below);
                // The header's text ends above the body.
                printing::TwipRect headerRoom = l.block(B::H);
                // The room is cut off at the top of the body, so header text that would run into
                // the body counts as not fitting even if the block's own rectangle is taller.
                headerRoom.bottom = l.BodyRect.top;
                // The result is the position the formatting reached; equal to the character count,
                // it means that no header text was left over.
                EXPECT_EQ(printing::formatRange(header, 0, headerRoom, screen, nullptr), printing::characterCount(header));
            }
}

// The demo's verified X-ray printed to the program's own PDF file: the patient, the result and
// the page line, in a file and folder its user's alone whatever the umask.
TEST_F(DbDemoResultPrinting, TheDemoResultPrintsToAPdfFile)
{
    // With a umask of 0 the system strips no permission bits, so the modes checked at the end can
    // only come from what the program itself asks for.
    const Umask umask(0);
    const QPointer<frmResultEntry> w = open("XR", "XR-240007", "V");
    ASSERT_TRUE(w);
    const printing::ResultPrintContext c = w->printContext();
    // These calls fill the window's print boxes, which PrintResultPages reads below, so they have
    // to come first.
    w->BuildHeaderBlock("XR", true);
    w->BuildPatientBlock({}, c.txtAge, "08/19/1962", "FEMALE", "PEDRO SANTOS, M.D.");
    w->BuildRequestBlock(c.txtHospNo.trimmed(), c.txtTransNo, c.txtRoomNo, "OUT-PATIENT", "XR", "", "", "", "", true);
    w->BuildEndOfReportBlock("Mar 10 2026 11:00AM");
    w->BuildFooterBlock("Mar 10 2026 12:00PM");
    // The test does not create Results_PDF itself; its mode is checked below together with the
    // file's.
    const QString path = dir.filePath("Results_PDF/100103_XRXR-240007.pdf");
    // Both the question and the save dialog are scripted before printing starts. Yes leads to the
    // dialog, which returns this path, and no printer is involved.
    frame().messages.expect("Do you want to Print this to PDF?", ui::Answer::Yes);
    frame().dialogs.expectSaveFile(path);
    ASSERT_TRUE(Mod_PrintView::PrintResultPages(w->PrintBoxes(), *c.body, 1400, 1400, 1400, 1400, "XR", "XR-240007",
                                                c.txtHospNo));
    const QString text = reporttext::pdfText(path);
    for (const char *line : {"MERCADO", "Right lower lobe opacity", "Page 1 of 1", "-END OF REPORT-", "DC-RAD-017"})
        EXPECT_TRUE(text.contains(line)) << line << "\n" << text.toStdString();
    // Read and write for the owner only; the folder also needs the owner's execute bit to be
    // entered, hence 0700.
    EXPECT_EQ(modeOf(path), mode_t(0600));
    EXPECT_EQ(modeOf(dir.filePath("Results_PDF")), mode_t(0700));
    w->close();
}

// The demo's MERCADO, her verified chest film (XR-239004) printed to PDF in each print mode, on
// the Letter paper of every site but one: no word over another, no rule through a line.
TEST_F(DbDemoResultPrinting, MercadosVerifiedResultPrintsWithNoWordOverAnotherInEveryMode)
{
    // Built on the same temporary folder, so the printer's output can be renamed within it at the
    // end of modes 2 and 3.
    ScriptedPrinters printers({"Office Laser"}, dir.path());
    const QPointer<frmResultEntry> w = open("XR", "XR-239004", "V");
    ASSERT_TRUE(w);
    const printing::ResultPrintContext window = w->printContext();
    const QString user = "1003";
    {
        db::Transaction tx(db());
        printing::deleteCopies(db(), user, window.txtAdmNo);
        // Written once, before the loop, under the user and admission number that the report
        // template also gets as parameters. The body goes in as RTF taken from the window's
        // document.
        printing::writeCopy(db(), printing::printCopyValues(window, rtf::write(*window.body), {user, "DEMO"}));
        tx.commit();
    }
    for (const int mode : {0, 1, 2, 3}) {
        SCOPED_TRACE(mode);
        const QString pdf = dir.filePath(QStringLiteral("mode%1.pdf").arg(mode));
        if (mode < 2) {
            // Modes 0 and 1 print the result template.
            report::Report r = report::Report::load(TEST_SOURCE_DIR "/reports/RadioResult.rpt");
            // Parameters are matched by position, the first being left empty. The two subreports
            // take their own parameter by name: the reader's ID and the technologist's ID, trimmed
            // of padding.
            r.setParameters({QString(), core::state().hospital.HospitalName, core::state().hospital.HospitalAddress,
                             user, window.txtAdmNo, window.BirthDate});
            r.subreport("Signature.rpt").setParameter("DoctorID", window.txtRadioID.trimmed());
            r.subreport("TechSignature.rpt").setParameter("EmployeeID", window.txtRadTechID.trimmed());
            report::writePdf(r.run(db()), pdf);
        } else {
            printing::ResultComposition c;
            c.propRevenueID = "XR";
            c.propRequestnum = window.txtTransNo;
            c.PropHospNum = window.txtHospNo.trimmed();
            if (mode == 2) {
                // Mode 2 composes from the template and can report failure, so it is asserted;
                // mode 3 composes from the copy and returns nothing to test.
                ASSERT_TRUE(printing::ComposeFromTemplate(c, window.txtTransNo, window.txtHospNo.trimmed(), user, true));
            } else {
                printing::ComposeFromCopy(c, window.txtTransNo, window.txtHospNo.trimmed(), user, true);
            }
            // On A4 (the one site's paper) and on Letter, each value stands with its label.
            for (const int width : {11906, 12240}) {
                const auto record = printing::readLayoutRecord(db(), true, "XR", window.txtTransNo);
                ASSERT_TRUE(record);
                // Pairs the height with the width: 11906 goes with A4's 16838, and the only other
                // width, 12240, with Letter's 15840.
                const int height = width == 11906 ? 16838 : 15840;
                const printing::PageLayout layout = printing::computeLayout(
                    {1400, 1400, 1400, 1400, width, height, double(width), double(height), 0, 0, true, "DEMO"}, *record);
                // One pixel is enough, since the image only lends its resolution. At 1200 dpi a
                // dot is 1.2 twips, against 15 at 96 dpi, so rounding hardly shifts the measured
                // lines.
                QImage measure(1, 1, QImage::Format_RGB32);
                measure.setDotsPerMeterX(qRound(1200 / 0.0254));
                measure.setDotsPerMeterY(qRound(1200 / 0.0254));
                printing::PageRun run(c.boxes, c.body, layout, measure);
                // The labels to look for depend on the print mode, so they are fetched for the
                // current one and checked block by block.
                for (const auto &[block, labels] : valuecolumns::labelsOf(mode)) {
                    const QStringList misplaced = valuecolumns::misplacedValues(run.blockLines(block), labels,
                                                                                run.layout().block(block).right, 20);
                    EXPECT_TRUE(misplaced.isEmpty()) << width << " " << int(block) << ":\n"
                                                     << misplaced.join('\n').toStdString();
                }
            }
            // Queued after the measuring and just before the print that asks it; No sends the
            // pages to the scripted printer instead of a save dialog.
            frame().messages.expect("Do you want to Print this to PDF?", ui::Answer::No);
            ASSERT_TRUE(Mod_PrintView::PrintResultPages(c.boxes, c.body, 1400, 1400, 1400, 1400, "XR",
                                                        window.txtTransNo, window.txtHospNo.trimmed()));
            // Modes 2 and 3 print to the same printer file, so it is moved to the mode's own name
            // at once. From here on all four modes are checked through the same path.
            QFile::rename(printers.file("Office Laser"), pdf);
        }
        const QString text = reporttext::pdfText(pdf);
        for (const char *shown : {"MERCADO", "The lungs are clear"})
            EXPECT_TRUE(text.contains(shown)) << shown << "\n" << text.toStdString();
        // DELA CRUZ read and verified it: no other doctor signs it, and no draft notice.
        EXPECT_FALSE(text.contains("VILLANUEVA")) << text.toStdString();
        for (const char *draft : {"DRAFT RESULT", "Unofficial Result"})
            EXPECT_FALSE(text.contains(draft)) << draft << "\n" << text.toStdString();
        const std::vector<placedboxes::Page> pages = placedboxes::ofPdf(pdf);
        ASSERT_FALSE(pages.empty());
        // Only the composed modes put the signatures side by side. The signer's surname word
        // "DELA" is looked up on the last page and must occur twice, at the same height within 1
        // and more than 100 apart, so one signature printed over the other would fail.
        if (mode >= 2) {
            // The reader signs beside the verifier, on one line.
            std::vector<QRectF> signers;
            for (const placedboxes::Text &t : pages.back().texts)
                if (t.text == "DELA")
                    signers.push_back(t.box);
            ASSERT_EQ(signers.size(), 2u) << text.toStdString();
            EXPECT_NEAR(signers[0].top(), signers[1].top(), 1);
            EXPECT_GT(std::abs(signers[0].left() - signers[1].left()), 100);
        }
        for (size_t p = 0; p < pages.size(); ++p) {
            // Run for all modes and pages; the list is empty when no words overlap and no rule
            // crosses a line of text.
            const QStringList faults = placedboxes::faults(pages[p], 1);
            EXPECT_TRUE(faults.isEmpty()) << "page " << p + 1 << ":\n" << faults.join('\n').toStdString();
        }
    }
    w->close();
}

// A verified result prints the verifier it stores and the request's own date, whatever the
// window's reader box names and whatever date its date box shows (the result's, once a stored
// result is loaded): MERCADO's film, requested two days before DELA CRUZ verified it, with
// another doctor in the reader box.
TEST_F(DbDemoResultPrinting, AVerifiedResultPrintsItsStoredVerifierAndTheRequestsDate)
{
    // Moves the request to 5 March before the window opens, so that its date differs from the one
    // the window will show for the stored result.
    db().execute("UPDATE radiology.tbXRRequest SET TransDate = :when WHERE RequestNum = 'XR-239004'",
                 {{":when", QDateTime(QDate(2026, 3, 5), QTime(9, 30))}});
    const QPointer<frmResultEntry> w = open("XR", "XR-239004", "V");
    ASSERT_TRUE(w);
    // A copy that is not const: the reader is changed in it below while the window's own fields
    // stay as they are.
    printing::ResultPrintContext window = w->printContext();
    // Guards the test's premise. If the date box already showed 5 March, the date checks below
    // could not tell the request's date from the window's.
    EXPECT_FALSE(window.txtTransDate.startsWith("03/05/2026")) << window.txtTransDate.toStdString();
    // ID and name are changed together, because the copy takes its values from this context and
    // the signature subreport gets the ID.
    window.txtRadioID = "D0001";
    window.txtRadio = "RAMON VILLANUEVA";
    const QString user = "1003";
    {
        db::Transaction tx(db());
        printing::deleteCopies(db(), user, window.txtAdmNo);
        printing::writeCopy(db(), printing::printCopyValues(window, rtf::write(*window.body), {user, "DEMO"}));
        tx.commit();
    }
    const auto copy = printing::readCopy(db(), window.txtTransNo, window.txtHospNo.trimmed(), user);
    ASSERT_TRUE(copy);
    // The day is the request's and the time is dropped: 9:30 is stored above and 12:00AM comes
    // back. A one-digit day is padded with a second space.
    EXPECT_EQ(copy->text("TransaDate"), "Mar  5 2026 12:00AM");
    // The verifier is the stored one although the context now names another doctor, while the next
    // check shows that the reader does follow the context.
    EXPECT_EQ(copy->text("Verifier"), "MARIA L. DELA CRUZ|M.D.");
    EXPECT_TRUE(copy->text("Radiologist").startsWith("RAMON VILLANUEVA")) << copy->text("Radiologist").toStdString();

    // Print mode 3: the request block's date requested, the verifier's signature, no draft notice.
    printing::ResultComposition c;
    c.propRevenueID = "XR";
    printing::ComposeFromCopy(c, window.txtTransNo, window.txtHospNo.trimmed(), user, true);
    const auto plain = [&](printing::ResultPrintBoxes::Box box) { return c.boxes.box(box).toPlainText(); };
    EXPECT_TRUE(plain(printing::ResultPrintBoxes::RichTextBox10).contains(": Mar  5 2026"))
        << plain(printing::ResultPrintBoxes::RichTextBox10).toStdString();
    EXPECT_TRUE(plain(printing::ResultPrintBoxes::RichTextBox5).contains("MARIA L. DELA CRUZ"))
        << plain(printing::ResultPrintBoxes::RichTextBox5).toStdString();
    // This box holds the draft notice, so for a verified result nothing but blanks may be left in
    // it.
    EXPECT_EQ(plain(printing::ResultPrintBoxes::RichTextBox7).trimmed(), "");

    // The result template (print modes 0 and 1).
    const QString pdf = dir.filePath("template.pdf");
    report::Report r = report::Report::load(TEST_SOURCE_DIR "/reports/RadioResult.rpt");
    r.setParameters({QString(), core::state().hospital.HospitalName, core::state().hospital.HospitalAddress, user,
                     window.txtAdmNo, window.BirthDate});
    // Gets the changed reader's ID on purpose: the "Verified by" line expected below must still
    // name the stored verifier.
    r.subreport("Signature.rpt").setParameter("DoctorID", window.txtRadioID.trimmed());
    r.subreport("TechSignature.rpt").setParameter("EmployeeID", window.txtRadTechID.trimmed());
    report::writePdf(r.run(db()), pdf);
    const QString text = reporttext::pdfText(pdf);
    EXPECT_TRUE(text.contains("Verified by: MARIA L. DELA CRUZ, M.D.")) << text.toStdString();
    // The template writes the request's date in figures, where the composed block above has "Mar
    // 5 2026".
    EXPECT_TRUE(text.contains("03/05/2026")) << text.toStdString();
    for (const char *draft : {"DRAFT RESULT", "Unofficial Result"})
        EXPECT_FALSE(text.contains(draft)) << draft;
    w->close();
}

} // namespace
