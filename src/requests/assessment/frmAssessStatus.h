#pragma once
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <array>
#include <memory>

class FlexGrid;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace shell { class DepartmentOptions; }

// "Patient`s Assessment Status": the department's cash assessments, line by line, with their
// state; from it an open assessment is revoked, a slip printed again and the day's list printed.
// Opened modally from the main window.
class frmAssessStatus : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmAssessStatus(QWidget *parent = nullptr);
    ~frmAssessStatus() override;

    void Form_Load() override;
    void LoadAssessments();
    void ColorStatusRows();
    bool CanRevokeAssessment(const QString &assessNum);
    void PrintAssessmentSlip(const QString &assessNum);
    void txtLastname_Enter();
    void chkShowPrevious_Click();
    void cmdRevoke_Click();
    void cmdReprint_Click();
    void MnuPrintList_Click();
    void cmdClose_Click();

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    std::array<QRadioButton *, 12> optDepartment{};
    QLineEdit *txtLastname = nullptr;
    QRadioButton *optLastName = nullptr;
    QRadioButton *optHospNum = nullptr;
    QCheckBox *chkShowPrevious = nullptr;
    FlexGrid *grdTable = nullptr;
    QPushButton *cmdReprint = nullptr;
    QPushButton *cmdRevoke = nullptr;
    QPushButton *cmdClose = nullptr;
    QPushButton *mnuReport = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void showColumns();
    void retitle();

    std::unique_ptr<shell::DepartmentOptions> m_departments;
    // The patient of the last reprinted row.
    QString m_patient;
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
