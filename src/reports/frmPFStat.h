#pragma once
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <functional>
#include <memory>

class QDateEdit;
class QDateTimeEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui { class ListView; class RecordPick; }

// "Professional Fees": the department's request lines with a doctor's fee for a period and a
// patient's name, with their charge, fee, payment type, O.R. number and settlement; under them,
// shown on demand, the chosen patient's fee charges and the payments entered here. The frame
// "PF Fees" records such a payment by hand against an O.R. number, or changes or deletes one.
class frmPFStat : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmPFStat(QWidget *parent = nullptr);
    ~frmPFStat() override;

    void Form_Load() override;

    // The request list for the criterion and the two dates.
    void SearchList();
    // The selected request line's patient's fee charges, and his payments.
    void SearchPFCharges();
    void SearchPFPayments();

    // The frame filled from the selected request line, or the selected payment; emptied.
    void Load_fraManualBill();
    void Load_PaymentInfo();
    void Clear_fraManualBill();
    // Sends the frame's payment with the window's sequence number and flags.
    void SaveManualBill();

    // Read only: empty and False from the load on; nothing reads them.
    const QString &IdNum() const { return m_idNum; }
    bool Valid() const { return m_valid; }

    // The window's height in twips.
    int heightTwips() const;

    void cmdSearch_Click();
    void cmdShowDetails_Click();
    void cmdRefresh_Click();
    void cmdInsertOR_Click();
    void lblDoctor_Click();
    void lblUpdatePF_Click();
    void Label2_Click();
    void lvwProfPayment_DblClick();
    void lblUpd_Click();
    void lblDel_Click();
    void lblEx_Click();

    QLabel *Label1 = nullptr;
    QLabel *Image1 = nullptr;
    QFrame *Shape1 = nullptr;
    QFrame *Shape2 = nullptr;
    QLabel *Label5 = nullptr;
    QLineEdit *txtCriteria = nullptr;
    QLabel *Label6 = nullptr;
    QDateEdit *dtStart = nullptr;
    QLabel *Label7 = nullptr;
    QDateEdit *dtEnd = nullptr;
    QPushButton *cmdSearch = nullptr;
    QGroupBox *Frame1 = nullptr;
    ui::ListView *lvwRequest = nullptr;
    QPushButton *cmdInsertOR = nullptr;
    QPushButton *cmdShowDetails = nullptr;
    QPushButton *cmdRefresh = nullptr;
    QGroupBox *Frame2 = nullptr;
    ui::ListView *lvwProfCharge = nullptr;
    QGroupBox *Frame3 = nullptr;
    ui::ListView *lvwProfPayment = nullptr;

    QGroupBox *fraManualBill = nullptr;
    QLineEdit *txtName = nullptr;
    QLineEdit *txtIDNum = nullptr;
    QLineEdit *txtDoctorID = nullptr;
    QPushButton *lblDoctor = nullptr;
    QLineEdit *txtDoctorName = nullptr;
    QLineEdit *txtEncoder = nullptr;
    QLineEdit *txtAmount = nullptr;
    QLineEdit *txtORNum = nullptr;
    QDateTimeEdit *dtTransDate = nullptr;
    QPushButton *lblUpdatePF = nullptr;
    QPushButton *Label2 = nullptr;

    QFrame *fraOROptions = nullptr;
    QPushButton *lblDel = nullptr;
    QPushButton *lblUpd = nullptr;
    QPushButton *lblEx = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void buildManualBill();
    void CancelSelection();
    bool IsKnownDoctorCode(QString code);
    // The selected request line, or -1 after telling the user that none is.
    int selectedRequestLine();
    void searchDetails();
    void searchDetail(ui::ListView &list, const QString &procedure, bool payments);
    void setDetailsShown(bool shown);
    // The save's checks: the first failing one is told, its box takes the focus.
    bool checkManualBill();
    bool duplicateFound();
    // Runs a command; a failure is told by its description and the window keeps what it holds.
    bool attempt(const std::function<void()> &work);

    QString m_idNum;
    bool m_valid = false;
    // The patient number of the request line or payment loaded into the frame: the one its
    // payment is written for. The name and number boxes only show it.
    std::unique_ptr<ui::RecordPick> m_line;
    // The frame's payment: the transaction date of the line or payment loaded, the sequence
    // number of the payment loaded, and the flags the write is sent with.
    QString m_transDate;
    QString m_sequence;
    QString m_insertNew;
    QString m_delete;
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
