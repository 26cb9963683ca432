#include "platform/ui/RichTextBox.h"

#include "platform/rtf/PlainText.h"
#include "platform/rtf/Reader.h"
#include "platform/rtf/Writer.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>

namespace {

const QStringList &rtfMimeTypes()
{
    static const QStringList types = {QStringLiteral("text/rtf"), QStringLiteral("application/rtf"),
                                      QStringLiteral("text/richtext")};
    return types;
}

// Pasted rich text keeps what a result can store: it goes through the writer and back, and
// loses its pictures (a picture is pasted on its own, from the clipboard's image).
QTextDocumentFragment storableFragment(const QMimeData &source)
{
    QTextDocument pasted;
    QString rtf;
    for (const QString &type : rtfMimeTypes()) {
        if (source.hasFormat(type)) {
            rtf = QString::fromLatin1(source.data(type));
            break;
        }
    }
    if (rtf.isEmpty()) {
        QTextDocument html;
        html.setHtml(source.html());
        rtf = rtf::write(html);
    }
    rtf::read(rtf, pasted);
    QTextCursor cursor(&pasted);
    while (!(cursor = pasted.find(QString(QChar::ObjectReplacementCharacter), cursor)).isNull())
        cursor.removeSelectedText();
    return QTextDocumentFragment(&pasted);
}

}

RichTextBox::RichTextBox(QWidget *parent) : QTextEdit(parent)
{
    setAcceptRichText(true);
}

QString RichTextBox::TextRTF() const
{
    return rtf::write(*document());
}

void RichTextBox::setTextRTF(const QString &rtf)
{
    rtf::read(rtf, *document());
    document()->clearUndoRedoStacks();
    setTextCursor(QTextCursor(document()));
}

QString RichTextBox::Text() const
{
    return rtf::plainText(*document());
}

bool RichTextBox::Locked() const
{
    return isReadOnly();
}

void RichTextBox::setLocked(bool locked)
{
    setReadOnly(locked);
    if (locked)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

namespace {

std::pair<int, int> selectedRange(const QTextCursor &cursor)
{
    return std::minmax(cursor.anchor(), cursor.position());
}

}

std::pair<int, int> RichTextBox::selection() const
{
    const QTextCursor cursor = textCursor();
    if (chosen && chosen->anchor == cursor.anchor() && chosen->position == cursor.position())
        return {chosen->start, chosen->length};
    const rtf::PlainText plain(*document());
    const auto [start, end] = selectedRange(cursor);
    return {plain.offset(start), plain.offset(end) - plain.offset(start)};
}

int RichTextBox::SelStart() const
{
    return selection().first;
}

int RichTextBox::SelLength() const
{
    return selection().second;
}

QString RichTextBox::SelText() const
{
    const auto [start, length] = selection();
    return rtf::plainText(*document()).mid(start, length);
}

void RichTextBox::setSelStart(int start)
{
    select(start, 0);
}

void RichTextBox::setSelLength(int length)
{
    select(SelStart(), length);
}

void RichTextBox::select(int start, int length)
{
    const rtf::PlainText plain(*document());
    start = std::clamp(start, 0, int(plain.text().size()));
    length = std::clamp(length, 0, int(plain.text().size()) - start);
    QTextCursor cursor(document());
    cursor.setPosition(plain.position(start));
    cursor.setPosition(plain.position(start + length), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    chosen = Chosen{cursor.anchor(), cursor.position(), start, length};
}

void RichTextBox::mousePressEvent(QMouseEvent *event)
{
    QTextEdit::mousePressEvent(event);
    Q_EMIT Click();
}

bool RichTextBox::canInsertFromMimeData(const QMimeData *source) const
{
    for (const QString &type : rtfMimeTypes()) {
        if (source->hasFormat(type))
            return true;
    }
    return QTextEdit::canInsertFromMimeData(source);
}

void RichTextBox::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly())
        return;
    const bool rich = source->hasHtml() || std::any_of(rtfMimeTypes().begin(), rtfMimeTypes().end(),
                                                       [&](const QString &t) { return source->hasFormat(t); });
    if (!rich) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    textCursor().insertFragment(storableFragment(*source));
    ensureCursorVisible();
}
