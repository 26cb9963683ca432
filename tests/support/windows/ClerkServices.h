#pragma once
#include "core/Prompter.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/InputBox.h"
#include "platform/ui/MessageBox.h"

#include <QString>
#include <algorithm>
#include <optional>
#include <vector>

// The ways the program asks its user (messages, questions, input boxes, common dialogs) answered
// by a walk's clerk for as long as the clerk lives: every input box and dialog cancelled, every
// message and question answered as the clerk's answer() decides.
class ClerkServices : public ui::MessageService, public core::Prompter, public ui::InputService, public ui::DialogService
{
public:
    ClerkServices()
        : m_messages(ui::setMessageService(this)), m_prompter(core::setPrompter(this)),
          m_inputs(ui::setInputService(this)), m_dialogs(ui::setDialogService(this))
    {
    }
    ~ClerkServices() override
    {
        ui::setDialogService(m_dialogs);
        ui::setInputService(m_inputs);
        core::setPrompter(m_prompter);
        ui::setMessageService(m_messages);
    }
    ClerkServices(const ClerkServices &) = delete;
    ClerkServices &operator=(const ClerkServices &) = delete;

    ui::Answer show(QWidget *, const ui::Message &message) final
    {
        stopped(&message.text);
        return answer(message);
    }
    core::Answer ask(const core::Prompt &prompt) final
    {
        stopped(&prompt.text);
        return answer(ui::Message{prompt.text, prompt.style, prompt.title});
    }
    std::optional<QString> askText(QWidget *, const ui::InputRequest &) final { return cancelled<QString>(); }
    std::optional<QColor> chooseColor(QWidget *, const QColor &) final { return cancelled<QColor>(); }
    std::optional<QString> chooseOpenFile(QWidget *, const ui::FileRequest &) final { return cancelled<QString>(); }
    std::optional<QString> chooseSaveFile(QWidget *, const ui::FileRequest &) final { return cancelled<QString>(); }
    std::optional<ui::FontChoice> chooseFont(QWidget *, const ui::FontRequest &) final
    {
        return cancelled<ui::FontChoice>();
    }

    // Yes where the message offers it, else what Escape answers.
    static ui::Answer yesOrEscape(const ui::Message &message)
    {
        const std::vector<ui::Answer> offered = message.answers();
        if (std::find(offered.begin(), offered.end(), ui::Answer::Yes) != offered.end())
            return ui::Answer::Yes;
        return message.escapeAnswer();
    }

protected:
    virtual ui::Answer answer(const ui::Message &message) = 0;
    // The program stopped at a message or question (its text) or at an input box or dialog (none).
    virtual void stopped(const QString *) {}

private:
    template <class T> std::optional<T> cancelled()
    {
        stopped(nullptr);
        return std::nullopt;
    }

    ui::MessageService *const m_messages;
    core::Prompter *const m_prompter;
    ui::InputService *const m_inputs;
    ui::DialogService *const m_dialogs;
};
