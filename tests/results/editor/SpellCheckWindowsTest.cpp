/*
 * Covers spell checking: the walk that CheckSpelling() makes through a text box, the dialog for an
 * unknown word with its suggestions, the window that fills build_file.Dictionary from word lists,
 * and the start of a run from the result window. A scripted speller plays the English dictionary
 * and logs the words it is asked, so the log shows which words the walk found and where it
 * stopped. An unknown word brings up the dialog in the middle of the run, so the answers are
 * queued beforehand and used up in order. Timer handlers are called directly, which spares the
 * tests the wait.
 */
#include "results/editor/SpellDictionary.h"
#include "results/editor/frmSpellCheck.h"
#include "results/editor/frmSpellCheckOptions.h"
#include "results/editor/frmSpellCheckWord.h"
#include "results/entry/frmResultEntry.h"

#include "core/State.h"
#include "platform/ui/RichTextBox.h"
#include "reports/ReportLauncher.h"
#include "support/RefusedWrites.h"
#include "support/ScriptedSpeller.h"
#include "support/SessionDatabase.h"
#include "support/Staff.h"
#include "support/TestFrame.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextTable>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QStringList items(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out.append(list->item(i)->text());
    return out;
}

// The stand-alone window holds the walk's text box; its run closes it at the end.
class DbSpellCheckRun : public DbSessionTest
{
protected:
    // The words the English speller accepts. A word outside this set brings up the dialog unless
    // the department's dictionary has it.
    DbSpellCheckRun() { english.english = {"Lungs", "are", "clear", "The", "is", "x", "ray", "T", "weighted"}; }

    // ui::form() hands out the same window each time, so text(), colourAt() and markWord() work on
    // the box filled here, and a second call reuses the window with whatever state the last run
    // left.
    frmSpellCheck &window(const QString &text)
    {
        frmSpellCheck &w = ui::form<frmSpellCheck>();
        w.txtText->setPlainText(text);
        return w;
    }
    QString text() { return ui::form<frmSpellCheck>().txtText->Text(); }
    // The colour and boldness of the characters from `start` on, as the box reports them.
    QColor colourAt(int start, int length)
    {
        RichTextBox &box = *ui::form<frmSpellCheck>().txtText;
        box.setSelStart(start);
        box.setSelLength(length);
        // When the box reports no colour, the result is an invalid QColor, which equals none of
        // the colours the tests expect. Reading moves the selection, so call this after the run
        // and not during it.
        return box.SelColor().value_or(QColor());
    }
    void markWord(int start, int length, const QColor &colour, bool bold)
    {
        RichTextBox &box = *ui::form<frmSpellCheck>().txtText;
        box.setSelStart(start);
        box.setSelLength(length);
        box.setSelColor(colour);
        box.setSelBold(bold);
        box.setSelStart(0);
    }
    // act is captured by copy because it runs only later, when the walk meets an unknown word. By
    // then its suggestions are loaded, so act sees the dialog in its final state.
    void answerWith(std::function<void(frmSpellCheckWord &)> act)
    {
        frame().windows.onShow<frmSpellCheckWord>([act](frmSpellCheckWord &d) {
            d.LoadSuggestions();  // the half-second timer, fired
            act(d);
        });
    }

    ScriptedSpeller english;
};

} // namespace

TEST_F(DbSpellCheckRun, EachWordIsLookedUpInBlueAndGetsItsColourBack)
{
    frmSpellCheck &w = window("Lungs are clear.");
    // One word is red beforehand, so a walk that simply painted each word black afterwards would
    // be caught.
    markWord(6, 3, Qt::red, false);
    QStringList coloursWhileAsked;
    // Called in the middle of a look-up, while the word is still selected, so SelColor() gives the
    // colour the user sees on it at that moment.
    english.onAsk = [&](const QString &) {
        coloursWhileAsked.append(w.txtText->SelColor().value_or(QColor()).name());
    };
    w.CheckSpelling();

    EXPECT_EQ(english.asked, (QStringList{"Lungs", "are", "clear"}));
    EXPECT_EQ(coloursWhileAsked, (QStringList{"#0000ff", "#0000ff", "#0000ff"}));
    EXPECT_EQ(text(), "Lungs are clear.");
    EXPECT_EQ(colourAt(0, 5), QColor(Qt::black));
    EXPECT_EQ(colourAt(6, 3), QColor(Qt::red));
    // The window itself is never shown here; isVisibleTo() tells whether the frame would appear if
    // it were.
    EXPECT_TRUE(w.fraDone->isVisibleTo(&w));
}

