/*
 * Shows four fund figures in text boxes: a shared builder makes the controls, the opener fills the
 * Money members, and Form_Load writes them out as text, so they must be set before it runs.
 */
#include "billing/frmCdfViewing.h"

#include "billing/FundViewForm.h"

#include <QLineEdit>

frmCdfViewing::frmCdfViewing(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCdfViewing"));
    setWindowTitle(QStringLiteral("CDF"));
    const billing::FundViewForm b = billing::buildFundView(*this, QStringLiteral("Hospital Bill :"));
    txtHospBill = b.bill;
    txtTotalCDF = b.total;
    txtCDFBalance = b.balance;
    txtNetHospBill = b.net;
    Label6 = b.details;
    cmdClose = b.close;
    m_built.capture(*this);
}

// Commas go in from the right, so an insertion never shifts a position still to be visited:
// "1234567.89" is cut at 4, then at 1, giving "1,234,567.89". The sign is removed first so that it
// isn't counted as a digit.
QString frmCdfViewing::moneyText(Money amount)
{
    const bool negative = amount < Money();
    const QString plain = (negative ? -amount : amount).toString();   // "1500.50"
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    QString whole = plain.left(point);
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
        whole.insert(at, QLatin1Char(','));
    const QString text = whole + plain.mid(point);
    return negative ? QLatin1Char('(') + text + QLatin1Char(')') : text;
}

void frmCdfViewing::Form_Load()
{
    m_built.restore();
    txtHospBill->setText(moneyText(HospBill));
    txtTotalCDF->setText(moneyText(TotalCDF));
    txtCDFBalance->setText(moneyText(CDFBalance));
    txtNetHospBill->setText(moneyText(NetHospBill));
}
