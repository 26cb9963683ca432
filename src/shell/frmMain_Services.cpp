// What the start-up, the log-in and the log-off ask of the setup record, timer, colour and update
// parts of the program. Each does nothing until the part it belongs to is in place; the
// start-up already calls it at its place in the order.
#include "shell/frmMain.h"

// The department setup record of the current department; a department without one may end the
// start-up.
void frmMain::LoadStartupSetup()
{
}

void frmMain::ApplyColorScheme()
{
}

void frmMain::GetPhoto()
{
}

void frmMain::CheckHoliday()
{
}

void frmMain::SetTimers(bool)
{
}

void frmMain::CheckTimers()
{
}

// The update batch an administrator may have left for the workstations, run as the program ends.
void frmMain::RunProgramUpdate()
{
}
