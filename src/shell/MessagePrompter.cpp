#include "shell/MessagePrompter.h"

#include "platform/ui/MessageBox.h"

// Both sides keep the old runtime's values, so a prompt's style is a message box's style as it is.
static_assert(unsigned(core::YesNoCancel | core::Exclamation | core::DefaultButton3)
              == unsigned(ui::YesNoCancel | ui::Exclamation | ui::DefaultButton3));
static_assert(unsigned(core::RetryCancel | core::Information | core::DefaultButton2)
              == unsigned(ui::RetryCancel | ui::Information | ui::DefaultButton2));
static_assert(unsigned(core::OkCancel | core::Question) == unsigned(ui::OkCancel | ui::Question));
static_assert(unsigned(core::YesNo | core::Critical) == unsigned(ui::YesNo | ui::Critical));
static_assert(int(core::Answer::No) == int(ui::Answer::No) && int(core::Answer::Retry) == int(ui::Answer::Retry)
              && int(core::Answer::Cancel) == int(ui::Answer::Cancel) && int(core::Answer::Yes) == int(ui::Answer::Yes));

core::Answer MessagePrompter::ask(const core::Prompt &prompt)
{
    return core::Answer(ui::msgBox(prompt.text, ui::Style(prompt.style), prompt.title));
}
