// Every window the main window's commands open, looked at as it comes up: Enter presses a button
// of it only where the window names that button its default. Qt would make every push button of a
// dialog auto-default, so that the first one, or any one the keyboard passed over, took an Enter
// meant for a box or a list.

#include "platform/ui/RichTextBox.h"
#include "support/windows/DemoProgram.h"
#include "support/windows/MainCommands.h"
#include "support/windows/WorklistLineOpening.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <set>

namespace {

// The push buttons of a window as it comes up, by window, name and caption.
struct ButtonsSeen
{
    void look(QWidget &window)
    {
        const QString name = maincommands::className(window);
        windows.insert(name);
        for (QPushButton *button : window.findChildren<QPushButton *>()) {
            if (button->window() != &window)
                continue;
            const QString shown = name + QLatin1Char('.') + button->objectName() + QLatin1Char('=') + button->text();
            if (button->isDefault())
                defaults.insert(shown);
            else if (button->autoDefault())
                autoDefaults.insert(shown);
        }
    }
    std::set<QString> windows;
    std::set<QString> autoDefaults;   // buttons Enter would press though no window names them
    std::set<QString> defaults;       // the buttons the windows name their default
};

// The lists and panels a window lays over its controls, looked at as the window comes up: each
// hidden then, and lying over a visible control of its parent. Each is shown with the keyboard
// in it, and Escape and Enter pressed there.
struct PanelsPressed
{
    static bool overAControl(const QWidget &panel)
    {
        for (QWidget *other : panel.parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (other == &panel || other->isWindow() || other->isHidden() || !other->geometry().intersects(panel.geometry()))
                continue;
            const QList<QWidget *> inside = other->findChildren<QWidget *>();
            if (other->focusPolicy() != Qt::NoFocus
                || std::any_of(inside.begin(), inside.end(), [](QWidget *w) { return w->focusPolicy() != Qt::NoFocus; }))
                return true;
        }
        return false;
    }

    // With `fromTheBody`, Escape is pressed as well in the first box of the window's body (one
    // that leaves Escape to its window) while each panel that takes keys is on view.
    void look(QWidget &window, const int &opened, bool fromTheBody = false)
    {
        const QString name = maincommands::className(window);
        std::vector<QFrame *> panels;
        for (QFrame *panel : window.findChildren<QFrame *>())
            if (panel->window() == &window && panel->isHidden() && !panel->parentWidget()->isHidden() && overAControl(*panel))
                panels.push_back(panel);
        for (QFrame *panel : panels) {
            bool takesKeys = false;
            for (const int key : {Qt::Key_Escape, Qt::Key_Return}) {
                if (!window.isVisible())
                    return;
                const QString shown = name + QLatin1Char('.') + panel->objectName()
                                      + (key == Qt::Key_Escape ? QStringLiteral(" Escape") : QStringLiteral(" Enter"));
                panel->show();
                panel->raise();
                window.activateWindow();
                static_cast<void>(QTest::qWaitForWindowActive(&window));
                QWidget *into = panel->focusPolicy() != Qt::NoFocus ? panel : nullptr;
                for (QWidget *w : panel->findChildren<QWidget *>())
                    if (!into && w->isVisibleTo(panel) && w->isEnabled() && w->focusPolicy() != Qt::NoFocus
                        && !qobject_cast<QAbstractButton *>(w))
                        into = w;
                if (!into)
                    break;
                takesKeys = true;
                into->setFocus();
                pressed.insert(shown);
                const int before = opened;
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : into, Qt::Key(key));
                if (!window.isVisible())
                    closed.insert(shown);
                else if (key == Qt::Key_Escape && !panel->isHidden())
                    stayed.insert(shown);
                if (opened - before > 1)
                    closed.insert(shown + QStringLiteral(" opened ") + QString::number(opened - before));
                panel->hide();
            }
            // And Escape with the keyboard in a box of the window's body while a panel that takes
            // keys is on view: the panel's too.
            QLineEdit *body = nullptr;
            for (QLineEdit *box : window.findChildren<QLineEdit *>())
                if (!body && box->window() == &window && box->isVisible() && box->isEnabled()
                    && !qobject_cast<FlexGridEditor *>(box) && !panel->isAncestorOf(box))
                    body = box;
            if (!fromTheBody || !takesKeys || !body || !window.isVisible())
                continue;
            const QString shown = name + QLatin1Char('.') + panel->objectName() + QStringLiteral(" Escape from the body");
            panel->show();
            panel->raise();
            window.activateWindow();
            static_cast<void>(QTest::qWaitForWindowActive(&window));
            body->setFocus();
            pressed.insert(shown);
            QTest::keyClick(body, Qt::Key_Escape);
            if (!window.isVisible())
                closed.insert(shown);
            else if (!panel->isHidden())
                stayed.insert(shown);
            panel->hide();
        }
    }
    std::set<QString> pressed;
    std::set<QString> closed;   // a key that closed the window, or did more than one thing
    std::set<QString> stayed;   // an Escape that left the panel open
};

