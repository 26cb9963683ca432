#pragma once
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>

class FlexGrid;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace lookups { class PickGrid; }

// The patient picker: admitted patients ("Confined Patients") or out-patients ("OPD/Regular
// Patients") by hospital number, admission number or last name. The caller writes ListOption,
// SearchField, SearchString and ComboBoxEnable, shows it modally and reads HospNumber, Idnumber,
// SearchOption1 (the patient set the patient was chosen from), SearchNow and isCancel. It opens
// with the patients SearchString finds already listed. An
// admission whose clearance in the current section says it is not under cash basis is refused.
// What the caller wrote stays from one showing to the next; what it hands back is this showing's
// choice only: each opening empties the numbers and SearchOption1, and a list closed without a
// choice hands back isCancel and no patient.
class frmPatientList : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmPatientList(QWidget *parent = nullptr);

    QString SearchString;
    QString SearchingForm;
    int ListOption = 0;            // a patient set; 1 and 4 open the out-patients, 1 allows Add Walkin
    int SearchField = 0;           // 1 hospital number, 2 admission number, else last name
    bool ComboBoxEnable = false;
    bool showCurrentRegistration = false;
    QString HospNumber;
    QString Idnumber;
    QString SearchOption1;
    bool SearchNow = false;
    bool isCancel = false;
    QString DrugID;

    void Form_Load() override;
    void PatientList(const QString &text, int listOption, int searchField);

    void cmdSearch_Click();
    void cmdOK_Click();
    void cmdAddWalkIn_Click();
    void chkCurrentt_Click();
    // The walk-in that "Add Walkin" registered is this showing's choice.
    void takeWalkIn(const QString &number);

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    QComboBox *cmbPatientCode = nullptr;
    QCheckBox *chkCurrentt = nullptr;
    QRadioButton *optHosp = nullptr;
    QRadioButton *optAdm = nullptr;
    QRadioButton *optLastName = nullptr;
    QLineEdit *txtSearch = nullptr;
    QPushButton *cmdSearch = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdAddWalkIn = nullptr;
    FlexGrid *flexMSHList = nullptr;

    // The patient set of the list as it stands: 3 or 6 admissions, 4 or 5 out-patients, the
    // first of each with CURRENT REGISTRATION ticked; 1 the walk-ins when opened for them.
    int patientSet() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildUi();
    void connectSignals();
    void setCaption();
    void setColumnWidths();
    bool m_selected = false;
    bool m_walkIns = false;
    lookups::PickGrid *m_pickGrid = nullptr;
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
