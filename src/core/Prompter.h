#pragma once
#include <QString>

// How core asks the user and tells him things, without a window of its own: every question and
// message of core goes through the installed Prompter. The program's one shows a message box;
// tests script the answers; a service run by a benchmark or another front end answers its own.
namespace core {

// Buttons, icon and default button of a prompt, combined with |: core::YesNo | core::Critical.
// The values are the old runtime's, as the program's message boxes take them.
enum PromptStyle : unsigned {
    Ok = 0x0,
    OkCancel = 0x1,
    YesNoCancel = 0x3,
    YesNo = 0x4,
    RetryCancel = 0x5,

    NoIcon = 0x0,
    Critical = 0x10,
    Question = 0x20,
    Exclamation = 0x30,
    Information = 0x40,

    DefaultButton1 = 0x0,
    DefaultButton2 = 0x100,
    DefaultButton3 = 0x200,
};

constexpr PromptStyle operator|(PromptStyle a, PromptStyle b) { return PromptStyle(unsigned(a) | unsigned(b)); }

// The button the user pressed (in the order of the message boxes' answers).
enum class Answer { Ok, Cancel, Retry, Yes, No };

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
