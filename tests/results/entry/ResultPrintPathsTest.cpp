#include "results/entry/frmResultEntry.h"
#include "ResultWindowFixture.h"

#include "core/State.h"
#include "platform/ui/RichTextBox.h"
#include "reports/ReportLauncher.h"
#include "reports/frmReport.h"
#include "security/UserRights.h"
#include "support/ReportText.h"
#include "support/TestFrame.h"

#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What the result window prints, read from the page itself: the shipped result template run
// through the launcher, previewed in the report window or printed at once into a PDF file.
class DbResultPrintPaths : public DbResultWindow
{
protected:
    DbResultPrintPaths()
        : appPath(ModFunc::setAppPath(QStringLiteral(TEST_SOURCE_DIR))),
          previousPrinter(ModFunc::setDirectPrinter(&printer)),
          previousCheck(ModFunc::setPrinterCheck([] { return true; }))
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        core::state().ris.RisResultPrintMode = 0;
        // Her rights as her log-in loads them: she verifies and prints results.
        ModFunc::LoadUserRights();
    }
    ~DbResultPrintPaths() override
    {
        ModFunc::setDirectPrinter(previousPrinter);
        ModFunc::setPrinterCheck(previousCheck);
        ModFunc::setAppPath(appPath);
    }

    enum class Shown { Nothing, Preview, Printed };

    // Runs the command; the page's lines as the report window previewed them or the printer
    // printed them, empty when nothing was.
    QStringList printedBy(Shown shown, const std::function<void()> &command)
    {
        const QString pdf = folder.filePath(QStringLiteral("printed-%1.pdf").arg(++jobs));
        printer.setOutputFileName(pdf);
        QStringList lines;
        if (shown == Shown::Preview)
            frame().windows.onShow<frmReport>([&lines](frmReport &report) {
                if (report.document())
                    lines = reporttext::documentLines(*report.document());
                report.cmdClose->click();
            });
        command();
        frame().windows.verify();
        if (QFile::exists(pdf)) {
            EXPECT_EQ(shown, Shown::Printed);
            lines = reporttext::pdfText(pdf).split(QLatin1Char('\n'));
        }
        return lines;
    }

    db::Recordset copyOf(const QString &user)
    {
        return db().query("SELECT VerifierID, Verifier, CTNum FROM radiology.tbRadioResult WHERE UserID = :user",
                          {{":user", user}});
    }

    QString status(const QString &request)
    {
        return db().query("SELECT Status FROM radiology.tbRadiologyRequests WHERE RequestNum = :request "
                          "AND RevenueID = 'XR'",
                          {{":request", request}})
            .text(0, "Status");
    }

    QTemporaryDir folder;
    QPrinter printer{QPrinter::HighResolution};
    int jobs = 0;
    const QString appPath;
    QPrinter *const previousPrinter;
    const std::function<bool()> previousCheck;
};

bool hasLine(const QStringList &lines, const QString &text)
{
    for (const QString &line : lines)
        if (line.split(QStringLiteral(" | ")).contains(text))
            return true;
    return false;
}

bool mentions(const QStringList &lines, const QString &text)
{
    return lines.join(QLatin1Char('\n')).contains(text);
}

