#include "database/procedures/SearchProcedures.h"

#include "database/procedures/ProcedureText.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"

namespace procedures {

namespace {

// How the searches match (ours; the look-ups rely only on the modes' promises):
// - exact: the code, or the whole last name, equal to the text;
// - count and list: the code or the last name (the description, for revenue codes) beginning
//   with the text, every candidate for an empty text. The text is only text: "%" and "_" match
//   themselves. Lists are ordered by name, then code.
enum class Mode { Exact, Count, List, ListWithRecord };

[[noreturn]] void unknownMode(const char *procedure, const QString &mode)
{
    throw db::Error(db::Error::Kind::Sql,
                    QStringLiteral("%1: search mode '%2' is not known.").arg(QLatin1String(procedure), mode));
}

// A set of people to search: a table with a condition of ours that picks one kind, and its columns.
struct People
{
    const char *table;
    const char *kind;          // SQL condition on the table's own columns, no values
    const char *code;
    const char *codeAs;        // the name the exact mode gives the code column
    const char *last;
    const char *first;
    const char *middle;
};

const People Radiologists{"build_file.tbCoDoctor", "Radiologist = 'Y'", "DoctorID", "DoctorID", "Lastname", "Firstname", "Middlename"};
const People Residents{"build_file.tbCoDoctor", "Resident = 'Y'", "DoctorID", "DoctorID", "Lastname", "Firstname", "Middlename"};
const People CardioDoctors{"build_file.tbCoDoctor", "Cardio = 'Y'", "DoctorID", "DoctorID", "Lastname", "Firstname", "Middlename"};
const People VascularDoctors{"build_file.tbCoDoctor", "Vascular = 'Y'", "DoctorID", "DoctorID", "Lastname", "Firstname", "Middlename"};
const People Sonologists{"build_file.tbCoDoctor", "Sonologist = 'Y'", "DoctorID", "DoctorID", "Lastname", "Firstname", "Middlename"};
const People NuclearDoctors{"build_file.tbCoDoctor", "NuclearMedicine = 'Y'", "DoctorID", "DoctorID", "Lastname", "Firstname", "Middlename"};
const People NuclearTechnologists{"password.tbPasswordMain", "NucMedTech = 'Y'", "EmployeeID", "Employeeid", "LastName", "FirstName", "MiddleName"};

db::Recordset searchPeople(db::Connection &c, const People &p, Mode mode, const QString &text)
{
    const QString code = QLatin1String(p.code);
    const QString last = QLatin1String(p.last);
    const QString name = QStringLiteral("TRIM(COALESCE(%1, '') || ', ' || COALESCE(%2, '') || ' ' || COALESCE(%3, ''))")
                             .arg(last, QLatin1String(p.first), QLatin1String(p.middle));
    const QString record = QStringLiteral("%1 AS %2, %3 AS LastName, %4 AS FirstName, %5 AS MiddleName")
                               .arg(code, QLatin1String(p.codeAs), last, QLatin1String(p.first), QLatin1String(p.middle));
    const QString from = QStringLiteral(" FROM %1 WHERE %2 ").arg(QLatin1String(p.table), QLatin1String(p.kind));
    const QString candidates = QStringLiteral("AND (%1 LIKE :pattern ESCAPE '\\' OR %2 LIKE :pattern ESCAPE '\\') ").arg(code, last);
    const db::Params params{{":text", text}, {":pattern", startsWith(text)}};

    switch (mode) {
    case Mode::Exact:
        return c.query(QStringLiteral("SELECT ") + record + from
                           + QStringLiteral("AND (%1 = :text OR %2 = :text) ORDER BY %3, %1").arg(code, last, name),
                       params);
    case Mode::Count:
        return c.query(QStringLiteral("SELECT COUNT(*) AS RecCount") + from + candidates, params);
    case Mode::List:
        return c.query(QStringLiteral("SELECT %1 AS Name, %2 AS Code").arg(name, code) + from + candidates
                           + QStringLiteral("ORDER BY %1, %2").arg(name, code),
                       params);
    case Mode::ListWithRecord:
        // Called with a chosen code, the list gives that person first, with the copied columns.
        return c.query(QStringLiteral("SELECT %1 AS Name, %2 AS Code, ").arg(name, code) + record + from + candidates
                           + QStringLiteral("ORDER BY CASE WHEN %2 = :text THEN 0 ELSE 1 END, %1, %2").arg(name, code),
                       params);
    }
    return {};
}

struct ModeOf
{
    const char *mode;
    const People *people;
    Mode kind;
};

template <size_t N>
db::Recordset searchByMode(db::Connection &c, const char *procedure, const ModeOf (&modes)[N], const db::Arguments &in)
{
    const QString mode = in.text(0).trimmed();
    for (const ModeOf &m : modes)
        if (mode == QLatin1String(m.mode))
            return searchPeople(c, *m.people, m.kind, in.text(1));
    unknownMode(procedure, mode);
}

// In: mode, text. Modes 0-2 radiologists (list, exact, count), 3 the radiologist list again,
// 4-6 residents (exact, list with the copied columns, count), 7-9 cardiology doctors (list,
// exact, count), 10-12 vascular doctors (list, exact, count).
db::Recordset spRadio_SearchRadiologists(db::Connection &c, const db::Arguments &in)
{
    static const ModeOf modes[] = {
        {"0", &Radiologists, Mode::List},     {"1", &Radiologists, Mode::Exact},   {"2", &Radiologists, Mode::Count},
        {"3", &Radiologists, Mode::List},     {"4", &Residents, Mode::Exact},      {"5", &Residents, Mode::ListWithRecord},
        {"6", &Residents, Mode::Count},       {"7", &CardioDoctors, Mode::List},   {"8", &CardioDoctors, Mode::Exact},
        {"9", &CardioDoctors, Mode::Count},   {"10", &VascularDoctors, Mode::List}, {"11", &VascularDoctors, Mode::Exact},
        {"12", &VascularDoctors, Mode::Count},
    };
    return searchByMode(c, "spRadio_SearchRadiologists", modes, in);
}

// In: mode ('0' list, '1' exact, '2' count), text.
db::Recordset spRadio_SearchResidentDoctor(db::Connection &c, const db::Arguments &in)
{
    static const ModeOf modes[] = {
        {"0", &Residents, Mode::List}, {"1", &Residents, Mode::Exact}, {"2", &Residents, Mode::Count}};
    return searchByMode(c, "spRadio_SearchResidentDoctor", modes, in);
}

// In: mode ('0' list, '1' exact, '2' count), text.
db::Recordset spRadio_SearchSonologists(db::Connection &c, const db::Arguments &in)
{
    static const ModeOf modes[] = {
        {"0", &Sonologists, Mode::List}, {"1", &Sonologists, Mode::Exact}, {"2", &Sonologists, Mode::Count}};
    return searchByMode(c, "spRadio_SearchSonologists", modes, in);
}

// In: mode, text. Modes 0-2 nuclear-medicine doctors (list, exact, count); 7-9 nuclear-medicine
// technologists among the employees (count, exact with the code as Employeeid, list).
db::Recordset spRadio_SearchNucMed(db::Connection &c, const db::Arguments &in)
{
    static const ModeOf modes[] = {
        {"0", &NuclearDoctors, Mode::List},       {"1", &NuclearDoctors, Mode::Exact},
        {"2", &NuclearDoctors, Mode::Count},      {"7", &NuclearTechnologists, Mode::Count},
        {"8", &NuclearTechnologists, Mode::Exact}, {"9", &NuclearTechnologists, Mode::List},
    };
    return searchByMode(c, "spRadio_SearchNucMed", modes, in);
}

// The revenue codes of a department: its own and those that name it as their department.
const char OwnRevenues[] = "(r.RevenueID = :department OR r.DepartmentCode = :department)";
// With unified sections, those of every department of the employee's home department as well.
const char AllRevenues[] =
    "(r.RevenueID = :department OR r.DepartmentCode = :department "
    "OR r.RevenueID IN (SELECT a.RevenueID FROM radiology.tbRadiologyRevenues a "
    "JOIN password.tbPasswordMain b ON a.DeptNum = b.OriginalDepartment WHERE b.EmployeeID = :employee) "
    "OR r.DepartmentCode IN (SELECT a.RevenueID FROM radiology.tbRadiologyRevenues a "
    "JOIN password.tbPasswordMain b ON a.DeptNum = b.OriginalDepartment WHERE b.EmployeeID = :employee))";

db::Recordset searchRevenues(db::Connection &c, const char *procedure, const char *revenues, const db::Arguments &in)
{
    const QString mode = in.text(1).trimmed();
    const QString text = in.text(2);
    const db::Params params{{":department", in.text(0)}, {":employee", in.text(3)}, {":text", text},
                            {":pattern", startsWith(text)}};
    const QString from = QStringLiteral(" FROM build_file.tbCoRevenueCode r WHERE ") + QLatin1String(revenues);
    const QString candidates =
        QStringLiteral(" AND (r.RevenueID LIKE :pattern ESCAPE '\\' OR r.ItemName LIKE :pattern ESCAPE '\\')");
    if (mode == QLatin1String("1"))
        return c.query(QStringLiteral("SELECT r.RevenueID, r.ItemName AS Revenue, r.WithItems, r.AccountCode, r.GroupCode, "
                                      "r.SearchInventory, r.LocationID, r.CashCommunication, r.InvCode")
                           + from + QStringLiteral(" AND r.RevenueID = :text ORDER BY r.RevenueID"),
                       params);
    if (mode == QLatin1String("2"))
        return c.query(QStringLiteral("SELECT COUNT(*) AS RecCount") + from + candidates, params);
    if (mode == QLatin1String("0"))
        return c.query(QStringLiteral("SELECT r.ItemName AS Revenue, r.RevenueID AS Code") + from + candidates
                           + QStringLiteral(" ORDER BY r.ItemName, r.RevenueID"),
                       params);
    unknownMode(procedure, mode);
}

// In: department's revenue code, mode ('0' list, '1' exact, '2' count), text.
db::Recordset spRadio_SearchRevenueCodes(db::Connection &c, const db::Arguments &in)
{
    return searchRevenues(c, "spRadio_SearchRevenueCodes", OwnRevenues, in);
}

// In: department's revenue code, mode, text, employee code.
db::Recordset spRadio_SearchRevenueCodes_AllSecs(db::Connection &c, const db::Arguments &in)
{
    return searchRevenues(c, "spRadio_SearchRevenueCodes_AllSecs", AllRevenues, in);
}

// In: department's revenue code, mode '1', code. The cashier's exact look-up of the same codes.
db::Recordset spCash_SearchRevenueCodes(db::Connection &c, const db::Arguments &in)
{
    if (in.text(1).trimmed() != QLatin1String("1"))
        unknownMode("spCash_SearchRevenueCodes", in.text(1));
    return searchRevenues(c, "spCash_SearchRevenueCodes", OwnRevenues, in);
}

} // namespace

void registerSearchProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_SearchRadiologists", spRadio_SearchRadiologists);
    catalog.procedure("radiology.spRadio_SearchResidentDoctor", spRadio_SearchResidentDoctor);
    catalog.procedure("radiology.spRadio_SearchSonologists", spRadio_SearchSonologists);
    catalog.procedure("radiology.spRadio_SearchNucMed", spRadio_SearchNucMed);
    catalog.procedure("radiology.spRadio_SearchRevenueCodes", spRadio_SearchRevenueCodes);
    catalog.procedure("radiology.spRadio_SearchRevenueCodes_AllSecs", spRadio_SearchRevenueCodes_AllSecs);
    catalog.procedure("radiology.spCash_SearchRevenueCodes", spCash_SearchRevenueCodes);
}

} // namespace procedures
