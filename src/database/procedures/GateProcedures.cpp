#include "database/procedures/GateProcedures.h"
#include "database/RequestTables.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/types/Convert.h"

namespace procedures {

namespace {

// A film count as the windows send it: a number with a sign place (" 2", "-1").
int filmCount(const db::Arguments &in, int position)
{
    bool ok = false;
    const int count = in.text(position).trimmed().toInt(&ok);
    if (!ok)
        throw db::Error(db::Error::Kind::Sql,
                        QStringLiteral("'%1' is not a film count (argument %2).").arg(in.text(position)).arg(position + 1));
    return count;
}

// Replaces the request's row: one DELETE and one INSERT that stand or fall together, inside the
// caller's transaction when there is one.
void replaceRow(db::Connection &c, const QString &table, const QString &gtype, const QString &requestNum,
                const QStringList &columns, const std::vector<QVariant> &values)
{
    db::Transaction tx(c);
    c.execute(QStringLiteral("DELETE FROM %1 WHERE Gtype = :gtype AND RequestNum = :request").arg(table),
              {{":gtype", gtype}, {":request", requestNum}});
    QStringList names{QStringLiteral("Gtype"), QStringLiteral("RequestNum")};
    QStringList markers{QStringLiteral(":gtype"), QStringLiteral(":request")};
    db::Params params{{":gtype", gtype}, {":request", requestNum}};
    for (int i = 0; i < columns.size(); ++i) {
        names << columns[i];
        markers << QStringLiteral(":v%1").arg(i);
        params.push_back({markers.last(), values[size_t(i)]});
    }
    c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(QLatin1String(", ")),
                                                                    markers.join(QLatin1String(", "))),
              params);
    tx.commit();
}

// In: department type (Gtype), request number, the films used of film sizes 1 to 8. Out: nothing.
// The request's used films become these counts.
db::Recordset spRadio_UpdateFilmsUsed(db::Connection &c, const db::Arguments &in)
{
    QStringList columns;
    std::vector<QVariant> counts;
    for (int i = 1; i <= 8; ++i) {
        columns << QStringLiteral("Film%1").arg(i);
        counts.push_back(filmCount(in, i + 1));
    }
    replaceRow(c, QStringLiteral("radiology.tbRadioFilmsUsed"), in.text(0), in.text(1), columns, counts);
    return {};
}

// In: department type, request number, examination code, spoiled films of sizes 1 to 7, cause
// (remarks), employee code, location, technologist code, the time the films were taken, spoiled
// films of size 8. Out: nothing. The request's spoilage record becomes these values.
db::Recordset spRadio_UpdateFilmsUsed_Waste(db::Connection &c, const db::Arguments &in)
{
    QStringList columns{QStringLiteral("Code")};
    std::vector<QVariant> values{in.text(2)};
    for (int i = 1; i <= 7; ++i) {
        columns << QStringLiteral("WasteFilm%1").arg(i);
        values.push_back(filmCount(in, i + 2));
    }
    columns << QStringLiteral("Remarks") << QStringLiteral("EmployeeCode") << QStringLiteral("Location")
            << QStringLiteral("RadTech") << QStringLiteral("XrayDateTime") << QStringLiteral("WasteFilm8");
    for (int position = 10; position <= 14; ++position)
        values.push_back(in.text(position));
    values.push_back(filmCount(in, 15));
    replaceRow(c, QStringLiteral("radiology.tbRadioFilmsWaste"), in.text(0), in.text(1), columns, values);
    return {};
}

// In: request number, revenue code, two values not read. Out: Film1 to Film8, the request's
// films used under the department type of the revenue code; no row without a record.
db::Recordset spRadio_FilmUsed(db::Connection &c, const db::Arguments &in)
{
    const db::Recordset department = c.query(
        "SELECT Gtype FROM radiology.tbRadiologyRevenues WHERE RevenueID = :revenue", {{":revenue", in.text(1)}});
    const QString gtype = department.empty() ? QString() : department.text(0, 0);
    QStringList columns;
    for (int i = 1; i <= 8; ++i)
        columns << QStringLiteral("Film%1").arg(i);
    return c.query(QStringLiteral("SELECT %1 FROM radiology.tbRadioFilmsUsed WHERE Gtype = :gtype AND RequestNum = :request")
                       .arg(columns.join(QLatin1String(", "))),
                   {{":gtype", gtype}, {":request", in.text(0)}});
}

// In: department type, request number, release time (general date text), released by (employee
// code), received by, film only, result only, film and result ("1" or "0"). Out: nothing. The
// request's release becomes these values.
db::Recordset spRadio_UpdateFilmsReleased(db::Connection &c, const db::Arguments &in)
{
    const std::optional<QDateTime> when = rt::ToDate(in.text(2));
    if (!when)
        throw db::Error(db::Error::Kind::Sql, QStringLiteral("'%1' is not a date and time (argument 3).").arg(in.text(2)));
    replaceRow(c, QStringLiteral("radiology.tbRadioFilmsReleased"), in.text(0), in.text(1),
               {QStringLiteral("FilmsReleased"), QStringLiteral("FilmsUserCode"), QStringLiteral("FilmsReceivedBy"),
                QStringLiteral("FilmOnly"), QStringLiteral("ResultOnly"), QStringLiteral("FilmResult")},
               {*when, in.text(3), in.text(4), in.text(5), in.text(6), in.text(7)});
    return {};
}

