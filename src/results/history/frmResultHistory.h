#pragma once
#include "results/history/ResultListWindow.h"

#include <memory>

namespace shell { class DepartmentOptions; }

// "<kind> Result History ( <patient> )": the drafts kept of one request of the department, and
// the text of the one double-clicked. A department option makes that department current (with
// its setup) and lists the request's drafts there.
class frmResultHistory : public results::ResultListWindow
{
    Q_OBJECT
public:
    explicit frmResultHistory(QWidget *parent = nullptr);
    ~frmResultHistory() override;

    QString HospNum;
    QString PatientName;
    QString DraftVerified;
    QString RequestNum;

    void Form_Load() override;
    void ShowPrevious();
    void grdList_DblClick();

private:
    std::unique_ptr<shell::DepartmentOptions> m_departments;
    // The department listed: the result window's, then the option's.
    QString m_revenueId;
};
