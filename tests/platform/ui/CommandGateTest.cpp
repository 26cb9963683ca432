#include "platform/ui/Guard.h"
#include "support/TestFrame.h"
#include "support/WindowSystemInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A window as the program's are built: two commands on buttons and keys (F5 saves, F2
// verifies), Escape closes it, and it is deleted when it closes. Each command may stop halfway
// as a save stops for a message box or a progress, where the event loop runs and what the user
// pressed meanwhile arrives.
class frmEntry : public QDialog
{
    Q_OBJECT
public:
    frmEntry()
    {
        setAttribute(Qt::WA_DeleteOnClose);
        txtText = new QLineEdit(this);
        cmdSave = new QPushButton(QStringLiteral("Save"), this);
        cmdVerify = new QPushButton(QStringLiteral("Verify"), this);
        chkStop = new QCheckBox(QStringLiteral("Stop"), this);
        chkStop->move(0, 60);
        ui::takesInputDuringCommands(*chkStop);
        ui::connect(cmdSave, &QPushButton::clicked, this, &frmEntry::cmdSave_Click);
        ui::connect(cmdVerify, &QPushButton::clicked, this, &frmEntry::cmdVerify_Click);
        txtText->installEventFilter(this);
        txtText->setText(QStringLiteral("result"));
    }

    void cmdSave_Click() { command(saves); }
    void cmdVerify_Click() { command(verifications); }

    // What the user does while a command is stopped halfway.
    std::function<void()> meanwhile;
    QLineEdit *txtText;
    QPushButton *cmdSave;
    QPushButton *cmdVerify;
    QCheckBox *chkStop;
    QStringList *log = nullptr;
    int saves = 0;
    int verifications = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            bool handled = false;
            ui::guarded(this, [&] {
                if (key == Qt::Key_F5)
                    handled = (cmdSave_Click(), true);
                else if (key == Qt::Key_F2)
                    handled = (cmdVerify_Click(), true);
            });
            if (handled)
                return true;
        }
        return QDialog::eventFilter(watched, event);
    }

private:
    void command(int &count)
    {
        ++count;
        if (meanwhile) {
            const auto act = std::exchange(meanwhile, {});
            act();
            // The loop runs, as under a message box: what was posted arrives, a deletion asked is
            // carried out where Qt would.
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // The command goes on with the window's controls, then closes the window.
        *log << txtText->text();
        close();
    }
};

struct Meanwhile
{
    const char *name;
    std::function<void(frmEntry &)> act;
};

} // namespace

// Whatever the user presses while a command runs (Escape, the command's key again, another
// command's key or button, the button of the running command), the command runs alone to its
// end with every control of its window, and the window goes only after it.
TEST(CommandGate, WhatIsPressedWhileACommandRunsIsDroppedAndTheWindowGoesAfterIt)
{
    const std::vector<Meanwhile> meanwhile = {
        {"Escape", [](frmEntry &w) { QTest::keyClick(w.txtText, Qt::Key_Escape); }},
        {"F5 again", [](frmEntry &w) { QTest::keyClick(w.txtText, Qt::Key_F5); }},
        {"F2", [](frmEntry &w) { QTest::keyClick(w.txtText, Qt::Key_F2); }},
        {"Save clicked", [](frmEntry &w) { QTest::mouseClick(w.cmdSave, Qt::LeftButton); }},
        {"Verify clicked", [](frmEntry &w) { QTest::mouseClick(w.cmdVerify, Qt::LeftButton); }},
        {"Space on Verify", [](frmEntry &w) { QTest::keyClick(w.cmdVerify, Qt::Key_Space); }},
        {"deleted", [](frmEntry &w) { w.deleteLater(); }},
    };
    for (const Meanwhile &m : meanwhile) {
        for (const int start : {int(Qt::Key_F5), int(Qt::Key_F2)}) {
            SCOPED_TRACE(std::string(m.name) + (start == Qt::Key_F5 ? " during F5" : " during F2"));
            QStringList log;
            QPointer<frmEntry> window = new frmEntry;
            window->log = &log;
            window->show();
            window->txtText->setFocus();
            frmEntry *w = window.data();
            window->meanwhile = [&m, w] { m.act(*w); };
            QTest::keyClick(window->txtText, Qt::Key(start));

            ASSERT_TRUE(window) << "gone before its command ended";
            EXPECT_EQ(window->saves + window->verifications, 1);
            EXPECT_EQ(log, QStringList{QStringLiteral("result")});
            EXPECT_FALSE(window->isVisible());
            EXPECT_FALSE(ui::commandRuns(*window));
            // Once the command is over, the deletion it asked for happens.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(window);
            delete window.data();
        }
    }
}

