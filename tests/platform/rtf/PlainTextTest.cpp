/*
 * Checks the plain text of a document and the mapping between its offsets and document positions.
 * Both tests read Result, which mixes line breaks, a table and a picture, because there the text
 * and the document differ in length.
 */
#include "platform/rtf/PlainText.h"
#include "platform/rtf/Reader.h"
#include "support/Pictures.h"

#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// The second row has no \trowd and takes the cells of the first. The space after \pard only ends
// that control word and is not text.
const QString Result = QStringLiteral(
    "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard Findings\\line more\\par"
    "\\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell b1\\par b2\\cell\\row"
    "\\intbl c\\cell d\\cell\\row\\pard {\\pict\\pngblip\\picw1\\pich1 %1}end\\par}");

QString onePixelPng()
{
    return QString::fromLatin1(pictures::png(1, 1, Qt::black).toHex());
}

} // namespace

TEST(RtfPlainText, GivesLinesCellsAndPicturesAsTheBoxShowsThem)
{
    QTextDocument document;
    rtf::read(Result.arg(onePixelPng()), document);
    // The space before "end" stands for the picture. A cell with two paragraphs breaks its row
    // over two lines, and the last \par adds no line end.
    EXPECT_EQ(rtf::plainText(document).toStdString(),
              std::string("Findings\r\nmore\r\n"
                          "a\tb1\r\nb2\r\n"
                          "c\td\r\n"
                          " end"));
}

TEST(RtfPlainText, OffsetsAndPositionsNameTheSameCharacters)
{
    QTextDocument document;
    rtf::read(Result.arg(onePixelPng()), document);
    const rtf::PlainText plain(document);
    const QString &text = plain.text();
    for (int o = 0; o < text.size(); ++o) {
        SCOPED_TRACE(o);
        if (text.at(o) == '\n')
            continue;  // inside a CR LF: stands at the end of its line, the offset of the CR
        EXPECT_EQ(plain.offset(plain.position(o)), o);
        const QChar shown = document.characterAt(plain.position(o));
        // Line ends and tabs have no literal counterpart in the document, which holds separators
        // or frame marks there.
        if (text.at(o) == '\r' || text.at(o) == '\t')
            EXPECT_TRUE(shown == QChar::ParagraphSeparator || shown == QChar::LineSeparator
                        || shown == QChar(0xfdd0) || shown == QChar(0xfdd1))  // Qt's frame marks
                << int(shown.unicode());
        else if (text.at(o) == ' ' && shown == QChar::ObjectReplacementCharacter)
            continue;
        else
            EXPECT_EQ(shown, text.at(o));
    }
    // The offset just past the last character is valid too; those beyond either end are clamped,
    // as the next checks show.
    EXPECT_EQ(plain.offset(plain.position(int(text.size()))), int(text.size()));
    EXPECT_EQ(plain.position(-5), plain.position(0));
    EXPECT_EQ(plain.position(100000), plain.position(int(text.size())));
}
