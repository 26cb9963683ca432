#pragma once
#include <QString>
#include <optional>

class QWidget;

namespace ui {

// A line of text asked of the user: a prompt, the box's title and the text it starts with.
struct InputRequest
{
    QString prompt;
    QString title;
    QString defaultText;
};

// Asks for the text and waits, as message boxes are asked: the real one is a modal
// QInputDialog, tests script it. A cancelled box answers nothing.
class InputService
{
public:
    virtual ~InputService() = default;
    virtual std::optional<QString> askText(QWidget *parent, const InputRequest &request) = 0;
};

// The typed text, or an empty text when the user cancelled, as the old input box answered. An
// empty title shows the program's title.
QString inputBox(const QString &prompt, const QString &title = {}, const QString &defaultText = {});

// Installs the service inputBox uses; nullptr goes back to the real box. Returns the one it
// replaces. The caller keeps ownership.
InputService *setInputService(InputService *service);

} // namespace ui
