/*
 * Tests how the result window opens a patient's images, through a web address or an installed
 * viewer component, and what it cleans up on closing. The fixture swaps the real opener and viewer
 * for recorders, so a test sets database rows and settings, opens a result, clicks or closes, and
 * compares the recorded calls, the user log and the request's row. The opener and the viewer maker
 * are global, so the fixture puts them back afterwards.
 */
#include "ResultWindowFixture.h"

#include "core/State.h"
#include "platform/components/clsthisclass.h"
#include "platform/db/Connection.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/UrlOpener.h"
#include "shell/frmMain.h"
#include "support/TestFrame.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Stands in for the workstation's browser. The call is noted before the outcome is returned, so a
// failed opening is visible too.
struct RecordingOpener final : ui::UrlOpener
{
    QStringList opened;   // "verb address", also when the workstation could not open it
    bool opens = true;    // false: a workstation with no program for the address
    bool open(const QString &verb, const QString &address) override
    {
        opened << verb + QLatin1Char(' ') + address;
        return opens;
    }
};

// Writes its calls in order into a list owned by the test, which must outlive the viewer because
// it is held by reference.
struct RecordingViewer final : Vistabridge::clsthisclass
{
    explicit RecordingViewer(QStringList &calls) : calls(calls) {}
    void SetTavemoUser(const core::SessionUser &user) override
    {
        // Compares addresses, not contents: a copy of the session's user would be recorded as
        // "other".
        calls << (&user == &core::state().session.CurrentUser ? "SetTavemoUser(session)" : "SetTavemoUser(other)");
    }
    void ShowViewer() override { calls << "ShowViewer(" + viewertype + ")"; }
    void GetPACS(const QString &request) override { calls << "GetPACS(" + request + ")"; }
    QStringList &calls;
};

// The result window with the workstation's browser and the archive's viewer recorded.
class DbResultArchive : public DbResultWindow
{
protected:
    DbResultArchive() { previous = ui::setUrlOpener(&opener); }
    // The opener is a member of this fixture, so the global pointer has to leave it before it is
    // destroyed. The maker is emptied because the tests' makers refer to their local variables.
    ~DbResultArchive() override
    {
        ui::setUrlOpener(previous);
        components::setArchiveViewerMaker({});
    }

    // Each pair is a fixed text and the name of the value put after it. Positions run from 1 in
    // the order given, and the address is joined in that order.
    void addressParts(std::initializer_list<std::pair<const char *, const char *>> parts)
    {
        int position = 0;
        for (const auto &[text, value] : parts)
            insert("radiology.tbRadioArchiveLinks",
                   {{"RevenueID", "XR"}, {"Position", ++position}, {"UrlString", text}, {"ValueName", value}});
    }

    RecordingOpener opener;
    ui::UrlOpener *previous = nullptr;
};

const QString Logged = QStringLiteral("Opened PACS Viewer of Patient: 100101 and Request: XR-240001. ");

