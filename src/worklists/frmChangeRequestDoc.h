#pragma once
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <memory>
#include <vector>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace shell { class DepartmentOptions; }
namespace ui { class RecordPick; class LookedUpCodes; }

// "Modify Requesting Doctor": a request of one of the user's departments found by its charge-slip
// or receipt number, and its requesting doctor changed, a doctor on file or one written in (code
// "0"), with the change in the audit log.
class frmChangeRequestDoc : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmChangeRequestDoc(QWidget *parent = nullptr);
    ~frmChangeRequestDoc() override;
    void Form_Load() override;

    std::vector<QRadioButton *> optDepartment;   // index 0 unused
    QLineEdit *Text1 = nullptr;
    QPushButton *cmdSearch = nullptr;
    QLineEdit *Text2 = nullptr;
    QLineEdit *Text3 = nullptr;
    QLineEdit *Text4 = nullptr;
    QLineEdit *txtDoctorID = nullptr;
    QLineEdit *txtDoctor = nullptr;
    QPushButton *cmdDoctor = nullptr;
    QPushButton *cmbSave = nullptr;

    void LoadDepartmentOptions();
    void cmdSearch_Click();
    void cmdDoctor_Click();
    void cmbSave_Click();

private:
    std::unique_ptr<shell::DepartmentOptions> m_departments;
    // The number Search found: Save changes that request.
    std::unique_ptr<ui::RecordPick> m_request;   // the request number found
    std::unique_ptr<ui::LookedUpCodes> m_doctor;  // the doctor's code, with the name its look-up brings
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
