#include "shell/frmStandBy.h"

#include "core/State.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/Guard.h"
#include "shell/frmMain.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The colours the lock screen is designed with; a stored colour scheme replaces them.
const QColor DesignBack(0xE0, 0xE0, 0xE0);
const QColor DesignBand(0x00, 0x00, 0x80);
const QColor DesignOther(0xFF, 0xFF, 0xFF);

// A stored colour is the old runtime's number, 0xBBGGRR; one that is not a number keeps the
// design's colour.
QColor storedColor(const QString &key, const QColor &design)
{
    const QString defaultText = QString::number(design.red() | design.green() << 8 | design.blue() << 16);
    bool ok = false;
    const qlonglong value = settings::GetSetting(QStringLiteral("TavemoColor"), QStringLiteral("FormColor"), key, defaultText)
                                .trimmed()
                                .toLongLong(&ok);
    if (!ok)
        return design;
    return QColor(int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF));
}

void paint(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

frmStandBy::frmStandBy(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint)
{
    buildUi();
    connectSignals();
}

void frmStandBy::buildUi()
{
    setObjectName(QStringLiteral("frmStandBy"));
    setModal(true);
    fraDetail = new QGroupBox(this);
    Label3 = new QLabel(QStringLiteral("STAND-BY MODE"), fraDetail);
    Label3->setAlignment(Qt::AlignCenter);
    QFont big = Label3->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    Label3->setFont(big);
    (new QVBoxLayout(fraDetail))->addWidget(Label3);

    Label1 = new QLabel(QStringLiteral("SYSTEM IDLE Auto-Lock"), this);
    lblUser = new QLabel(QStringLiteral("User Initials"), this);
    for (QLabel *label : {Label1, lblUser}) {
        label->setAlignment(Qt::AlignCenter);
        label->setMargin(4);
        paint(label, QPalette::Window, DesignBand);
        paint(label, QPalette::WindowText, DesignOther);
    }

    cmdOK = new QPushButton(QStringLiteral("&Unlock"), this);
    cmdOK->hide();
    cmdChangeUser = new QPushButton(QStringLiteral("&Login / Log Out"), this);
    cmdExit = new QPushButton(QStringLiteral("&Exit Program"), this);
    cmdChangeUser->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *b : {cmdOK, cmdChangeUser, cmdExit})
        buttons->addWidget(b);
    buttons->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraDetail);
    layout->addWidget(Label1);
    layout->addWidget(lblUser);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    paint(this, QPalette::Window, DesignBack);
}

void frmStandBy::connectSignals()
{
    ui::connect(cmdChangeUser, &QPushButton::clicked, this, &frmStandBy::cmdChangeUser_Click);
    ui::connect(cmdExit, &QPushButton::clicked, this, &frmStandBy::cmdExit_Click);
}

void frmStandBy::Form_Load()
{
    m_leaving = false;
    if (core::state().setup.SetupColorScheme)
        applyColorScheme();
    lblUser->setText(QStringLiteral("Current User Initials: ") + core::state().session.CurrentUser.Initial);
    // Centred over the main window it locks.
    if (ui::isLoaded<frmMain>()) {
        adjustSize();
        const QWidget &owner = ui::form<frmMain>();
        move(owner.geometry().center() - rect().center());
    }
}

void frmStandBy::applyColorScheme()
{
    paint(this, QPalette::Window, storedColor(QStringLiteral("BackColor"), DesignBack));
    const QColor band = storedColor(QStringLiteral("BandColor"), DesignBand);
    const QColor other = storedColor(QStringLiteral("OtherColor"), DesignOther);
    for (QLabel *label : {Label1, lblUser}) {
        paint(label, QPalette::Window, band);
        paint(label, QPalette::WindowText, other);
    }
}

// The same or another user logs in; a log-in that fails or is cancelled ends the program.
void frmStandBy::cmdChangeUser_Click()
{
    leave();
    ui::form<frmMain>().Logout(false);
}

// Ends the program at once: no update, no log-off, no question.
void frmStandBy::cmdExit_Click()
{
    leave();
    ui::form<frmMain>().EndProgram();
}

void frmStandBy::leave()
{
    m_leaving = true;
    ui::unload(*this);
}

void frmStandBy::reject()
{
    if (m_leaving)
        QDialog::reject();
}

void frmStandBy::closeEvent(QCloseEvent *event)
{
    if (m_leaving)
        QDialog::closeEvent(event);
    else
        event->ignore();
}
