#include "database/procedures/FundProcedures.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/types/Money.h"

namespace procedures {

namespace {

// The allocations of a patient that serve a department (an allocation without a department
// serves all), each with what its payments left of it, in the order they were made.
struct Allocation
{
    QString seqNum, idNum, accountNum, companyID;
    Money allocated, utilized;
};

std::vector<Allocation> allocations(db::Connection &c, const QString &hospNum, const QString &revenueID)
{
    const db::Recordset rs = c.query(
        "SELECT a.SeqNum, a.IDNum, a.AccountNum, a.CompanyID, a.Allocated, "
        "(SELECT SUM(p.Amount) FROM billing.tbCompanyPayment p WHERE p.SeqNum = a.SeqNum) AS Utilized "
        "FROM billing.tbPDAFAllocation a "
        "WHERE a.HospNum = :hospnum AND (COALESCE(a.RevenueID, '') = '' OR a.RevenueID = :revenue) "
        // A visit's registered allocation comes first: the split draws on it before the others.
        "ORDER BY CASE WHEN COALESCE(a.IDNum, '') <> '' THEN 0 ELSE 1 END, a.SeqNum",
        {{":hospnum", hospNum}, {":revenue", revenueID}});
    std::vector<Allocation> found;
    for (int i = 0; i < rs.count(); ++i)
        found.push_back({rs.text(i, "SeqNum"), rs.text(i, "IDNum"), rs.text(i, "AccountNum"), rs.text(i, "CompanyID"),
                         rs.money(i, "Allocated"), rs.isNull(i, "Utilized") ? Money() : rs.money(i, "Utilized")});
    return found;
}

// In: visit number. Out: a row (CompanyID) when the visit's account is a company that made the
// patient an allocation; none otherwise.
db::Recordset sp_Kevo_CheckCompany(db::Connection &c, const db::Arguments &in)
{
    return c.query("SELECT a.CompanyID FROM patient_data.tbOutPatient o "
                   "JOIN billing.tbPDAFAllocation a ON a.HospNum = o.HospNum AND a.CompanyID = o.AccountNum "
                   "WHERE o.IDNum = :idnum",
                   {{":idnum", in.text(0)}});
}

// In: hospital number, revenue code. Out: one row (FundBalance, UtilizedFund, AllocatedFund)
// over the allocations serving the department; none when there is none.
db::Recordset sp_PDAF_GetBalance(db::Connection &c, const db::Arguments &in)
{
    const std::vector<Allocation> found = allocations(c, in.text(0), in.text(1));
    if (found.empty())
        return {};
    Money allocated, utilized;
    for (const Allocation &a : found) {
        allocated += a.allocated;
        utilized += a.utilized;
    }
    return db::Recordset({"FundBalance", "UtilizedFund", "AllocatedFund"},
                         {{QVariant::fromValue(allocated - utilized), QVariant::fromValue(utilized),
                           QVariant::fromValue(allocated)}});
}

// In: visit number, revenue code. Out: one row: HospBill, what stands charged to the visit in
// the department, and Amount, what of it the fund did not pay.
db::Recordset sp_PDAF_GetRemBill(db::Connection &c, const db::Arguments &in)
{
    const db::Params params{{":idnum", in.text(0)}, {":revenue", in.text(1)}};
    const db::Recordset charged = c.query(
        "SELECT SUM(Amount) AS Amount FROM billing.tbPatientCharges WHERE IDNum = :idnum AND RevenueID = :revenue",
        params);
    const db::Recordset paid = c.query(
        "SELECT SUM(Amount) AS Amount FROM billing.tbCompanyPayment WHERE IDNum = :idnum AND RevenueID = :revenue",
        params);
    const Money bill = charged.isNull(0, "Amount") ? Money() : charged.money(0, "Amount");
    const Money fund = paid.isNull(0, "Amount") ? Money() : paid.money(0, "Amount");
    return db::Recordset({"HospBill", "Amount"}, {{QVariant::fromValue(bill), QVariant::fromValue(bill - fund)}});
}

// In: hospital number, revenue code. Out: the allocations serving the department (AccountNum,
// FundBalance, CompanyID, SeqNum) in the order they were made.
db::Recordset sp_PDAF_GetAllocation(db::Connection &c, const db::Arguments &in)
{
    std::vector<QVariantList> rows;
    for (const Allocation &a : allocations(c, in.text(0), in.text(1)))
        rows.push_back({a.accountNum, QVariant::fromValue(a.allocated - a.utilized), a.companyID, a.seqNum});
    return db::Recordset({"AccountNum", "FundBalance", "CompanyID", "SeqNum"}, std::move(rows));
}

// In: hospital number, visit number, revenue code. Out: the balance (FundBalance, SeqNum) of the
// allocation registered for the visit; none when the visit has none.
db::Recordset sp_PDAF_GetAllocation_RegAccount(db::Connection &c, const db::Arguments &in)
{
    for (const Allocation &a : allocations(c, in.text(0), in.text(2)))
        if (a.idNum == in.text(1))
            return db::Recordset({"FundBalance", "SeqNum"}, {{QVariant::fromValue(a.allocated - a.utilized), a.seqNum}});
    return {};
}

// In: visit number, hospital number, account, amount, charge slip, debit/credit mark, revenue
// code, allocation's sequence number, user, item. One company payment.
db::Recordset sp_KEVO_SaveCompanyPayment(db::Connection &c, const db::Arguments &in)
{
    c.execute("INSERT INTO billing.tbCompanyPayment (IDNum, HospNum, AccountNum, Amount, RefNum, DrCr, RevenueID, "
              "SeqNum, UserID, ItemID, DatePosted) VALUES (:idnum, :hospnum, :account, :amount, :refnum, :drcr, "
              ":revenue, :seqnum, :user, :item, :now)",
              {{":idnum", in.text(0)}, {":hospnum", in.text(1)}, {":account", in.text(2)},
               {":amount", QVariant::fromValue(in.money(3))}, {":refnum", in.text(4)}, {":drcr", in.text(5)},
               {":revenue", in.text(6)}, {":seqnum", in.text(7)}, {":user", in.text(8)}, {":item", in.text(9)},
               {":now", c.serverNow()}});
    return {};
}

// In: visit number, charge slip, revenue code, item. Out: the company payments of that charge not
// reversed yet, in the order they were posted: RequestNum (the allocation's sequence number the
// payment carried), CompanyID, AccountNum, Amount.
db::Recordset sp_PDAF_GetSavedPayment(db::Connection &c, const db::Arguments &in)
{
    return c.query("SELECT p.SeqNum AS RequestNum, a.CompanyID, p.AccountNum, p.Amount "
                   "FROM billing.tbCompanyPayment p LEFT JOIN billing.tbPDAFAllocation a ON a.SeqNum = p.SeqNum "
                   "WHERE p.IDNum = :idnum AND p.RefNum = :ref AND p.RevenueID = :revenue AND p.ItemID = :item "
                   "AND p.Amount > 0 AND COALESCE(p.Reversed, 0) = 0 ORDER BY p.RequestNum",
                   {{":idnum", in.text(0).trimmed()}, {":ref", in.text(1).trimmed()}, {":revenue", in.text(2)},
                    {":item", in.text(3)}});
}

// In: visit number, hospital number, account, amount, charge slip, debit/credit mark, revenue
// code, sequence number, user, item. The payment of the charge under that sequence number goes
// back on its allocation: exactly its own amount, whatever amount is sent, by a reversing row;
// both rows are marked reversed. A payment not found, or reversed already, is refused.
db::Recordset sp_KEVO_CancelCompanyPayment(db::Connection &c, const db::Arguments &in)
{
    const db::Params key{{":idnum", in.text(0).trimmed()}, {":ref", in.text(4).trimmed()}, {":revenue", in.text(6)},
                         {":seqnum", in.text(7)}, {":item", in.text(9)}};
    const db::Recordset payment = c.query(
        "SELECT RequestNum, HospNum, AccountNum, Amount FROM billing.tbCompanyPayment WHERE IDNum = :idnum "
        "AND RefNum = :ref AND RevenueID = :revenue AND SeqNum = :seqnum AND ItemID = :item AND Amount > 0 "
        "AND COALESCE(Reversed, 0) = 0 ORDER BY RequestNum",
        key);
    if (payment.empty())
        throw db::Error(db::Error::Kind::Sql,
                        QStringLiteral("sp_KEVO_CancelCompanyPayment: no payment of %1 under %2 (%3) to reverse.")
                            .arg(in.text(9), in.text(4), in.text(7)));
    c.execute("UPDATE billing.tbCompanyPayment SET Reversed = 1 WHERE RequestNum = :id",
              {{":id", payment.value(0, "RequestNum")}});
    c.execute("INSERT INTO billing.tbCompanyPayment (IDNum, HospNum, AccountNum, Amount, RefNum, DrCr, RevenueID, "
              "SeqNum, UserID, ItemID, DatePosted, Reversed) VALUES (:idnum, :hospnum, :account, :amount, :ref, "
              ":drcr, :revenue, :seqnum, :user, :item, :now, 1)",
              {{":idnum", in.text(0).trimmed()}, {":hospnum", payment.value(0, "HospNum")},
               {":account", payment.value(0, "AccountNum")},
               {":amount", QVariant::fromValue(Money() - payment.money(0, "Amount"))}, {":ref", in.text(4).trimmed()},
               {":drcr", in.text(5)}, {":revenue", in.text(6)}, {":seqnum", in.text(7)}, {":user", in.text(8)},
               {":item", in.text(9)}, {":now", c.serverNow()}});
    return {};
}

// In: hospital number, visit number. The registration is marked as drawing on the fund.
db::Recordset SP_PDAF_UpdateOPDRegistration(db::Connection &c, const db::Arguments &in)
{
    c.execute("UPDATE patient_data.tbOutPatient SET PDAFPosted = 1 WHERE HospNum = :hospnum AND IDNum = :idnum",
              {{":hospnum", in.text(0)}, {":idnum", in.text(1)}});
    return {};
}

} // namespace

void registerFundProcedures(db::Catalog &catalog)
{
    // The business class of a visit's registration; empty when it has none.
    catalog.function({QStringLiteral("radiology"), QStringLiteral("fn_GetBusinessClass"), {db::Type::Text},
                      db::Type::Text,
                      QStringLiteral("SELECT COALESCE(o.BusinessClass, '') FROM patient_data.tbOutPatient o "
                                     "WHERE o.IDNum = $1")});
    catalog.procedure("billing.sp_Kevo_CheckCompany", sp_Kevo_CheckCompany);
    catalog.procedure("billing.sp_PDAF_GetBalance", sp_PDAF_GetBalance);
    catalog.procedure("billing.sp_PDAF_GetRemBill", sp_PDAF_GetRemBill);
    catalog.procedure("billing.sp_PDAF_GetAllocation", sp_PDAF_GetAllocation);
    catalog.procedure("billing.sp_PDAF_GetAllocation_RegAccount", sp_PDAF_GetAllocation_RegAccount);
    catalog.procedure("billing.sp_KEVO_SaveCompanyPayment", sp_KEVO_SaveCompanyPayment);
    catalog.procedure("billing.SP_PDAF_UpdateOPDRegistration", SP_PDAF_UpdateOPDRegistration);
    catalog.procedure("billing.sp_PDAF_GetSavedPayment", sp_PDAF_GetSavedPayment);
    catalog.procedure("billing.sp_KEVO_CancelCompanyPayment", sp_KEVO_CancelCompanyPayment);
}

} // namespace procedures
