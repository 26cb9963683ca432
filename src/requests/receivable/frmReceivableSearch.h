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

// The billed-patient list ("Search List"): the patients whose stay is charged to an account,
// found by the start of the surname or by number. The chosen row opens the charge-account request
// entry over the list, which stays with its rows for the next patient.
class frmReceivableSearch : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmReceivableSearch(QWidget *parent = nullptr);

    // The properties of the list; nothing writes them today. The caption and the search text are
    // taken at load, the others only kept.
    void setListCaption(const QString &caption) { m_listCaption = caption; }
    void setPatientQuery(const QString &query) { m_patientQuery = query; }
    void setCurrentCaption(const QString &caption) { m_currentCaption = caption; }
    bool EnableAddPatient() const { return m_enableAddPatient; }
    void setEnableAddPatient(bool enable) { m_enableAddPatient = enable; }
    void setPatientRecord(const QString &record) { m_patientRecord = record; }

    void Form_Load() override;
    void LoadBilledPatients();
    void InitPatientGrid();
    void SelectPatient(int row);
    // Whether the admission (a number ending in a digit) or the registration may still take late
    // charges: its flag is set and false. A stay that is not found answers false.
    bool CheckLateCharges(const QString &admissionNumber);
    void cmdSelect_Click();

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    FlexGrid *grdTable = nullptr;
    QCheckBox *chkCurrent = nullptr;
    QLabel *lblSearchBy = nullptr;     // lblLabel(1)
    QComboBox *cmbSearch = nullptr;
    QLineEdit *txtSearch = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    // A row of a search: the patient columns are laid out.
    bool hasPatientRows() const;

    QString m_listCaption;
    QString m_patientQuery;
    QString m_currentCaption;
    bool m_enableAddPatient = false;
    QString m_patientRecord;
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
