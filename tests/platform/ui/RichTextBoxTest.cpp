/*
 * Drives a rich text box through its calls and through simulated keys, clicks and pastes, and
 * checks what it reports about its text, selection, lines, files and pictures. Three of the tests
 * load one shared RTF sample. Expected values come from literals or from rtf::read and
 * rtf::plainText run beside the box. Reread documents are compared as dumps of their content, so
 * the wording of the RTF may differ. Selections are set start first, then length, because a new
 * start drops the selection.
 */
#include "platform/ui/RichTextBox.h"
#include "platform/rtf/PlainText.h"
#include "platform/rtf/Reader.h"
#include "platform/types/RuntimeError.h"
#include "support/Pictures.h"
#include "support/RichTextDump.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextFrame>
#include <gtest/gtest.h>

namespace {

QByteArray png()
{
    return pictures::png(4, 4, Qt::darkGray);
}

QString pictureHex()
{
    // RTF carries picture bytes as hexadecimal digits, so Latin-1 is enough to hold them.
    return QString::fromLatin1(png().toHex());
}

// Text, a table and a picture: every kind of offset the plain text counts.
QString result()
{
    // The hex digits replace the one %1, after the space that ends the last control word. Arial at
    // \fs20 is 10 points, as RTF counts font sizes in half points.
    return QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs20 Findings: {\\b normal}\\par"
                          "\\trowd\\cellx2000\\cellx4000\\pard\\intbl Liver\\cell 14 cm\\cell\\row"
                          "\\pard{\\pict\\pngblip\\picw4\\pich4\\picwgoal600\\pichgoal600 %1} end\\line last\\par}")
        .arg(pictureHex());
}

} // namespace

TEST(RichTextBox, GivesBackTheRtfItWasGivenAndItsPlainText)
{
    RichTextBox box;
    box.setTextRTF(result());

    QTextDocument expected;
    rtf::read(result(), expected);
    QTextDocument given;
    // The box may word its RTF differently from the sample, so both are read into documents and
    // their contents compared.
    rtf::read(box.TextRTF(), given);
    EXPECT_EQ(richtextdump::dump(given).toStdString(), richtextdump::dump(expected).toStdString());
    // The cells of a row are parted by a tab and the row ends in a line break. The picture counts
    // as one space, which with the typed space after it puts two before "end". The closing \par
    // adds no empty line.
    EXPECT_EQ(box.Text().toStdString(), std::string("Findings: normal\r\nLiver\t14 cm\r\n  end\r\nlast"));
    EXPECT_EQ(box.SelStart(), 0);
    EXPECT_EQ(box.SelLength(), 0);
    // Loading must leave nothing to undo, or an undo could take the loaded text away.
    EXPECT_FALSE(box.document()->isUndoAvailable());
}

