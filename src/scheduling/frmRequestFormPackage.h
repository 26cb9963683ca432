#pragma once
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <memory>
#include <vector>

class FlexGrid;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
namespace shell { class DepartmentOptions; }

// The package and prepaid requests whose request form is still to be printed, of one department:
// "Recognized" marks the charge slip's lines printed and previews the form, "&Print Request Form"
// previews it alone. The main window's "Package Charges" and "Prepaid Requests" choose the source
// through Mode.
class frmRequestFormPackage : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmRequestFormPackage(QWidget *parent = nullptr);
    ~frmRequestFormPackage() override;

    QString Mode;   // "PREPAID_MODULE" for prepaid requests; anything else, package charges

    void Form_Load() override;
    void optDepartment_Click(int index);
    void LoadRequests();
    void cmdAccept_Click();
    void cmdPrint_Click();
    void cmdClose_Click();
    // Marks every line of the charge slip in the department printed; false after a failure,
    // which it told.
    bool Update_PrintStatus(const QString &chargeSlip);
    QString GetRequestingDoctor(const QString &referenceNum, const QString &patientType);
    QString GetPackageName(const QString &packageID);

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label3 = nullptr;
    std::vector<QRadioButton *> optDepartment;     // 1 to 11; element 0 is null
    FlexGrid *grdRequest = nullptr;
    QPushButton *cmdAccept = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;

private:
    bool prepaid() const { return Mode == QLatin1String("PREPAID_MODULE"); }
    QString currentSlip() const;
    bool templateAvailable();
    void PrintRequestForm();
    QString GetEncoderName(const QString &employeeID);
    void Form_Unload();

    std::unique_ptr<shell::DepartmentOptions> m_departments;
    bool m_loaded = false;
    bool m_listed = false;
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
