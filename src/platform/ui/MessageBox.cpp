/*
 * Shows a message and returns the button the user chose, with the buttons, icon and default all
 * read from bit fields of one style value. msgBox fills in the title, notes the message for the
 * running command, and hands it to the installed service or the Qt box. The Qt box maps each
 * answer to a standard button and maps the clicked one back.
 */
#include "platform/ui/MessageBox.h"
#include "platform/ui/Windows.h"
#include "platform/ui/Guard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <vector>

namespace ui {

std::vector<Answer> Message::answers() const
{
    switch (buttons()) {
    case OkCancel: return {Answer::Ok, Answer::Cancel};
    case YesNoCancel: return {Answer::Yes, Answer::No, Answer::Cancel};
    case YesNo: return {Answer::Yes, Answer::No};
    case RetryCancel: return {Answer::Retry, Answer::Cancel};
    // Also catches button values not listed above, so the list is never empty and defaultAnswer
    // can rely on front().
    default: return {Answer::Ok};
    }
}

Answer Message::defaultAnswer() const
{
    const std::vector<Answer> all = answers();
    // The default's number sits in bits 8 to 11: 0x100 gives 1, which is No in a YesNo box, while
    // 0x200 gives 2, beyond its two buttons, so Yes.
    const std::size_t index = (style & DefaultMask) >> 8;
    // A default beyond the last button falls back to the first, as the old message box did.
    return index < all.size() ? all[index] : all.front();
}

Answer Message::escapeAnswer() const
{
    // Cancel is sought through the whole list before No, so YesNoCancel gives Cancel and YesNo
    // gives No.
    for (const Answer a : answers())
        if (a == Answer::Cancel)
            return a;
    for (const Answer a : answers())
        if (a == Answer::No)
            return a;
    return Answer::Ok;
}

namespace {

QMessageBox::StandardButton standardButton(Answer answer)
{
    switch (answer) {
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Retry: return QMessageBox::Retry;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon boxIcon(Style icon)
{
    switch (icon) {
    case Critical: return QMessageBox::Critical;
    case Question: return QMessageBox::Question;
    case Exclamation: return QMessageBox::Warning;
    case Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

class QtMessageService final : public MessageService
{
public:
    Answer show(QWidget *parent, const Message &message) override
    {
        QMessageBox box(boxIcon(message.icon()), message.title, message.text, QMessageBox::NoButton, parent);
        // Plain text: a message that quotes a patient's name must not be read as markup.
        box.setTextFormat(Qt::PlainText);
        for (const Answer a : message.answers())
            box.addButton(standardButton(a));
        box.setDefaultButton(standardButton(message.defaultAnswer()));
        box.setEscapeButton(box.button(standardButton(message.escapeAnswer())));
        box.exec();
        for (const Answer a : message.answers())
            if (box.clickedButton() == box.button(standardButton(a)))
                return a;
        // A box that ended without a clicked button matches none of the answers and counts as
        // escaped.
        return message.escapeAnswer();
    }
};

MessageService *installedMessages = nullptr;

} // namespace

MessageService *setMessageService(MessageService *service)
{
    MessageService *previous = installedMessages;
    installedMessages = service;
    return previous;
}

Answer msgBox(const QString &text, Style style, const QString &title)
{
    static QtMessageService real;
    MessageService &service = installedMessages ? *installedMessages : real;
    const Message message{text, style, title.isEmpty() ? QString::fromLatin1(ProgramTitle) : title};
    // Both calls come before show, which returns only once the message is answered.
    coverActiveWindow();
    messageShownInCommand();
    return service.show(QApplication::activeWindow(), message);
}

} // namespace ui
