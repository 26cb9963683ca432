#include "shell/frmStandBy.h"

#include "platform/ui/WindowCaption.h"

#include "core/State.h"
#include "platform/errors/ErrorReport.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Guard.h"
#include "security/ColorScheme.h"
#include "shell/frmMain.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The colours the lock screen is designed with; the user's colour scheme replaces them.
const QColor DesignBack(0xE0, 0xE0, 0xE0);
const QColor DesignBand(0x00, 0x00, 0x80);
const QColor DesignOther(0xFF, 0xFF, 0xFF);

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
    // No title bar shows it; the task bar and the window list name the window by it.
    ui::setHeading(*this, *Label3);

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
    const std::optional<security::ColorScheme> scheme = security::ColorScheme::load(core::state().setup);
    if (!scheme)
        return;
    scheme->applyBack({this});
    scheme->applyBand({Label1, lblUser});
    scheme->applyOther({Label1, lblUser});
}

// The user is logged off, and the same or another user logs in; a log-in that is cancelled or
// refused ends the program. The windows of the log-in close first as their own Close does: one
// that asks and is answered No keeps the user logged in, and the lock screen stays. While the
// database cannot be reached nobody can be checked: the user, logged off, is told so and the
// lock screen stays, and the same click logs in once the server is back.
void frmStandBy::cmdChangeUser_Click()
{
    frmMain &main = ui::form<frmMain>();
    if (!main.LogOff(frmMain::LogOffBy::User))
        return;
    QString why;
    if (!main.OpenForNextLogIn(why)) {
        ui::msgBox(QStringLiteral("The database cannot be reached, so nobody can log in now.\n\n") + why
                       + QStringLiteral("\n\nYou are logged off. Press \"Login / Log Out\" again once the database "
                                        "is back, or tell the IT department if it stays away."),
                   ui::Ok | ui::Exclamation, QString::fromLatin1(errors::ErrorTitle));
        return;
    }
    leave();
    main.LogInAfterLogOff();
}

// Ends the program at once: no update, no log-off, no question.
void frmStandBy::cmdExit_Click()
{
    leave();
    ui::form<frmMain>().EndProgram();
}

void frmStandBy::dismiss()
{
    leave();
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
