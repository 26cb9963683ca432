/*
 * Checks the spelling of the interpretation: the button starts a 200 ms timer, and its timeout
 * runs the check, with a Stop box on show until the check ends.
 */
#include "results/entry/frmResultEntry.h"

#include "results/editor/SpellCheckRun.h"
#include "results/editor/frmSpellCheckWord.h"

#include "platform/ui/Guard.h"
#include "platform/ui/RichTextBox.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

void frmResultEntry::buildSpellCheckRun(QBoxLayout *row)
{
    chkStop = new QCheckBox(QStringLiteral("Stop"), this);
    // Ticked while the check runs, to stop it.
    ui::takesInputDuringCommands(*chkStop);
    chkStop->setObjectName(QStringLiteral("chkStop"));
    chkStop->hide();
    row->addWidget(chkStop);
    txtCheckWord = new QLineEdit(this);
    txtCheckWord->setObjectName(QStringLiteral("txtCheckWord"));
    txtCheckWord->hide();
    tmrStartSpell = new QTimer(this);
    tmrStartSpell->setInterval(200);
    ui::connect(Spellcheck, &QPushButton::clicked, this, &frmResultEntry::Spellcheck_Click);
    ui::connect(tmrStartSpell, &QTimer::timeout, this, &frmResultEntry::tmrStartSpell_Timer);
}

void frmResultEntry::Spellcheck_Click()
{
    tmrStartSpell->start();
}

void frmResultEntry::tmrStartSpell_Timer()
{
    // A QTimer repeats until stopped, so without this a check lasting over 200 ms could be started
    // again by the next tick.
    tmrStartSpell->stop();
    CheckSpelling();
}

void frmResultEntry::CheckSpelling()
{
    // A tick left from the last run would end this one at once.
    chkStop->setChecked(false);
    chkStop->show();
    spelling::checkSpelling(*txtInterpretation, ui::form<frmSpellCheckWord>(),
                            {[this](const QString &word) { txtCheckWord->setText(word); }, {},
                             [this] { return chkStop->isChecked(); }});
    chkStop->hide();
}
