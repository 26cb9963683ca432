#include "results/entry/frmResultEntry.h"
#include "ResultWindowFixture.h"

#include "core/State.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/UrlOpener.h"
#include "reports/ReportLauncher.h"
#include "security/UserRights.h"
#include "support/RowsInPlace.h"
#include "support/TestFrame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A clerk in a hurry: every message is answered as Escape answers it, every window that opens is
// closed at once, and while a command of the result window runs the clerk presses a key into it
// again and again: at the command's start and at each message or window the command stops at,
// where the event loop runs and the keys pressed meanwhile arrive.
class HurriedClerk final : public ui::MessageService,
                           public ui::WindowRunner,
                           public ui::DialogService,
                           public ui::UrlOpener
{
public:
    HurriedClerk()
        : m_messages(ui::setMessageService(this)), m_windows(ui::setWindowRunner(this)),
          m_dialogs(ui::setDialogService(this)), m_opener(ui::setUrlOpener(this))
    {
        ui::watchCommands([this](QWidget &window) {
            if (qobject_cast<frmResultEntry *>(&window))
                press();
        });
    }
    ~HurriedClerk() override
    {
        ui::watchCommands({});
        ui::setUrlOpener(m_opener);
        ui::setDialogService(m_dialogs);
        ui::setWindowRunner(m_windows);
        ui::setMessageService(m_messages);
    }

    // The key pressed while a command runs (none: nothing is pressed), and into which window.
    void pressWhileRunning(frmResultEntry *window, int key)
    {
        m_window = window;
        m_key = key;
    }

    ui::Answer show(QWidget *, const ui::Message &message) override
    {
        shown << message.text.left(120);
        press();
        return message.escapeAnswer();
    }
    int runModal(QWidget &window) override
    {
        shown << QString::fromLatin1(window.metaObject()->className());
        window.show();
        press();
        if (window.isVisible())
            window.close();
        return QDialog::Rejected;
    }
    void showModeless(QWidget &window) override
    {
        shown << QString::fromLatin1(window.metaObject()->className());
        window.show();
        press();
    }
    // A colour, file or font dialog is cancelled.
    std::optional<QColor> chooseColor(QWidget *, const QColor &) override { return cancelled<QColor>(); }
    std::optional<QString> chooseOpenFile(QWidget *, const ui::FileRequest &) override { return cancelled<QString>(); }
    std::optional<QString> chooseSaveFile(QWidget *, const ui::FileRequest &) override { return cancelled<QString>(); }
    std::optional<ui::FontChoice> chooseFont(QWidget *, const ui::FontRequest &) override
    {
        return cancelled<ui::FontChoice>();
    }
    bool open(const QString &, const QString &) override { return true; }

    QStringList shown;

private:
    // The key pressed into the running window's editor, and the loop run once as it runs under a
    // message box: a window closed by the key would be deleted here.
    void press()
    {
        if (!m_key || !m_window || !ui::commandRuns(*m_window))
            return;
        QTest::keyClick(m_window->txtInterpretation, Qt::Key(m_key));
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    template <class T> std::optional<T> cancelled()
    {
        shown << QStringLiteral("a common dialog");
        press();
        return std::nullopt;
    }

    ui::MessageService *const m_messages;
    ui::WindowRunner *const m_windows;
    ui::DialogService *const m_dialogs;
    ui::UrlOpener *const m_opener;
    QPointer<frmResultEntry> m_window;
    int m_key = 0;
};

// A pasted report of about `bytes` characters, in lines as a report is written.
QString longReport(int bytes)
{
    const QString line = QStringLiteral("The lungs are clear; the heart is not enlarged. No effusion is seen. ");
    QString text;
    text.reserve(bytes + line.size() + 1);
    while (text.size() < bytes)
        text += line + QLatin1Char('\n');
    return text;
}

// The demo's X-ray with password verification, fingerprints and the reason off (a verification
// then needs no window), its results printed into a file; 1003 at the desk with her rights.
class DbResultCommandsWhileRunning : public DbResultWindow
{
protected:
    DbResultCommandsWhileRunning()
        : appPath(ModFunc::setAppPath(QStringLiteral(TEST_SOURCE_DIR))),
          previousPrinter(ModFunc::setDirectPrinter(&printer)),
          previousCheck(ModFunc::setPrinterCheck([] { return true; }))
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(QStringLiteral("printed.pdf")));
        core::state().ris.RisResultPrintMode = 0;
        ModFunc::LoadUserRights();
        putInPlace(db(), "UPDATE radiology.tbRadioSetup SET ReasonEdit = '0', VerifyByFingerPrint = '0', "
                         "VerifyByPassword = '0' WHERE Department = 'XR'");
    }
    ~DbResultCommandsWhileRunning() override
    {
        ModFunc::setDirectPrinter(previousPrinter);
        ModFunc::setPrinterCheck(previousCheck);
        ModFunc::setAppPath(appPath);
    }

    struct Stored
    {
        QString text;
        qint64 editCount = 0;
        qint64 versions = 0;
        QString status;
    };
    Stored stored(const QString &request)
    {
        Stored s;
        const db::Recordset r = db().query("SELECT Interpretation, EditCount FROM radiology.tbRadiologyResults "
                                           "WHERE RequestNum = :request AND RevenueID = 'XR'",
                                           {{":request", request}});
        s.text = r.text(0, "Interpretation");
        s.editCount = r.integer(0, "EditCount");
        s.versions = db().query("SELECT COUNT(*) AS n FROM radiology.tbXrResultHistory WHERE RequestNum = :request",
                                {{":request", request}})
                         .integer(0, "n");
        s.status = db().query("SELECT Status FROM radiology.tbRadiologyRequests WHERE RequestNum = :request "
                              "AND RevenueID = 'XR'",
                              {{":request", request}})
                       .text(0, "Status");
        return s;
    }

    // The report pasted at the end of the window's text, as the clerk pastes it.
    static void paste(frmResultEntry &w, const QString &text)
    {
        w.txtInterpretation->moveCursor(QTextCursor::End);
        auto *mime = new QMimeData;
        mime->setText(text);
        QApplication::clipboard()->setMimeData(mime);
        w.txtInterpretation->paste();
    }

    // After a command and the key pressed during it: the program goes on, nothing was saved
    // twice (each save's line of the user-action log, "Click Save as Draft..." or "Click Save and
    // Verify...", written once at most, at most one version more, the edit count up by one at
    // most), and the window is closed or still holds the text.
    void expectOneCommand(const QPointer<frmResultEntry> &w, const QString &request, const Stored &before,
                          const QString &logBefore, const QString &marker)
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const Stored after = stored(request);
        const QString log = userLog();
        EXPECT_TRUE(log.startsWith(logBefore));
        const QStringList saves =
            log.mid(logBefore.size()).split(QStringLiteral("; "), Qt::SkipEmptyParts).filter(QRegularExpression("^Click Save"));
        EXPECT_EQ(saves.size(), QSet<QString>(saves.begin(), saves.end()).size())
            << "saved twice: " << saves.join(QStringLiteral("; ")).toStdString();
        EXPECT_LE(after.versions - before.versions, 1);
        EXPECT_LE(after.editCount - before.editCount, 1);
        if (w && w->isVisible())
            EXPECT_TRUE(w->txtInterpretation->Text().contains(marker)) << "the text is lost";
        else
            EXPECT_TRUE(after.text.contains(marker)) << "closed without storing the text";
    }

    QTemporaryDir folder;
    QPrinter printer{QPrinter::HighResolution};
    const QString appPath;
    QPrinter *const previousPrinter;
    const std::function<bool()> previousCheck;
};

