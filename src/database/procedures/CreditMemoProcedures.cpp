#include "database/procedures/CreditMemoProcedures.h"

#include "database/ChargeLimits.h"
#include "database/LineMoves.h"
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/types/Money.h"

#include <algorithm>

namespace procedures {

namespace {

// In: official receipt. Out: the receipt's lines that were cancelled after payment, with the paid
// assessment line's amount and quantity, by revenue code and item: CsNum (the assessment's
// charge slip), "Adm #", HospNum, LastName, FirstName, RequestNum, Quantity, ItemID, Amount,
// Description, CMDate (when a credit memo was issued for the slip), ORNumber, RevenueID.
db::Recordset spRadio_SearchRequestCancel_CM(db::Connection &c, const db::Arguments &in)
{
    const db::Recordset rs = c.query(
        "SELECT a.RefNum AS CsNum, l.IDNum, l.HospNum, l.LastName, l.FirstName, l.RequestNum, a.Quantity, a.ItemID, "
        "a.Amount, l.Description, s.CMDate, a.ORNumber, a.RevenueID "
        "FROM billing.tbCashAssessment a "
        "JOIN radiology.tbRadiologyRequests l ON l.RefNum = a.ORNumber AND l.ItemID = a.ItemID "
        "AND l.RevenueID = a.RevenueID AND l.swfin = 'C' "
        "LEFT JOIN radiology.tbRadCMStamp s ON s.RevenueID = a.RevenueID AND s.CsNum = a.RefNum "
        "WHERE a.ORNumber = :or AND a.RecordStatus = 'C' ORDER BY a.RevenueID, a.ItemID",
        {{":or", in.text(0).trimmed()}});
    // The receipt's admission number goes by the name the window reads, which no column can be
    // given on every backend alike.
    QStringList columns = rs.columns();
    for (QString &column : columns) {
        if (column.compare(QLatin1String("IDNum"), Qt::CaseInsensitive) == 0)
            column = QStringLiteral("Adm #");
    }
    std::vector<QVariantList> rows;
    for (int i = 0; i < rs.count(); ++i) {
        QVariantList row;
        for (int col = 0; col < columns.size(); ++col)
            row << rs.value(i, col);
        rows.push_back(row);
    }
    return db::Recordset(columns, std::move(rows));
}

// In: revenue code, advice number, official receipt, patient's name, item, unit price,
// quantity, amount, user. One credit-memo advice of billing, stamped with the server's time: the
// refunded quantity and amount as paid (not negated), never more than the assessment line paid
// under the receipt (whatever the settings say today), or within the bounds of a line when the
// receipt holds none. A second advice for the same item of the receipt is refused
// (linemoves::Refused).
db::Recordset spCash_SaveCMAdvise(db::Connection &c, const db::Arguments &in)
{
    // Held and checked in the save's transaction: a second workstation's memo for the same item
    // waits here and is then refused with who issued the first one and when.
    linemoves::guardCreditMemo(c, in.text(2), in.text(4));
    const db::Recordset paid =
        c.query("SELECT Quantity, Amount FROM billing.tbCashAssessment WHERE ORNumber = :or AND ItemID = :item "
                "AND RevenueID = :revenue AND Amount > 0 ORDER BY ID",
                {{":or", in.text(2).trimmed()}, {":item", in.text(4).trimmed()}, {":revenue", in.text(0)}});
    qint64 quantity = 0;
    Money amount;
    if (paid.empty()) {
        quantity = limits::checkedQuantity(c, in.value(6));
        amount = limits::checkedLineAmount(c, in.value(7), quantity);
    } else {
        const qint64 paidQuantity = std::max<qint64>(paid.integer(0, "Quantity"), 1);
        const QString typed = in.value(6).isNull() ? QString() : in.value(6).toString();
        if (auto refusal = limits::quantityRefusal(QStringLiteral("Quantity: "), typed,
                                                   int(std::min<qint64>(paidQuantity, 1'000'000'000))))
            throw limits::Refused(*refusal);
        quantity = *limits::wholeNumber(typed);
        amount = limits::checkedAmount(in.value(7));
        const Money paidAmount = paid.money(0, "Amount");
        if (amount > paidAmount)
            throw limits::Refused(QStringLiteral("Amount: %1 is more than the amount paid, %2.")
                                      .arg(amount.toString(), paidAmount.toString()));
    }
    const Money unitPrice = limits::checkedAmount(in.value(5));
    c.execute("INSERT INTO billing.tbCashCreditAdvise (RevenueID, AdviseNo, ORNumber, PatientName, ItemID, UnitPrice, "
              "Quantity, Amount, UserID, AdviseDate) VALUES (:revenue, :advice, :or, :name, :item, :price, :quantity, "
              ":amount, :user, :now)",
              {{":revenue", in.text(0)}, {":advice", in.text(1)}, {":or", in.text(2).trimmed()}, {":name", in.text(3)},
               {":item", in.text(4).trimmed()}, {":price", QVariant::fromValue(unitPrice)}, {":quantity", quantity},
               {":amount", QVariant::fromValue(amount)}, {":user", in.text(8)}, {":now", c.serverNow()}});
    return {};
}

// In: revenue code, charge slip. The slip's cancelled lines of the department are stamped with
// the day their credit memo was issued; no amount and no state changes.
db::Recordset spRadio_CancelCMProcedure(db::Connection &c, const db::Arguments &in)
{
    const db::Params key{{":revenue", in.text(0)}, {":slip", in.text(1).trimmed()}, {":now", c.serverNow()}};
    if (c.execute("UPDATE radiology.tbRadCMStamp SET CMDate = :now WHERE RevenueID = :revenue AND CsNum = :slip", key) == 0)
        c.execute("INSERT INTO radiology.tbRadCMStamp (RevenueID, CsNum, CMDate) VALUES (:revenue, :slip, :now)", key);
    return {};
}

} // namespace

void registerCreditMemoProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_SearchRequestCancel_CM", spRadio_SearchRequestCancel_CM);
    catalog.procedure("billing.spCash_SaveCMAdvise", spCash_SaveCMAdvise);
    catalog.procedure("radiology.spRadio_CancelCMProcedure", spRadio_CancelCMProcedure);
}

} // namespace procedures
