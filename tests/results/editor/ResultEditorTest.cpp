/*
 * Checks the rich-text result editor by using it as a clerk would: a test builds a host window,
 * loads RTF into the text box, sets a caret or selection, presses a button, menu or key, and reads
 * back the text, its format or the RTF. File, font and colour dialogs and message boxes are
 * scripted on the shared test frame, so an answer or expected message has to be queued before the
 * action that calls for it. Two hosts exist, a result window and a template window, and several
 * tests pin down where the same editor behaves differently in them.
 */
#include "results/editor/EditorToolbar.h"
#include "results/editor/ResultEditor.h"
#include "results/editor/asRuler1.h"
#include "results/editor/frmTables.h"
#include "platform/rtf/Reader.h"
#include "platform/rtf/StoredForm.h"
#include "platform/rtf/Writer.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/RichTextBox.h"
#include "support/Pictures.h"
#include "support/RichTextDump.h"
#include "support/ScriptedRecogniser.h"
#include "support/TestFrame.h"
#include "support/windows/EditorHost.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The title expected on the page-label notices and on the messages about a bad lines-per-page
// setting. File and picture commands are checked against titles of their own, such as "Open
// Error".
const QString Title = QStringLiteral("Vezarorizi Ruzader Azaduz");

// "Liver " plain, "normal" bold, " size" plain, at 10 points.
QString partlyBold()
{
    // Tests rely on the positions: "Liver " takes 0 to 5, "normal" 6 to 11 and " size" 12 to 16.
    // So a selection of 12 from 0 is partly bold, and one of 6 from 6 is bold throughout.
    return QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs20 Liver {\\b normal} size\\par}");
}

QString plainText(const QString &text = QStringLiteral("Liver is normal in size"))
{
    // The text goes into the RTF unescaped, so a brace or backslash in it would be read as markup.
    // The size word counts half points: 20 gives 10 points, the figure the subscript cases are
    // worked out from.
    return QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs20 %1\\par}").arg(text);
}

void select(RichTextBox &box, int start, int length)
{
    // Positions are zero-based and count the characters of Text(), in which a paragraph end takes
    // two, "\r\n".
    box.setSelStart(start);
    box.setSelLength(length);
}

QString writeFile(const QString &name, const QByteArray &bytes)
{
    // The file goes into the test frame's own directory, where a former file of that name is
    // overwritten. A failed open marks the test as failed but still returns the path. The bytes
    // reach the disk when the QFile goes out of scope, so a caller can open the path at once.
    const QString path = frame().dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

QString readFile(const QString &path)
{
    // A file that cannot be opened fails the test with its path and yields an empty string, so a
    // comparison in the caller then fails as well.
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(f.readAll());
}

// The document as a test compares it, after the trip a result makes through the database.
QString storedAndReopened(const RichTextBox &box)
{
    // The RTF goes through the stored form and back, then into a fresh document, so nothing can
    // survive merely by still being in the box. Comparing dumps rather than RTF strings lets the
    // markup differ as long as the content and format agree.
    QTextDocument reopened;
    rtf::read(rtf::fromStored(rtf::toStored(box.TextRTF())), reopened);
    return richtextdump::dump(reopened);
}

int pictureCount(const QTextDocument &document)
{
    // Neighbouring pictures of the same format share one fragment, and each takes one character in
    // it. The fragment's length is therefore added, since counting fragments would take two such
    // pictures for one.
    int count = 0;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                count += it.fragment().length();
    return count;
}

} // namespace

TEST(ResultEditor, ToolbarHasTheTwelveButtonsAndFourSeparatorsInOrder)
{
    auto host = EditorHost::resultWindow();
    ResultEditor &e = host->editor();
    // Separators take a position too, which puts Font at 1, Image at 7, Color at 8 and Bullets at
    // 15. The site variants address buttons by these numbers, so an entry added in the middle
    // would shift the ones they switch.
    const QStringList byPosition = {"Font",        "-",       "Bold",       "Italic",     "Underline", "-",
                                    "Image",       "Color",   "Lowercase",  "Uppercase",  "-",         "AlignLeft",
                                    "AlignCenter", "AlignRight", "Bullets", "-"};
    // A fatal check, because the loop asks for an action at every listed position and must not run
    // past a shorter toolbar.
    ASSERT_EQ(e.tbrFormatting->actions().size(), byPosition.size());
    for (int p = 1; p <= byPosition.size(); ++p) {
        SCOPED_TRACE(p);
        // buttonAt counts from 1 while the list counts from 0, hence the p - 1 in the comparisons.
        QAction *item = e.buttonAt(p);
        if (byPosition[p - 1] == "-") {
            EXPECT_TRUE(item->isSeparator());
            continue;
        }
        QWidget *w = e.tbrFormatting->widgetForAction(item);
        // A fatal check, as the widget is used through its pointer right after. The cast further
        // down relies on every entry that is no separator being a QToolButton.
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->objectName(), byPosition[p - 1]);
        EXPECT_FALSE(static_cast<QToolButton *>(w)->icon().isNull());
    }
    EXPECT_EQ(e.button("Image")->toolTip(), "Load an Image to Text Area");
    EXPECT_EQ(e.button("AlignCenter")->toolTip(), "Center");
    EXPECT_EQ(e.button("Font")->toolTip(), "");
}

