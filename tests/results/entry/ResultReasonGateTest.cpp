#include "results/entry/frmResultEntry.h"
#include "ResultWindowFixture.h"

#include "core/State.h"
#include "platform/fingerprint/Readers.h"
#include "platform/fingerprint/SimulatedReader.h"
#include "platform/ui/RichTextBox.h"
#include "reports/ReportLauncher.h"
#include "results/entry/ResultSave.h"
#include "results/printing/frmPreview.h"
#include "security/frmFingerPrintScan.h"
#include "platform/ui/FlexGrid.h"
#include "support/RecordingDrugInfo.h"
#include "support/RowsInPlace.h"
#include "support/TestFrame.h"
#include "support/windows/RecordingReportSink.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

namespace {

const char *const Verified = "XR-240007";
const char *const Drafted = "XR-240006";
const QString Reason = QStringLiteral("Compared with the CT.");

// The verified chest film of the demo (1003's, MERCADO) stored again through the real window:
// X-ray's setup row decides the reason and the way a verifier is confirmed, as the opening reads
// them.
class DbResultReasonGate : public DbResultWindow
{
protected:
    DbResultReasonGate() : appPath(ModFunc::setAppPath(QStringLiteral(TEST_SOURCE_DIR)))
    {
        core::state().rights.RightVerifyResult = true;
        fingerprint::setReader(&reader);
    }
    ~DbResultReasonGate() override
    {
        fingerprint::setReader(nullptr);
        ModFunc::setAppPath(appPath);
    }
    const QString appPath;   // the program's templates are the repository's

    enum class Identity { Finger, Password, Neither };

    void setUpXray(bool reason, Identity identity)
    {
        putInPlace(db(), "UPDATE radiology.tbRadioSetup SET ReasonEdit = :reason, VerifyByFingerPrint = :finger, "
                         "VerifyByPassword = :password WHERE Department = 'XR'",
                         {{":reason", reason ? "1" : "0"},
                          {":finger", identity == Identity::Finger ? "1" : "0"},
                          {":password", identity == Identity::Password ? "1" : "0"}});
    }

    struct Stored
    {
        QString text;
        qint64 editCount = 0;
        qint64 versions = 0;
        QString lastReason;
    };
    Stored stored(const char *request = Verified)
    {
        Stored s;
        const db::Recordset r = db().query("SELECT Interpretation, EditCount FROM radiology.tbRadiologyResults "
                                           "WHERE RequestNum = :request AND RevenueID = 'XR'",
                                           {{":request", request}});
        s.text = r.text(0, "Interpretation");
        s.editCount = r.integer(0, "EditCount");
        const db::Recordset v = db().query("SELECT COALESCE(Reason, '') AS Reason FROM radiology.tbXrResultHistory "
                                           "WHERE RequestNum = :request ORDER BY Version DESC",
                                           {{":request", request}});
        s.versions = v.count();
        s.lastReason = v.empty() ? QString() : v.text(0, "Reason");
        return s;
    }

    // Her finger on the scan window, as the department asks for it.
    void scanHerFinger()
    {
        const QString hers = QLatin1String(fingerprint::SimulatedReader::DemoFingers[0].first);
        frame().windows.onShow<frmFingerPrintScan>([this, hers](frmFingerPrintScan &d) {
            reader.place(hers);
            if (d.isVisible())
                d.reject();
        });
    }

    static void typeAtTheEnd(frmResultEntry &w, const QString &text)
    {
        QTextCursor end = w.txtInterpretation->textCursor();
        end.movePosition(QTextCursor::End);
        w.txtInterpretation->setTextCursor(end);
        QTest::keyClicks(w.txtInterpretation, text);
    }

    static void confirmReason(frmResultEntry &w)
    {
        w.txtReasonEdit->setPlainText(Reason);
        w.chkClassification[2]->setChecked(true);
        QTest::mouseClick(w.imgSaveReasonEdit, Qt::LeftButton);
    }

    enum class Path { Verify, VerifyPrint, DirectPrintVerify, FingerPanel };
    struct NamedPath
    {
        Path path;
        const char *name;
    };
    static constexpr NamedPath paths[] = {{Path::Verify, "F3 Verify"},
                                          {Path::VerifyPrint, "F4 Verify & Print"},
                                          {Path::DirectPrintVerify, "F2 Direct Print/Verify"},
                                          {Path::FingerPanel, "the fingerprint panel"}};

