#pragma once
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <array>
#include <memory>

class FlexGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
namespace shell { class DepartmentOptions; }

// "Charge Slip Verification": what a charge slip holds, as the department database lists its
// lines. It writes nothing; under unified sections its department options switch the program's
// current department. Opened modally from the main window.
class frmVerifySlip : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmVerifySlip(QWidget *parent = nullptr);
    ~frmVerifySlip() override;

    void Form_Load() override;
    void cmdSearch_Click();
    void cmdReset_Click();
    void cmdClose_Click();

    QWidget *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    QLineEdit *txtRefNum = nullptr;
    QPushButton *cmdSearch = nullptr;
    QPushButton *cmdReset = nullptr;
    QPushButton *cmdClose = nullptr;
    FlexGrid *grdSlip = nullptr;
    // One option per department of the user (1 to 11); option 0 exists and is never used.
    std::array<QRadioButton *, 12> optDepartment{};

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void showColumns();

    std::unique_ptr<shell::DepartmentOptions> m_departments;
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
