#pragma once
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <array>

class FlexGrid;
class QLabel;
class QLineEdit;
class QPushButton;

// "Doctor Professional Fee": the doctors' fees charged on one charge slip, as the department's
// look-up gives them, in a grid.
class frmDoctorPF : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmDoctorPF(QWidget *parent = nullptr);

    // Every opening starts from the controls as the constructor built them.
    void Form_Load() override;
    void cmdFind_Click();
    void showColumns();

    std::array<QLabel *, 1> lblLabel{};
    QLineEdit *txtChargeSlip = nullptr;
    QPushButton *cmdFind = nullptr;
    FlexGrid *grdDetails = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The grid spans the window's width, whatever room the screen gave it.
    void placeGrid();

    ui::BuiltState m_built;
};
