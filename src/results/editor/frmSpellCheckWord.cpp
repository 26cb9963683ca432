/*
 * Asks the user what to do with one word the dictionary does not know. Spellcheck looks the word
 * up and, if it is unknown, fills the boxes and starts a timer; LoadSuggestions then fetches the
 * suggestions and sets up the scroll bar that narrows them. Each button or double click that
 * settles the word leaves its answer in ReplacementWord and accepts the dialog, an empty answer
 * meaning that the word stays. StopLoading is shared by the handlers and the loading loop, so that
 * leaving the dialog cuts the loading short.
 */
#include "results/editor/frmSpellCheckWord.h"
#include "results/editor/SpellDictionary.h"
#include "results/editor/frmSpellCheckOptions.h"
#include "results/editor/frmSpellCheckWordCommands.h"
#include "platform/spell/modSpellCheck.h"

#include "core/State.h"
#include "platform/db/Error.h"
#include "platform/spell/Speller.h"
#include "platform/ui/CommandRegistry.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextEntry.h"
#include "platform/errors/ErrorReport.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Built afresh for each call from the current database connection and the speller, so the dialog
// keeps no copy of its own between words.
spelling::Sources sources()
{
    return spelling::Sources(core::db(), spell::speller());
}

} // namespace

frmSpellCheckWord::frmSpellCheckWord(QWidget *parent) : QDialog(parent)
{
    buildUi();
    connectSignals();
}

void frmSpellCheckWord::buildUi()
{
    setObjectName(QStringLiteral("frmSpellCheckWord"));
    setWindowTitle(QStringLiteral("Check Word Spelling"));

    txtBadWord = new QLineEdit(this);
    txtBadWord->setObjectName(QStringLiteral("txtBadWord"));
    txtBadWord->setReadOnly(true);
    txtBadWord->setToolTip(QStringLiteral("Word not found in dictionary"));
    txtReplace = new QLineEdit(this);
    txtReplace->setObjectName(QStringLiteral("txtReplace"));
    txtReplace->setToolTip(QStringLiteral("Enter the new word to use"));

    lstSuggestions = new QListWidget(this);
    lstSuggestions->setObjectName(QStringLiteral("lstSuggestions"));
    lstSuggestions->setToolTip(QStringLiteral("Double click to replace with this word"));
    lblSoundex = new QLabel(this);
    lblSoundex->setObjectName(QStringLiteral("lblSoundex"));
    lblLDVal = new QLabel(this);
    lblLDVal->setObjectName(QStringLiteral("lblLDVal"));
    lstLdMatches = new QListWidget(this);
    lstLdMatches->setObjectName(QStringLiteral("lstLdMatches"));
    LdVal = new QScrollBar(Qt::Horizontal, this);
    LdVal->setObjectName(QStringLiteral("LdVal"));
    // There is nothing to narrow until LoadSuggestions has found words and sets the real range.
    LdVal->setRange(0, 0);
    lblSugg = new QLabel(QStringLiteral("Loading Suggestions. please wait."), this);
    lblSugg->setObjectName(QStringLiteral("lblSugg"));

    const auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    cmdChange = button("cmdChange", QStringLiteral("&Change"));
    cmdIgnore = button("cmdIgnore", QStringLiteral("&Ignore"));
    cmdAdd = button("cmdAdd", QStringLiteral("&Add to Dictionary"));
    cmdOptions = button("cmdOptions", QStringLiteral("Dictionary"));
    cmdStopSpellCheck = button("cmdStopSpellCheck", QStringLiteral("&Stop Spell Check"));
    // Disabled as designed: the right to the department's dictionary enables them.
    cmdAdd->setEnabled(false);
    cmdOptions->setEnabled(false);
    // Binding the buttons to commands lets allowDictionaryByRight switch them through the command
    // registry.
    ui::commands().bind(frmSpellCheckWordCommand::cmdAdd, cmdAdd);
    ui::commands().bind(frmSpellCheckWordCommand::cmdOptions, cmdOptions);

    tmrSuggest = new QTimer(this);
    // Half a second passes between Spellcheck returning and the suggestions being fetched, so the
    // slow lookup does not hold up Spellcheck's answer.
    tmrSuggest->setInterval(500);

    auto *words = new QGridLayout;
    words->addWidget(new QLabel(QStringLiteral("Not in Dictionary:"), this), 0, 0);
    words->addWidget(txtBadWord, 1, 0);
    words->addWidget(new QLabel(QStringLiteral("Replace With (edit below):"), this), 2, 0);
    words->addWidget(txtReplace, 3, 0);
    words->addWidget(lblSugg, 4, 0);
    auto *codes = new QHBoxLayout;
    codes->addWidget(lblSoundex);
    codes->addStretch();
    codes->addWidget(lblLDVal);
    words->addLayout(codes, 5, 0);
    words->addWidget(lstSuggestions, 6, 0);
    words->addWidget(new QLabel(QStringLiteral("scroll bar to load more suggestions"), this), 7, 0);
    words->addWidget(LdVal, 8, 0);
    words->addWidget(new QLabel(QStringLiteral("Double click suggestion to replace word"), this), 9, 0);
    words->addWidget(lstLdMatches, 10, 0);

    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {cmdChange, cmdIgnore, cmdAdd, cmdOptions, cmdStopSpellCheck})
        buttons->addWidget(b);
    buttons->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(words, 1);
    layout->addLayout(buttons);
}

