#include "shell/frmMain.h"
#include "support/TestFrame.h"
