#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// In-patient request entry.
class frmInPatient : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmInPatient() : PlaceholderWindow(QStringLiteral("frmInPatient")) {}
    void Form_Load() override {}
};
