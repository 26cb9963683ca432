#pragma once
#include "core/LoadedRecord.h"
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>

class FlexGrid;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// "Walk-In Master File": finds walk-in (cash) patients by last name or hospital number and
// saves corrections to one of them. The main window opens it modally.
class frmWalkInUpdate : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmWalkInUpdate(QWidget *parent = nullptr);
    void Form_Load() override;

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    QTabWidget *ssWalkIn = nullptr;

    // "&Search Entry"
    QLineEdit *txtSearch = nullptr;
    QComboBox *cmbSearchBy = nullptr;
    FlexGrid *grdTable = nullptr;
    QPushButton *cmdEdit = nullptr;

    // "&Edit Entry"
    QLineEdit *txtHospNum = nullptr;
    QLineEdit *txtLastName = nullptr;
    QLineEdit *txtFirstName = nullptr;
    QLineEdit *txtMiddleName = nullptr;
    QDateEdit *dtpBirthDate = nullptr;     // its lowest date stands for "no date"
    QLineEdit *txtAge = nullptr;
    QComboBox *cmbSex = nullptr;
    QComboBox *cmbCivil = nullptr;
    QLineEdit *txtAddress1 = nullptr;
    QLineEdit *txtAddress2 = nullptr;
    QLineEdit *txtAddress3 = nullptr;
    QLineEdit *txtZipCode = nullptr;
    QPushButton *cmdZipCode = nullptr;
    QPushButton *cmdSave = nullptr;

    QPushButton *cmdClose = nullptr;

    // The picker's date, or none.
    QDate birthDate() const;
    void setBirthDate(const QDate &date);

    void searchWalkIns();
    void showColumns();
    void cmdEdit_Click();
    void dtpBirthDate_LostFocus();
    // False, after saying so at the box, for a birth date after today.
    bool birthDateTaken();
    void lookUpZipCode(const QString &criteria);
    void cmdSave_Click();
    void cmdClose_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void buildUi();
    QWidget *buildSearchTab();
    QWidget *buildEditTab();
    void connectSignals();
    void LoadWalkIn(const QString &hospNum);
    void ClearFields();
    void log(const QString &text);
    ui::BuiltState m_built;
    records::LoadedRecord m_loaded;     // the walk-in as Edit loaded him
};
