/*
 * Checks that rtf::insert puts a piece of RTF or plain text at a cursor, in place of any
 * selection, without disturbing what stands around it. Each check reads Document into a
 * QTextDocument, sets a cursor through at(), inserts, and compares the plain text or a dump of the
 * formats.
 */
#include "platform/rtf/Insert.h"
#include "platform/rtf/PlainText.h"
#include "platform/rtf/Reader.h"
#include "platform/rtf/Writer.h"
#include "support/Pictures.h"
#include "support/RichTextDump.h"

#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

const QString Document = QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs20 Liver {\\b normal} \\u8364? size\\par}");

// Offsets count characters of the plain text, which PlainText turns into document positions. The
// first setPosition moves the anchor too and the second keeps it; a length of 0 therefore selects
// nothing.
QTextCursor at(QTextDocument &document, int offset, int length = 0)
{
    const rtf::PlainText plain(document);
    QTextCursor cursor(&document);
    cursor.setPosition(plain.position(offset));
    cursor.setPosition(plain.position(offset + length), QTextCursor::KeepAnchor);
    return cursor;
}

} // namespace

TEST(RtfInsert, PutsFormattedTextAtTheCursorReplacingItsSelection)
{
    struct Case
    {
        const char *name;
        int offset, length;
        QString piece;
        const char *text;
    };
    // Offset 6 with length 6 covers "normal" and leaves the space after it. A piece without an RTF
    // header goes in as it stands.
    const Case cases[] = {
        {"at the caret", 6, 0, QStringLiteral("{\\rtf1\\pard{\\i very }}"), "Liver very normal \u20ac size"},
        {"over a selection", 6, 6, QStringLiteral("{\\rtf1\\pard{\\i enlarged}}"), "Liver enlarged \u20ac size"},
        {"plain text", 0, 0, QStringLiteral("Note: "), "Note: Liver normal \u20ac size"},
        {"empty", 3, 0, QString(), "Liver normal \u20ac size"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        rtf::read(Document, document);
        QTextCursor cursor = at(document, c.offset, c.length);
        rtf::insert(cursor, c.piece);
        EXPECT_EQ(rtf::plainText(document).toStdString(), QString::fromUtf8(c.text).toStdString());
        EXPECT_FALSE(cursor.hasSelection());
    }
    // The formats of both sides survive.
    QTextDocument document;
    rtf::read(Document, document);
    QTextCursor cursor = at(document, 6);
    // Font 0 is Tahoma in the piece but Arial in the document, so the piece must be resolved by
    // its own font table.
    rtf::insert(cursor, QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Tahoma;}}\\pard{\\f0\\fs24\\i very }}"));
    EXPECT_EQ(richtextdump::dump(document).toStdString(),
              "P left\n  \"Liver \" Arial 10\n  \"very \" Tahoma 12 italic\n  \"normal\" Arial 10 bold\n"
              "  \" \u20ac size\" Arial 10\n");
}

TEST(RtfInsert, TablesAndPicturesGoInWholeAndSurviveTheWriter)
{
    const QString hex = QString::fromLatin1(pictures::png(4, 4, Qt::red).toHex());
    // The cell edges 1036 and 2036, from a left edge of 36, give two widths of 1000.
    const QString piece = QStringLiteral("{\\rtf1\\par\\trowd\\trqc\\trgaph108\\trleft36\\cellx1036\\cellx2036\\pard\\intbl a\\cell b\\cell\\row"
                                         "\\pard{\\pict\\pngblip\\picw4\\pich4\\picwgoal300\\pichgoal300 %1}\\par}")
                              .arg(hex);
    QTextDocument document;
    rtf::read(Document, document);
    QTextCursor cursor = at(document, 6);
    rtf::insert(cursor, piece);

    QTextDocument reread;
    rtf::read(rtf::write(document), reread);
    // Equal dumps would also result if both had lost the table or picture, so the searches below
    // look for them by name.
    EXPECT_EQ(richtextdump::dump(reread).toStdString(), richtextdump::dump(document).toStdString());
    const std::string dump = richtextdump::dump(document).toStdString();
    EXPECT_NE(dump.find("T 1x2 centred left36 gap108 widths 1000 1000"), std::string::npos) << dump;
    EXPECT_NE(dump.find("picture 300x300"), std::string::npos) << dump;
    EXPECT_TRUE(rtf::plainText(document).contains(QStringLiteral("a\tb")));
}
