/*
 * Exercises ui::msgBox on both of its routes: against the test frame's scripted messages, and,
 * once setMessageService(nullptr) has taken those away, against a real modal QMessageBox. The
 * scripted tests queue expectations first, call msgBox, then read what was recorded or catch the
 * failure it raised. The real-box tests queue a zero-delay timer before the call, since msgBox
 * does not return until the box is answered and only code run from the box's own event loop can
 * press a button.
 */
#include "platform/ui/MessageBox.h"
#include "support/TestFrame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using ui::Answer;

TEST(MessageBox, ScriptedAnswersComeInOrderAndEveryMessageIsRecorded)
{
    // The expectation needs only a part of the text: this one matches the two-line message shown
    // below.
    frame().messages.expect(QStringLiteral("Save changes?"), Answer::No);
    frame().messages.expect(QStringLiteral("Saved"));

    EXPECT_EQ(ui::msgBox(QStringLiteral("Save changes?\nThe request is not saved yet."), ui::YesNo | ui::Question,
                         QStringLiteral("Confirmation")),
              Answer::No);
    EXPECT_EQ(ui::msgBox(QStringLiteral("Saved")), Answer::Ok);

    const std::vector<ui::Message> &shown = frame().messages.shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Save changes?\nThe request is not saved yet."));
    // The style is read back in parts: YesNo | Question gives YesNo from buttons() and Question
    // from icon().
    EXPECT_EQ(shown[0].buttons(), ui::YesNo);
    EXPECT_EQ(shown[0].icon(), ui::Question);
    EXPECT_EQ(shown[0].title, QStringLiteral("Confirmation"));
    EXPECT_EQ(shown[1].title, QStringLiteral("Radiology"));  // no title of its own
}

TEST(MessageBox, MessageNobodyExpectedFailsAndTakesTheSafeAnswer)
{
    // Starts as Yes so that the No checked at the end can only have come from the call.
    Answer answer = Answer::Yes;
    EXPECT_NONFATAL_FAILURE(answer = ui::msgBox(QStringLiteral("Delete the result?"), ui::YesNo),
                            "Unexpected message: \"Delete the result?\"");
    EXPECT_EQ(answer, Answer::No);
}

TEST(MessageBox, WrongTextOrAnswerNotOnTheBoxFails)
{
    frame().messages.expect(QStringLiteral("Access denied"));
    EXPECT_NONFATAL_FAILURE(ui::msgBox(QStringLiteral("Saved")), "Expected a message containing \"Access denied\"");

    // Relies on the mismatch above having used up its expectation; were "Access denied" still
    // queued, this "Saved" would be compared with it again.
    frame().messages.expect(QStringLiteral("Saved"), Answer::Yes);
    EXPECT_NONFATAL_FAILURE(ui::msgBox(QStringLiteral("Saved")), "The answer Yes is not a button of");
}

TEST(MessageBox, ExpectedMessageNeverShownFails)
{
    frame().messages.expect(QStringLiteral("Saved"));
    EXPECT_NONFATAL_FAILURE(frame().messages.verify(), "Expected message never shown: \"Saved\"");
}

// The real message box: the buttons, icon, default button and title it is given, and the answer
// of the button the user presses.
TEST(MessageBox, RealBoxShowsWhatItIsGivenAndAnswersThePressedButton)
{
    struct Case
    {
        ui::Style style;
        QList<QMessageBox::StandardButton> buttons;
        QMessageBox::Icon icon;
        QMessageBox::StandardButton defaultButton;
        QMessageBox::StandardButton press;
        Answer answer;
    };
    // Where the pressed button is not the default, the answer must come from the press: YesNo with
    // DefaultButton2 defaults to No, Yes is clicked, and msgBox has to return Yes.
    const Case cases[] = {
        {ui::Ok, {QMessageBox::Ok}, QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok, Answer::Ok},
        {ui::OkCancel | ui::Information, {QMessageBox::Ok, QMessageBox::Cancel}, QMessageBox::Information,
         QMessageBox::Ok, QMessageBox::Cancel, Answer::Cancel},
        {ui::YesNo | ui::Question | ui::DefaultButton2, {QMessageBox::Yes, QMessageBox::No}, QMessageBox::Question,
         QMessageBox::No, QMessageBox::Yes, Answer::Yes},
        {ui::YesNoCancel | ui::Exclamation | ui::DefaultButton3, {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel},
         QMessageBox::Warning, QMessageBox::Cancel, QMessageBox::No, Answer::No},
        {ui::RetryCancel | ui::Critical, {QMessageBox::Retry, QMessageBox::Cancel}, QMessageBox::Critical,
         QMessageBox::Retry, QMessageBox::Retry, Answer::Retry},
    };
    ui::setMessageService(nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.style));
        // Set only inside the timer's callback; without it, a box that never appeared would skip
        // the checks there unnoticed.
        bool seen = false;
        // A timer that never fired dies with this case instead of reaching the next one's locals.
        QObject timerScope;
        QTimer::singleShot(0, &timerScope, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen = true;
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Radiology"));
            EXPECT_EQ(box->text(), QStringLiteral("First line\n<b>second</b>"));
            // Plain text keeps the <b> tags visible as typed instead of turning them into bold.
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            EXPECT_EQ(box->icon(), c.icon);
            QList<QMessageBox::StandardButton> buttons;
            for (QAbstractButton *b : box->buttons())
                buttons.push_back(box->standardButton(b));
            // QMessageBox lays out its buttons in the platform's order, so both lists are sorted
            // and only the set is compared.
            std::sort(buttons.begin(), buttons.end());
            QList<QMessageBox::StandardButton> expected = c.buttons;
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(buttons, expected);
            EXPECT_EQ(static_cast<QAbstractButton *>(box->defaultButton()), box->button(c.defaultButton));
            // The click closes the box, which lets the waiting msgBox return.
            box->button(c.press)->click();
        });
        EXPECT_EQ(ui::msgBox(QStringLiteral("First line\n<b>second</b>"), c.style), c.answer);
        EXPECT_TRUE(seen);
    }
}

TEST(MessageBox, RealBoxEscapeAnswersCancelOrNo)
{
    struct Case { ui::Style style; Answer answer; };
    // Escape takes Cancel where there is one, otherwise No, and a lone Ok answers Ok.
    const Case cases[] = {{ui::Ok, Answer::Ok}, {ui::YesNo, Answer::No}, {ui::YesNoCancel, Answer::Cancel}};
    ui::setMessageService(nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.style));
        // No scope object is needed here: the lambda captures nothing, so it cannot reach a dead
        // local.
        QTimer::singleShot(0, [] {
            if (QWidget *box = QApplication::activeModalWidget())
                QTest::keyClick(box, Qt::Key_Escape);
        });
        EXPECT_EQ(ui::msgBox(QStringLiteral("Leave?"), c.style), c.answer);
    }
}
