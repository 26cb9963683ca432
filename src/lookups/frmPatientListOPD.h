#pragma once
#include "lookups/ListQuery.h"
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

// "Registered Outpatients": the patient pick list of the department searcher. The searcher
// writes ListCaption, CurrentCaption, PatientRecord and PatientQuery, shows it modally and reads
// Valid and ResultCode (column 1 of the chosen row). Rows whose column 6 holds a closing date
// show in blue in the imaging departments (PatientListRevenueID).
class frmPatientListOPD : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmPatientListOPD(QWidget *parent = nullptr);

    QString ResultCode;
    bool Valid = false;
    QString PatientRecord;
    QString ListCaption;
    lookups::ListQuery PatientQuery;   // places Lookupra::CurrentPlace, SearchTypePlace, Criteria
    QString CurrentCaption;

    // The query of one fill: PatientQuery with its three places filled.
    lookups::ListQuery spPatientList(const QString &current, const QString &searchType, const QString &criteria) const;

    void Form_Load() override;
    void FillGrid();
    void cmdSelect_Click();
    void cmdRegister_Click();

    QFrame *Shape2 = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblLabel1 = nullptr;
    QLineEdit *txtSearch = nullptr;
    QComboBox *cmbSearch = nullptr;
    QCheckBox *chkCurrent = nullptr;
    FlexGrid *grdTable = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdRegister = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void buildUi();
    void connectSignals();
    void layOutGrid();
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
