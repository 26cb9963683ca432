/*
 * Builds one sample document holding the features the writer supports and checks the RTF that
 * rtf::write makes of it from several sides. It is stored, read back, dumped and written again;
 * its dump is compared with a literal; its control words, braces and tables are scanned by a small
 * tokenizer; and LibreOffice converts it to text where installed. The tests share no state: each
 * calls fillResult on a document of its own, so a feature added there reaches the round trip, the
 * literal dump and the structural scan together.
 */
#include "platform/rtf/Writer.h"
#include "platform/rtf/Formats.h"
#include "platform/rtf/Reader.h"
#include "platform/rtf/StoredForm.h"
#include "support/RichTextDump.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Sets the family as a list of one name, and the size in points rather than pixels, so the dump
// shows both as given.
QTextCharFormat font(const QString &family, double points)
{
    QTextCharFormat f;
    f.setFontFamilies({family});
    f.setFontPointSize(points);
    return f;
}

// Takes the format by value, so changing it leaves the caller's base format as it was and the next
// fragment starts from the plain body again.
QTextCharFormat with(QTextCharFormat f, const std::function<void(QTextCharFormat &)> &change)
{
    change(f);
    return f;
}

// A result with everything the writer writes.
void fillResult(QTextDocument &document)
{
    // The base for nearly all fragments. Passing it with each insertText matters because a cursor
    // otherwise goes on with the format of the text before it.
    const QTextCharFormat body = font(QStringLiteral("Arial"), 10);
    QTextCursor cursor(&document);

    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centred);
    cursor.insertText(QStringLiteral("CHEST PA"), with(font(QStringLiteral("Times New Roman"), 16),
                                                       [](auto &f) { f.setFontWeight(QFont::Bold); }));

    cursor.insertBlock(QTextBlockFormat(), body);
    cursor.insertText(QStringLiteral("italic "), with(body, [](auto &f) { f.setFontItalic(true); }));
    cursor.insertText(QStringLiteral("underlined "), with(body, [](auto &f) { f.setFontUnderline(true); }));
    cursor.insertText(QStringLiteral("struck "), with(body, [](auto &f) { f.setFontStrikeOut(true); }));
    cursor.insertText(QStringLiteral("red "), with(body, [](auto &f) { f.setForeground(QColor(200, 0, 0)); }));
    cursor.insertText(QStringLiteral("green "), with(body, [](auto &f) { f.setForeground(QColor(0, 128, 0)); }));
    cursor.insertText(QStringLiteral("m"), body);
    cursor.insertText(QStringLiteral("2"), with(body, [](auto &f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); }));
    cursor.insertText(QStringLiteral(" H"), body);
    // The superscript above carries no RaisedBy and shows as up6 in the dump; this subscript
    // carries 4 and shows as down4. So both the default shift and an explicit one are covered.
    cursor.insertText(QStringLiteral("2"), with(body, [](auto &f) {
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        f.setProperty(rtf::RaisedBy, 4);
    }));
    // LineSeparator breaks the line without ending the paragraph, which keeps this text one block.
    // Braces and the backslash are RTF syntax and need escaping, and the backticks must not be
    // mistaken for stored apostrophes.
    cursor.insertText(QStringLiteral("O\ttab") + QChar(QChar::LineSeparator) + QStringLiteral("next line {braces} \\ and `ticks`"), body);

    for (const Qt::Alignment a : {Qt::AlignRight, Qt::AlignJustify}) {
        QTextBlockFormat f;
        f.setAlignment(a);
        cursor.insertBlock(f, body);
        cursor.insertText(a == Qt::AlignRight ? QStringLiteral("right") : QStringLiteral("justified"), body);
    }
    // At 15 twips to the pixel these are margins of 48 and 24 pixels and a first line that hangs
    // 24 pixels to the left.
    QTextBlockFormat indented;
    indented.setLeftMargin(rtf::twipsToPixels(720));
    indented.setRightMargin(rtf::twipsToPixels(360));
    indented.setTextIndent(rtf::twipsToPixels(-360));
    cursor.insertBlock(indented, body);
    cursor.insertText(QStringLiteral("indented"), body);

    // Starts from an empty block format, so the list does not inherit the indents of the paragraph
    // before.
    cursor.insertBlock(QTextBlockFormat(), body);
    // Makes the current block the first item of a new list.
    cursor.createList(QTextListFormat::ListDisc);
    cursor.insertText(QStringLiteral("first finding"), body);
    // Without a format argument the new block copies the current one, list membership included,
    // which makes it the second item. The next insertBlock passes a fresh format and so leaves the
    // list.
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("second finding"), body);

    cursor.insertBlock(QTextBlockFormat(), body);
    cursor.insertText(QStringLiteral("Measurements:"), body);
    QTextTableFormat table;
    table.setAlignment(Qt::AlignHCenter);
    table.setLeftMargin(rtf::twipsToPixels(36));
    table.setCellPadding(rtf::twipsToPixels(108));
    table.setBorder(0);
    // Unequal widths, so columns written in the wrong order or given one common width show up in
    // the dump.
    table.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, rtf::twipsToPixels(3500)),
                                     QTextLength(QTextLength::FixedLength, rtf::twipsToPixels(2000))});
    QTextTable *t = cursor.insertTable(2, 2, table);
    const char *cells[2][2] = {{"Liver", "14 cm"}, {"Spleen", "11 cm"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            t->cellAt(r, c).firstCursorPosition().insertText(QString::fromLatin1(cells[r][c]), body);
    // insertTable leaves the cursor in the first cell. Without this move, the text and picture
    // below would go inside the table.
    cursor.movePosition(QTextCursor::End);

    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(QColor(10, 120, 200));
    // The image is registered under the same name that the format below carries; the document
    // finds its pixels only through that name.
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("fixture:picture")), image);
    QTextImageFormat picture;
    picture.setName(QStringLiteral("fixture:picture"));
    // 1440 by 720 twips is 96 by 48 pixels, deliberately unlike the image's own 40 by 20, so the
    // shown size and the pixel size cannot be confused unnoticed.
    picture.setWidth(rtf::twipsToPixels(1440));
    picture.setHeight(rtf::twipsToPixels(720));
    cursor.insertText(QStringLiteral("see "), body);
    cursor.insertImage(picture);

    cursor.insertBlock(QTextBlockFormat(), body);
    cursor.insertText(QStringLiteral(u"º ¼ ½ ¾ ¹ ² ³ § Ø ß © £ Ò Ñ ñ æ ® € é è à ü ç – “don't”"), body);
}

} // namespace