TEST(RichTextBox, LockedRefusesTypingButTheSelectionStillMoves)
{
    RichTextBox box;
    box.setTextRTF(result());
    box.setLocked(true);
    // After loading, the caret is at 0, so accepted keys would put "xyz" before "Findings", and
    // Delete would then remove the "F".
    QTest::keyClicks(&box, QStringLiteral("xyz"));
    QTest::keyClick(&box, Qt::Key_Delete);
    EXPECT_EQ(box.Text(), rtf::plainText(*box.document()));
    EXPECT_TRUE(box.Text().startsWith(QStringLiteral("Findings")));

    QTest::keyClick(&box, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&box, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(box.SelText(), QStringLiteral("Fi"));

    box.setLocked(false);
    // Setting the start also drops the selected "Fi", which the typing would otherwise replace.
    box.setSelStart(0);
    QTest::keyClicks(&box, QStringLiteral("New "));
    EXPECT_TRUE(box.Text().startsWith(QStringLiteral("New Findings")));
}

TEST(RichTextBox, SelectionsCountInThePlainText)
{
    RichTextBox box;
    box.setTextRTF(result());
    const QString text = rtf::plainText(*box.document());
    struct Case { int start, length; const char *why; };
    // "Findings: " fills 0-9, "normal" 10-15 and its line break 16-17. "Liver" is 18-22, the tab
    // 23 and "14 cm" 24-28; after another break the picture stands at 31. So start 10 with length
    // 13 ends just after "Liver", and a line break counts as two characters.
    const Case cases[] = {
        {0, 8, "a word"},
        {10, 6, "a bold run"},
        {10, 13, "across the end of a paragraph into a cell"},
        {18, 10, "across cells"},
        {31, 1, "the picture"},
        {31, 5, "the picture and the text after it"},
        {0, int(text.size()), "everything"},
        {int(text.size()) - 4, 4, "the last line"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // The start has to come first: setting it after the length would leave an empty selection.
        box.setSelStart(c.start);
        box.setSelLength(c.length);
        EXPECT_EQ(box.SelStart(), c.start);
        EXPECT_EQ(box.SelLength(), c.length);
        EXPECT_EQ(box.SelText(), text.mid(c.start, c.length));
    }
    box.setSelStart(3);
    EXPECT_EQ(box.SelLength(), 0);  // a new caret drops the selection
}

TEST(RichTextBox, AClickIsSignalled)
{
    RichTextBox box;
    box.resize(300, 200);
    QSignalSpy clicks(&box, &RichTextBox::Click);
    // A scroll area receives its mouse events on the viewport, so the click is sent there and not
    // to the box itself.
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(clicks.count(), 1);
}

TEST(RichTextBox, PastedRichTextKeepsWhatAResultCanHold)
{
    RichTextBox box;
    box.setTextRTF(QStringLiteral("{\\rtf1 start\\par}"));
    // The clipboard takes ownership of the mime data, so the test must not delete it.
    auto *mime = new QMimeData;
    mime->setHtml(QStringLiteral("<b>bold</b> <span style=\"background:yellow\">marked</span>"
                                 "<img src=\"data:image/png;base64,%1\" width=\"20\" height=\"20\">")
                      .arg(QString::fromLatin1(png().toBase64())));
    mime->setText(QStringLiteral("bold marked"));
    QApplication::clipboard()->setMimeData(mime);
    // The caret goes to the end so that the paste follows "start"; the pasted words then join it
    // without a space.
    box.moveCursor(QTextCursor::End);
    box.paste();

    EXPECT_EQ(box.Text(), QStringLiteral("startbold marked"));
    const QString written = box.TextRTF();
    EXPECT_TRUE(written.contains(QStringLiteral("\\b bold}"))) << written.toStdString();
    // The picture inside the pasted HTML is dropped, while the bold run beside it is kept.
    EXPECT_FALSE(written.contains(QStringLiteral("\\pict")));
}

TEST(RichTextBox, SelectionPropertiesReadMixedWhenTheyDifferOverTheSelection)
{
    RichTextBox box;
    box.setTextRTF(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Tahoma;}}{\\colortbl ;\\red255\\green0\\blue0;}"
                                  "\\pard\\qc\\f0\\fs20 plain {\\b\\i\\ul\\strike\\cf1\\f1\\fs24\\up6 all}\\par"
                                  "\\pard{\\pntext\\u8226?\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\u8226?}}\\f0\\fs20 item\\par}"));
    struct Case
    {
        int start, length;
        bool mixed;
    };
    // "plain " is 0-5, "all" 6-8; "item" on the next line, bulleted and left-aligned.
    for (const Case &c : {Case{6, 3, false}, Case{0, 9, true}}) {
        SCOPED_TRACE(c.start);
        box.setSelStart(c.start);
        box.setSelLength(c.length);
        if (c.mixed) {
            EXPECT_EQ(box.SelFontName(), std::nullopt);
            EXPECT_EQ(box.SelFontSize(), std::nullopt);
            EXPECT_EQ(box.SelBold(), std::nullopt);
            EXPECT_EQ(box.SelItalic(), std::nullopt);
            EXPECT_EQ(box.SelUnderline(), std::nullopt);
            EXPECT_EQ(box.SelStrikeThru(), std::nullopt);
            EXPECT_EQ(box.SelColor(), std::nullopt);
            EXPECT_EQ(box.SelCharOffset(), std::nullopt);
        } else {
            EXPECT_EQ(box.SelFontName(), QString("Tahoma"));
            EXPECT_EQ(box.SelFontSize(), 12.0);
            EXPECT_EQ(box.SelBold(), true);
            EXPECT_EQ(box.SelItalic(), true);
            EXPECT_EQ(box.SelUnderline(), true);
            EXPECT_EQ(box.SelStrikeThru(), true);
            EXPECT_EQ(box.SelColor(), QColor(Qt::red));
            EXPECT_EQ(box.SelCharOffset(), 60);
        }
        // Both selections stay inside the first paragraph, so alignment and bullet have one value
        // even where the character properties are mixed.
        EXPECT_EQ(box.SelAlignment(), std::optional<int>(RichTextBox::Center));
        EXPECT_EQ(box.SelBullet(), false);
    }
    box.setSelStart(0);
    // Now the selection reaches the second paragraph, whose alignment and bullet differ from the
    // first.
    box.setSelLength(int(box.Text().size()));
    EXPECT_EQ(box.SelAlignment(), std::nullopt);
    EXPECT_EQ(box.SelBullet(), std::nullopt);
    // The text is "plain all", a two-character break at 9-10, then "item" at 11-14. Position 13 is
    // a bare caret inside "item", and it reads that paragraph's properties.
    box.setSelStart(13);
    EXPECT_EQ(box.SelBullet(), true);
    EXPECT_EQ(box.SelAlignment(), std::optional<int>(RichTextBox::Left));
}

