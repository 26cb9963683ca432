/*
 * Checks the RTF text that a table description produces, character for character, and what happens
 * when that table goes into a rich text box. Column edges are running sums from a left edge of 36
 * twips, cell contents are escaped, and setting the row or column count resets what was set
 * before. The insertion test also stores and reopens the document to show that the grid survives
 * the round trip.
 */
#include "results/editor/clsRTFtable.h"
#include "platform/rtf/PlainText.h"
#include "platform/rtf/Reader.h"
#include "platform/rtf/StoredForm.h"
#include "platform/ui/RichTextBox.h"
#include "support/RichTextDump.h"

#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// The counts come first because setColumns puts widths back to their default and setRows empties
// the cells; widths set earlier would be lost. Columns are numbered from 1.
void shape(clsRTFtable &table, int rows, int columns, int width, bool centred)
{
    table.setColumns(qint16(columns));
    table.setRows(qint16(rows));
    table.isCentered = centred;
    for (int i = 1; i <= columns; ++i)
        table.Column(i)->xWidth = width;
}

} // namespace

TEST(clsRTFtable, WritesTheTableTextTheEditorsHaveAlwaysWritten)
{
    struct Case
    {
        const char *name;
        int rows, columns, width;
        bool centred;
        std::string text;
    };
    // Each \cellx is the previous edge plus the width, starting from 36: 3500 gives 3536 and 7036,
    // and -100 gives -64 and -164.
    const Case cases[] = {
        {"the dialog's defaults", 2, 2, 3500, true,
         "\\par \\trowd\\trqc\\trgaph108\\trleft36\\cellx3536\\cellx7036\\pard\\intbl \\cell \\cell\\row\r\n"
         "\\intbl \\cell \\cell\\row\r\n\\pard\r\n\\par\r\n"},
        {"not centred", 1, 1, 3500, false,
         "\\par \\trowd\\trgaph108\\trleft36\\cellx3536\\pard\\intbl \\cell\\row\r\n\\pard\r\n\\par\r\n"},
        {"three narrow columns", 1, 3, 1000, false,
         "\\par \\trowd\\trgaph108\\trleft36\\cellx1036\\cellx2036\\cellx3036\\pard\\intbl \\cell \\cell \\cell\\row\r\n"
         "\\pard\r\n\\par\r\n"},
        // A width of 0 or less gives edges that do not increase, as it always did.
        {"negative width", 1, 2, -100, false,
         "\\par \\trowd\\trgaph108\\trleft36\\cellx-64\\cellx-164\\pard\\intbl \\cell \\cell\\row\r\n\\pard\r\n\\par\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clsRTFtable table;
        shape(table, c.rows, c.columns, c.width, c.centred);
        EXPECT_EQ(table.tableText().toStdString(), c.text);
    }

    clsRTFtable wide;
    shape(wide, 1, 22, 400, false);
    const QString text = wide.tableText();
    EXPECT_TRUE(text.contains("\\cellx8836\\pard")) << text.toStdString();  // 36 + 22 x 400
    EXPECT_EQ(text.count("\\cellx"), 22);
}

TEST(clsRTFtable, CellContentsAreEscapedAndSettingTheSizeDropsThem)
{
    clsRTFtable table;
    shape(table, 1, 2, 1000, false);
    table.Cell(1, 1)->Contents = QStringLiteral("{a\\b}");
    table.Cell(1, 2)->Contents = QStringLiteral(u"½");
    EXPECT_TRUE(table.tableText().contains(QStringLiteral("\\intbl \\{a\\\\b\\}\\cell \\u189?\\cell\\row")))
        << table.tableText().toStdString();
    // Setting the same count again still empties the cells.
    table.setRows(1);
    EXPECT_FALSE(table.Cell(1, 1)->Contents.isValid());
    table.Column(1)->xWidth = 5;
    table.setColumns(2);
    EXPECT_EQ(table.Column(1)->xWidth, 1600);
    EXPECT_THROW(table.Cell(2, 1), std::out_of_range);
    EXPECT_THROW(table.Column(3), std::out_of_range);
}

TEST(clsRTFtable, InsertTablePutsAnEmptyGridAtTheCaretOnly)
{
    // The visible text is "Liver normal € 5", so position 6 is just before "normal", and a length
    // of 7 covers that word and the space after it.
    const QString document = QStringLiteral("{\\rtf1\\pard {\\b Liver} normal \\u8364? 5\\par}");
    struct Case
    {
        const char *name;
        int start, length;
        const char *text;
    };
    const Case cases[] = {
        {"at the caret", 6, 0, "Liver \r\n\t\r\n\t\r\nnormal \u20ac 5"},
        {"over a selection", 6, 7, "Liver \r\n\t\r\n\t\r\n\u20ac 5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RichTextBox box;
        box.setTextRTF(document);
        box.setSelStart(c.start);
        box.setSelLength(c.length);
        clsRTFtable table;
        shape(table, 2, 2, 3500, true);
        table.InsertTable(box);
        EXPECT_EQ(box.Text().toStdString(), QString::fromUtf8(c.text).toStdString());
        box.setSelStart(0);
        box.setSelLength(5);
        EXPECT_EQ(box.SelBold(), true);  // the text around keeps its format

        QTextDocument reopened;
        // The stored form is read into a plain QTextDocument and must dump the same as the box's
        // own, so nothing of the table depends on the live control.
        rtf::read(rtf::fromStored(rtf::toStored(box.TextRTF())), reopened);
        const QString dump = richtextdump::dump(reopened);
        EXPECT_EQ(dump, richtextdump::dump(*box.document()));
        EXPECT_TRUE(dump.contains("T 2x2 centred left36 gap108 widths 3500 3500")) << dump.toStdString();
    }

    RichTextBox box;
    box.setTextRTF(document);
    const QString before = box.TextRTF();
    clsRTFtable empty;
    // With no rows there is nothing to insert, and the box's RTF must stay identical.
    shape(empty, 0, 2, 1000, false);
    empty.InsertTable(box);
    EXPECT_EQ(box.TextRTF(), before);
}
