#pragma once
#include "platform/ui/PlaceholderWindow.h"

// The company-fund view of a visit ("Viewing"). Until it is built it holds the patient an opener
// hands it.
class frmPDAF : public ui::PlaceholderWindow
{
public:
    frmPDAF() : PlaceholderWindow(QStringLiteral("frmPDAF")) {}

    QString HospNum;
    QString IdNum;
};
