/*
 * Plays the user for message boxes and core prompts, both answered from one queue in the order the
 * test filled it. Whenever the script gives no usable answer, the message's own escape answer is
 * returned, so the calling code always gets an answer and can run on.
 */
#include "support/ScriptedMessages.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

const char *answerName(ui::Answer answer)
{
    switch (answer) {
    case ui::Answer::Ok: return "OK";
    case ui::Answer::Cancel: return "Cancel";
    case ui::Answer::Retry: return "Retry";
    case ui::Answer::Yes: return "Yes";
    case ui::Answer::No: return "No";
    }
    return "?";
}

} // namespace

void ScriptedMessages::expect(const QString &text, ui::Answer answer)
{
    m_expected.push_back({text, answer});
}

void ScriptedMessages::verify()
{
    for (const Expected &e : m_expected)
        ADD_FAILURE() << "Expected message never shown: \"" << e.text.toStdString() << "\"";
    m_expected.clear();
}

ui::Answer ScriptedMessages::show(QWidget *, const ui::Message &message)
{
    m_shown.push_back(message);
    // Both values go into one arg call, so a "%2" inside the message text is not replaced by the
    // title.
    const std::string shown = QStringLiteral("\"%1\" (title \"%2\")").arg(message.text, message.title).toStdString();
    if (m_expected.empty()) {
        // Reached only with an empty queue: while expectations remain, a message that does not fit
        // still fails the test.
        if (m_answerUnexpected)
            return message.escapeAnswer();
        ADD_FAILURE() << "Unexpected message: " << shown;
        return message.escapeAnswer();
    }
    const Expected next = m_expected.front();
    m_expected.pop_front();
    if (!message.text.contains(next.text)) {
        ADD_FAILURE() << "Expected a message containing \"" << next.text.toStdString() << "\", got " << shown;
        return message.escapeAnswer();
    }
    const std::vector<ui::Answer> offered = message.answers();
    // Keeps a test from giving an answer that the user could not have clicked.
    if (std::find(offered.begin(), offered.end(), next.answer) == offered.end()) {
        ADD_FAILURE() << "The answer " << answerName(next.answer) << " is not a button of " << shown;
        return message.escapeAnswer();
    }
    return next.answer;
}

core::Answer ScriptedMessages::ask(const core::Prompt &prompt)
{
    // An untitled prompt gets the program's title, so it is recorded with a title.
    const QString title = prompt.title.isEmpty() ? QString::fromLatin1(ui::ProgramTitle) : prompt.title;
    return show(nullptr, {prompt.text, prompt.style, title});
}
