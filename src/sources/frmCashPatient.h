#pragma once
#include "core/clsLoadExam.h"
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>

class FlexGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class frmOutPatient;
namespace Findora { struct PatientRecord; }

// "List of Cash Patient", second step: finds the patient of a paid cash transaction (a walk-in,
// a registered out-patient or an admitted patient) and hands the patient with the examinations
// paid under the O.R. number to the out-patient request window, where the clerk completes the
// request. Opened by the cash list, which names the patient and the O.R. number.
class frmCashPatient : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmCashPatient(QWidget *parent = nullptr);
    void Form_Load() override;

    // The opener's patient name, read by the opening's search.
    QString PatientName;

    QComboBox *cboSearchBy = nullptr;
    QLineEdit *txtName = nullptr;
    QPushButton *cmdSearch = nullptr;
    FlexGrid *grdOutPatient = nullptr;
    QPushButton *cmdDisplay = nullptr;
    QPushButton *cmdAddNew = nullptr;
    QPushButton *cmdClose = nullptr;
    QLabel *lblPatientName = nullptr;
    // The cash list's row, kept out of sight: the O.R. number, item, description and amount.
    QLineEdit *txtAssessNum = nullptr;
    QLineEdit *txtItemID = nullptr;
    QLineEdit *txtDescription = nullptr;
    QLineEdit *txtAmount = nullptr;

    void cmdSearch_Click();
    void cboSearchBy_Click();
    void cmdAddNew_Click();
    void cmdDisplay_Click();
    void cmdClose_Click();

    // The patient's particulars as a hand-over writes them into the out-patient window.
    struct Particulars
    {
        QString key;   // the admission or visit number the look-ups take
        QString hospNum, lastName, firstName, middleName, room, birthDate, age, sex, civilStatus;
        QString house, barangay, town;
        QString attendingDoctor, attendingDoctorId;   // in-patients only
    };
    enum class Source { WalkIn, OutPatient, InPatient };
    // Fills the out-patient window with the patient and the O.R.'s paid lines; false when a
    // walk-in's O.R. lists no line (nothing is written then).
    bool handOver(const Particulars &patient, Source source);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void buildUi();
    void showDesignedHeadings();
    void LoadOutPatientCashRequest();
    void LoadInPatientCashRequest();
    bool searchWalkIns();
    void showOutPatient();
    void log(const QString &text);

    clsLoadExam m_exam;
    bool m_loaded = false;
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
