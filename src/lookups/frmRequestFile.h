#pragma once
#include "lookups/PatientFileList.h"

// "Requests File": the pick list of one patient's requests in the current department, the second
// step of the request pick. ResultCode is the chosen request number; Select right after opening
// takes the first line.
class frmRequestFile : public lookups::PatientFileList
{
    Q_OBJECT
public:
    explicit frmRequestFile(QWidget *parent = nullptr);

protected:
    void applyColorScheme() override;
    db::Recordset lines() override;
    std::vector<int> columnWidths() const override;
};
