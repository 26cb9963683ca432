#pragma once
#include "lookups/ListQuery.h"
#include "platform/ui/Windows.h"

#include <QDialog>

class FlexGrid;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// "Registered Outpatients": the pick list of the registered out-patient look-up. The look-up
// writes PatientRecord, shows it modally and reads Valid and ResultCode (the admission number of
// the row picked).
class frmRegisteredOPD : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmRegisteredOPD(QWidget *parent = nullptr);

    QString PatientRecord;
    // Accepted from a caller and not read: the list is the same for every patient type.
    QString PatientType;
    bool Valid = false;
    QString ResultCode;

    // The list's call: current registrations only ("1") or all ("0"), search key ("0" last name,
    // "1" admission number), criteria.
    static lookups::ListQuery spOutpatient(const QString &currentOnly, const QString &searchKey, const QString &criteria);

    void Form_Load() override;
    void SearchPatients();
    void InitPatientGrid();
    void cmdSelect_Click();

    QFrame *Shape2 = nullptr;
    QLabel *lblTitle = nullptr;
    QComboBox *cmbSearch = nullptr;
    QLineEdit *txtSearch = nullptr;
    QCheckBox *chkCurrent = nullptr;
    FlexGrid *grdList = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void buildUi();
    void connectSignals();
};
