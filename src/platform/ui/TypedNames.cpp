/*
 * Turns typed apostrophes into backticks, except in line edits that carry a mark kept as a dynamic
 * property. A key can be swapped before the box sees it, or the text rewritten after an edit. For
 * a line edit both ways ask the mark at that moment, so it may change while the window lives.
 */
#include "platform/ui/TypedNames.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextEdit>

namespace ui {

namespace {
const char *const NameBox = "ui.typedName";
} // namespace

void keepsTypedName(QLineEdit &box, bool keeps)
{
    box.setProperty(NameBox, keeps);
}

bool isNameBox(const QObject *box)
{
    return qobject_cast<const QLineEdit *>(box) && box->property(NameBox).toBool();
}

bool typeBacktick(QObject *watched, const QKeyEvent &key)
{
    if (key.text() != QLatin1String("'") || isNameBox(watched))
        return false;
    QKeyEvent backtick(QEvent::KeyPress, Qt::Key_QuoteLeft, key.modifiers(), QStringLiteral("`"), key.isAutoRepeat(),
                       ushort(key.count()));
    // The new key's text is a backtick, so if it is handed back here it gets false and goes
    // through.
    QCoreApplication::sendEvent(watched, &backtick);
    return true;
}

void filterApostrophes(QWidget &window)
{
    // textEdited comes from the user only (typing and pasting), so text the program sets, such as
    // a stored name, is left as it is.
    for (QLineEdit *box : window.findChildren<QLineEdit *>()) {
        QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString &text) {
            if (isNameBox(box) || !text.contains(QLatin1Char('\'')))
                return;
            const int cursor = box->cursorPosition();
            // setText moves the cursor to the end but emits no textEdited, so this does not run
            // again. One character replaces one, so the saved position still fits.
            box->setText(QString(text).replace(QLatin1Char('\''), QLatin1Char('`')));
            box->setCursorPosition(cursor);
        });
    }
    for (QTextEdit *box : window.findChildren<QTextEdit *>()) {
        QObject::connect(box, &QTextEdit::textChanged, box, [box] {
            if (!box->toPlainText().contains(QLatin1Char('\'')))
                return;
            QTextCursor cursor = box->textCursor();
            const int position = cursor.position();
            // This emits textChanged and re-enters the handler, which then finds no apostrophe and
            // returns.
            box->setPlainText(box->toPlainText().replace(QLatin1Char('\''), QLatin1Char('`')));
            cursor = box->textCursor();
            cursor.setPosition(position);
            box->setTextCursor(cursor);
        });
    }
}

} // namespace ui
