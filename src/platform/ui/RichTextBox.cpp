#include "platform/ui/RichTextBox.h"

#include "platform/files/PatientFile.h"

#include "platform/rtf/PlainText.h"
#include "platform/rtf/Reader.h"
#include "platform/rtf/Formats.h"
#include "platform/rtf/Writer.h"
#include "platform/types/RuntimeError.h"
#include "platform/ui/MessageBox.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <QUrl>

#include <cmath>
#include <set>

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
    {
        // The box's caret rides along to the end of the text as it is read in: its moves are not
        // told while the reading lasts, or what follows the caret would work out where the end
        // of the whole text stands, only to be told the caret is back at the start.
        const QSignalBlocker quiet(this);
        rtf::read(rtf, *document());
        document()->clearUndoRedoStacks();
        chosen.reset();
    }
    // The new text and the caret at its start are told once each, even where the caret stood
    // at the start before.
    Q_EMIT textChanged();
    const bool moves = textCursor().position() != 0 || textCursor().hasSelection();
    setTextCursor(QTextCursor(document()));
    if (!moves)
        Q_EMIT cursorPositionChanged();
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

void RichTextBox::setSelText(const QString &text)
{
    QTextCursor cursor = textCursor();
    const auto [start, end] = selectedRange(cursor);
    // insertText types in the format before the cursor's position: stand just inside the start.
    QTextCursor first(document());
    first.setPosition(start);
    if (end > start)
        first.setPosition(start + 1);
    const QTextCharFormat format = first.charFormat();
    cursor.insertText(text, format);
    setTextCursor(cursor);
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

// A key that types text is held to the limit as a paste is: Enter adds a paragraph, a printable
// key or Tab its text, each in place of the selection.
void RichTextBox::keyPressEvent(QKeyEvent *event)
{
    if (mostCharacters > 0 && !isReadOnly() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const QString text = event->text();
        qsizetype added = 0;
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            added = 1;
        else if (!text.isEmpty() && (text.at(0).isPrint() || text.at(0) == QLatin1Char('\t')))
            added = text.size();
        const qsizetype selected = textCursor().selectionEnd() - textCursor().selectionStart();
        if (added > 0 && !takes(added, selected, QStringLiteral("the typed key"))) {
            event->accept();
            return;
        }
    }
    QTextEdit::keyPressEvent(event);
}

void RichTextBox::inputMethodEvent(QInputMethodEvent *event)
{
    const qsizetype selected = textCursor().selectionEnd() - textCursor().selectionStart();
    if (mostCharacters > 0 && !isReadOnly() && !event->commitString().isEmpty()
        && !takes(event->commitString().size(), selected, QStringLiteral("the typed text"))) {
        event->accept();
        return;
    }
    QTextEdit::inputMethodEvent(event);
}

bool RichTextBox::canInsertFromMimeData(const QMimeData *source) const
{
    for (const QString &type : rtfMimeTypes()) {
        if (source->hasFormat(type))
            return true;
    }
    return QTextEdit::canInsertFromMimeData(source);
}

bool RichTextBox::takes(qsizetype added, qsizetype replaced, const QString &what) const
{
    const qsizetype after = document()->characterCount() - 1 - replaced + added;
    if (mostCharacters <= 0 || after <= mostCharacters)
        return true;
    const QLocale english(QLocale::English);
    ui::msgBox(QStringLiteral("The text would be too long: it holds at most %1 characters (%2 MB), and %3 would make it "
                              "%4 characters long. Nothing was added.")
                   .arg(english.toString(mostCharacters), english.toString(mostCharacters / (1024.0 * 1024.0), 'f', 0),
                        what, english.toString(after)),
               ui::Exclamation);
    return false;
}

void RichTextBox::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly())
        return;
    const bool rich = source->hasHtml() || std::any_of(rtfMimeTypes().begin(), rtfMimeTypes().end(),
                                                       [&](const QString &t) { return source->hasFormat(t); });
    const qsizetype selected = textCursor().selectionEnd() - textCursor().selectionStart();
    const QString what = QStringLiteral("the pasted text");
    if (!rich && source->hasImage()) {
        if (!takes(1, selected, what))
            return;
        insertPicture(qvariant_cast<QImage>(source->imageData()));
        ensureCursorVisible();
        return;
    }
    if (!rich) {
        if (!takes(source->text().size(), selected, what))
            return;
        QTextEdit::insertFromMimeData(source);
        return;
    }
    const QTextDocumentFragment fragment = storableFragment(*source);
    if (!takes(fragment.toPlainText().size(), selected, what))
        return;
    textCursor().insertFragment(fragment);
    ensureCursorVisible();
}

