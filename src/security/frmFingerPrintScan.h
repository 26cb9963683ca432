#pragma once
#include "platform/ui/Windows.h"
#include "security/FingerMatch.h"

#include <QDialog>
#include <memory>
#include <vector>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;


// "Biometric Verification": the verifier's code, and a finger placed on the reader that must be
// one enrolled for that code. A placed finger is compared with that code's enrolled fingers only;
// the first that matches accepts it and the dialog closes. Enter in the code box takes the
// hospital's out-patient password instead, which closes the dialog unaccepted. Callers read
// OkFingerPrint and Verifier after it closed.
class frmFingerPrintScan : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmFingerPrintScan(QWidget *parent = nullptr);
    ~frmFingerPrintScan() override;

    static inline const QString &DesignEvents = security::FingerMatch::DesignEvents;

    qint16 GetForm = 0;       // kept for callers; nothing sets or reads it
    bool OKProceed = false;   // false at every showing; no step of the dialog sets it
    QString VerifyID;         // empty at every showing; no step of the dialog fills it
    QString VerifyName;       // the name of the last passing GetPassword
    // True when a placed finger was accepted in this showing.
    bool OkFingerPrint() const;
    // The code, trimmed, whose finger was last accepted; kept across showings.
    const QString &Verifier() const { return m_verifier; }
    // The password check of the password dialog, for this dialog's VerifyName.
    bool GetPassword(const QString &strEmployeeID, const QString &strPassword);

    void Form_Load() override;
    void done(int result) override;

    QGroupBox *Frame1 = nullptr;
    QLineEdit *txtUserID = nullptr;
    QLabel *picSample = nullptr;
    QLabel *lblEvents = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *lblQuality = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *lblTemplateID = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label5 = nullptr;
    QFrame *Shape1 = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void txtUserID_Enter();

    QString m_verifier;
    std::unique_ptr<security::FingerMatch> m_match;
};
