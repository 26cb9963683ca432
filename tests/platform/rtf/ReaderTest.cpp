/*
 * Drives rtf::read over literal RTF strings and compares what lands in a QTextDocument with an
 * expected result. Well-formed input is checked through richtextdump::dump, which prints
 * paragraphs, tables, pictures and character formats as text; damaged input is checked by its
 * plain text. Two helpers serve the tests: one builds a tiny bitmap whose hex digits are pasted
 * into a \pict group, the other reads and dumps in a single call. Pictures are also followed into
 * the document's resources and, for a format kept as it came, back out through rtf::write.
 */
#include "platform/rtf/Reader.h"
#include "platform/rtf/Writer.h"
#include "support/RichTextDump.h"

#include <QImage>
#include <QTextBlock>
#include <QTextFormat>
#include <QTextDocument>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// A 2 by 2 device-independent bitmap, 24 bits, bottom row first: red, green / blue, white.
QByteArray twoByTwoBitmap()
{
    QByteArray dib;
    // Appends the lowest byte first, as bitmap headers need: le(24, 2) adds 18 00 and le(40, 4)
    // adds 28 00 00 00.
    auto le = [&](quint32 v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            dib.append(char((v >> (8 * i)) & 0xff));
    };
    // The field widths add up to the 40 bytes that the first field announces. Width and height are
    // 2, planes 1, depth 24 bits, and the pixel data is 16 bytes. The positive height is what
    // makes the rows run from the bottom upwards.
    le(40, 4), le(2, 4), le(2, 4), le(1, 2), le(24, 2), le(0, 4), le(16, 4), le(0, 4), le(0, 4), le(0, 4), le(0, 4);
    // Two pixels of three bytes make 6, and a row must fill a multiple of four bytes, so two zero
    // bytes follow. Two rows of 8 give the 16 bytes named in the header.
    dib.append(QByteArray::fromHex("0000ff00ff000000"));  // bottom: red, green (BGR), padded
    dib.append(QByteArray::fromHex("ff0000ffffff0000"));  // top: blue, white
    return dib;
}

// The caller owns the document, so a test can go on to write it out or look into its resources
// after comparing the dump.
QString read(const QString &rtf, QTextDocument &document)
{
    rtf::read(rtf, document);
    return richtextdump::dump(document);
}

} // namespace