// Selection properties ---------------------------------------------------------------------

namespace {

// What the writer writes for a raised character without a height of its own, in half-points.
constexpr int DefaultRaise = 6;

bool isBullet(const QTextBlock &block)
{
    const QTextList *list = block.textList();
    if (!list)
        return false;
    const QTextListFormat::Style style = list->format().style();
    return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle
        || style == QTextListFormat::ListSquare;
}

int alignmentOf(const QTextBlock &block)
{
    const Qt::Alignment h = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    if (h & Qt::AlignHCenter)
        return RichTextBox::Center;
    if ((h & Qt::AlignRight) && !(h & Qt::AlignLeft))
        return RichTextBox::Right;
    return RichTextBox::Left;
}

}

template <class T, class Read> std::optional<T> RichTextBox::common(Read read) const
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return read(currentCharFormat());
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    std::optional<T> value;
    for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.position() + f.length() <= start || f.position() >= end)
                continue;
            const T v = read(f.charFormat());
            if (value && *value != v)
                return std::nullopt;
            value = v;
        }
    }
    // A selection of paragraph ends only: the format they carry.
    return value ? value : std::optional<T>(read(cursor.charFormat()));
}

template <class T, class Read> std::optional<T> RichTextBox::commonOfBlocks(Read read) const
{
    const QTextCursor cursor = textCursor();
    const QTextBlock last = document()->findBlock(cursor.selectionEnd());
    std::optional<T> value;
    for (QTextBlock b = document()->findBlock(cursor.selectionStart()); b.isValid(); b = b.next()) {
        const T v = read(b);
        if (value && *value != v)
            return std::nullopt;
        value = v;
        if (b == last)
            break;
    }
    return value;
}

void RichTextBox::mergeChars(const QTextCharFormat &format)
{
    mergeCurrentCharFormat(format);
}

std::optional<QString> RichTextBox::SelFontName() const
{
    const QString fallback = document()->defaultFont().family();
    return common<QString>([&](const QTextCharFormat &f) {
        const QString family = f.fontFamilies().toStringList().value(0);
        return family.isEmpty() ? fallback : family;
    });
}

void RichTextBox::setSelFontName(const QString &name)
{
    QTextCharFormat f;
    f.setFontFamilies({name});
    mergeChars(f);
}

std::optional<double> RichTextBox::SelFontSize() const
{
    const double fallback = document()->defaultFont().pointSizeF();
    return common<double>([&](const QTextCharFormat &f) { return f.fontPointSize() > 0 ? f.fontPointSize() : fallback; });
}

void RichTextBox::setSelFontSize(double points)
{
    if (points <= 0)
        return;
    QTextCharFormat f;
    f.setFontPointSize(points);
    mergeChars(f);
}

std::optional<bool> RichTextBox::SelBold() const
{
    return common<bool>([](const QTextCharFormat &f) { return f.fontWeight() >= QFont::DemiBold; });
}

void RichTextBox::setSelBold(bool on)
{
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeChars(f);
}

std::optional<bool> RichTextBox::SelItalic() const
{
    return common<bool>([](const QTextCharFormat &f) { return f.fontItalic(); });
}

void RichTextBox::setSelItalic(bool on)
{
    QTextCharFormat f;
    f.setFontItalic(on);
    mergeChars(f);
}

std::optional<bool> RichTextBox::SelUnderline() const
{
    return common<bool>([](const QTextCharFormat &f) { return f.fontUnderline(); });
}

void RichTextBox::setSelUnderline(bool on)
{
    QTextCharFormat f;
    f.setFontUnderline(on);
    mergeChars(f);
}

std::optional<bool> RichTextBox::SelStrikeThru() const
{
    return common<bool>([](const QTextCharFormat &f) { return f.fontStrikeOut(); });
}

void RichTextBox::setSelStrikeThru(bool on)
{
    QTextCharFormat f;
    f.setFontStrikeOut(on);
    mergeChars(f);
}

