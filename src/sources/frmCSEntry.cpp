/*
 * Sets the shared supply request window up for the supply variant.
 */
#include "sources/frmCSEntry.h"

frmCSEntry::frmCSEntry(QWidget *parent)
    : SupplyRequestWindow(SupplyRequestVariant::supply(), QStringLiteral("frmCSEntry"),
                          QStringLiteral("CSS Request Entry"), parent)
{
}
