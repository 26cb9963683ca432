#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// The "Results File" pick list of one patient's results in the current department. Until it is
// built it keeps its callers' contract: HospNum, PatientName, RadCode and FormTitle are written
// before it loads; loading resets Valid; a choice leaves Valid and ResultCode (the result's
// request number) readable.
class frmResultsFile : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmResultsFile() : PlaceholderWindow(QStringLiteral("frmResultsFile")) {}
    void Form_Load() override;

    QString HospNum;
    QString PatientName;
    QString RadCode;
    QString FormTitle;
    bool Valid = false;
    QString ResultCode;
};
