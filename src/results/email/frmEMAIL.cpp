/*
 * Lays out the address boxes and keeps list separators from being typed into them. The dialog
 * filters the events of the four address boxes, asks txtEmailAdd_KeyPress about each key press,
 * and swallows the key when that refuses it.
 */
#include "results/email/frmEMAIL.h"

#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmEMAIL::frmEMAIL(QWidget *parent) : QDialog(parent)
{
    buildUi();
}

void frmEMAIL::buildUi()
{
    setWindowTitle(QStringLiteral(" "));
    auto *column = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    const char *const labels[] = {"E-mail :", "Alternate E-mail1 :", "Alternate E-mail2 :", "Alternate E-mail3 :"};
    // The labels are matched to the boxes by position, so the label list needs an entry for every
    // element of txtEmailAdd. The charge slip box below gets no filter and takes any character.
    for (std::size_t i = 0; i < txtEmailAdd.size(); ++i) {
        txtEmailAdd[i] = new QLineEdit(this);
        txtEmailAdd[i]->setObjectName(QStringLiteral("txtEmailAdd%1").arg(i));
        txtEmailAdd[i]->installEventFilter(this);
        form->addRow(QLatin1String(labels[i]), txtEmailAdd[i]);
    }
    column->addLayout(form);
    auto *slip = new QGroupBox(QStringLiteral("Use ChargeSlip"), this);
    auto *slipLayout = new QVBoxLayout(slip);
    txtEmailChargeSlip = new QLineEdit(slip);
    txtEmailChargeSlip->setObjectName(QStringLiteral("txtEmailChargeSlip"));
    slipLayout->addWidget(txtEmailChargeSlip);
    column->addWidget(slip);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOkEmailAdds = new QPushButton(QStringLiteral("OK"), this);
    cmdCancelOK = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(cmdOkEmailAdds);
    buttons->addWidget(cmdCancelOK);
    column->addLayout(buttons);
}

// Compares the key's whole text, so keys that type nothing, such as the arrows, pass.
bool frmEMAIL::txtEmailAdd_KeyPress(const QString &typed)
{
    if (typed != QLatin1String(";") && typed != QLatin1String(","))
        return false;
    ui::msgBox(QStringLiteral("Comma (,) and semecolon (;) are not allowed in email addresses."),
               ui::Ok | ui::Critical, QStringLiteral("Validate Email Address"));
    return true;
}

bool frmEMAIL::eventFilter(QObject *watched, QEvent *event)
{
    // The order matters: the event may be cast to a key event only once its type is known, and the
    // message may appear only for an address box. Returning true keeps the character out of the
    // box.
    if (event->type() == QEvent::KeyPress
        && std::find(txtEmailAdd.begin(), txtEmailAdd.end(), watched) != txtEmailAdd.end()
        && txtEmailAdd_KeyPress(static_cast<QKeyEvent *>(event)->text()))
        return true;
    return QDialog::eventFilter(watched, event);
}
