// Every window the main window's commands open, looked at as it comes up: Enter presses a button
// of it only where the window names that button its default. Qt would make every push button of a
// dialog auto-default, so that the first one, or any one the keyboard passed over, took an Enter
// meant for a box or a list.

#include "support/windows/DemoProgram.h"
#include "support/windows/MainCommands.h"

#include <QPushButton>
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

using DbDefaultButtonWalk = DbDemoProgram;

} // namespace

TEST_F(DbDefaultButtonWalk, NoButtonIsTheDefaultUnlessItsWindowNamesIt)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    frmMain &main = ui::form<frmMain>();
    ButtonsSeen looked;
    maincommands::WindowsLookedAt runner([&looked](QWidget &window) { looked.look(window); });
    frame().messages.answerUnexpected(true);
    maincommands::forEachCommand(main, [&](const maincommands::Command &command) {
        // A button that opened no window may have brought a panel's buttons into view.
        const int before = runner.looked;
        command.run();
        return runner.looked != before;
    });
    frame().messages.answerUnexpected(false);
    EXPECT_GT(looked.windows.size(), 40u);
    EXPECT_TRUE(looked.windows.count(QStringLiteral("frmStatusPatientList")));
    QStringList autoDefaults(looked.autoDefaults.begin(), looked.autoDefaults.end());
    EXPECT_EQ(autoDefaults.join(QLatin1Char('\n')), "");
    // The one window among them whose own description names a default: the worklist's search.
    QStringList defaults(looked.defaults.begin(), looked.defaults.end());
    EXPECT_EQ(defaults.join(QLatin1Char('\n')), "frmStatusPatientList.cmdSearchPatients=Search (F5)");
}