TEST_F(DbSpellCheckRun, WordsEndAtEveryOtherCharacterAndAtCellsAndPictures)
{
    // unknown is the number of dialogs the text must bring up, one for each word the speller does
    // not accept.
    struct Case
    {
        QString text;
        QStringList words;
        int unknown;
    };
    // A hyphen, a digit and an accented letter each end a word and belong to none: "T2 weighted"
    // asks for "T" and "weighted", and the "2" is never looked up.
    const Case cases[] = {
        {"x-ray", {"x", "ray"}, 0},
        {"T2 weighted", {"T", "weighted"}, 0},
        {QString::fromUtf8("na\u00efve"), {"na", "ve"}, 2},
    };
    for (const Case &c : cases) {
        english.asked.clear();
        for (int i = 0; i < c.unknown; ++i)
            frame().windows.onShow<frmSpellCheckWord>([](frmSpellCheckWord &d) { d.cmdIgnore->click(); });
        window(c.text).CheckSpelling();
        EXPECT_EQ(english.asked, c.words) << c.text.toStdString();
        // Fails if a queued dialog did not come up, so "na" and "ve" must each have been asked
        // about.
        frame().windows.verify();
    }

    // "ab" before a table of "cd" and "ef", "gh" and a picture and "ij" after it.
    frmSpellCheck &w = window("ab");
    // All five pieces are accepted, so no dialog interrupts the walk and only the splitting is
    // tested.
    english.english.unite(QSet<QString>{"ab", "cd", "ef", "gh", "ij"});
    english.asked.clear();
    QTextCursor c(w.txtText->document());
    c.movePosition(QTextCursor::End);
    QTextTable *table = c.insertTable(1, 2);
    table->cellAt(0, 0).firstCursorPosition().insertText("cd");
    table->cellAt(0, 1).firstCursorPosition().insertText("ef");
    // insertTable() leaves the cursor in the first cell, so it has to be moved out before the text
    // that follows the table.
    c.movePosition(QTextCursor::End);
    c.insertText("gh");
    // insertPicture() works at the box's own cursor, not at c, so that cursor is first set behind
    // "gh".
    w.txtText->setTextCursor(c);
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::green);
    w.txtText->insertPicture(picture);
    c.movePosition(QTextCursor::End);
    c.insertText("ij");
    w.CheckSpelling();
    // If cell borders or the picture did not end a word, "cdef" or "ghij" would be asked instead.
    EXPECT_EQ(english.asked, (QStringList{"ab", "cd", "ef", "gh", "ij"}));
}

TEST_F(DbSpellCheckRun, AReplacementTakesTheWordsPlaceAndFormatAndTheWalkGoesOn)
{
    frmSpellCheck &w = window("The lng is clear.");
    markWord(4, 3, Qt::red, true);
    answerWith([](frmSpellCheckWord &d) {
        EXPECT_EQ(d.txtBadWord->text(), "lng");
        // The blanks around the replacement are dropped, or the text below would have two on each
        // side of the word.
        d.txtReplace->setText(" lungs ");
        d.cmdChange->click();
    });
    w.CheckSpelling();

    EXPECT_EQ(text(), "The lungs is clear.");
    // The replacement is not looked up again; the words after it are, at their new places.
    EXPECT_EQ(english.asked, (QStringList{"The", "lng", "is", "clear"}));
    EXPECT_EQ(colourAt(4, 5), QColor(Qt::red));
    w.txtText->setSelStart(4);
    w.txtText->setSelLength(5);
    EXPECT_EQ(w.txtText->SelBold(), true);
    // "lungs" is two letters longer than "lng", so "is" moves from position 8 to 10. It must still
    // be black: the red of the replaced word does not spread.
    EXPECT_EQ(colourAt(10, 2), QColor(Qt::black));
}

