// What the start-up asks of the setup record and colour parts of the program. Each does nothing
// until the part it belongs to is in place; the start-up already calls it at its place in the order.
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
