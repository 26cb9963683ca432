/*
 * Passes each prompt on and hands the box's result back.
 */
#include "shell/MessagePrompter.h"

#include "platform/ui/MessageBox.h"

core::Answer MessagePrompter::ask(const core::Prompt &prompt)
{
    return ui::msgBox(prompt.text, prompt.style, prompt.title);
}
