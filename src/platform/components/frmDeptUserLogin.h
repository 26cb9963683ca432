#pragma once
#include "platform/components/LogInFields.h"
#include "platform/ui/Windows.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace components { class DeptUser; }

// The department-user component's log-in dialog, titled by the caller (Passwordtitle): one
// attempt with an employee code and password. OK hands the pair to the component and closes;
// Cancel closes with nobody logged in.
class frmDeptUserLogin : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmDeptUserLogin(QWidget *parent = nullptr);

    components::DeptUser *User = nullptr;   // the component that asks; written before each showing

    void Form_Load() override;

    QLineEdit *txtEmployeeCode = nullptr;
    QLineEdit *txtPassword = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void buildUi();
    void connectSignals();
    void cmdOK_Click();

    components::LogInFields m_fields;
};
