#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// The users' action logs: search by user and dates, and print.
class frmUserLogs : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmUserLogs() : PlaceholderWindow(QStringLiteral("frmUserLogs")) {}
    void Form_Load() override {}
};