// The messages and windows a command opens are windows of their own and take their keys, as does
// the Stop box the command watches; once the command is over, its window takes its keys again.
TEST(CommandGate, OtherWindowsTakeTheirKeysAndTheWindowTakesItsOwnAfterTheCommand)
{
    QStringList log;
    frmEntry window;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.log = &log;
    window.show();
    QDialog box(&window);
    auto *answer = new QLineEdit(&box);
    window.meanwhile = [&] {
        box.show();
        QTest::keyClicks(answer, QStringLiteral("typed"));
        QTest::keyClicks(window.txtText, QStringLiteral(" dropped"));
        QTest::mouseClick(window.chkStop, Qt::LeftButton);
        EXPECT_TRUE(ui::commandRuns(*window.txtText));
    };
    window.cmdSave->click();
    EXPECT_EQ(answer->text(), QStringLiteral("typed"));
    EXPECT_TRUE(window.chkStop->isChecked());
    EXPECT_EQ(log, QStringList{QStringLiteral("result")});

    window.show();
    window.txtText->end(false);
    QTest::keyClicks(window.txtText, QStringLiteral(" again"));
    EXPECT_EQ(window.txtText->text().toStdString(), "result again");
    QTest::keyClick(window.txtText, Qt::Key_F2);
    EXPECT_EQ(window.verifications, 1);
}

// A handler the command's own code reaches (a signal it emits, a handler it calls through the
// guard) runs inside it; an exception from the command still ends it.
TEST(CommandGate, HandlersInsideACommandRunAndAFailedCommandEnds)
{
    QStringList log;
    frmEntry window;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.log = &log;
    window.show();
    window.meanwhile = [&] { window.cmdVerify->click(); };
    window.cmdSave->click();
    EXPECT_EQ(window.saves, 1);
    EXPECT_EQ(window.verifications, 1);

    frame().messages.expect(QStringLiteral("stopped"));
    ui::guarded(&window, [] { throw std::runtime_error("stopped"); });
    EXPECT_FALSE(ui::commandRuns(window));
    window.show();
    QTest::keyClick(window.txtText, Qt::Key_F5);
    EXPECT_EQ(window.saves, 2);
}

