/*
 * Checks the registry that keeps a command's enabled state, visibility and caption under a text
 * key, apart from the control that shows them. State set before a window exists reaches the
 * controls when the window's constructor binds them; state that was not set comes from the
 * control's own design. It also outlasts the window and reaches the next one bound under the same
 * keys.
 */
#include "platform/ui/CommandRegistry.h"
#include "support/TestFrame.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A main window as the rights see it: a button, a menu item and a top-level menu. As designed,
// the menu item is hidden and the button carries its own caption.
struct MainWindow
{
    // The design, including the hidden menu item, is complete before the binds, where the registry
    // first meets the controls.
    MainWindow()
    {
        btnAssessment = new QPushButton(QStringLiteral("Assessment"), &window);
        window.setCentralWidget(btnAssessment);
        inv = window.menuBar()->addMenu(QStringLiteral("Inventory"));
        mnuTat = inv->addAction(QStringLiteral("Turn-around Time"));
        mnuTat->setVisible(false);
        ui::commands().bind(QStringLiteral("frmMain.btnAssessment"), btnAssessment);
        ui::commands().bind(QStringLiteral("frmMain.mnuTat"), mnuTat);
        ui::commands().bind(QStringLiteral("frmMain.inv"), inv);
    }
    // Owns the controls below, so their pointers are good only while this window lives.
    QMainWindow window;
    QPushButton *btnAssessment;
    QMenu *inv;
    QAction *mnuTat;
};

} // namespace

TEST(CommandRegistry, StateSetWithoutTheWindowReachesItWhenItIsBuilt)
{
    ui::CommandRegistry &commands = ui::commands();
    commands.setEnabled(QStringLiteral("frmMain.btnAssessment"), false);
    commands.setCaption(QStringLiteral("frmMain.btnAssessment"), QStringLiteral("Cash Assessment"));
    commands.setVisible(QStringLiteral("frmMain.mnuTat"), true);
    commands.setVisible(QStringLiteral("frmMain.inv"), false);

    // Nothing is set after this line, so what the checks find was applied during construction. It
    // reverses the design: the hidden item shows and the visible menu is hidden.
    const MainWindow main;
    EXPECT_FALSE(main.btnAssessment->isEnabled());
    EXPECT_EQ(main.btnAssessment->text(), QStringLiteral("Cash Assessment"));
    EXPECT_TRUE(main.mnuTat->isVisible());
    // A menu's entry in the menu bar is its menuAction; the QMenu's own visibility tells only
    // whether it is popped up.
    EXPECT_FALSE(main.inv->menuAction()->isVisible());
}

// The first expectations hold only if nothing is already set under these keys, as the test above
// does.
TEST(CommandRegistry, UnsetStateIsTakenFromTheDesignAndLaterChangesReachTheControl)
{
    ui::CommandRegistry &commands = ui::commands();
    const MainWindow main;
    EXPECT_TRUE(commands.isEnabled(QStringLiteral("frmMain.btnAssessment")));
    // QWidget::isVisible() is still false here, so the registry must not answer with it.
    EXPECT_TRUE(commands.isVisible(QStringLiteral("frmMain.btnAssessment")));  // window not shown yet
    EXPECT_EQ(commands.caption(QStringLiteral("frmMain.btnAssessment")), QStringLiteral("Assessment"));
    EXPECT_FALSE(commands.isVisible(QStringLiteral("frmMain.mnuTat")));

    commands.setEnabled(QStringLiteral("frmMain.btnAssessment"), false);
    commands.setVisible(QStringLiteral("frmMain.mnuTat"), true);
    EXPECT_FALSE(main.btnAssessment->isEnabled());
    EXPECT_TRUE(main.mnuTat->isVisible());
}

TEST(CommandRegistry, StateOutlivesTheWindowAndReachesTheNextOne)
{
    ui::CommandRegistry &commands = ui::commands();
    auto first = std::make_unique<MainWindow>();
    commands.setEnabled(QStringLiteral("frmMain.btnAssessment"), false);
    first.reset();

    // Set while no window is bound, so the caption has to wait for the second window.
    commands.setCaption(QStringLiteral("frmMain.btnAssessment"), QStringLiteral("Assess"));
    EXPECT_FALSE(commands.isEnabled(QStringLiteral("frmMain.btnAssessment")));

    const MainWindow second;
    EXPECT_FALSE(second.btnAssessment->isEnabled());
    EXPECT_EQ(second.btnAssessment->text(), QStringLiteral("Assess"));
    EXPECT_FALSE(second.mnuTat->isVisible());  // still as the first window's design left it
}

TEST(CommandRegistry, CommandNeverTouchedIsEnabledAndVisible)
{
    // This key is neither bound nor set here, so the answers are the registry's defaults.
    EXPECT_TRUE(ui::commands().isEnabled(QStringLiteral("frmReportMenu.btnMenu1(4)")));
    EXPECT_TRUE(ui::commands().isVisible(QStringLiteral("frmReportMenu.btnMenu1(4)")));
}
