/*
 * Walks a text document from its root frame and appends what it finds to one string. Frames are
 * followed recursively, and each block goes to the paragraph writer, which gathers fragments into
 * runs and asks for a description of each run's format. That description also decides where a run
 * ends, so a property it leaves out can never split a run. Lengths kept in pixels are converted to
 * twips before they are printed or tested for zero.
 */
#include "support/RichTextDump.h"

#include "platform/rtf/Formats.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

namespace {

QString chars(const QTextDocument &document, const QTextCharFormat &f)
{
    // A format that sets no family or size is shown with the document's default font, so text that
    // inherits a font and text that names the same one give the same description.
    QString family = f.fontFamilies().toStringList().value(0);
    if (family.isEmpty())
        family = document.defaultFont().family();
    const double points = f.fontPointSize() > 0 ? f.fontPointSize() : document.defaultFont().pointSizeF();
    QString out = family + ' ' + QString::number(points);
    if (f.fontWeight() >= QFont::DemiBold)
        out += QLatin1String(" bold");
    if (f.fontItalic())
        out += QLatin1String(" italic");
    if (f.fontUnderline())
        out += QLatin1String(" underline");
    if (f.fontStrikeOut())
        out += QLatin1String(" strike");
    // A colour is printed only when the format sets one; black set explicitly therefore differs
    // from no colour at all.
    if (f.hasProperty(QTextFormat::ForegroundBrush))
        out += ' ' + f.foreground().color().name();
    // The raise is printed only for superscript and subscript, for example " up6" when the format
    // carries no RaisedBy property.
    const int raise = f.hasProperty(rtf::RaisedBy) ? f.intProperty(rtf::RaisedBy) : 6;
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        out += QStringLiteral(" up%1").arg(raise);
    if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        out += QStringLiteral(" down%1").arg(raise);
    return out;
}

QString visible(QString text)
{
    return text.replace(QChar::LineSeparator, QLatin1String("<line>")).replace('\t', QLatin1String("<tab>"));
}

void paragraph(const QTextDocument &document, const QTextBlock &block, const QString &indent, QString &out)
{
    const QTextBlockFormat f = block.blockFormat();
    const Qt::Alignment h = f.alignment() & Qt::AlignHorizontal_Mask;
    // The flags are tested in this order, and a block with no horizontal flag counts as left.
    out += indent + QLatin1String("P ")
        + (h & Qt::AlignHCenter ? "centre" : h & Qt::AlignJustify ? "justify" : h & Qt::AlignRight ? "right" : "left");
    for (const auto &[name, pixels] : {std::pair{" li", f.leftMargin()}, std::pair{" ri", f.rightMargin()},
                                       std::pair{" fi", f.textIndent()}}) {
        // The test is made on the twips, so an indent too small to survive the conversion is left
        // out like a zero one.
        if (rtf::pixelsToTwips(pixels) != 0)
            out += QLatin1String(name) + QString::number(rtf::pixelsToTwips(pixels));
    }
    // Any list style other than a disc is shown as numbered.
    if (const QTextList *list = block.textList())
        out += list->format().style() == QTextListFormat::ListDisc ? QLatin1String(" bullet") : QLatin1String(" numbered");
    out += '\n';
    QString lastFormat, text;
    // Writes the gathered text with lastFormat, the format it was gathered under, so it must run
    // before lastFormat changes. With no text gathered it writes nothing, which covers the first
    // fragment and two pictures in a row.
    auto flush = [&] {
        if (!text.isEmpty())
            out += indent + QLatin1String("  \"") + visible(text) + QLatin1String("\" ") + lastFormat + '\n';
        text.clear();
    };
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat c = fragment.charFormat();
        if (c.isImageFormat()) {
            // The text before the picture has to be written first, or it would appear after it.
            flush();
            const QTextImageFormat image = c.toImageFormat();
            // Qt can hold neighbouring pictures of equal format in one fragment, one character
            // each, so a fragment of length 3 gives three picture lines.
            for (int i = 0; i < fragment.length(); ++i)
                out += indent + QStringLiteral("  picture %1x%2%3\n")
                                    .arg(rtf::pixelsToTwips(image.width()))
                                    .arg(rtf::pixelsToTwips(image.height()))
                                    .arg(image.hasProperty(rtf::KeptPictureBytes) ? " kept" : "");
            continue;
        }
        const QString format = chars(document, c);
        // Compares descriptions, not formats: neighbouring fragments that differ only in something
        // not described are joined into one run.
        if (format != lastFormat)
            flush();
        lastFormat = format;
        text += fragment.text();
    }
    flush();
}

void frame(const QTextDocument &document, const QTextFrame *f, const QString &indent, QString &out)
{
    for (auto it = f->begin(); !it.atEnd(); ++it) {
        const auto *table = qobject_cast<const QTextTable *>(it.currentFrame());
        if (!table) {
            // A frame that is not a table leaves no line of its own; its contents appear at the
            // same indent as their surroundings.
            if (it.currentFrame())
                frame(document, it.currentFrame(), indent, out);
            else
                paragraph(document, it.currentBlock(), indent, out);
            continue;
        }
        const QTextTableFormat t = table->format();
        // A left position stored in twips is printed as it is; the margin in pixels is converted
        // only when there is none.
        out += indent + QStringLiteral("T %1x%2%3 left%4 gap%5 widths")
                            .arg(table->rows())
                            .arg(table->columns())
                            .arg(t.alignment() & Qt::AlignHCenter ? " centred" : "")
                            .arg(t.hasProperty(rtf::TableLeftTwips) ? t.intProperty(rtf::TableLeftTwips)
                                                                    : rtf::pixelsToTwips(t.leftMargin()))
                            .arg(rtf::pixelsToTwips(t.cellPadding()));
        for (const QTextLength &w : t.columnWidthConstraints())
            out += ' ' + QString::number(rtf::pixelsToTwips(w.rawValue()));
        out += '\n';
        for (int r = 0; r < table->rows(); ++r) {
            for (int c = 0; c < table->columns(); ++c) {
                out += indent + QStringLiteral("  cell %1,%2\n").arg(r).arg(c);
                // For a merged cell Qt returns the same cell at each grid position it covers, so
                // its paragraphs are repeated under each of them.
                const QTextTableCell cell = table->cellAt(r, c);
                for (auto ci = cell.begin(); !ci.atEnd(); ++ci) {
                    if (!ci.currentFrame())
                        paragraph(document, ci.currentBlock(), indent + QLatin1String("    "), out);
                }
            }
        }
    }
}

}

QString richtextdump::dump(const QTextDocument &document)
{
    QString out;
    frame(document, document.rootFrame(), QString(), out);
    return out;
}
