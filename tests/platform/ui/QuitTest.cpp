/*
 * Checks that ui::quit under the test frame records its exit code and returns to the caller, so a
 * test can follow a path that would end the program.
 */
#include "platform/ui/Guard.h"
#include "platform/ui/Quit.h"
#include "support/TestFrame.h"

#include <QPushButton>
#include <gtest/gtest.h>

TEST(Quit, PathThatEndsTheProgramIsSeenAndTheTestGoesOn)
{
    QWidget window;
    auto *cmdExit = new QPushButton(&window);
    bool after = false;
    ui::connect(cmdExit, &QPushButton::clicked, &window, [&] {
        ui::quit(3);
        after = true;
    });
    EXPECT_FALSE(frame().quit.quitCalled());
    cmdExit->click();
    EXPECT_TRUE(after);
    EXPECT_EQ(frame().quit.exitCode(), 3);
    EXPECT_FALSE(ui::quitRequested());  // the real one was never asked
}
