#pragma once
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTextEdit;

// "Requestnum Entry": withdraws a request's stored result by its request number alone, in the
// current department. F12 in the number box uncovers the request's details (reference number,
// patient, exam, date); Delete asks "Proceed on Result Cancellation?" and, with a reason typed,
// withdraws the result (its text kept as a version with the reason) with its audit record,
// behind the administrator log-in when the department asks for one. A failure is told in the
// window's own words and changes nothing. Nothing in the program opens it: the verified-result
// cancellation window is the one users meet.
class frmCancelResult : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmCancelResult(QWidget *parent = nullptr);
    void Form_Load() override;

    QLineEdit *txtRequestNum = nullptr;
    QTextEdit *txtCancelReason = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdCancel = nullptr;
    QGroupBox *fraDetails = nullptr;
    QLineEdit *txtRefnum = nullptr;
    QLineEdit *txtPatientname = nullptr;
    QLineEdit *txtExam = nullptr;
    QLineEdit *txtTransdate = nullptr;

    void cmdDelete_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // F12's look-up of the number typed: the details frame shown with what it found.
    void showDetails();
    void ShowRequestDetails();

    ui::BuiltState m_built;
};