// Each case pairs an RTF text with the dump it must give. Font sizes are half-points in RTF and
// points in the dump, so \fs20 shows as 10, and text without \fs shows as 12. Indents, cell widths
// and picture goals stay in twips. The \par that ends a text adds no empty paragraph to the dump,
// and bullet text inside \pntext or \listtext turns into the paragraph's bullet instead of
// appearing as characters.
TEST(RtfReader, ReadsTheFormsOtherWritersWrite)
{
    struct Case { const char *name; QString rtf; QString dump; };
    const Case cases[] = {
        {"a Windows rich-text box, bullets as \\pntext",
         QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
                        "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
                        "{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\\pard\\f0\\fs20 Findings:\\par\r\n"
                        "{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-720\\li720 "
                        "Normal heart\\par\r\n{\\pntext\\f1\\'B7\\tab}Clear lungs\\par\r\n"
                        "\\pard\\cf1\\b Impression\\cf0\\b0 : normal\\par\r\n}\r\n"),
         QStringLiteral("P left\n  \"Findings:\" Arial 10\n"
                        "P left li720 fi-720 bullet\n  \"Normal heart\" Arial 10\n"
                        "P left li720 fi-720 bullet\n  \"Clear lungs\" Arial 10\n"
                        "P left\n  \"Impression\" Arial 10 bold #ff0000\n  \": normal\" Arial 10\n")},
        {"bullets as \\listtext",
         QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f3\\fcharset2 Symbol;}}\\pard\\f0\\fs24 "
                        "{\\listtext\\f3\\'b7\\tab}\\ls1\\li720\\fi-360 First\\par {\\listtext\\f3\\'b7\\tab}Second\\par "
                        "\\pard After\\par}"),
         QStringLiteral("P left li720 fi-360 bullet\n  \"First\" Arial 12\n"
                        "P left li720 fi-360 bullet\n  \"Second\" Arial 12\n"
                        "P left\n  \"After\" Arial 12\n")},
        // The table builder defines the row once, before the first of its rows.
        {"the table builder's fragment",
         QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs20 Before"
                        "\\par \\trowd\\trqc\\trgaph108\\trleft36\\cellx3536\\cellx7036\\pard\\intbl \\cell \\cell\\row\r\n"
                        "\\intbl Liver\\cell normal\\cell\\row\r\n\\pard\r\n\\par\r\nAfter\\par}"),
         QStringLiteral("P left\n  \"Before\" Arial 10\n"
                        "T 2x2 centred left36 gap108 widths 3500 3500\n"
                        "  cell 0,0\n    P left\n  cell 0,1\n    P left\n"
                        "  cell 1,0\n    P left\n      \"Liver\" Arial 10\n"
                        "  cell 1,1\n    P left\n      \"normal\" Arial 10\n"
                        "P left\nP left\n  \"After\" Arial 10\n")},
        {"a box's table, the row defined before each row",
         QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\trowd\\trgaph108\\trleft-108\\cellx1000\\cellx3000"
                        "\\pard\\intbl a\\cell b\\cell\\row\\trowd\\trgaph108\\trleft-108\\cellx1000\\cellx3000"
                        "\\pard\\intbl c\\par d\\cell e\\cell\\row\\pard x\\par}"),
         QStringLiteral("P left\n"
                        "T 2x2 left-108 gap108 widths 1108 2000\n"
                        "  cell 0,0\n    P left\n      \"a\" Arial 12\n  cell 0,1\n    P left\n      \"b\" Arial 12\n"
                        "  cell 1,0\n    P left\n      \"c\" Arial 12\n    P left\n      \"d\" Arial 12\n"
                        "  cell 1,1\n    P left\n      \"e\" Arial 12\n"
                        "P left\n  \"x\" Arial 12\n")},
        {"an embedded object shows its result picture",
         QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\object\\objemb{\\*\\objclass Paint.Picture}\\objw480\\objh480"
                        "{\\*\\objdata 01050000020000000b000000}{\\result{\\pict\\dibitmap0\\picw2\\pich2"
                        "\\picwgoal480\\pichgoal240 %1}}} done\\par}")
             .arg(QString::fromLatin1(twoByTwoBitmap().toHex())),
         QStringLiteral("P left\n  picture 480x240\n  \" done\" Arial 12\n")},
        {"character formats",
         QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}{\\colortbl ;\\red0\\green0\\blue255;}"
                        "\\pard\\qc\\f1\\fs32\\b Title\\b0\\par\\pard\\qr\\f0\\fs20\\i it\\i0 \\ul ul\\ulnone \\strike st"
                        "\\strike0 \\cf1 blue\\cf0 x\\up6 2\\up0 H\\dn4 2\\dn0 O\\par"
                        "\\pard\\qj\\li720\\ri360\\fi-360\\b bold\\plain plain\\par}"),
         QStringLiteral("P centre\n  \"Title\" Times New Roman 16 bold\n"
                        "P right\n  \"it\" Arial 10 italic\n  \"ul\" Arial 10 underline\n  \"st\" Arial 10 strike\n"
                        "  \"blue\" Arial 10 #0000ff\n  \"x\" Arial 10\n  \"2\" Arial 10 up6\n  \"H\" Arial 10\n"
                        "  \"2\" Arial 10 down4\n  \"O\" Arial 10\n"
                        "P justify li720 ri360 fi-360\n  \"bold\" Arial 10 bold\n  \"plain\" Arial 12\n")},
        {"code page 1252 and Unicode escapes",
         QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 caf\\'e9 \\'80\\par\\uc1\\u8364?1 \\uc0\\u8364 2 "
                        "\\uc2\\u8364\\'80\\'803 \\u-3913?\\par a\\\\b\\{c\\}d\\~e\\-f\\_g\\line h\\tab i\\par}"),
         QStringLiteral(u"P left\n  \"café €\" Arial 12\nP left\n  \"€1 €2 €3 \uf0b7\" Arial 12\n"
                        u"P left\n  \"a\\b{c}d\u00a0e\u00adf\u2011g<line>h<tab>i\" Arial 12\n")},
        // A long result is mostly such paragraphs; they go in together, and keep their formats.
        {"paragraphs of one format after another",
         QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs20 one\\par two\\par\\par three\\par\\qc four\\par"
                        " five\\par\\pard\\b six\\par seven\\par\\li720 eight {\\i nine}\\par ten\\par}"),
         QStringLiteral("P left\n  \"one\" Arial 10\nP left\n  \"two\" Arial 10\nP left\nP left\n  \"three\" Arial 10\n"
                        "P centre\n  \"four\" Arial 10\nP centre\n  \"five\" Arial 10\n"
                        "P left\n  \"six\" Arial 10 bold\nP left\n  \"seven\" Arial 10 bold\n"
                        "P left li720\n  \"eight \" Arial 10 bold\n  \"nine\" Arial 10 bold italic\n"
                        "P left li720\n  \"ten\" Arial 10 bold\n")},
        {"unknown words and ignorable groups",
         QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\stylesheet{\\s0 Normal;}}{\\*\\unknowngroup hidden}"
                        "\\unknownword7 shown {\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt link}}\\par}"),
         QStringLiteral("P left\n  \"shown link\" Arial 12\n")},
    };
    for (const Case &c : cases) {
        // Adds the case's name to a failure message, since the cases share one expectation.
        SCOPED_TRACE(c.name);
        // A fresh document for each case keeps formats, lists and pictures of one text from
        // leaking into the next dump.
        QTextDocument document;
        EXPECT_EQ(read(c.rtf, document).toStdString(), c.dump.toStdString());
    }
}