std::optional<QColor> RichTextBox::SelColor() const
{
    const QColor fallback = palette().color(QPalette::Text);
    return common<QColor>([&](const QTextCharFormat &f) {
        if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
            return QColor::fromRgb(f.foreground().color().rgb());
        return QColor::fromRgb(fallback.rgb());
    });
}

void RichTextBox::setSelColor(const QColor &color)
{
    QTextCharFormat f;
    f.setForeground(color);
    mergeChars(f);
}

std::optional<int> RichTextBox::SelCharOffset() const
{
    return common<int>([](const QTextCharFormat &f) {
        const int raise = f.hasProperty(rtf::RaisedBy) ? f.intProperty(rtf::RaisedBy) : DefaultRaise;
        if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
            return raise * 10;
        if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
            return -raise * 10;
        return 0;
    });
}

void RichTextBox::setSelCharOffset(int twips)
{
    QTextCharFormat f;
    // RTF raises by half-points (ten twips each).
    const int halfPoints = int(std::lround(std::abs(twips) / 10.0));
    if (halfPoints == 0) {
        f.setVerticalAlignment(QTextCharFormat::AlignNormal);
        f.setProperty(rtf::RaisedBy, QVariant());
    } else {
        f.setVerticalAlignment(twips > 0 ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignSubScript);
        f.setProperty(rtf::RaisedBy, halfPoints);
    }
    mergeChars(f);
}

std::optional<int> RichTextBox::SelAlignment() const
{
    return commonOfBlocks<int>(alignmentOf);
}

void RichTextBox::setSelAlignment(int alignment)
{
    switch (alignment) {
    case Left: setAlignment(Qt::AlignLeft); break;
    case Right: setAlignment(Qt::AlignRight); break;
    case Center: setAlignment(Qt::AlignHCenter); break;
    default: break;
    }
}

std::optional<bool> RichTextBox::SelBullet() const
{
    return commonOfBlocks<bool>(isBullet);
}

void RichTextBox::setSelBullet(bool on)
{
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    if (on) {
        QTextListFormat list;
        list.setStyle(QTextListFormat::ListDisc);
        cursor.createList(list);
    } else {
        const QTextBlock last = document()->findBlock(cursor.selectionEnd());
        for (QTextBlock b = document()->findBlock(cursor.selectionStart()); b.isValid(); b = b.next()) {
            if (QTextList *list = b.textList()) {
                list->remove(b);
                QTextCursor at(b);
                QTextBlockFormat f = b.blockFormat();
                f.setIndent(0);
                at.setBlockFormat(f);
            }
            if (b == last)
                break;
        }
    }
    cursor.endEditBlock();
}

int RichTextBox::GetLineFromChar(int offset) const
{
    return lineOfPosition(rtf::PlainText(*document()).position(offset));
}

namespace {

bool holdsTables(const QTextDocument &document)
{
    return !document.rootFrame()->childFrames().isEmpty();
}

// The first and last positions of the document's own frames (its tables), in their order.
std::vector<std::pair<int, int>> tableSpans(const QTextDocument &document)
{
    std::vector<std::pair<int, int>> spans;
    for (const QTextFrame *frame : document.rootFrame()->childFrames())
        spans.emplace_back(frame->firstPosition(), frame->lastPosition());
    return spans;
}

// Whether the plain text names a cursor position: every position of a block's text and its end
// is named, a table's edges are not.
bool named(const QTextDocument &document, int position)
{
    const QTextBlock block = document.findBlock(position);
    return block.isValid() && position >= block.position() && position < block.position() + block.length();
}

}

int RichTextBox::SelStartLine() const
{
    // A position the plain text names is the position of its own offset, so the selection's
    // start needs no mapping over the whole text; only a chosen selection (setSelLength) and a
    // table's edge do.
    const QTextCursor cursor = textCursor();
    const bool mapped = (chosen && chosen->anchor == cursor.anchor() && chosen->position == cursor.position())
                        || (holdsTables(*document()) && !named(*document(), cursor.selectionStart()));
    return mapped ? GetLineFromChar(SelStart()) : lineOfPosition(cursor.selectionStart());
}

