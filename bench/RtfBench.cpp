/*
 * Times rtf::write and rtf::read on two documents built in memory, one long and one short. A fill
 * function builds the document through a QTextCursor. The write runs fill it once and serialise it
 * in every iteration; the read runs fill and serialise it once, outside the timed loop, then parse
 * that text again and again. The reader's input is therefore the writer's own output, so a change
 * to the writer can also move the read times.
 */
#include "platform/rtf/Formats.h"
#include "platform/rtf/Reader.h"
#include "platform/rtf/Writer.h"

#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>
#include <benchmark/benchmark.h>

// The rich text of results through our codec: a long result (ten pages of text, a table and a
// picture) and the usual two-line one, read from RTF into a document and written back.

namespace {

void fillLongResult(QTextDocument &document)
{
    QTextCursor cursor(&document);
    QTextCharFormat body;
    body.setFontFamilies({QStringLiteral("Arial")});
    body.setFontPointSize(10);
    QTextCharFormat bold = body;
    bold.setFontWeight(QFont::Bold);
    // About 450 words a page.
    for (int paragraph = 0; paragraph < 120; ++paragraph) {
        // A new QTextDocument already holds one empty block. The first paragraph goes into it; a
        // block inserted there would leave an empty line on top.
        if (paragraph > 0)
            cursor.insertBlock(QTextBlockFormat(), body);
        cursor.insertText(QStringLiteral("Finding %1: ").arg(paragraph + 1), bold);
        for (int sentence = 0; sentence < 4; ++sentence)
            cursor.insertText(QStringLiteral(u"The liver is normal in size and echotexture, measuring 14 cm; "
                                             u"no focal lesion is seen (½ of the prior ¾ cm). "),
                              body);
        if (paragraph == 60) {
            QTextTableFormat format;
            format.setBorder(0);
            format.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 200),
                                              QTextLength(QTextLength::FixedLength, 200)});
            QTextTable *table = cursor.insertTable(6, 2, format);
            for (int r = 0; r < 6; ++r)
                for (int c = 0; c < 2; ++c)
                    table->cellAt(r, c).firstCursorPosition().insertText(QStringLiteral("cell %1.%2").arg(r).arg(c), body);
            // insertTable leaves the cursor in the first cell. Without this move the other 59
            // paragraphs and the picture would land inside the table.
            cursor.movePosition(QTextCursor::End);
        }
    }
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawEllipse(20, 20, 280, 200);
    painter.end();
    // The image format inserted below carries only a name, so the pixels must be registered under
    // the same URL.
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("bench:picture")), image);
    QTextImageFormat picture;
    picture.setName(QStringLiteral("bench:picture"));
    // 4800 by 3600 twips, at 1440 to the inch, is 3 1/3 by 2 1/2 inches: the 4:3 shape of the 320
    // by 240 image.
    picture.setWidth(rtf::twipsToPixels(4800));
    picture.setHeight(rtf::twipsToPixels(3600));
    cursor.insertImage(picture);
}

void fillShortResult(QTextDocument &document)
{
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("CHEST PA: Both lung fields are clear. Heart is not enlarged."));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("IMPRESSION: Normal chest."));
}

void writeResult(benchmark::State &state, void (*fill)(QTextDocument &))
{
    QTextDocument document;
    fill(document);
    for (auto _ : state)
        benchmark::DoNotOptimize(rtf::write(document));
    state.counters["rtf_kB"] = double(rtf::write(document).size()) / 1024;
}

void readResult(benchmark::State &state, void (*fill)(QTextDocument &))
{
    QTextDocument source;
    fill(source);
    const QString text = rtf::write(source);
    for (auto _ : state) {
        // Built anew each time so that text does not pile up from one read to the next; making and
        // destroying the document is part of the measured time.
        QTextDocument document;
        rtf::read(text, document);
        benchmark::DoNotOptimize(document.characterCount());
    }
}

void RtfWriteTenPages(benchmark::State &state) { writeResult(state, fillLongResult); }
void RtfReadTenPages(benchmark::State &state) { readResult(state, fillLongResult); }
void RtfWriteTwoLines(benchmark::State &state) { writeResult(state, fillShortResult); }
void RtfReadTwoLines(benchmark::State &state) { readResult(state, fillShortResult); }

} // namespace

BENCHMARK(RtfWriteTenPages)->Unit(benchmark::kMillisecond);
BENCHMARK(RtfReadTenPages)->Unit(benchmark::kMillisecond);
BENCHMARK(RtfWriteTwoLines)->Unit(benchmark::kMicrosecond);
BENCHMARK(RtfReadTwoLines)->Unit(benchmark::kMicrosecond);
