#include "platform/ui/RichTextBox.h"
#include "platform/rtf/PlainText.h"
#include "platform/rtf/Reader.h"
#include "support/Pictures.h"
#include "support/RichTextDump.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

QByteArray png()
{
    return pictures::png(4, 4, Qt::darkGray);
}

QString pictureHex()
{
    return QString::fromLatin1(png().toHex());
}

// Text, a table and a picture: every kind of offset the plain text counts.
QString result()
{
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
    rtf::read(box.TextRTF(), given);
    EXPECT_EQ(richtextdump::dump(given).toStdString(), richtextdump::dump(expected).toStdString());
    EXPECT_EQ(box.Text().toStdString(), std::string("Findings: normal\r\nLiver\t14 cm\r\n  end\r\nlast"));
    EXPECT_EQ(box.SelStart(), 0);
    EXPECT_EQ(box.SelLength(), 0);
    EXPECT_FALSE(box.document()->isUndoAvailable());
}

TEST(RichTextBox, LockedRefusesTypingButTheSelectionStillMoves)
{
    RichTextBox box;
    box.setTextRTF(result());
    box.setLocked(true);
    QTest::keyClicks(&box, QStringLiteral("xyz"));
    QTest::keyClick(&box, Qt::Key_Delete);
    EXPECT_EQ(box.Text(), rtf::plainText(*box.document()));
    EXPECT_TRUE(box.Text().startsWith(QStringLiteral("Findings")));

    QTest::keyClick(&box, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&box, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(box.SelText(), QStringLiteral("Fi"));

    box.setLocked(false);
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
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(clicks.count(), 1);
}

TEST(RichTextBox, PastedRichTextKeepsWhatAResultCanHold)
{
    RichTextBox box;
    box.setTextRTF(QStringLiteral("{\\rtf1 start\\par}"));
    auto *mime = new QMimeData;
    mime->setHtml(QStringLiteral("<b>bold</b> <span style=\"background:yellow\">marked</span>"
                                 "<img src=\"data:image/png;base64,%1\" width=\"20\" height=\"20\">")
                      .arg(QString::fromLatin1(png().toBase64())));
    mime->setText(QStringLiteral("bold marked"));
    QApplication::clipboard()->setMimeData(mime);
    box.moveCursor(QTextCursor::End);
    box.paste();

    EXPECT_EQ(box.Text(), QStringLiteral("startbold marked"));
    const QString written = box.TextRTF();
    EXPECT_TRUE(written.contains(QStringLiteral("\\b bold}"))) << written.toStdString();
    EXPECT_FALSE(written.contains(QStringLiteral("\\pict")));
}
