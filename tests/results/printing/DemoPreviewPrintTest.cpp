/*
 * Takes a demo result from its open window through print copy, composition, preview and printer,
 * once for a verified nuclear-medicine result and once for a draft CT. The fixture points the
 * application path at a temporary folder, sets print mode 3 and supplies a scripted printer whose
 * output can be read back as PDF text. The order matters: the copy is committed before it is
 * composed, and the preview form's key fields are filled before its pages are shown and printed.
 * Afterwards the printed text, the release mark in the result table, the user log and the
 * untouched editor text are checked.
 */
#include "results/entry/ResultWindowFixture.h"

#include "platform/rtf/StoredForm.h"
#include "platform/rtf/Writer.h"
#include "reports/ReportLauncher.h"
#include "results/printing/PrintCopy.h"
#include "results/printing/ResultComposition.h"
#include "results/printing/ResultPrintContext.h"
#include "results/printing/frmPreview.h"
#include "results/printing/modPrinting.h"
#include "support/ReportText.h"
#include "support/windows/ScriptedPrinters.h"
#include "support/TestFrame.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// The demo's BUENAVENTURA, her result window open, previewed and printed as the department
// does it in print mode 3: the print copy written, the preview's keys filled, the blocks
// composed and laid out into "Print Result", then its Print.
class DbDemoPreviewPrint : public DbResultWindow
{
protected:
    DbDemoPreviewPrint() : printers({"Office Laser"}, dir.path())
    {
        // The setter hands back the earlier path, which the destructor puts back so that later
        // tests do not look in a deleted temporary folder.
        m_previousApp = ModFunc::setAppPath(dir.path());
        core::state().ris.RisResultPrintMode = 3;
    }
    ~DbDemoPreviewPrint() override { ModFunc::setAppPath(m_previousApp); }

    // Declared before printers because members are built in declaration order and printers takes
    // dir.path() in its initialiser.
    QTemporaryDir dir;
    ScriptedPrinters printers;

private:
    QString m_previousApp;
};

TEST_F(DbDemoPreviewPrint, AVerifiedResultIsReleasedOnPrintADraftPrintsWithItsNotice)
{
    struct Case
    {
        const char *revenue, *request, *table, *printed, *released;
    };
    // The nuclear-medicine result must end with isReleased "1"; the CT draft must carry the
    // unofficial notice and stay unmarked.
    const Case cases[] = {
        {"NU", "NU-240901", "radiology.tbNucLogBook", "Homogeneous uptake", "1"},
        {"CT", "CT-240901", "radiology.tbCTResult", "*Unofficial Result", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.request);
        const QPointer<frmResultEntry> w = open(c.revenue, c.request);
        ASSERT_TRUE(w);
        // Taken once from the window and used for the copy, the preview's keys and the
        // composition, so that all three name the same request.
        const printing::ResultPrintContext window = w->printContext();
        const QString editor = window.body->toPlainText();
        {
            // The inner scope ends the transaction object before the preview is composed from the
            // committed copy.
            db::Transaction tx(db());
            printing::deleteCopies(db(), "1003", window.txtAdmNo);
            // The values go by position, 28 in all, so an empty one has to stay as a placeholder.
            // The 22nd is a doctor's ID for NU and empty for CT.
            printing::writeCopy(db(), {window.txtSname + ", " + window.txtFname + " " + window.txtMname,
                                       window.txtHospNo.trimmed(), window.txtDoctor + ", M.D.", window.txtTest,
                                       "MARRIED", window.txtAge, "FEMALE", window.txtAdmNo, window.txtTransNo,
                                       window.txtRoomNo, window.dtpExamDate.toString("MM/dd/yyyy HH:mm:ss"),
                                       rtf::toStored(rtf::write(*window.body)), window.txtRadio + ", M.D.", "", "", "",
                                       "", "1003", "", "Remarks", "", QString(c.revenue) == "NU" ? "D0007" : "", "",
                                       "", c.revenue, "", "", "0|0|0|0|0|0|0"});
            tx.commit();
        }
        frmPreview &p = ui::form<frmPreview>();
        p.txtReqNum->setText(window.txtTransNo);
        p.txtHospNum->setText(window.txtHospNo.trimmed());
        p.txtRevID->setText(window.propRevenueID);
        p.txtgtpe->setText(window.propGType);
        p.txtReqStat->setText(window.PropRequestStatus);
        p.txtUserid->setText("1003");
        p.txtrevType->setText(window.propGType);
        printing::ResultComposition composed;
        composed.propRevenueID = window.propRevenueID;
        composed.propRequestnum = window.txtTransNo;
        printing::ComposeFromCopy(composed, window.txtTransNo, window.txtHospNo.trimmed(), "1003", false);
        ASSERT_TRUE(modPrinting::PreviewResultPages(composed.boxes, composed.body, 1400, 1400, 1400, 1400,
                                                    window.propRevenueID, window.txtTransNo));

        // "Print Result", maximised at 100 %, one page.
        ASSERT_TRUE(p.isVisible());
        EXPECT_TRUE(p.windowState() & Qt::WindowMaximized);
        EXPECT_EQ(p.cboPercent->currentText(), "100%");
        EXPECT_EQ(p.Label2->text(), "Page 1 of 1");
        // At 200 % the page is wider and taller than its area: both bars scroll it.
        p.cboPercent->setCurrentIndex(0);
        // Index 0 of the percent list is 200 and index 17, chosen below, is 30.
        EXPECT_EQ(p.zoom(), 200);
        ASSERT_TRUE(p.hscPreview->isVisibleTo(&p));
        p.hscPreview->setValue(p.hscPreview->maximum());
        EXPECT_LT(p.twips(p.picChild).x(), 0);
        // The marker has to move along with the scrolled page, 640 twips from its left edge; two
        // pixels are allowed for rounding.
        EXPECT_NEAR(p.twips(p.picV1[1]).x(), p.twips(p.picChild).x() + 640, 2 * p.twipsPerPixel());
        p.cboPercent->setCurrentIndex(17);
        EXPECT_EQ(p.zoom(), 30);
        // Shrinking the page must also undo the earlier scroll to the maximum, or the small page
        // would stay shifted out of view.
        EXPECT_EQ(p.hscPreview->value(), 0);

        // The answer is queued before the click that raises the question; No sends the pages to
        // the scripted printer.
        frame().messages.expect("Do you want to Print this to PDF?", ui::Answer::No);
        p.btnPreview[0]->click();
        const QString text = reporttext::pdfText(printers.file("Office Laser"));
        EXPECT_TRUE(text.contains(c.printed)) << text.toStdString();
        // COALESCE turns a NULL mark into an empty string, so the draft's expectation holds
        // whether the column is NULL or empty.
        EXPECT_EQ(db().query(QStringLiteral("SELECT COALESCE(isReleased, '') AS r FROM %1 WHERE RequestNum = :r")
                                 .arg(c.table),
                             {{":r", c.request}})
                      .text(0, "r"),
                  c.released);
        // Exactly one log entry is expected for either request, the draft included, so the entry
        // does not follow the isReleased mark.
        EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM build_file.tbLogUserUpdate WHERE EmployeeID = '1003' "
                             "AND DepartmentCode = 'Result Print' AND Action = :a",
                             {{":a", "RELEASED VERIFIED RESULT{" + QString(c.request) + "}; HOSPNUM:100801"}})
                      .integer(0, "n"),
                  1);
        EXPECT_FALSE(p.isVisible());
        // The result window on screen kept its text.
        EXPECT_EQ(w->printContext().body->toPlainText(), editor);
        w->close();
    }
}

} // namespace
