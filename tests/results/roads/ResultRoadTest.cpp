// The radiologist's road on the demo: "Results" on the main window, the worklist searched, RAMOS's
// pending chest film opened by a double-click, the result typed and drafted, opened again,
// verified with her password and printed from the preview to a PDF file; then MERCADO's verified
// film e-mailed from the worklist to a mail server on the loopback. At the end, what the pages
// say and what the database holds.
#include "results/entry/frmResultEntry.h"

#include "lookups/frmSearch.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/RichTextBox.h"
#include "reports/frmReport.h"
#include "results/history/frmPrevious.h"
#include "results/history/frmResultHistory.h"
#include "results/editor/ResultEditor.h"
#include "results/editor/frmSpellCheckWord.h"
#include "security/frmDeletePassword.h"
#include "shell/MainPanels.h"
#include "support/SmtpSink.h"
#include "support/windows/DemoProgram.h"
#include "support/windows/PrintedReports.h"
#include "support/windows/TemplateFolder.h"
#include "support/windows/WorkstationMailServer.h"
#include "worklists/WorklistSearch.h"
#include "worklists/frmStatusPatientList.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <optional>

namespace {

class DbResultRoad : public DbDemoProgram
{
protected:
    // The worklist as "Results" opens it, searched with its Search button.
    frmStatusPatientList &searchedWorklist()
    {
        frmMain &main = ui::form<frmMain>();
        if (!ui::isLoaded<frmStatusPatientList>() || !ui::form<frmStatusPatientList>().isVisible())
            press(main.Panels->cmdMain[0]);
        frmStatusPatientList &list = ui::form<frmStatusPatientList>();
        EXPECT_TRUE(list.isVisible());
        // The test's server clock is not the workstation's: the demo's lines are of another day.
        if (!list.chkAllDates->isChecked())
            clickBox(list.chkAllDates);
        QTest::mouseClick(list.cmdSearchPatients, Qt::LeftButton);
        return list;
    }
    static int rowOf(frmStatusPatientList &list, const QString &request)
    {
        return DbDemoProgram::rowOf(*list.grdRequest, worklist::Col::RequestNum, request);
    }
    static void pointAt(frmStatusPatientList &list, int row, bool twice)
    {
        clickCell(*list.grdRequest, row, worklist::Col::PatientName, twice);
    }
    // The line's result window, opened by a double-click on it (another than `besides`).
    QPointer<frmResultEntry> open(const QString &request, const frmResultEntry *besides = nullptr)
    {
        // A second window of a line is opened from the list as it stands: searched again, the
        // worklist shows the line as ongoing among the lines of another filter.
        frmStatusPatientList &list = besides ? ui::form<frmStatusPatientList>() : searchedWorklist();
        const int row = rowOf(list, request);
        EXPECT_GT(row, 0) << request.toStdString();
        if (row <= 0)
            return nullptr;
        pointAt(list, row, true);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *entry = qobject_cast<frmResultEntry *>(w);
                entry && entry != besides && entry->isVisible() && entry->propRequestnum == request) {
                activate(*entry);
                return entry;
            }
        ADD_FAILURE() << "no result window for " << request.toStdString();
        return nullptr;
    }
    // "Password Verification" answered with the radiologist's code and password, typed.
    static void answerHerPassword()
    {
        frame().windows.onShow<frmDeletePassword>([](frmDeletePassword &d) {
            d.txtUserID->setFocus();
            d.txtUserID->selectAll();
            QTest::keyClicks(d.txtUserID, QStringLiteral("1003"));
            d.txtPassword->setFocus();
            QTest::keyClicks(d.txtPassword, QStringLiteral("radio123"));
            QTest::keyClick(d.txtPassword, Qt::Key_Return);
        });
    }
    QString lineStatus(const QString &request)
    {
        return db().query("SELECT Status FROM radiology.tbXRRequest WHERE RequestNum = :r", {{":r", request}}).text(0, "Status");
    }
    // The mail server of the workstation's connection.ini, in a configuration folder of the test's.
    void mailServerAt(quint16 port) { m_mail.emplace(port); }