// Covers the full path a saved text takes. Equal dumps show that the formatting survives; equal
// RTF shows that writing what was read changes nothing more, so repeated loading and saving does
// not drift.
TEST(RtfWriter, AResultComesBackFromItsStoredFormTheSameDocument)
{
    QTextDocument original;
    fillResult(original);
    const QString written = rtf::write(original);

    QTextDocument restored;
    rtf::read(rtf::fromStored(rtf::toStored(written)), restored);

    EXPECT_EQ(richtextdump::dump(restored).toStdString(), richtextdump::dump(original).toStdString());
    EXPECT_EQ(rtf::write(restored).toStdString(), written.toStdString());

    // An image occupies one object replacement character in the text. find leaves the match
    // selected with the position behind it, and charFormat reports the character before the
    // position, so it gives the picture's format.
    QTextCursor picture = restored.find(QString(QChar::ObjectReplacementCharacter));
    ASSERT_FALSE(picture.isNull());
    const QImage image = restored.resource(QTextDocument::ImageResource,
                                           QUrl(picture.charFormat().toImageFormat().name())).value<QImage>();
    // The stored picture keeps its own pixels and is not scaled to the 96 by 48 at which it is
    // shown.
    ASSERT_EQ(image.size(), QSize(40, 20));
    // One pixel is enough, as the whole image has a single colour.
    EXPECT_EQ(image.pixel(5, 5), QColor(10, 120, 200).rgb());
}

