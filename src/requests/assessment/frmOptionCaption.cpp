/*
 * Asks for one line of text and hands it to the caller in Answer, beside the dialog's accepted or
 * rejected result.
 */
#include "requests/assessment/frmOptionCaption.h"

#include "platform/errors/ErrorReport.h"
#include "platform/ui/Guard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmOptionCaption::frmOptionCaption(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QString::fromLatin1(errors::ErrorTitle));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Set option description :"), this));
    txtCaption = new QLineEdit(this);
    layout->addWidget(txtCaption);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    ui::connect(cmdOK, &QPushButton::clicked, this, [this] {
        // An OK on an empty box also leaves Answer empty, so only the dialog's result tells it
        // from Cancel.
        Answer = txtCaption->text();
        accept();
    });
    ui::connect(cmdCancel, &QPushButton::clicked, this, [this] {
        Answer.clear();
        reject();
    });
}

void frmOptionCaption::Form_Load()
{
    // Escape and the title bar's close button skip cmdCancel's handler, so Answer has to be empty
    // before the dialog runs.
    Answer.clear();
    txtCaption->clear();
}
