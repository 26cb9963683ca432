/*
 * Form_Load arms a one-second timer, and its first tick stops the timer before closing the window,
 * because a repeating QTimer would otherwise go on firing.
 */
#include "shell/frmShow.h"

#include "platform/ui/Guard.h"

#include <QTimer>

frmShow::frmShow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmShow"));
    setWindowTitle(QStringLiteral("Form1"));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    ui::connect(Timer1, &QTimer::timeout, this, &frmShow::Timer1_Timer);
}

void frmShow::Form_Load()
{
    Timer1->setInterval(1000);
    Timer1->start();
}

void frmShow::Timer1_Timer()
{
    Timer1->stop();
    close();
}
