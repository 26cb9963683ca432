#pragma once
#include "platform/ui/PlaceholderWindow.h"

// The wasted-films window of one request; it records the waste itself when it is built. Until
// then it holds the request number its opener writes.
class frmFilmsWasteEntry : public ui::PlaceholderWindow
{
public:
    frmFilmsWasteEntry() : PlaceholderWindow(QStringLiteral("frmFilmsWasteEntry")) {}

    QString RequestNum;
};
