// The main window's polling timers, its notices and the lock. The timers exist from the start and
// stay stopped until the polls behind them are in place.
#include "shell/frmMain.h"

#include <QTimer>

void frmMain::CreateTimers()
{
    const auto timer = [this](int interval) {
        auto *t = new QTimer(this);
        t->setInterval(interval);
        return t;
    };
    tmrTimer = timer(60000);
    tmrNotice = timer(60000);
    tmrAppointment = timer(60000);
    tmrMerlin = timer(60000);
    tmrLight = timer(1000);
    tmrLightRequest = timer(1000);
    TimerLightAppt = timer(1000);
    tmrIdle = timer(1000);
    tmrHolidayNotice = timer(1000);
    tmrOPDComm = timer(60000);
}

void frmMain::SetTimers(bool)
{
}

void frmMain::CheckTimers()
{
}

void frmMain::CheckHoliday()
{
}

void frmMain::tmrNotice_Timer()
{
}

void frmMain::mnuLock_Click()
{
}

// The update batch an administrator may have left for the workstations, run as the program ends.
void frmMain::RunProgramUpdate()
{
}
