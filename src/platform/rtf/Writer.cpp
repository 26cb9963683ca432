/*
 * Turns a QTextDocument into RTF text in a single pass over its frames, tables, paragraphs and
 * runs. The body is built first, because fonts and colours get their numbers when a run first uses
 * them; the header with both tables is put in front of it afterwards. Control goes from the root
 * frame down to paragraphs, whose runs ask for a cached string of control words and then add
 * escaped text or a hex picture. A separate function escapes a single value without any document.
 */
#include "platform/rtf/Writer.h"

#include "platform/rtf/Formats.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <cmath>

namespace {

// Any table width Qt leaves open is laid out over the text width of a letter page.
constexpr int OpenTableTwips = 9360;
constexpr int DefaultRaise = 6;
// Counted in hex digits, two to a byte, so a full line holds 64 bytes.
constexpr int HexPerLine = 128;

// Holds the state of one conversion. The methods append to the shared body and tables, so an
// object serves for one document and one call of write().
class Writer
{
public:
    explicit Writer(const QTextDocument &document) : document(document)
    {
        // Registers the default family before anything else, so that it gets number 0, the font
        // that \deff0 in the header names.
        fontIndex(defaultFamily());
    }

    // Walks the document first and assembles the header second: the font and colour tables are
    // complete only once the last run has been written.
    QString write()
    {
        // Only a guess at the final size, to spare reallocations; control words and pictures can
        // make the body outgrow it.
        body.reserve(document.characterCount() + document.characterCount() / 8 + 4096);
        frame(document.rootFrame());
        QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl");
        for (int i = 0; i < int(fonts.size()); ++i)
            out += QStringLiteral("{\\f%1\\fnil %2;}").arg(i).arg(escaped(fonts[i]));
        // The lone semicolon is entry 0, the automatic colour, which is why the colours in the
        // list count from 1.
        out += QStringLiteral("}\n{\\colortbl ;");
        for (const QColor &c : colors)
            out += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
        out += QStringLiteral("}\n\\viewkind4\\uc1\n");
        out += body;
        out += QStringLiteral("}\n");
        return out;
    }

private:
    QString defaultFamily() const
    {
        const QString family = document.defaultFont().family();
        return family.isEmpty() ? QStringLiteral("Arial") : family;
    }

    // Gives the number of a family, adding it at the end if it is new. Numbers already written
    // into the body must stay valid, so the list is never sorted or shortened.
    int fontIndex(const QString &family)
    {
        const auto found = std::find(fonts.begin(), fonts.end(), family);
        if (found != fonts.end())
            return int(found - fonts.begin());
        fonts.push_back(family);
        return int(fonts.size()) - 1;
    }

    // Compares by rgb(), which ignores transparency: colours that differ only in alpha share one
    // entry and are written opaque. The result is one more than the position in the list, so the
    // first colour is \cf1.
    int colorIndex(const QColor &color)
    {
        const QRgb rgb = color.rgb();
        const auto found = std::find_if(colors.begin(), colors.end(),
                                        [&](const QColor &c) { return c.rgb() == rgb; });
        if (found != colors.end())
            return int(found - colors.begin()) + 1;
        colors.push_back(QColor::fromRgb(rgb));
        return int(colors.size());
    }

    // Text as RTF: the three syntax characters escaped, everything above 127 as \uN. A backtick
    // is written as \u96 too, so the stored form (apostrophes as backticks) turns back only what
    // it turned.
    static QString escaped(const QString &text)
    {
        QString out;
        out.reserve(text.size());
        appendEscaped(out, text);
        return out;
    }

    static void appendEscaped(QString &out, QStringView text)
    {
        const auto plain = [](char16_t u) { return u >= 0x20 && u <= 127 && u != '\\' && u != '{' && u != '}' && u != '`'; };
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            const char16_t u = c.unicode();
            if (plain(u)) {
                // A run of characters written as they are is copied whole.
                qsizetype end = i + 1;
                while (end < text.size() && plain(text.at(end).unicode()))
                    ++end;
                out += QStringView(text).mid(i, end - i);
                // Steps back by one because the loop adds one. In "ab{" the run ends at 2, i
                // becomes 1, and the next round sees the brace.
                i = end - 1;
            } else if (u == '\\' || u == '{' || u == '}') {
                out += '\\';
                out += c;
            } else if (u == '\t') {
                out += QLatin1String("\\tab ");
            } else if (u == QChar::LineSeparator) {
                out += QLatin1String("\\line ");
            } else if (u == '`' || u > 127) {
                // Stands for a picture or other object in Qt's text, not for a character to be
                // shown.
                if (u == QChar::ObjectReplacementCharacter)
                    continue;
                out += QStringLiteral("\\u%1?").arg(int(qint16(u)));
            }
        }
    }

