#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// The request status list ("Request Status").
class frmRequestStatus : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmRequestStatus() : PlaceholderWindow(QStringLiteral("frmRequestStatus")) {}
    void Form_Load() override {}
};
