#pragma once
#include "reports/DateRangeTwin.h"

class QComboBox;

// "Procedure Report": radiation oncology's procedure reports over a period for one procedure
// type: the in-patients' ("RADONCOREPORT"), the out-patients' ("RADONCOREPORT_OUT") and the
// statistics ("RADONCOREPORTSTATISTICAL").
class frmDateRangeProcedure : public frmDateRangeTwin
{
    Q_OBJECT
public:
    explicit frmDateRangeProcedure(QWidget *parent = nullptr);

    QComboBox *cmbSearch = nullptr;

protected:
    QString filterText() const override;
    void loadFilter() override;
};
