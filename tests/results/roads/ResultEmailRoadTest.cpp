// The result e-mail on the demo, walked from the main window: the worklist's "Email" on MERCADO's
// verified chest film XR-240007 (her two addresses, an e-mail charge) on a workstation whose
// connection.ini has no [mail] says that no mail server is set up, and the line stays as it was
// stored; with a mail server the PDF that goes reads as the page her result's preview prints.
#include "support/ReportText.h"
#include "support/SmtpSink.h"
#include "support/windows/DemoProgram.h"
#include "support/windows/PrintedReports.h"
#include "support/windows/TemplateFolder.h"
#include "support/windows/WorklistLineOpening.h"
#include "support/windows/WorkstationMailServer.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DbResultEmailRoad : public DbDemoProgram
{
protected:
    // "Results" on the main window: the worklist searched for MERCADO's XR-240007 over all dates
    // and exams, and its line clicked.
    static void chooseMercadosFilm(frmStatusPatientList &worklist)
    {
        if (!worklist.chkAllDates->isChecked())
            clickBox(worklist.chkAllDates);
        if (!worklist.chkAllExams->isChecked())
            clickBox(worklist.chkAllExams);
        typeInto(worklist.txtAccession, QStringLiteral("XR-240007"));
        press(worklist.cmdSearchPatients);
        ASSERT_EQ(worklist.grdRequest->Rows(), 2) << rowsShown(*worklist.grdRequest);
        ASSERT_NO_FATAL_FAILURE(clickRow(*worklist.grdRequest, 1));
        EXPECT_EQ(worklist.grdRequest->TextMatrix(1, worklist::Col::RequestNum), "XR-240007");
    }
};

TEST_F(DbResultEmailRoad, EmailWithoutAMailServerSaysSoAndMarksNothing)
{
    TemplateFolder program;
    ASSERT_NO_FATAL_FAILURE(printedreports::ship(program, {"RadioResult.rpt", "RadioResultx1.rpt"}));
    // What the demo holds for the line: two addresses, an e-mail charge, a verified result.
    EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM radiology.tbRISPatientEmailAddresses "
                                        "WHERE HospNum = '100103'"))
                  .integer(0, "n"),
              2);
    const auto line = [this] {
        const db::Recordset rs = db().query(
            QStringLiteral("SELECT COALESCE(isReleased, '') AS r FROM radiology.tbXRResult WHERE RequestNum = 'XR-240007'"));
        return rs.empty() ? QStringLiteral("(none)") : rs.text(0, "r");
    };
    const QString before = line();
    ASSERT_NE(before, "(none)");

    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    QTest::mouseClick(ui::form<frmMain>().Panels->cmdMain[0], Qt::LeftButton);
    frmStatusPatientList &worklist = ui::form<frmStatusPatientList>();
    ASSERT_TRUE(worklist.isVisible());
    ASSERT_TRUE(worklist.cmdESend->isVisible() && worklist.cmdESend->isEnabled()) << "the worklist offers no Email";
    EXPECT_EQ(worklist.cmdESend->text(), "Email");
    ASSERT_NO_FATAL_FAILURE(chooseMercadosFilm(worklist));

    frame().messages.answerUnexpected(true);
    const std::size_t shownBefore = frame().messages.shown().size();
    press(worklist.cmdESend);
    QStringList told;
    for (std::size_t i = shownBefore; i < frame().messages.shown().size(); ++i)
        told << frame().messages.shown()[i].text;
    frame().messages.answerUnexpected(false);
    ASSERT_EQ(told.size(), 1) << told.join(" / ").toStdString();
    EXPECT_TRUE(told[0].contains(QStringLiteral("No mail server is set up"))) << told[0].toStdString();
    EXPECT_EQ(line(), before);
}

// The PDF attached to a message.
QByteArray attachedPdf(const QByteArray &message)
{
    const qsizetype at = message.indexOf("Content-Type: application/pdf");
    const qsizetype start = message.indexOf("\r\n\r\n", at) + 4;
    const qsizetype end = message.indexOf("\r\n--", start);
    return at < 0 ? QByteArray() : QByteArray::fromBase64(message.mid(start, end - start).replace("\r\n", ""));
}

// A result page's text, its print time left out (the two copies are made a moment apart).
QString pageText(const QString &pdf)
{
    return reporttext::pdfText(pdf).remove(QRegularExpression(QStringLiteral("Printed \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d [AP]M")));
}

// The radiologist e-mails MERCADO's verified XR-240007 from the worklist, then opens it and prints
// its preview: the subject names her and the film, the e-mailed PDF reads word for word as the
// printed page, her signature as its reader under the text in both.
TEST_F(DbResultEmailRoad, TheEmailedPdfReadsAsThePrintedPage)
{
    TemplateFolder program;
    ASSERT_NO_FATAL_FAILURE(printedreports::ship(program, {"RadioResult.rpt", "RadioResultx1.rpt"}));
    SmtpSink sink;
    const WorkstationMailServer server(sink.port());
    ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1003"), QStringLiteral("radio123")));

    QTest::mouseClick(ui::form<frmMain>().Panels->cmdMain[0], Qt::LeftButton);
    frmStatusPatientList &worklist = ui::form<frmStatusPatientList>();
    ASSERT_TRUE(worklist.isVisible());
    ASSERT_NO_FATAL_FAILURE(chooseMercadosFilm(worklist));
    press(worklist.cmdESend);
    frame().messages.verify();
    ASSERT_EQ(sink.conversations(), 1);
    // The subject names her and the examination, and ends there.
    EXPECT_TRUE(sink.received().data.contains("\r\nSubject: Email Result of MERCADO, ALMA REYES - [CHEST PA/LATERAL]\r\n"))
        << sink.received().data.left(600).toStdString();
    QTemporaryDir out;
    const QString emailed = out.filePath(QStringLiteral("emailed.pdf"));
    {
        QFile file(emailed);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(attachedPdf(sink.received().data));
    }

    const QString printed = out.filePath(QStringLiteral("printed.pdf"));
    {
        const QPointer<frmResultEntry> w = openLineFromTheWorklist(QStringLiteral("XR-240007"));
        ASSERT_TRUE(w);
        frame().windows.onShow<frmReport>([&](frmReport &report) { printedreports::printToPdf(report, printed); });
        press(w->cmdPrint1);
        frame().windows.verify();
        if (w)
            w->close();
    }

    const QString page = pageText(printed);
    for (const char *shown : {"MERCADO, ALMA REYES", "CHEST PA/LATERAL", "IMPRESSION: Resolving right lower lobe pneumonia.",
                              "DELA CRUZ, MARIA, M.D.", "Radiologist"})
        EXPECT_TRUE(page.contains(QLatin1String(shown))) << shown << "\n" << page.toStdString();
    EXPECT_EQ(pageText(emailed).toStdString(), page.toStdString());
}

} // namespace
