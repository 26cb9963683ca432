#pragma once
#include "lookups/PatientFileList.h"

class QFrame;
class QLabel;

// "Results File": the pick list of one patient's results in the current department, the second
// step of the result pick; RadCode (the request master's radiologist filter) narrows it. Each
// line is coloured by its status (column 11: 1 draft, 2 verified, 3 and above released), and
// Select right after opening takes the last line. ResultCode is the chosen request number.
// FormTitle is kept for the caller and shows nowhere.
class frmResultsFile : public lookups::PatientFileList
{
    Q_OBJECT
public:
    explicit frmResultsFile(QWidget *parent = nullptr);

    static constexpr int StatusColumn = 11;

    QString RadCode;
    QString FormTitle;

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;

protected:
    void applyColorScheme() override;
    db::Recordset lines() override;
    std::vector<int> columnWidths() const override;
    void afterLoad() override;

private:
    void colorLines();
};
