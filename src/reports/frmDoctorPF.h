#pragma once
#include "platform/ui/Windows.h"

#include <QDialog>

class FlexGrid;
class QLabel;
class QLineEdit;
class QPushButton;

// "Doctor Professional Fee": the fee lines of one charge slip in a grid.
class frmDoctorPF : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmDoctorPF(QWidget *parent = nullptr);

    void Form_Load() override {}
    // Lists the slip's fee lines; an empty box changes nothing. A failing look-up is told by its
    // description and the grid keeps what it showed.
    void cmdFind_Click();

    QLabel *lblLabel0 = nullptr;
    QLineEdit *txtChargeSlip = nullptr;
    QPushButton *cmdFind = nullptr;
    FlexGrid *grdDetails = nullptr;
};