TEST(ResultEditor, TogglesNegateWhatTheSelectionHasAndTheButtonShowsWhatItGot)
{
    struct Case
    {
        const char *name;
        QString rtf;
        int start, length;
        // The keys are pressed one after another on the same selection, so a second "Bold" works
        // on what the first one left.
        QStringList keys;
        bool bold, pressed;
    };
    const Case cases[] = {
        {"bold twice on bold-free text", plainText(), 0, 5, {"Bold", "Bold"}, false, false},
        {"bold once on bold-free text", plainText(), 0, 5, {"Bold"}, true, true},
        // Mixed reads as neither: the press makes the whole selection bold.
        {"partly bold", partlyBold(), 0, 12, {"Bold"}, true, true},
        {"partly bold twice", partlyBold(), 0, 12, {"Bold", "Bold"}, false, false},
        {"key in the wrong case does nothing", plainText(), 0, 5, {"bold"}, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto host = EditorHost::resultWindow();
        ResultEditor &e = host->editor();
        e.txtInterpretation->setTextRTF(c.rtf);
        select(*e.txtInterpretation, c.start, c.length);
        // The handler is called with the key itself instead of clicking the button, which is what
        // lets a case pass "bold", a key that no button has.
        for (const QString &key : c.keys)
            e.tbrFormatting_ButtonClick(key);
        // SelBold gives an optional that can also stand for a mixed selection. Comparing it with a
        // set value therefore fails if only part of the selection was changed. For the partly bold
        // text, mixed becomes true on the first press and false on the second.
        EXPECT_EQ(e.txtInterpretation->SelBold(), std::optional<bool>(c.bold));
        EXPECT_EQ(e.button("Bold")->isChecked(), c.pressed);
    }
}

TEST(ResultEditor, ItalicUnderlineAndBulletsToggleByTheirButtons)
{
    auto host = EditorHost::resultWindow();
    ResultEditor &e = host->editor();
    e.txtInterpretation->setTextRTF(plainText());
    select(*e.txtInterpretation, 0, 5);
    // The three clicks share one selection, so each must keep the selection and the formats set
    // before it; otherwise the checks below could not all hold.
    e.button("Italic")->click();
    e.button("Underline")->click();
    e.button("Bullets")->click();
    EXPECT_EQ(e.txtInterpretation->SelItalic(), true);
    EXPECT_EQ(e.txtInterpretation->SelUnderline(), true);
    EXPECT_EQ(e.txtInterpretation->SelBullet(), true);
    EXPECT_TRUE(e.button("Italic")->isChecked() && e.button("Underline")->isChecked() && e.button("Bullets")->isChecked());
    // The bullet is looked for in the written RTF as well, since that is what gets stored. After
    // the second press the control word must be gone again, not just the bullet on the screen.
    EXPECT_TRUE(e.txtInterpretation->TextRTF().contains("\\pnlvlblt"));

    e.button("Bullets")->click();
    EXPECT_EQ(e.txtInterpretation->SelBullet(), false);
    EXPECT_FALSE(e.button("Bullets")->isChecked());
    EXPECT_FALSE(e.txtInterpretation->TextRTF().contains("\\pnlvlblt"));
}

TEST(ResultEditor, AlignmentButtonsFormAGroupOfWhichOnlyTheLastIsPressed)
{
    auto host = EditorHost::resultWindow();
    ResultEditor &e = host->editor();
    e.txtInterpretation->setTextRTF(plainText());
    // Nothing is selected here: alignment belongs to the paragraph, so the caret's place is
    // enough.
    e.button("AlignLeft")->click();
    e.button("AlignCenter")->click();
    EXPECT_EQ(e.txtInterpretation->SelAlignment(), std::optional<int>(RichTextBox::Center));
    EXPECT_FALSE(e.button("AlignLeft")->isChecked());
    EXPECT_TRUE(e.button("AlignCenter")->isChecked());
    EXPECT_FALSE(e.button("AlignRight")->isChecked());
    // The command is called without its button, to show that it sets the paragraph by itself;
    // "\\qr" is RTF's word for right alignment.
    e.SelectAlignRight();
    EXPECT_EQ(e.txtInterpretation->SelAlignment(), std::optional<int>(RichTextBox::Right));
    EXPECT_TRUE(e.txtInterpretation->TextRTF().contains("\\qr"));
}

TEST(ResultEditor, CaseCommandsConvertTheSelectionInPlaceKeepingItsFormat)
{
    struct Case
    {
        const char *key;
        int start, length;
        const char *text;
    };
    // The positions refer to the partly bold text. Selecting 0 to 11 crosses the edge between
    // plain and bold, so the conversion has to work across two formats. Lowercase over the first
    // three letters turns "Liv" into "liv" and leaves the rest.
    const Case cases[] = {
        {"Uppercase", 6, 6, "Liver NORMAL size"},
        {"Uppercase", 0, 12, "LIVER NORMAL size"},
        {"Lowercase", 0, 3, "liver normal size"},
        {"Uppercase", 3, 0, "Liver normal size"},  // nothing selected
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.text);
        auto host = EditorHost::resultWindow();
        ResultEditor &e = host->editor();
        e.txtInterpretation->setTextRTF(partlyBold());
        select(*e.txtInterpretation, c.start, c.length);
        e.tbrFormatting_ButtonClick(c.key);
        EXPECT_EQ(e.txtInterpretation->Text(), c.text);
        // The selection must still cover the same characters, so that a clerk can press a second
        // command without selecting again.
        EXPECT_EQ(e.txtInterpretation->SelStart(), c.start);
        EXPECT_EQ(e.txtInterpretation->SelLength(), c.length);
        // Changing case keeps the length, so "normal" is still at 6 to 11 and can be selected
        // there whichever part was converted.
        select(*e.txtInterpretation, 6, 6);
        EXPECT_EQ(e.txtInterpretation->SelBold(), true);  // "normal" stays bold
    }
}

TEST(ResultEditor, SubscriptAndSuperscriptMoveByFiveTimesTheSizeInTwips)
{
    struct Case
    {
        QString rtf;
        int start, length;
        bool super;
        // The offset is in twips, twenty to a point, and equals five times the font size in
        // points: 10 points give 50, 12 points give 60, and subscript has the same figure below
        // zero. That is a quarter of the size, as 10 points are 200 twips.
        std::optional<int> offset;
    };
    const QString twelve = QStringLiteral("{\\rtf1\\pard\\fs24 cm2 x\\par}");
    // The "2" is 10 points and the letters around it are 12, so a selection of "cm2" has no single
    // size to work the offset out from and stays at 0.
    const QString mixed = QStringLiteral("{\\rtf1\\pard\\fs24 cm{\\fs20 2} x\\par}");
    const Case cases[] = {
        {plainText(), 0, 5, true, 50},
        {plainText(), 0, 5, false, -50},
        {twelve, 2, 1, true, 60},
        {twelve, 2, 1, false, -60},
        {mixed, 0, 3, true, 0},  // mixed sizes: nothing changes
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rtf.toStdString() + (c.super ? " super" : " sub"));
        auto host = EditorHost::resultWindow();
        ResultEditor &e = host->editor();
        e.txtInterpretation->setTextRTF(c.rtf);
        select(*e.txtInterpretation, c.start, c.length);
        c.super ? e.SelectSuperscript() : e.SelectSubscript();
        EXPECT_EQ(e.txtInterpretation->SelCharOffset(), c.offset);
    }
}