// In: location code, hospital number, admission number, film code, the time (general date
// text), location code again, reference number, quantity (a whole number, negative for films
// taken back), three values kept as sent ("0"), the movement type ("165"), the user, and
// optionally the request number. Out: nothing. Writes one movement of the film stock card.
db::Recordset sp_Inv_XRFilmStocks(db::Connection &c, const db::Arguments &in)
{
    const std::optional<QDateTime> when = rt::ToDate(in.text(4));
    if (!when)
        throw db::Error(db::Error::Kind::Sql, QStringLiteral("'%1' is not a date and time (argument 5).").arg(in.text(4)));
    c.execute("INSERT INTO radiology.tbInvXRFilmStocks (LocationCode, HospNum, IDNum, FilmCode, TransDate, "
              "FromLocation, RefNum, Quantity, UnitCost, Amount, Balance, TransType, UserID, RequestNum) "
              "VALUES (:location, :hosp, :id, :film, :when, :from, :ref, :quantity, :cost, :amount, :balance, "
              ":type, :user, :request)",
              {{":location", in.text(0)}, {":hosp", in.text(1)}, {":id", in.text(2)}, {":film", in.text(3)},
               {":when", *when}, {":from", in.text(5)}, {":ref", in.text(6)}, {":quantity", filmCount(in, 7)},
               {":cost", in.text(8)}, {":amount", in.text(9)}, {":balance", in.text(10)}, {":type", in.text(11)},
               {":user", in.text(12)}, {":request", in.size() > 13 ? in.value(13) : QVariant()}});
    return {};
}

// The department's request table, and whether its lines carry their revenue code (the table
// the sections without one share).
struct RequestLines
{
    QString table;
    bool shared = false;
};

RequestLines requestLines(db::Connection &c, const QString &revenue)
{
    RequestLines lines;
    lines.table = database::requestTable(c, revenue);
    if (lines.table.isEmpty())
        return lines;
    const db::Table *table = c.catalog().findTable(lines.table);
    lines.shared = table->column(QStringLiteral("RevenueID")) != nullptr;
    return lines;
}

// In: request number, revenue code. Out: FORMTYPE, the result format of the request's
// examination in the department's price list; no row for an unknown request or examination.
db::Recordset spRadio_GetResultFormat(db::Connection &c, const db::Arguments &in)
{
    const QString revenue = in.text(1);
    const RequestLines lines = requestLines(c, revenue);
    if (lines.table.isEmpty())
        return {};
    const QString ofDepartment = lines.shared ? QStringLiteral(" AND r.RevenueID = :revenue") : QString();
    return c.query(QStringLiteral("SELECT e.FORMTYPE FROM %1 r JOIN radiology.tbBillExamListing e "
                                  "ON e.RevenueID = :revenue AND e.ItemID = r.ItemID "
                                  "WHERE r.RequestNum = :request%2 ORDER BY r.ItemID LIMIT 1")
                       .arg(lines.table, ofDepartment),
                   {{":request", in.text(0)}, {":revenue", revenue}});
}

} // namespace

void registerGateProcedures(db::Catalog &catalog)
{
    // "Y" while the patient's charges may still be cancelled; "N" once billing has closed the
    // registration or the admission (a closed account leaves its balance row).
    catalog.function({QStringLiteral("radiology"), QStringLiteral("fn_LabCanCancelBilled"), {db::Type::Text},
                      db::Type::Text,
                      QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM patient_data.tbOutPatient o "
                                     "WHERE o.IDNum = $1 AND o.BillingDate IS NOT NULL) "
                                     "OR EXISTS (SELECT 1 FROM patient_data.tbAccountBalance b WHERE b.IDNum = $1) "
                                     "THEN 'N' ELSE 'Y' END")});

    catalog.procedure("radiology.spRadio_UpdateFilmsUsed", spRadio_UpdateFilmsUsed);
    catalog.procedure("radiology.spRadio_UpdateFilmsUsed_Waste", spRadio_UpdateFilmsUsed_Waste);
    catalog.procedure("radiology.sp_Inv_XRFilmStocks", sp_Inv_XRFilmStocks);
    catalog.procedure("radiology.spRadio_FilmUsed", spRadio_FilmUsed);
    catalog.procedure("radiology.spRadio_UpdateFilmsReleased", spRadio_UpdateFilmsReleased);
    catalog.procedure("radiology.spRadio_GetResultFormat", spRadio_GetResultFormat);
}

} // namespace procedures
