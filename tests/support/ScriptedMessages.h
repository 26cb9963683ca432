#pragma once
#include "core/Prompter.h"
#include "platform/ui/MessageBox.h"

#include <deque>
#include <vector>

// Message boxes for tests: each expected message is queued with its answer; every message shown
// is recorded; a message nobody expected, an answer the box does not offer, and an expected
// message that never came fail the test. Core's prompts are scripted with the same queue, as
// the message boxes the program shows them in.
class ScriptedMessages final : public ui::MessageService, public core::Prompter
{
public:
    // The next message must contain `text` (empty: any text) and gets `answer`.
    void expect(const QString &text, ui::Answer answer = ui::Answer::Ok);
    const std::vector<ui::Message> &shown() const { return m_shown; }
    // Fails the test for each expected message that was not shown, and forgets them.
    void verify();
    // While on, a message with nothing expected is recorded and answered as Escape answers it
    // (No, Cancel, OK), instead of failing the test: for tests that try every way into a window
    // and judge what it did, not what it said.
    void answerUnexpected(bool on) { m_answerUnexpected = on; }

    ui::Answer show(QWidget *parent, const ui::Message &message) override;
    core::Answer ask(const core::Prompt &prompt) override;

private:
    struct Expected
    {
        QString text;
        ui::Answer answer;
    };
    std::deque<Expected> m_expected;
    std::vector<ui::Message> m_shown;
    bool m_answerUnexpected = false;
};