// Goes beyond the dump, which shows only a picture's size, and checks the decoded pixels, so
// swapped colour channels or rows turned upside down would be caught.
TEST(RtfReader, ShowsTheBitmapOfAnObject)
{
    QTextDocument document;
    rtf::read(QStringLiteral("{\\rtf1{\\object{\\result{\\pict\\dibitmap0\\picw2\\pich2 %1}}}}")
                  .arg(QString::fromLatin1(twoByTwoBitmap().toHex())),
              document);
    // Takes the first fragment of the first block, so the picture must be the first thing in the
    // text; a word before it would give a text format with no image name.
    const QTextImageFormat picture = document.begin().begin().fragment().charFormat().toImageFormat();
    // The format's name is the key under which the reader stored the image. If nothing usable is
    // stored there, value gives a null image, whose size is 0 by 0.
    const QImage image = document.resource(QTextDocument::ImageResource, QUrl(picture.name())).value<QImage>();
    // Stops here on a wrong size, because the pixel reads below need coordinates inside the image.
    ASSERT_EQ(image.size(), QSize(2, 2));
    EXPECT_EQ(image.pixel(0, 1), qRgb(255, 0, 0));  // the bottom row comes first in a bitmap
    EXPECT_EQ(image.pixel(1, 1), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 255));
    // One pixel is 15 twips, so the picture's width of 2 pixels is 30 twips.
    EXPECT_EQ(picture.width() * 15, 30);  // shown at its pixels without a goal size
}

// The metafile has to pass through the document untouched: the dump marks it as kept, at its goal
// size of 1200 by 600 twips, and the writer must give back the same control words and the same
// data.
TEST(RtfReader, APictureQtCannotDrawIsWrittenBackByteForByte)
{
    // The header is used twice, to build the input and to find the picture in the output, so the
    // writer has to repeat these words in this order with the same numbers.
    const QString header = QStringLiteral("\\wmetafile8\\picw2117\\pich1058\\picwgoal1200\\pichgoal600");
    const QString bytes = QStringLiteral("010009000003A2000000020010000000000005000000090200000000");
    QTextDocument document;
    EXPECT_EQ(read(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\pict%1 %2}after\\par}").arg(header, bytes), document),
              QStringLiteral("P left\n  picture 1200x600 kept\n  \"after\" Arial 12\n"));

    const QString written = rtf::write(document);
    const qsizetype at = written.indexOf(QStringLiteral("{\\pict") + header);
    // indexOf gives -1 when the header was not written as expected; the whole output is then
    // printed and the slicing below is not tried.
    ASSERT_GE(at, 0) << written.toStdString();
    // Hex digits contain no braces, so the first closing brace after the header ends the picture
    // group.
    const qsizetype end = written.indexOf('}', at);
    // section drops everything up to the first line break, which is the header, and remove joins
    // the remaining hex lines. This relies on the writer breaking the line between header and
    // data; without that break the result is empty and the comparison fails.
    const QString data = written.mid(at, end - at).section('\n', 1).remove('\n');
    // Compares decoded bytes rather than digits, so upper or lower case hex makes no difference.
    EXPECT_EQ(QByteArray::fromHex(data.toLatin1()), QByteArray::fromHex(bytes.toLatin1()));
}

