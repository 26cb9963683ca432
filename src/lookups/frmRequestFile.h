#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// The "Requests File" pick list of one patient's requests in the current department. Until it
// is built it keeps its callers' contract: HospNum and PatientName are written before it loads;
// loading resets Valid; a choice leaves Valid and ResultCode (the request number) readable.
class frmRequestFile : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmRequestFile() : PlaceholderWindow(QStringLiteral("frmRequestFile")) {}
    void Form_Load() override;

    QString HospNum;
    QString PatientName;
    bool Valid = false;
    QString ResultCode;
};