    // The control words of the document's format at `index`, made once per format: a long result
    // has thousands of runs in a handful of formats.
    QString charFormat(int index, const QTextCharFormat &f)
    {
        // The key is the format's index in this document's own collection, shared by blocks and
        // fragments. It means nothing in another document, and the document must not change during
        // the write.
        auto written = charFormats.constFind(index);
        if (written == charFormats.constEnd())
            written = charFormats.insert(index, charFormat(f));
        return *written;
    }

    // Writes only what differs from the state after \plain, so callers must put \plain in front.
    // Calling it also registers the font and colour it names.
    QString charFormat(const QTextCharFormat &f)
    {
        QString family = f.fontFamilies().toStringList().value(0);
        if (family.isEmpty())
            family = defaultFamily();
        double points = f.fontPointSize();
        // A size of zero or less means none is set in points. The default font can lack one too,
        // when it is sized in pixels; then 12 points is used.
        if (points <= 0)
            points = document.defaultFont().pointSizeF();
        if (points <= 0)
            points = 12;
        // \fs counts half-points: 10.5 points gives \fs21.
        QString out = QStringLiteral("\\f%1\\fs%2").arg(fontIndex(family)).arg(std::lround(points * 2));
        if (f.fontWeight() >= QFont::DemiBold)
            out += QLatin1String("\\b");
        if (f.fontItalic())
            out += QLatin1String("\\i");
        if (f.fontUnderline())
            out += QLatin1String("\\ul");
        if (f.fontStrikeOut())
            out += QLatin1String("\\strike");
        if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
            out += QStringLiteral("\\cf%1").arg(colorIndex(f.foreground().color()));
        // A distance kept with the format, in half-points, wins over the default, so an unusual
        // raise is written back unchanged.
        const int raise = f.hasProperty(rtf::RaisedBy) ? f.intProperty(rtf::RaisedBy) : DefaultRaise;
        if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
            out += QStringLiteral("\\up%1").arg(raise);
        else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
            out += QStringLiteral("\\dn%1").arg(raise);
        return out;
    }

    // Breaks the digits into lines: 100 bytes give 200 digits, one line of 128 and one of 72.
    static QString hex(const QByteArray &bytes)
    {
        QString out;
        const QByteArray h = bytes.toHex();
        for (qsizetype i = 0; i < h.size(); i += HexPerLine) {
            out += QLatin1String(h.mid(i, HexPerLine));
            out += '\n';
        }
        return out;
    }

    QString picture(const QTextImageFormat &f) const
    {
        // Kept bytes go out under their own header without being decoded or converted. Both values
        // are passed in one arg() call, so a percent sign in the header cannot be taken for a
        // place marker.
        if (f.hasProperty(rtf::KeptPictureBytes)) {
            return QStringLiteral("{\\pict%1\n%2}")
                .arg(f.stringProperty(rtf::KeptPictureHeader), hex(f.property(rtf::KeptPictureBytes).toByteArray()));
        }
        // The resource may be held as an image, a pixmap or the bytes of an encoded file; all
        // three are brought to a QImage and written as PNG.
        const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(f.name()));
        QImage image;
        if (resource.canConvert<QImage>() && resource.typeId() == QMetaType::QImage)
            image = resource.value<QImage>();
        else if (resource.typeId() == QMetaType::QPixmap)
            image = resource.value<QPixmap>().toImage();
        else if (resource.typeId() == QMetaType::QByteArray)
            image = QImage::fromData(resource.toByteArray());
        if (image.isNull())
            return {};  // a picture whose data the document does not hold cannot be written
        // Qt scales a picture given one side to keep its proportions.
        double width = f.width(), height = f.height();
        // With no side given, the picture's own pixel size counts. With one side, the other
        // follows: a 400 by 200 image with width 100 gets height 50. The null check above keeps
        // the divisors from being zero.
        if (width <= 0 && height <= 0) {
            width = image.width();
            height = image.height();
        } else if (width <= 0) {
            width = height * image.width() / image.height();
        } else if (height <= 0) {
            height = width * image.height() / image.width();
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        // \picw and \pich give the size in pixels, the goal words the size to show in twips.
        return QStringLiteral("{\\pict\\pngblip\\picw%1\\pich%2\\picwgoal%3\\pichgoal%4\n%5}")
            .arg(image.width())
            .arg(image.height())
            .arg(rtf::pixelsToTwips(width))
            .arg(rtf::pixelsToTwips(height))
            .arg(hex(png));
    }