    // The program's folder, with the result templates the program ships.
    void programFolderWithResultTemplates() { printedreports::ship(m_program, {"RadioResult.rpt", "RadioResultx1.rpt"}); }

    TemplateFolder m_program;
    std::optional<WorkstationMailServer> m_mail;
};

// The text of a PDF file as pdftotext reads it.
QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(DbResultRoad, DraftedVerifiedPrintedAndEmailed)
{
    ASSERT_NO_FATAL_FAILURE(programFolderWithResultTemplates());
    ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1003"), QStringLiteral("radio123")));

    // Typed and drafted: the window closes and the worklist shows the line drafted.
    {
        const QPointer<frmResultEntry> w = open(QStringLiteral("XR-240001"));
        ASSERT_TRUE(w);
        // The technologist, found by name and chosen from the list with Enter.
        w->txtRadTech->setFocus();
        QTest::keyClicks(w->txtRadTech, QStringLiteral("Aquino"));
        QTest::keyClick(w->txtRadTech, Qt::Key_Return);
        ASSERT_TRUE(w->pctDoctors->isVisible());
        clickCell(*w->grdDoctors, 1, 1);
        EXPECT_EQ(w->txtRadTechID->text(), "4001");
        RichTextBox *text = w->editor->txtInterpretation;
        text->setFocus();
        QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(text, QStringLiteral(" Normal chest."));
        QTest::keyClick(text, Qt::Key_F5);
        EXPECT_FALSE(w && w->isVisible());
    }
    EXPECT_EQ(lineStatus("XR-240001"), "Y");
    {
        frmStatusPatientList &list = searchedWorklist();
        const int row = rowOf(list, "XR-240001");
        // Drafts are not among the pending lines the worklist lists by default.
        EXPECT_EQ(row, -1);
    }

    // Opened again with its draft, verified with her password and printed from the preview.
    QTemporaryDir out;
    const QString pdf = out.filePath("result.pdf");
    {
        frmStatusPatientList &list = ui::form<frmStatusPatientList>();
        clickBox(list.optDrafts);
        const QPointer<frmResultEntry> w = open(QStringLiteral("XR-240001"));
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->editor->txtInterpretation->toPlainText().contains("Normal chest."));
        EXPECT_EQ(w->txtRadTechID->text(), "4001");
        answerHerPassword();
        // The print dialog: the printer is a PDF file of the test's.
        frame().windows.onShow<frmReport>([&](frmReport &report) { printedreports::printToPdf(report, pdf); });
        QTest::keyClick(w->editor->txtInterpretation, Qt::Key_F4);
        frame().windows.verify();
        EXPECT_FALSE(w && w->isVisible());
    }
    const QString page = pdfText(pdf);
    for (const char *shown : {"RESULT", "MARIA L. DELA CRUZ", "RAMOS", "CHEST PA", "Normal chest."})
        EXPECT_TRUE(page.contains(QLatin1String(shown))) << shown << "\n" << page.toStdString();
    EXPECT_FALSE(page.contains("DRAFT"));
    EXPECT_EQ(lineStatus("XR-240001"), "V");
    const db::Recordset result =
        db().query("SELECT VerifyByID, Interpretation FROM radiology.tbRadiologyResults WHERE RequestNum = 'XR-240001'");
    EXPECT_EQ(result.text(0, "VerifyByID"), "1003");
    EXPECT_TRUE(result.text(0, "Interpretation").contains("Normal chest."));
    EXPECT_EQ(db().query("SELECT isReleased FROM radiology.tbXRResult WHERE RequestNum = 'XR-240001'").text(0, "isReleased"),
              "1")
        << "the printed verified result is released";

    // MERCADO's verified film e-mailed from the worklist: the message arrives with its PDF and
    // the line is released.
    SmtpSink sink;
    ASSERT_NO_FATAL_FAILURE(mailServerAt(sink.port()));
    frmStatusPatientList &list = ui::form<frmStatusPatientList>();
    clickBox(list.optVerified);
    searchedWorklist();
    const int row = rowOf(list, "XR-240007");
    ASSERT_GT(row, 0);
    pointAt(list, row, false);
    QTest::mouseClick(list.cmdESend, Qt::LeftButton);
    EXPECT_EQ(sink.conversations(), 1);
    const SmtpSink::Received mail = sink.received();
    EXPECT_TRUE(mail.delivered);
    EXPECT_EQ(mail.user, "radiology");
    EXPECT_TRUE(mail.data.contains("Content-Type: application/pdf"));
    EXPECT_EQ(db().query("SELECT isReleased FROM radiology.tbXRResult WHERE RequestNum = 'XR-240007'").text(0, "isReleased"),
              "1");
}

