#pragma once
#include "platform/types/MessageStyle.h"

#include <QString>

// How core asks the user and tells him things, without a window of its own: every question and
// message of core goes through the installed Prompter. The program's one shows a message box;
// tests script the answers; a service run by a benchmark or another front end answers its own.
namespace core {

// core::YesNo | core::Critical: the styles and answers of the program's message boxes
// (platform/types/MessageStyle.h).
using PromptStyle = message::Style;
using enum message::Style;
using Answer = message::Answer;

// One question or message. An empty title is the program's own.
struct Prompt
{
    QString text;
    PromptStyle style = Ok;
    QString title;
};

class Prompter
{
public:
    virtual ~Prompter() = default;
    // Shows the prompt and waits for the answer.
    virtual Answer ask(const Prompt &prompt) = 0;
};

// Asks through the installed prompter. Throws std::logic_error when none is installed: a service
// that must ask someone may not run unattended by mistake.
Answer ask(const QString &text, PromptStyle style = Ok, const QString &title = {});

// Installs the prompter core asks; nullptr removes it. Returns the one it replaces. The caller
// keeps ownership.
Prompter *setPrompter(Prompter *prompter);

} // namespace core
