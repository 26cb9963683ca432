#pragma once
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class Money;

// "Viewing": the company-fund figures of one visit in the current department, read afresh at
// every showing.
class frmPDAF : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmPDAF(QWidget *parent = nullptr);
    void Form_Load() override;

    QString HospNum;
    QString IdNum;

    QLineEdit *txtHospBill = nullptr;
    QLineEdit *txtTotalCDF = nullptr;
    QLineEdit *txtCDFBalance = nullptr;
    QLineEdit *txtNetHospBill = nullptr;
    QLabel *Label6 = nullptr;
    QPushButton *cmdClose = nullptr;

    // A figure as the view shows it: plain decimals, no grouping, no trailing zeros (1234.5).
    static QString plainAmount(Money amount);

private:
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
