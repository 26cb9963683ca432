#pragma once
#include "platform/ui/Windows.h"

#include <QDialog>
#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Walk-In Patient Entry": registers a walk-in (cash) patient under the next walk-in number,
// which becomes his hospital number. The cash patient window and the assessment window's patient
// list open it modally; the list sets FromAssessment, so that the new number goes back to the
// assessment window.
class frmWalkIn : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmWalkIn(QWidget *parent = nullptr);
    void Form_Load() override;

    // True after a save, False after Close; read by the opener.
    bool NewEntry = false;
    // Set by the opener before it shows the window; each closing forgets it.
    bool FromAssessment = false;
    // The address code of the last address pick of this opening.
    QString AddressCode;

    QFrame *Shape2 = nullptr;
    QFrame *Shape1 = nullptr;
    QLabel *Label6 = nullptr;
    QLineEdit *txtSname = nullptr;
    QLineEdit *txtFname = nullptr;
    QLineEdit *txtMname = nullptr;
    std::array<QRadioButton *, 2> optSex{};      // Male, Female
    QLineEdit *txtBirth = nullptr;
    QLineEdit *txtAge = nullptr;
    std::array<QRadioButton *, 6> optCivil{};    // Child, Single, Married, Widow/er, Separated, Divorced
    QLineEdit *txtHouse = nullptr;
    QLineEdit *txtBarangay = nullptr;
    QLineEdit *txtTown = nullptr;
    QPushButton *cmdAddress = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;

    void cmdAddress_Click();
    void cmdSave_Click();
    void cmdClose_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void buildUi();
    void connectSignals();
    void handOver(const QString &number);
    void log(const QString &text);
};
