#include "database/procedures/PreviousPatientProcedures.h"
#include "database/RequestTables.h"
#include "database/procedures/ProcedureText.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/types/StoredName.h"

namespace procedures {

namespace {

// In: revenue code, patient type ("I" admissions, anything else out-patient registrations),
// option (2: the text is an admission or visit number; 1: a number, a hospital number or the
// start of "last name, first name"), text.
// Out: HospNum, IdNum, FullName, AdmDate, RoomID, AccountNum, LastName, FirstName, MiddleName,
// RequestDoctor, Age, one row per admission or visit that has a request line in the
// department's request table, by name. The list window shows the first four columns, so the
// admission number is its second.
db::Recordset Radio_SearchPreviousPatient(db::Connection &c, const db::Arguments &in)
{
    const QString revenue = in.text(0);
    const bool admissions = in.text(1) == QLatin1String("I");
    const qint64 option = in.integer(2);
    const QString text = in.text(3).trimmed();
    const QStringList columns{"HospNum",   "IdNum",      "FullName",   "AdmDate",       "RoomID", "AccountNum",
                              "LastName",  "FirstName",  "MiddleName", "RequestDoctor", "Age"};

    const QString requests = database::requestTable(c, revenue);
    if (requests.isEmpty())
        return db::Recordset(columns, {});
    // The sections without a table of their own share one, so their lines carry the revenue.
    const bool shared = c.catalog().findTable(requests)->column(QStringLiteral("RevenueID")) != nullptr;
    const QString ofDepartment = QStringLiteral("r.IDNum = p.IDNum") + (shared ? QLatin1String(" AND r.RevenueID = :revenue")
                                                                                : QLatin1String(""));
    const QString match = option == 2 ? QStringLiteral("p.IDNum = :text")
                                      : QStringLiteral("(p.IDNum = :text OR p.HospNum = :text OR m.LastName LIKE :prefix ESCAPE '\\' "
                                                       "OR UPPER(CAST(m.LastName AS TEXT) || ', ' || CAST(m.FirstName AS TEXT)) LIKE UPPER(:prefix) ESCAPE '\\')");
    const QString sql =
        QStringLiteral("SELECT p.HospNum, p.IDNum, p.AdmDate, p.AccountNum, %1 AS RoomID, m.LastName, m.FirstName, "
                       "m.MiddleName, m.BirthDate, "
                       "(SELECT r.RequestDoctorCode FROM %2 r WHERE %3 ORDER BY r.TransDate DESC LIMIT 1) AS RequestDoctor "
                       "FROM %4 p LEFT JOIN patient_data.tbMaster m ON m.HospNum = p.HospNum "
                       "WHERE EXISTS (SELECT 1 FROM %2 r WHERE %3) AND %5 "
                       "ORDER BY m.LastName, m.FirstName, p.IDNum")
            .arg(admissions ? QStringLiteral("p.RoomID") : QStringLiteral("''"), requests, ofDepartment,
                 admissions ? QStringLiteral("patient_data.tbPatient") : QStringLiteral("patient_data.tbOutPatient"), match);
    db::Params params{{":text", text}};
    if (option != 2)
        params.push_back({":prefix", names::prefixPattern(text)});
    if (shared)
        params.push_back({":revenue", revenue});
    const db::Recordset found = c.query(sql, params);

    const QDate today = c.serverNow().date();
    std::vector<QVariantList> rows;
    for (int i = 0; i < found.count(); ++i) {
        const QString last = found.text(i, "LastName");
        const QString first = found.text(i, "FirstName");
        const QString middle = found.text(i, "MiddleName");
        const QString fullName = (last + QLatin1String(", ") + first + QLatin1Char(' ') + middle).trimmed();
        rows.push_back({found.text(i, "HospNum"), found.text(i, "IDNum"), fullName, found.value(i, "AdmDate"),
                        found.text(i, "RoomID"), found.text(i, "AccountNum"), last, first, middle,
                        found.text(i, "RequestDoctor"), ageOn(found.date(i, "BirthDate"), today)});
    }
    return db::Recordset(columns, std::move(rows));
}

} // namespace

void registerPreviousPatientProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.Radio_SearchPreviousPatient", Radio_SearchPreviousPatient);
}

} // namespace procedures
