#pragma once
#include "reports/DateRangeTwin.h"

class QLabel;
class QLineEdit;

// "Doctor PF Report": a doctor's professional fees over a period ("DOCTORPF"); an empty doctor
// code is every doctor's.
class frmDateRangeWithID : public frmDateRangeTwin
{
    Q_OBJECT
public:
    explicit frmDateRangeWithID(QWidget *parent = nullptr);

    QLabel *Label2 = nullptr;
    QLineEdit *txtDoctorID = nullptr;

protected:
    QString filterText() const override;
};