void frmSpellCheckWord::connectSignals()
{
    ui::connect(lstSuggestions, &QListWidget::itemDoubleClicked, this, &frmSpellCheckWord::lstSuggestions_DblClick);
    ui::connect(lstLdMatches, &QListWidget::itemClicked, this, &frmSpellCheckWord::lstLdMatches_Click);
    ui::connect(lstLdMatches, &QListWidget::itemDoubleClicked, this, &frmSpellCheckWord::lstLdMatches_DblClick);
    ui::connect(cmdChange, &QPushButton::clicked, this, &frmSpellCheckWord::cmdChange_Click);
    ui::connect(cmdIgnore, &QPushButton::clicked, this, &frmSpellCheckWord::cmdIgnore_Click);
    ui::connect(cmdAdd, &QPushButton::clicked, this, &frmSpellCheckWord::cmdAdd_Click);
    ui::connect(cmdOptions, &QPushButton::clicked, this, &frmSpellCheckWord::cmdOptions_Click);
    ui::connect(cmdStopSpellCheck, &QPushButton::clicked, this, &frmSpellCheckWord::cmdStopSpellCheck_Click);
    // valueChanged rebuilds the matches, while sliderMoved, sent during a drag, only touches the
    // number.
    ui::connect(LdVal, &QScrollBar::valueChanged, this, &frmSpellCheckWord::LdVal_Change);
    ui::connect(LdVal, &QScrollBar::sliderMoved, this, &frmSpellCheckWord::LdVal_Scroll);
    ui::connect(tmrSuggest, &QTimer::timeout, this, &frmSpellCheckWord::LoadSuggestions);
}

// Returns true for a known word, and the dialog is then not needed. For an unknown word it
// prepares the boxes and returns false; it does not show the dialog itself.
bool frmSpellCheckWord::Spellcheck(const QString &word)
{
    // Cleared before the lookup so that an answer given for an earlier word is not taken for this
    // one. It also means that closing the window without choosing leaves the word as it is.
    ReplacementWord.clear();
    bool known = false;
    try {
        known = sources().known(word);
    } catch (const db::Error &e) {
        // After a failed lookup the word counts as unknown: the failure is told and the user
        // decides about the word.
        tellDatabaseFailure(e);
    }
    if (known)
        return true;
    txtBadWord->setText(word);
    // The replacement starts as the word itself, so a small slip can be corrected without typing
    // it all again.
    txtReplace->setText(word);
    tmrSuggest->start();
    return false;
}

void frmSpellCheckWord::LoadSuggestions()
{
    // The timer repeats, so it is stopped at once; otherwise the suggestions would be loaded again
    // every half second.
    tmrSuggest->stop();
    lstSuggestions->clear();
    lstLdMatches->clear();
    // The flag is cleared before events are processed. A press of Ignore or Stop handled there
    // sets it again, and the loop below then ends at its first word; clearing it afterwards would
    // lose that press.
    StopLoading = false;
    ui::Hourglass hourglass;
    QApplication::processEvents();

    const QString bad = txtBadWord->text();
    lblSoundex->setText(modSpellCheck::SoundexCode(bad));
    allowDictionaryByRight();

    QStringList words;
    try {
        words = sources().suggestions(bad);
    } catch (const db::Error &e) {
        // After a failure the list of words stays empty, so the part that fills the lists and the
        // scroll bar is skipped.
        tellDatabaseFailure(e);
    }
    if (!words.isEmpty()) {
        int longest = 0;
        for (const QString &w : words) {
            // Words added before a stop stay in the list, and the range below covers just those.
            if (StopLoading)
                break;
            lstSuggestions->addItem(w);
            longest = std::max(longest, int(w.size()));
        }
        {
            // The range and value are set together; the matches are worked out once, below.
            const QSignalBlocker quiet(LdVal);
            // The longest suggestion sets the upper end: with "heart" and "hearth" longest goes
            // from 5 to 6 and the range becomes 0 to 6. The opening value is worked out from the
            // same length.
            LdVal->setRange(0, longest);
            LdVal->setValue(modSpellCheck::openingThreshold(longest));
        }
        recomputeMatches();
    }
    lblSugg->setText(QStringLiteral("Suggestions:"));
}

