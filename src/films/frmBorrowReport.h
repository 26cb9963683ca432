#pragma once
#include "films/LendingReportWindow.h"

// "Borrowed Films Report Options": the films still out on loan, in the order the user picks. The
// report browser shows it modally and sets nothing.
class frmBorrowReport : public LendingReportWindow
{
    Q_OBJECT
public:
    explicit frmBorrowReport(QWidget *parent = nullptr);
};
