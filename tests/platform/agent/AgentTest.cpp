/*
 * Drives on-screen characters through loading, showing, speaking, stopping, hiding and
 * double-clicking, and checks what can be observed after these steps. The fixture loads two
 * characters into one agent, and its tests fetch them by name as references before using them.
 * Spoken lines are read back from the test frame's speech record, while the balloon, position and
 * visibility are read from the character itself. Loading or looking up a character that cannot be
 * had is expected to throw std::runtime_error.
 */
#include "platform/agent/Agent.h"
#include "platform/agent/Character.h"
#include "support/TestFrame.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class Notices : public ::testing::Test
{
protected:
    Notices()
    {
        agent1.Load(QStringLiteral("merlin"), QStringLiteral("merlin.png"));
        agent1.Load(QStringLiteral("Bonzi"), QStringLiteral("Bonzi.png"));
    }

    agent::Agent agent1;
};

TEST_F(Notices, ProgramCharactersLoadFromItsOwnPictures)
{
    agent::Character &merlin = agent1.Characters(QStringLiteral("merlin"));
    EXPECT_EQ(merlin.Name(), QStringLiteral("merlin"));
    EXPECT_GT(merlin.width(), 0);
    EXPECT_FALSE(merlin.isVisible());   // loading shows nothing
    EXPECT_THROW(agent1.Characters(QStringLiteral("Genie")), std::runtime_error);
    // A second load would leave whoever holds the first one with a dead character.
    EXPECT_THROW(agent1.Load(QStringLiteral("Bonzi"), QStringLiteral("Bonzi.png")), std::runtime_error);
}

TEST(NoticeCharacters, PictureThatCannotBeReadFailsTheLoad)
{
    QTemporaryDir empty;
    agent::Agent agent;
    // The folder is replaced before Load and holds no files, so the file name that loads in the
    // fixture has nothing to be read from here.
    agent.setCharacterFolder(empty.path());
    EXPECT_THROW(agent.Load(QStringLiteral("merlin"), QStringLiteral("merlin.png")), std::runtime_error);
    // The name must stay unloaded after the throw, so a failed load leaves no half-made character
    // to be found later.
    EXPECT_FALSE(agent.isLoaded(QStringLiteral("merlin")));
}

TEST_F(Notices, NoticeIsShownSpokenStoppedAndHidden)
{
    agent::Character &bonzi = agent1.Characters(QStringLiteral("Bonzi"));
    // Animation and position are set while the character is still hidden, and the checks below
    // expect both to survive Show.
    bonzi.Play(QStringLiteral("Wave"));
    bonzi.MoveTo(640, 125);
    bonzi.Show();
    bonzi.Speak(QStringLiteral("You have a pending request!"));
    bonzi.Speak(QStringLiteral("Check your pending request list!"));
    bonzi.setIdleOn(true);

    EXPECT_TRUE(bonzi.isVisible());
    EXPECT_EQ(bonzi.pos(), QPoint(640, 125));
    EXPECT_EQ(bonzi.CurrentAnimation(), QStringLiteral("Wave"));
    // Every line goes to the speech at once, in order; the balloon shows them one after another.
    EXPECT_EQ(frame().speech.spoken,
              QStringList({QStringLiteral("You have a pending request!"), QStringLiteral("Check your pending request list!")}));
    EXPECT_TRUE(bonzi.BalloonVisible());
    EXPECT_EQ(bonzi.BalloonText(), QStringLiteral("You have a pending request!"));
    // A character that took the keyboard focus would draw the user's typing away from the window
    // in use.
    EXPECT_FALSE(bonzi.hasFocus());

    bonzi.Stop();
    EXPECT_EQ(frame().speech.stops, 1);
    EXPECT_FALSE(bonzi.BalloonVisible());
    EXPECT_TRUE(bonzi.isVisible());   // stopping silences the character, it does not send it away

    bonzi.Hide();
    EXPECT_FALSE(bonzi.isVisible());
}

TEST_F(Notices, HiddenCharacterSpeaksWithoutABalloonUntilShown)
{
    agent::Character &merlin = agent1.Characters(QStringLiteral("merlin"));
    merlin.Speak(QStringLiteral("You have a discharge notice!"));
    EXPECT_EQ(frame().speech.spoken, QStringList{QStringLiteral("You have a discharge notice!")});
    EXPECT_FALSE(merlin.BalloonVisible());

    // The line was spoken while hidden, so its text has to be kept until Show can put it in the
    // balloon.
    merlin.Show();
    EXPECT_TRUE(merlin.BalloonVisible());
    EXPECT_EQ(merlin.BalloonText(), QStringLiteral("You have a discharge notice!"));

    merlin.Hide();
    EXPECT_FALSE(merlin.BalloonVisible());
}

TEST_F(Notices, DoubleClickReportsWhichCharacter)
{
    // The signal belongs to the agent, which serves several characters, so its first argument has
    // to name the one that was clicked.
    QSignalSpy clicked(&agent1, &agent::Agent::DblClick);
    agent::Character &merlin = agent1.Characters(QStringLiteral("merlin"));
    merlin.Show();

    QTest::mouseDClick(&merlin, Qt::LeftButton);

    // An assertion that ends the test, because at(0) below needs a recorded signal.
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toString(), QStringLiteral("merlin"));
}

} // namespace
