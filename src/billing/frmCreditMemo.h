#pragma once
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <memory>

class FlexGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace ui { class RecordPick; }

// "Credit Memo/ Refund Slip": the cancelled items of a paid receipt, credited by one number
// from the billing counter, one advice per marked item, and the refund form printed.
class frmCreditMemo : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmCreditMemo(QWidget *parent = nullptr);
    ~frmCreditMemo() override;
    void Form_Load() override;

    // Write-only members; no caller sets RefNum, RoomID or TransDate.
    QString IdNum;
    QString HospNum;
    QString RefNum;
    QString RoomID;
    QString TransDate;

    QLabel *Label6 = nullptr;
    QLineEdit *txtCSlip = nullptr;
    QLineEdit *txtHospNo = nullptr;
    QLineEdit *txtAdmNo = nullptr;
    QLineEdit *txtSname = nullptr;
    QLineEdit *txtFname = nullptr;
    QLineEdit *txtMname = nullptr;
    FlexGrid *grdExams = nullptr;
    // The choice of document for the focused line's charge slip; nothing in the window shows it.
    QGroupBox *FmeCM = nullptr;
    QRadioButton *optType[2] = {nullptr, nullptr};   // "Credit Memo", "Refund Slip"
    QLineEdit *txtRemarks = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdReprint = nullptr;
    QPushButton *cmdClose = nullptr;

    void txtCSlip_Enter();
    void grdExams_DblClick();
    void cmdSave_Click();
    void cmdReprint_Click();
    // Previews the credit memo or the refund slip of the focused line's charge slip.
    void cmdPrint_Click();
    // True when the request line of the current department is marked done ("Y").
    bool GetSwFin(const QString &requestNum) const;

    const QString &orNumber() const { return m_orNumber; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildUi();
    void LoadCancelledItems();
    QString patientName() const;
    void printReport(const QString &adviceNumber);
    void clearPatient();

    QString m_orNumber;
    QString m_adviceNumber;
    // The receipt Enter found items of: Save credits it, and an edit of the box drops it.
    std::unique_ptr<ui::RecordPick> m_receipt;
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
