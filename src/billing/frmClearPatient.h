#pragma once
#include "platform/ui/PlaceholderWindow.h"

// The patient clearance window. Until it is built it holds the admission number its opener
// writes before showing it.
class frmClearPatient : public ui::PlaceholderWindow
{
public:
    frmClearPatient() : PlaceholderWindow(QStringLiteral("frmClearPatient")) {}

    QString IdNum;
};