    // The path taken, with the confirmation the department asks for given before the gate (the
    // fingerprint panel is its own).
    void take(frmResultEntry &w, Path path, Identity identity, bool confirm)
    {
        if (confirm && path != Path::FingerPanel) {
            if (identity == Identity::Finger)
                scanHerFinger();
            else if (identity == Identity::Password)
                answerPassword("1003", "radio123");
        }
        switch (path) {
        case Path::Verify: QTest::keyClick(w.txtInterpretation, Qt::Key_F3); break;
        case Path::VerifyPrint: QTest::keyClick(w.txtInterpretation, Qt::Key_F4); break;
        case Path::DirectPrintVerify: QTest::keyClick(w.txtInterpretation, Qt::Key_F2); break;
        case Path::FingerPanel:
            w.PendingVerify = true;
            w.PendingPrint = false;
            w.pctFingerPrint->show();
            w.OpenFP();
            w.SubscribeFP();
            QTest::keyClicks(w.txtUserid, "1003");
            reader.place(QLatin1String(fingerprint::SimulatedReader::DemoFingers[0].first));
            break;
        }
    }

    fingerprint::SimulatedReader reader;
};

// Every path that stores a verified result again over the modes of its settings: where X-ray
// requires a reason and the text changed, the reason panel opens first with nothing stored and
// its confirmation stores the text with the reason in the new version; an unchanged text (F2's
// reprint) and a department without the setting store without one. Verify and Verify & Print
// are off for a verified result while the verification lists are on.
TEST_F(DbResultReasonGate, EveryPathThatStoresAVerifiedResultAgainPassesTheReasonGate)
{
    const char *const identities[] = {"finger", "password", "neither"};
    for (const bool reason : {true, false})
        for (const Identity identity : {Identity::Finger, Identity::Password, Identity::Neither})
            for (const bool lists : {true, false})
                for (const auto &p : paths)
                    for (const bool changed : {true, false}) {
                        // Verify refuses an unchanged verified result before any gate (tested
                        // with its refusals).
                        if (!changed && (p.path == Path::Verify || p.path == Path::VerifyPrint))
                            continue;
                        SCOPED_TRACE(QStringLiteral("reason %1, %2, lists %3, %4, %5")
                                         .arg(reason ? "required" : "not required", identities[int(identity)],
                                              lists ? "on" : "off", p.name, changed ? "changed" : "unchanged")
                                         .toStdString());
                        db::Transaction undo(db());
                        setUpXray(reason, identity);
                        core::state().ris.RisVerifyRights = lists;
                        reader.plug();
                        const size_t messages = frame().messages.shown().size();
                        const Stored before = stored();
                        const QPointer<frmResultEntry> w = open("XR", Verified, "V");
                        ASSERT_TRUE(w);
                        EXPECT_EQ(w->txtRadTechID->text(), "1002");
                        if (changed)
                            typeAtTheEnd(*w, " Stable.");
                        RecordingReportSink reports;
                        const bool verifyPath = p.path == Path::Verify || p.path == Path::VerifyPrint;
                        const bool offered = !(verifyPath && lists);
                        if (verifyPath) {
                            EXPECT_EQ(w->cmdSaveVerify->isEnabled(), offered);
                        }
                        EXPECT_TRUE(w->cmdDirectPrintVerify->isEnabled());
                        take(*w, p.path, identity, offered);
                        frame().windows.verify();
                        EXPECT_EQ(frame().messages.shown().size(), messages)
                            << frame().messages.shown().back().text.toStdString();
                        if (!offered) {
                            ASSERT_TRUE(w);
                            EXPECT_FALSE(w->pctReasonEdit->isVisibleTo(w));
                            EXPECT_EQ(stored().text, before.text);
                            w->close();
                            continue;
                        }
                        const bool asked = reason && changed;
                        if (asked) {
                            ASSERT_TRUE(w);
                            EXPECT_TRUE(w->pctReasonEdit->isVisibleTo(w));
                            EXPECT_FALSE(w->pctEntry->isEnabled());
                            EXPECT_FALSE(w->pctButtons->isEnabled());
                            const Stored waiting = stored();
                            EXPECT_EQ(waiting.text, before.text);
                            EXPECT_EQ(waiting.versions, before.versions);
                            EXPECT_TRUE(reports.calls.isEmpty());
                            confirmReason(*w);
                            frame().windows.verify();
                        }
                        const Stored after = stored();
                        EXPECT_EQ(after.text.contains("Stable."), changed);
                        EXPECT_EQ(after.editCount, before.editCount + 1);
                        EXPECT_EQ(after.versions, before.versions + 1);
                        EXPECT_EQ(after.lastReason, asked ? Reason : QString());
                        EXPECT_EQ(frame().messages.shown().size(), messages);
                        if (p.path == Path::DirectPrintVerify) {
                            // F2 prints at once and keeps the window open, its reason panel
                            // emptied for the next verification.
                            ASSERT_TRUE(w);
                            EXPECT_FALSE(reports.calls.isEmpty());
                            EXPECT_FALSE(w->pctReasonEdit->isVisibleTo(w));
                            EXPECT_TRUE(w->pctEntry->isEnabled());
                            EXPECT_EQ(w->txtReasonEdit->toPlainText(), "");
                            w->close();
                        } else {
                            EXPECT_FALSE(w && w->isVisible());
                        }
                        if (ui::isLoaded<frmPreview>())
                            ui::form<frmPreview>().hide();
                    }
}

// The reason panel's confirmation goes on with the command it interrupted, with that command's
// own arguments: a verification without identity step posts the exam's supplies whether the
// panel asked for a reason or not; F2, the fingerprint panel and a confirmed verifier post none
// either way.
TEST_F(DbResultReasonGate, TheReasonPanelChargesTheSuppliesAsTheCommandWould)
{
    const char *const identities[] = {"finger", "password", "neither"};
    RecordingDrugInfo::Item &drug = RecordingDrugInfo::install();
    for (const Identity identity : {Identity::Finger, Identity::Password, Identity::Neither})
        for (const auto &p : paths) {
            const bool verifyPath = p.path == Path::Verify || p.path == Path::VerifyPrint;
            const size_t expected = identity == Identity::Neither && verifyPath ? 1 : 0;
            QStringList charged[2];
            for (const bool reason : {false, true}) {
                SCOPED_TRACE(QStringLiteral("%1, %2, reason %3")
                                 .arg(identities[int(identity)], p.name, reason ? "asked" : "not asked")
                                 .toStdString());
                db::Transaction undo(db());
                setUpXray(reason, identity);
                core::state().ris.RisVerifyRights = false;
                reader.plug();
                const QPointer<frmResultEntry> w = open("XR", Verified, "V");
                ASSERT_TRUE(w);
                typeAtTheEnd(*w, " Stable.");
                // A film chosen for the exam, as the supplies grid takes it.
                if (w->grdSupplies->Rows() < 2)
                    w->grdSupplies->setRows(2);
                for (const auto &[col, text] : {std::pair{2, QStringLiteral("40001")}, {4, QStringLiteral("3")},
                                                {5, QStringLiteral("21")}, {7, w->ExamID}, {8, QString()}})
                    w->grdSupplies->setTextMatrix(1, col, text);
                drug.stockCards.clear();
                RecordingReportSink reports;
                take(*w, p.path, identity, true);
                frame().windows.verify();
                if (reason) {
                    ASSERT_TRUE(w);
                    ASSERT_TRUE(w->pctReasonEdit->isVisibleTo(w));
                    EXPECT_TRUE(drug.stockCards.empty());
                    confirmReason(*w);
                    frame().windows.verify();
                }
                EXPECT_TRUE(stored().text.contains("Stable."));
                EXPECT_EQ(stored().lastReason, reason ? Reason : QString());
                for (const Medikor::Arguments &a : drug.stockCards) {
                    QStringList posting;
                    for (const auto &argument : a)
                        posting << argument.value_or(QVariant()).toString();
                    charged[reason] << posting.join(QLatin1Char('|'));
                }
                if (w)
                    w->close();
                if (ui::isLoaded<frmPreview>())
                    ui::form<frmPreview>().hide();
            }
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(identities[int(identity)], p.name).toStdString());
            EXPECT_EQ(charged[true], charged[false]);
            EXPECT_EQ(size_t(charged[false].size()), expected);
        }
}

