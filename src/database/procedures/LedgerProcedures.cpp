#include "database/procedures/LedgerProcedures.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/types/Money.h"

#include <QDateTime>
#include <algorithm>
#include <tuple>
#include <vector>

namespace procedures {

namespace {

// The non-empty parts joined with ", ".
QString joined(const QStringList &parts)
{
    QStringList kept;
    for (const QString &part : parts)
        if (!part.trimmed().isEmpty())
            kept << part.trimmed();
    return kept.join(QStringLiteral(", "));
}

QVariant timeOf(const QVariant &stamp)
{
    return stamp.isNull() ? QVariant()
                          : QVariant(db::Recordset::toDateTime(stamp).time().toString(QStringLiteral("hh:mm AP")));
}

// In: hospital number, admission or registration number. Out: the account header of that stay
// or visit for the patient's ledger and statement of account, one row, or none when the two
// numbers do not belong together: AccountNum, PatientName, Address1 (house and street,
// barangay), Address2 (town, province; NULL when both are empty), company (the company's
// name, or the hospital number on a personal account), HospNum, AdmDate and DcrDate (DcrDate
// the discharge, or the ordered one while the patient is still in, NULL before),
// RoomID, RoomRate ("0.00"; empty without a room), AdmTime and DcrTime ("hh:mm AM").
db::Recordset sp_Hemo_PatientInfoForSOA(db::Connection &c, const db::Arguments &in)
{
    const db::Recordset rs = c.query(
        "SELECT s.AccountNum, m.LastName || ', ' || m.FirstName || COALESCE(' ' || NULLIF(m.MiddleName, ''), '') "
        "AS PatientName, m.HouseStreet, m.Barangay, m.Town, m.Province, co.Company, s.HospNum, s.AdmDate, "
        "COALESCE(s.DcrDate, n.OrderedDate) AS DcrDate, s.RoomID, r.RoomRate "
        "FROM (SELECT IDNum, HospNum, AccountNum, AdmDate, RoomID, DcrDate FROM patient_data.tbPatient "
        "      UNION ALL SELECT IDNum, HospNum, AccountNum, AdmDate, NULL, DcrDate FROM patient_data.tbOutPatient) s "
        "LEFT JOIN patient_data.tbMaster m ON m.HospNum = s.HospNum "
        "LEFT JOIN build_file.tbCoCompany co ON co.CompanyID = s.AccountNum "
        "LEFT JOIN build_file.tbCoRoom r ON r.RoomID = s.RoomID "
        "LEFT JOIN station.tbNurseDischargeNotice n ON n.IDNum = s.IDNum "
        "WHERE s.IDNum = :idnum AND s.HospNum = :hospnum",
        {{":idnum", in.text(1)}, {":hospnum", in.text(0)}});
    const QStringList columns{"AccountNum", "PatientName", "Address1", "Address2", "company", "HospNum",
                              "AdmDate",    "DcrDate",     "RoomID",   "RoomRate", "AdmTime", "DcrTime"};
    if (rs.empty())
        return db::Recordset(columns, {});
    const QString hospNum = rs.text(0, "HospNum");
    const QString account = rs.text(0, "AccountNum");
    QString company = rs.text(0, "Company");
    if (company.isEmpty())
        company = account.isEmpty() ? hospNum : account;
    const QString address2 = joined({rs.text(0, "Town"), rs.text(0, "Province")});
    const QVariant admitted = rs.value(0, "AdmDate");
    const QVariant discharged = rs.value(0, "DcrDate");
    const QVariant rate = rs.isNull(0, "RoomRate") ? QVariant() : QVariant(rs.money(0, "RoomRate").toString());
    return db::Recordset(columns, {{account, rs.value(0, "PatientName"),
                                    joined({rs.text(0, "HouseStreet"), rs.text(0, "Barangay")}),
                                    address2.isEmpty() ? QVariant() : QVariant(address2), company, hospNum,
                                    admitted.isNull() ? QVariant() : QVariant(db::Recordset::toDateTime(admitted)),
                                    discharged.isNull() ? QVariant() : QVariant(db::Recordset::toDateTime(discharged)),
                                    rs.value(0, "RoomID"), rate,
                                    timeOf(admitted), timeOf(discharged)}});
}

struct LedgerLine
{
    QDateTime at;
    int kindOrder = 0;
    qint64 key = 0;
    QString refNum;
    QString description;
    Money charges;
    Money payments;
    bool isPayment = false;
};

// In: patient type ("I" an admission, anything else an out-patient visit), admission or
// registration number, revenue code, user. The department's charges (a cancellation as a
// negative charge), the doctors' fees and the cashier's payments of that stay, by date, each
// with the balance after it, into radiology.tbRptLedger under the user.
db::Recordset spRadio_Ledger(db::Connection &c, const db::Arguments &in)
{
    const QString idNum = in.text(1);
    const QString revenue = in.text(2);
    const QString user = in.text(3);
    const db::Params key{{":idnum", idNum}, {":revenue", revenue}};
    std::vector<LedgerLine> lines;

    const db::Recordset charges = c.query(
        "SELECT ch.ChargeID, ch.DateCharge, ch.RefNum, ch.Amount, COALESCE(X.Description, ch.ItemID) AS Description "
        "FROM billing.tbPatientCharges ch "
        "LEFT JOIN radiology.tbBillExamListing X ON X.RevenueID = ch.RevenueID AND X.ItemID = ch.ItemID "
        "WHERE ch.IDNum = :idnum AND ch.RevenueID = :revenue",
        key);
    for (int r = 0; r < charges.count(); ++r) {
        const Money amount = charges.money(r, "Amount");
        const QString exam = charges.text(r, "Description");
        lines.push_back({charges.dateTime(r, "DateCharge"), 1, charges.integer(r, "ChargeID"), charges.text(r, "RefNum"),
                         amount < Money() ? QStringLiteral("CANCELLED - ") + exam : exam, amount, Money(), false});
    }

    const db::Recordset fees = c.query(
        "SELECT f.FeeID, f.DateCharge, f.RequestNum, f.Amount, "
        "COALESCE(D.Lastname || ', ' || D.Firstname, f.DoctorID) AS Doctor "
        "FROM billing.tbProfessionalFees f LEFT JOIN build_file.tbCoDoctor D ON D.DoctorID = f.DoctorID "
        "WHERE f.IDNum = :idnum AND f.RevenueID = :revenue",
        key);
    for (int r = 0; r < fees.count(); ++r)
        lines.push_back({fees.dateTime(r, "DateCharge"), 2, fees.integer(r, "FeeID"), fees.text(r, "RequestNum"),
                         QStringLiteral("PROFESSIONAL FEE - ") + fees.text(r, "Doctor"), fees.money(r, "Amount"), Money(),
                         false});

    const QString bills = in.text(0) == QLatin1String("I") ? QStringLiteral("billing.tbBillDailyBill")
                                                           : QStringLiteral("billing.tbBillOPDailyOut");
    const db::Recordset payments = c.query(
        QStringLiteral("SELECT BillID, TransDate, RefNum, Amount FROM %1 WHERE IDNum = :idnum AND RevenueID = :revenue")
            .arg(bills),
        key);
    for (int r = 0; r < payments.count(); ++r)
        lines.push_back({payments.dateTime(r, "TransDate"), 3, payments.integer(r, "BillID"),
                         payments.text(r, "RefNum"), QStringLiteral("PAYMENT"), Money(), payments.money(r, "Amount"),
                         true});

    std::stable_sort(lines.begin(), lines.end(), [](const LedgerLine &a, const LedgerLine &b) {
        return std::tie(a.at, a.kindOrder, a.key) < std::tie(b.at, b.kindOrder, b.key);
    });

    db::Transaction tx(c);
    c.execute("DELETE FROM radiology.tbRptLedger WHERE UserID = :user", {{":user", user}});
    Money balance;
    for (const LedgerLine &line : lines) {
        balance += line.charges - line.payments;
        c.execute("INSERT INTO radiology.tbRptLedger (UserID, IDNum, RevenueID, TransDate, RefNum, Description, "
                  "Charges, Payments, Balance) VALUES (:user, :idnum, :revenue, :at, :ref, :description, :charges, "
                  ":payments, :balance)",
                  {{":user", user}, {":idnum", idNum}, {":revenue", revenue}, {":at", line.at}, {":ref", line.refNum},
                   {":description", line.description},
                   {":charges", line.isPayment ? QVariant() : QVariant::fromValue(line.charges)},
                   {":payments", line.isPayment ? QVariant::fromValue(line.payments) : QVariant()},
                   {":balance", QVariant::fromValue(balance)}});
    }
    tx.commit();
    return {};
}

} // namespace

void registerLedgerProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.sp_Hemo_PatientInfoForSOA", sp_Hemo_PatientInfoForSOA);
    catalog.procedure("radiology.spRadio_Ledger", spRadio_Ledger);
}

} // namespace procedures
