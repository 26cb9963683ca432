// The steps between a main-window command and another department's window: they pick the record
// to work on, check it, and hand it over.
#include "shell/frmMain.h"

void frmMain::cmdCharge_Click()
{
}

void frmMain::OpenRequestCancellation()
{
}

void frmMain::AdjustFilms()
{
}

void frmMain::OpenBorrow()
{
}

void frmMain::OpenFormattedResultInquiry()
{
}

void frmMain::OpenDischargeNotices()
{
}

void frmMain::GetResultFormat(const QString &)
{
}
