#pragma once
#include "platform/fingerprint/Readers.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <vector>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fingerprint { struct Match; }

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

    static inline const QString DesignEvents =
        QStringLiteral("Input your Employee Code then Scan your Finger Print to verify the result.");

    qint16 GetForm = 0;       // kept for callers; nothing sets or reads it
    bool OKProceed = false;   // false at every showing; no step of the dialog sets it
    QString VerifyID;         // empty at every showing; no step of the dialog fills it
    QString VerifyName;       // the name of the last passing GetPassword
    // True when a placed finger was accepted in this showing.
    bool OkFingerPrint() const { return m_accepted; }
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
    void startMatching();
    void stopReader();
    void sampleAcquired(const fingerprint::Match &match);
    void txtUserID_Enter();

    bool m_accepted = false;
    QString m_verifier;
    int m_enrolled = 0;   // the code's enrolled fingers that the running match compares with
    fingerprint::ReaderHold m_reader;
};
