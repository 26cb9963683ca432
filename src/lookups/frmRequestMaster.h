#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// The "Requests Master File" pick list of the current department's patients with requests.
// Until the pick list is built it keeps the contract its callers rely on: SearchCriteria is
// written before it loads, loading resets Valid and ResultCode, and a choice leaves Valid,
// ResultCode (the patient's code), RecordName and RadCode (the doctor filter) readable.
class frmRequestMaster : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmRequestMaster() : PlaceholderWindow(QStringLiteral("frmRequestMaster")) {}
    void Form_Load() override;

    QString SearchCriteria;
    bool Valid = false;
    QString ResultCode;
    QString RecordName;
    QString RadCode;
};
