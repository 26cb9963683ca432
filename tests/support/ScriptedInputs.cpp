/*
 * Answers input boxes from a queue of expected prompts, in order. A box that does not fit is
 * reported as a failure and answered as cancelled, so the test goes on.
 */
#include "support/ScriptedInputs.h"

#include <gtest/gtest.h>

void ScriptedInputs::expect(const QString &prompt, std::optional<QString> answer)
{
    m_expected.emplace_back(prompt, std::move(answer));
}

void ScriptedInputs::verify()
{
    for (const auto &e : m_expected)
        ADD_FAILURE() << "Expected input box never shown: \"" << e.first.toStdString() << "\"";
    m_expected.clear();
}

std::optional<QString> ScriptedInputs::askText(QWidget *, const ui::InputRequest &request)
{
    m_asked.push_back(request);
    if (m_expected.empty()) {
        ADD_FAILURE() << "Unexpected input box: \"" << request.prompt.toStdString() << "\"";
        return std::nullopt;
    }
    const auto next = m_expected.front();
    m_expected.pop_front();
    // Part of the prompt is enough, matched with case, and an empty expectation fits any box. A
    // mismatch has already used up its entry.
    if (!request.prompt.contains(next.first)) {
        ADD_FAILURE() << "Expected an input box asking \"" << next.first.toStdString() << "\", got \""
                      << request.prompt.toStdString() << "\"";
        return std::nullopt;
    }
    return next.second;
}