int RichTextBox::lineOfPosition(int position) const
{
    // The box lays its document out at its width once it is shown; one never shown has no page
    // yet, and is laid out at the width it was given.
    if (document()->pageSize().isNull())
        document()->setTextWidth(std::max(1, contentsRect().width()));
    QAbstractTextDocumentLayout *layout = document()->documentLayout();
    const QTextBlock target = document()->findBlock(position);
    if (!target.isValid())
        return 0;
    const auto top = [&](const QTextBlock &b, const QTextLine &line) {
        return qRound(layout->blockBoundingRect(b).top() + line.y());
    };
    layout->blockBoundingRect(target);  // lays the document out up to the target
    QTextLine line = target.layout()->lineForTextPosition(position - target.position());
    if (!line.isValid() && target.layout()->lineCount() > 0)
        line = target.layout()->lineAt(target.layout()->lineCount() - 1);
    if (!line.isValid())
        return 0;
    // Outside tables lines stand one under the other: those above are the lines of the blocks
    // before, laid out above (blockBoundingRect) already, and of the target's own before the
    // caret's. In a table the cells of a row stand side by side: their lines are told apart by
    // where they stand, so a row's line counts once. Past the target, only the rest of its
    // table can stand beside it.
    const std::vector<std::pair<int, int>> tables = tableSpans(*document());
    auto table = tables.begin();
    const auto inTable = [&](int at) {
        while (table != tables.end() && table->second < at)
            ++table;
        return table != tables.end() && table->first <= at;
    };
    const bool targetInTable = inTable(target.position());
    table = tables.begin();
    const int y = top(target, line);
    int above = targetInTable ? 0 : line.lineNumber();
    std::set<int> tableLines;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        if (!inTable(b.position())) {
            if (b.position() >= target.position())
                break;
            above += b.layout()->lineCount();
            continue;
        }
        const QRectF rect = layout->blockBoundingRect(b);
        if (qRound(rect.top()) > y)
            continue;
        const QTextLayout *l = b.layout();
        for (int i = 0; i < l->lineCount(); ++i) {
            const int t = qRound(rect.top() + l->lineAt(i).y());
            if (t < y)
                tableLines.insert(t);
        }
    }
    return above + int(tableLines.size());
}

// Files and pictures ------------------------------------------------------------------------

void RichTextBox::LoadFile(const QString &path, FileType type)
{
    if (!QFileInfo(path).isFile() && !QFileInfo(path).isDir())
        throw rt::RuntimeError(rt::FileNotFound);
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        throw rt::RuntimeError(rt::FileAccess);
    const QByteArray bytes = file.readAll();
    const qsizetype whole = document()->characterCount() - 1;
    const QString what = QStringLiteral("the file");
    if (type == TextFile) {
        const QString text = QString::fromUtf8(bytes);
        if (!takes(text.size(), whole, what))
            return;
        setPlainText(text);
        document()->clearUndoRedoStacks();
        return;
    }
    // RTF is seven-bit text; anything above 127 in it is the file's code page.
    const QString text = QString::fromLatin1(bytes);
    if (!QStringView(text).trimmed().startsWith(QLatin1String("{\\rtf")))
        throw rt::RuntimeError(rt::InvalidFileFormat);
    if (mostCharacters > 0) {
        QTextDocument read;
        rtf::read(text, read);
        if (!takes(read.characterCount() - 1, whole, what))
            return;
    }
    setTextRTF(text);
}

void RichTextBox::SaveFile(const QString &path, FileType type) const
{
    // A result's text is the patient's: the file is its owner's alone, and appears only whole.
    files::PatientFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw rt::RuntimeError(rt::FileAccess);
    const QByteArray bytes = type == RtfFile ? TextRTF().toLatin1() : Text().toUtf8();
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw rt::RuntimeError(rt::FileAccess);
}

void RichTextBox::insertPicture(const QImage &image)
{
    if (image.isNull())
        throw rt::RuntimeError(rt::InvalidPicture);
    // Picture names are unique in the process, as the reader's are, so a picture copied into
    // another document never takes the name of one already there.
    static QAtomicInt next;
    const QString name = QStringLiteral("box-picture:%1").arg(next.fetchAndAddRelaxed(1));
    document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat f;
    f.setName(name);
    f.setWidth(image.width());
    f.setHeight(image.height());
    textCursor().insertImage(f);
}

void RichTextBox::pasteFromClipboard()
{
    paste();
}
