/*
 * Checks the test frame's scripted dialogs. Answers queued beforehand are handed out in order to
 * the colour and open-file calls, and a call that does not match the queue, or an answer left
 * over, is reported as a non-fatal test failure.
 */
#include "platform/ui/CommonDialogs.h"
#include "support/TestFrame.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST(CommonDialogs, ScriptedAnswersComeInOrderAndWhatWasAskedIsRecorded)
{
    frame().dialogs.expectColor(QColor(Qt::red));
    frame().dialogs.expectOpenFile(QStringLiteral("/tmp/picture.jpg"));
    frame().dialogs.expectColor(std::nullopt);

    EXPECT_EQ(ui::colorDialog(QColor(Qt::black)), QColor(Qt::red));
    EXPECT_EQ(ui::openFileDialog({QStringLiteral("JPEG Files (*.jpg)")}), QStringLiteral("/tmp/picture.jpg"));
    EXPECT_EQ(ui::colorDialog(QColor(Qt::red)), std::nullopt);  // cancelled

    const std::vector<QColor> colors = frame().dialogs.colorsAsked();
    // The record holds the starting colours passed in, not the answers given.
    EXPECT_EQ(colors, (std::vector<QColor>{QColor(Qt::black), QColor(Qt::red)}));
    ASSERT_EQ(frame().dialogs.filesAsked().size(), 1u);
    EXPECT_EQ(frame().dialogs.filesAsked()[0].filter, QStringLiteral("JPEG Files (*.jpg)"));
}

TEST(CommonDialogs, DialogNobodyExpectedOrOfAnotherKindFailsAndCancels)
{
    // Starts with a value, so the empty result below must come from the call.
    std::optional<QColor> color = QColor(Qt::red);
    EXPECT_NONFATAL_FAILURE(color = ui::colorDialog(QColor(Qt::black)), "Unexpected dialog: a colour dialog");
    EXPECT_EQ(color, std::nullopt);

    frame().dialogs.expectColor(QColor(Qt::blue));
    std::optional<QString> path = QStringLiteral("x");
    EXPECT_NONFATAL_FAILURE(path = ui::openFileDialog({}), "Expected a colour dialog, got an open-file dialog");
    EXPECT_EQ(path, std::nullopt);
}

TEST(CommonDialogs, ExpectedDialogThatNeverCameFails)
{
    frame().dialogs.expectOpenFile(std::nullopt);
    // Called by hand inside the macro, which catches the failure that would otherwise fail this
    // test.
    EXPECT_NONFATAL_FAILURE(frame().dialogs.verify(), "Expected an open-file dialog, never shown");
}
