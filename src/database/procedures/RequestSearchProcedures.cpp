#include "database/procedures/RequestSearchProcedures.h"
#include "database/RequestTables.h"

#include "database/procedures/ProcedureText.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/types/StoredName.h"

#include <map>

namespace procedures {

namespace {

// Which lines a search may find.
enum class Lines { NotCancelled, Cancellable };

// In: mode, revenue code, key. Every mode gives one shape: the request dialog's list columns in
// its order (request number, reference, admission number, the three names, exam code and
// description, date and time "MM/dd/yyyy hh:mm AM", and a column the dialog's mark takes), then
// HospNum, SectionID, DoctorID and Status, which the request search reads by name. The modes (ours):
// - '0' the lines of the request number, or of the reference (all lines of an official receipt);
// - '1' the lines of the patient whose film file number in the department is the key, and the
//   lines whose last name begins with the key (the dialog's last-name list);
// - '2' the lines whose reference begins with the key (the dialog's charge-slip list);
// - '3' the lines of the film file number, the reference or the request number (the call after a
//   pick in the dialog sends a request number).
// An empty key finds nothing in modes '0' and '3', and every line in the two lists. A department
// without a request table has no lines.
db::Recordset searchRequests(db::Connection &c, Lines which, const char *procedure, const db::Arguments &in)
{
    const QString mode = in.text(0).trimmed();
    const QString revenue = in.text(1);
    const QString key = in.text(2);
    const QString table = database::requestTable(c, revenue);
    if (table.isEmpty())
        return {};
    const db::Table *columns = c.catalog().findTable(table);

    const QString fileNumber = QStringLiteral(
        "EXISTS (SELECT 1 FROM radiology.tbRadioFileNumbers f WHERE f.RevenueID = :revenue AND f.HospNum = r.HospNum "
        "AND f.FileNum = :key)");
    QString match;
    bool list = false;
    if (mode == QLatin1String("0")) {
        match = QStringLiteral("(r.RequestNum = :key OR r.RefNum = :key)");
    } else if (mode == QLatin1String("1")) {
        match = QStringLiteral("(%1 OR r.LastName LIKE :pattern ESCAPE '\\')").arg(fileNumber);
        list = true;
    } else if (mode == QLatin1String("2")) {
        match = QStringLiteral("r.RefNum LIKE :pattern ESCAPE '\\'");
        list = true;
    } else if (mode == QLatin1String("3")) {
        match = QStringLiteral("(%1 OR r.RefNum = :key OR r.RequestNum = :key)").arg(fileNumber);
    } else {
        throw db::Error(db::Error::Kind::Sql,
                        QStringLiteral("%1: search mode '%2' is not known.").arg(QLatin1String(procedure), mode));
    }
    if (!list && key.isEmpty())
        return {};

    QStringList where{match};
    for (const char *mark : {"swfin", "swmrk", "RequestStatus"})
        if (columns->column(QLatin1String(mark)))
            where << QStringLiteral("COALESCE(r.%1, '') <> 'C'").arg(QLatin1String(mark));
    if (which == Lines::Cancellable)
        where << QStringLiteral("COALESCE(r.Status, '') <> 'V'");
    if (columns->column(QStringLiteral("RevenueID")))
        where << QStringLiteral("r.RevenueID = :revenue");

    const QString order = list ? QStringLiteral("r.LastName, r.FirstName, r.RefNum, r.RequestNum, r.ItemID")
                               : QStringLiteral("r.RequestNum, r.ItemID");
    const db::Recordset lines =
        c.query(QStringLiteral("SELECT r.RequestNum, r.RefNum, r.IDNum AS IdNum, r.LastName, r.FirstName, r.MiddleName, "
                               "r.ItemID AS examid, r.Description AS Exam, r.TransDate, '' AS Mark, r.HospNum, "
                               "e.SectionID, r.RequestDoctorCode AS DoctorID, r.Status "
                               "FROM %1 r LEFT JOIN radiology.tbBillExamListing e "
                               "ON e.RevenueID = :revenue AND e.ItemID = r.ItemID WHERE %2 ORDER BY %3")
                    .arg(table, where.join(QLatin1String(" AND ")), order),
                {{":key", key}, {":pattern", names::prefixPattern(key)}, {":revenue", revenue}});
    // The line's date and time as the lists show them.
    std::vector<QVariantList> rows;
    for (int i = 0; i < lines.count(); ++i) {
        QVariantList row;
        for (const QString &column : lines.columns())
            row << (column == QLatin1String("TransDate") ? QVariant(dateTimeText(lines.dateTime(i, column)))
                                                        : lines.value(i, column));
        rows.push_back(std::move(row));
    }
    return db::Recordset(lines.columns(), std::move(rows));
}

db::Recordset spRadio_SearchRequest(db::Connection &c, const db::Arguments &in)
{
    return searchRequests(c, Lines::NotCancelled, "spRadio_SearchRequest", in);
}

db::Recordset spRadio_SearchRequestFileNum(db::Connection &c, const db::Arguments &in)
{
    return searchRequests(c, Lines::NotCancelled, "spRadio_SearchRequestFileNum", in);
}

// The lines that may still be cancelled: not cancelled yet, and their result not verified (a
// verified result is cancelled on its own first).
db::Recordset spRadio_SearchRequestCancel_New(db::Connection &c, const db::Arguments &in)
{
    return searchRequests(c, Lines::Cancellable, "spRadio_SearchRequestCancel_New", in);
}

// The first file number of the rows (the latest) in a section of the type; NULL without one.
QVariant latestNumber(const db::Recordset &rs, int gtype)
{
    for (int r = 0; r < rs.count(); ++r)
        if (!rs.isNull(r, "Gtype") && rs.integer(r, "Gtype") == gtype)
            return rs.value(r, "FileNum");
    return {};
}

// In: hospital number, admission number, revenue code, exam code (only the first is used). Out:
// the patient's particulars (the civil status by its code "0" to "5", which the result
// window and the e-mail name themselves; the birth date "MM/dd/yyyy", the age in
// whole years on the server's date) and his film file number in each kind of section, by the
// sections' types; no row for an unknown patient.
db::Recordset spRadio_PatientInfo(db::Connection &c, const db::Arguments &in)
{
    static const std::pair<const char *, int> fileNumbers[] = {
        {"XRayNum", 1}, {"CTNum", 2}, {"UltraNum", 3}, {"MRINum", 4}, {"MAMMONum", 5}, {"OBNum", 6}, {"NucNum", 7}};
    // The patient with each of his file numbers in the sections of those types, the latest first:
    // one simple join, where a subquery a type cost the server 5 ms of planning at each of the
    // statement's first runs.
    const db::Recordset rs = c.query(
        "SELECT m.HospNum, m.LastName, m.FirstName, m.MiddleName, m.CivilStatus, m.Sex, m.BirthDate, m.TelNum, "
        "m.HouseStreet, m.Barangay, m.ZipCode, m.Town, m.Province, n.Gtype, n.FileNum "
        "FROM patient_data.tbMaster m LEFT JOIN ("
        "SELECT d.Gtype, f.FileNum, f.ID FROM radiology.tbRadiologyRevenues d "
        "JOIN radiology.tbRadioFileNumbers f ON f.RevenueID = d.RevenueID AND f.HospNum = :hospnum "
        "WHERE d.Gtype BETWEEN 1 AND 7) n ON 1 = 1 "
        "WHERE m.HospNum = :hospnum ORDER BY n.ID DESC",
        {{":hospnum", in.text(0)}});
    if (rs.empty())
        return {};
    const QDate born = rs.date(0, "BirthDate");
    std::map<QString, QVariant> numbers;
    for (const auto &[column, gtype] : fileNumbers)
        numbers[QLatin1String(column)] = latestNumber(rs, gtype);
    const QStringList columns{"HospNum", "LastName", "FirstName", "MiddleName", "CivilStatus", "Sex", "BirthDate", "Age",
                              "XRayNum", "UltraNum", "CTNum", "MRINum", "MAMMONum", "OBNum", "TelNum", "HouseStreet",
                              "Barangay", "ZipCode", "Town", "Province", "NucNum"};
    QVariantList row;
    for (const QString &column : columns) {
        if (column == QLatin1String("BirthDate"))
            row << (born.isValid() ? QVariant(dateText(born)) : QVariant());
        else if (column == QLatin1String("Age"))
            row << (born.isValid() ? QVariant(ageOn(born, c.serverNow().date())) : QVariant());
        else if (const auto number = numbers.find(column); number != numbers.end())
            row << number->second;
        else
            row << rs.value(0, column);
    }
    return db::Recordset(columns, {row});
}

// In: hospital number. Out: Age, the patient's age in whole years on the server's date (NULL
// without a birth date); no row for an unknown patient.
db::Recordset spGlobal_ViewAge(db::Connection &c, const db::Arguments &in)
{
    const db::Recordset rs =
        c.query("SELECT BirthDate FROM patient_data.tbMaster WHERE HospNum = :hospnum", {{":hospnum", in.text(0)}});
    if (rs.empty())
        return db::Recordset(QStringList{QStringLiteral("Age")}, {});
    const QDate born = rs.date(0, "BirthDate");
    return db::Recordset(QStringList{QStringLiteral("Age")},
                         {{born.isValid() ? QVariant(ageOn(born, c.serverNow().date())) : QVariant()}});
}

// In: hospital number. Out: MAMMONum, the patient's latest film file number in a mammography
// section (type 5); no row when he has none.
db::Recordset spRadio_GetMammoGram(db::Connection &c, const db::Arguments &in)
{
    return c.query("SELECT f.FileNum AS MAMMONum FROM radiology.tbRadioFileNumbers f "
                   "JOIN radiology.tbRadiologyRevenues d ON d.RevenueID = f.RevenueID "
                   "WHERE d.Gtype = 5 AND f.HospNum = :hospnum ORDER BY f.ID DESC LIMIT 1",
                   {{":hospnum", in.text(0)}});
}

// In: admission or visit number. Out: HospNum; no row when the number is neither.
db::Recordset spRadio_GetHospitalNumber(db::Connection &c, const db::Arguments &in)
{
    return c.query("SELECT HospNum FROM patient_data.tbPatient WHERE IDNum = :number "
                   "UNION ALL SELECT HospNum FROM patient_data.tbOutPatient WHERE IDNum = :number",
                   {{":number", in.text(0)}});
}

} // namespace

void registerRequestSearchProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_SearchRequest", spRadio_SearchRequest);
    catalog.procedure("radiology.spRadio_SearchRequestFileNum", spRadio_SearchRequestFileNum);
    catalog.procedure("radiology.spRadio_SearchRequestCancel_New", spRadio_SearchRequestCancel_New);
    catalog.procedure("radiology.spRadio_PatientInfo", spRadio_PatientInfo);
    catalog.procedure("radiology.spRadio_GetHospitalNumber", spRadio_GetHospitalNumber);
    catalog.procedure("radiology.spGlobal_ViewAge", spGlobal_ViewAge);
    catalog.procedure("radiology.spRadio_GetMammoGram", spRadio_GetMammoGram);
}

} // namespace procedures
