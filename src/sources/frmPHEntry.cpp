/*
 * Sets up the shared supply request window with the pharmacy variant and its title.
 */
#include "sources/frmPHEntry.h"

frmPHEntry::frmPHEntry(QWidget *parent)
    : SupplyRequestWindow(SupplyRequestVariant::pharmacy(), QStringLiteral("frmPHEntry"),
                          QStringLiteral("Pharmacy Request Entry"), parent)
{
}
