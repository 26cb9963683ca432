#pragma once
#include "results/history/ResultListWindow.h"

// "Previous Results ( <patient> )": the patient's stored results of every section, or of the
// department option chosen, and the text of the one double-clicked. One instance, beside the
// result windows; a result window of another patient loads it anew (Reload).
class frmPrevious : public results::ResultListWindow
{
    Q_OBJECT
public:
    explicit frmPrevious(QWidget *parent = nullptr);

    QString HospNum;
    QString PatientName;
    // The revenue code of the option chosen; empty while the options are not in use.
    QString DepartmentFilter;

    void Form_Load() override;
    // The options, the caption and the list, for the patient now set.
    void Reload();
    void ShowPrevious();
    void optDepartment_Click(int index);
    void grdList_DblClick();
};
