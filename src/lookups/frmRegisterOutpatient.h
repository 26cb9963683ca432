#pragma once
#include "platform/components/ConnectionSource.h"
#include "platform/ui/Windows.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// "Register New Patient": the registration component's window. It opens beside the list that
// started it (which neither waits nor refills) with the list's search text as the last name;
// Save registers the patient and his out-patient registration and says their numbers.
class frmRegisterOutpatient : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmRegisterOutpatient(QWidget *parent = nullptr);

    components::ConnectionSource Connection;
    QString SearchCriteria;
    // The numbers of the last registration saved here; empty until one is.
    QString HospNum;
    QString IdNum;

    void Form_Load() override;
    void cmdSave_Click();

    QLineEdit *txtLastName = nullptr;
    QLineEdit *txtFirstName = nullptr;
    QLineEdit *txtMiddleName = nullptr;
    QComboBox *cmbSex = nullptr;
    QLineEdit *txtBirthDate = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void buildUi();
    void connectSignals();
};