// The reader looks back from the result window, as the radiologist 1003 opens it from the
// worklist: RAMOS's drafted abdomen (XR-240006, "Drafts" ticked) opens with its stored text,
// reader and technologist and every save her rules give; "Draft History" lists her two earlier
// drafts, a double-click shows one, Esc closes. MERCADO's pending chest PA (XR-240003) "Prev
// Results" lists her X-ray, ultrasound and mammography results newest first; a double-click shows
// one's text with its apostrophes.
TEST_F(DbResultRoad, TheDraftsAndThePatientsEarlierResultsFromTheResultWindow)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1003"), QStringLiteral("radio123")));
    clickBox(searchedWorklist().optDrafts);
    {
        const QPointer<frmResultEntry> w = open(QStringLiteral("XR-240006"));
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->editor->txtInterpretation->toPlainText().contains("The patient's bowel gas pattern is non-obstructive."))
            << w->editor->txtInterpretation->toPlainText().toStdString();
        EXPECT_EQ(w->txtRadioID->text(), "D0007");
        EXPECT_EQ(w->txtRadTechID->text(), "1002");
        for (QPushButton *save : {w->cmdSave, w->cmdPrint, w->cmdSaveVerify, w->cmdPrintVerify})
            EXPECT_TRUE(save->isVisible() && save->isEnabled()) << save->text().toStdString();
        ASSERT_TRUE(w->cmdDraftHistory->isVisible());
        QStringList drafts;
        frame().windows.onShow<frmResultHistory>([&](frmResultHistory &h) {
            FlexGrid &grid = *h.grdList;
            for (int row = 1; row < grid.Rows(); ++row)
                drafts << grid.TextMatrix(row, 12);
            ASSERT_EQ(grid.Rows(), 3) << rowsShown(grid);
            clickRow(grid, 1, true);
            EXPECT_TRUE(h.txtInterpretation->Text().contains("Bowel gas pattern to be described.")
                        || h.txtInterpretation->Text().contains("non-obstructive"))
                << h.txtInterpretation->Text().toStdString();
            QTest::keyClick(&h, Qt::Key_Escape);
            EXPECT_FALSE(h.isVisible());
        });
        press(w->cmdDraftHistory);
        frame().windows.verify();
        EXPECT_EQ(drafts, (QStringList{"XR-240006", "XR-240006"}));
        w->close();
    }
    {
        const QPointer<frmResultEntry> w = open(QStringLiteral("XR-240003"));
        ASSERT_TRUE(w);
        press(w->cmdPreviousresult);
        frmPrevious &previous = ui::form<frmPrevious>();
        ASSERT_TRUE(previous.isVisible());
        EXPECT_EQ(previous.windowTitle(), "Previous Results ( " + w->txtPatientName->text() + " )");
        FlexGrid &grid = *previous.grdList;
        QStringList listed;
        for (int row = 1; row < grid.Rows(); ++row)
            listed << grid.TextMatrix(row, 10);
        // Her results of X-ray, ultrasound and mammography, each listed once, newest first.
        QStringList hers, sections;
        const db::Recordset stored = db().query(
            "SELECT RequestNum, RevenueID FROM radiology.tbRadiologyResults WHERE HospNum = '100103'");
        for (int i = 0; i < stored.count(); ++i)
            hers << stored.text(i, "RequestNum");
        QStringList sorted = listed;
        sorted.sort();
        hers.sort();
        EXPECT_EQ(sorted, hers);
        for (const QString &request : listed)
            if (!sections.contains(request.left(2)))
                sections << request.left(2);
        sections.sort();
        EXPECT_EQ(sections, (QStringList{"MM", "US", "XR"}));
        QDateTime before;
        for (const QString &request : listed) {
            const QDateTime saved = db().query("SELECT ResultDate FROM radiology.tbRadiologyResults WHERE RequestNum = :r",
                                               {{":r", request}})
                                        .dateTime(0, "ResultDate");
            if (before.isValid())
                EXPECT_LE(saved, before) << request.toStdString() << " listed after a result older than it";
            before = saved;
        }
        const int chest = DbDemoProgram::rowOf(grid, 10, QStringLiteral("XR-239004"));
        ASSERT_GT(chest, 0);
        clickCell(grid, chest, 10, true);
        EXPECT_TRUE(previous.txtInterpretation->Text().contains("the changes don't need a follow-up film"))
            << previous.txtInterpretation->Text().toStdString();
        previous.close();
        w->close();
    }
}

