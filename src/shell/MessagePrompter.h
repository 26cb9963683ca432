#pragma once
#include "core/Prompter.h"

// The program's answer to core's questions: each prompt is a message box (ui::msgBox), with the
// same text, buttons, icon and title.
class MessagePrompter final : public core::Prompter
{
public:
    core::Answer ask(const core::Prompt &prompt) override;
};