// The road: X-ray's reason setting on, 1003 appends a word to XR-240007, presses F2 and
// gives her password: the reason panel opens; cancelled, nothing is stored and a second F2 asks
// again; confirmed, the version holds the reason. F2 again in the same window with the text
// changed once more asks for a new reason.
TEST_F(DbResultReasonGate, F2AsksForTheReasonAndTheVersionHoldsIt)
{
    setUpXray(true, Identity::Password);
    core::state().ris.RisVerifyRights = true;
    const Stored before = stored();
    const QPointer<frmResultEntry> w = open("XR", Verified, "V");
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->cmdSaveVerify->isEnabled());
    typeAtTheEnd(*w, " Stable.");
    answerPassword("1003", "radio123");
    RecordingReportSink reports;
    QTest::keyClick(w->txtInterpretation, Qt::Key_F2);
    frame().windows.verify();
    ASSERT_TRUE(w->pctReasonEdit->isVisibleTo(w));
    QTest::mouseClick(w->Image12, Qt::LeftButton);
    EXPECT_FALSE(w->pctReasonEdit->isVisibleTo(w));
    EXPECT_EQ(stored().text, before.text);

    answerPassword("1003", "radio123");
    QTest::keyClick(w->txtInterpretation, Qt::Key_F2);
    frame().windows.verify();
    ASSERT_TRUE(w->pctReasonEdit->isVisibleTo(w));
    EXPECT_EQ(stored().versions, before.versions);
    confirmReason(*w);
    Stored after = stored();
    EXPECT_TRUE(after.text.contains("Stable."));
    EXPECT_EQ(after.editCount, before.editCount + 1);
    EXPECT_EQ(after.lastReason, Reason);
    const db::Recordset version = db().query("SELECT ReasonCategory, VerifybyID FROM radiology.tbXrResultHistory "
                                             "WHERE RequestNum = 'XR-240007' ORDER BY Version DESC");
    EXPECT_EQ(version.text(0, "ReasonCategory"), "0|0|1|0");
    EXPECT_EQ(version.text(0, "VerifybyID"), "1003");
    EXPECT_TRUE(frame().messages.shown().empty());

    typeAtTheEnd(*w, " Again.");
    answerPassword("1003", "radio123");
    QTest::keyClick(w->txtInterpretation, Qt::Key_F2);
    frame().windows.verify();
    EXPECT_TRUE(w->pctReasonEdit->isVisibleTo(w));
    EXPECT_EQ(w->txtReasonEdit->toPlainText(), "");
    EXPECT_FALSE(stored().text.contains("Again."));
    w->close();
}

