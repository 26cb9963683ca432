#include "platform/report/RichTextLayout.h"

#include "platform/report/LongWords.h"
#include "platform/report/TextMetrics.h"
#include "platform/rtf/Reader.h"

#include <QAbstractTextDocumentLayout>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextOption>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <map>

namespace report {

namespace {

// A picture's size in the document is in pixels of a 96-dpi screen.
constexpr qreal PointsPerScreenPixel = 72.0 / 96.0;

FontSpec fontOf(const QTextCharFormat &format, const QFont &fallback)
{
    const QFont f = format.font().resolve(fallback);
    FontSpec font;
    font.family = f.family();
    font.size = f.pointSizeF() > 0 ? f.pointSizeF() : fallback.pointSizeF();
    font.bold = f.bold();
    font.italic = f.italic();
    font.underline = f.underline();
    return font;
}

QImage pictureOf(const QTextDocument &document, const QTextImageFormat &format)
{
    const QVariant v = document.resource(QTextDocument::ImageResource, QUrl(format.name()));
    if (v.typeId() == QMetaType::QImage)
        return v.value<QImage>();
    if (v.typeId() == QMetaType::QPixmap)
        return v.value<QPixmap>().toImage();
    if (v.typeId() == QMetaType::QByteArray)
        return QImage::fromData(v.toByteArray());
    return {};
}

// The runs of one laid-out line: a text item per run of one format, a picture item per picture.
// The lines of a block come in their order: `first` is the first fragment the line may hold, and
// moves past those it ends. `blockText` is the block's text, taken once for all its lines (a
// fragment's text is a copy of the whole fragment). So a long block costs its length, not its
// lines times its length.
void addLine(const QTextDocument &document, const QTextBlock &block, const QString &blockText, const QTextLine &line,
             QPointF origin, QTextBlock::iterator &first, std::vector<Item> &out)
{
    const int lineStart = block.position() + line.textStart();
    const int lineEnd = lineStart + line.textLength();
    const qreal top = origin.y() + line.y();
    for (auto it = first; !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.position() >= lineEnd)
            break;
        const int from = std::max(fragment.position(), lineStart);
        const int to = std::min(fragment.position() + fragment.length(), lineEnd);
        if (fragment.position() + fragment.length() <= lineEnd) {
            first = it;
            ++first;
        }
        if (from >= to)
            continue;
        const QTextCharFormat format = fragment.charFormat();
        const qreal x1 = origin.x() + line.cursorToX(from - block.position());
        const qreal x2 = origin.x() + line.cursorToX(to - block.position());
        if (format.isImageFormat()) {
            const QTextImageFormat image = format.toImageFormat();
            Item item;
            item.type = Item::Type::Image;
            QImage picture = pictureOf(document, image);
            if (picture.isNull())
                continue;
            const qreal height = image.height() > 0 ? image.height() * PointsPerScreenPixel
                                                    : picture.height() * PointsPerScreenPixel;
            item.image = std::make_shared<const QImage>(std::move(picture));
            // A picture stands on the line's base line.
            const qreal y = std::max(top, top + line.ascent() - height);
            item.rect = QRectF(std::min(x1, x2), y, std::abs(x2 - x1), height);
            out.push_back(std::move(item));
            continue;
        }
        // A tab moves the text after it to the line's next tab stop, as the editor shows it: the
        // run is cut at its tabs, each piece placed where the laid-out line has it.
        for (int start = from; start < to;) {
            int end = start;
            while (end < to && blockText[end - block.position()] != u'\t')
                ++end;
            QString text = blockText.mid(start - block.position(), end - start);
            const qreal left = origin.x() + line.cursorToX(start - block.position());
            const qreal right = origin.x() + line.cursorToX(end - block.position());
            start = end + 1;
            for (QChar &c : text)
                if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator || c == QChar::Nbsp)
                    c = QLatin1Char(' ');
            if (text.trimmed().isEmpty())
                continue;
            Item item;
            item.type = Item::Type::Text;
            item.rect = QRectF(std::min(left, right), top, std::abs(right - left), line.height());
            item.text = text;
            item.font = fontOf(format, document.defaultFont());
            item.align = Qt::AlignLeft;
            const QBrush brush = format.foreground();
            item.color = brush.style() != Qt::NoBrush ? brush.color() : QColor(Qt::black);
            out.push_back(std::move(item));
        }
    }
}

