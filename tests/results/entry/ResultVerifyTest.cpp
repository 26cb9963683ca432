/*
 * Runs the verify, draft and print commands of the result window on demo X-ray lines and checks
 * what they leave in the line, the stored result, the audit records, the version history, the
 * print copies and the report calls. A test opens a window, sets the switches on that window's own
 * department, queues the expected messages and the answers to dialogs, and only then runs the
 * command. The tables are read back afterwards, because a refusal must leave them as they were.
 * Cases that write are mostly wrapped in a transaction so the next one finds the demo's rows
 * again, while the session and hospital settings live in memory and are reset by hand.
 */
#include "results/entry/frmResultEntry.h"
#include "ResultWindowFixture.h"

#include "core/State.h"
#include "support/AdministratorLogIn.h"
#include "platform/crypto/PasswordHash.h"
#include "lookups/frmSearch.h"
#include "platform/components/Components.h"
#include "platform/components/DeptUser.h"
#include "platform/components/frmDeptUserLogin.h"
#include "platform/fingerprint/Readers.h"
#include "platform/fingerprint/SimulatedReader.h"
#include "platform/ui/RichTextBox.h"
#include "reports/ReportLauncher.h"
#include "results/printing/frmPreview.h"
#include "security/frmDeletePassword.h"
#include "security/FingerMatch.h"
#include "security/frmFingerPrintScan.h"
#include "support/Rows.h"
#include "support/TestFrame.h"
#include "support/windows/RecordingReportSink.h"
#include "support/RowsInPlace.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {

// The three lines stand for the three states a window can be opened in: status Y for the draft, X
// for the pending line without a result and V for the verified one. The status is passed to open
// beside the number, so a test that verifies the draft and opens it again passes V.
const char *const Drafted = "XR-240006";
const char *const Pending = "XR-240001";
const char *const Verified = "XR-240007";

enum class Command { Verify, VerifyPrint, DraftPrint, Draft };

// The result window's verifications on the demo: X-ray verifies by password and, where a test
// says so, prints through the formatted template; RAMOS (100101, admission 2410001) owns the pending and drafted lines.
class DbResultVerify : public DbResultWindow
{
protected:
    // The path is switched in the member initializer, before a test opens a window, and what
    // setAppPath hands back is kept so the destructor can set it again.
    DbResultVerify() : appPath(ModFunc::setAppPath(QStringLiteral(TEST_SOURCE_DIR))) {}
    ~DbResultVerify() override
    {
        // The simulated readers are local to the test bodies and are gone by the time the fixture
        // is destroyed. Clearing the pointer here keeps a later test from reaching a reader that
        // no longer exists.
        fingerprint::setReader(nullptr);
        ModFunc::setAppPath(appPath);
    }
    const QString appPath;   // the program's templates are the repository's

    // Calls the click handlers directly, so whether a button is enabled or shown plays no part. A
    // test that cares about the way to the command sends the key instead.
    static void run(frmResultEntry &w, Command command)
    {
        switch (command) {
        case Command::Verify: w.cmdSaveVerify_Click(); break;
        case Command::VerifyPrint: w.cmdPrintVerify_Click(); break;
        case Command::DraftPrint: w.cmdPrint_Click(); break;
        case Command::Draft: w.cmdSave_Click(); break;
        }
    }

    // Replaces the whole text by a small RTF document. The words go in unescaped, so a backslash
    // or a brace in them would be read as RTF. An empty text still gives a valid document, with
    // one empty paragraph.
    static void type(frmResultEntry &w, const QString &text)
    {
        w.txtInterpretation->setTextRTF(QStringLiteral("{\\rtf1\\ansi %1\\par}").arg(text));
    }

    // One string for each record, employee, department and action, in the order of LogID. Because
    // new records come last, a test takes the size before the command and reads what was added
    // with mid().
    QStringList audits()
    {
        QStringList rows;
        const db::Recordset rs = db().query("SELECT EmployeeID, DepartmentCode, Action FROM build_file.tbLogUserUpdate "
                                            "ORDER BY LogID");
        for (int i = 0; i < rs.count(); ++i)
            rows << rs.text(i, "EmployeeID") + QLatin1Char(' ') + rs.text(i, "DepartmentCode") + QLatin1Char(' ')
                        + rs.text(i, "Action");
        return rows;
    }

    // The left join keeps the request when it has no stored result, as the pending line does, so
    // its status can be read before and after a first save. Only the XR section is read, even when
    // a test has switched the window to another one.
    db::Recordset line(const QString &request)
    {
        return db().query("SELECT l.Status, l.verifiedby, r.VerifyByID, r.Interpretation, r.EditCount "
                          "FROM radiology.tbRadiologyRequests l LEFT JOIN radiology.tbRadiologyResults r "
                          "ON r.RequestNum = l.RequestNum AND r.RevenueID = l.RevenueID "
                          "WHERE l.RequestNum = :request AND l.RevenueID = 'XR'",
                          {{":request", request}});
    }

    static QString demoFinger(int index)
    {
        return QLatin1String(fingerprint::SimulatedReader::DemoFingers[index].first);
    }
    // The administrator 1001's right index enrolled beside the radiologist's (the demo's).
    QString enrolHisFinger()
    {
        const QString his = demoFinger(1);
        insert("radiology.tbFingerPrint",
               {{"empnum", "1001"}, {"FingerPrint", fingerprint::SimulatedReader::templateOf(his)}, {"Finger", "RI"}});
        return his;
    }

    // Counts the copies of every user and admission, so a test that expects 0 also rules out a
    // copy written under someone else.
    qint64 printCopies()
    {
        return db().query("SELECT COUNT(*) AS n FROM radiology.tbRadioResult").integer(0, "n");
    }
};

// The doctors' pick list a refusal opens, closed without a choice.
void closeThePickList()
{
    // The handler is registered ahead of the command, because the list opens while that command is
    // still running.
    frame().windows.onShow<frmSearch>([](frmSearch &list) { list.cmdCancel->click(); });
}

// The two records a verification writes, joined by a bar just as the tests join the added audits.
// The default numbers are those of RAMOS; the verified line belongs to another patient and passes
// its own.
QString savedAudits(const char *hosp = "100101", const char *adm = "2410001")
{
    return QStringLiteral("1003 XRAY SAVE EDITED RESULT; HOSPNUM:%1 ;IDNUM:%2|1003 XRAY SAVE/PRINT EDITED RESULT; "
                          "HOSPNUM:%1 ;IDNUM:%2")
        .arg(QLatin1String(hosp), QLatin1String(adm));
}

