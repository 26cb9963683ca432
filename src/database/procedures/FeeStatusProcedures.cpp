#include "database/procedures/FeeStatusProcedures.h"

#include "database/ChargeLimits.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/types/Money.h"
#include "platform/types/StoredName.h"

#include <QDateTime>
#include <utility>

namespace procedures {

namespace {

// "LAST, FIRST M." of the patient master row m.
const char PatientName[] = "m.LastName || ', ' || m.FirstName "
                           "|| COALESCE(' ' || NULLIF(SUBSTR(m.MiddleName, 1, 1), '') || '.', '')";

// The department's name of a revenue code.
const char DepartmentName[] = "(SELECT MIN(r.SectionName) FROM radiology.tbRadiologyRevenues r WHERE r.RevenueID = %1)";

db::Error refused(const QString &text)
{
    return db::Error(db::Error::Kind::Sql, text);
}

// A date as the windows send one: "mm/dd/yyyy" (with a time as the workstation writes it, or
// none) or as the database gives it back. Invalid when it is none of them.
QDateTime sentDateTime(const QString &text)
{
    const QString t = text.trimmed();
    for (const char *form : {"M/d/yyyy h:mm:ss AP", "M/d/yyyy h:mm AP", "M/d/yyyy"}) {
        const QDateTime dt = QDateTime::fromString(t, QLatin1String(form));
        if (dt.isValid())
            return dt;
    }
    return db::Recordset::toDateTime(t);
}

// The span a sent date names: to the second when it carries a time, else the whole day.
std::pair<QDateTime, QDateTime> sentSpan(const QString &text)
{
    const QDateTime at = sentDateTime(text);
    if (!at.isValid())
        return {};
    if (QDateTime::fromString(text.trimmed(), QStringLiteral("M/d/yyyy")).isValid())
        return {at.date().startOfDay(), at.date().addDays(1).startOfDay()};
    const QDateTime second = at.addMSecs(-at.time().msec());
    return {second, second.addSecs(1)};
}

// A payment entered against a fee line is the patient's of that line: a fee line of the patient
// number at the transaction date sent must be on file.
void checkFeeLineOf(db::Connection &c, const QString &idNum, const QString &transDate)
{
    const auto [from, to] = sentSpan(transDate);
    const bool found =
        from.isValid()
        && !c.query("SELECT f.FeeID FROM billing.tbProfessionalFees f "
                    "LEFT JOIN radiology.tbRadiologyRequests L ON L.RequestNum = f.RequestNum AND L.RevenueID = f.RevenueID "
                    "WHERE f.IDNum = :idnum AND COALESCE(L.TransDate, f.DateCharge) >= :from "
                    "AND COALESCE(L.TransDate, f.DateCharge) < :to",
                    {{":idnum", idNum}, {":from", from}, {":to", to}})
                .empty();
    if (!found)
        throw refused(QStringLiteral("Patient %1 has no professional fee line of %2: the payment is not saved.")
                          .arg(idNum, transDate));
}

QDate sentDate(const QString &text, const char *what)
{
    const QDateTime dt = sentDateTime(text);
    if (!dt.isValid())
        throw refused(QStringLiteral("The %1 '%2' is not a date.").arg(QLatin1String(what), text));
    return dt.date();
}

// In: start and end ("mm/dd/yyyy", both days whole), revenue code, criterion. Out: the
// department's request lines of the period with a reader's or professional fee whose patient's
// "LAST, FIRST M." begins with the criterion (case ignored; every line when it is empty), by
// patient and date: Name, IdNum, Description, DoctorsName, TransDate, RefNum, ORNum,
// DateSettled (NULL while unsettled), ItemPrice, ProfFee, PaymentType ("CHARGE" for an
// admission, "CASH" otherwise), SectionID.
db::Recordset Radio_SearchDailyCensusPF(db::Connection &c, const db::Arguments &in)
{
    const QDate from = sentDate(in.text(0), "start date");
    const QDate to = sentDate(in.text(1), "end date");
    return c.query(
        QStringLiteral(
            "SELECT x.* FROM (SELECT %1 AS Name, f.IDNum AS IdNum, "
            "COALESCE(L.Description, X.Description, f.ItemID) AS Description, "
            "COALESCE(D.Lastname || ', ' || D.Firstname, f.DoctorID) AS DoctorsName, "
            "COALESCE(L.TransDate, f.DateCharge) AS TransDate, L.RefNum, f.ORNum, f.PaidDate AS DateSettled, "
            "(SELECT SUM(ch.Amount) FROM billing.tbPatientCharges ch WHERE ch.RefNum = L.RefNum "
            " AND ch.ItemID = f.ItemID AND ch.RevenueID = f.RevenueID) AS ItemPrice, "
            "f.Amount AS ProfFee, CASE WHEN A.IDNum IS NOT NULL THEN 'CHARGE' ELSE 'CASH' END AS PaymentType, "
            "f.RevenueID AS SectionID, f.FeeID "
            "FROM billing.tbProfessionalFees f "
            "LEFT JOIN radiology.tbRadiologyRequests L ON L.RequestNum = f.RequestNum AND L.RevenueID = f.RevenueID "
            "LEFT JOIN patient_data.tbMaster m ON m.HospNum = COALESCE(f.HospNum, L.HospNum) "
            "LEFT JOIN patient_data.tbPatient A ON A.IDNum = f.IDNum "
            "LEFT JOIN build_file.tbCoDoctor D ON D.DoctorID = f.DoctorID "
            "LEFT JOIN radiology.tbBillExamListing X ON X.RevenueID = f.RevenueID AND X.ItemID = f.ItemID "
            "WHERE f.RevenueID = :revenue AND f.DateCharge >= :from AND f.DateCharge < :to) x "
            "WHERE UPPER(COALESCE(x.Name, '')) LIKE UPPER(:pattern) ESCAPE '\\' "
            "ORDER BY x.Name, x.TransDate, x.FeeID")
            .arg(QLatin1String(PatientName)),
        {{":revenue", in.text(2)}, {":from", from.startOfDay()}, {":to", to.addDays(1).startOfDay()},
         {":pattern", names::prefixPattern(in.text(3))}});
}

// In: admission or registration number. Out: the patient's doctors' fee charges by date: Name,
// IdNum, DoctorsName, TransDate, RefNum (the request), Amount, DepartmentName.
db::Recordset Radio_SearchPFCharges(db::Connection &c, const db::Arguments &in)
{
    return c.query(QStringLiteral("SELECT %1 AS Name, f.IDNum AS IdNum, "
                                  "COALESCE(D.Lastname || ', ' || D.Firstname, f.DoctorID) AS DoctorsName, "
                                  "f.DateCharge AS TransDate, f.RequestNum AS RefNum, f.Amount, %2 AS DepartmentName "
                                  "FROM billing.tbProfessionalFees f "
                                  "LEFT JOIN patient_data.tbMaster m ON m.HospNum = f.HospNum "
                                  "LEFT JOIN build_file.tbCoDoctor D ON D.DoctorID = f.DoctorID "
                                  "WHERE f.IDNum = :idnum ORDER BY f.DateCharge, f.FeeID")
                       .arg(QLatin1String(PatientName), QString::fromLatin1(DepartmentName).arg("f.RevenueID")),
                   {{":idnum", in.text(0)}});
}

// In: admission or registration number. Out: the payments entered by hand for the patient and
// not deleted, by date: Name, IdNum, DoctorsName, TransDate, RefNum (the O.R. number), Amount,
// DepartmentName (of the doctor's fee charge of the stay), SequenceNum, ItemID (the doctor).
db::Recordset Radio_SearchPFPayments(db::Connection &c, const db::Arguments &in)
{
    return c.query(
        QStringLiteral(
            "SELECT (SELECT MIN(%1) FROM patient_data.tbMaster m WHERE m.HospNum IN ("
            "  SELECT HospNum FROM patient_data.tbPatient WHERE IDNum = b.IDNum "
            "  UNION ALL SELECT HospNum FROM patient_data.tbOutPatient WHERE IDNum = b.IDNum)) AS Name, "
            "b.IDNum AS IdNum, COALESCE(D.Lastname || ', ' || D.Firstname, b.DoctorID) AS DoctorsName, "
            "b.TransDate, b.RefNum, b.Amount, "
            "(SELECT MIN(r.SectionName) FROM billing.tbProfessionalFees f JOIN radiology.tbRadiologyRevenues r "
            " ON r.RevenueID = f.RevenueID WHERE f.IDNum = b.IDNum AND f.DoctorID = b.DoctorID) AS DepartmentName, "
            "b.SequenceNum, b.DoctorID AS ItemID "
            "FROM radiology.tbRadManualBill b LEFT JOIN build_file.tbCoDoctor D ON D.DoctorID = b.DoctorID "
            "WHERE b.IDNum = :idnum AND COALESCE(b.Status, '') <> 'D' ORDER BY b.TransDate, b.SequenceNum")
            .arg(QLatin1String(PatientName)),
        {{":idnum", in.text(0)}});
}

// In: patient number, doctor, O.R. number, amount, transaction date, date settled, encoder,
// payment sequence number, insert-new flag, delete flag. With the delete flag "1" the payment of
// that sequence number is marked deleted (it stays); with a sequence number that payment is
// changed (it stays its patient's); otherwise a payment is added, except that with the insert-new
// flag "0" the payment of the same patient and O.R. number is changed instead, in both cases
// only for a patient number with a fee line at the transaction date sent. The encoder and the
// server's time are kept with each change.
db::Recordset Radio_ManualInsertBill(db::Connection &c, const db::Arguments &in)
{
    const QString sequence = in.text(7).trimmed();
    const QString user = in.text(6);
    const QDateTime now = c.serverNow();
    db::Transaction tx(c);
    if (in.text(9) == QLatin1String("1")) {
        if (c.execute("UPDATE radiology.tbRadManualBill SET Status = 'D', ChangedBy = :user, ChangedAt = :now "
                      "WHERE CAST(SequenceNum AS TEXT) = :sequence AND COALESCE(Status, '') <> 'D'",
                      {{":user", user}, {":now", now}, {":sequence", sequence}})
            == 0)
            throw refused(QStringLiteral("There is no payment %1 to delete.").arg(sequence));
        tx.commit();
        return {};
    }
    // Bounded and signed as every writer of a fee is, from the text as typed.
    const Money amount = limits::checkedPayment(c, in.value(3));
    const QDateTime transDate = sentDateTime(in.text(4));
    const QDateTime settled = sentDateTime(in.text(5));
    db::Params values{{":idnum", in.text(0)},
                      {":doctor", in.text(1)},
                      {":ornum", in.text(2)},
                      {":amount", QVariant::fromValue(amount)},
                      {":trans", transDate.isValid() ? QVariant(transDate) : QVariant()},
                      {":settled", settled.isValid() ? QVariant(settled) : QVariant()},
                      {":user", user},
                      {":now", now}};
    const QString change = QStringLiteral(
        "UPDATE radiology.tbRadManualBill SET IDNum = :idnum, DoctorID = :doctor, RefNum = :ornum, Amount = :amount, "
        "TransDate = :trans, DateSettled = :settled, ChangedBy = :user, ChangedAt = :now ");
    if (!sequence.isEmpty()) {
        // A payment changed stays its patient's.
        values.emplace_back(":sequence", sequence);
        if (c.execute(change + QStringLiteral("WHERE CAST(SequenceNum AS TEXT) = :sequence AND IDNum = :idnum "
                                              "AND COALESCE(Status, '') <> 'D'"),
                      values)
            == 0)
            throw refused(QStringLiteral("There is no payment %1 of patient %2 to change.").arg(sequence, in.text(0)));
    } else {
        checkFeeLineOf(c, in.text(0), in.text(4));
        if (in.text(8) != QLatin1String("0")
            || c.execute(change + QStringLiteral("WHERE IDNum = :idnum AND RefNum = :ornum AND COALESCE(Status, '') <> 'D'"),
                         values)
                   == 0)
            c.execute("INSERT INTO radiology.tbRadManualBill (IDNum, DoctorID, RefNum, Amount, TransDate, DateSettled, "
                      "Encoder, EncodedAt, Status) VALUES (:idnum, :doctor, :ornum, :amount, :trans, :settled, :user, :now, '')",
                      values);
    }
    tx.commit();
    return {};
}

} // namespace

void registerFeeStatusProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.Radio_SearchDailyCensusPF", Radio_SearchDailyCensusPF);
    catalog.procedure("radiology.Radio_SearchPFCharges", Radio_SearchPFCharges);
    catalog.procedure("radiology.Radio_SearchPFPayments", Radio_SearchPFPayments);
    catalog.procedure("radiology.Radio_ManualInsertBill", Radio_ManualInsertBill);
}

} // namespace procedures