TEST_F(DbResultArchive, ThePacsButtonFollowsTheProvider)
{
    const struct
    {
        const char *name;
        QString provider;
        bool links;
        const char *study;
        bool viewerInstalled;
        bool browser;
        QStringList opened;
        QStringList viewerCalls;
        QString message;
    } cases[] = {
        {"web archive", "URL", true, "2", false, true, {"open http://a?x=1&y=2&u="}, {}, {}},
        {"line without a study", "URL", true, nullptr, false, true, {"open http://a?x=1&y=&u="}, {}, {}},
        // The workstation took nothing: said, and no viewer is logged as opened.
        {"workstation without a browser", "URL", true, "2", false, false, {"open http://a?x=1&y=2&u="}, {},
         "[URL] Image Viewer is not installed (The workstation has no program that opens the archive's address.)"},
        {"department without an address", "URL", false, "2", false, true, {}, {}, {}},
        {"archive viewer", "TAVEMO", false, nullptr, true, true, {},
         {"SetTavemoUser(session)", "ShowViewer(Radiologist)", "GetPACS(XR-240001)"}, {}},
        {"viewer not installed", "TAVEMO", false, nullptr, false, true, {}, {},
         "[TAVEMO] Image Viewer is not installed (The component Vistabridge.clsthisclass is not installed.)"},
        {"no archive", "", false, nullptr, false, true, {}, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so links, log and study are reset for each; otherwise an
        // earlier case's log line would satisfy the check below.
        db().execute("DELETE FROM radiology.tbRadioArchiveLinks");
        db().execute("UPDATE radiology.tbRadiology_UserLogin SET Remarks = ''");
        db().execute("UPDATE radiology.tbXRRequest SET studyuid = :study WHERE RequestNum = 'XR-240001'",
                     {{":study", c.study ? QVariant(c.study) : QVariant()}});
        if (c.links)
            // The archive word is not configured here: the user's part comes empty.
            addressParts({{"http://a?x=", "MODE"}, {"&y=", "STUDY"}, {"&u=", "USER"}});
        // The maker keeps a reference to this list, so it is set anew in each round before a
        // window is opened.
        QStringList calls;
        if (c.viewerInstalled)
            components::setArchiveViewerMaker([&calls] { return std::make_unique<RecordingViewer>(calls); });
        else
            components::setArchiveViewerMaker({});
        opener.opened.clear();
        opener.opens = c.browser;
        const QPointer<frmResultEntry> w = open("XR", "XR-240001", "X");
        ASSERT_TRUE(w);
        // Set on the opened window's own department, after loading and before the click that reads
        // it.
        w->department.setup.SetupPacsProvider = c.provider;
        if (!c.message.isEmpty())
            frame().messages.expect(c.message);
        w->cmdViewImages_Click();
        frame().messages.verify();
        EXPECT_EQ(opener.opened, c.opened);
        EXPECT_EQ(calls, c.viewerCalls);
        // The line is logged exactly when no message came, which includes the cases where nothing
        // was opened, such as an empty provider.
        EXPECT_EQ(userLog().contains(Logged), c.message.isEmpty());
        w->close();
    }
}

// Two clicks make two viewers.
TEST_F(DbResultArchive, EachClickMakesItsOwnViewer)
{
    int made = 0;
    QStringList calls;
    // Counts inside the maker, so a viewer kept from the first click would leave the count at 1.
    components::setArchiveViewerMaker([&] {
        ++made;
        return std::make_unique<RecordingViewer>(calls);
    });
    const QPointer<frmResultEntry> w = open("XR", "XR-240001", "X");
    ASSERT_TRUE(w);
    w->department.setup.SetupPacsProvider = "TAVEMO";
    w->cmdViewImages_Click();
    w->cmdViewImages_Click();
    EXPECT_EQ(made, 2);
}

// Closing: one log line, the web viewer told to close only for a changed text where the user
// wants it, the mark freed only when it is the user's own, the place kept, the main window's
// poll on again.
TEST_F(DbResultArchive, ClosingCleansUpInEachCase)
{
    core::State &s = core::state();
    frmMain &main = ui::form<frmMain>();
    // Lets the window count as shown without appearing on the screen. The qualified call below
    // picks QWidget's own show().
    main.setAttribute(Qt::WA_DontShowOnScreen);
    main.QWidget::show();
    // Closing sends its own values for these parts: the action OEM_UNLOAD and mode 2, where the
    // view button sends mode 1.
    addressParts({{"http://a?a=", "ACTION"}, {"&m=", "MODE"}});
    // "1003" is the session user's mark and "1002" another user's. Closing is sent to the web
    // viewer when the text was changed but not emptied, the provider is "URL" and the preference
    // is "1" or "True". The mark is freed if it is the user's own and marks are kept at all.
    const struct
    {
        const char *name;
        const char *text;   // null: as loaded
        QString provider;
        QString autoClose;
        bool ongoing;
        const char *mark;
        bool closeSent;
        const char *markAfter;
    } cases[] = {
        {"unchanged", nullptr, "URL", "1", true, "1003", false, ""},
        {"changed", "Typed but not saved.", "URL", "1", true, "1003", true, ""},
        {"changed, preference ticked", "Typed.", "URL", "True", true, "1003", true, ""},
        {"emptied", "", "URL", "1", true, "1003", false, ""},
        {"changed, viewer left open", "Typed.", "URL", "0", true, "1003", false, ""},
        {"changed, own viewer", "Typed.", "TAVEMO", "1", true, "1003", false, ""},
        {"another user's mark", nullptr, "URL", "1", true, "1002", false, "1002"},
        {"marks not kept", nullptr, "URL", "1", false, "1003", false, "1003"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        s.ris.RisResultOngoing = c.ongoing;
        s.session.AutoClosePacs = c.autoClose;
        // Written before the window opens, so that it finds the line already marked.
        db().execute("UPDATE radiology.tbXRRequest SET isResultOngoing = :mark WHERE RequestNum = 'XR-240006'",
                     {{":mark", c.mark}});
        // Emptied so that the count of exactly one exit line covers this closing alone.
        db().execute("UPDATE radiology.tbRadiology_UserLogin SET Remarks = ''");
        // A width of "0" is stored first, so any other value afterwards shows that closing saved
        // the window's place.
        settings::SaveSetting("DAV", "Result Entry", "Width", "0");
        opener.opened.clear();
        // Stopped here, so a running timer after the close must have been started by it.
        main.tmrTimer->stop();
        const QPointer<frmResultEntry> w = open("XR", "XR-240006", "Y");
        ASSERT_TRUE(w);
        w->department.setup.SetupPacsProvider = c.provider;
        w->cmdViewImages->setEnabled(true);
        // A null text leaves the loaded result untouched, while an empty one replaces it with an
        // empty body; the two are different cases.
        if (c.text)
            w->txtInterpretation->setTextRTF(QStringLiteral("{\\rtf1\\ansi %1\\par}").arg(c.text));
        w->close();
        EXPECT_EQ(userLog().count("Exit Retrieve and Inquiry Result: XR-240006; "), 1);
        // The closing call uses the verb "OPEN" in capitals, unlike the "open" of the view button,
        // and the comparison is exact.
        EXPECT_EQ(opener.opened, c.closeSent ? QStringList{"OPEN http://a?a=OEM_UNLOAD&m=2"} : QStringList());
        // A freed mark may be NULL or empty; COALESCE makes both read as "".
        EXPECT_EQ(db().query("SELECT COALESCE(isResultOngoing, '') AS Mark FROM radiology.tbXRRequest "
                             "WHERE RequestNum = 'XR-240006'")
                      .text(0, "Mark"),
                  c.markAfter);
        EXPECT_NE(settings::GetSetting("DAV", "Result Entry", "Width", "0"), "0");
        EXPECT_TRUE(main.tmrTimer->isActive());
    }
    // Stopped so that the poll does not fire after this test.
    main.tmrTimer->stop();
}

// A log that cannot be written still frees the line.
TEST_F(DbResultArchive, AFailingLogStillFreesTheLine)
{
    core::state().ris.RisResultOngoing = true;
    db().execute("UPDATE radiology.tbXRRequest SET isResultOngoing = '1003' WHERE RequestNum = 'XR-240006'");
    const QPointer<frmResultEntry> w = open("XR", "XR-240006", "Y");
    ASSERT_TRUE(w);
    // Dropped after the window has opened, so what fails is the log written on closing.
    db().execute("DROP TABLE radiology.tbRadiology_UserLogin");
    w->close();
    EXPECT_EQ(db().query("SELECT COALESCE(isResultOngoing, '') AS Mark FROM radiology.tbXRRequest "
                         "WHERE RequestNum = 'XR-240006'")
                  .text(0, "Mark"),
              "");
    // The failure is not swallowed: it is found in the diagnostics although the closing went on.
    EXPECT_TRUE(frame().diagnostics().contains("User-action log"));
}

} // namespace