TEST(RtfWriter, TheFixtureShowsEveryFeature)
{
    // The round trip above compares two dumps; this says what the dump holds, so a feature the
    // writer and reader both dropped would not pass unseen.
    QTextDocument original;
    fillResult(original);
    // Colours appear in hex, so 200 red is #c80000, and measures are in twips again, so the 96
    // pixel wide picture shows as 1440.
    EXPECT_EQ(richtextdump::dump(original).toStdString(),
              QStringLiteral(u"P centre\n  \"CHEST PA\" Times New Roman 16 bold\n"
                             u"P left\n  \"italic \" Arial 10 italic\n  \"underlined \" Arial 10 underline\n"
                             u"  \"struck \" Arial 10 strike\n  \"red \" Arial 10 #c80000\n  \"green \" Arial 10 #008000\n"
                             u"  \"m\" Arial 10\n  \"2\" Arial 10 up6\n  \" H\" Arial 10\n  \"2\" Arial 10 down4\n"
                             u"  \"O<tab>tab<line>next line {braces} \\ and `ticks`\" Arial 10\n"
                             u"P right\n  \"right\" Arial 10\nP justify\n  \"justified\" Arial 10\n"
                             u"P left li720 ri360 fi-360\n  \"indented\" Arial 10\n"
                             u"P left bullet\n  \"first finding\" Arial 10\nP left bullet\n  \"second finding\" Arial 10\n"
                             u"P left\n  \"Measurements:\" Arial 10\n"
                             u"T 2x2 centred left36 gap108 widths 3500 2000\n"
                             u"  cell 0,0\n    P left\n      \"Liver\" Arial 10\n  cell 0,1\n    P left\n      \"14 cm\" Arial 10\n"
                             u"  cell 1,0\n    P left\n      \"Spleen\" Arial 10\n  cell 1,1\n    P left\n      \"11 cm\" Arial 10\n"
                             u"P left\n  \"see \" Arial 10\n  picture 1440x720\n"
                             u"P left\n  \"º ¼ ½ ¾ ¹ ² ³ § Ø ß © £ Ò Ñ ñ æ ® € é è à ü ç – “don't”\" Arial 10\n")
                  .toStdString());
}

TEST(RtfWriter, WritesTextAboveAsciiAsUnicodeEscapesOnly)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral(u"½ € é"));
    const QString written = rtf::write(document);
    EXPECT_FALSE(written.contains(QStringLiteral("\\'")));
    EXPECT_TRUE(written.contains(QStringLiteral("\\u189?\\u8364?")) || written.contains(QStringLiteral("\\u189? \\u8364?")));
    EXPECT_TRUE(std::all_of(written.begin(), written.end(), [](QChar c) { return c.unicode() < 128; }));
}

namespace {

// What a reader of RTF other than ours needs of the writer's output: the header first, braces
// that balance, every font and colour used declared in its table, and only the control words the
// layer writes. Returns the first fault, or nothing.
std::optional<std::string> structuralFault(const QString &rtf)
{
    // Words are listed without their numbers. A new control word in the writer must be added here,
    // or the check reports it. A picture kept as \wmetafile would also be reported; the sample
    // holds only an image written as \pngblip.
    static const QSet<QString> known = {
        "rtf", "ansi", "ansicpg", "deff", "fonttbl", "f", "fnil", "colortbl", "red", "green", "blue", "viewkind",
        "uc", "pard", "intbl", "qc", "qj", "qr", "li", "ri", "fi", "pntext", "pn", "pnlvlblt", "pnlvlbody", "pndec",
        "pnindent", "pntxtb", "pntxta", "plain", "fs", "b", "i", "ul", "strike", "cf", "up", "dn", "u", "tab", "line",
        "par", "cell", "row", "trowd", "trqc", "trgaph", "trleft", "cellx", "pict", "pngblip", "picw", "pich",
        "picwgoal", "pichgoal"};
    if (!rtf.startsWith(QLatin1String("{\\rtf1")))
        return "the header is not first";
    int depth = 0;
    QSet<int> fontsDeclared, fontsUsed, coloursUsed;
    // Counts the semicolons in the colour table, each of which closes one entry. {\colortbl
    // ;\red255\green0\blue0;} counts 2, so \cf0 and \cf1 are valid and \cf2 is not.
    int colours = 0;
    bool inFontTable = false, inColourTable = false;
    // The depth inside the group that opened the current table. In {\rtf1{\fonttbl{\f0 Arial;}}}
    // that is 2; closing the entry returns to 2 and the table goes on, while closing the table
    // drops to 1 and ends it.
    int tableDepth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const QChar c = rtf[i];
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth < 0)
                return "a brace closes that was never opened";
            if (depth < tableDepth)
                inFontTable = inColourTable = false;
        } else if (c == ';' && inColourTable) {
            ++colours;
        } else if (c == '\\') {
            if (i + 1 < rtf.size() && !rtf[i + 1].isLetter()) {
                ++i;  // an escaped symbol or \*
                continue;
            }
            qsizetype j = i + 1;
            while (j < rtf.size() && rtf[j].isLetter())
                ++j;
            const QString word = rtf.mid(i + 1, j - i - 1);
            qsizetype k = j;
            if (k < rtf.size() && rtf[k] == '-')
                ++k;
            while (k < rtf.size() && rtf[k].isDigit())
                ++k;
            // A word without digits gives 0. The number is used just for \f and \cf; \deff is a
            // word of its own and does not count as a use of a font.
            const int number = rtf.mid(j, k - j).toInt();
            if (!known.contains(word))
                return "an unknown control word \\" + word.toStdString();
            if (word == "fonttbl" || word == "colortbl") {
                (word == "fonttbl" ? inFontTable : inColourTable) = true;
                // Recorded after the table's own opening brace was counted, which the comparison
                // at each closing brace depends on.
                tableDepth = depth;
            } else if (word == "f") {
                (inFontTable ? fontsDeclared : fontsUsed).insert(number);
            } else if (word == "cf") {
                coloursUsed.insert(number);
            }
            // The loop's own increment then lands on the first character after the number. A
            // delimiting space there is passed over as plain text.
            i = k - 1;
        }
    }
    if (depth != 0)
        return "braces do not balance";
    // Compared only after the scan, so the order of declarations and uses does not matter.
    for (const int f : fontsUsed)
        if (!fontsDeclared.contains(f))
            return "font " + std::to_string(f) + " is used but not declared";
    for (const int c : coloursUsed)
        if (c >= colours)  // the table starts with the automatic colour
            return "colour " + std::to_string(c) + " is used but not declared";
    return std::nullopt;
}

} // namespace

