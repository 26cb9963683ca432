#pragma once
#include "platform/types/MessageStyle.h"

#include <QString>
#include <vector>

class QWidget;

namespace ui {

// The program's own title, shown on every message box that names no title of its own.
inline constexpr char ProgramTitle[] = "Radiology";

// ui::YesNo | ui::Question: the styles and answers of platform/types/MessageStyle.h.
using Style = message::Style;
using enum message::Style;
using Answer = message::Answer;

constexpr unsigned ButtonsMask = 0xF;
constexpr unsigned IconMask = 0xF0;
constexpr unsigned DefaultMask = 0xF00;

// One message as the user sees it. The title is already the program's title when the caller
// gave none.
struct Message
{
    QString text;
    Style style = Ok;
    QString title;

    Style buttons() const { return Style(style & ButtonsMask); }
    Style icon() const { return Style(style & IconMask); }
    // The buttons of the box in order, left to right.
    std::vector<Answer> answers() const;
    // The button that Enter presses.
    Answer defaultAnswer() const;
    // The button that Escape presses: Cancel or No when the box has one, else OK.
    Answer escapeAnswer() const;
};

// Shows a message and waits for the answer. The real one is a modal QMessageBox; tests script it.
class MessageService
{
public:
    virtual ~MessageService() = default;
    virtual Answer show(QWidget *parent, const Message &message) = 0;
};

// Every message of the program goes through here. Line breaks in the text are kept as given.
// An empty title shows the program's title.
Answer msgBox(const QString &text, Style style = Ok, const QString &title = {});

// Installs the service msgBox uses; nullptr goes back to the real message box. Returns the one
// it replaces. The caller keeps ownership.
MessageService *setMessageService(MessageService *service);

} // namespace ui
