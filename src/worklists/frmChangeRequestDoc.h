#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// Change of a request's requesting doctor ("Modify Requesting Doctor").
class frmChangeRequestDoc : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmChangeRequestDoc() : PlaceholderWindow(QStringLiteral("frmChangeRequestDoc")) {}
    void Form_Load() override {}
};
