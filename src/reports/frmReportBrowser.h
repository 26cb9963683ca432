#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// The report browser, open beside the main window.
class frmReportBrowser : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmReportBrowser() : PlaceholderWindow(QStringLiteral("frmReportBrowser")) {}
    void Form_Load() override {}
};
