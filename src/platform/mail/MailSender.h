#pragma once
#include "platform/mail/MailMessage.h"

namespace mail {

class MailSender
{
public:
    virtual ~MailSender() = default;
    // Returns once the server accepted the message for every recipient; throws Error otherwise.
    virtual void send(const MailMessage &message) = 0;
    // The server's last answer, for the diagnostic log; empty where there is none.
    virtual QString lastAnswer() const { return {}; }
};

} // namespace mail