// The save keeps the rule whoever calls it: a verification of a changed verified text without a
// reason is refused in its transaction, with nothing stored and the text kept.
TEST_F(DbResultReasonGate, TheSaveRefusesAChangedVerifiedTextWithoutAReason)
{
    setUpXray(true, Identity::Neither);
    const Stored before = stored();
    const QPointer<frmResultEntry> w = open("XR", Verified, "V");
    ASSERT_TRUE(w);
    typeAtTheEnd(*w, " Stable.");
    w->IsVerifying = true;
    frame().messages.expect("A verified result whose text changes is saved only with a reason for editing.");
    EXPECT_FALSE(w->SaveExistingResult("1003"));
    frame().messages.verify();
    EXPECT_TRUE(frame().messages.shown().back().text.contains("Your text is still in this window."));
    EXPECT_EQ(stored().text, before.text);
    EXPECT_EQ(stored().versions, before.versions);
    EXPECT_TRUE(w->txtInterpretation->Text().contains("Stable."));

    // The rule itself: only a verified result, only a changed text, only where required.
    const procedures::StoredResult verified = w->LoadedResult;
    const QString text = w->typedText();
    EXPECT_TRUE(results::reasonRequired(true, verified, text));
    EXPECT_FALSE(results::reasonRequired(false, verified, text));
    EXPECT_FALSE(results::reasonRequired(true, verified, w->LoadedText));
    procedures::StoredResult draft = verified;
    draft.verifier.clear();
    EXPECT_FALSE(results::reasonRequired(true, draft, text));
    w->close();
}

