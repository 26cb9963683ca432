#pragma once
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
namespace db { class Recordset; }

// "Calcium Scoring": the header of one request and a sheet of volume and calcium score boxes per
// coronary region. Nothing is computed or stored.
class frmCalciumScoring : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmCalciumScoring(QWidget *parent = nullptr);

    // The request whose header the window shows; set before it loads.
    QString RequestNum;

    void Form_Load() override;
    // The header from the request's row (the first of `rs`); with no row every field stays empty.
    void fillHeader(const db::Recordset &rs);

    QLineEdit *txtSname = nullptr;
    QLineEdit *txtFname = nullptr;
    QLineEdit *txtMname = nullptr;
    QLineEdit *txtHospNo = nullptr;
    QLineEdit *txtRoomNo = nullptr;
    QLineEdit *txtTransNo = nullptr;
    QLineEdit *txtAdmNo = nullptr;
    QLineEdit *txtTransDate = nullptr;
    QLineEdit *txtBirth = nullptr;
    QLineEdit *txtAge = nullptr;
    QLineEdit *txtControlNum = nullptr;
    QLineEdit *txtAdmDate = nullptr;
    QLineEdit *txtDoctorID = nullptr;
    QLineEdit *txtDoctor = nullptr;
    QPushButton *cmdDoctor = nullptr;
    QLineEdit *txtTest = nullptr;
    std::array<QRadioButton *, 2> optSex{};        // Male, Female
    std::array<QRadioButton *, 6> optCivil{};      // Child, Single, Married, Widow/er, Separated, Divorced
    QTabWidget *SSTab1 = nullptr;
    std::array<QLineEdit *, 23> txtResult{};       // the region boxes, by their numbers
    QLabel *lblTotalVolume = nullptr;
    QLabel *lblTotalScore = nullptr;

private:
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