// The window's key table's commands (F2 Direct Print/Verify, F3 Verify, F4 Verify & Print, F5
// Draft, F6 Draft & Print) with a long report pasted, on RAMOS's draft and on MERCADO's verified
// result (where Draft is off), each with a key pressed while it runs: Escape, its own key again,
// another command's key. Each command runs alone to its end, stores once at most, and the window
// closes only after it.
TEST_F(DbResultCommandsWhileRunning, EachKeyCommandOnALongTextRunsAloneWhateverIsPressedMeanwhile)
{
    const QString marker = QStringLiteral("PASTED-REPORT-END");
    // Long enough that a save and a print take their time; the 5 MB draft below is the longest.
    const QString report = longReport(64 * 1024) + marker;
    for (const char *request : {"XR-240006", "XR-240007"}) {
        const QString status = QLatin1String(request) == QLatin1String("XR-240006") ? "Y" : "V";
        QPointer<frmResultEntry> probe = open("XR", request, status);
        ASSERT_TRUE(probe);
        std::vector<frmResultEntry::CommandKey> keys;
        // A key whose command is off on the line does nothing.
        for (const frmResultEntry::CommandKey &command : probe->commandKeys())
            if (command.button->isEnabled())
                keys.push_back(command);
        ASSERT_FALSE(keys.empty());
        probe->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const frmResultEntry::CommandKey &command : keys) {
            const int another = command.key == Qt::Key_F5 ? Qt::Key_F2 : Qt::Key_F5;
            for (const int meanwhile : {int(Qt::Key_Escape), command.key, another}) {
                SCOPED_TRACE(QStringLiteral("%1: key %2, %3 pressed while it runs")
                                 .arg(request)
                                 .arg(command.key - Qt::Key_F1 + 1)
                                 .arg(meanwhile == Qt::Key_Escape ? QStringLiteral("Escape")
                                                                  : QStringLiteral("F%1").arg(meanwhile - Qt::Key_F1 + 1))
                                 .toStdString());
                // Each run starts from the demo's line as it was: what it stored is rolled back.
                const db::Transaction run(db());
                const Stored before = stored(request);
                const QString logBefore = userLog();
                HurriedClerk clerk;
                const QPointer<frmResultEntry> w = open("XR", request, status);
                ASSERT_TRUE(w);
                paste(*w, report);
                clerk.pressWhileRunning(w, meanwhile);
                QTest::keyClick(w->txtInterpretation, Qt::Key(command.key));
                clerk.pressWhileRunning(nullptr, 0);
                expectOneCommand(w, request, before, logBefore, marker);
                if (w)
                    w->close();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        }
    }
}