TEST_F(DbSpellCheckRun, TheRunEndsAtStopWithTheCaretAtTheStart)
{
    // The dialog's stop: the word stays as it is and nothing after it is looked up.
    frmSpellCheck &w = window("aa xx bb");
    english.english.unite(QSet<QString>{"aa", "bb"});
    answerWith([](frmSpellCheckWord &d) { d.cmdStopSpellCheck->click(); });
    w.CheckSpelling();
    EXPECT_EQ(english.asked, (QStringList{"aa", "xx"}));
    EXPECT_EQ(text(), "aa xx bb");
    // No word stays selected after a stop, so the user's next keystroke cannot overwrite one.
    EXPECT_EQ(w.txtText->SelStart(), 0);
    EXPECT_EQ(w.txtText->SelLength(), 0);

    // The window's own "Stop", ticked while the dialog is up.
    english.asked.clear();
    frmSpellCheck &again = window("aa xx bb");
    answerWith([&again](frmSpellCheckWord &d) {
        again.chkStop->setChecked(true);
        // Ignore alone would send the walk on to "bb"; it is the tick, seen once the dialog is
        // gone, that ends the run.
        d.cmdIgnore->click();
    });
    again.CheckSpelling();
    EXPECT_EQ(english.asked, (QStringList{"aa", "xx"}));

    // The dialog's close box leaves the word unchanged.
    english.asked.clear();
    answerWith([](frmSpellCheckWord &d) {
        d.txtReplace->setText("yy");
        d.close();
    });
    // This is the same window whose Stop was ticked in the run before. Reaching "bb" shows that
    // the tick does not carry over into a new run.
    window("aa xx bb").CheckSpelling();
    EXPECT_EQ(text(), "aa xx bb");
    EXPECT_EQ(english.asked, (QStringList{"aa", "xx", "bb"}));
}

TEST_F(DbSpellCheckRun, SuggestionsComeWithinAThresholdTheUserMoves)
{
    // Against ABCDEFGHX (sound code A123, as all of these): I and J are 1 edit, XYI 3, GXI 2;
    // the English dictionary adds ABCDEFGH (1) and repeats ABCDEFGHI.
    for (const char *word : {"ABCDEFGHI", "ABCDEFGHJ", "ABCDEFXYI", "ABCDEFGXI"})
        db().execute("INSERT INTO build_file.Dictionary (word, Soundex) VALUES (:w, 'A123')", {{":w", word}});
    english.suggestions["ABCDEFGHX"] = {"ABCDEFGHI", "ABCDEFGH"};
    frmSpellCheckWord &d = ui::form<frmSpellCheckWord>();
    // The call returns at once with false for an unknown word and leaves the slow search for
    // suggestions to the timer, with the word itself offered as replacement meanwhile.
    EXPECT_FALSE(d.Spellcheck("ABCDEFGHX"));
    EXPECT_TRUE(d.tmrSuggest->isActive());
    EXPECT_EQ(d.txtReplace->text(), "ABCDEFGHX");
    EXPECT_EQ(d.lblSugg->text(), "Loading Suggestions. please wait.");
    d.LoadSuggestions();
    EXPECT_FALSE(d.tmrSuggest->isActive());
    EXPECT_EQ(d.lblSugg->text(), "Suggestions:");
    EXPECT_EQ(d.lblSoundex->text(), "A123");
    // The words from the table come first, then what the English speller adds. ABCDEFGHI is known
    // to both and is listed once.
    EXPECT_EQ(items(d.lstSuggestions), (QStringList{"ABCDEFGHI", "ABCDEFGHJ", "ABCDEFXYI", "ABCDEFGXI", "ABCDEFGH"}));
    // The longest has nine letters: within one edit.
    EXPECT_EQ(d.lblLDVal->text(), "1");
    EXPECT_EQ(items(d.lstLdMatches), (QStringList{"ABCDEFGHI", "ABCDEFGH", "ABCDEFGHJ"}));
    // At two edits ABCDEFGXI joins the list, while ABCDEFXYI with three stays out. Moving the
    // slider refills the matches at once.
    d.LdVal->setValue(2);
    EXPECT_EQ(d.lblLDVal->text(), "2");
    EXPECT_EQ(items(d.lstLdMatches), (QStringList{"ABCDEFGHI", "ABCDEFGH", "ABCDEFGHJ", "ABCDEFGXI"}));
    d.lstLdMatches->setCurrentRow(1);
    // Setting the row does not run the click handler, so it is called here; row 1 is ABCDEFGH.
    d.lstLdMatches_Click();
    EXPECT_EQ(d.txtReplace->text(), "ABCDEFGH");

    // A word whose code no word has: empty lists.
    EXPECT_FALSE(d.Spellcheck("Qqq"));
    d.LoadSuggestions();
    EXPECT_TRUE(items(d.lstSuggestions).isEmpty());
    EXPECT_TRUE(items(d.lstLdMatches).isEmpty());
}

