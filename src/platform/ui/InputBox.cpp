/*
 * Asks for one line of text through the installed service, or through a modal Qt dialog when none
 * is installed.
 */
#include "platform/ui/InputBox.h"

#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>

namespace ui {

namespace {

class QtInputService final : public InputService
{
public:
    std::optional<QString> askText(QWidget *parent, const InputRequest &request) override
    {
        bool ok = false;
        const QString text =
            QInputDialog::getText(parent, request.title, request.prompt, QLineEdit::Normal, request.defaultText, &ok);
        // ok is false when the dialog is cancelled, so a text confirmed empty stays apart from no
        // answer here; inputBox then folds both into an empty text.
        return ok ? std::optional<QString>(text) : std::nullopt;
    }
};

InputService *installedInputs = nullptr;

} // namespace

InputService *setInputService(InputService *service)
{
    InputService *previous = installedInputs;
    installedInputs = service;
    return previous;
}

QString inputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    static QtInputService real;
    // Chosen at each call, so a newly installed service answers the next box.
    InputService &service = installedInputs ? *installedInputs : real;
    const InputRequest request{prompt, title.isEmpty() ? QString::fromLatin1(ProgramTitle) : title, defaultText};
    return service.askText(QApplication::activeWindow(), request).value_or(QString());
}

} // namespace ui
