#pragma once
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// Finds one in-patient or out-patient by admission number and shows his hospital number and name;
// when the number finds no single patient, the pick list by last name opens with the text and the
// patient chosen there is looked up again. No window opens it yet.
class frmSearchPatient : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmSearchPatient(QWidget *parent = nullptr);

    bool SearchNow = false;

    void Form_Load() override;
    void cmdFind_Click();

    QComboBox *cmbPatientCode = nullptr;
    QLineEdit *txtIDNum = nullptr;
    QPushButton *cmdFind = nullptr;
    QLineEdit *txtHospNum = nullptr;
    QLineEdit *txtPatientName = nullptr;
    QPushButton *cmdView = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void connectSignals();
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