TEST(ResultEditor, ColourAndFontComeFromTheirDialogs)
{
    auto host = EditorHost::resultWindow();
    ResultEditor &e = host->editor();
    e.txtInterpretation->setTextRTF(plainText());
    select(*e.txtInterpretation, 0, 5);

    // The colour is set before the font is asked for, so that the font dialog has a colour other
    // than the default to start from. The red checked in its initial values below comes from this
    // step.
    frame().dialogs.expectColor(QColor(Qt::red));
    e.button("Color")->click();
    EXPECT_EQ(e.txtInterpretation->SelColor(), QColor(Qt::red));

    const ui::FontChoice tahoma{"Tahoma", 12, true, false, true, false, QColor(Qt::blue)};
    frame().dialogs.expectFont(tahoma);
    e.button("Font")->click();
    RichTextBox &box = *e.txtInterpretation;
    EXPECT_EQ(box.SelFontName(), QString("Tahoma"));
    EXPECT_EQ(box.SelFontSize(), 12.0);
    EXPECT_EQ(box.SelBold(), true);
    EXPECT_EQ(box.SelItalic(), false);
    EXPECT_EQ(box.SelUnderline(), true);
    EXPECT_EQ(box.SelColor(), QColor(Qt::blue));
    // Fatal, because the lines below read the first request by index.
    ASSERT_EQ(frame().dialogs.fontsAsked().size(), 1u);
    EXPECT_EQ(frame().dialogs.fontsAsked()[0].flags, 0x303u);
    EXPECT_TRUE(frame().dialogs.fontsAsked()[0].cancelError);
    // The dialog must open with what the selection has now, Arial in red, and not with the
    // editor's defaults or the font about to be chosen.
    EXPECT_EQ(frame().dialogs.fontsAsked()[0].initial.name, "Arial");
    EXPECT_EQ(frame().dialogs.fontsAsked()[0].initial.color, QColor(Qt::red));
    EXPECT_TRUE(box.TextRTF().contains("Tahoma"));
}

TEST(ResultEditor, OnlyTheResultWindowStoresTheChosenFont)
{
    const ui::FontChoice font{"Tahoma", 10.5, false, false, false, false, QColor(Qt::black)};
    // "(none)" is the default handed to the look-up, so it comes back only when no such setting is
    // stored.
    const auto stored = [](const char *key) {
        return settings::GetSetting("RADIOLOGY", "ResultEntry_Font_Settings", key, "(none)");
    };
    // The template window goes first. Once the result window has stored a font, "(none)" could no
    // longer show that the template window stores nothing.
    auto templateHost = EditorHost::templateWindow();
    frame().dialogs.expectFont(font);
    templateHost->editor().ChooseEditorFont();
    EXPECT_EQ(stored("FontName"), "(none)");

    auto resultHost = EditorHost::resultWindow();
    frame().dialogs.expectFont(font);
    resultHost->editor().ChooseEditorFont();
    EXPECT_EQ(stored("FontName"), "Tahoma");
    // The size is stored as text with its fraction and a point, so 10.5 must not come back as 10
    // or 11.
    EXPECT_EQ(stored("FontSize"), "10.5");
}

TEST(ResultEditor, EveryDialogCancelledChangesNothingAndShowsNothing)
{
    auto host = EditorHost::resultWindow();
    ResultEditor &e = host->editor();
    e.txtInterpretation->setTextRTF(partlyBold());
    select(*e.txtInterpretation, 0, 5);
    const QString before = e.txtInterpretation->TextRTF();
    // The names in the test directory are compared before and after, to catch a file that a
    // cancelled command created all the same.
    const QStringList filesBefore = QDir(frame().dir.path()).entryList(QDir::Files);

    // An empty optional stands for Cancel. The three open-file answers are told apart only by
    // their order, so the clicks below must keep the order toolbar picture, picture through the
    // clipboard, Open.
    frame().dialogs.expectFont(std::nullopt);
    frame().dialogs.expectColor(std::nullopt);
    frame().dialogs.expectOpenFile(std::nullopt);  // toolbar picture
    frame().dialogs.expectOpenFile(std::nullopt);  // picture through the clipboard
    frame().dialogs.expectOpenFile(std::nullopt);  // Open
    frame().dialogs.expectSaveFile(std::nullopt);  // Save As
    e.button("Font")->click();
    e.button("Color")->click();
    e.button("Image")->click();
    e.cmdInsertImage->click();
    e.mnuOpen->trigger();
    e.mnuSaveas->trigger();

    EXPECT_EQ(e.txtInterpretation->TextRTF(), before);
    EXPECT_TRUE(frame().messages.shown().empty());
    EXPECT_EQ(QDir(frame().dir.path()).entryList(QDir::Files), filesBefore);
    EXPECT_EQ(settings::GetSetting("RADIOLOGY", "ResultEntry_Font_Settings", "FontName", "(none)"), "(none)");
}