// A save refuses a text over the editor's limit (one that came in before the limit held, or a
// limit lowered since), with nothing stored and the text kept.
TEST_F(DbResultReasonGate, ASaveRefusesATextOverTheEditorsLimit)
{
    const Stored before = stored(Drafted);
    const QPointer<frmResultEntry> w = open("XR", Drafted, "Y");
    ASSERT_TRUE(w);
    typeAtTheEnd(*w, " Stable.");
    w->txtInterpretation->setMaximumLength(20);
    frame().messages.expect("The result is too long");
    QTest::keyClick(w->txtInterpretation, Qt::Key_F5);
    frame().messages.verify();
    EXPECT_TRUE(frame().messages.shown().back().text.contains("at most 20."));
    EXPECT_TRUE(frame().messages.shown().back().text.contains("Your text is still in this window."));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(stored(Drafted).text, before.text);
    EXPECT_TRUE(w->txtInterpretation->Text().contains("Stable."));
    w->close();
}

// Every refusal of a result save names who saved it and when and says the text stays, in the
// one message; after it the editor is enabled, the reason panel closed and the text selectable,
// whichever command or panel was under way.
TEST_F(DbResultReasonGate, EveryRefusalSaysWhoAndWhenAndGivesTheTextBack)
{
    struct Case
    {
        const char *name;
        const char *request, *status;
        bool reason;
        std::function<void(frmResultEntry &)> act;
        QStringList says;
    };
    const auto verifiedMeanwhile = [this](const char *request) {
        db().execute("UPDATE radiology.tbRadiologyResults SET VerifyByID = '1001', verifydate = :when "
                     "WHERE RequestNum = :request AND RevenueID = 'XR'",
                     {{":when", QDateTime(QDate(2026, 3, 10), QTime(11, 45))}, {":request", request}});
    };
    const QStringList meanwhile{"The result of this request was verified by", "on 03/10/2026 11:45 AM",
                                "after this window opened it.", "Nothing was saved. Your text is still in this window"};
    const Case cases[] = {
        {"Draft on a line verified meanwhile", Drafted, "Y", false,
         [&](frmResultEntry &w) {
             verifiedMeanwhile(Drafted);
             QTest::keyClick(w.txtInterpretation, Qt::Key_F5);
         },
         meanwhile},
        {"Draft & Print on a line verified meanwhile", Drafted, "Y", false,
         [&](frmResultEntry &w) {
             verifiedMeanwhile(Drafted);
             QTest::keyClick(w.txtInterpretation, Qt::Key_F6);
         },
         meanwhile},
        {"Draft of a result the window opened verified", Verified, "V", false,
         [](frmResultEntry &w) { w.cmdSave_Click(); },
         {"The result of this request was verified by", "A verified result is not saved again as a draft.",
          "Nothing was saved. Your text is still in this window"}},
        {"the reason panel's confirmation after another verification", Verified, "V", true,
         [&](frmResultEntry &w) {
             QTest::keyClick(w.txtInterpretation, Qt::Key_F2);
             ASSERT_TRUE(w.pctReasonEdit->isVisibleTo(&w));
             verifiedMeanwhile(Verified);
             confirmReason(w);
         },
         meanwhile},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db::Transaction undo(db());
        setUpXray(c.reason, Identity::Neither);
        const Stored before = stored(c.request);
        const QPointer<frmResultEntry> w = open("XR", c.request, c.status);
        ASSERT_TRUE(w);
        typeAtTheEnd(*w, " Stable.");
        RecordingReportSink reports;
        const size_t shownBefore = frame().messages.shown().size();
        frame().messages.expect(c.says.front());
        c.act(*w);
        frame().messages.verify();
        ASSERT_EQ(frame().messages.shown().size(), shownBefore + 1);
        const QString said = frame().messages.shown().back().text;
        for (const QString &part : c.says)
            EXPECT_TRUE(said.contains(part)) << said.toStdString();
        EXPECT_FALSE(said.contains("refresh")) << said.toStdString();
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(stored(c.request).versions, before.versions);
        EXPECT_FALSE(stored(c.request).text.contains("Stable."));
        // The text can be copied at once.
        EXPECT_FALSE(w->pctReasonEdit->isVisibleTo(w));
        EXPECT_TRUE(w->pctEntry->isEnabled());
        EXPECT_TRUE(w->txtInterpretation->isEnabled());
        EXPECT_TRUE(w->txtInterpretation->isEnabledTo(w));
        EXPECT_TRUE(w->txtInterpretation->textInteractionFlags() & Qt::TextSelectableByKeyboard);
        EXPECT_TRUE(w->txtInterpretation->Text().contains("Stable."));
        EXPECT_TRUE(reports.calls.isEmpty());
        w->close();
    }
}

} // namespace