// What the user pressed while a command held the program waits in the window system's queue and
// arrives when the loop runs again: after the command, or at a stop the command makes later (a
// message it shows). Wherever it lands, the command's window or another (the window behind, as
// the main window behind a request window), it is dropped; the Stop box the command watches
// still takes its click. Typing ahead that waited only a moment, and input that waited while no
// command ran, reach their windows.
TEST(CommandGate, InputThatWaitedForACommandIsDroppedWhereverItLands)
{
    struct Case
    {
        const char *name;
        qint64 ranBefore;  // how long the command had run when the input was pressed
        qint64 waited;
        bool command;      // a command ran while it waited
        bool stops;        // the command runs the loop after the input came
        bool acts;
    };
    const Case cases[] = {
        {"waited a second for the command, delivered after it", 0, 1000, true, false, false},
        {"waited a second for the command, delivered at its stop", 0, 1000, true, true, false},
        {"pressed as a long command ended, delivered at once", 1000, 50, true, false, false},
        {"typed ahead while the command ran a moment", 0, 100, true, false, true},
        {"waited a second while no command ran", 0, 1000, false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        qint64 clock = 100000;
        ui::setInputClock([&clock] { return clock; });
        QWidget behind;
        auto *box = new QLineEdit(&behind);
        auto *button = new QPushButton(QStringLiteral("Go"), &behind);
        button->move(0, 40);
        int pressed = 0;
        QObject::connect(button, &QPushButton::clicked, [&pressed] { ++pressed; });
        behind.show();
        box->setFocus();
        QStringList log;
        frmEntry window;
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.log = &log;
        window.show();
        window.txtText->setFocus();
        windowsystem::moveOver(behind);
        windowsystem::moveOver(window);

        const auto pressedMeanwhile = [&] {
            clock += c.ranBefore;
            const qint64 at = ui::inputNow();
            windowsystem::queueKey(behind, Qt::Key_A, at);
            windowsystem::queueClick(*button, at);
            windowsystem::queueKey(window, Qt::Key_F5, at);
            windowsystem::queueClick(*window.chkStop, at);
            clock += c.waited;
        };
        if (!c.command) {
            pressedMeanwhile();
        } else if (c.stops) {
            window.meanwhile = pressedMeanwhile;
            QTest::keyClick(window.txtText, Qt::Key_F2);
        } else {
            bool once = false;
            ui::watchCommands([&](QWidget &) {
                if (!std::exchange(once, true))
                    pressedMeanwhile();
            });
            QTest::keyClick(window.txtText, Qt::Key_F2);
            ui::watchCommands({});
        }
        EXPECT_EQ(window.verifications, c.command ? 1 : 0);
        QCoreApplication::processEvents();

        EXPECT_EQ(box->text(), c.acts ? QStringLiteral("a") : QString());
        EXPECT_EQ(pressed, c.acts ? 1 : 0);
        EXPECT_EQ(window.saves, c.acts ? 1 : 0);
        if (c.stops) {
            EXPECT_TRUE(window.chkStop->isChecked());
        }
        ui::setInputClock({});
    }
}

// The main window's polls are commands of the main window that a timer starts while the clerk
// types in another window. A poll that holds the loop for a second holds up nothing typed in that
// window: every key reaches it, in order, once the poll is over. What was pressed on the main
// window itself meanwhile waited for its command and is dropped.
TEST(CommandGate, APollHoldsUpNoInputOfTheWindowTypedIn)
{
    qint64 clock = 100000;
    ui::setInputClock([&clock] { return clock; });
    QWidget main;
    auto *mainBox = new QLineEdit(&main);
    auto *mainButton = new QPushButton(QStringLiteral("Go"), &main);
    mainButton->move(0, 40);
    int mainPressed = 0;
    QObject::connect(mainButton, &QPushButton::clicked, [&mainPressed] { ++mainPressed; });
    main.show();
    mainBox->setFocus();
    QStringList log;
    frmEntry request;
    request.setAttribute(Qt::WA_DeleteOnClose, false);
    request.log = &log;
    request.txtText->clear();
    request.show();
    request.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&request));
    request.txtText->setFocus();
    windowsystem::moveOver(request);

    bool polled = false;
    QTimer poll;
    poll.setSingleShot(true);
    ui::connect(&poll, &QTimer::timeout, &main, [&] {
        polled = true;
        // The poll waits a second on the server, the loop held; the clerk types on meanwhile.
        for (const int key : {Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_D}) {
            windowsystem::queueKey(request, key, ui::inputNow());
            clock += 250;
        }
        windowsystem::queueKey(main, Qt::Key_X, clock - 500);
        windowsystem::queueClick(*mainButton, clock - 500);
    });
    poll.start(0);
    QTRY_VERIFY(polled);
    QCoreApplication::processEvents();

    EXPECT_EQ(request.txtText->text(), QStringLiteral("abcd"));
    EXPECT_EQ(mainBox->text(), QString());
    EXPECT_EQ(mainPressed, 0);
    // Once the poll is over, the main window takes its keys again.
    clock += 50;
    windowsystem::queueKey(main, Qt::Key_X, ui::inputNow());
    QCoreApplication::processEvents();
    EXPECT_EQ(mainBox->text(), QStringLiteral("x"));
    ui::setInputClock({});
}

// A window that a command opened and waits on (a request window opened from the main window's
// menu) keeps the loop running: what is pressed on it reaches it, however long the command has run.
TEST(CommandGate, AWindowACommandWaitsOnTakesWhatIsPressedOnIt)
{
    qint64 clock = 100000;
    ui::setInputClock([&clock] { return clock; });
    QStringList log;
    frmEntry opener;
    opener.setAttribute(Qt::WA_DeleteOnClose, false);
    opener.log = &log;
    opener.show();
    opener.txtText->setFocus();
    QLineEdit opened;
    opener.meanwhile = [&] {
        opened.show();
        opened.setFocus();
        windowsystem::moveOver(opened);
        // The clerk reads the window for a second while the loop goes on.
        for (int i = 0; i < 10; ++i) {
            clock += 100;
            QCoreApplication::postEvent(&opened, new QEvent(QEvent::User));
            QCoreApplication::processEvents();
        }
        windowsystem::queueKey(opened, Qt::Key_A, ui::inputNow());
        clock += 10;
        QCoreApplication::processEvents();
    };
    QTest::keyClick(opener.txtText, Qt::Key_F2);
    EXPECT_EQ(opener.verifications, 1);
    EXPECT_EQ(opened.text(), QStringLiteral("a"));
    ui::setInputClock({});
}

// The windows' commands as their own connections list them.
TEST(CommandGate, AWindowsGuardedControlsAreItsCommands)
{
    frmEntry window;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    const std::vector<QObject *> senders = ui::guardedSenders(window);
    EXPECT_EQ(senders, (std::vector<QObject *>{window.cmdSave, window.cmdVerify}));
    frmEntry other;
    other.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(ui::guardedSenders(other), (std::vector<QObject *>{other.cmdSave, other.cmdVerify}));
}

#include "CommandGateTest.moc"