    // A frame's iterator yields child frames and blocks in document order; currentFrame() is null
    // at a block.
    void frame(const QTextFrame *f, bool inTable = false)
    {
        for (auto it = f->begin(); !it.atEnd(); ++it) {
            if (const QTextFrame *child = it.currentFrame()) {
                if (const auto *t = qobject_cast<const QTextTable *>(child); t && !inTable)
                    table(*t);
                else
                    frame(child, inTable);  // a frame of another kind, or a table in a cell: its paragraphs
            } else {
                paragraph(it.currentBlock(), inTable, QStringLiteral("\\par"));
            }
        }
    }

    // `end` is the word that closes the paragraph: \par in running text, \cell for the last
    // paragraph of a table cell.
    void paragraph(const QTextBlock &block, bool inTable, const QString &end)
    {
        const QTextBlockFormat f = block.blockFormat();
        // Resets the paragraph format, so nothing carries over from the one before, and left
        // alignment and zero margins need no word.
        body += QLatin1String("\\pard");
        if (inTable)
            body += QLatin1String("\\intbl");
        const Qt::Alignment h = f.alignment() & Qt::AlignHorizontal_Mask;
        if (h & Qt::AlignHCenter)
            body += QLatin1String("\\qc");
        else if (h & Qt::AlignJustify)
            body += QLatin1String("\\qj");
        else if (h & Qt::AlignRight)
            body += QLatin1String("\\qr");
        for (const auto &[word, pixels] : {std::pair{"\\li", f.leftMargin()}, std::pair{"\\ri", f.rightMargin()},
                                           std::pair{"\\fi", f.textIndent()}}) {
            // The sign is kept, so a hanging first line comes out as a negative \fi.
            if (const int twips = rtf::pixelsToTwips(pixels); twips != 0)
                body += QLatin1String(word) + QString::number(twips);
        }
        if (const QTextList *list = block.textList()) {
            const QTextListFormat::Style style = list->format().style();
            if (style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle
                || style == QTextListFormat::ListSquare) {
                // \pntext carries the bullet as ordinary text for readers that do not know the \pn
                // group beside it.
                body += QLatin1String("{\\pntext\\u8226?\\tab}{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\u8226?}}");
            } else {
                // Every style that is not a bullet is written with decimal numbers. itemNumber()
                // counts from 0, so the first item shows 1.
                body += QStringLiteral("{\\pntext %1.\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnindent0{\\pntxta .}}")
                            .arg(list->itemNumber(block) + 1);
            }
        }
        // The paragraph mark's format, which sets the height of an empty line.
        body += QLatin1String("\\plain") + charFormat(block.charFormatIndex(), block.charFormat()) + ' ';
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat c = fragment.charFormat();
            if (c.isImageFormat()) {
                // One object replacement character per picture; Qt may merge neighbours.
                const QString pict = picture(c.toImageFormat());
                for (int i = 0; i < fragment.length(); ++i)
                    body += QLatin1String("{\\plain") + charFormat(fragment.charFormatIndex(), c) + pict + '}';
            } else {
                // A run of characters RTF has no place for (control characters) writes nothing.
                // Each run starts from the defaults: it must not inherit the paragraph mark's bold.
                const qsizetype start = body.size();
                // The closing space ends the last control word and is not shown. Without it, the
                // text "5 mg" after \fs24 would read as \fs245.
                body += QLatin1String("{\\plain") + charFormat(fragment.charFormatIndex(), c) + ' ';
                const qsizetype textStart = body.size();
                appendEscaped(body, fragment.text());
                // Nothing was added after the prefix, so the opened group is cut off again from
                // its start.
                if (body.size() == textStart)
                    body.truncate(start);
                else
                    body += '}';
            }
        }
        body += end + '\n';
    }

    // Builds one row definition and repeats it before each row, since RTF has no table object,
    // only rows that carry their own cell edges.
    void table(const QTextTable &t)
    {
        const QTextTableFormat f = t.format();
        // A left edge kept in twips is used as it is; otherwise the margin is converted from
        // pixels.
        const int left = f.hasProperty(rtf::TableLeftTwips) ? f.intProperty(rtf::TableLeftTwips)
                                                            : rtf::pixelsToTwips(f.leftMargin());
        const QList<QTextLength> constraints = f.columnWidthConstraints();
        QString definition = QLatin1String("\\trowd");
        if (f.alignment() & Qt::AlignHCenter)
            definition += QLatin1String("\\trqc");
        definition += QStringLiteral("\\trgaph%1\\trleft%2").arg(rtf::pixelsToTwips(f.cellPadding())).arg(left);
        // \cellx takes the right edge of a cell, not its width, so widths are summed from the left
        // edge. Three open columns from 0 get 3120 each and end at 3120, 6240 and 9360; a column
        // of 25 percent is 2340 wide.
        int edge = left;
        for (int c = 0; c < t.columns(); ++c) {
            const QTextLength width = constraints.value(c);
            int twips = OpenTableTwips / t.columns();
            if (width.type() == QTextLength::FixedLength)
                twips = rtf::pixelsToTwips(width.rawValue());
            else if (width.type() == QTextLength::PercentageLength)
                twips = int(std::lround(OpenTableTwips * width.rawValue() / 100));
            edge += twips;
            definition += QStringLiteral("\\cellx%1").arg(edge);
        }
        for (int r = 0; r < t.rows(); ++r) {
            body += definition + '\n';
            for (int c = 0; c < t.columns(); ++c) {
                const QTextTableCell cell = t.cellAt(r, c);
                // cellAt() returns the merged cell for every position it covers, and only its top
                // left position matches r and c. The others still need a \cell, because a row must
                // have as many as it has \cellx.
                if (cell.row() != r || cell.column() != c) {
                    body += QLatin1String("\\pard\\intbl\\cell\n");  // covered by a merged cell
                    continue;
                }
                // Gathered before writing, because only the last paragraph ends with \cell; an
                // earlier \cell would move the rest into the next column.
                std::vector<QTextBlock> blocks;
                for (auto it = cell.begin(); !it.atEnd(); ++it) {
                    if (it.currentFrame()) {
                        // Frames inside a cell are flattened to their paragraphs.
                        for (QTextBlock b = it.currentFrame()->firstCursorPosition().block();
                             b.isValid() && b.position() < it.currentFrame()->lastPosition(); b = b.next())
                            blocks.push_back(b);
                    } else {
                        blocks.push_back(it.currentBlock());
                    }
                }
                for (size_t i = 0; i < blocks.size(); ++i)
                    paragraph(blocks[i], true, i + 1 == blocks.size() ? QStringLiteral("\\cell") : QStringLiteral("\\par"));
            }
            body += QLatin1String("\\row\n");
        }
    }

    // Not a copy: the document must outlive the writer.
    const QTextDocument &document;
    // The position is the number in \f, 0 being the default family.
    std::vector<QString> fonts;
    std::vector<QColor> colors;
    QHash<int, QString> charFormats;
    QString body;
};

}

QString rtf::write(const QTextDocument &document)
{
    return Writer(document).write();
}

// Makes a plain value fit for the inside of an RTF paragraph. Line ends become spaces, one for
// each character, so a CR LF pair gives two and the value stays in its paragraph.
QString rtf::escape(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += QLatin1Char('\\');
            out += c;
        } else if (u == '\t') {
            out += QStringLiteral("\\tab ");
        } else if (u == '\r' || u == '\n') {
            out += QLatin1Char(' ');
        } else if (u > 127) {
            out += QStringLiteral("\\u%1?").arg(qint16(u));
        } else {
            out += c;
        }
    }
    return out;
}