// "Spell Check" on a result typed into RAMOS's pending chest PA: "pnuemothorax" opens "Check Word
// Spelling" with the word as typed in "Replace With" and the words that sound like it, the
// closest at the top; a click on "pneumothorax" among the close matches puts it there, and
// "&Change" puts it in place of the word.
TEST_F(DbResultRoad, TheSpellCheckChangesAMisspeltWordForTheChosenOne)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1003"), QStringLiteral("radio123")));
    const QPointer<frmResultEntry> w = open(QStringLiteral("XR-240001"));
    ASSERT_TRUE(w);
    RichTextBox *text = w->editor->txtInterpretation;
    text->setFocus();
    QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(text, QStringLiteral("Lungs are clear. Small pnuemothorax."));
    ASSERT_TRUE(w->Spellcheck->isVisible());
    QStringList asked, closest;
    QString replaceWith;
    frame().windows.onShow<frmSpellCheckWord>([&](frmSpellCheckWord &d) {
        asked << d.txtBadWord->text();
        QTest::qWait(700);   // the suggestions load half a second after the dialog shows
        replaceWith = d.txtReplace->text();
        for (int i = 0; i < d.lstSuggestions->count(); ++i)
            closest << d.lstSuggestions->item(i)->text();
        const QList<QListWidgetItem *> match = d.lstLdMatches->findItems(QStringLiteral("pneumothorax"), Qt::MatchExactly);
        ASSERT_FALSE(match.isEmpty());
        d.lstLdMatches->scrollToItem(match.first());
        QTest::mouseClick(d.lstLdMatches->viewport(), Qt::LeftButton, {},
                          d.lstLdMatches->visualItemRect(match.first()).center());
        EXPECT_EQ(d.txtReplace->text(), "pneumothorax");
        press(d.cmdChange);
    });
    press(w->Spellcheck);
    for (int i = 0; i < 100 && asked.isEmpty(); ++i)
        QTest::qWait(20);
    frame().windows.verify();
    EXPECT_EQ(asked, QStringList{"pnuemothorax"});
    EXPECT_EQ(replaceWith, "pnuemothorax");
    ASSERT_FALSE(closest.isEmpty());
    EXPECT_EQ(closest.first(), "pneumothorax") << closest.join(' ').toStdString();
    EXPECT_EQ(text->toPlainText().trimmed(), "Lungs are clear. Small pneumothorax.");
    w->close();
}

// "Previe&w" as the demo's radiologist presses it on MERCADO's verified chest PA/lateral
// (XR-240007): her print copy of the result is written with its audit record, and the result
// template opens in the report window a doctor prints from, "Patient's Examination Result
// Viewing and Printing" (the demo prints in mode 0); closed unprinted, nothing is released.
TEST_F(DbResultRoad, PreviewOpensTheResultForTheDoctorToPrint)
{
    ASSERT_NO_FATAL_FAILURE(programFolderWithResultTemplates());
    ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1003"), QStringLiteral("radio123")));
    clickBox(searchedWorklist().optVerified);
    const QPointer<frmResultEntry> w = open(QStringLiteral("XR-240007"));
    ASSERT_TRUE(w);
    QString title;
    frame().windows.onShow<frmReport>([&](frmReport &report) {
        title = report.windowTitle();
        press(report.cmdClose);
    });
    press(w->cmdPrint1);
    frame().windows.verify();
    EXPECT_EQ(title, "Patient's Examination Result Viewing and Printing");
    const db::Recordset copy =
        db().query("SELECT HOSPNUM AS Hosp FROM radiology.tbRadioResult WHERE UserID = '1003'");
    ASSERT_EQ(copy.count(), 1);
    EXPECT_EQ(copy.text(0, "Hosp"), "100103");
    EXPECT_EQ(db().query("SELECT COALESCE(isReleased, '') AS r FROM radiology.tbXRResult WHERE RequestNum = 'XR-240007'")
                  .text(0, "r"),
              "")
        << "a preview closed unprinted releases nothing";
    if (w)
        w->close();
}

