#pragma once
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <memory>
#include <vector>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;
namespace shell { class DepartmentOptions; }

// "Verified Result Cancellation": a request's stored result found by its accession and hospital
// numbers, then withdrawn with a reason so that the line takes a new result. The employee who
// passed the gate in front of it is the one who cancels (the logged-in user when the settings
// window opened it): the logged-in user stays logged in.
class frmRequestNumEntry : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmRequestNumEntry(QWidget *parent = nullptr);
    ~frmRequestNumEntry() override;
    void Form_Load() override;

    QString CancelledBy;   // the employee code of who cancels, written by the gate; cleared on close

    std::vector<QRadioButton *> optDepartment;   // index 0 unused
    QLineEdit *txtRequestNum = nullptr;
    QLineEdit *txtHospNum = nullptr;
    QPushButton *cmdRetrieve = nullptr;
    QLineEdit *txtPatientName = nullptr;
    QLineEdit *txtAgeSex = nullptr;
    QLineEdit *txtDateVerified = nullptr;
    QLineEdit *txtExam = nullptr;
    QLineEdit *txtRadiologist = nullptr;
    QTextEdit *txtCancelReason = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdCancel = nullptr;

    void cmdRetrieve_Click();
    void cmdDelete_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void clearDetails();

    std::unique_ptr<shell::DepartmentOptions> m_departments;
    // What Retrieve found: the cancellation withdraws exactly this result.
    QString m_request;
    QString m_hospNum;
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