TEST(RichTextBox, LineOfACharacterCountsDisplayedLinesAndTableRowsOnce)
{
    RichTextBox box;
    // The box's width decides where the long paragraph wraps, so it is set before lines are
    // counted.
    box.resize(400, 300);
    const QString words = QStringLiteral("word ").repeated(200);
    box.setTextRTF(QStringLiteral("{\\rtf1\\pard\\fs20 first\\par second\\par"
                                  "\\trowd\\cellx2000\\cellx4000\\pard\\intbl left\\cell right\\cell\\row"
                                  "\\pard after\\par %1\\par}").arg(words));
    const QString text = box.Text();
    EXPECT_EQ(box.GetLineFromChar(0), 0);
    EXPECT_EQ(box.GetLineFromChar(int(text.indexOf("second"))), 1);
    EXPECT_EQ(box.GetLineFromChar(int(text.indexOf("left"))), 2);
    EXPECT_EQ(box.GetLineFromChar(int(text.indexOf("right"))), 2);
    EXPECT_EQ(box.GetLineFromChar(int(text.indexOf("after"))), 3);
    // The long paragraph wraps: its end stands several lines below its start.
    const int first = box.GetLineFromChar(int(text.indexOf("word")));
    EXPECT_EQ(first, 4);
    // The position just past the last character is accepted too, and it must lie more than three
    // lines below the paragraph's start.
    EXPECT_GT(box.GetLineFromChar(int(text.size())), first + 3);

    // A row whose cells hold more lines in one than in the other counts the taller one's; the
    // caret in either cell, and at a table's edge, stands on its row's lines.
    box.setTextRTF(QStringLiteral("{\\rtf1\\pard\\fs20 first\\par"
                                  "\\trowd\\cellx2000\\cellx4000\\pard\\intbl ka\\par kb\\par kc\\cell kd\\cell\\row"
                                  "\\trowd\\cellx2000\\cellx4000\\pard\\intbl ke\\cell kf\\par kg\\cell\\row"
                                  "\\pard after\\par}"));
    const QString cells = box.Text();
    for (const auto &[at, line] : std::vector<std::pair<const char *, int>>{
             {"first", 0}, {"ka", 1}, {"kb", 2}, {"kc", 3}, {"kd", 1}, {"ke", 4}, {"kf", 4}, {"kg", 5}, {"after", 6}}) {
        SCOPED_TRACE(at);
        EXPECT_EQ(box.GetLineFromChar(int(cells.indexOf(QLatin1String(at)))), line);
        box.setSelStart(int(cells.indexOf(QLatin1String(at))));
        EXPECT_EQ(box.SelStartLine(), line);
    }
    QTextCursor edge(box.document());
    // This is a position in the document, not an offset in the plain text, so it is set through a
    // cursor instead of setSelStart.
    edge.setPosition(box.document()->rootFrame()->childFrames().front()->lastPosition());
    box.setTextCursor(edge);
    EXPECT_EQ(box.SelStartLine(), box.GetLineFromChar(box.SelStart()));
}

