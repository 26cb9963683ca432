/*
 * Runs a spell check over the window's own text box and shows its progress. The button and the
 * start timer both lead to CheckSpelling, which hands the text, the shared word dialog and three
 * callbacks to spelling::checkSpelling. Two callbacks show the current word and its outcome, and
 * the third passes the Stop tick back to the walk. The call returns when the walk is over, and the
 * window is then unloaded.
 */
#include "results/editor/frmSpellCheck.h"
#include "results/editor/SpellCheckRun.h"
#include "results/editor/frmSpellCheckOptions.h"
#include "results/editor/frmSpellCheckWord.h"

#include "platform/ui/Guard.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/Windows.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

frmSpellCheck::frmSpellCheck(QWidget *parent) : QDialog(parent)
{
    buildUi();
    ui::connect(cmdSpellCheck, &QPushButton::clicked, this, &frmSpellCheck::cmdSpellCheck_Click);
    ui::connect(cmdOptions, &QPushButton::clicked, this, &frmSpellCheck::cmdOptions_Click);
    ui::connect(tmrStartSpell, &QTimer::timeout, this, &frmSpellCheck::tmrStartSpell_Timer);
}

void frmSpellCheck::buildUi()
{
    setObjectName(QStringLiteral("frmSpellCheck"));
    setWindowTitle(QStringLiteral("TAVEMO Spell Check"));
    txtText = new RichTextBox(this);
    txtText->setObjectName(QStringLiteral("txtText"));
    cmdSpellCheck = new QPushButton(QStringLiteral("Check Spelling"), this);
    cmdSpellCheck->setObjectName(QStringLiteral("cmdSpellCheck"));
    cmdOptions = new QPushButton(QStringLiteral("Options"), this);
    cmdOptions->setObjectName(QStringLiteral("cmdOptions"));

    fraChecking = new QGroupBox(this);
    fraChecking->setObjectName(QStringLiteral("fraChecking"));
    chkStop = new QCheckBox(QStringLiteral("Stop"), fraChecking);
    // Ticked while the check runs, to stop it.
    ui::takesInputDuringCommands(*chkStop);
    chkStop->setObjectName(QStringLiteral("chkStop"));
    txtCheckWord = new QLineEdit(fraChecking);
    txtCheckWord->setObjectName(QStringLiteral("txtCheckWord"));
    // Read-only because the box only displays the word that the walk is at.
    txtCheckWord->setReadOnly(true);
    lblFound = new QLabel(QStringLiteral("()"), fraChecking);
    lblFound->setObjectName(QStringLiteral("lblFound"));
    auto *checking = new QHBoxLayout(fraChecking);
    checking->addWidget(chkStop);
    checking->addWidget(new QLabel(QStringLiteral("Checking Word:"), fraChecking));
    checking->addWidget(txtCheckWord);
    checking->addWidget(lblFound);
    fraChecking->setVisible(false);

    fraDone = new QGroupBox(this);
    fraDone->setObjectName(QStringLiteral("fraDone"));
    auto *done = new QHBoxLayout(fraDone);
    done->addWidget(new QLabel(QStringLiteral("Spell Check done."), fraDone));
    fraDone->setVisible(false);
    tmrDone = new QTimer(this);
    tmrDone->setInterval(1000);
    tmrStartSpell = new QTimer(this);
    // The interval only sets the delay; the constructor does not start the timer.
    tmrStartSpell->setInterval(200);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdSpellCheck);
    buttons->addWidget(cmdOptions);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(txtText, 1);
    layout->addWidget(fraChecking);
    layout->addWidget(fraDone);
    layout->addLayout(buttons);
    resize(560, 420);
}

void frmSpellCheck::CheckSpelling()
{
    fraChecking->setVisible(true);
    // The button stays off during the walk so that a second check cannot be started from it over
    // the same text.
    cmdSpellCheck->setEnabled(false);
    // A tick left from an earlier run would stop this one at its first question, so it is cleared
    // before the walk begins.
    chkStop->setChecked(false);
    spelling::checkSpelling(
        *txtText, ui::form<frmSpellCheckWord>(),
        {[this](const QString &word) { txtCheckWord->setText(word); },
         [this](std::optional<bool> found) {
             // The result has three states: no value blanks the label while the outcome is open,
             // true shows "Found" and false shows "Not Found".
             lblFound->setText(!found ? QString() : *found ? QStringLiteral("Found") : QStringLiteral("Not Found"));
         },
         [this] { return chkStop->isChecked(); }});
    fraChecking->setVisible(false);
    fraDone->setVisible(true);
    cmdSpellCheck->setEnabled(true);
    // Unloading comes last, after the controls have been put back, and nothing of the window is
    // used after it.
    ui::unload(*this);
}

void frmSpellCheck::cmdSpellCheck_Click()
{
    CheckSpelling();
}

void frmSpellCheck::cmdOptions_Click()
{
    ui::show(ui::form<frmSpellCheckOptions>());
}

void frmSpellCheck::tmrStartSpell_Timer()
{
    // A QTimer repeats until stopped. It is stopped before the check because the check can let
    // events through, and another timeout 200 ms later would start a second walk inside the first.
    tmrStartSpell->stop();
    CheckSpelling();
}
