#include "database/procedures/DepartmentSearchProcedures.h"

#include "database/procedures/ProcedureText.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/types/StoredName.h"

namespace procedures {

namespace {

// How the searches match (ours; the searcher relies only on the modes' promises): exact finds
// the code or the whole name equal to the text; count and list find the code or the name
// beginning with the text, every candidate for an empty text. "%" and "_" match themselves.
[[noreturn]] void unknownMode(const char *procedure, const QString &mode)
{
    throw db::Error(db::Error::Kind::Sql,
                    QStringLiteral("%1: search mode '%2' is not known.").arg(QLatin1String(procedure), mode));
}

// A set of codes to search: its FROM clause with a condition of the caller's (bound values
// only), the code and name expressions, and the columns of the record.
struct CodeSet
{
    QString from;
    QString code;
    QString name;
    QString record;
};

db::Recordset searchCodes(db::Connection &c, const char *procedure, const CodeSet &set, const QString &mode,
                          const QString &text, db::Params params)
{
    params.emplace_back(QStringLiteral(":text"), text);
    params.emplace_back(QStringLiteral(":pattern"), startsWith(text));
    const QString candidates = QStringLiteral(" AND (%1 LIKE :pattern ESCAPE '\\' OR %2 LIKE :pattern ESCAPE '\\')")
                                   .arg(set.code, set.name);
    if (mode == QLatin1String("1"))
        return c.query(QStringLiteral("SELECT ") + set.record + set.from
                           + QStringLiteral(" AND (%1 = :text OR %2 = :text) ORDER BY %1").arg(set.code, set.name),
                       params);
    if (mode == QLatin1String("2"))
        return c.query(QStringLiteral("SELECT COUNT(*) AS RecCount") + set.from + candidates, params);
    if (mode == QLatin1String("0"))
        return c.query(QStringLiteral("SELECT %1 AS Name, %2 AS Code").arg(set.name, set.code) + set.from + candidates
                           + QStringLiteral(" ORDER BY %1, %2").arg(set.name, set.code),
                       params);
    unknownMode(procedure, mode);
}

// The sections of a department that exams and coded templates are filed under, as the price list
// stores them: the section look-up lists them, and a template's section shows by its name there.
const QString ExamSections = QStringLiteral("radiology.tbRadioExamSection");

// In: revenue code, section code (empty for every section), mode, text.
db::Recordset spLookupra_Interpretations(db::Connection &c, const db::Arguments &in)
{
    const bool oneSection = !in.text(1).trimmed().isEmpty();
    const CodeSet set{
        QStringLiteral(" FROM radiology.tbRadInterpretations i LEFT JOIN %1 s "
                       "ON s.RevenueID = i.RevenueID AND s.SectionID = i.SectionID WHERE i.RevenueID = :revenue")
                .arg(ExamSections)
            + (oneSection ? QStringLiteral(" AND i.SectionID = :section") : QString()),
        QStringLiteral("i.Code"), QStringLiteral("i.Description"),
        QStringLiteral("i.Code, i.Description, i.SectionID, s.SectionName AS SectionName, i.Interpretation, i.Normal")};
    return searchCodes(c, "spLookupra_Interpretations", set, in.text(2).trimmed(), in.text(3),
                       {{":revenue", in.text(0)}, {":section", in.text(1).trimmed()}});
}

// In: revenue code, mode, text.
db::Recordset spLookupra_Sections(db::Connection &c, const db::Arguments &in)
{
    const CodeSet set{QStringLiteral(" FROM %1 s WHERE s.RevenueID = :revenue").arg(ExamSections),
                      QStringLiteral("s.SectionID"), QStringLiteral("s.SectionName"),
                      QStringLiteral("s.SectionID AS SectionID, s.SectionName AS SectionName")};
    return searchCodes(c, "spLookupra_Sections", set, in.text(1).trimmed(), in.text(2), {{":revenue", in.text(0)}});
}

// In: mode, text.
db::Recordset spLookupra_Employees(db::Connection &c, const db::Arguments &in)
{
    const CodeSet set{QStringLiteral(" FROM password.tbPasswordMain e WHERE 1 = 1"), QStringLiteral("e.EmployeeID"),
                      QStringLiteral("TRIM(COALESCE(e.LastName, '') || ', ' || COALESCE(e.FirstName, '') || ' ' || "
                                     "COALESCE(e.MiddleName, ''))"),
                      QStringLiteral("e.EmployeeID AS Code, e.LastName, e.FirstName, e.MiddleName")};
    // The exact mode also takes the last name alone.
    if (in.text(0).trimmed() == QLatin1String("1"))
        return c.query(QStringLiteral("SELECT ") + set.record + set.from
                           + QStringLiteral(" AND (e.EmployeeID = :text OR e.LastName = :text) ORDER BY e.EmployeeID"),
                       {{":text", in.text(1)}});
    return searchCodes(c, "spLookupra_Employees", set, in.text(0).trimmed(), in.text(1), {});
}

// The rows with the named date columns as "MM/dd/yyyy" text and, when the rows have a birth
// date, the age in whole years on the server's date after it.
db::Recordset datesAsText(db::Connection &c, const db::Recordset &rs, const QStringList &dates)
{
    const bool withAge = rs.hasColumn(QStringLiteral("BirthDate"));
    QStringList columns = rs.columns();
    if (withAge)
        columns << QStringLiteral("Age");
    const QDate today = withAge ? c.serverNow().date() : QDate();
    std::vector<QVariantList> rows;
    for (int i = 0; i < rs.count(); ++i) {
        QVariantList row;
        for (const QString &column : rs.columns()) {
            if (dates.contains(column, Qt::CaseInsensitive) || column.compare(QLatin1String("BirthDate"), Qt::CaseInsensitive) == 0)
                row << (rs.isNull(i, column) ? QVariant() : QVariant(dateText(rs.date(i, column))));
            else
                row << rs.value(i, column);
        }
        if (withAge)
            row << ageOn(rs.date(i, QStringLiteral("BirthDate")), today);
        rows.push_back(row);
    }
    return db::Recordset(columns, std::move(rows));
}

// The patient columns every patient record carries, from tbMaster m and the company k.
const char PatientColumns[] =
    "m.LastName, m.FirstName, m.MiddleName, m.BirthDate, m.Sex, m.CivilStatus, m.HouseStreet, m.Barangay, "
    "m.Town, m.Province, k.Company AS company, k.CompanyClassID";

// The accounts (alias `a` of `select`, whose patient is m) whose number, hospital number or
// whole last name is `text`, by their numbers. Three look-ups, each through its index: one
// condition of the three over both tables read every admission or registration there is.
db::Recordset byNumberOrName(db::Connection &c, const QString &select, const QString &a, const QString &text)
{
    const QString sql = QStringLiteral("%1 AND %2.IDNum = :text UNION %1 AND %2.HospNum = :text "
                                       "UNION %1 AND %3 ORDER BY Idnumber")
                            .arg(select, a, c.equalsIgnoringCase(QStringLiteral("m.LastName"), QStringLiteral(":text")));
    return c.query(sql, {{":text", text}});
}

// A list of registrations (o, with the patient m and the company k): up to 500, the newest first
// and those without a date last, as the registrations' newest-first index gives them, so the
// first page is read off it instead of every registration being sorted. Those `numberCondition`
// keeps (its values in `params`); without one, those of the patients whose last name begins with
// `name`, found through its prefix index first (which the join to the patient must be inner
// for), every registration of a named patient for an empty name. `current` keeps those whose
// bill is open or was closed on the server's day. Each run is planned for its text: a name's few
// patients and the whole list are read in opposite orders.
db::Recordset registrationList(db::Connection &c, const QString &columns, const QString &numberCondition,
                               db::Params params, const QString &name, bool current)
{
    const bool byName = numberCondition.isEmpty();
    const bool named = byName && !name.isEmpty();
    QString sql = QStringLiteral("SELECT %1 FROM patient_data.tbOutPatient o %2 patient_data.tbMaster m "
                                 "ON m.HospNum = o.HospNum LEFT JOIN build_file.tbCoCompany k ON k.CompanyID = o.AccountNum "
                                 "WHERE ")
                      .arg(columns, named ? QStringLiteral("JOIN") : QStringLiteral("LEFT JOIN"));
    if (!byName) {
        sql += numberCondition;
    } else if (named) {
        sql += c.startsWith(QStringLiteral("m.LastName"), QStringLiteral(":name"));
        params.emplace_back(QStringLiteral(":name"), names::prefixPattern(name));
    } else {
        sql += QStringLiteral("m.LastName IS NOT NULL");
    }
    if (current) {
        sql += QStringLiteral(" AND (o.BillingDate IS NULL OR o.BillingDate >= :today)");
        params.emplace_back(QStringLiteral(":today"), QDateTime(c.serverNow().date(), QTime(0, 0)));
    }
    return c.queryForValues(sql + QStringLiteral(" ORDER BY o.AdmDate DESC NULLS LAST, o.IDNum LIMIT 500"), params);
}

// The list of a patient search: '1' searches the code, anything else the last name.
QString listCondition(const QString &searchType, const QString &codeColumn)
{
    return searchType.trimmed() == QLatin1String("1")
               ? QStringLiteral(" AND %1 LIKE :pattern ESCAPE '\\'").arg(codeColumn)
               : QStringLiteral(" AND m.LastName LIKE :pattern ESCAPE '\\'");
}

// In: mode, current ('1' current registrations only), search type, text. Current registrations
// are those whose bill is open or was closed today (the gate then says why it refuses one).
db::Recordset spLookupra_Outpatients(db::Connection &c, const db::Arguments &in)
{
    const QString mode = in.text(0).trimmed();
    const QString text = in.text(3);
    const QString from = QStringLiteral(
        " FROM patient_data.tbOutPatient o LEFT JOIN patient_data.tbMaster m ON m.HospNum = o.HospNum "
        "LEFT JOIN build_file.tbCoCompany k ON k.CompanyID = o.AccountNum WHERE 1 = 1");
    const QString record = QStringLiteral("SELECT o.IDNum AS Idnumber, o.HospNum AS HospitalNumber, o.AccountNum, "
                                          "o.BillingDate, ") + QLatin1String(PatientColumns);
    const QStringList dates{QStringLiteral("BillingDate"), QStringLiteral("Registered"), QStringLiteral("Closed")};
    if (mode == QLatin1String("1"))
        return datesAsText(c, byNumberOrName(c, record + from, QStringLiteral("o"), text), dates);
    if (mode == QLatin1String("3"))
        return datesAsText(c, c.query(record + from + QStringLiteral(" AND o.IDNum = :text"), {{":text", text}}), dates);
    if (mode != QLatin1String("0"))
        unknownMode("spLookupra_Outpatients", mode);
    const bool byNumber = in.text(2).trimmed() == QLatin1String("1");
    return datesAsText(
        c,
        registrationList(c,
                         QStringLiteral("o.IDNum AS RegistrationNo, m.LastName, m.FirstName, m.MiddleName, "
                                        "o.AdmDate AS Registered, o.BillingDate AS Closed, o.HospNum, o.AccountNum"),
                         byNumber ? QStringLiteral("o.IDNum LIKE :pattern ESCAPE '\\'") : QString(),
                         byNumber ? db::Params{{":pattern", startsWith(text)}} : db::Params{}, text,
                         in.text(1).trimmed() == QLatin1String("1")),
        dates);
}

// In: current ('1' current registrations only), search key ('0' last name, '1' admission
// number), criteria; both from the beginning, every registration for empty criteria. A number
// that is some registration's whole number finds only that one. Out: the admission number,
// names and admission date first (the pick list shows them), then the rest of the record.
db::Recordset spGlobal_RegisteredOPD(db::Connection &c, const db::Arguments &in)
{
    const bool current = in.text(0).trimmed() == QLatin1String("1");
    const bool byNumber = in.text(1).trimmed() == QLatin1String("1");
    const QString text = in.text(2);
    QString numberCondition;
    db::Params params;
    if (byNumber) {
        const bool whole = !c.query("SELECT IDNum FROM patient_data.tbOutPatient WHERE IDNum = :text",
                                    {{":text", text}}).empty();
        numberCondition = whole ? QStringLiteral("o.IDNum = :text") : QStringLiteral("o.IDNum LIKE :pattern ESCAPE '\\'");
        params.emplace_back(whole ? QStringLiteral(":text") : QStringLiteral(":pattern"), whole ? text : startsWith(text));
    }
    const db::Recordset rs = registrationList(
        c,
        QStringLiteral("o.IDNum AS IdNum, m.LastName, m.FirstName, m.MiddleName, o.AdmDate, o.HospNum, o.AccountNum, "
                       "k.Company AS company, o.DcrDate, o.BillingDate, m.Sex, m.BirthDate, m.HouseStreet, m.Barangay, "
                       "m.Town, m.Province, m.CivilStatus"),
        numberCondition, params, text, current);
    // The dates as the lists show them (the admission and discharge with their time, which the
    // look-up reads back), and the age in whole years on the server's date, after the birth date.
    static const QStringList stamps{QStringLiteral("AdmDate"), QStringLiteral("DcrDate"), QStringLiteral("BillingDate")};
    QStringList columns = rs.columns();
    columns << QStringLiteral("Age");
    const QDate today = c.serverNow().date();
    std::vector<QVariantList> rows;
    for (int i = 0; i < rs.count(); ++i) {
        QVariantList row;
        for (const QString &column : rs.columns()) {
            if (rs.isNull(i, column))
                row << QVariant();
            else if (stamps.contains(column))
                row << dateTimeText(rs.dateTime(i, column));
            else if (column == QLatin1String("BirthDate"))
                row << dateText(rs.date(i, column));
            else
                row << rs.value(i, column);
        }
        row << (rs.isNull(i, QStringLiteral("BirthDate")) ? QVariant() : QVariant(ageOn(rs.date(i, QStringLiteral("BirthDate")), today)));
        rows.push_back(row);
    }
    return db::Recordset(columns, std::move(rows));
}

// In: mode, current (every admission is current), search type, text.
db::Recordset spLookupra_Inpatients(db::Connection &c, const db::Arguments &in)
{
    const QString mode = in.text(0).trimmed();
    const QString text = in.text(3);
    const QString from = QStringLiteral(
        " FROM patient_data.tbPatient p LEFT JOIN patient_data.tbMaster m ON m.HospNum = p.HospNum "
        "LEFT JOIN build_file.tbCoCompany k ON k.CompanyID = p.AccountNum "
        "LEFT JOIN build_file.tbCoRoom r ON r.RoomID = p.RoomID "
        "LEFT JOIN build_file.tbCoDoctor d ON d.DoctorID = p.AttendingDR1 WHERE 1 = 1");
    const QString record =
        QStringLiteral("SELECT p.IDNum AS Idnumber, p.HospNum AS HospitalNumber, p.AccountNum, ") + QLatin1String(PatientColumns)
        + QStringLiteral(", p.RoomID, r.RoomClassID, p.AdmDate, p.BillingDate, p.AttendingDR1 AS AttendingDrID, "
                         "TRIM(COALESCE(d.Lastname, '') || ', ' || COALESCE(d.Firstname, '') || ' ' || COALESCE(d.Middlename, '')) "
                         "AS AttendingDr");
    const QStringList dates{QStringLiteral("AdmDate"), QStringLiteral("Admitted"), QStringLiteral("BillingDate"),
                            QStringLiteral("Closed")};
    if (mode == QLatin1String("1"))
        return datesAsText(c, byNumberOrName(c, record + from, QStringLiteral("p"), text), dates);
    if (mode == QLatin1String("3"))
        return datesAsText(c, c.query(record + from + QStringLiteral(" AND p.IDNum = :text"), {{":text", text}}), dates);
    if (mode != QLatin1String("0"))
        unknownMode("spLookupra_Inpatients", mode);
    return datesAsText(
        c,
        c.query(QStringLiteral("SELECT p.IDNum AS AdmissionNo, m.LastName, m.FirstName, m.MiddleName, p.RoomID, "
                               "p.BillingDate AS Closed, p.HospNum, p.AdmDate AS Admitted")
                    + from + listCondition(in.text(2), QStringLiteral("p.IDNum"))
                    + QStringLiteral(" ORDER BY m.LastName, m.FirstName, p.IDNum LIMIT 500"),
                {{":pattern", names::prefixPattern(text)}}),
        dates);
}

// In: revenue code, mode, current (ignored), search type, text. A file number saved again for
// the same patient adds a row; every row is listed.
db::Recordset spLookupra_FileNumbers(db::Connection &c, const db::Arguments &in)
{
    const QString mode = in.text(1).trimmed();
    const db::Params params{{":revenue", in.text(0)}, {":text", in.text(4)}, {":pattern", names::prefixPattern(in.text(4))}};
    const QString from = QStringLiteral(" FROM radiology.tbRadioFileNumbers m WHERE m.RevenueID = :revenue");
    if (mode == QLatin1String("1") || mode == QLatin1String("3"))
        return c.query(QStringLiteral("SELECT m.FileNum, m.HospNum, m.LastName, m.FirstName, m.MiddleName, "
                                      "COALESCE(m.ControlNum, 0) AS ControlNum")
                           + from + QStringLiteral(" AND m.FileNum = :text ORDER BY m.ID DESC"),
                       params);
    if (mode != QLatin1String("0"))
        unknownMode("spLookupra_FileNumbers", mode);
    return c.query(QStringLiteral("SELECT m.FileNum, m.LastName, m.FirstName, m.MiddleName, m.HospNum, NULL AS Closed")
                       + from + listCondition(in.text(3), QStringLiteral("m.FileNum"))
                       + QStringLiteral(" ORDER BY m.LastName, m.FirstName, m.FileNum LIMIT 500"),
                   params);
}

} // namespace

void registerDepartmentSearchProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spLookupra_Interpretations", spLookupra_Interpretations);
    catalog.procedure("radiology.spLookupra_Sections", spLookupra_Sections);
    catalog.procedure("radiology.spLookupra_Employees", spLookupra_Employees);
    catalog.procedure("radiology.spLookupra_Outpatients", spLookupra_Outpatients);
    catalog.procedure("radiology.spLookupra_Inpatients", spLookupra_Inpatients);
    catalog.procedure("radiology.spGlobal_RegisteredOPD", spGlobal_RegisteredOPD);
    catalog.procedure("radiology.spLookupra_FileNumbers", spLookupra_FileNumbers);
}

} // namespace procedures
