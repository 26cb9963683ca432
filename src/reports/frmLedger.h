#pragma once
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace shell { class DepartmentOptions; }

// "Patient's Ledger": the department's charges of one admission or visit of one patient, found
// through the patient picker. With "Include &Payment" ticked, View previews the statement of
// account (charges, doctors' fees and payments) over the window; unticked, it prepares the
// department ledger, closes the window and leaves the ledger's report window on screen. Under
// unified sections the row of department options switches the program's current department.
class frmLedger : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmLedger(QWidget *parent = nullptr);
    ~frmLedger() override;

    void Form_Load() override;

    // Stored for callers; the window itself does not read it.
    bool SearchNow = false;

    // Fills the name, company, room and rate from the hospital number and admission boxes; the
    // boxes keep what they showed when the two numbers find no account.
    void loadPatientDetails();

    void cmdSearch_Click();
    void cmdView_Click();
    void cmdClose_Click();

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    std::vector<QRadioButton *> optDepartment;   // 1 to 11; element 0 is null
    QLineEdit *txtSearch = nullptr;
    QPushButton *cmdSearch = nullptr;
    QLineEdit *txtIDNum = nullptr;
    QLineEdit *txtHospNum = nullptr;
    QLineEdit *txtName = nullptr;
    QLineEdit *txtRoom = nullptr;
    QLineEdit *txtRoomRate = nullptr;
    QLineEdit *txtCompany = nullptr;
    QCheckBox *chkPayment = nullptr;
    QPushButton *cmdView = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void buildUi();
    void ShowStatementOfAccount();
    void ShowDepartmentLedger();
    // Runs a command of the window; a failure is told by its description and the window stays.
    void attempt(const std::function<void()> &work);

    std::unique_ptr<shell::DepartmentOptions> m_departments;
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
