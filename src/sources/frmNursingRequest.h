#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// The queue of requests the nursing stations sent.
class frmNursingRequest : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmNursingRequest() : PlaceholderWindow(QStringLiteral("frmNursingRequest")) {}
    void Form_Load() override {}
};