TEST_F(DbSpellCheckRun, ChangeNeedsAWordAndTheDictionaryNeedsItsRight)
{
    frmSpellCheck &w = window("zzq and zzq");
    english.english.unite(QSet<QString>{"and"});
    answerWith([](frmSpellCheckWord &d) {
        // Without right 50 the dictionary's buttons stay off.
        EXPECT_FALSE(d.cmdAdd->isEnabled());
        EXPECT_FALSE(d.cmdOptions->isEnabled());
        // Change with an empty replacement is refused and keeps the dialog open, so a word cannot
        // be deleted this way. Ignore is then needed to let the run go on.
        d.txtReplace->clear();
        d.cmdChange->click();
        EXPECT_TRUE(d.isVisible());
        d.cmdIgnore->click();
    });
    // Ignore holds for one occurrence only: the second "zzq" brings up the dialog again and needs
    // its own answer.
    answerWith([](frmSpellCheckWord &d) { d.cmdIgnore->click(); });
    w.CheckSpelling();
    EXPECT_EQ(text(), "zzq and zzq");

    // With it, the word goes into the department's dictionary and its next occurrence passes.
    core::state().rights.RightSpellDictionary = true;
    english.asked.clear();
    answerWith([](frmSpellCheckWord &d) {
        EXPECT_TRUE(d.cmdAdd->isEnabled());
        EXPECT_TRUE(d.cmdOptions->isEnabled());
        d.cmdAdd->click();
    });
    window("Zzq and zzq").CheckSpelling();
    // The English speller is still asked about the second "zzq", but the word is now in the
    // dictionary, so the one queued answer is enough.
    EXPECT_EQ(english.asked, (QStringList{"Zzq", "and", "zzq"}));
    // The word added was "Zzq"; it is stored in small letters, which is how the later "zzq"
    // matches it.
    EXPECT_EQ(db().query("SELECT word FROM build_file.Dictionary").text(0, "word"), "zzq");
}

TEST_F(DbSpellCheckRun, ADatabaseFailureIsToldAndTheRunGoesOn)
{
    core::state().rights.RightSpellDictionary = true;
    english.english.insert("and");
    // Only inserts are refused, so look-ups still work and the failure comes from the Add button
    // alone.
    refuseWrites(database(), "build_file", "Dictionary", "INSERT");
    frame().messages.expect("refused");
    answerWith([](frmSpellCheckWord &d) { d.cmdAdd->click(); });
    window("zzq and").CheckSpelling();
    // The refused word does not hold up the walk: after the message it goes on to "and".
    EXPECT_EQ(english.asked, (QStringList{"zzq", "and"}));
    EXPECT_EQ(frame().messages.shown().back().title, "Radiology");

    // A look-up that fails counts the word as not found; the dialog still works.
    db().execute("DROP TABLE build_file.Dictionary");
    // Two messages for one word: without the table, both the look-up and the loading of the
    // suggestions fail.
    frame().messages.expect("");
    frame().messages.expect("");
    answerWith([](frmSpellCheckWord &d) {
        // The label leaves its "Loading" text even when the loading fails, so the user is not kept
        // waiting.
        EXPECT_EQ(d.lblSugg->text(), "Suggestions:");
        d.txtReplace->setText("and");
        d.cmdChange->click();
    });
    window("zzq").CheckSpelling();
    EXPECT_EQ(text(), "and");
}

namespace {

class DbSpellCheckOptions : public DbSessionTest
{
protected:
    DbSpellCheckOptions()
    {
        QDir(folder.path()).mkpath("dictionaries");
        // The default word lists are looked for under the application path, which is global. It
        // points to the temporary folder during the test, and the old path is kept for the
        // destructor to restore.
        previous = ModFunc::setAppPath(folder.path());
    }
    ~DbSpellCheckOptions() override { ModFunc::setAppPath(previous); }

