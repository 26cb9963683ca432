#pragma once
#include "films/LendingReportWindow.h"

// "Returned Films Report Options": the loans whose films came back, in the order the user picks.
// The report browser shows it modally and sets nothing.
class frmReturnReport : public LendingReportWindow
{
    Q_OBJECT
public:
    explicit frmReturnReport(QWidget *parent = nullptr);
};
