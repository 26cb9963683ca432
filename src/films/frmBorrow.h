#pragma once
#include "platform/ui/PlaceholderWindow.h"

// The film-folder lending window. Until it is built it holds the request number its opener
// writes before showing it.
class frmBorrow : public ui::PlaceholderWindow
{
public:
    frmBorrow() : PlaceholderWindow(QStringLiteral("frmBorrow")) {}

    QString RequestNum;
};
