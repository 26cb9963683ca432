#include "database/procedures/ListWindowProcedures.h"
#include "database/RequestTables.h"

#include "database/procedures/ProcedureText.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/types/StoredName.h"

#include <algorithm>

namespace procedures {

namespace {

// "Holds the text" as a LIKE pattern (with ESCAPE '\').
QString holds(const QString &text)
{
    return QLatin1Char('%') + startsWith(text);
}

// In: department (CurrentRevenueID2), text, mode ('1' the list; any other mode, as the SOP
// template sends '2', the procedure whose code is the text). Out: SOPTitle, SOPCode, QPNumber,
// SOPDescription, Department. The list holds the procedures whose title, code or number holds
// the text (every one for an empty text), by title.
db::Recordset spRadio_LoadSOP(db::Connection &c, const db::Arguments &in)
{
    const QString mode = in.text(2).trimmed();
    const QString match = mode == QLatin1String("1")
                              ? QStringLiteral("(SOPTitle LIKE :pattern ESCAPE '\\' OR SOPCode LIKE :pattern ESCAPE '\\' "
                                               "OR QPNumber LIKE :pattern ESCAPE '\\')")
                              : QStringLiteral("SOPCode = :text");
    return c.query(QStringLiteral("SELECT SOPTitle, SOPCode, QPNumber, SOPDescription, Department "
                                  "FROM radiology.tbRadioSOP WHERE Department = :department AND %1 "
                                  "ORDER BY SOPTitle, SOPCode")
                       .arg(match),
                   {{":department", in.text(0)}, {":text", in.text(1)}, {":pattern", holds(in.text(1))}});
}

// The request tables to read: the department's, or every department's for none.
QStringList requestTables(db::Connection &c, const QString &revenue)
{
    if (!revenue.isEmpty()) {
        const QString table = database::requestTable(c, revenue);
        return table.isEmpty() ? QStringList() : QStringList{table};
    }
    QStringList tables;
    const db::Recordset rs = c.query("SELECT DISTINCT RequestTableName FROM radiology.tbRadiologyRevenues "
                                     "WHERE COALESCE(RequestTableName, '') <> '' ORDER BY RequestTableName");
    for (int i = 0; i < rs.count(); ++i)
        tables << c.checkedTable(QLatin1String("radiology.") + rs.text(i, "RequestTableName").trimmed());
    tables.removeDuplicates();
    return tables;
}

// In: name criterion ("Lastname, Firstname M.", the start of the patient's name; empty for
// all), first day, last day (dates: the whole of both days counts), department (empty for every
// department). Out, one row per request line made under an emergency-room registration of a
// patient admitted at or after that registration, by request time: PatientName, Admission #
// (the first such admission), ERNum, Itemdesc, DateRequest, Amount (the line's charge; NULL when
// none was made), DRName, AdmDate, RoomID, Stat ("STAT" or empty). Cancelled lines are left out.
db::Recordset Radio_CheckAdmittedER(db::Connection &c, const db::Arguments &in)
{
    const QString criteria = in.text(0).trimmed();
    const QDateTime from(in.date(1), QTime(0, 0));
    const QDateTime until(in.date(2).addDays(1), QTime(0, 0));
    const QString revenue = in.text(3).trimmed();
    const QStringList columns{"PatientName", "Admission #", "ERNum", "Itemdesc", "DateRequest",
                              "Amount",      "DRName",      "AdmDate", "RoomID", "Stat"};
    // Every department's lines together, by request time.
    std::vector<std::pair<std::pair<QDateTime, QString>, QVariantList>> lines;
    for (const QString &table : requestTables(c, revenue)) {
        const db::Table *t = c.catalog().findTable(table);
        QStringList where{QStringLiteral("r.TransDate >= :from"), QStringLiteral("r.TransDate < :until")};
        for (const char *mark : {"swfin", "swmrk", "RequestStatus"})
            if (t->column(QLatin1String(mark)))
                where << QStringLiteral("COALESCE(r.%1, '') <> 'C'").arg(QLatin1String(mark));
        if (!revenue.isEmpty() && t->column(QStringLiteral("RevenueID")))
            where << QStringLiteral("r.RevenueID = :revenue");
        const db::Recordset rs = c.query(
            QStringLiteral("SELECT r.LastName, r.FirstName, r.MiddleName, a.IDNum AS AdmNum, r.IDNum AS ERNum, "
                           "r.Description, r.TransDate, ch.Amount, d.Lastname AS DrLast, d.Firstname AS DrFirst, "
                           "a.AdmDate, a.RoomID, r.isStat, r.RequestNum "
                           "FROM %1 r "
                           "JOIN patient_data.tbOutPatient e ON e.IDNum = r.IDNum AND e.PatientType = 'E' "
                           "JOIN patient_data.tbPatient a ON a.HospNum = e.HospNum AND a.AdmDate = "
                           "(SELECT MIN(a2.AdmDate) FROM patient_data.tbPatient a2 "
                           "WHERE a2.HospNum = e.HospNum AND a2.AdmDate >= e.AdmDate) "
                           "LEFT JOIN billing.tbPatientCharges ch ON ch.IDNum = r.IDNum AND ch.RefNum = r.RefNum "
                           "AND ch.ItemID = r.ItemID "
                           "LEFT JOIN build_file.tbCoDoctor d ON d.DoctorID = r.RequestDoctorCode "
                           "WHERE %2 ORDER BY r.TransDate, r.RequestNum")
                .arg(table, where.join(QLatin1String(" AND "))),
            {{":from", from}, {":until", until}, {":revenue", revenue}});
        for (int i = 0; i < rs.count(); ++i) {
            const QString name = (rs.text(i, "LastName") + QStringLiteral(", ") + rs.text(i, "FirstName")
                                  + QLatin1Char(' ') + rs.text(i, "MiddleName"))
                                     .trimmed();
            if (!name.startsWith(criteria, Qt::CaseInsensitive))
                continue;
            const QString doctor = rs.isNull(i, "DrLast") ? QString()
                                                          : rs.text(i, "DrLast") + QStringLiteral(", ") + rs.text(i, "DrFirst");
            lines.push_back({{rs.dateTime(i, "TransDate"), rs.text(i, "RequestNum")}, {name, rs.text(i, "AdmNum"), rs.text(i, "ERNum"), rs.text(i, "Description"),
                            dateText(rs.dateTime(i, "TransDate").date()),
                            rs.isNull(i, "Amount") ? QVariant() : QVariant::fromValue(rs.money(i, "Amount")), doctor,
                            dateText(rs.dateTime(i, "AdmDate").date()), rs.text(i, "RoomID"),
                            rs.text(i, "isStat") == QLatin1String("1") ? QStringLiteral("STAT") : QString()}});
        }
    }
    std::stable_sort(lines.begin(), lines.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<QVariantList> rows;
    for (auto &line : lines)
        rows.push_back(std::move(line.second));
    return db::Recordset(columns, std::move(rows));
}

// In: text (empty for every one). Out: ID, Name ("Last, First Middle"), the radiographers
// among the employees whose name holds the text (an apostrophe in either form), by name. One
// procedure serves every window that picks a radiographer.
db::Recordset spRadio_SelectRadTech(db::Connection &c, const db::Arguments &in)
{
    const QString name = QStringLiteral("TRIM(COALESCE(LastName, '') || ', ' || COALESCE(FirstName, '') || ' ' "
                                        "|| COALESCE(MiddleName, ''))");
    return c.query(QStringLiteral("SELECT EmployeeID AS ID, %1 AS Name FROM password.tbPasswordMain "
                                  "WHERE RadTech = 'Y' AND UPPER(%1) LIKE UPPER(:pattern) ESCAPE '\\' ORDER BY %1, EmployeeID")
                       .arg(name),
                   {{":pattern", QLatin1Char('%') + names::prefixPattern(in.text(0).trimmed())}});
}

} // namespace

void registerListWindowProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_LoadSOP", spRadio_LoadSOP);
    catalog.procedure("radiology.Radio_CheckAdmittedER", Radio_CheckAdmittedER);
    catalog.procedure("radiology.spRadio_SelectRadTech", spRadio_SelectRadTech);
}

} // namespace procedures
