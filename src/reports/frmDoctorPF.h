#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// Look-up of a doctor's professional fees ("Doctor Professional Fee").
class frmDoctorPF : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmDoctorPF() : PlaceholderWindow(QStringLiteral("frmDoctorPF")) {}
    void Form_Load() override {}
};
