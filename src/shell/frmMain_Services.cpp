// What the start-up, the log-in and the log-off ask of the setup record, timer, doctor, colour and
// update parts of the program. Each does nothing until the part it belongs to is in place; the
// start-up already calls it at its place in the order.
#include "shell/frmMain.h"

#include "core/State.h"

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

// The current department's default radiologist.
void frmMain::LoadDefaultRadiologist()
{
}

// The doctor record of the logged-in employee, when he has exactly one.
void frmMain::GetDoctorOfUser()
{
}

void frmMain::ClearDoctorUser()
{
    core::Session &session = core::state().session;
    session.UserDoctorID.clear();
    session.UserDoctorName.clear();
    session.UserDoctorEmployeeID.clear();
    session.UserDoctorEmployeeName.clear();
}

// The update batch an administrator may have left for the workstations, run as the program ends.
void frmMain::RunProgramUpdate()
{
}