// Verify, Verify & Print and Draft & Print over the lines' states, texts and readers: a refusal
// writes nothing and keeps the window open; a verification stores the result as hers with both
// audit records in its transaction, logs, prints by the department's template and closes.
TEST_F(DbResultVerify, TheCommandsVerifyOrRefuseByTheLinesState)
{
    // A null status_after marks a refusal and sends the case down the branch that expects nothing
    // written. An empty text is not the same as a null one: it is typed all the same and leaves an
    // editor without words.
    struct Case
    {
        const char *name;
        Command command;
        const char *request, *status;
        const char *text;   // typed over the editor's; null keeps it
        std::function<void(frmResultEntry &)> meanwhile;
        std::vector<const char *> messages;
        const char *status_after;   // the line's status after; null: nothing written
        QString audits = {};
        QStringList reports = {};
    };
    // Only the request number differs between the cases, so it is the one place left open. Preview
    // and printing show up as separate calls, an open with the parameters and a show.
    const QString formatted = QStringLiteral("open RadioResult_Formatted.rpt RADIOLOGY [%1|XR||||||2410001|XR]");
    // The two cases about the official reader belong together: capitals with blanks round them are
    // refused and small letters pass, so the name is trimmed but its case counts.
    const Case cases[] = {
        {"a draft verified as it is", Command::Verify, Drafted, "Y", nullptr, {}, {}, "V", savedAudits()},
        {"a pending line typed, verified and printed", Command::VerifyPrint, Pending, "X", "Normal chest.", {}, {},
         "V", savedAudits(),
         {formatted.arg(Pending), "show Patient's Examination Result Viewing and Printing preview"}},
        {"an empty text", Command::Verify, Pending, "X", "", {},
         {"No result has been inputed. Please input result and continue saving the result."}, nullptr},
        {"a verified result left as it was", Command::Verify, Verified, "V", nullptr, {},
         {"The result hasn't been altered. Unable to continue saving the result."}, nullptr},
        {"For Official as the reader", Command::Verify, Drafted, "Y", nullptr,
         [](frmResultEntry &w) { w.txtRadiologist->setText(" FOR OFFICIAL "); },
         {"Please change the 'For Official' to RADIOLOGIST."}, nullptr},
        {"for official in small letters passes", Command::Verify, Drafted, "Y", nullptr,
         [](frmResultEntry &w) { w.txtRadiologist->setText("for official"); }, {}, "V", savedAudits()},
        {"no reader", Command::Verify, Drafted, "Y", nullptr,
         [](frmResultEntry &w) {
             // Emptying the code is enough for the refusal, although the reader's name is still in
             // its box. The refusal then opens the pick list, which has to be answered for the
             // command to return.
             w.txtRadioID->clear();
             closeThePickList();
         },
         {"Please fill-in the entry for the RADIOLOGY."}, nullptr},
        {"a technologist's name emptied", Command::VerifyPrint, Drafted, "Y", nullptr,
         [](frmResultEntry &w) { w.txtRadTech->setText("  "); },
         {"Please fill up the entry for the Radiologic Technologist."}, nullptr},
        {"a verified result edited past the limit", Command::Verify, Verified, "V", "Changed.",
         [this](frmResultEntry &w) {
             // Opened so: the window showed the count it is refused by.
             db().execute("UPDATE radiology.tbRadiologyResults SET EditCount = 4 WHERE RequestNum = 'XR-240007'");
             // The table and the window must hold the same count for the limit to be what refuses
             // the save. 4 is one past the 3 the message names.
             w.LoadedResult.editCount = 4;
         },
         {"Cannot edit verified result more than 3 times. Please contact IT Department for setting assistance."},
         nullptr},
        {"ZIVE without a file number", Command::VerifyPrint, Drafted, "Y", nullptr,
         [](frmResultEntry &w) {
             // The site code turns on the rule and the emptied box breaks it. The code is shared
             // by later windows too, so the loop clears it at the start of each pass.
             core::state().hospital.SiteCode = "ZIVE";
             w.txtFileNo->clear();
         },
         {"Please fill-up the the file number."}, nullptr},
        {"BIRNOX without an encoder", Command::Verify, Drafted, "Y", nullptr,
         [](frmResultEntry &) {
             core::state().hospital.SiteCode = "BIRNOX";
             closeThePickList();
         },
         {"Please fill-in the entry for the ENCODER."}, nullptr},
        {"a pending line drafted meanwhile is never verified over the draft", Command::Verify, Pending, "X",
         "Normal chest.",
         [this](frmResultEntry &) {
             // The row appears after the window loaded the line as pending, so the window knows of
             // no result. It names nobody as its author, which is why the message speaks of
             // another user.
             db().execute("INSERT INTO radiology.tbRadiologyResults (RequestNum, RevenueID, Interpretation) "
                          "VALUES ('XR-240001', 'XR', 'Elsewhere')");
         },
         {"The result of this request was saved as a draft by another user after this window opened it."}, nullptr},
        {"draft and print", Command::DraftPrint, Drafted, "Y", "Bowel gas normal.", {}, {}, "Y",
         "1003 XRAY SAVE EDITED RESULT; HOSPNUM:100101 ;IDNUM:2410001",
         {formatted.arg(Drafted), "show  preview"}},
        {"draft and print of a result verified meanwhile", Command::DraftPrint, Drafted, "Y", "Bowel gas normal.",
         [this](frmResultEntry &) {
             // The verifier is set behind the window's back while it still shows a draft. The
             // expected message breaks off before the name, since a part of the text is enough for
             // a match.
             db().execute("UPDATE radiology.tbRadiologyResults SET VerifyByID = '1001' WHERE RequestNum = 'XR-240006'");
         },
         {"The result of this request was verified by"}, nullptr},
        {"draft and print unchanged", Command::DraftPrint, Drafted, "Y", nullptr, {},
         {"The result hasn't been altered. Unable to continue saving the result."}, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share three lines. The first one verifies the draft and a later one opens it
        // as a draft again, which works only if the pass is rolled back.
        db::Transaction undo(db());
        // The site code is kept in memory and the rollback doesn't touch it, so the ZIVE and
        // BIRNOX cases would carry their rules into the next pass.
        core::state().hospital.SiteCode.clear();
        const QStringList auditsBefore = audits();
        const QString statusBefore = line(c.request).text(0, "Status");
        const QPointer<frmResultEntry> w = open("XR", c.request, c.status);
        ASSERT_TRUE(w);
        w->department.setup.SetupResultFormatted = true;
        if (c.text)
            type(*w, c.text);
        // The pending line and the verified one come without a technologist.
        if (w->txtRadTechID->text().isEmpty()) {
            // Filled only when empty, so a draft keeps the technologist it was stored with.
            // Without one, Verify & Print would be refused before it came to what the case is
            // about.
            w->txtRadTechID->setText("1002");
            w->txtRadTech->setText("Santos, Jose Miguel");
        }
        // Runs after the text and the technologist are filled in, so a case that empties a field
        // has the last word. It also runs after the window has loaded, which makes a change to the
        // tables look like another user's.
        if (c.meanwhile)
            c.meanwhile(*w);
        // Only a case that goes through to a verification queues a password. Draft & Print asks
        // for none, and the refused cases stop without one being given.
        if (c.status_after && c.command != Command::DraftPrint)
            answerPassword("1003", "radio123");
        for (const char *text : c.messages)
            frame().messages.expect(text);
        // Takes the report calls as text from here to the end of the pass, so the list holds those
        // of this case alone.
        RecordingReportSink reports;
        run(*w, c.command);
        frame().messages.verify();
        frame().windows.verify();
        const db::Recordset after = line(c.request);
        QStringList added = audits().mid(auditsBefore.size());
        // A refusal is checked on all sides: the window is still there, the line keeps its status,
        // no audit record was added and no report was opened. The window is then closed so that it
        // doesn't stay beside the next one.
        if (!c.status_after) {
            ASSERT_TRUE(w);
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(after.text(0, "Status"), statusBefore);
            EXPECT_TRUE(added.isEmpty()) << added.join('\n').toStdString();
            EXPECT_TRUE(reports.calls.isEmpty());
            w->close();
            continue;
        }
        // A closed window may be hidden or already deleted, which leaves the pointer null. Both
        // count as closed.
        EXPECT_FALSE(w && w->isVisible());
        EXPECT_EQ(after.text(0, "Status"), c.status_after);
        EXPECT_EQ(added.join('|').toStdString(), c.audits.toStdString());
        EXPECT_EQ(reports.calls.join('\n').toStdString(), c.reports.join('\n').toStdString());
        // Looks for the words inside the stored text, since what is stored is the whole RTF and
        // not just what was typed.
        if (c.text) {
            EXPECT_TRUE(after.text(0, "Interpretation").contains(c.text));
        }
        // A verification names the verifier twice, on the request line and on the stored result,
        // and the two must agree. A draft leaves the result without a verifier.
        if (QLatin1String(c.status_after) == QLatin1String("V")) {
            EXPECT_EQ(after.text(0, "verifiedby"), "1003");
            EXPECT_EQ(after.text(0, "VerifyByID"), "1003");
            EXPECT_TRUE(userLog().contains(
                QStringLiteral("Click Save and Verify Retrieve and Inquiry Result: 100101 and Trans#: %1; ").arg(c.request)));
        } else {
            EXPECT_EQ(after.text(0, "VerifyByID"), "");
        }
        // This log line is expected after each accepted command, Draft & Print included, while the
        // one about Save and Verify above is looked for only after a verification.
        EXPECT_TRUE(
            userLog().contains(QStringLiteral("Click Print and Verify Exam Result of 100101 and Trans#: %1; ").arg(c.request)));
        // The formatted template writes no print copy.
        EXPECT_EQ(printCopies(), 0);
    }
}

// A refusal for a missing person opens the pick list for that person; where the hospital
// requires an exam date, an empty picker refuses every save. Nothing is written.
TEST_F(DbResultVerify, RefusalsOpenThePickListOrAskForTheExamDate)
{
    // The doctors are picked in a window of their own, the search list, while the technologists
    // are listed in a panel of the result window. None is for a refusal that offers no list.
    enum class Pick { None, Radiologists, NucMedPhysicians, Technologists };
    struct Case
    {
        const char *name;
        Command command;
        std::function<void(frmResultEntry &)> setup;
        const char *message;
        Pick pick;
    };
    // Clears the name with the code, so nothing is left from which the reader could be taken. For
    // the technologist the name alone decides.
    const auto noReader = [](frmResultEntry &w) {
        w.txtRadioID->clear();
        w.txtRadiologist->clear();
    };
    const auto noTechnologist = [](frmResultEntry &w) { w.txtRadTech->clear(); };
    // An unticked box with the picker at its minimum is how the window holds no date. The
    // requirement is turned on here, after opening, so the case doesn't depend on how the picker
    // was set up when the line was loaded.
    const auto noExamDate = [](frmResultEntry &w) {
        core::state().ris.RisRequireExamDate = true;
        w.chkExamDate->setChecked(false);
        w.dtpExamDate->setDateTime(w.dtpExamDate->minimumDateTime());
    };
    const Case cases[] = {
        {"Verify without reader", Command::Verify, noReader, "Please fill-in the entry for the RADIOLOGY.", Pick::Radiologists},
        {"Verify without nuclear-medicine physician", Command::Verify,
         [&](frmResultEntry &w) {
             noReader(w);
             // The section is changed on the open window. It alters both the wording of the
             // refusal and the doctors offered, from radiologists to nuclear-medicine physicians.
             w.propRevenueID = "NU";
         },
         "Please fill-in the entry for the NucMed Physician.", Pick::NucMedPhysicians},
        {"Verify & Print without technologist", Command::VerifyPrint, noTechnologist,
         "Please fill up the entry for the Radiologic Technologist.", Pick::Technologists},
        {"Verify at BIRNOX without encoder", Command::Verify,
         [](frmResultEntry &) { core::state().hospital.SiteCode = "BIRNOX"; },
         "Please fill-in the entry for the ENCODER.", Pick::Radiologists},
        {"Draft & Print at KELDOS without reader", Command::DraftPrint,
         [&](frmResultEntry &w) {
             core::state().hospital.SiteCode = "KELDOS";
             noReader(w);
         },
         "Please fill up the entry for the RADIOLOGIST. ", Pick::Radiologists},
        {"Draft & Print at KELDOS without technologist", Command::DraftPrint,
         [&](frmResultEntry &w) {
             core::state().hospital.SiteCode = "KELDOS";
             noTechnologist(w);
         },
         "Please fill up the entry for the Radiologic Technologist.", Pick::Technologists},
        {"Draft without nuclear-medicine physician", Command::Draft,
         [&](frmResultEntry &w) {
             noReader(w);
             w.propRevenueID = "NU";
         },
         "Please fill up the entry for the NucMed Physician.", Pick::NucMedPhysicians},
        {"Verify without exam date", Command::Verify, noExamDate, "Please Enter Exam Date.", Pick::None},
        {"Draft & Print without exam date", Command::DraftPrint, noExamDate, "Please Enter Exam Date.", Pick::None},
        {"Draft without exam date", Command::Draft, noExamDate, "Please Enter Exam Date.", Pick::None},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        core::state().hospital.SiteCode.clear();
        // Both settings are shared, so they go back to their plain values before each case turns
        // on its own. The tables need no rollback here, because each case is refused.
        core::state().ris.RisRequireExamDate = false;
        const QPointer<frmResultEntry> w = open("XR", Drafted, "Y");
        ASSERT_TRUE(w);
        // Changes the text, so the refusal for an unaltered result cannot come in place of the one
        // tested. The same words are looked for afterwards to show that they were not stored.
        type(*w, "Bowel gas normal.");
        c.setup(*w);
        const QStringList before = audits();
        // The doctors' pick list is the search list over the section's doctors; she closes it.
        QString listed;
        if (c.pick == Pick::Radiologists || c.pick == Pick::NucMedPhysicians)
            frame().windows.onShow<frmSearch>([&listed](frmSearch &list) {
                // The procedure behind the list tells which doctors it offers. It is compared
                // after the command, and stays empty when no search window was expected.
                listed = list.Query.procedure();
                list.cmdCancel->click();
            });
        frame().messages.expect(c.message);
        run(*w, c.command);
        frame().messages.verify();
        frame().windows.verify();
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(line(Drafted).text(0, "Status"), "Y");
        EXPECT_FALSE(line(Drafted).text(0, "Interpretation").contains("Bowel gas normal."));
        EXPECT_EQ(audits(), before);
        if (c.message == QLatin1String("Please Enter Exam Date.")) {
            EXPECT_EQ(frame().messages.shown().back().title, "Vezarorizi Ruzader Azaduz");
        }
        EXPECT_EQ(listed, c.pick == Pick::Radiologists       ? "radiology.spRadio_SearchRadiologists"
                          : c.pick == Pick::NucMedPhysicians ? "radiology.spRadio_SearchNucMed"
                                                             : "");
        // The panel may show for a missing technologist only; a missing doctor must not open it
        // beside the search list.
        EXPECT_EQ(w->pctDoctors->isVisibleTo(w), c.pick == Pick::Technologists);
        if (c.pick == Pick::Technologists) {
            EXPECT_EQ(w->lblDoctors->text(), "Technologists");
        }
        w->close();
    }
}

// The exam date picker: a stored result without exam date opens it empty with its check box;
// ticking gives the server's day and the save stores it; a date held at opening hides the box.
TEST_F(DbResultVerify, TheExamDatePickerMayBeEmpty)
{
    core::state().ris.RisRequireExamDate = true;
    // The date is taken out before the window opens, since the state of the picker and its check
    // box is settled while the result is loaded.
    db().execute("UPDATE radiology.tbXRResult SET ExamDate = NULL WHERE RequestNum = 'XR-240006'");
    const QPointer<frmResultEntry> w = open("XR", Drafted, "Y");
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->hasExamDate());
    EXPECT_TRUE(w->chkExamDate->isVisibleTo(w));
    EXPECT_FALSE(w->chkExamDate->isChecked());
    EXPECT_EQ(w->dtpExamDate->text().trimmed(), "");
    // Queued once although Verify is pressed twice. The first press is refused for the missing
    // date before the password is asked, so the answer is still waiting for the second.
    answerPassword("1003", "radio123");
    frame().messages.expect("Please Enter Exam Date.");
    w->cmdSaveVerify_Click();
    frame().messages.verify();
    QTest::mouseClick(w->chkExamDate, Qt::LeftButton);
    EXPECT_TRUE(w->hasExamDate());
    EXPECT_EQ(w->dtpExamDate->date(), QDate(2026, 3, 10));
    w->cmdSaveVerify_Click();
    frame().windows.verify();
    EXPECT_EQ(line(Drafted).text(0, "Status"), "V");
    EXPECT_EQ(db().query("SELECT ExamDate FROM radiology.tbXRResult WHERE RequestNum = 'XR-240006'")
                  .dateTime(0, "ExamDate")
                  .date(),
              QDate(2026, 3, 10));

    // Opened again, the result holds the date it was verified with.
    const QPointer<frmResultEntry> dated = open("XR", Drafted, "V");
    ASSERT_TRUE(dated);
    EXPECT_TRUE(dated->hasExamDate());
    EXPECT_EQ(dated->dtpExamDate->date(), QDate(2026, 3, 10));
    // A date that came with the result can't be unticked: the box is hidden, so the stored date
    // can be changed but not emptied with it.
    EXPECT_FALSE(dated->chkExamDate->isVisibleTo(dated));
    dated->close();
}