// Every way the window prints a result, on the demo's X-ray (verified by password, the plain
// result template): a verified result prints as "RESULT" with its verifier, written after the
// verification in its transaction; a draft as "DRAFT RESULT" with the draft notice and no
// verifier; a verification that does not happen prints nothing and writes no copy.
TEST_F(DbResultPrintPaths, EachPrintPathPrintsTheResultAsItIsStored)
{
    const QString verifiedBy = QStringLiteral("Verified by: MARIA L. DELA CRUZ, M.D.");
    const QString draftNotice =
        QStringLiteral("*Unofficial Result: This is a Draft Report and will not be used for diagnostic study.");
    struct Case
    {
        const char *name;
        const char *request, *status;
        std::function<void(frmResultEntry &)> act;   // the user's clicks, keys and answers
        Shown shown;
        const char *top;             // the page's title line; null: nothing printed
        bool namesVerifier;
        const char *copyVerifier;    // the print copy's verifier code; null: no copy
        const char *statusAfter;
    };
    const Case cases[] = {
        {"Verify & Print of her draft", "XR-240006", "Y",
         [](frmResultEntry &w) {
             answerPassword("1003", "radio123");
             QTest::mouseClick(w.cmdPrintVerify, Qt::LeftButton);
         },
         Shown::Preview, "RESULT", true, "D0007", "V"},
        {"Verify & Print of a pending line typed", "XR-240001", "X",
         [](frmResultEntry &w) {
             w.txtInterpretation->setTextRTF("{\\rtf1\\ansi Normal chest.\\par}");
             w.txtRadTechID->setText("1002");
             w.txtRadTech->setText("Santos, Jose Miguel");
             answerPassword("1003", "radio123");
             QTest::keyClick(w.txtInterpretation, Qt::Key_F4);
         },
         Shown::Preview, "RESULT", true, "D0007", "V"},
        {"Verify & Print with the password given up", "XR-240006", "Y",
         [](frmResultEntry &w) {
             answerPassword({});
             frame().messages.expect("Access Denied! Try Again?", ui::Answer::No);
             QTest::mouseClick(w.cmdPrintVerify, Qt::LeftButton);
         },
         Shown::Nothing, nullptr, false, nullptr, "Y"},
        {"Direct Print/Verify of the verified result", "XR-240007", "V",
         [](frmResultEntry &w) {
             answerPassword("1003", "radio123");
             QTest::keyClick(w.txtInterpretation, Qt::Key_F2);
         },
         Shown::Printed, "RESULT", true, "D0007", "V"},
        {"Direct Print/Verify of a draft without verifier", "XR-240006", "Y",
         [](frmResultEntry &w) {
             // Refused before any password is asked: the command confirms a verified result.
             frame().messages.expect("Fingerprint is not accepted. Unable to continue verifying the result.");
             w.cmdDirectPrintVerify->setEnabled(true);
             QTest::keyClick(w.txtInterpretation, Qt::Key_F2);
         },
         Shown::Nothing, nullptr, false, nullptr, "Y"},
        {"Draft & Print", "XR-240006", "Y",
         [](frmResultEntry &w) {
             w.txtInterpretation->setTextRTF("{\\rtf1\\ansi Bowel gas normal.\\par}");
             QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
         },
         Shown::Preview, "DRAFT RESULT", false, "", "Y"},
        {"Preview of the verified result", "XR-240007", "V", [](frmResultEntry &w) { QTest::mouseClick(w.cmdPrint1, Qt::LeftButton); },
         Shown::Preview, "RESULT", true, "D0007", "V"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db::Transaction undo(db());
        const QPointer<frmResultEntry> w = open("XR", c.request, c.status);
        ASSERT_TRUE(w);
        w->department.setup.SetupResultFormatted = false;
        const QStringList lines = printedBy(c.shown, [&] { c.act(*w); });
        frame().messages.verify();
        EXPECT_EQ(status(c.request), c.statusAfter);
        const db::Recordset copy = copyOf("1003");
        if (!c.top) {
            EXPECT_TRUE(lines.isEmpty()) << lines.join('\n').toStdString();
            EXPECT_TRUE(copy.empty());
        } else {
            EXPECT_TRUE(hasLine(lines, c.top)) << lines.join('\n').toStdString();
            EXPECT_FALSE(hasLine(lines, QLatin1String(c.top) == "RESULT" ? "DRAFT RESULT" : "RESULT"));
            EXPECT_EQ(mentions(lines, verifiedBy), c.namesVerifier) << lines.join('\n').toStdString();
            EXPECT_EQ(mentions(lines, draftNotice), !c.namesVerifier);
            ASSERT_EQ(copy.count(), 1);
            EXPECT_EQ(copy.text(0, "CTNum"), c.request);
            EXPECT_EQ(copy.text(0, "VerifierID"), c.copyVerifier);
        }
        if (w)
            w->close();
    }
}

// An apostrophe typed into the result is stored as a backtick, and every output shows the
// apostrophe the radiologist typed: the previewed template, the page preview's body and the page
// printed at once.
TEST_F(DbResultPrintPaths, EveryOutputShowsTheApostropheTyped)
{
    const QPointer<frmResultEntry> w = open("XR", "XR-240006", "Y");
    ASSERT_TRUE(w);
    w->department.setup.SetupResultFormatted = false;
    w->txtInterpretation->setTextRTF("{\\rtf1\\ansi \\par}");
    w->txtInterpretation->setFocus();
    QTest::keyClicks(w->txtInterpretation, "Mr O'Brien's film.");
    EXPECT_TRUE(w->txtInterpretation->Text().contains("O`Brien`s"));
    EXPECT_TRUE(w->printedBody()->toPlainText().contains("Mr O'Brien's film."));

    const QStringList previewed =
        printedBy(Shown::Preview, [&] { QTest::mouseClick(w->cmdPrint, Qt::LeftButton); });
    EXPECT_TRUE(mentions(previewed, "Mr O'Brien's film.")) << previewed.join('\n').toStdString();
    EXPECT_FALSE(mentions(previewed, "`"));
    EXPECT_TRUE(db().query("SELECT Interpretation FROM radiology.tbRadiologyResults WHERE RequestNum = 'XR-240006'")
                    .text(0, "Interpretation")
                    .contains("Mr O`Brien`s film."));

    const QPointer<frmResultEntry> again = open("XR", "XR-240006", "Y");
    ASSERT_TRUE(again);
    again->department.setup.SetupResultFormatted = false;
    EXPECT_TRUE(again->txtInterpretation->Text().contains("Mr O'Brien's film."));
    answerPassword("1003", "radio123");
    const QStringList verified =
        printedBy(Shown::Preview, [&] { QTest::mouseClick(again->cmdPrintVerify, Qt::LeftButton); });
    EXPECT_TRUE(mentions(verified, "Mr O'Brien's film.")) << verified.join('\n').toStdString();

    const QPointer<frmResultEntry> printed = open("XR", "XR-240006", "V");
    ASSERT_TRUE(printed);
    printed->department.setup.SetupResultFormatted = false;
    printed->txtInterpretation->setFocus();
    QTest::keyClick(printed->txtInterpretation, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(printed->txtInterpretation, " It's clear.");
    answerPassword("1003", "radio123");
    const QStringList direct = printedBy(Shown::Printed, [&] { QTest::keyClick(printed->txtInterpretation, Qt::Key_F2); });
    EXPECT_TRUE(mentions(direct, "It's clear.")) << direct.join('\n').toStdString();
    EXPECT_FALSE(mentions(direct, "`"));
    printed->close();
}

// Direct Print/Verify prints the page Verify & Print prints, at once: the patient by name, the
// requesting doctor and the verifier's signature; the printed result is released.
TEST_F(DbResultPrintPaths, DirectPrintVerifyNamesThePatientAndReleasesTheResult)
{
    const QPointer<frmResultEntry> w = open("XR", "XR-240007", "V");
    ASSERT_TRUE(w);
    w->department.setup.SetupResultFormatted = false;
    w->txtInterpretation->setTextRTF("{\\rtf1\\ansi Heart not enlarged.\\par}");
    answerPassword("1003", "radio123");
    const QStringList lines =
        printedBy(Shown::Printed, [&] { QTest::keyClick(w->txtInterpretation, Qt::Key_F2); });
    EXPECT_TRUE(mentions(lines, "Heart not enlarged.")) << lines.join('\n').toStdString();
    EXPECT_TRUE(mentions(lines, "MERCADO, ALMA")) << lines.join('\n').toStdString();
    EXPECT_TRUE(hasLine(lines, "LOURDES RIVERA PASCUAL")) << lines.join('\n').toStdString();
    EXPECT_TRUE(mentions(lines, "Verified by: MARIA L. DELA CRUZ, M.D.")) << lines.join('\n').toStdString();
    EXPECT_EQ(db().query("SELECT isReleased FROM radiology.tbXRResult WHERE RequestNum = 'XR-240007'")
                  .text(0, "isReleased"),
              "1");
    EXPECT_TRUE(db().query("SELECT Action FROM build_file.tbLogUserUpdate ORDER BY LogID DESC")
                    .text(0, "Action")
                    .startsWith("RELEASED VERIFIED RESULT"));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    w->close();
}

} // namespace
