#pragma once
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDateTime>
#include <QDialog>
#include <memory>
#include <vector>

class FlexGrid;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace shell { class DepartmentOptions; }

// "Charge and Request Slip Duplicate": a patient's charges in the current department, listed so
// that a clerk prints a charge's slip or request form again. One instance, open beside the main
// window; it reads and prints only.
class frmReprint : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmReprint(QWidget *parent = nullptr);
    ~frmReprint() override;
    void Form_Load() override;

    // Kept for callers; nothing reads them.
    QString IdNum;
    QString HospNum;
    bool SearchNow = false;

    QFrame *Shape2 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label6 = nullptr;
    std::vector<QRadioButton *> optDepartment;   // index 0 unused: the options count from 1
    QLineEdit *txtSearch = nullptr;
    QPushButton *cmdSearch = nullptr;
    QPushButton *cmdViewCharges = nullptr;
    QLineEdit *txtHospNum = nullptr;
    QLineEdit *txtIDNum = nullptr;
    QLineEdit *txtLastName = nullptr;
    QLineEdit *txtCompany = nullptr;
    QLineEdit *txtRoom = nullptr;
    QGroupBox *fraCharges = nullptr;
    FlexGrid *grdTable = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdRequestForm = nullptr;

    void cmdSearch_Click();
    void cmdViewCharges_Click();
    void LoadCharges();
    void loadPatientDetails();
    void grdTable_EnterCell();
    void grdTable_MouseUp();
    void cmdPrint_Click();
    void cmdRequestForm_Click();

    // The cost-center slip (ChargeSlip.rpt) of the charge chosen by the last print button, filled
    // by parameter names with the patient shown, in a new report window; writes its audit record.
    // Nothing in the window offers it.
    void ReprintChargeSlip();
    // The name "LAST, FIRST" of an employee in the password master; empty when unknown.
    QString GetEncoderName(const QString &employeeId) const;
    // The requesting doctor of a slip ("I" for an admission, "O" for a visit); empty when none.
    QString GetRequestingDoctor(const QString &refNum, const QString &patientType) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void buildUi();
    void switched();
    void emptyGrid();
    // The current row's reference number, when the row is a charge that has one.
    QString chosenSlip() const;
    // Takes the current row as the chosen charge; false when it has no reference number.
    bool choose();
    void log(const QString &text);

    std::unique_ptr<shell::DepartmentOptions> m_departments;
    bool m_loaded = false;
    // The charge the last print button was used on.
    QString m_chosenSlip;
    QDateTime m_chosenDate;   // its day, without the time
    QString m_chosenEncoder;
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
