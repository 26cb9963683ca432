#pragma once
#include "reports/DateRangeTwin.h"

// "Doctor PF Report": the doctors' professional fees of a period, of the doctor whose code is
// typed, or of every doctor when none is.
class frmDateRangeWithID : public DateRangeTwin
{
    Q_OBJECT
public:
    explicit frmDateRangeWithID(QWidget *parent = nullptr);

    QLineEdit *txtDoctorID = nullptr;
};
