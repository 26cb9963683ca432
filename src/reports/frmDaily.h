#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// The daily (24-hour) reports; the report comes from the hand-over value DailyReportCode.
class frmDaily : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmDaily() : PlaceholderWindow(QStringLiteral("frmDaily")) {}
    void Form_Load() override {}
};