// Two result windows of RAMOS's pending chest film on the demo, typed side by side: the first
// verifies with her password; the second's verification after it is refused, naming who verified
// and when, his text still in his window; the database holds the first's text and verifier alone.
TEST_F(DbResultRoad, TheSecondWindowNeverVerifiesOverTheFirst)
{
    ASSERT_NO_FATAL_FAILURE(programFolderWithResultTemplates());
    ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1003"), QStringLiteral("radio123")));
    const auto typeInto = [](frmResultEntry &w, const QString &text) {
        w.txtRadTech->setFocus();
        QTest::keyClicks(w.txtRadTech, QStringLiteral("Aquino"));
        QTest::keyClick(w.txtRadTech, Qt::Key_Return);
        clickCell(*w.grdDoctors, 1, 1);
        RichTextBox *editor = w.editor->txtInterpretation;
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
    };
    const QPointer<frmResultEntry> first = open(QStringLiteral("XR-240001"));
    ASSERT_TRUE(first);
    // The line is hers already: the worklist asks before it opens a second window of it.
    frame().messages.expect("You have a current entry ongoing.", ui::Answer::Yes);
    const QPointer<frmResultEntry> second = open(QStringLiteral("XR-240001"), first);
    frame().messages.verify();
    ASSERT_TRUE(second);
    typeInto(*second, QStringLiteral(" Normal chest."));
    activate(*first);
    typeInto(*first, QStringLiteral(" Pneumothorax right."));

    answerHerPassword();
    QTest::keyClick(first->editor->txtInterpretation, Qt::Key_F3);
    frame().windows.verify();
    EXPECT_FALSE(first && first->isVisible());

    ASSERT_TRUE(second);
    activate(*second);
    frame().messages.expect("The result of this request was verified by Dela Cruz, Maria Lourdes on ");
    QTest::keyClick(second->editor->txtInterpretation, Qt::Key_F3);
    frame().messages.verify();
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(second->editor->txtInterpretation->toPlainText().contains("Normal chest."));

    const db::Recordset result = db().query(
        "SELECT VerifyByID, Interpretation FROM radiology.tbRadiologyResults WHERE RequestNum = 'XR-240001'");
    ASSERT_EQ(result.count(), 1);
    EXPECT_EQ(result.text(0, "VerifyByID"), "1003");
    EXPECT_TRUE(result.text(0, "Interpretation").contains("Pneumothorax right."));
    EXPECT_FALSE(result.text(0, "Interpretation").contains("Normal chest."));
    EXPECT_EQ(lineStatus("XR-240001"), "V");
    EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM radiology.tbXRResult WHERE RequestNum = 'XR-240001'").integer(0, "n"), 1);
    second->close();
}

