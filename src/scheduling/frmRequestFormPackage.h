#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// Pending package-charge and prepaid requests, with the printing of their request forms.
class frmRequestFormPackage : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmRequestFormPackage() : PlaceholderWindow(QStringLiteral("frmRequestFormPackage")) {}
    void Form_Load() override {}

    QString Mode;   // "CLINICAL_MODULE" for package charges, "PREPAID_MODULE" for prepaid requests
};