TEST(RichTextBox, FilesLoadAsRtfOrTextAndSaveAsEither)
{
    QTemporaryDir dir;
    RichTextBox box;
    box.setTextRTF(result());
    const QString rtfPath = dir.filePath("report.rtf");
    const QString textPath = dir.filePath("report.txt");
    box.SaveFile(rtfPath, RichTextBox::RtfFile);
    box.SaveFile(textPath, RichTextBox::TextFile);

    RichTextBox reopened;
    reopened.LoadFile(rtfPath, RichTextBox::RtfFile);
    EXPECT_EQ(reopened.TextRTF(), box.TextRTF());
    reopened.LoadFile(textPath, RichTextBox::TextFile);
    EXPECT_EQ(reopened.Text(), box.Text());

    struct Case
    {
        QString path;
        int number;
    };
    // A plain text file read as RTF, a path with no file and a folder each raise their own error
    // number.
    for (const Case &c : {Case{textPath, 321}, Case{dir.filePath("none.rtf"), 53}, Case{dir.path(), 75}}) {
        SCOPED_TRACE(c.number);
        try {
            reopened.LoadFile(c.path, RichTextBox::RtfFile);
            // Without this, a load that raised no error would pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const rt::RuntimeError &e) {
            EXPECT_EQ(e.number(), c.number);
        }
        EXPECT_EQ(reopened.Text(), box.Text());  // the document is kept
    }
    // The folder "no" was never created, so the save must raise an error and not fail silently.
    EXPECT_THROW(box.SaveFile(dir.filePath("no/folder.rtf")), rt::RuntimeError);
}

TEST(RichTextBox, PicturesGoInAtTheCaretFromAnImageOrTheClipboard)
{
    RichTextBox box;
    box.setTextRTF(QStringLiteral("{\\rtf1\\pard ab\\par}"));
    box.setSelStart(1);
    QImage red(6, 3, QImage::Format_RGB32);
    red.fill(Qt::red);
    box.insertPicture(red);
    QApplication::clipboard()->setImage(red);
    box.pasteFromClipboard();
    // Each of the two pictures counts as one space, and both stand between "a" and "b", where the
    // caret was put.
    EXPECT_EQ(box.Text(), "a  b");
    // A null image is refused with an error. The dumps below are taken after this, so they
    // describe the box as the refusal left it.
    EXPECT_THROW(box.insertPicture(QImage()), rt::RuntimeError);

    QTextDocument reread;
    rtf::read(box.TextRTF(), reread);
    EXPECT_EQ(richtextdump::dump(reread).toStdString(), richtextdump::dump(*box.document()).toStdString());
    // The 6 by 3 pixel image is written at 15 units to a pixel: 6 x 15 = 90 and 3 x 15 = 45.
    EXPECT_NE(richtextdump::dump(reread).indexOf("picture 90x45"), -1);
}
