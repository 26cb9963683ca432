#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// The cancellation of verified results ("Verified Result Cancellation"). The employee who passed
// the gate in front of it is the one who cancels: the logged-in user stays logged in.
class frmRequestNumEntry : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmRequestNumEntry() : PlaceholderWindow(QStringLiteral("frmRequestNumEntry")) {}
    void Form_Load() override {}

    QString CancelledBy;   // the employee code of who cancels, written by the gate
};
