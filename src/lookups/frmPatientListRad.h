#pragma once
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>

class FlexGrid;
class QCheckBox;
class QLineEdit;
class QPushButton;
namespace lookups { class PickGrid; }

// The pick list of patients by the first letters of the last name, which the patient search by
// number opens when the number finds no single patient. The opener writes ListOption (6
// in-patients, 5 out-patients), SearchString and the caption, shows it modally and reads
// HospNumber, Idnumber and isCancel: this showing's choice only, each opening empties them and
// every way out but Select reads cancelled. A number registered nowhere is not returned.
class frmPatientListRad : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmPatientListRad(QWidget *parent = nullptr);

    QString SearchString;
    qint16 ListOption = 0;
    QString HospNumber;
    QString Idnumber;
    bool isCancel = false;

    void Form_Load() override;
    void PatientList(const QString &searchText, qint16 listOption);
    void cmdOK_Click();

    QLineEdit *txtSearch = nullptr;
    QPushButton *cmdSearch = nullptr;
    QCheckBox *chkAuto = nullptr;
    FlexGrid *flexMSHList = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildUi();
    void connectSignals();
    void search();
    void setColumnWidths();

    lookups::PickGrid *m_pickGrid = nullptr;
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
