#pragma once
#include "platform/ui/PlaceholderWindow.h"

// The request cancellation window. Until it is built it holds what the main window's
// cancellation gate writes before showing it, and the two checks the gate asks of it.
class frmCancellation : public ui::PlaceholderWindow
{
public:
    frmCancellation() : PlaceholderWindow(QStringLiteral("frmCancellation")) {}

    QString RequestNum;
    QString chargeslip;            // the request's reference (charge-slip) number
    QString RequestNums;           // the request numbers chosen in the request pick list, "|"-joined

    // True when the revenue code is on file without a department code.
    bool CheckDeptCodeisSet(const QString &revenueID) const;
    // True when the patient's charges may still be cancelled: billing has not closed the
    // admission or registration.
    bool CanCancelBilled(const QString &idNum) const;
};