TEST(ResultEditor, SaveAsWritesRtfOnlyForANameEndingInLowerCaseRtf)
{
    struct Case
    {
        const char *name;
        bool rich;
    };
    // The ending is compared with its case, so "report.RTF" gets plain text although its name
    // looks like that of an RTF file. Anything that does not end in ".rtf" is written without its
    // formats.
    const Case cases[] = {{"report.rtf", true}, {"report.RTF", false}, {"report.txt", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto host = EditorHost::resultWindow();
        ResultEditor &e = host->editor();
        e.txtInterpretation->setTextRTF(partlyBold());
        const QString path = frame().dir.filePath(c.name);
        frame().dialogs.expectSaveFile(path);
        e.mnuSaveas->trigger();
        // Checked before the file is read, so that a dialog that never opened is reported as such
        // and not as a missing file.
        frame().dialogs.verify();
        const QString written = readFile(path);
        if (c.rich)
            EXPECT_EQ(written, e.txtInterpretation->TextRTF());
        else
            EXPECT_EQ(written, "Liver normal size");
    }
    // The frame keeps the requests of all three windows made in the loop; the first one, for
    // "report.rtf", is examined.
    const ui::FileRequest &asked = frame().dialogs.savesAsked().front();
    EXPECT_EQ(asked.fileName, "DELA CRUZ, JUAN");  // the caption from its fourteenth character
    EXPECT_EQ(asked.defaultExt, "rtf");
    EXPECT_EQ(asked.flags, 0x802u);
    EXPECT_TRUE(asked.cancelError);
    EXPECT_EQ(asked.filter, "Rich Text Documents(*.rtf)|*.rtf|Text Files(*.txt)|*.txt|All Files(*.*)|*.*");
}

TEST(ResultEditor, OpenReplacesTheDocumentWithAnRtfFileAndRefusesAnyOtherFile)
{
    auto host = EditorHost::resultWindow();
    ResultEditor &e = host->editor();
    e.txtInterpretation->setTextRTF(partlyBold());

    // This first open succeeds on purpose: the text it leaves is what the failing cases below must
    // not disturb.
    const QString rtfFile = writeFile("findings.rtf", plainText("Opened from a file").toLatin1());
    frame().dialogs.expectOpenFile(rtfFile);
    EXPECT_EQ(e.mnuOpen->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(e.mnuSaveas->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    e.mnuOpen->trigger();
    EXPECT_EQ(e.txtInterpretation->Text(), "Opened from a file");
    EXPECT_EQ(frame().dialogs.filesAsked().back().flags, 0x1004u);

    struct Case
    {
        QString path;
        const char *message;
    };
    // Each path fails for another reason: a file that exists but is not RTF, a name that was never
    // written, and a directory. The numbers tell the clerk which it was. The text file is written
    // while this table is being built, before the loop starts.
    const Case cases[] = {
        {writeFile("notes.txt", "plain notes"), "The following error has occurred:\r\nError # 321 - Invalid file format"},
        {frame().dir.filePath("missing.rtf"), "The following error has occurred:\r\nError # 53 - File not found"},
        {frame().dir.path(), "The following error has occurred:\r\nError # 75 - Path/File access error"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        frame().dialogs.expectOpenFile(c.path);
        frame().messages.expect(c.message);
        e.open_Click();
        EXPECT_EQ(frame().messages.shown().back().title, "Open Error");
        EXPECT_EQ(frame().messages.shown().back().icon(), ui::Critical);
        // Checked after each failure, since an editor that cleared its document before reading the
        // file would lose the clerk's text here.
        EXPECT_EQ(e.txtInterpretation->Text(), "Opened from a file");
    }
}

TEST(ResultEditor, SaveAsToAFolderThatCannotBeWrittenSaysSo)
{
    auto host = EditorHost::resultWindow();
    // None of these folders exists, so the file cannot be created. The failure gets the same error
    // number as opening a directory does, but under the Save As title.
    frame().dialogs.expectSaveFile(frame().dir.filePath("no/such/folder/report.rtf"));
    frame().messages.expect("The following error has occurred:\r\nError # 75 - Path/File access error");
    host->editor().mnuSaveas_Click();
    EXPECT_EQ(frame().messages.shown().back().title, "Save As Error");
}

TEST(ResultEditor, ToolbarPictureGoesInAtTheCaretWithNoFileLeftBehind)
{
    auto host = EditorHost::resultWindow();
    ResultEditor &e = host->editor();
    e.txtInterpretation->setTextRTF(plainText());
    // Position 6 lies right after "Liver ", so the picture lands between that space and "is".
    e.txtInterpretation->setSelStart(6);
    const QString file = writeFile("chest.jpg", jpegOf(Qt::red, QSize(20, 10)));
    const QStringList filesBefore = QDir(frame().dir.path()).entryList(QDir::Files);
    // The program's own folder is listed besides the test directory, so a temporary file left in
    // either place fails the test.
    const QStringList programFolderBefore = QDir(QCoreApplication::applicationDirPath()).entryList(QDir::Files);

    frame().dialogs.expectOpenFile(file);
    e.button("Image")->click();

    // A picture counts as one character and reads as a space in Text(). With the space already
    // there, two stand between "Liver" and "is".
    EXPECT_EQ(e.txtInterpretation->Text(), "Liver  is normal in size");
    EXPECT_EQ(pictureCount(*e.txtInterpretation->document()), 1);
    EXPECT_EQ(QDir(frame().dir.path()).entryList(QDir::Files), filesBefore);
    EXPECT_EQ(QDir(QCoreApplication::applicationDirPath()).entryList(QDir::Files), programFolderBefore);
    const ui::FileRequest &asked = frame().dialogs.filesAsked().back();
    EXPECT_EQ(asked.title, "Select Picture");
    EXPECT_EQ(asked.defaultExt, "bmp");
    EXPECT_EQ(asked.flags, 0x1004u);
    EXPECT_TRUE(asked.cancelError);

    // The count is taken from the reopened document too: equal dumps alone say that nothing
    // changed on the way, while this says that the picture itself came back.
    QTextDocument reopened;
    rtf::read(rtf::fromStored(rtf::toStored(e.txtInterpretation->TextRTF())), reopened);
    EXPECT_EQ(pictureCount(reopened), 1);
    EXPECT_EQ(storedAndReopened(*e.txtInterpretation), richtextdump::dump(*e.txtInterpretation->document()));
}

TEST(ResultEditor, ImageButtonPastesThroughTheClipboardWhichKeepsThePicture)
{
    auto host = EditorHost::resultWindow();
    ResultEditor &e = host->editor();
    e.txtInterpretation->setTextRTF(plainText());
    e.txtInterpretation->setSelStart(0);
    // Text is put on the clipboard first, so the picture found there afterwards can only have come
    // from the command.
    QApplication::clipboard()->setText("former content");
    // PNG loses nothing, so the clipboard's pixel can be compared with the exact green; a JPEG
    // might come back slightly off.
    frame().dialogs.expectOpenFile(writeFile("knee.png", pictures::png(8, 6, Qt::green)));
    e.cmdInsertImage->click();

    const QImage onClipboard = QApplication::clipboard()->image();
    ASSERT_FALSE(onClipboard.isNull());
    EXPECT_EQ(onClipboard.size(), QSize(8, 6));
    EXPECT_EQ(QColor(onClipboard.pixel(0, 0)), QColor(Qt::green));
    EXPECT_EQ(pictureCount(*e.txtInterpretation->document()), 1);
    EXPECT_EQ(e.txtInterpretation->Text(), " Liver is normal in size");
    EXPECT_EQ(frame().dialogs.filesAsked().back().title, "Insert Picture");
    EXPECT_EQ(frame().dialogs.filesAsked().back().filterIndex, 1);
    EXPECT_EQ(storedAndReopened(*e.txtInterpretation), richtextdump::dump(*e.txtInterpretation->document()));
    // No override cursor may be left, or the whole program would go on showing it after the
    // command has ended.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ResultEditor, AFileThatIsNoPictureGivesEachPictureCommandsError)
{
    auto host = EditorHost::resultWindow();
    ResultEditor &e = host->editor();
    e.txtInterpretation->setTextRTF(plainText());
    // The name says JPEG but the bytes are text, so the error has to come from reading the content
    // and not from the file's ending.
    const QString notAPicture = writeFile("scan.jpg", "this is text");
    const QString before = e.txtInterpretation->TextRTF();

    frame().dialogs.expectOpenFile(notAPicture);
    frame().messages.expect("The following error has occurred:\r\nError # 481 - Invalid picture");
    e.button("Image")->click();
    EXPECT_EQ(frame().messages.shown().back().title, "Select Picture Error");

    // The same file goes to the second command because the two word the same failure differently,
    // each with its own title and text. Both must leave the document as it was.
    frame().dialogs.expectOpenFile(notAPicture);
    frame().messages.expect("481 Invalid picture");
    e.cmdInsertImage->click();
    EXPECT_EQ(frame().messages.shown().back().title, "iQ Picture Error!");
    EXPECT_EQ(frame().messages.shown().back().icon(), ui::Critical);
    EXPECT_EQ(e.txtInterpretation->TextRTF(), before);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ResultEditor, TemplateWindowDiffersWhereItsWindowDoes)
{
    auto host = EditorHost::templateWindow();
    ResultEditor &e = host->editor();
    e.txtInterpretation->setTextRTF(plainText());
    e.button("Image")->click();  // no dialog: an unexpected one would fail the test
    EXPECT_EQ(pictureCount(*e.txtInterpretation->document()), 0);
    // These controls do not exist at all in the template window, rather than being hidden, so code
    // shared by both windows has to test the pointers before using them.
    EXPECT_EQ(e.cmdInsertImage, nullptr);
    EXPECT_EQ(e.mnuFile, nullptr);
    ASSERT_NE(e.cmdOpen, nullptr);
    EXPECT_EQ(e.cmdOpen->text(), "Open File");
    EXPECT_EQ(e.cmdSaveas->text(), "Save File");
    // In the result window these double-clicks show a notice; here they must stay silent, which
    // the empty message list confirms.
    QTest::mouseDClick(e.Label38, Qt::LeftButton);
    QTest::mouseDClick(e.lblPageNum, Qt::LeftButton);
    EXPECT_TRUE(frame().messages.shown().empty());

    const QString path = frame().dir.filePath("template.rtf");
    frame().dialogs.expectSaveFile(path);
    e.cmdSaveas->click();
    EXPECT_TRUE(QFile::exists(path));
}

TEST(ResultEditor, ResultWindowsPageLabelsSayWhomToAskAndAClickClosesItsPanels)
{
    auto host = EditorHost::resultWindow();
    ResultEditor &e = host->editor();
    frame().messages.expect("Please contact IT Department for template, page, formattin settings.");
    QTest::mouseDClick(e.Label38, Qt::LeftButton);
    frame().messages.expect("Please contact IT Department for result template settings.");
    QTest::mouseDClick(e.lblPageNum, Qt::LeftButton);
    // Both notices are checked in one pass, as nothing else in this test shows a message.
    for (const ui::Message &m : frame().messages.shown()) {
        EXPECT_EQ(m.title, Title);
        EXPECT_EQ(m.icon(), ui::Information);
    }
    // The click goes to the viewport because a Qt scroll area receives mouse events there and not
    // on the outer widget. The host counts how often it was asked to close its panels.
    QTest::mouseClick(e.txtInterpretation->viewport(), Qt::LeftButton);
    EXPECT_EQ(host->panelsClosed, 1);
}

TEST(ResultEditor, SiteVariantsSetTheToolbarByPosition)
{
    using editortoolbar::ButtonState;
    struct Case
    {
        const char *site;
        const char *revenue;
        std::vector<ButtonState> states;
    };
    // The states are applied in the order listed, so a later entry for a position overrides an
    // earlier one. For "QOVA" with "NU", position 1 is switched off and then on again, which
    // leaves Font enabled. An empty list leaves the toolbar as it is.
    const Case cases[] = {
        {"QOVA", "XR", {{1, false}, {7, false}, {8, false}, {15, false}}},
        {"QOVA", "NU", {{1, false}, {7, false}, {8, false}, {15, false}, {1, true}}},
        {"QOVA", "P4", {}},
        {"TYX", "NU", {{1, true}}},
        {"TYX", "XR", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.site) + " " + c.revenue);
        EXPECT_EQ(editortoolbar::siteStates(c.site, c.revenue), c.states);
    }

    auto host = EditorHost::resultWindow();
    ResultEditor &e = host->editor();
    for (const ButtonState &s : editortoolbar::siteStates("QOVA", "XR"))
        e.setButtonEnabled(s.position, s.enabled);
    for (const QString &key : ResultEditor::ButtonKeys()) {
        SCOPED_TRACE(key.toStdString());
        // These four names are the buttons at positions 1, 8, 7 and 15 of the toolbar order tested
        // above, and no other button may have been switched off.
        const bool off = key == "Font" || key == "Image" || key == "Color" || key == "Bullets";
        EXPECT_EQ(e.button(key)->isEnabled(), !off);
    }
}

// Page indicator --------------------------------------------------------------------------------

namespace {

// One short paragraph per displayed line.
QString lines(int count)
{
    // The space after each paragraph word ends that word and is not part of the text, so every
    // paragraph starts with "line" and caretOnLine can find it by its number.
    QString body;
    for (int i = 0; i < count; ++i)
        body += QStringLiteral("line %1\\par ").arg(i);
    return QStringLiteral("{\\rtf1\\pard\\fs20 %1}").arg(body);
}

void caretOnLine(ResultEditor &e, int line)
{
    const QString text = e.txtInterpretation->Text();
    e.txtInterpretation->setSelStart(int(text.indexOf(QStringLiteral("line %1\r").arg(line))) + 2);
}

} // namespace

TEST(ResultEditor, PageLabelFollowsTheCaretsDisplayedLine)
{
    struct Case
    {
        bool templateWindow;
        const char *revenue;
        const char *setting;  // nullptr: none stored
        int line;
        const char *page;
    };
    const Case cases[] = {
        {false, "XR", nullptr, 0, "1"},   {false, "XR", nullptr, 34, "1"}, {false, "XR", nullptr, 35, "2"},
        {false, "XR", nullptr, 68, "2"},  {false, "XR", nullptr, 69, "3"},
        {false, "RI", nullptr, 36, "1"},  {false, "RI", nullptr, 37, "2"}, {false, "P4", nullptr, 37, "2"},
        {false, "RI", "20", 21, "2"},     // a stored setting applies to every revenue code alike
        {true, "RI", nullptr, 43, "1"},   {true, "RI", nullptr, 44, "2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.revenue) + " line " + std::to_string(c.line));
        // Settings outlast a window, so a value left by an earlier case would change the page
        // length of the next one.
        settings::DeleteSetting("RURUVORIRUZERAD", "RESULTENTRY");
        if (c.setting)
            settings::SaveSetting("RURUVORIRUZERAD", "RESULTENTRY", "TOTALLINEBREAKSPERPAGE", c.setting);
        auto host = c.templateWindow ? EditorHost::templateWindow() : EditorHost::resultWindow();
        ResultEditor &e = host->editor();
        // Set before the text and the caret, because the labels are worked out on a selection
        // change and the page length depends on the revenue code.
        e.propRevenueID = c.revenue;
        e.txtInterpretation->setTextRTF(lines(80));
        caretOnLine(e, c.line);
        EXPECT_EQ(e.lblPageNum->text(), c.page);
        EXPECT_EQ(e.lblLineBreaks->text(), QString::number(c.line));
    }
}

TEST(ResultEditor, AStoredLinesPerPageThatIsNoNumberOrZeroIsSaidAtEachSelectionChange)
{
    struct Case
    {
        const char *setting;
        const char *message;
        const char *page;
        const char *line;
    };
    const Case cases[] = {
        {"abc", "Type mismatch", "7", "7"},   // both labels stay as they were
        {"0", "Division by zero", "", "7"},   // the page label is cleared first
        {"40000", "Overflow", "7", "7"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setting);
        auto host = EditorHost::resultWindow();
        ResultEditor &e = host->editor();
        e.txtInterpretation->setTextRTF(lines(10));
        e.lblPageNum->setText("7");
        e.lblLineBreaks->setText("7");
        settings::SaveSetting("RURUVORIRUZERAD", "RESULTENTRY", "TOTALLINEBREAKSPERPAGE", c.setting);
        // One message is queued for each of the two moves: the setting is read anew at each
        // selection change, and the complaint is not held back after the first time.
        frame().messages.expect(c.message);
        caretOnLine(e, 3);
        frame().messages.expect(c.message);
        caretOnLine(e, 4);
        frame().messages.verify();
        EXPECT_EQ(frame().messages.shown().back().title, Title);
        EXPECT_EQ(frame().messages.shown().back().icon(), ui::Information);
        EXPECT_EQ(e.lblPageNum->text(), c.page);
        EXPECT_EQ(e.lblLineBreaks->text(), c.line);
        // Removed before the next case, whose window would otherwise load its text with the bad
        // value in force and show a message that nobody expects.
        settings::DeleteSetting("RURUVORIRUZERAD", "RESULTENTRY");
    }
}

// The indicators work on the lines above the caret: a long result opened with the caret at its
// start, or with the caret moved near its start, is not laid out to its end to tell the page.
TEST(ResultEditor, TheIndicatorsOfALongResultLookNoFurtherThanTheCaret)
{
    // Without a table, and with a table of one row at the start: the row and the empty paragraph
    // a document keeps before a table are two lines more above the caret.
    for (const int tableLines : {0, 2}) {
        SCOPED_TRACE(tableLines);
        auto host = EditorHost::resultWindow();
        ResultEditor &e = host->editor();
        QString body = lines(3000);
        // The row is put directly after the opening word, ahead of the first line, so all numbered
        // lines move down while their text stays the same.
        if (tableLines)
            body.replace("{\\rtf1", "{\\rtf1\\trowd\\cellx2000\\pard\\intbl cell\\cell\\row");
        e.txtInterpretation->setTextRTF(body);
        // The last block serves as a probe: a text block that has not been laid out yet has a line
        // count of 0, so any layout that ran to the end would show here.
        const QTextBlock last = e.txtInterpretation->document()->lastBlock();
        EXPECT_EQ(e.lblPageNum->text(), "1");
        EXPECT_EQ(e.lblLineBreaks->text(), "0");
        EXPECT_EQ(last.layout()->lineCount(), 0) << "the opening laid the whole text out";
        caretOnLine(e, 40);
        EXPECT_EQ(e.lblPageNum->text(), "2");
        EXPECT_EQ(e.lblLineBreaks->text(), QString::number(40 + tableLines));
        EXPECT_EQ(last.layout()->lineCount(), 0) << "the caret's move laid the whole text out";
    }
}

// A paste, a drop or a file that would make the text longer than the editor takes is refused
// with a message naming the limit, and the text stays as it was; one that replaces enough of the
// text is taken. The editor takes 20 MB; the cases give its box a small limit.
TEST(ResultEditor, APasteOrAFilePastTheLongestTextIsRefused)
{
    struct Case
    {
        const char *what;
        int selected;             // characters selected at the end before the paste
        QString mime;             // pasted in this format, or a file when empty
        QString content;
        RichTextBox::FileType file;
        bool taken;
    };
    const QString fifty(50, QLatin1Char('b'));
    // The box holds 60 characters and takes 100. Pasting 50 would make 110 and is refused; over a
    // selection of 20 it makes 60 - 20 + 50 = 90 and is taken. A file replaces the whole text, so
    // 101 characters fail and 100 pass, although the RTF file itself is longer than 100 bytes: the
    // text is counted and not its markup.
    const Case cases[] = {
        {"plain text past the limit", 0, "text/plain", fifty, RichTextBox::TextFile, false},
        {"plain text over a selection", 20, "text/plain", fifty, RichTextBox::TextFile, true},
        {"rich text past the limit", 0, "text/rtf", "{\\rtf1 " + fifty + "}", RichTextBox::TextFile, false},
        {"a text file past the limit", 0, "", QString(101, QLatin1Char('c')), RichTextBox::TextFile, false},
        {"an RTF file within the limit", 0, "", "{\\rtf1 " + QString(100, QLatin1Char('c')) + "}", RichTextBox::RtfFile,
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto host = EditorHost::resultWindow();
        RichTextBox &box = *host->editor().txtInterpretation;
        EXPECT_EQ(box.maximumLength(), 20 * 1024 * 1024);
        box.setMaximumLength(100);
        box.setTextRTF("{\\rtf1 " + QString(60, QLatin1Char('a')) + "}");
        // The selection ends where the text ends: for 20 characters it starts at 40. With none
        // selected the caret stands at the end.
        box.setSelStart(60 - c.selected);
        box.setSelLength(c.selected);
        const QString before = box.Text();
        if (!c.taken)
            frame().messages.expect("it holds at most 100 characters");
        if (c.mime.isEmpty()) {
            const QString path = frame().dir.filePath("long.txt");
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content.toLatin1());
            // Closed before loading, so that the content is on the disk when the box opens the
            // file by its name.
            file.close();
            box.LoadFile(path, c.file);
        } else {
            auto *mime = new QMimeData;
            mime->setData(c.mime, c.content.toLatin1());
            // The clipboard takes ownership of the data, which is why it is never deleted here.
            QApplication::clipboard()->setMimeData(mime);
            box.paste();
        }
        frame().messages.verify();
        if (c.taken)
            EXPECT_NE(box.Text(), before);
        else
            EXPECT_EQ(box.Text(), before);
    }
}

// Keys typed after a paste that filled the editor to its limit are refused with the paste's
// message, Enter and a key typed over a selection alike; a key that replaces as much as it adds
// is taken, and the keys that shorten the text or move the caret still work.
TEST(ResultEditor, AKeyPastTheLongestTextIsRefusedAsAPasteIs)
{
    auto host = EditorHost::resultWindow();
    RichTextBox &box = *host->editor().txtInterpretation;
    box.setMaximumLength(100);
    box.setTextRTF("{\\rtf1 " + QString(90, QLatin1Char('a')) + "}");
    box.moveCursor(QTextCursor::End);
    auto *mime = new QMimeData;
    mime->setText(QString(10, QLatin1Char('b')));
    QApplication::clipboard()->setMimeData(mime);
    box.paste();
    // Ninety characters and the ten pasted fill the box exactly to its limit, which must still be
    // allowed. The check is fatal because everything below depends on a full box.
    ASSERT_EQ(box.Text().size(), 100);
    const QString full = box.Text();
    struct Case
    {
        const char *what;
        std::function<void()> press;
    };
    const Case cases[] = {
        {"a letter", [&] { QTest::keyClick(&box, Qt::Key_C); }},
        {"a space", [&] { QTest::keyClick(&box, Qt::Key_Space); }},
        {"Enter", [&] { QTest::keyClick(&box, Qt::Key_Return); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The count is taken first, so the message looked at below has to be one that this key
        // raised and not the one left by the case before.
        const size_t before = frame().messages.shown().size();
        frame().messages.expect("The text would be too long: it holds at most 100 characters");
        c.press();
        frame().messages.verify();
        EXPECT_EQ(box.Text(), full);
        ASSERT_GT(frame().messages.shown().size(), before);
        EXPECT_TRUE(frame().messages.shown().back().text.contains("the typed key"));
    }
    // Over a selection of one character a letter replaces it.
    box.setSelStart(99);
    // Replacing one character keeps the length at 100 - 1 + 1 = 100, so the key is within the
    // limit although the box is full.
    box.setSelLength(1);
    QTest::keyClick(&box, Qt::Key_C);
    EXPECT_EQ(box.Text(), full.left(99) + "c");
    // Backspace shortens it; then one letter fits again, and the next is refused.
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.Text().size(), 99);
    QTest::keyClick(&box, Qt::Key_D);
    EXPECT_EQ(box.Text().size(), 100);
    frame().messages.expect("it holds at most 100 characters");
    QTest::keyClick(&box, Qt::Key_E);
    frame().messages.verify();
    EXPECT_EQ(box.Text().size(), 100);
    // The caret still moves.
    QTest::keyClick(&box, Qt::Key_Home, Qt::ControlModifier);
    // Ctrl+Home adds no text, so it must work in a full box without a message.
    EXPECT_EQ(box.SelStart(), 0);
}

// Tables, ruler and dictation -------------------------------------------------------------------

TEST(ResultEditor, InsertTableAsksForTheSizeAndPutsTheTableAtTheCaret)
{
    auto host = EditorHost::resultWindow();
    ResultEditor &e = host->editor();
    e.txtInterpretation->setTextRTF(QStringLiteral("{\\rtf1\\pard {\\b Liver} 5 \\u8364?\\par}"));
    e.txtInterpretation->setSelStart(6);
    // The handler is set up before the click, because the dialog opens during the click and has to
    // be answered from within it.
    frame().windows.onShow<frmTables>([](frmTables &d) { d.cmdOkay->click(); });
    e.cmdInsert->click();
    // The table splits the paragraph at the caret: "Liver " ends with a line break, each row of
    // two cells reads as a tab and a line break, and the rest follows. The euro sign shows that
    // characters outside Latin-1 survive the insertion, and the dump below confirms the table
    // after the trip through storage.
    EXPECT_EQ(e.txtInterpretation->Text().toStdString(), QStringLiteral(u"Liver \r\n\t\r\n\t\r\n5 €").toStdString());
    EXPECT_EQ(e.txtInterpretation->SelStart(), 8);  // the first cell
    const QString dump = storedAndReopened(*e.txtInterpretation);
    EXPECT_TRUE(dump.contains("T 2x2 centred left36 gap108 widths 3500 3500")) << dump.toStdString();

    const QString before = e.txtInterpretation->TextRTF();
    e.txtInterpretation->setSelStart(2);
    frame().windows.onShow<frmTables>([](frmTables &d) { d.cmdCancel->click(); });
    e.cmdInsert->click();
    EXPECT_EQ(e.txtInterpretation->TextRTF(), before);
    // A cancelled dialog must leave the caret at 2 as well as the text, and must not leave the box
    // with its updates switched off, or it would stop repainting.
    EXPECT_EQ(e.txtInterpretation->SelStart(), 2);
    EXPECT_TRUE(e.txtInterpretation->updatesEnabled());

    auto templateHost = EditorHost::templateWindow();
    // The template window has the button but hides it, while the command behind it still works
    // when called. With the caret at the start, the text begins with an empty paragraph before the
    // two rows.
    EXPECT_TRUE(templateHost->editor().cmdInsert->isHidden());
    templateHost->editor().txtInterpretation->setTextRTF(plainText());
    frame().windows.onShow<frmTables>([](frmTables &d) { d.cmdOkay->click(); });
    templateHost->editor().cmdInsert_Click();
    EXPECT_TRUE(templateHost->editor().txtInterpretation->Text().startsWith("\r\n\t\r\n\t\r\n"));
}

TEST(ResultEditor, TheRulerAboveTheEditorFollowsTheMouse)
{
    auto host = EditorHost::resultWindow();
    ResultEditor &e = host->editor();
    // The window is shown so that the ruler and the text box have their final places; the marker's
    // position is worked out from those.
    host->show();
    ASSERT_NE(e.asRuler11, nullptr);
    EXPECT_EQ(e.asRuler11->RulerMode(), 1);
    QWidget *viewport = e.txtInterpretation->viewport();
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 10), viewport->mapToGlobal(QPointF(40, 10)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    // The mouse position is carried over from the text box to the ruler through screen
    // coordinates, as the two need not start at the same left edge. The marker is in twips, 15 to
    // a pixel: an x of 40 would put it at 600.
    const int x = e.asRuler11->mapFromGlobal(viewport->mapToGlobal(QPoint(40, 10))).x();
    EXPECT_EQ(e.asRuler11->markerPosition(), float(x * 15));
    EXPECT_EQ(EditorHost::templateWindow()->editor().asRuler11, nullptr);
}

TEST(ResultEditor, DictatedPhrasesGoInAtTheCaretKeepingTheDocument)
{
    struct Case
    {
        int caret;
        const char *text;
    };
    // "abcdefgh" then a table; "abc" is bold.
    const QString document = QStringLiteral("{\\rtf1\\pard {\\b abc}defgh\\par"
                                            "\\trowd\\cellx1000\\cellx2000\\pard\\intbl x\\cell y\\cell\\row\\pard\\par}");
    // The phrase is inserted with a space in front even at the very start of the text. " left
    // lung" is ten characters, so the caret moves from 5 to 15 and from 0 to 10, ready for the
    // next phrase.
    for (const Case &c : {Case{5, "abcde left lungfgh\r\nx\ty\r\n"}, Case{0, " left lungabcdefgh\r\nx\ty\r\n"}}) {
        SCOPED_TRACE(c.caret);
        // Declared before the host, so it is destroyed after it and is still there while the
        // editor closes with dictation switched on.
        ScriptedRecogniser recogniser;
        auto host = EditorHost::resultWindow();
        ResultEditor &e = host->editor();
        e.txtInterpretation->setTextRTF(document);
        e.txtInterpretation->setSelStart(c.caret);
        e.cmdDictate->click();
        recogniser.recognise("left lung");
        EXPECT_EQ(e.txtInterpretation->Text(), c.text);
        EXPECT_EQ(e.txtInterpretation->SelStart(), c.caret + 10);
        const QString dump = richtextdump::dump(*e.txtInterpretation->document());
        EXPECT_TRUE(dump.contains("T 1x2")) << dump.toStdString();
        // The place of "abc" is looked up again, since the phrase put in at 0 moves it to 10 while
        // the one at 5 leaves it at 0. Its bold and the table show that the phrase was inserted
        // without rebuilding the document from plain text.
        const int bold = int(e.txtInterpretation->Text().indexOf("abc"));
        e.txtInterpretation->setSelStart(bold);
        e.txtInterpretation->setSelLength(3);
        EXPECT_EQ(e.txtInterpretation->SelBold(), true);
    }
}

TEST(ResultEditor, DictateSwitchesOnAndOffWithOneContextForTheWindowsLife)
{
    ScriptedRecogniser recogniser;
    auto host = EditorHost::resultWindow();
    ResultEditor &e = host->editor();
    EXPECT_EQ(e.cmdDictate->text(), "Dictate");
    // The caption names what the next click will do, so "Stop" is shown while the recogniser is
    // active. The third click starts dictation a second time, which is what makes the count of one
    // context below meaningful.
    for (const char *caption : {"Stop", "Dictate", "Stop"}) {
        e.cmdDictate->click();
        EXPECT_EQ(e.cmdDictate->text(), caption);
        EXPECT_EQ(recogniser.active, QString(caption) == "Stop");
    }
    EXPECT_EQ(recogniser.contextsMade, 1);
    EXPECT_EQ(EditorHost::templateWindow()->editor().cmdDictate, nullptr);
}

TEST(ResultEditor, DictationThatCannotStartSaysWhyAndStaysOff)
{
    ScriptedRecogniser recogniser;
    // Set before the click, as the failure has to occur when dictation is started. The caption
    // must then still offer "Dictate", so the clerk can try again.
    recogniser.failure = "No sound input device is available for dictation.";
    auto host = EditorHost::resultWindow();
    ResultEditor &e = host->editor();
    frame().messages.expect("No sound input device is available for dictation.");
    e.cmdDictate->click();
    EXPECT_EQ(e.cmdDictate->text(), "Dictate");
    EXPECT_EQ(frame().messages.shown().back().title, "Radiology");
    EXPECT_EQ(frame().messages.shown().back().icon(), ui::NoIcon);
    EXPECT_EQ(frame().messages.shown().back().buttons(), ui::Ok);
}
