#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// The prompt for the hospital's out-patient password ("ENTER PASSWORD :"). Each showing starts
// refused, so a prompt closed without a password never passes on an earlier showing's answer.
class frmAccess : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmAccess() : PlaceholderWindow(QStringLiteral("frmAccess")) {}
    void Form_Load() override { CanAccess = false; }

    bool CanAccess = false;   // true when the typed password was the hospital's
};
