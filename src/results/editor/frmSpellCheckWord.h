#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;
class QTimer;

// "Check Word Spelling": one dialog for the whole run of the program. Spellcheck looks a word up;
// a word that is not known is put up here, and its suggestions load half a second later, so the
// dialog is on screen before the database is asked. Every button only hides the dialog, which
// hands control back to the run; ReplacementWord then says what to put in the word's place
// (empty: leave it). The lists keep the last word's state until the next suggestion load.
class frmSpellCheckWord : public QDialog
{
    Q_OBJECT
public:
    explicit frmSpellCheckWord(QWidget *parent = nullptr);

    // True when either dictionary knows the word. Otherwise the word waits in the dialog for the
    // caller to show it. A failing look-up is told and counts as not found.
    bool Spellcheck(const QString &word);
    void LoadSuggestions();

    QString ReplacementWord;

    QLineEdit *txtBadWord = nullptr;
    QLineEdit *txtReplace = nullptr;
    QListWidget *lstSuggestions = nullptr;
    QLabel *lblSoundex = nullptr;
    QLabel *lblLDVal = nullptr;
    QListWidget *lstLdMatches = nullptr;
    QScrollBar *LdVal = nullptr;
    QLabel *lblSugg = nullptr;
    QPushButton *cmdChange = nullptr;
    QPushButton *cmdIgnore = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdOptions = nullptr;
    QPushButton *cmdStopSpellCheck = nullptr;
    QTimer *tmrSuggest = nullptr;

    void lstSuggestions_DblClick();
    void lstLdMatches_Click();
    void lstLdMatches_DblClick();
    void cmdChange_Click();
    void cmdIgnore_Click();
    void cmdAdd_Click();
    void cmdStopSpellCheck_Click();
    void cmdOptions_Click();
    void LdVal_Change();
    void LdVal_Scroll();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void buildUi();
    void connectSignals();
    void allowDictionaryByRight();
    void recomputeMatches();
    void replaceWith(const QString &word);
    void tellDatabaseFailure(const std::exception &e);

    bool StopLoading = false;
};
