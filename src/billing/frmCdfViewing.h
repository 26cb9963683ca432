#pragma once
#include "platform/types/Money.h"
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "CDF": the company fund's figures of a visit as its opener hands them; unset, they are zero.
class frmCdfViewing : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmCdfViewing(QWidget *parent = nullptr);
    void Form_Load() override;

    Money HospBill;
    Money TotalCDF;
    Money PaidCDF;          // kept for the opener; no box shows it
    Money CDFBalance;
    Money NetHospBill;

    QLineEdit *txtHospBill = nullptr;
    QLineEdit *txtTotalCDF = nullptr;
    QLineEdit *txtCDFBalance = nullptr;
    QLineEdit *txtNetHospBill = nullptr;
    QLabel *Label6 = nullptr;
    QPushButton *cmdClose = nullptr;

    // An amount in the program's fixed money form: two decimals, thousands grouped with commas,
    // a point before the cents, a negative amount in parentheses ("1,500.50", "(200.00)").
    static QString moneyText(Money amount);

private:
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
