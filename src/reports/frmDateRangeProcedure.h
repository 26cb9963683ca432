#pragma once
#include "reports/DateRangeTwin.h"

class QComboBox;

// "Procedure Report": the radiation-oncology procedure reports of a period and one procedure
// type, for in-patients, for out-patients, or the statistical report; the report browser writes
// the code and shows the window modally.
class frmDateRangeProcedure : public DateRangeTwin
{
    Q_OBJECT
public:
    explicit frmDateRangeProcedure(QWidget *parent = nullptr);

    QComboBox *cmbSearch = nullptr;

protected:
    void loadFilter() override;
};
