#pragma once
#include "platform/ui/InputBox.h"

#include <deque>
#include <utility>
#include <vector>

// Input boxes for tests, as ScriptedMessages does message boxes: each expected box is queued
// with its answer (nullopt: Cancel); what every box asked is recorded. A box nobody expected, or
// an expected one that never came, fails the test. The test frame installs one per test.
class ScriptedInputs final : public ui::InputService
{
public:
    // The next input box must have a prompt containing `prompt`.
    void expect(const QString &prompt, std::optional<QString> answer);
    const std::vector<ui::InputRequest> &asked() const { return m_asked; }
    void verify();

    std::optional<QString> askText(QWidget *parent, const ui::InputRequest &request) override;

private:
    std::deque<std::pair<QString, std::optional<QString>>> m_expected;
    std::vector<ui::InputRequest> m_asked;
};

// The running test's input boxes.
ScriptedInputs &scriptedInputs();
