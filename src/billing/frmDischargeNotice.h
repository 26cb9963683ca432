#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// The list of discharge notices. Until it is built it keeps its opener's contract: every showing
// starts with Valid false; a patient chosen who has no pending request leaves Valid true and
// IdNum (the admission number) readable after it closes.
class frmDischargeNotice : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmDischargeNotice() : PlaceholderWindow(QStringLiteral("frmDischargeNotice")) {}
    void Form_Load() override
    {
        Valid = false;
        IdNum.clear();
    }

    bool Valid = false;
    QString IdNum;
};