// A long result pasted in (256 KB; IMAGING_ROAD_RESULT_KB asks for another size, and with it the
// times are checked too: a release build meets them at 5 MB), drafted, and opened again with
// "Drafts" ticked: the whole text shows, and keys typed at its end answer at once.
TEST_F(DbResultRoad, ALongPastedResultIsDraftedAndOpensWholeToBeTypedIn)
{
    const int kilobytes = qEnvironmentVariableIsSet("IMAGING_ROAD_RESULT_KB")
                              ? qEnvironmentVariableIntValue("IMAGING_ROAD_RESULT_KB")
                              : 256;
    const bool timed = qEnvironmentVariableIsSet("IMAGING_ROAD_RESULT_KB");
    QString pasted;
    for (int n = 0; pasted.size() < kilobytes * 1024; ++n) {
        pasted += QStringLiteral("Finding %1: the liver's size is normal and no focal lesion is seen. ").arg(n);
        if (n % 6 == 5)
            pasted += QLatin1Char('\n');
    }
    ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1003"), QStringLiteral("radio123")));
    {
        const QPointer<frmResultEntry> w = open(QStringLiteral("XR-240001"));
        ASSERT_TRUE(w);
        RichTextBox *text = w->editor->txtInterpretation;
        text->setFocus();
        text->clear();
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(text->toPlainText().size(), pasted.size());
        QTest::keyClick(text, Qt::Key_F5);
        EXPECT_FALSE(w && w->isVisible());
    }
    EXPECT_EQ(lineStatus("XR-240001"), "Y");

    frmStatusPatientList &list = searchedWorklist();
    clickBox(list.optDrafts);
    QElapsedTimer clock;
    clock.start();
    const QPointer<frmResultEntry> w = open(QStringLiteral("XR-240001"));
    ASSERT_TRUE(w);
    QApplication::processEvents();
    const qint64 opened = clock.elapsed();
    RichTextBox *text = w->editor->txtInterpretation;
    EXPECT_TRUE(text->toPlainText() == pasted) << "the draft does not show the whole text";
    QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
    qint64 slowest = 0;
    for (const char key : {' ', 'o', 'k'}) {
        clock.restart();
        QTest::keyClick(text, key);
        QApplication::processEvents();
        slowest = std::max(slowest, clock.elapsed());
    }
    EXPECT_TRUE(text->toPlainText().endsWith(QStringLiteral(" ok")));
    EXPECT_GT(w->editor->lblPageNum->text().toInt(), 1);
    if (timed) {
        std::printf("%d KB: opened in %lld ms, the slowest key %lld ms\n", kilobytes, opened, slowest);
        EXPECT_LT(opened, 3000);
        EXPECT_LT(slowest, 50);
    }
    w->close();
}

// MERCADO's verified chest PA/lateral (XR-240007), edited twice after its verification, opened
// by the radiologist from the worklist: "Show Versions" lists its versions under "Version",
// "Verify Date" and "Verified By"; a double-click shows the second read-only with its verifier
// and reason; "Close" ends the view and the list's "Close" gives the entry back. The button is
// "Hide Versions" while the list shows and "Show Versions" whenever it is hidden, however it went.
TEST_F(DbResultRoad, TheVersionsOfAVerifiedResult)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1003"), QStringLiteral("radio123")));
    clickBox(searchedWorklist().optVerified);
    const QPointer<frmResultEntry> w = open(QStringLiteral("XR-240007"));
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->cmdView->isEnabled());
    EXPECT_EQ(w->cmdView->text(), "Show Versions");
    press(w->cmdView);
    ASSERT_TRUE(w->pctPrevious->isVisible());
    EXPECT_EQ(w->cmdView->text(), "Hide Versions");
    FlexGrid &versions = *w->grdVersions;
    EXPECT_EQ(versions.TextMatrix(0, 1), "Version");
    EXPECT_EQ(versions.TextMatrix(0, 2), "Verify Date");
    EXPECT_EQ(versions.TextMatrix(0, 3), "Verified By");
    ASSERT_EQ(versions.Rows(), 3) << rowsShown(versions);
    const int second = DbDemoProgram::rowOf(versions, 1, QStringLiteral("2"));
    ASSERT_GT(second, 0) << rowsShown(versions);
    clickRow(versions, second, true);
    ASSERT_TRUE(w->pctResultVersion->isVisible());
    EXPECT_TRUE(w->txtPrevResult->Text().contains("the patient's heart")) << w->txtPrevResult->Text().toStdString();
    EXPECT_TRUE(w->txtPrevResult->Locked());
    EXPECT_EQ(w->txtVerifier->text(), "MARIA L. DELA CRUZ");
    EXPECT_EQ(w->txtReasonEdit->toPlainText(), "Compared with the film of last year.");
    EXPECT_FALSE(w->pctEntry->isEnabled()) << "the entry is held back while a version shows";
    press(w->cmdCloseVersion);
    EXPECT_FALSE(w->pctResultVersion->isVisible());
    EXPECT_TRUE(w->pctPrevious->isVisible());
    EXPECT_EQ(w->cmdView->text(), "Hide Versions");
    QTest::mouseClick(w->imgClosePrevious, Qt::LeftButton);
    EXPECT_FALSE(w->pctPrevious->isVisible());
    EXPECT_TRUE(w->pctEntry->isEnabled()) << "the list's Close gives the entry back";
    EXPECT_EQ(w->cmdView->text(), "Show Versions");

    // The button shows the list again and hides it.
    press(w->cmdView);
    EXPECT_TRUE(w->pctPrevious->isVisible());
    EXPECT_EQ(w->cmdView->text(), "Hide Versions");
    press(w->cmdView);
    EXPECT_FALSE(w->pctPrevious->isVisible());
    EXPECT_EQ(w->cmdView->text(), "Show Versions");
    w->close();
}