TEST(RtfWriter, OutputIsStructurallySoundForOtherReaders)
{
    QTextDocument original;
    fillResult(original);
    const QString written = rtf::write(original);
    EXPECT_EQ(structuralFault(written), std::nullopt);
    // The check itself catches what it is there for.
    EXPECT_NE(structuralFault(written.chopped(3)), std::nullopt);
    // The sample uses two colours, so entry 9 lies beyond its table. replace changes the string it
    // is called on, hence the copy that leaves written intact for the next check.
    EXPECT_NE(structuralFault(QString(written).replace("\\cf1", "\\cf9")), std::nullopt);
    EXPECT_NE(structuralFault(QString(written).replace("\\pard", "\\pardx")), std::nullopt);
}

TEST(RtfWriter, LibreOfficeReadsTheSameTextTableCellsIncluded)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    // Skipped rather than failed, so the suite still runs on a machine without the program.
    if (soffice.isEmpty())
        GTEST_SKIP() << "soffice is not installed on this machine: the conversion is not checked";
    QTemporaryDir dir;
    QTextDocument original;
    fillResult(original);
    QFile rtfFile(dir.filePath(QStringLiteral("report.rtf")));
    ASSERT_TRUE(rtfFile.open(QIODevice::WriteOnly));
    // The output is pure ASCII, so toLatin1 loses nothing.
    rtfFile.write(rtf::write(original).toLatin1());
    // Closing flushes the data to disk before the other process opens the file.
    rtfFile.close();
    QProcess convert;
    convert.setWorkingDirectory(dir.path());
    // A profile inside the temporary folder keeps the run apart from the user's settings and from
    // an office instance already open.
    convert.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                            QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("txt:Text (encoded):UTF8"),
                            QStringLiteral("--outdir"), dir.path(), rtfFile.fileName()});
    // The limit is in milliseconds, two minutes; the first start with an empty profile is slow. A
    // process that could not start also gives false.
    ASSERT_TRUE(convert.waitForFinished(120000));
    QFile text(dir.filePath(QStringLiteral("report.txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QString converted = QString::fromUtf8(text.readAll());
    // Looks for pieces rather than the whole text, so the converter's line layout does not matter.
    // The second piece runs across five character formats and fails if a space is lost at a change
    // of format.
    for (const QString &expected : {QStringLiteral("CHEST PA"), QStringLiteral("italic underlined struck red green"),
                                    QStringLiteral("Liver"), QStringLiteral("14 cm"), QStringLiteral("Spleen"),
                                    QStringLiteral("11 cm"), QStringLiteral("first finding"),
                                    QStringLiteral(u"½ ¾ ¹ ² ³ § Ø ß © £ Ò Ñ ñ æ ® € é"), QStringLiteral(u"“don't”"),
                                    QStringLiteral("next line {braces} \\ and `ticks`")}) {
        SCOPED_TRACE(expected.toStdString());
        EXPECT_TRUE(converted.contains(expected));
    }
}
