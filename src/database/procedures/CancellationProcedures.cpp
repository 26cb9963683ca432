#include "database/procedures/CancellationProcedures.h"

#include "database/procedures/ProcedureText.h"
#include "database/schema/RequestSections.h"

#include "database/LineMoves.h"
#include "database/PatientCharges.h"
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/types/Money.h"

namespace procedures {

namespace {

// The day the windows read as "no billing date": the account is still open.
const QDate NoBillingDate(1900, 1, 1);

// The request numbers of a "|"-joined list; empty pieces are ignored.
QStringList requestNumbers(const QString &joined)
{
    QStringList numbers;
    for (const QString &piece : joined.split(QLatin1Char('|')))
        if (!piece.trimmed().isEmpty())
            numbers << piece.trimmed();
    return numbers;
}

// "l.RequestNum IN (:r0, :r1, ...)" with its values bound; nothing matches an empty list.
QString requestNumberFilter(const QStringList &numbers, db::Params &params)
{
    if (numbers.isEmpty())
        return QStringLiteral("1 = 0");
    QStringList markers;
    for (int i = 0; i < numbers.size(); ++i) {
        markers << QStringLiteral(":r%1").arg(i);
        params.push_back({markers.last(), numbers[i]});
    }
    return QStringLiteral("l.RequestNum IN (%1)").arg(markers.join(QLatin1String(", ")));
}

const QStringList LineColumns{"Code", "Description", "Amount", "Quantity", "RevenueID", "RequestNum", "LocationID",
                              "InventoryCode"};

// The first row of a look-up, or nothing.
std::optional<db::Recordset> firstRow(db::Connection &c, const QString &sql, const db::Params &params)
{
    db::Recordset rs = c.query(sql, params);
    if (rs.empty())
        return std::nullopt;
    return rs;
}

// One cancellable line as the window shows it. A line of the section's table is an exam when
// the reference charged the item under the section; a doctor's fee when it charged the code
// under "MD"; a supply or medicine when the stock card holds the item under the reference (its
// section is the stock's kind, "CS" or "PH"). An official receipt's lines carry what it paid.
QVariantList lineOf(db::Connection &c, const db::Recordset &lines, int i)
{
    const QString refNum = lines.text(i, "RefNum");
    const QString revenue = lines.text(i, "RevenueID");
    const QString item = lines.text(i, "ItemID");
    const QVariant requestNum = lines.value(i, "RequestNum");
    const db::Params key{{":ref", refNum}, {":revenue", revenue}, {":item", item}};

    if (refNum.startsWith(QLatin1String("OR"))) {
        const auto paid = firstRow(c,
                                   "SELECT Amount, Quantity FROM billing.tbCashAssessment "
                                   "WHERE ORNumber = :ref AND RevenueID = :revenue AND ItemID = :item ORDER BY ID",
                                   key);
        return {item, lines.value(i, "Description"), paid ? paid->value(0, "Amount") : QVariant::fromValue(Money()),
                paid ? paid->value(0, "Quantity") : QVariant(1), revenue, requestNum, QString(), QString()};
    }
    if (const auto charge = firstRow(c,
                                     "SELECT Amount, Quantity FROM billing.tbPatientCharges WHERE RefNum = :ref "
                                     "AND RevenueID = :revenue AND ItemID = :item AND Amount > 0 ORDER BY ChargeID",
                                     key))
        return {item, lines.value(i, "Description"), charge->value(0, "Amount"), charge->value(0, "Quantity"), revenue,
                requestNum, QString(), QString()};
    if (const auto fee = firstRow(c,
                                  "SELECT Amount, Quantity FROM billing.tbPatientCharges WHERE RefNum = :ref "
                                  "AND RevenueID = 'MD' AND ItemID = :item AND Amount > 0 ORDER BY ChargeID",
                                  key)) {
        const QString description = lines.text(i, "Description");
        return {item, description.isEmpty() ? QStringLiteral("DOCTOR'S FEE") : description, fee->value(0, "Amount"),
                fee->value(0, "Quantity"), QStringLiteral("MD"), requestNum, QString(), QString()};
    }
    if (const auto stock = firstRow(c,
                                    "SELECT s.Amount, s.Quantity, s.LocationID, s.InventoryType, m.ItemName "
                                    "FROM inventory.tbInvStockCard s LEFT JOIN inventory.tbInvMaster m ON m.ItemID = s.ItemID "
                                    "WHERE s.RefNum = :ref AND s.ItemID = :item AND s.Quantity > 0 ORDER BY s.StockCardID",
                                    key);
        stock && lines.text(i, "issupply") == QLatin1String("1"))
        return {item, stock->value(0, "ItemName"), stock->value(0, "Amount"), stock->value(0, "Quantity"),
                stock->value(0, "InventoryType"), requestNum, stock->value(0, "LocationID"),
                stock->value(0, "InventoryType")};
    // A line the reference charged nothing for (a free item) is still the section's line.
    return {item, lines.value(i, "Description"), QVariant::fromValue(Money()), QVariant(1), revenue, requestNum,
            QString(), QString()};
}

db::Recordset cancellableLines(db::Connection &c, const QString &where, const db::Params &params)
{
    const db::Recordset lines = c.query(
        QStringLiteral("SELECT l.RequestNum, l.ItemID, l.Description, l.RevenueID, l.RefNum, COALESCE(l.issupply, '0') "
                       "AS issupply FROM radiology.tbRadiologyRequests l WHERE %1 AND COALESCE(l.swfin, '') <> 'C' "
                       "ORDER BY l.RequestNum, l.ItemID")
            .arg(where),
        params);
    std::vector<QVariantList> rows;
    for (int i = 0; i < lines.count(); ++i)
        rows.push_back(lineOf(c, lines, i));
    return db::Recordset(LineColumns, std::move(rows));
}

// In: reference (charge slip or official receipt), the "|"-joined request numbers. Out: one row,
// the request's header: its first line's patient, references and date, the patient's
// particulars from the master file, the admission's or registration's room, and BillingDate
// (the account's, as the billed check reads it; 01/01/1900 while there is none) with
// OpenLateCharge (billing let charges in after the bill). No row when neither finds a line.
db::Recordset spRadio_LoadRequest_New(db::Connection &c, const db::Arguments &in)
{
    db::Params params;
    QString where = requestNumberFilter(requestNumbers(in.text(1)), params);
    if (!in.text(0).trimmed().isEmpty()) {
        where = QStringLiteral("l.RefNum = :ref OR ") + where;
        params.push_back({":ref", in.text(0).trimmed()});
    }
    const db::Recordset line = c.query(
        QStringLiteral("SELECT l.RequestNum, l.HospNum, l.IDNum, l.RefNum, l.TransDate, l.RoomID "
                       "FROM radiology.tbRadiologyRequests l WHERE %1 ORDER BY l.RequestNum, l.ItemID LIMIT 1")
            .arg(where),
        params);
    if (line.empty())
        return {};
    const QString idNum = line.text(0, "IDNum").trimmed();
    const db::Params patientKey{{":hosp", line.text(0, "HospNum").trimmed()}, {":idnum", idNum}};
    const db::Recordset patient = c.query(
        "SELECT LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, Town, Province "
        "FROM patient_data.tbMaster WHERE HospNum = :hosp",
        patientKey);
    const db::Recordset stay = c.query(
        "SELECT RoomID, COALESCE(OpenLateCharge, 0) AS OpenLateCharge FROM patient_data.tbPatient WHERE IDNum = :idnum "
        "UNION ALL SELECT '' AS RoomID, COALESCE(OpenLateCharge, 0) AS OpenLateCharge FROM patient_data.tbOutPatient "
        "WHERE IDNum = :idnum",
        patientKey);
    const db::Recordset billed = c.query(
        "SELECT BillingDate FROM patient_data.tbOutPatient WHERE IDNum = :idnum AND BillingDate IS NOT NULL "
        "UNION ALL SELECT BillingDate FROM patient_data.tbAccountBalance WHERE IDNum = :idnum",
        patientKey);

    const auto particular = [&](const char *column) { return patient.empty() ? QVariant() : patient.value(0, column); };
    const QDate born = patient.empty() ? QDate() : patient.date(0, "BirthDate");
    const QDate requested = line.dateTime(0, "TransDate").date();
    QString room = stay.empty() ? QString() : stay.text(0, "RoomID");
    if (room.isEmpty())
        room = line.text(0, "RoomID");
    QVariant billingDate = QDateTime(NoBillingDate, QTime(0, 0));
    if (!billed.empty())
        billingDate = billed.value(0, "BillingDate");
    const QString age = ageOn(born, requested.isValid() ? requested : c.serverNow().date());
    return db::Recordset(
        {"LastName", "FirstName", "MiddleName", "HospNum", "RoomID", "RequestNum", "IdNum", "RefNum", "TransDate",
         "BirthDate", "Age", "HouseStreet", "Barangay", "Town", "Province", "BillingDate", "OpenLateCharge", "Sex",
         "CivilStatus"},
        {{particular("LastName"), particular("FirstName"), particular("MiddleName"), line.value(0, "HospNum"), room,
          line.value(0, "RequestNum"), line.value(0, "IDNum"), line.value(0, "RefNum"), line.value(0, "TransDate"),
          particular("BirthDate"), age.isEmpty() ? QVariant() : QVariant(age), particular("HouseStreet"),
          particular("Barangay"), particular("Town"), particular("Province"), billingDate,
          QVariant(!stay.empty() && stay.integer(0, "OpenLateCharge") != 0), particular("Sex"),
          particular("CivilStatus")}});
}

// In: reference. Out: the reference's lines not yet cancelled, every section's, as Code,
// Description, Amount, Quantity, RevenueID ("MD" for a doctor's fee, the stock's kind for a
// supply or medicine), RequestNum, LocationID, InventoryCode; by request number and code.
db::Recordset spRadio_LoadRequest_ByRefNum_New(db::Connection &c, const db::Arguments &in)
{
    const QString ref = in.text(0).trimmed();
    if (ref.isEmpty())
        return db::Recordset(LineColumns, {});
    return cancellableLines(c, QStringLiteral("l.RefNum = :ref"), {{":ref", ref}});
}

// In: department type (Gtype), "|"-joined request numbers. Out: those lines of the department
// not yet cancelled, in the shape of spRadio_LoadRequest_ByRefNum_New.
db::Recordset spRadio_LoadRequest_Byitem(db::Connection &c, const db::Arguments &in)
{
    bool numeric = false;
    const int gtype = in.text(0).trimmed().toInt(&numeric);
    db::Params params{{":gtype", numeric ? QVariant(gtype) : QVariant()}};
    const QString numbers = requestNumberFilter(requestNumbers(in.text(1)), params);
    return cancellableLines(c,
                            QStringLiteral("%1 AND l.RevenueID IN (SELECT d.RevenueID FROM radiology.tbRadiologyRevenues d "
                                           "WHERE d.Gtype = :gtype)")
                                .arg(numbers),
                            params);
}


// Marks a line cancelled in its section's table: by request number and code, or by request
// number alone for a request-only line when `item` is empty. A line that is not there, is
// cancelled already or holds a verified result is refused (linemoves::Refused), so no
// cancellation is ever reversed twice and a result is withdrawn before its line is cancelled.
void cancelLine(db::Connection &c, const char *procedure, const QString &requestNum, const QString &item)
{
    const linemoves::Found moved =
        linemoves::move(c, linemoves::Move::Cancel, linemoves::RequestLine{{}, requestNum, item, {}});
    if (moved.written > 0)
        return;
    throw db::Error(db::Error::Kind::Sql, QStringLiteral("%1: request %2 %3 is not found or is already cancelled.")
                                              .arg(QLatin1String(procedure), requestNum, item));
}

// A cancellation's amount: the line's, whatever sign it was sent with.
Money lineAmount(const db::Arguments &in, int position)
{
    const Money amount = in.money(position);
    return amount < Money() ? Money() - amount : amount;
}

// In: section type, request number, receipt's admission number, item code, amount, official
// receipt. The line and the paid cash-assessment line of that receipt and item are cancelled
// ("C"); no amount moves: the refund is the credit memo's.
db::Recordset spRadio_CashCancellation(db::Connection &c, const db::Arguments &in)
{
    cancelLine(c, "spRadio_CashCancellation", in.text(1), in.text(3));
    linemoves::cancelAssessment(c, in.text(5).trimmed(), in.text(3).trimmed());
    return {};
}

// In: section type, request number, admission or visit number, item code, amount, charge slip,
// user, revenue code. The line is cancelled and its charge reversed: the same item, amount and
// quantity negated, under the slip, by the user.
db::Recordset cancelCharge(db::Connection &c, const db::Arguments &in, const char *procedure)
{
    cancelLine(c, procedure, in.text(1), in.text(3));
    const QString idNum = in.text(2).trimmed();
    const db::Recordset charged = c.query(
        "SELECT HospNum, Quantity, Amount FROM billing.tbPatientCharges WHERE RefNum = :ref AND RevenueID = :revenue "
        "AND ItemID = :item AND Amount > 0 ORDER BY ChargeID",
        {{":ref", in.text(5).trimmed()}, {":revenue", in.text(7).trimmed()}, {":item", in.text(3).trimmed()}});
    const qint64 quantity = charged.empty() ? 1 : charged.integer(0, "Quantity");
    database::PatientCharge reversal{idNum, charged.empty() ? QVariant() : charged.value(0, "HospNum"),
                                     in.text(7).trimmed(), in.text(3).trimmed(), -quantity,
                                     QVariant::fromValue(Money() - lineAmount(in, 4)), in.text(5).trimmed(), in.text(6),
                                     database::PatientCharge::Kind::Line, limits::Sign::Credit, {}};
    // A charge stored under larger settings than today's is still taken back whole, never more.
    if (!charged.empty())
        reversal.reverses = database::PatientCharge::Reversed{quantity, charged.money(0, "Amount")};
    database::writePatientCharge(c, reversal);
    return {};
}

db::Recordset spRadio_InCancellation3(db::Connection &c, const db::Arguments &in)
{
    return cancelCharge(c, in, "spRadio_InCancellation3");
}

db::Recordset spRadio_OutCancellation3(db::Connection &c, const db::Arguments &in)
{
    return cancelCharge(c, in, "spRadio_OutCancellation3");
}

// In: revenue code, request number, user, reason. The revoke record of a cancelled line, and
// its reason on the line, where the request status panel reads it.
db::Recordset spRadio_SaveRevokeCharges(db::Connection &c, const db::Arguments &in)
{
    c.execute("INSERT INTO radiology.tbRadioRevokeCharges (RevenueID, RequestNum, UserID, Reason, RevokeDate) "
              "VALUES (:revenue, :request, :user, :reason, :now)",
              {{":revenue", in.text(0)}, {":request", in.text(1).trimmed()}, {":user", in.text(2)},
               {":reason", in.text(3)}, {":now", c.serverNow()}});
    for (const schema::RequestSection &section : schema::requestSections)
        c.execute(QStringLiteral("UPDATE radiology.%1 SET CancelReason = :reason WHERE RequestNum = :request")
                      .arg(QLatin1String(section.table)),
                  {{":reason", in.text(3)}, {":request", in.text(1).trimmed()}});
    return {};
}

// In: revenue code, request number. The request-only line (a fee's, a stock item's) is cancelled.
db::Recordset spRadio_CancelRequestOnly(db::Connection &c, const db::Arguments &in)
{
    cancelLine(c, "spRadio_CancelRequestOnly", in.text(1), QString());
    return {};
}

} // namespace

void registerCancellationProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_LoadRequest_New", spRadio_LoadRequest_New);
    catalog.procedure("radiology.spRadio_LoadRequest_ByRefNum_New", spRadio_LoadRequest_ByRefNum_New);
    catalog.procedure("radiology.spRadio_LoadRequest_Byitem", spRadio_LoadRequest_Byitem);
    catalog.procedure("radiology.spRadio_CashCancellation", spRadio_CashCancellation);
    catalog.procedure("radiology.spRadio_InCancellation3", spRadio_InCancellation3);
    catalog.procedure("radiology.spRadio_OutCancellation3", spRadio_OutCancellation3);
    catalog.procedure("radiology.spRadio_SaveRevokeCharges", spRadio_SaveRevokeCharges);
    catalog.procedure("radiology.spRadio_SaveRevokeCharges_New", spRadio_SaveRevokeCharges);
    catalog.procedure("radiology.spRadio_CancelRequestOnly", spRadio_CancelRequestOnly);
}

} // namespace procedures