// Enter in the technologist's box lists the technologists and does nothing else: no button of
// the window answers it.
TEST_F(DbResultVerify, EnterInTheTechnologistBoxOnlyListsTheTechnologists)
{
    // The file number frame, with its buttons, is shown.
    core::state().ris.RisUseFileNumber = true;
    const QPointer<frmResultEntry> w = open("XR", Drafted, "Y");
    ASSERT_TRUE(w);
    w->txtRadTech->clear();
    QTest::keyClicks(w->txtRadTech, "San");
    QTest::keyClick(w->txtRadTech, Qt::Key_Return);
    // No window and no message was queued, so Enter may open neither. The technologists appear in
    // the panel inside the result window.
    frame().windows.verify();
    EXPECT_TRUE(frame().messages.shown().empty());
    EXPECT_TRUE(w->pctDoctors->isVisibleTo(w));
    EXPECT_EQ(w->lblDoctors->text(), "Technologists");
    EXPECT_TRUE(w->isVisible());
}

// The password step: only the verifier himself passes; another employee or a closed dialog is
// asked to try again, and the session's user never changes.
TEST_F(DbResultVerify, ThePasswordMustBeTheVerifiersOwn)
{
    // The script queues messages and dialog answers in the order in which the password step is to
    // meet them; the command itself is the same in each case.
    struct Case
    {
        const char *name;
        std::function<void()> script;
        bool verified;
    };
    const Case cases[] = {
        {"another employee, then herself",
         [] {
             // The administrator's password is a good one, so the dialog accepts it. The step
             // still fails because 1001 is not the user of the session, and Yes opens the dialog a
             // second time for the radiologist.
             answerPassword("1001", "admin123");
             frame().messages.expect("ID Mismatched. Try Again?", ui::Answer::Yes);
             answerPassword("1003", "radio123");
         },
         true},
        {"another employee, given up",
         [] {
             answerPassword("1001", "admin123");
             frame().messages.expect("ID Mismatched. Try Again?", ui::Answer::No);
         },
         false},
        {"the dialog closed",
         [] {
             // An empty answer closes the dialog without an entry, which gives another message
             // than a mismatch of employees.
             answerPassword({});
             frame().messages.expect("Access Denied! Try Again?", ui::Answer::No);
         },
         false},
        {"a wrong password, then the dialog closed",
         [] {
             // The dialog itself reports the wrong password and stays open, and closing it then
             // counts as access denied. The two messages therefore come in this order from one
             // dialog.
             frame().messages.expect("User Name or Password may not be valid!");
             answerPassword("1003", "wrong");
             frame().messages.expect("Access Denied! Try Again?", ui::Answer::No);
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db::Transaction undo(db());
        const QPointer<frmResultEntry> w = open("XR", Drafted, "Y");
        ASSERT_TRUE(w);
        c.script();
        w->cmdSaveVerify_Click();
        frame().messages.verify();
        frame().windows.verify();
        EXPECT_EQ(core::state().session.CurrentUser.employeecode, "1003");
        EXPECT_EQ(line(Drafted).text(0, "Status"), c.verified ? "V" : "Y");
        if (!c.verified) {
            EXPECT_TRUE(w && w->isVisible());
            // Only the questions of the verify step are held to this title and icon. The message
            // about the wrong password comes from the dialog and is passed over.
            for (const ui::Message &m : frame().messages.shown())
                if (m.text.contains("Try Again?")) {
                    EXPECT_EQ(m.title, "Vezarorizi Ruzader Azaduz");
                    EXPECT_EQ(m.icon(), ui::Exclamation);
                }
            w->close();
        }
    }
}

// The password is checked for the window's department, not the session's: a verification list
// that names the session's department does not reach X-ray.
TEST_F(DbResultVerify, ThePasswordIsCheckedForTheWindowsDepartment)
{
    // The session and the window now name different departments, which is the only way to tell
    // which of the two the password is checked for.
    core::state().department.CurrentRevenueID2 = QStringLiteral("US");
    putInPlace(db(), "DELETE FROM radiology.tbVerifyRights WHERE EmployeeId = '1003'");
    // Ultrasound's Gtype only; X-ray's is 1.
    db().execute("INSERT INTO radiology.tbVerifyRights (EmployeeId, Access, isActive) VALUES ('1003', '|3', '1')");
    const QPointer<frmResultEntry> w = open("XR", Drafted, "Y");
    ASSERT_TRUE(w);
    // The password is the right one for 1003 and passes in other tests. It is refused here because
    // her list holds 3 and the window asks for 1; a check for the session's department would have
    // let her through.
    frame().messages.expect("User Name or Password may not be valid!");
    answerPassword("1003", "radio123");
    frame().messages.expect("Access Denied! Try Again?", ui::Answer::No);
    w->cmdSaveVerify_Click();
    frame().messages.verify();
    EXPECT_EQ(line(Drafted).text(0, "Status"), "Y");
}

// Without an identity step the acting user verifies: the logged-in radiologist, or the
// administrator who logs in where the department asks for one.
TEST_F(DbResultVerify, WithoutIdentityStepTheActingUserVerifies)
{
    {
        // The first half verifies the draft, and the second half needs it as a draft again, so the
        // first is rolled back when its block ends.
        db::Transaction undo(db());
        const QPointer<frmResultEntry> w = open("XR", Drafted, "Y");
        ASSERT_TRUE(w);
        w->department.setup.SetupVerifyByPassword = false;
        w->cmdSaveVerify_Click();
        EXPECT_FALSE(w && w->isVisible());
        EXPECT_EQ(line(Drafted).text(0, "VerifyByID"), "1003");
        // One verification without an identity step leaves this line in the log twice.
        EXPECT_EQ(userLog().count("Click Print and Verify Exam Result of 100101 and Trans#: XR-240006; "), 2);
    }
    components::globals().DeptUser = std::make_unique<components::DeptUser>();
    const QPointer<frmResultEntry> w = open("XR", Drafted, "Y");
    ASSERT_TRUE(w);
    w->department.setup.SetupVerifyByPassword = false;
    // With the password step off and the login on, the save asks for an administrator. That person
    // and not the radiologist at the desk becomes the acting user of the verification.
    w->department.setup.SetupLoginID = true;
    frame().windows.onShow<frmDeptUserLogin>([](frmDeptUserLogin &d) {
        QTest::keyClicks(d.txtEmployeeCode, "1001");
        QTest::keyClicks(d.txtPassword, "admin123");
        d.cmdOK->click();
    });
    w->cmdSaveVerify_Click();
    frame().windows.verify();
    // The result and the audit record both name 1001. The session's user must still be 1003
    // afterwards, since the approval holds for this one save.
    EXPECT_EQ(line(Drafted).text(0, "VerifyByID"), "1001");
    EXPECT_EQ(audits().last(), "1001 XRAY SAVE/PRINT EDITED RESULT; HOSPNUM:100101 ;IDNUM:2410001");
    // The approval ends with the verification.
    EXPECT_EQ(core::state().session.AdminEmployeeCode, "");
    EXPECT_EQ(core::state().session.CurrentUser.employeecode, "1003");
}

// Where only radiologists update results, the verifier needs a doctor record, and where a
// doctor may not verify another's findings, the reader must be himself.
TEST_F(DbResultVerify, TheDoctorTest)
{
    // Each case sets the two switches, the user at the desk and the reader. onlyRadiologist turns
    // the doctor test on, and sameUser lifts the part of it about another doctor's findings.
    struct Case
    {
        const char *name;
        bool onlyRadiologist, sameUser;
        const char *user, *reader;
        const char *message;   // null: verified
    };
    // D0007 is the doctor record of 1003. She may not verify D0001's findings when the first
    // switch is on and the second off, and may with any other pair tried here. 1001 has no doctor
    // record, so he is refused even where another's findings are allowed.
    const Case cases[] = {
        {"no doctor test", false, false, "1003", "D0001", nullptr},
        {"her own findings", true, false, "1003", "D0007", nullptr},
        {"another doctor's findings", true, false, "1003", "D0001",
         "You are about to verify MARIA LOURDES DELA CRUZ's findings. Unable to continue."},
        {"another doctor's findings where allowed", true, true, "1003", "D0001", nullptr},
        {"a verifier without doctor record", true, true, "1001", "D0007",
         "The user who's trying to verify the result is not distinguised as a doctor by the system."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db::Transaction undo(db());
        // Set before the window opens, and set anew in each pass because the rollback covers only
        // the database. With the password step off below, this user is the one who verifies.
        core::state().session.CurrentUser.employeecode = QLatin1String(c.user);
        const QPointer<frmResultEntry> w = open("XR", Drafted, "Y");
        ASSERT_TRUE(w);
        w->department.setup.SetupVerifyByPassword = false;
        w->department.setup.SetupResultUpdateOnlyByRadiologist = c.onlyRadiologist;
        w->department.setup.SetupEditResultSameUser = c.sameUser;
        w->txtRadioID->setText(QLatin1String(c.reader));
        if (c.message)
            frame().messages.expect(c.message);
        w->cmdSaveVerify_Click();
        frame().messages.verify();
        EXPECT_EQ(line(Drafted).text(0, "Status"), c.message ? "Y" : "V");
        if (c.message) {
            EXPECT_EQ(frame().messages.shown().back().title, "Vezarorizi Ruzader Azaduz");
            // The shown text ends in two line breaks that the expected text doesn't have, so
            // expect matches a part of a message and the ending needs a check of its own.
            EXPECT_TRUE(frame().messages.shown().back().text.endsWith("\n\n"));
            w->close();
        }
    }
}

// By fingerprint: the finger's employee verifies when he may verify X-ray; a refused or
// unplaced finger stores nothing.
TEST_F(DbResultVerify, AFingerprintNamesTheVerifier)
{
    fingerprint::SimulatedReader reader;
    fingerprint::setReader(&reader);
    const QString demoFinger = QLatin1String(fingerprint::SimulatedReader::DemoFingers[0].first);
    struct Case
    {
        const char *name;
        std::function<void(frmFingerPrintScan &)> act;
        bool verified;
    };
    const Case cases[] = {
        {"her enrolled finger", [&](frmFingerPrintScan &) { reader.place(demoFinger); }, true},
        {"the window closed", [](frmFingerPrintScan &) {}, false},
        {"her finger without the right to verify",
         [&](frmFingerPrintScan &) {
             // The right is taken away while the scan window is already up. The finger is refused
             // all the same, so the right is looked up then and not remembered from the opening of
             // the result window.
             putInPlace(db(), "UPDATE radiology.tbRadioUserRights SET EmployeeRights = '|1' WHERE EmployeeID = '1003'");
             reader.place(demoFinger);
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db::Transaction undo(db());
        const QPointer<frmResultEntry> w = open("XR", Drafted, "Y");
        ASSERT_TRUE(w);
        // The finger takes the place of the password: no password answer is queued, although X-ray
        // verifies by password in the demo.
        w->department.setup.SetupVerifyByFingerPrint = true;
        frame().windows.onShow<frmFingerPrintScan>([&](frmFingerPrintScan &d) {
            c.act(d);
            // An accepted finger may have closed the scan window already. If it is still open it
            // has to be closed here, or the command would go on waiting for it.
            if (d.isVisible())
                d.reject();
        });
        w->cmdSaveVerify_Click();
        frame().windows.verify();
        EXPECT_EQ(line(Drafted).text(0, "Status"), c.verified ? "V" : "Y");
        EXPECT_EQ(line(Drafted).text(0, "VerifyByID"), c.verified ? "1003" : "");
        if (!c.verified) {
            ASSERT_TRUE(w);
            EXPECT_TRUE(w->isVisible());
            w->close();
        }
    }
}

// The window's own fingerprint panel, opened by the test since nothing in the program shows it:
// the code typed and a finger placed verify the pending result as that employee, once, held to
// the scanned verifier's rules; the out-patient password and F2 close the panel without a
// verification.
TEST_F(DbResultVerify, TheFingerprintPanelVerifiesAsTheFingersEmployee)
{
    fingerprint::SimulatedReader reader;
    fingerprint::setReader(&reader);
    const QString hers = demoFinger(0);
    const QString his = enrolHisFinger();
    db().execute("UPDATE patient_data.tbHospitalInfo SET OPDPassword = :hash",
                 {{":hash", crypto::hashPassword(QStringLiteral("Opd pass"), crypto::HashCost::Minimal)}});
    const QString notAccepted = QStringLiteral("Cannot continue to process your request. FINGERPRINT NOT ACCEPTED.");
    // The code typed and the finger placed are chosen separately, so a case can let them disagree.
    // A refusal shows either in the event line of the panel or as a message.
    struct Case
    {
        const char *name;
        const char *code;
        std::function<void(frmResultEntry &)> act;
        QString events;        // the panel's event line after the act, while it is still open
        const char *verifiedBy;   // empty: the result stays a draft
        QStringList messages;
    };
    // The finger is compared with the employee whose code was typed, not looked up among
    // everybody. That is why his enrolled finger fails under her code, though it passes under his
    // own.
    const Case cases[] = {
        {"her finger under her code", "1003", [&](frmResultEntry &) { reader.place(hers); }, {}, "1003", {}},
        {"his finger under his code", "1001", [&](frmResultEntry &) { reader.place(his); }, {}, "1001", {}},
        {"his finger under her code", "1003", [&](frmResultEntry &) { reader.place(his); }, notAccepted, "", {}},
        {"no code", "", [&](frmResultEntry &) { reader.place(hers); },
         "Please input first the Doctor Code then scan fingerprint.", "", {}},
        {"his finger without a doctor record where only radiologists update", "1001",
         [&](frmResultEntry &w) {
             // The same finger and code verified in the second case. Only the switch differs: 1001
             // has no doctor record, and the panel reports this like any finger it doesn't accept.
             w.department.setup.SetupResultUpdateOnlyByRadiologist = true;
             reader.place(his);
         },
         notAccepted, "", {}},
        {"a wrong password", "Opd", [](frmResultEntry &w) { QTest::keyClick(w.txtUserid, Qt::Key_Return); },
         security::FingerMatch::DesignEvents, "", {"Invalid Password."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db::Transaction undo(db());
        reader.plug();
        const QPointer<frmResultEntry> w = open("XR", Drafted, "Y");
        ASSERT_TRUE(w);
        // The test does by hand what leads up to a scan: it marks a verification without print as
        // waiting, shows the panel, opens the reader and subscribes to it. The code is typed and
        // the finger placed only after that.
        w->PendingVerify = true;
        w->PendingPrint = false;
        w->pctFingerPrint->show();
        w->OpenFP();
        w->SubscribeFP();
        QTest::keyClicks(w->txtUserid, QLatin1String(c.code));
        for (const QString &m : c.messages)
            frame().messages.expect(m);
        c.act(*w);
        frame().messages.verify();
        // An empty verifiedBy begins with the closing zero, so its first character serves as the
        // test for a case that verifies nobody.
        EXPECT_EQ(line(Drafted).text(0, "Status"), *c.verifiedBy ? "V" : "Y");
        EXPECT_EQ(line(Drafted).text(0, "VerifyByID"), c.verifiedBy);
        if (*c.verifiedBy) {
            EXPECT_TRUE(!w || !w->isVisible());
        } else {
            ASSERT_TRUE(w);
            EXPECT_TRUE(w->pctFingerPrint->isVisibleTo(w));
            // For the wrong password the line must still hold its first text, as that refusal is
            // given in a message instead.
            EXPECT_EQ(w->lblEvents->text(), c.events);
            w->close();
        }
        EXPECT_FALSE(reader.running());   // closed, the reader is free
    }

    // The out-patient password and F2 close the panel; nothing is verified.
    for (const bool password : {true, false}) {
        // No rollback is needed for these two passes, because closing the panel leaves the draft
        // as it is. The right password also empties the box it was typed into.
        SCOPED_TRACE(password ? "the out-patient password" : "F2");
        const QPointer<frmResultEntry> w = open("XR", Drafted, "Y");
        ASSERT_TRUE(w);
        w->PendingVerify = true;
        w->pctFingerPrint->show();
        w->OpenFP();
        w->SubscribeFP();
        if (password) {
            QTest::keyClicks(w->txtUserid, "Opd pass");
            QTest::keyClick(w->txtUserid, Qt::Key_Return);
            EXPECT_EQ(w->txtUserid->text(), "");
        } else {
            QTest::keyClick(w->txtUserid, Qt::Key_F2);
        }
        EXPECT_FALSE(w->pctFingerPrint->isVisibleTo(w));
        EXPECT_EQ(line(Drafted).text(0, "Status"), "Y");
        w->close();
    }
}

// A verified result verified again where a reason is wanted: the reason panel comes first and
// nothing is written; its save needs a category and a reason, then stores the version with
// them and closes the window.
TEST_F(DbResultVerify, AReasonIsAskedBeforeAVerifiedResultIsVerifiedAgain)
{
    const QPointer<frmResultEntry> w = open("XR", Verified, "V");
    ASSERT_TRUE(w);
    // Both switches are set on the window after it opened. Without the password step nothing but
    // the reason stands between the command and the save.
    w->department.setup.SetupReasonEdit = true;
    w->department.setup.SetupVerifyByPassword = false;
    w->txtRadTechID->setText("1002");
    w->txtRadTech->setText("Santos, Jose Miguel");
    type(*w, "Resolved opacity.");
    const qint64 versions =
        db().query("SELECT COUNT(*) AS n FROM radiology.tbXrResultHistory WHERE RequestNum = 'XR-240007'").integer(0, "n");
    const QStringList before = audits();
    // Blanks only, which the later save of the panel must treat as no reason at all.
    w->txtReasonEdit->setPlainText("   ");
    w->cmdSaveVerify_Click();
    EXPECT_TRUE(w->pctReasonEdit->isVisibleTo(w));
    EXPECT_TRUE(w->pctReasonEdit->isEnabled());
    EXPECT_TRUE(w->imgSaveReasonEdit->isVisibleTo(w));
    // The entry fields and the buttons are off while the reason is asked, so neither the text nor
    // the command can change under the waiting verification. PendingVerify below holds what is to
    // be finished.
    EXPECT_FALSE(w->pctEntry->isEnabled());
    EXPECT_FALSE(w->pctButtons->isEnabled());
    EXPECT_TRUE(w->PendingVerify);
    EXPECT_EQ(audits(), before);
    EXPECT_FALSE(line(Verified).text(0, "Interpretation").contains("Resolved"));
    // The click is logged all the same.
    EXPECT_TRUE(userLog().contains("Click Print and Verify Exam Result of"));

    // Ticking Others without naming the category doesn't count as a choice. Once it is named, the
    // next attempt gets as far as the empty reason, so the category is checked first and the two
    // messages come one at a time.
    w->chkOthers->setChecked(true);
    frame().messages.expect("Please select a category in the checklist.");
    w->imgSaveReasonEdit_Click();
    w->txtOtherCategory->setText("Second reading");
    frame().messages.expect("Reason for editting field is blank.");
    w->imgSaveReasonEdit_Click();
    frame().messages.verify();
    EXPECT_EQ(frame().messages.shown().back().title, "Vezarorizi Ruzader Azaduz");
    EXPECT_EQ(audits(), before);

    w->txtReasonEdit->setPlainText("Compared with the CT.");
    // The box with index 2, counted from zero, sets the third flag, which gives the 0|0|1|0 stored
    // with the version below.
    w->chkClassification[2]->setChecked(true);
    // This click completes the verification that was waiting: it stores the result and one more
    // version, adds both audit records and closes the window, without Verify being pressed again.
    w->imgSaveReasonEdit_Click();
    EXPECT_FALSE(w && w->isVisible());
    EXPECT_EQ(line(Verified).text(0, "Status"), "V");
    EXPECT_TRUE(line(Verified).text(0, "Interpretation").contains("Resolved opacity."));
    const db::Recordset version = db().query("SELECT Reason, ReasonCategory FROM radiology.tbXrResultHistory "
                                             "WHERE RequestNum = 'XR-240007' ORDER BY Version DESC");
    EXPECT_EQ(version.count(), versions + 1);
    EXPECT_EQ(version.text(0, "Reason"), "Compared with the CT.");
    EXPECT_EQ(version.text(0, "ReasonCategory"), "0|0|1|0");
    EXPECT_EQ(audits().mid(before.size()).join('|').toStdString(), savedAudits("100103", "24101OP").toStdString());
}

// Verify & Print without the formatted template: the print copy of the acting user with its 29
// values, then the result template; a failing print copy undoes the whole verification.
TEST_F(DbResultVerify, VerifyAndPrintWritesThePrintCopyInTheSameTransaction)
{
    // The print copy is written in both modes. Only the report differs: mode 0 opens the template
    // and shows it, and mode 3 makes no report call.
    for (const int mode : {0, 3}) {
        SCOPED_TRACE(mode);
        db::Transaction undo(db());
        core::state().ris.RisResultPrintMode = qint16(mode);
        const QPointer<frmResultEntry> w = open("XR", Drafted, "Y");
        ASSERT_TRUE(w);
        w->department.setup.SetupResultFormatted = false;
        w->department.setup.SetupVerifyByPassword = false;
        // The 23 characters before the filler and its 60 make 83, so the address must be cut to 60
        // in the copy. The apostrophe in it tests the change to a backquote at the same time.
        w->txtAddress->setText(QStringLiteral("Rm 5, O'Donnell Bldg., ") + QString(60, 'x'));
        w->txtRadioID3->setText("D0007");
        w->txtRadio3->setText("Third Reader");
        // An earlier copy of hers for the admission goes; another user's stays.
        insert("radiology.tbRadioResult", {{"UserID", "1003"}, {"AdmNum", "2410001"}, {"CTNum", "old"}});
        // The two older copies share the admission and differ in the user, so the clearing has to
        // go by both. By the admission alone it would also take away what another user is about to
        // print.
        insert("radiology.tbRadioResult", {{"UserID", "1001"}, {"AdmNum", "2410001"}, {"CTNum", "theirs"}});
        RecordingReportSink reports;
        w->cmdPrintVerify_Click();
        EXPECT_FALSE(w && w->isVisible());
        const db::Recordset copy = db().query("SELECT * FROM radiology.tbRadioResult WHERE UserID = '1003'");
        ASSERT_EQ(copy.count(), 1);
        EXPECT_EQ(copy.text(0, "CTNum"), Drafted);
        EXPECT_EQ(copy.text(0, "HOSPNUM"), "100101");
        EXPECT_EQ(copy.text(0, "PatientName"), "RAMOS, JOSEFINA CRUZ");
        EXPECT_EQ(copy.text(0, "Sex"), "FEMALE");
        EXPECT_EQ(copy.text(0, "Address").size(), 60);
        EXPECT_TRUE(copy.text(0, "Address").startsWith("Rm 5, O`Donnell"));
        EXPECT_TRUE(copy.text(0, "Interpretation").contains("radiologist`s"));
        // No apostrophe may be left anywhere in the copied text, not only in the word looked for
        // above.
        EXPECT_FALSE(copy.text(0, "Interpretation").contains('\''));
        // The copy is written after the save: it names the verified result's reader.
        EXPECT_EQ(copy.text(0, "VerifierID"), "D0007");
        // The verifier is printed with a middle initial and the reader with the full name, though
        // both are the same doctor here. A bar parts the name from the title.
        EXPECT_EQ(copy.text(0, "Verifier"), "MARIA L. DELA CRUZ|M.D.");
        EXPECT_EQ(copy.text(0, "Radiologist"), "MARIA LOURDES DELA CRUZ|M.D.");
        EXPECT_EQ(copy.text(0, "Radiologist2"), "");
        EXPECT_EQ(copy.text(0, "Radiologist3"), "Third Reader, M.D.");
        EXPECT_EQ(copy.text(0, "Classification"), "0|0|0|0|0|0|0");
        EXPECT_EQ(copy.text(0, "RevenueID"), "XR");
        EXPECT_EQ(copy.text(0, "BirthDate"), "08/19/1962");
        EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM radiology.tbRadioResult WHERE UserID = '1001'").integer(0, "n"), 1);
        EXPECT_EQ(reports.calls.join('\n').toStdString(),
                  mode == 3 ? ""
                            : "open RadioResult.rpt RADIOLOGY [|||1003|2410001|08/19/1962]\nshow Patient's Examination "
                              "Result Viewing and Printing preview");
        // The preview is one form shared by the passes, so it is hidden before the next one
        // begins.
        ui::form<frmPreview>().hide();
    }

    const QPointer<frmResultEntry> w = open("XR", Drafted, "Y");
    ASSERT_TRUE(w);
    w->department.setup.SetupResultFormatted = false;
    w->department.setup.SetupVerifyByPassword = false;
    type(*w, "Changed.");
    const QStringList before = audits();
    // The table goes after the window is open and just before the command, so the checks and the
    // save can proceed and it is the print copy that fails. This part comes last because the table
    // is not put back.
    db().execute("DROP TABLE radiology.tbRadioResult");
    // An empty text matches any message, because the wording of a database error is not what is
    // tested.
    frame().messages.expect("");
    RecordingReportSink reports;
    w->cmdPrintVerify_Click();
    frame().messages.verify();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    // The typed text stays in the editor while the stored one is the old one again, so the user
    // can try once more without typing it anew.
    EXPECT_TRUE(w->txtInterpretation->Text().contains("Changed."));
    EXPECT_EQ(line(Drafted).text(0, "Status"), "Y");
    EXPECT_FALSE(line(Drafted).text(0, "Interpretation").contains("Changed."));
    EXPECT_EQ(audits(), before);
    EXPECT_TRUE(reports.calls.isEmpty());
    // The click goes into the log only after the whole save has succeeded, so a verification that
    // was undone leaves no trace of having been done.
    EXPECT_FALSE(userLog().contains("Click Save and Verify"));
}

// The scan window's accepted finger names the verifier only when that employee may verify X-ray
// results: right 6, the department in his verification list while the lists are on, and a
// doctor record where only radiologists update results. Anything else keeps VerifyByID.
TEST_F(DbResultVerify, VerifyThumbPrintHoldsTheFingersEmployeeToTheVerifiersRules)
{
    fingerprint::SimulatedReader reader;
    fingerprint::setReader(&reader);
    const QString hers = demoFinger(0);
    const QString his = enrolHisFinger();
    // place tells whether a finger is put on the reader at all, and code whose finger it is. after
    // is the verifier the window holds at the end, which changes only when another employee is
    // accepted.
    struct Case
    {
        const char *name;
        const char *verifyBy;
        const char *code;   // typed into the scan window; null keeps hers
        bool place;
        std::function<void(frmResultEntry &)> setup;
        bool accepted;
        const char *after;
    };
    const Case cases[] = {
        {"no verifier: no window", "", nullptr, false, {}, false, ""},
        {"her own finger", "1003", nullptr, true, {}, true, "1003"},
        {"another employee who may verify", "1003", "1001", true, {}, true, "1001"},
        {"another employee without right 6", "1003", "1001", true,
         [this](frmResultEntry &) {
             // The list 1 and 2 lacks 6, the right to verify, while his finger and his code still
             // match.
             putInPlace(db(), "UPDATE radiology.tbRadioUserRights SET EmployeeRights = '|1|2' WHERE EmployeeID = '1001'");
         },
         false, "1003"},
        {"outside his verification list", "1003", "1001", true,
         [this](frmResultEntry &) {
             // His list holds 3 but not 1, the number of X-ray. The next case gives him the same
             // list and turns the lists off, and there he is accepted.
             putInPlace(db(), "UPDATE radiology.tbVerifyRights SET Access = '|3' WHERE EmployeeId = '1001'");
         },
         false, "1003"},
        {"outside his list with the lists off", "1003", "1001", true,
         [this](frmResultEntry &) {
             putInPlace(db(), "UPDATE radiology.tbVerifyRights SET Access = '|3' WHERE EmployeeId = '1001'");
             putInPlace(db(), "UPDATE radiology.tbRisSettings SET SettingValue = '0' WHERE SettingID = 37");
         },
         true, "1001"},
        {"no doctor record where only radiologists update", "1003", "1001", true,
         [](frmResultEntry &w) { w.department.setup.SetupResultUpdateOnlyByRadiologist = true; }, false, "1003"},
        {"her finger on her own findings where only radiologists update", "1003", nullptr, true,
         [](frmResultEntry &w) {
             // The second switch alone would do nothing; together they demand that the verifier is
             // the reader. The line is read by her own doctor record, so she passes, and the next
             // case changes only the reader.
             w.department.setup.SetupResultUpdateOnlyByRadiologist = true;
             w.department.setup.SetupEditResultSameUser = false;
         },
         true, "1003"},
        // The rule about another doctor's findings holds for the finger's employee as for the
        // user at the desk.
        {"her finger on another doctor's findings", "1003", nullptr, true,
         [](frmResultEntry &w) {
             w.department.setup.SetupResultUpdateOnlyByRadiologist = true;
             w.department.setup.SetupEditResultSameUser = false;
             w.txtRadioID->setText("D0001");
         },
         false, "1003"},
        {"the window closed after an earlier acceptance", "1003", nullptr, false, {}, false, "1003"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db::Transaction undo(db());
        const QPointer<frmResultEntry> w = open("XR", Verified, "V");
        ASSERT_TRUE(w);
        // Set directly, in place of what opening the line loaded. When it is empty the method
        // returns false without a scan, so no scan window is queued below.
        w->VerifyByID = QLatin1String(c.verifyBy);
        if (c.setup)
            c.setup(*w);
        if (*c.verifyBy)
            frame().windows.onShow<frmFingerPrintScan>([&](frmFingerPrintScan &d) {
                if (c.code) {
                    // The box comes filled with the code of the present verifier, so it is emptied
                    // first; otherwise the new code would be added to the old one.
                    d.txtUserID->clear();
                    QTest::keyClicks(d.txtUserID, QLatin1String(c.code));
                }
                // The finger goes with the code: his when a code was typed, hers when the box was
                // left as it came.
                if (c.place)
                    reader.place(c.code ? his : hers);
                if (d.isVisible())
                    d.reject();
            });
        // The return value and VerifyByID are checked together, since a refused finger must also
        // leave the earlier verifier in place.
        EXPECT_EQ(w->VerifyThumbPrint(), c.accepted);
        frame().windows.verify();
        EXPECT_EQ(w->VerifyByID, c.after);
        w->close();
    }
}

// Direct Print/Verify on the verified chest film: refused without reader, verifier or finger;
// otherwise saved again as verified (an edit and a version more) and printed at once, the window
// staying open; the plain template gets the print copy and the audit record in the save's
// transaction.
TEST_F(DbResultVerify, DirectPrintVerifySavesAndPrintsAtOnce)
{
    fingerprint::SimulatedReader reader;
    fingerprint::setReader(&reader);
    const QString hers = QLatin1String(fingerprint::SimulatedReader::DemoFingers[0].first);
    // The handler runs after this helper has returned, so it takes its own copy of place. The
    // reader is held by reference, as it outlives every scan of the test.
    const auto scan = [&](bool place) {
        frame().windows.onShow<frmFingerPrintScan>([&reader, hers, place](frmFingerPrintScan &d) {
            if (place)
                reader.place(hers);
            if (d.isVisible())
                d.reject();
        });
    };
    // Five values in a fixed order: the text, the edit count, the number of versions, of audit
    // records and of print copies. The checks below reach for them by position, 1 for the edits
    // and 2 for the versions.
    const auto state = [this] {
        const db::Recordset r = line(Verified);
        return QStringList{r.text(0, "Interpretation"), r.text(0, "EditCount"),
                           db().query("SELECT COUNT(*) AS n FROM radiology.tbXrResultHistory WHERE RequestNum = "
                                      "'XR-240007'").text(0, "n"),
                           QString::number(audits().size()), QString::number(printCopies())};
    };
    struct Refusal
    {
        const char *name;
        std::function<void(frmResultEntry &)> setup;
        const char *message;
        bool scanned;
    };
    // Three of the four are refused before a scan window opens, so only the last one queues a
    // scan. Its message is the same as for a missing verifier.
    const Refusal refusals[] = {
        {"no reader", [](frmResultEntry &w) { w.txtRadioID->clear(); },
         "Please fill up the entry for the RADIOLOGIST.", false},
        {"no nuclear-medicine physician",
         [](frmResultEntry &w) {
             w.txtRadioID->clear();
             w.propRevenueID = "NU";
         },
         "Please fill up the entry for the NucMed Physician.", false},
        {"no verifier", [](frmResultEntry &w) { w.VerifyByID.clear(); },
         "Fingerprint is not accepted. Unable to continue verifying the result.", false},
        {"the scan window closed", {}, "Fingerprint is not accepted. Unable to continue verifying the result.", true},
    };
    for (const Refusal &c : refusals) {
        SCOPED_TRACE(c.name);
        const QPointer<frmResultEntry> w = open("XR", Verified, "V");
        ASSERT_TRUE(w);
        w->department.setup.SetupVerifyByFingerPrint = true;
        // The text is changed so that a save that slipped through would show in the state compared
        // below.
        type(*w, "Changed.");
        c.setup ? c.setup(*w) : void();
        const QStringList before = state();
        if (c.scanned)
            scan(false);
        frame().messages.expect(c.message);
        RecordingReportSink reports;
        w->cmdDirectPrintVerify_Click();
        frame().messages.verify();
        frame().windows.verify();
        EXPECT_EQ(state(), before);
        EXPECT_TRUE(reports.calls.isEmpty());
        w->close();
    }

    // Formatted: the template printed at once, nothing else written.
    {
        db::Transaction undo(db());
        const QPointer<frmResultEntry> w = open("XR", Verified, "V");
        ASSERT_TRUE(w);
        w->department.setup.SetupVerifyByFingerPrint = true;
        w->department.setup.SetupResultFormatted = true;
        type(*w, "Changed.");
        // The initials of the user go to the formatted template as one of its parameters, and they
        // are found again in the recorded call.
        core::state().session.CurrentUser.Initial = "MLDC";
        const qint64 audited = audits().size();
        scan(true);
        RecordingReportSink reports;
        w->cmdDirectPrintVerify_Click();
        EXPECT_TRUE(w && w->isVisible());
        EXPECT_TRUE(line(Verified).text(0, "Interpretation").contains("Changed."));
        // With the formatted template the save writes neither the audit record nor the print copy,
        // unlike the plain template tested next.
        EXPECT_EQ(audits().size(), audited);
        EXPECT_EQ(printCopies(), 0);
        EXPECT_EQ(reports.calls.join('\n').toStdString(),
                  "open RadioResult_Formatted.rpt RADIOLOGY [XR-240007|XR|||||MLDC|24101OP|]\nshow  direct");
    }

    // This window serves the three saves that follow, because the command leaves it open. There is
    // no rollback between them: the edit count and the versions are meant to add up.
    const QPointer<frmResultEntry> w = open("XR", Verified, "V");
    ASSERT_TRUE(w);
    w->department.setup.SetupVerifyByFingerPrint = true;
    w->department.setup.SetupResultFormatted = false;
    type(*w, "Changed once.");
    const QStringList before = state();
    scan(true);
    {
        RecordingReportSink reports;
        w->cmdDirectPrintVerify_Click();
        frame().windows.verify();
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isVisible());
        // The page Verify & Print prints, at once.
        EXPECT_EQ(reports.calls.size(), 2);
        EXPECT_TRUE(reports.calls.value(0).startsWith("open RadioResult.rpt RADIOLOGY [|||1003|24101OP|"))
            << reports.calls.value(0).toStdString();
        EXPECT_EQ(reports.calls.value(1), "show Patient's Examination Result Viewing and Printing direct");
    }
    QStringList after = state();
    EXPECT_EQ(after[1].toInt(), before[1].toInt() + 1);
    EXPECT_EQ(after[2].toInt(), before[2].toInt() + 1);
    EXPECT_EQ(audits().last(), "1003 XRAY SAVE/PRINT EDITED RESULT; HOSPNUM:" + w->txtHospNo->text() + " ;IDNUM:"
                                   + w->txtAdmNo->text());
    EXPECT_TRUE(userLog().contains(" and Request: XR-240007; "));
    const db::Recordset copy = db().query("SELECT * FROM radiology.tbRadioResult WHERE UserID = '1003'");
    ASSERT_EQ(copy.count(), 1);
    // The copy names the patient and the requesting doctor; the further readers stay out.
    EXPECT_EQ(copy.text(0, "PatientName"), "MERCADO, ALMA REYES");
    EXPECT_FALSE(copy.text(0, "Doctor").isEmpty());
    EXPECT_EQ(copy.text(0, "Radiologist3"), "");
    // The copy names the reader of the result as its verifier, not the employee whose finger was
    // scanned.
    EXPECT_EQ(copy.text(0, "VerifierID"), w->txtRadioID->text().trimmed());
    EXPECT_EQ(copy.text(0, "numCase"), "");

    // Again: another edit and another version, the copy replaced.
    scan(true);
    {
        RecordingReportSink reports;
        // The text has not been changed since the save before. Verify refuses such a result as
        // unaltered, but here it counts as one more edit and one more version.
        w->cmdDirectPrintVerify_Click();
    }
    EXPECT_EQ(state()[1].toInt(), before[1].toInt() + 2);
    EXPECT_EQ(state()[2].toInt(), before[2].toInt() + 2);
    EXPECT_EQ(printCopies(), 1);

    // A failing print copy leaves the result, its count and its versions as they were. Two
    // edits took the result to the department's limit: it is raised, so that the print copy is
    // what fails.
    w->department.setup.SetupResultEdit = 10;
    type(*w, "Changed twice.");
    // Taken again after the two saves, since the failing one is to be measured against what they
    // left and not against the demo.
    const QStringList kept = state();
    db().execute("DROP TABLE radiology.tbRadioResult");
    scan(true);
    frame().messages.expect("");
    RecordingReportSink reports;
    w->cmdDirectPrintVerify_Click();
    frame().messages.verify();
    EXPECT_TRUE(reports.calls.isEmpty());
    const db::Recordset r = line(Verified);
    // The save had come before the print copy, so the old text and count show that both were
    // undone together.
    EXPECT_EQ(r.text(0, "Interpretation"), kept[0]);
    EXPECT_EQ(r.text(0, "EditCount"), kept[1]);
}

// Direct Print/Verify confirms a result that has a verifier: on a draft it is refused in every
// way the department confirms a verifier, even after a refused Verify left the user in
// VerifyByID and with Verify and Verify & Print off for him; on a verified result the user who
// verifies is held to the verify right and the doctor rule as Verify holds him.
TEST_F(DbResultVerify, DirectPrintVerifyConfirmsOnlyAVerifiedResultByWhoMayVerify)
{
    enum class Mode { Finger, Password, Neither };
    // The status and the verifier come first, then the text, the edit count, and the numbers of
    // audit records and print copies. A refused command must leave the six as they were.
    const auto state = [this](const char *request) {
        const db::Recordset r = line(request);
        return QStringList{r.text(0, "Status"), r.text(0, "VerifyByID"), r.text(0, "Interpretation"),
                           r.text(0, "EditCount"), QString::number(audits().size()), QString::number(printCopies())};
    };
    for (const Mode mode : {Mode::Finger, Mode::Password, Mode::Neither}) {
        SCOPED_TRACE(int(mode));
        core::state().ris.RisRequireExamDate = true;
        const QPointer<frmResultEntry> w = open("XR", Drafted, "Y");
        ASSERT_TRUE(w);
        w->department.setup.SetupVerifyByFingerPrint = mode == Mode::Finger;
        w->department.setup.SetupVerifyByPassword = mode == Mode::Password;
        w->department.setup.SetupResultFormatted = false;
        // With the other two buttons off, F2 in the editor still reaches Direct Print/Verify,
        // whose button is on. The refusal thus comes from the command and not from a disabled
        // button.
        w->cmdSaveVerify->setEnabled(false);
        w->cmdPrintVerify->setEnabled(false);
        w->cmdDirectPrintVerify->setEnabled(true);
        type(*w, "Changed.");
        // What a Verify refused at a later check leaves behind.
        w->VerifyByID = "1003";
        const QStringList before = state(Drafted);
        // The message is the same in the three modes, even where no finger is asked for. No scan
        // or password is queued, because the stored result has no verifier and the command stops
        // before the identity step.
        frame().messages.expect("Fingerprint is not accepted. Unable to continue verifying the result.");
        RecordingReportSink reports;
        QTest::keyClick(w->txtInterpretation, Qt::Key_F2);
        frame().messages.verify();
        frame().windows.verify();
        EXPECT_EQ(state(Drafted), before);
        EXPECT_EQ(state(Drafted)[0], "Y");
        EXPECT_TRUE(reports.calls.isEmpty());
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->txtInterpretation->Text().contains("Changed."));
        w->close();
    }
    // Turned off for the cases below, some of which have to go through to a save.
    core::state().ris.RisRequireExamDate = false;

    // A verified result (1003's) without an identity step: who saves it verifies it again, the
    // user at the desk or the administrator who approves the save, and each is held to the
    // verifier's rules; the text is never saved under the verifier the window loaded.
    const struct
    {
        const char *name;
        const char *user;
        std::function<void(frmResultEntry &)> setup;
        const char *refusal;    // null: saved and printed
        const char *verifier;   // of the saved result
    } verified[] = {
        {"the radiologist", "1003", {}, nullptr, "1003"},
        {"another user who may verify", "1001", {}, nullptr, "1001"},
        {"a user without right 6", "1002", {}, "You may not verify the results of this section."},
        {"another doctor's findings where only radiologists update", "1003",
         [](frmResultEntry &w) {
             // Both switches and a foreign reader are needed for this refusal: 1003 reads as
             // D0007, and the findings are now D0001's.
             w.department.setup.SetupResultUpdateOnlyByRadiologist = true;
             w.department.setup.SetupEditResultSameUser = false;
             w.txtRadioID->setText("D0001");
         },
         "You are about to verify"},
        {"a user without doctor record where only radiologists update", "1001",
         [](frmResultEntry &w) { w.department.setup.SetupResultUpdateOnlyByRadiologist = true; },
         "The user who's trying to verify the result is not distinguised as a doctor by the system."},
        {"approved by an administrator who may verify", "1003",
         [](frmResultEntry &w) {
             w.department.setup.SetupLoginID = true;
             // The administrator's login is queued here. The user at the desk stays 1003, but the
             // saved result and its audit record must name 1001.
             adminlogin::answersWith("1001", "admin123");
         },
         nullptr, "1001"},
        {"approved by an administrator who may not verify", "1003",
         [this](frmResultEntry &w) {
             w.department.setup.SetupLoginID = true;
             // This administrator may approve a save but not verify. The approval doesn't lend the
             // right, so the save is refused although 1003 at the desk has it.
             adminlogin::approves(db(), "A1");
         },
         "You may not verify the results of this section."},
    };
    for (const auto &c : verified) {
        SCOPED_TRACE(c.name);
        db::Transaction undo(db());
        core::state().session.CurrentUser.employeecode = c.user;
        const QPointer<frmResultEntry> w = open("XR", Verified, "V");
        ASSERT_TRUE(w);
        w->department.setup.SetupVerifyByFingerPrint = false;
        w->department.setup.SetupVerifyByPassword = false;
        // The plain template is chosen because its path writes the audit record whose first word,
        // the acting employee, is checked below.
        w->department.setup.SetupResultFormatted = false;
        type(*w, "Changed.");
        if (c.setup)
            c.setup(*w);
        const QStringList before = state(Verified);
        if (c.refusal)
            frame().messages.expect(c.refusal);
        RecordingReportSink reports;
        w->cmdDirectPrintVerify_Click();
        frame().messages.verify();
        frame().windows.verify();
        if (c.refusal) {
            EXPECT_EQ(state(Verified), before);
            EXPECT_TRUE(reports.calls.isEmpty());
        } else {
            const db::Recordset r = line(Verified);
            EXPECT_TRUE(r.text(0, "Interpretation").contains("Changed."));
            // The line already had 1003 as its verifier. The case of 1001 shows that the new
            // verifier replaces the loaded one in both places.
            EXPECT_EQ(r.text(0, "VerifyByID"), c.verifier);
            EXPECT_EQ(r.text(0, "verifiedby"), c.verifier);
            EXPECT_TRUE(audits().last().startsWith(QLatin1String(c.verifier) + " XRAY SAVE/PRINT EDITED RESULT"));
            EXPECT_EQ(reports.calls.size(), 2);
        }
        w->close();
        // The approval is also turned off in the shared settings, so the next case doesn't ask for
        // an administrator it has not queued.
        core::state().setup.SetupLoginID = false;
    }
    core::state().session.CurrentUser.employeecode = "1003";
}

// The birth date for the printed result: a walk-in's ("T...") from the walk-in patients, any
// other from the patient master; no row keeps the date read before.
TEST_F(DbResultVerify, GetBirthDateReadsTheWalkInOrThePatientMaster)
{
    insert("patient_data.tbCashPatient", {{"HospNum", "T0001"}, {"BirthDate", QDate(1990, 2, 3)}});
    rows::addPatient(db(), {.hospNum = "0001234", .lastName = "X", .birthDate = QDate(1975, 12, 31)});
    // The same number in the other table must not be read.
    rows::addPatient(db(), {.hospNum = "T0001", .lastName = "Y", .birthDate = QDate(2001, 1, 1)});
    const QPointer<frmResultEntry> w = open("XR", Drafted, "Y");
    ASSERT_TRUE(w);
    // The order of the cases matters. T0001 gives the walk-in's date and not the 2001 one of the
    // patient master, 0001234 gives 12/31/1975, and the last two have no row and must still show
    // that date from the pass before.
    const struct
    {
        const char *hosp, *expected;
    } cases[] = {{"T0001", "02/03/1990"}, {"0001234", "12/31/1975"}, {"T0002", "12/31/1975"}, {"0009999", "12/31/1975"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.hosp);
        w->txtHospNo->setText(QLatin1String(c.hosp));
        w->GetBirthDate();
        EXPECT_EQ(w->BirthDate, c.expected);
    }
}

// Who may verify the stored result: anyone unless only radiologists update results; then a reader
// of the latest result (by his code or his doctor record), or anyone while it names no first reader.
TEST_F(DbResultVerify, VerifiedFingerPrintTellsAReaderOfTheStoredResult)
{
    const QPointer<frmResultEntry> w = open("XR", Drafted, "Y");
    ASSERT_TRUE(w);
    // A null or unknown reader is not tried; the cases turn on the switch and on the two codes
    // stored with the result. 1003 is known by the doctor record D0007, and 1002 only when his own
    // code stands as the second reader.
    const struct
    {
        const char *name, *user;
        bool onlyRadiologists;
        const char *rad1, *rad2, *request;
        bool may;
    } cases[] = {
        {"anyone may update", "1002", false, "D0007", "", Drafted, true},
        {"the reader by his doctor record", "1003", true, "D0007", "", Drafted, true},
        {"not a reader", "1002", true, "D0007", "", Drafted, false},
        {"the second reader by his code", "1002", true, "D0007", "1002", Drafted, true},
        {"no first reader", "1002", true, "", "", Drafted, true},
        {"no stored result", "1003", true, "D0007", "", "XR-240001", false},
        {"nobody logged in", "", false, "D0007", "", Drafted, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        core::state().session.CurrentUser.employeecode = c.user;
        w->department.setup.SetupResultUpdateOnlyByRadiologist = c.onlyRadiologists;
        // The codes are written to the draft in each pass, whatever request the case asks for. The
        // case without a stored result differs only in the number put into the window.
        db().execute("UPDATE radiology.tbRadiologyResults SET RadCode = :first, RadCode2 = :second "
                     "WHERE RequestNum = :request AND RevenueID = 'XR'",
                     {{":first", c.rad1}, {":second", c.rad2}, {":request", Drafted}});
        // The number is set with a blank on either side, and the stored result has to be found all
        // the same.
        w->txtTransNo->setText(QStringLiteral(" %1 ").arg(c.request));
        EXPECT_EQ(w->VerifiedFingerPrint(), c.may);
    }
}

// The options panel: its button starts hidden and disabled; its handlers toggle and close it.
TEST_F(DbResultVerify, TheOptionsPanel)
{
    const QPointer<frmResultEntry> w = open("XR", Drafted, "Y");
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->cmdOptions->isVisibleTo(w));
    EXPECT_FALSE(w->cmdOptions->isEnabled());
    // Asked relative to the panel and not to the window: the panel itself is hidden, so relative
    // to the window the answer would be no in any case.
    EXPECT_FALSE(w->cmdSupplies->isVisibleTo(w->pctOptions));
    EXPECT_FALSE(w->pctOptions->isVisibleTo(w));
    // The button is disabled and a click on it would do nothing, so the handler is called
    // directly.
    w->cmdOptions_Click();
    EXPECT_TRUE(w->pctOptions->isVisibleTo(w));
    EXPECT_EQ(w->cmdOptions->text(), "Hide Options");
    w->cmdOptions_Click();
    EXPECT_FALSE(w->pctOptions->isVisibleTo(w));
    EXPECT_EQ(w->cmdOptions->text(), "Show Options");
    w->cmdOptions_Click();
    // Closing the panel by its image must also set the button's text back, or it would go on
    // offering to hide a panel that is gone.
    w->imgCloseOptions_Click();
    EXPECT_FALSE(w->pctOptions->isVisibleTo(w));
    EXPECT_EQ(w->cmdOptions->text(), "Show Options");
}

} // namespace
