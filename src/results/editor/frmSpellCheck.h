#pragma once
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class RichTextBox;

// The spell check on a text box of its own: "Check Spelling" walks txtText as the result window's
// check does, showing each word and whether it was found, and the window closes when the walk
// has ended. "Options" opens the dictionary's loading window beside it.
class frmSpellCheck : public QDialog
{
    Q_OBJECT
public:
    explicit frmSpellCheck(QWidget *parent = nullptr);

    void CheckSpelling();

    RichTextBox *txtText = nullptr;
    QPushButton *cmdSpellCheck = nullptr;
    QPushButton *cmdOptions = nullptr;
    QGroupBox *fraChecking = nullptr;
    QCheckBox *chkStop = nullptr;
    QLineEdit *txtCheckWord = nullptr;
    QLabel *lblFound = nullptr;
    QGroupBox *fraDone = nullptr;
    QTimer *tmrDone = nullptr;
    QTimer *tmrStartSpell = nullptr;

    void cmdSpellCheck_Click();
    void cmdOptions_Click();
    void tmrStartSpell_Timer();

private:
    void buildUi();
};
