#pragma once
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;
namespace db { class Recordset; }

// "Film Inventory " with the band "Films Released": who released a request's films or result to
// the patient, who received them, when, and which kind of release it was. The opener writes
// RequestNum and shows the window; a save records the release, nothing is handed back. Once a
// receiver is recorded the release time is locked.
class frmFilmsReleased : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmFilmsReleased(QWidget *parent = nullptr);
    ~frmFilmsReleased() override;

    QString RequestNum;
    QString RadTech;               // the releaser's code, as the code box holds it

    void Form_Load() override;
    void done(int result) override;
    void cmdSave_Click();
    void cmdClose_Click();

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *lblLastName = nullptr;
    QLabel *lblFirstName = nullptr;
    QLabel *lblMiddleName = nullptr;
    QLabel *lblRequest = nullptr;
    QLabel *lblHospital = nullptr;
    QLabel *lblAdmission = nullptr;
    QLineEdit *txtRadCode = nullptr;
    QLabel *lblRadTech = nullptr;
    QLabel *lblChargeSlip = nullptr;
    QDateEdit *dtFilmsDate = nullptr;
    QTimeEdit *dtFilmsTime = nullptr;
    QLineEdit *txtReceivedBy = nullptr;
    QCheckBox *chkFilmResult = nullptr;
    QCheckBox *chkFilmOnly = nullptr;
    QCheckBox *chkResultOnly = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void buildUi();
    void connectSignals();
    void log(const QString &text) const;
    void clearEntry();
    void showRelease(const QDateTime &now);

    std::unique_ptr<db::Recordset> m_request;
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
