#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// The request monitoring worklist ("Patients Requests Monitoring "), open beside the main
// window.
class frmStatusPatientList : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmStatusPatientList() : PlaceholderWindow(QStringLiteral("frmStatusPatientList")) {}
    void Form_Load() override {}
};