// Every button of the window its own connections list, clicked on RAMOS's draft with Escape
// pressed while its command runs: the program goes on, nothing is stored twice, and the window
// goes only after the command.
TEST_F(DbResultCommandsWhileRunning, EveryButtonOfTheWindowWithEscapePressedWhileItsCommandRuns)
{
    const QString marker = QStringLiteral("TYPED-REPORT-END");
    QPointer<frmResultEntry> probe = open("XR", "XR-240006", "Y");
    ASSERT_TRUE(probe);
    QStringList names;
    for (QObject *sender : ui::guardedSenders(*probe))
        if (auto *button = qobject_cast<QAbstractButton *>(sender))
            names << button->objectName();
    probe->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_GE(names.size(), 5) << "the window's buttons are not found";
    for (int i = 0; i < names.size(); ++i) {
        const db::Transaction run(db());
        HurriedClerk clerk;
        const Stored before = stored("XR-240006");
        const QString logBefore = userLog();
        const QPointer<frmResultEntry> w = open("XR", "XR-240006", "Y");
        ASSERT_TRUE(w);
        paste(*w, QStringLiteral("Short report. ") + marker);
        // The button by its place among the window's guarded buttons, as the first window gave it.
        std::vector<QAbstractButton *> buttons;
        for (QObject *sender : ui::guardedSenders(*w))
            if (auto *button = qobject_cast<QAbstractButton *>(sender))
                buttons.push_back(button);
        ASSERT_EQ(qsizetype(buttons.size()), names.size());
        QAbstractButton *button = buttons[size_t(i)];
        SCOPED_TRACE(QStringLiteral("%1 (%2)").arg(names[i], button->text()).toStdString());
        // A button no clerk reaches (disabled, or on a panel not shown) is not clicked.
        clerk.pressWhileRunning(w, Qt::Key_Escape);
        if (button->isEnabled() && button->isVisibleTo(w))
            QTest::mouseClick(button, Qt::LeftButton);
        clerk.pressWhileRunning(nullptr, 0);
        expectOneCommand(w, "XR-240006", before, logBefore, marker);
        if (w)
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// RAMOS's draft with 5 MB pasted, F5 (Draft) and Escape at once: the program goes on, one draft
// is stored with the pasted text, and the window closes after the save.
TEST_F(DbResultCommandsWhileRunning, DraftOfFiveMegabytesWithEscapeAtOnceStoresOneDraft)
{
    const QString marker = QStringLiteral("FIVE-MB-END");
    HurriedClerk clerk;
    const Stored before = stored("XR-240006");
    const QPointer<frmResultEntry> w = open("XR", "XR-240006", "Y");
    ASSERT_TRUE(w);
    paste(*w, longReport(5 * 1024 * 1024) + marker);
    clerk.pressWhileRunning(w, Qt::Key_Escape);
    QTest::keyClick(w->txtInterpretation, Qt::Key_F5);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_FALSE(w) << "the window stays after its draft was stored";
    const Stored after = stored("XR-240006");
    EXPECT_TRUE(after.text.contains(marker));
    EXPECT_EQ(after.status, "Y");
    EXPECT_EQ(after.versions, before.versions);
    EXPECT_EQ(userLog().count(QStringLiteral("Click Save as Draft")), 1);
}

} // namespace