    // Writes the bytes as given, without text mode, so the line endings in a list are exactly
    // those the test chose.
    void writeList(const QString &name, const QByteArray &bytes)
    {
        QFile f(QDir(folder.path()).filePath("dictionaries/" + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    int words() { return int(db().query("SELECT COUNT(*) AS n FROM build_file.Dictionary").integer(0, "n")); }
    // Form_Load() is called by hand because the window is not shown. The form is the same one each
    // time, so a second open() tests that loading resets it.
    frmSpellCheckOptions &open()
    {
        frmSpellCheckOptions &w = ui::form<frmSpellCheckOptions>();
        w.Form_Load();
        return w;
    }

    // Deleted with its contents only after the destructor's body has run, when the application
    // path no longer points into it.
    QTemporaryDir folder;
    QString previous;
};

} // namespace

TEST_F(DbSpellCheckOptions, UpdatingFromTheDefaultOrAChosenList)
{
    frmSpellCheckOptions &w = open();
    EXPECT_EQ(w.lblFile->text(), QDir(folder.path()).filePath("dictionaries/wlupdate.txt"));
    EXPECT_FALSE(w.fraOptions->isVisibleTo(&w));

    writeList("wlupdate.txt", "alpha\r\nbeta\r\n");
    w.cmdUpdateDictionary->click();
    EXPECT_EQ(w.lblStatus->text(), "Database Updated! ");
    EXPECT_EQ(words(), 2);

    const QString chosen = QDir(folder.path()).filePath("more.txt");
    QFile more(chosen);
    ASSERT_TRUE(more.open(QIODevice::WriteOnly));
    // "beta" is already stored and is not added twice, so two words become three. This list ends
    // its lines with LF alone, the default one with CR LF; both are read.
    more.write("beta\ngamma\n");
    more.close();
    frame().dialogs.expectOpenFile(chosen);
    w.cmdSelectFile->click();
    EXPECT_EQ(w.lblFile->text(), chosen);
    w.cmdUpdateDictionary->click();
    EXPECT_EQ(words(), 3);

    // A missing list is told, titled "Radiology", and changes nothing; the buttons come back.
    frame().dialogs.expectOpenFile(std::nullopt);
    // A cancelled file dialog keeps the list chosen before.
    w.cmdSelectFile->click();
    EXPECT_EQ(w.lblFile->text(), chosen);
    // The update reads the path from the label, so setting its text is enough to choose a file
    // that does not exist.
    w.lblFile->setText(QDir(folder.path()).filePath("gone.txt"));
    frame().messages.expect("gone.txt");
    w.cmdUpdateDictionary->click();
    EXPECT_EQ(frame().messages.shown().back().title, "Radiology");
    EXPECT_TRUE(w.cmdUpdateDictionary->isEnabled());
    EXPECT_EQ(words(), 3);

    // Every opening starts from the default list again.
    EXPECT_EQ(open().lblFile->text(), QDir(folder.path()).filePath("dictionaries/wlupdate.txt"));
}

TEST_F(DbSpellCheckOptions, RecreatingWaitsBehindTheSettingsCheck)
{
    frmSpellCheckOptions &w = open();
    w.cmdAdmin->click();  // nobody with the settings right: nothing happens, nothing is said
    EXPECT_FALSE(w.fraOptions->isVisibleTo(&w));

    // The check needs all of this together: a connected user, a department, and the right granted
    // to that user's code.
    staff::grantRight(db(), "E100", "A");
    core::state().session.CurrentUser.Connected = true;
    core::state().session.CurrentUser.employeecode = "E100";
    core::state().session.CurrentUser.PasswordDeptCode = "IMG";
    w.cmdAdmin->click();
    EXPECT_TRUE(w.fraOptions->isVisibleTo(&w));

    // A word already stored shows that a missing wl.txt is noticed before the old dictionary is
    // emptied: the count stays 1.
    spelling::addWord(db(), "kept");
    frame().messages.expect("wl.txt");
    w.cmdCreateDictionary->click();
    EXPECT_EQ(words(), 1);

    writeList("wl.txt", "one\ntwo\nthree\n");
    w.cmdCreateDictionary->click();
    EXPECT_EQ(w.lblStatus->text(), "Database created! 3 words were added.");
    // Recreating replaces where updating adds: "kept" is gone, so there are three words and not
    // four.
    EXPECT_EQ(words(), 3);
    // open() returns the same window as w, so the options opened by the check are hidden again at
    // each load.
    EXPECT_FALSE(open().fraOptions->isVisibleTo(&w));
}

TEST_F(DbSpellCheckRun, TheResultWindowStartsItsRunJustAfterTheClick)
{
    frmResultEntry w;
    w.txtInterpretation->setPlainText("Lungs are clear.");
    EXPECT_TRUE(w.chkStop->isHidden());
    EXPECT_TRUE(w.txtCheckWord->isHidden());
    w.Spellcheck->click();
    EXPECT_TRUE(w.tmrStartSpell->isActive());
    EXPECT_EQ(w.tmrStartSpell->interval(), 200);
    // The click only starts the timer; no word is looked up before it fires.
    EXPECT_TRUE(english.asked.isEmpty());
    w.tmrStartSpell_Timer();
    // The timer is off after firing, so one click gives one run.
    EXPECT_FALSE(w.tmrStartSpell->isActive());
    EXPECT_EQ(english.asked, (QStringList{"Lungs", "are", "clear"}));
    // The run's helper controls are hidden and empty again at the end, and the caret is back at
    // the start of the text.
    EXPECT_TRUE(w.chkStop->isHidden());
    EXPECT_EQ(w.txtCheckWord->text(), "");
    EXPECT_EQ(w.txtInterpretation->SelStart(), 0);
}
