#pragma once
#include "platform/ui/PlaceholderWindow.h"

// "Returned Films Report Options": prints the returned-films report from its own options. The
// report browser shows it modally and sets nothing.
class frmReturnReport : public ui::PlaceholderWindow
{
public:
    frmReturnReport() : PlaceholderWindow(QStringLiteral("frmReturnReport")) {}
};
