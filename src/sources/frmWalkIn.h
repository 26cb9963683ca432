#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// The walk-in registration window. Until it is built it holds what its openers write: the patient
// picker's Add Walkin opens it with FromAssessment set. It registers nobody.
class frmWalkIn : public ui::PlaceholderWindow
{
public:
    frmWalkIn() : PlaceholderWindow(QStringLiteral("frmWalkIn")) {}

    bool FromAssessment = false;
};
