/*
 * Shows four money figures of one visit for the current department. The opener sets HospNum and
 * IdNum before Form_Load, which empties the boxes, has clsPDAF read the figures and writes them
 * through plainAmount.
 */
#include "billing/frmPDAF.h"

#include "billing/FundViewForm.h"
#include "billing/clsPDAF.h"
#include "core/State.h"

#include <QLineEdit>

frmPDAF::frmPDAF(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPDAF"));
    setWindowTitle(QStringLiteral("Viewing"));
    const billing::FundViewForm b = billing::buildFundView(*this, QStringLiteral("Cost Center Charges :"));
    txtHospBill = b.bill;
    txtTotalCDF = b.total;
    txtCDFBalance = b.balance;
    txtNetHospBill = b.net;
    Label6 = b.details;
    cmdClose = b.close;
    m_built.capture(*this);
}

QString frmPDAF::plainAmount(Money amount)
{
    QString text = amount.toString();
    // Zeros are cut only behind a decimal point, so 1200 stays whole. 1234.50 becomes 1234.5, 5.00
    // loses its zeros and then the point, and -0.00 shrinks to -0, which is shown as 0.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

void frmPDAF::Form_Load()
{
    m_built.restore();
    for (QLineEdit *box : {txtHospBill, txtTotalCDF, txtCDFBalance, txtNetHospBill})
        box->clear();
    clsPDAF fund;
    fund.HospNum = HospNum;
    fund.IdNum = IdNum;
    fund.DeptID = core::state().department.CurrentRevenueID;
    // A failing read leaves the boxes empty and reaches the opener's error boundary.
    fund.Show_FundBalance();
    txtHospBill->setText(plainAmount(fund.OutputHospBill()));
    txtTotalCDF->setText(plainAmount(fund.OutputTotalFund()));
    txtCDFBalance->setText(plainAmount(fund.OutputFundBalance()));
    txtNetHospBill->setText(plainAmount(fund.OutputNetBill()));
}
