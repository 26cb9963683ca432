#pragma once
#include "platform/ui/Windows.h"

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// "CHARGESLIP": takes the number of the charge slip in hand as the department's next reference
// number. A free number is recorded for the current department and left in ChargeSlipNo; a used
// one is refused. Close never closes it (a number is wanted); the picture button does, saving
// nothing.
class frmChargeSlip : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmChargeSlip(QWidget *parent = nullptr);

    void Form_Load() override;
    void cmdSave_Click();
    void cmdClose_Click();

    QFrame *Shape2 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *txtNewCSlip = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label4 = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;
    QPushButton *imgControl = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Image2 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void connectSignals();
};