// Without an \rtf header, braces and backslash words are ordinary characters and must not be taken
// as groups or control words. The line break must survive too.
TEST(RtfReader, TextThatIsNotRtfIsShownAsPlainText)
{
    QTextDocument document;
    rtf::read(QStringLiteral("No acute findings.\nSee {previous} \\report."), document);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("No acute findings.\nSee {previous} \\report."));
}

// Whatever the reader is given, it ends, and what it could read is shown.
TEST(RtfReader, DamagedTextEndsTheReadAndKeepsWhatWasReadable)
{
    // kept lists pieces that must appear somewhere in the plain text. Other text around them is no
    // failure, since the tests fix only what has to survive.
    struct Case { const char *name; QString rtf; QStringList kept; };
    const Case cases[] = {
        {"groups never closed", QStringLiteral("{\\rtf1 {{{{\\b abc"), {"abc"}},
        {"more closing braces than groups", QStringLiteral("{\\rtf1 abc}}}}} def}"), {"abc"}},
        {"a bad hex digit in a picture", QStringLiteral("{\\rtf1{\\pict\\pngblip 89zz50g4e}after}"), {"after"}},
        {"a bad \\' escape", QStringLiteral("{\\rtf1 a\\'zzb c\\'4}"), {"azzb c"}},
        {"\\bin longer than the text", QStringLiteral("{\\rtf1 before{\\pict\\wmetafile8\\bin99999 abc}"), {"before"}},
        {"\\bin outside a picture", QStringLiteral("{\\rtf1 x\\bin3 ???y}"), {"xy"}},
        {"nesting beyond reason",
         QStringLiteral("{\\rtf1 ") + QString(100000, '{') + QStringLiteral("deep") + QString(100000, '}') + QStringLiteral(" end}"),
         {"deep", "end"}},
        {"huge numbers",
         QStringLiteral("{\\rtf1\\fs99999999999999 big\\uc99999999\\u8364\\par next\\li-99999999999 \\trleft99999999999 "
                        "\\up99999999999 up\\f99999999999 f\\cf-99999999999 cf\\par}"),
         {"big\u20ac", "next", "upfcf"}},
        {"a picture of absurd size", QStringLiteral("{\\rtf1{\\pict\\wmetafile8\\picw999999999\\pich999999999 0102}ok}"), {"ok"}},
        {"a row of too many cells",
         QStringLiteral("{\\rtf1\\trowd") + QStringLiteral("\\cellx1").repeated(10000) + QStringLiteral("\\pard\\intbl ")
             + QStringLiteral("a\\cell ").repeated(200) + QStringLiteral("\\row after}"),
         {"a", "after"}},
        {"a control word cut short", QStringLiteral("{\\rtf1 text\\"), {"text"}},
        {"a \\u cut short", QStringLiteral("{\\rtf1 text\\u"), {"text"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        // Returning at all is the first thing tested: a hang or a stack overflow on the 100000
        // nested groups would end the run here.
        rtf::read(c.rtf, document);
        for (const QString &kept : c.kept)
            EXPECT_TRUE(document.toPlainText().contains(kept)) << document.toPlainText().toStdString();
    }
}

// Tries every prefix of one text, so cuts fall inside the font table, a hex escape, a control
// word, a bullet group, a table row and a picture.
TEST(RtfReader, ATextCutAnywhereIsReadUpToTheCut)
{
    QTextDocument whole;
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}\\pard\\f0\\fs20 caf\\'e9\\par "
        "{\\pntext\\'B7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'B7}}\\li720 item \\u8364?\\par"
        "\\trowd\\trqc\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell\\row\\pard{\\pict\\pngblip\\picw1\\pich1 8950}end\\par}");
    rtf::read(rtf, whole);
    // Runs up to and including rtf.size(), so both the empty text and the complete one are read.
    for (qsizetype cut = 0; cut <= rtf.size(); ++cut) {
        QTextDocument document;
        rtf::read(rtf.left(cut), document);
        // A prefix may never show more characters than the whole. Control words, font names or hex
        // data spilling out as text would push it over this bound.
        EXPECT_LE(document.toPlainText().size(), whole.toPlainText().size()) << cut;
    }
    // Gives the bound its meaning: a reader that showed nothing at all would pass every comparison
    // above but fails here.
    EXPECT_TRUE(whole.toPlainText().endsWith(QStringLiteral("end")));
}