// The result window's staff and templates on RAMOS's pending chest PA (XR-240001), as the
// radiologist opens it from the worklist: the reader's "..." lists the doctors and VILLANUEVA
// (D0001) is picked; "Coded Temp." lists the X-ray templates that fit the exam, the reader and the
// patient (a woman: XF01; not CASTILLO's XC02 nor the spine's XL01); a row clicked and Enter put
// the template into the editor and its code beside "Normal Temp."; LATERAL in the panel's search
// box and "Normal Temp." put XN02 straight in. The referring physician's "..."
// offers the same doctors list: CASTILLO (D0002) is picked; the list cancelled leaves the row empty.
TEST_F(DbResultRoad, TheReaderTheTemplatesAndTheReferringPhysicianPicked)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1003"), QStringLiteral("radio123")));
    const QPointer<frmResultEntry> w = open(QStringLiteral("XR-240001"));
    ASSERT_TRUE(w);
    const auto pickFromList = [](const char *code) {
        frame().windows.onShow<frmSearch>([code](frmSearch &list) {
            if (!code) {
                press(list.cmdCancel);
                return;
            }
            ASSERT_NO_FATAL_FAILURE(clickRowShowing(*list.grdDispWindow, QLatin1String(code)));
            press(list.cmdSelect);
        });
    };

    pickFromList("D0001");
    press(w->cmdRadiologist);
    frame().windows.verify();
    EXPECT_EQ(w->txtRadioID->text(), "D0001");

    press(w->cmdCodedTemp);
    ASSERT_TRUE(w->pctInterpretations->isVisible());
    QStringList listed;
    int xn01 = -1;
    for (int row = 1; row < w->grdInterpretations->Rows(); ++row) {
        listed << w->grdInterpretations->TextMatrix(row, 2);
        if (listed.last() == QLatin1String("XN01"))
            xn01 = row;
    }
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"CXRN", "CXRP", "XC01", "XF01", "XN01"}));
    ASSERT_GT(xn01, 0);
    clickRow(*w->grdInterpretations, xn01);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(w->pctInterpretations->isVisible());
    EXPECT_EQ(w->txtInterpretationCode->text(), "XN01");
    EXPECT_TRUE(w->txtInterpretation->Text().contains(QStringLiteral("isn't enlarged"))) << w->txtInterpretation->Text().toStdString();

    // LATERAL typed in the panel's search box: one normal template of the reader fits, and "Normal
    // Temp." puts it straight into the editor.
    press(w->cmdCodedTemp);
    ASSERT_TRUE(w->pctInterpretations->isVisible());
    typeInto(w->txtInterpretSearch, QStringLiteral("LATERAL"));
    press(w->cmdNormalTemp);
    EXPECT_TRUE(w->txtInterpretation->Text().startsWith(QStringLiteral("CHEST PA/LATERAL"))) << w->txtInterpretation->Text().toStdString();

    pickFromList("D0002");
    press(w->cmdPhysician);
    frame().windows.verify();
    EXPECT_EQ(w->txtPhysicianID->text(), "D0002");
    EXPECT_EQ(w->txtRefPhysician->text(), "TERESA CASTILLO");
    pickFromList(nullptr);
    press(w->cmdPhysician);
    frame().windows.verify();
    EXPECT_EQ(w->txtPhysicianID->text(), "");
    EXPECT_EQ(w->txtRefPhysician->text(), "");
    w->close();
}

} // namespace