// Rebuilds the lower list from the words already in the upper one, with the scroll bar's value as
// the limit. Moving the bar therefore needs no new lookup in the dictionary.
void frmSpellCheckWord::recomputeMatches()
{
    QStringList suggestions;
    for (int i = 0; i < lstSuggestions->count(); ++i)
        suggestions.append(lstSuggestions->item(i)->text());
    lstLdMatches->clear();
    lstLdMatches->addItems(modSpellCheck::matchesWithin(txtBadWord->text(), suggestions, LdVal->value()));
    lblLDVal->setText(QString::number(LdVal->value()));
}

void frmSpellCheckWord::allowDictionaryByRight()
{
    // The right is read each time, so the two dictionary buttons follow its present value, not the
    // one at construction.
    const bool allowed = core::state().rights.RightSpellDictionary;
    ui::commands().setEnabled(frmSpellCheckWordCommand::cmdAdd, allowed);
    ui::commands().setEnabled(frmSpellCheckWordCommand::cmdOptions, allowed);
}

void frmSpellCheckWord::replaceWith(const QString &word)
{
    // The answer is stored before accept, because accept ends the dialog and the caller may read
    // it straight away.
    ReplacementWord = word;
    accept();
}

void frmSpellCheckWord::lstSuggestions_DblClick()
{
    if (QListWidgetItem *item = lstSuggestions->currentItem())
        replaceWith(item->text());
}

// A single click only copies the match into the edit box, where it can still be changed before
// Change is pressed; a double click takes it as it stands.
void frmSpellCheckWord::lstLdMatches_Click()
{
    if (QListWidgetItem *item = lstLdMatches->currentItem())
        txtReplace->setText(item->text());
}

void frmSpellCheckWord::lstLdMatches_DblClick()
{
    if (QListWidgetItem *item = lstLdMatches->currentItem())
        replaceWith(item->text());
}

void frmSpellCheckWord::cmdChange_Click()
{
    StopLoading = true;
    // Blanks around the word are dropped. If nothing is left and no suggestion is selected, the
    // dialog stays open.
    const QString word = txtReplace->text().trimmed();
    if (word.isEmpty() && lstSuggestions->selectedItems().isEmpty())
        return;
    txtReplace->clear();
    replaceWith(word);
}

// Settles the word without a replacement. Add and Stop also finish through here, so they leave the
// same empty answer.
void frmSpellCheckWord::cmdIgnore_Click()
{
    StopLoading = true;
    ReplacementWord.clear();
    txtReplace->clear();
    accept();
}

void frmSpellCheckWord::cmdAdd_Click()
{
    StopLoading = true;
    try {
        // The word added is the one that was not found, not the text in the replacement box.
        // Whether or not adding succeeds, the dialog then closes with the word unchanged.
        sources().add(txtBadWord->text());
    } catch (const db::Error &e) {
        tellDatabaseFailure(e);
    }
    cmdIgnore_Click();
}

void frmSpellCheckWord::cmdStopSpellCheck_Click()
{
    // Set before the dialog closes, so the flag is already true when control returns to whoever
    // opened it.
    core::state().handover.SpellCheckStop = true;
    cmdIgnore_Click();
}

void frmSpellCheckWord::cmdOptions_Click()
{
    // Opened modally, so the word waits until the dictionary window has been closed.
    ui::showModal(ui::form<frmSpellCheckOptions>());
}

void frmSpellCheckWord::LdVal_Change()
{
    recomputeMatches();
}

void frmSpellCheckWord::LdVal_Scroll()
{
    // Only the number follows the drag here; the matches are rebuilt by LdVal_Change.
    lblLDVal->setText(QString::number(LdVal->value()));
}

void frmSpellCheckWord::hideEvent(QHideEvent *event)
{
    // Hiding is common to every way out, the title bar's close button included, so a loading loop
    // still running is told to stop even when no button was pressed.
    StopLoading = true;
    allowDictionaryByRight();
    QDialog::hideEvent(event);
}

void frmSpellCheckWord::tellDatabaseFailure(const std::exception &e)
{
    ui::msgBox(errors::logged(this, e), ui::Ok | ui::Critical, QStringLiteral("Radiology"));
}
