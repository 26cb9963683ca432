#pragma once
#include "core/clsFunction.h"
#include "platform/ui/Windows.h"

#include <QDialog>

class FlexGrid;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The pick list of a department's earlier patients of one patient type ("I" in-patients,
// anything else out-patients and cash patients), which the previous-patient search opens when
// its text finds nobody directly. The opener writes Patient_Type, POption and SearchString
// (searched at load) and reads Idnumber: the chosen admission or visit number, empty when the
// user gave up. Cancel also forgets the patient of the shared utility object.
class frmListPrevPatients : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmListPrevPatients(QWidget *parent = nullptr);

    // The program's pick of a previous patient (core::PreviousPatientPick): the shared list,
    // opened modally with the search, answers the chosen number.
    static QString Pick(const core::PreviousPatientSearch &search);

    QString Patient_Type;
    qint16 POption = 0;
    QString SearchString;
    QString Idnumber;

    void Form_Load() override;
    void Load_Patient(const QString &patientType, const QString &option, const QString &text);
    void Init_Table();
    void cmdSelect_Click();
    void cmdCancel_Click();

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    QLineEdit *txtTextSearch = nullptr;
    QPushButton *tlbbtnSearch = nullptr;
    FlexGrid *gridList = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void connectSignals();
    void search();
};
