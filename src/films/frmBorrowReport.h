#pragma once
#include "platform/ui/PlaceholderWindow.h"

// "Borrowed Films Report Options": prints the borrowed-films report from its own options. The
// report browser shows it modally and sets nothing.
class frmBorrowReport : public ui::PlaceholderWindow
{
public:
    frmBorrowReport() : PlaceholderWindow(QStringLiteral("frmBorrowReport")) {}
};