using DbDefaultButtonWalk = DbDemoProgram;

// Every command of the main window run, each window it opens handed to the runner's look.
void everyCommandRun(maincommands::WindowsLookedAt &runner)
{
    frame().messages.answerUnexpected(true);
    maincommands::forEachCommand(ui::form<frmMain>(), [&](const maincommands::Command &command) {
        // A button that opened no window may have brought a panel's buttons into view.
        const int before = runner.looked;
        command.run();
        return runner.looked != before;
    });
    frame().messages.answerUnexpected(false);
}

} // namespace

TEST_F(DbDefaultButtonWalk, NoButtonIsTheDefaultUnlessItsWindowNamesIt)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    ButtonsSeen looked;
    maincommands::WindowsLookedAt runner([&looked](QWidget &window) { looked.look(window); });
    everyCommandRun(runner);
    EXPECT_GT(looked.windows.size(), 40u);
    EXPECT_TRUE(looked.windows.count(QStringLiteral("frmStatusPatientList")));
    QStringList autoDefaults(looked.autoDefaults.begin(), looked.autoDefaults.end());
    EXPECT_EQ(autoDefaults.join(QLatin1Char('\n')), "");
    // The one window among them whose own description names a default: the worklist's search.
    QStringList defaults(looked.defaults.begin(), looked.defaults.end());
    EXPECT_EQ(defaults.join(QLatin1Char('\n')), "frmStatusPatientList.cmdSearchPatients=Search (F5)");
}

// Every list and panel a window the main window's commands opens lays over its own controls, with
// the keyboard in it: Escape closes the panel alone, and Enter does at most one thing of its own;
// the window and what was typed in it stay.
TEST_F(DbDefaultButtonWalk, EscapeAndEnterInAListOrPanelKeepTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    PanelsPressed panels;
    int opened = 0;
    {
        maincommands::WindowsLookedAt runner([&](QWidget &window) {
            ++opened;
            // A window a panel's Enter opens is given up at once.
            static int depth = 0;
            if (depth > 0)
                return;
            ++depth;
            panels.look(window, opened);
            --depth;
        });
        everyCommandRun(runner);
    }
    // And the result window, opened from the worklist on a line with a text typed: the text stays.
    {
        const QPointer<frmResultEntry> result = openLineFromTheWorklist(QStringLiteral("XR-240001"));
        ASSERT_TRUE(result);
        result->txtInterpretation->moveCursor(QTextCursor::End);
        QTest::keyClicks(result->txtInterpretation, QStringLiteral(" typed before"));
        frame().messages.answerUnexpected(true);
        frame().windows.closeUnexpected(true);
        // Its boxes leave Escape to the window: with a panel on view, the panel's.
        panels.look(*result, opened, true);
        frame().windows.closeUnexpected(false);
        frame().messages.answerUnexpected(false);
        ASSERT_TRUE(result && result->isVisible());
        EXPECT_TRUE(result->txtInterpretation->toPlainText().contains(QStringLiteral("typed before")));
        frame().messages.answerUnexpected(true);
        frame().windows.closeUnexpected(true);
        result->close();
        frame().windows.closeUnexpected(false);
        frame().messages.answerUnexpected(false);
    }
    EXPECT_TRUE(panels.pressed.count(QStringLiteral("frmResultEntry.pctPrevious Escape")));
    EXPECT_TRUE(panels.pressed.count(QStringLiteral("frmResultEntry.pctDoctors Escape")));
    QStringList closed(panels.closed.begin(), panels.closed.end());
    EXPECT_EQ(closed.join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_TRUE(panels.pressed.count(QStringLiteral("frmResultEntry.pctInterpretations Escape from the body")));
    // The one panel that waits for its answer against Escape, wherever it is pressed: the user's
    // password asked before a verification, which only its F2 or the password ends.
    QStringList stayed(panels.stayed.begin(), panels.stayed.end());
    EXPECT_EQ(stayed.join(QLatin1Char('\n')).toStdString(),
              "frmResultEntry.pctFingerPrint Escape\nfrmResultEntry.pctFingerPrint Escape from the body");
}