void addRule(std::vector<Item> &out, QPointF from, QPointF to, qreal width, const QColor &color)
{
    Item item;
    item.type = Item::Type::Line;
    item.rect = QRectF(from, to);
    item.penWidth = width;
    item.color = color;
    out.push_back(std::move(item));
}

// The rules of a bordered table: its frame, and a rule between every two rows and columns. The
// cells' edges are found from where their text stands; a cell spanning columns is crossed.
void addTableRules(const QTextDocument &document, QTextTable &table, std::vector<Item> &out)
{
    const QTextTableFormat format = table.format();
    if (format.border() <= 0 || table.rows() == 0 || table.columns() == 0)
        return;
    QAbstractTextDocumentLayout &layout = *document.documentLayout();
    const QRectF outer = layout.frameBoundingRect(&table);
    const qreal inset = format.border() / 2;
    const qreal padding = std::max<qreal>(0, format.cellPadding());
    std::map<int, qreal> lefts, tops;
    for (int r = 0; r < table.rows(); ++r)
        for (int c = 0; c < table.columns(); ++c) {
            const QTextTableCell cell = table.cellAt(r, c);
            if (!cell.isValid() || cell.row() != r || cell.column() != c)
                continue;
            const QRectF text = layout.blockBoundingRect(cell.firstCursorPosition().block());
            const qreal left = text.left() - padding - inset;
            const qreal top = text.top() - padding - inset;
            if (c > 0 && (!lefts.count(c) || left < lefts[c]))
                lefts[c] = left;
            if (r > 0 && (!tops.count(r) || top < tops[r]))
                tops[r] = top;
        }
    const QColor color = format.borderBrush().style() != Qt::NoBrush ? format.borderBrush().color() : QColor(Qt::black);
    const qreal pen = format.border();
    const QRectF frame = outer.adjusted(inset, inset, -inset, -inset);
    addRule(out, frame.topLeft(), frame.topRight(), pen, color);
    addRule(out, frame.bottomLeft(), frame.bottomRight(), pen, color);
    addRule(out, frame.topLeft(), frame.bottomLeft(), pen, color);
    addRule(out, frame.topRight(), frame.bottomRight(), pen, color);
    for (const auto &[row, y] : tops)
        addRule(out, QPointF(frame.left(), y), QPointF(frame.right(), y), pen, color);
    for (const auto &[column, x] : lefts)
        addRule(out, QPointF(x, frame.top()), QPointF(x, frame.bottom()), pen, color);
}

void addFrameRules(const QTextDocument &document, QTextFrame &frame, std::vector<Item> &out)
{
    for (QTextFrame *child : frame.childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child))
            addTableRules(document, *table, out);
        addFrameRules(document, *child, out);
    }
}

} // namespace

RichTextBlock layoutRichText(const QString &rtf, qreal width, const FontSpec &font)
{
    QImage device(1, 1, QImage::Format_ARGB32);
    device.setDotsPerMeterX(DotsPerMeterAt72Dpi);
    device.setDotsPerMeterY(DotsPerMeterAt72Dpi);

    QTextDocument document;
    document.documentLayout()->setPaintDevice(&device);
    document.setDefaultFont(TextMetrics::font(font, font.size));
    document.setDocumentMargin(0);
    rtf::read(rtf, document);
    // Tabs stop where the editor's do: every 80 pixels of its screen.
    QTextOption option = document.defaultTextOption();
    option.setTabStopDistance(QTextOption().tabStopDistance() * PointsPerScreenPixel);
    document.setDefaultTextOption(option);
    const bool cut = !breakLongWords(document).empty();
    document.setTextWidth(std::max<qreal>(1, width));

    RichTextBlock result;
    QAbstractTextDocumentLayout &layout = *document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *lines = block.layout();
        if (!lines || !block.isVisible())
            continue;
        const QPointF origin = layout.blockBoundingRect(block).topLeft();
        const QString text = block.text();
        QTextBlock::iterator first = block.begin();
        for (int i = 0; i < lines->lineCount(); ++i)
            addLine(document, block, text, lines->lineAt(i), origin, first, result.items);
    }
    addFrameRules(document, *document.rootFrame(), result.items);
    result.height = layout.documentSize().height();
    result.plainText = document.toPlainText();
    if (cut) {
        result.plainText.remove(ZeroWidthSpace);
        for (Item &item : result.items)
            item.text.remove(ZeroWidthSpace);
        std::erase_if(result.items, [](const Item &item) { return item.type == Item::Type::Text && item.text.isEmpty(); });
    }
    return result;
}

} // namespace report
