/*
 * Keeps one program-wide pointer to the installed prompter and sends each question through it. The
 * prompter must outlive its installation; setPrompter returns the previous one so that a caller
 * can restore it.
 */
#include "core/Prompter.h"

#include <stdexcept>

namespace core {

namespace {

Prompter *installed = nullptr;

} // namespace

Answer ask(const QString &text, PromptStyle style, const QString &title)
{
    if (!installed)
        throw std::logic_error("No prompter is installed to ask: " + text.toStdString());
    return installed->ask({text, style, title});
}

Prompter *setPrompter(Prompter *prompter)
{
    Prompter *previous = installed;
    installed = prompter;
    return previous;
}

} // namespace core
