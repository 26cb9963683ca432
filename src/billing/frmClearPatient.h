#pragma once
#include "platform/ui/Windows.h"

#include <QDialog>
#include <QVariantList>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
namespace billing { class NoticeWatch; }

// "Clear Patient for Discharge": one admission's discharge notice for the current department,
// cleared here with the user's remarks, or shown read-only once the department has cleared it.
// The patient's ledger can be previewed at any time. The opener writes IdNum before showing it.
class frmClearPatient : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmClearPatient(QWidget *parent = nullptr);
    void Form_Load() override;

    QString IdNum;
    // The main window's announcements, quieted while the window is open.
    billing::NoticeWatch *watch = nullptr;

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    // "Patient's Name"
    QLineEdit *txtSname = nullptr;
    QLineEdit *txtFname = nullptr;
    QLineEdit *txtMname = nullptr;
    // "Hospital Information"
    QLineEdit *txtHospNo = nullptr;
    QLineEdit *txtAdmNo = nullptr;
    QLineEdit *txtAdmDate = nullptr;
    QLineEdit *txtRoomNo = nullptr;
    QLineEdit *txtDoctor = nullptr;
    // "Notice Information"
    QLineEdit *txtNoticeDate = nullptr;
    QLineEdit *txtOrderDate = nullptr;
    QLineEdit *txtDischargeNurse = nullptr;
    QLineEdit *txtRemarks = nullptr;
    // "Clearing Information"
    QLineEdit *txtClearDate = nullptr;
    QLineEdit *txtClearedBy = nullptr;
    QLineEdit *txtClearRemarks = nullptr;

    QPushButton *cmdSave = nullptr;
    QPushButton *cmdIgnore = nullptr;
    QPushButton *cmdView = nullptr;

    void cmdSave_Click();
    void cmdIgnore_Click();
    void cmdView_Click();
    void PrintPatientLedger();
    // The ledger template's fourteen values, in order, for the admission on screen.
    QVariantList ledgerParameters();

protected:
    void done(int result) override;

private:
    void buildUi();
    void clearFields();
    void log(const QString &text);
};
