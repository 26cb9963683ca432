#pragma once
#include "lookups/frmPatientList.h"
#include "platform/ui/FlexGrid.h"

#include <QPushButton>

// The patient list holding the one row a search would give, chosen with Select as the user
// chooses: only a choice made in the list's showing is handed back to its caller.
inline void choosePatient(frmPatientList &list, const QString &number, const QString &hospNum)
{
    list.flexMSHList->setCols(5);
    list.flexMSHList->setRows(2);
    list.flexMSHList->setTextMatrix(1, 0, number);
    list.flexMSHList->setTextMatrix(1, 1, hospNum);
    list.flexMSHList->setRow(1);
    list.cmdOK->click();
}
