// What the main window's buttons, menus and shortcut keys open.
#include "shell/frmMain.h"

void frmMain::cmdPendingReq_Click()
{
}
