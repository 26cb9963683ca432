#include "database/procedures/RequestMasterProcedures.h"
#include "database/RequestTables.h"

#include "database/procedures/ProcedureText.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/types/StoredName.h"

namespace procedures {

namespace {

// A department's request lines that still count: not cancelled, and of the department where
// the section shares its table with others. Holds the conditions on alias r, with :revenue.
struct DepartmentLines
{
    QString table;
    QStringList where;

    DepartmentLines(db::Connection &c, const QString &revenue)
        : table(database::requestTable(c, revenue))
    {
        if (table.isEmpty())
            return;
        const db::Table *columns = c.catalog().findTable(table);
        for (const char *mark : {"swfin", "swmrk", "RequestStatus"})
            if (columns->column(QLatin1String(mark)))
                where << QStringLiteral("COALESCE(r.%1, '') <> 'C'").arg(QLatin1String(mark));
        if (columns->column(QStringLiteral("RevenueID")))
            where << QStringLiteral("r.RevenueID = :revenue");
    }
};

// The result of a line in the department's summary of results.
const char ResultJoin[] = "LEFT JOIN radiology.tbRadiologyResults res ON res.RequestNum = r.RequestNum "
                          "AND res.RevenueID = :revenue ";

// In: revenue code, text, radiologist code, verified flag ('1' verified results only), patient
// type ('1' admitted, '2' out-patients on a registration, empty every patient). Out: Code (the
// hospital number), Lastname, Firstname, Middlename, RequestNum, one row per request. The text
// is a hospital number or the first letters of a last name, empty for all; the radiologist is
// the one who read the result, or the one the line names.
db::Recordset spRadio_RequestMaster_New(db::Connection &c, const db::Arguments &in)
{
    const QString revenue = in.text(0);
    const QString text = in.text(1).trimmed();
    const QString radCode = in.text(2).trimmed();
    DepartmentLines lines(c, revenue);
    if (lines.table.isEmpty())
        return {};
    QStringList where = lines.where;
    if (!text.isEmpty())
        where << QStringLiteral("(r.HospNum = :text OR r.LastName LIKE :pattern ESCAPE '\\')");
    if (!radCode.isEmpty())
        where << QStringLiteral("(res.RadCode = :rad OR r.RadCode = :rad)");
    if (in.text(3).trimmed() == QLatin1String("1"))
        where << QStringLiteral("r.Status = 'V'");
    const QString type = in.text(4).trimmed();
    if (type == QLatin1String("1"))
        where << QStringLiteral("EXISTS (SELECT 1 FROM patient_data.tbPatient a WHERE a.IDNum = r.IDNum)");
    else if (type == QLatin1String("2"))
        where << QStringLiteral("EXISTS (SELECT 1 FROM patient_data.tbOutPatient o WHERE o.IDNum = r.IDNum)");
    where << QStringLiteral("1 = 1");
    return c.query(QStringLiteral("SELECT DISTINCT r.HospNum AS Code, r.LastName AS Lastname, r.FirstName AS Firstname, "
                                  "r.MiddleName AS Middlename, r.RequestNum FROM %1 r ")
                           .arg(lines.table)
                       + QLatin1String(ResultJoin) + QStringLiteral("WHERE ") + where.join(QLatin1String(" AND "))
                       + QStringLiteral(" ORDER BY r.LastName, r.FirstName, r.MiddleName, r.HospNum, r.RequestNum"),
                   {{":revenue", revenue}, {":text", text}, {":pattern", names::prefixPattern(text)}, {":rad", radCode}});
}

// In: hospital number, revenue code, radiologist code (empty for every radiologist). Out, one
// row per request line of the patient in the department, oldest first: RequestNum, RequestDate,
// ResultDate, Exam, ItemID, XrayNum, RequestingDoctor, RadCode, Radiologist, VerifyDate, Status
// (0 no result, 1 draft, 2 verified, 3 released), ResultStatus (its caption), RefNum.
db::Recordset spRadio_ResultFile(db::Connection &c, const db::Arguments &in)
{
    const QString revenue = in.text(1);
    const QString radCode = in.text(2).trimmed();
    DepartmentLines lines(c, revenue);
    if (lines.table.isEmpty())
        return {};
    QStringList where = lines.where;
    where << QStringLiteral("r.HospNum = :hospnum");
    if (!radCode.isEmpty())
        where << QStringLiteral("(res.RadCode = :rad OR r.RadCode = :rad)");

    // Release is kept with the section's result.
    QString released = QStringLiteral("''");
    QString releaseJoin;
    const QString results = database::resultTable(c, revenue);
    if (!results.isEmpty()) {
        releaseJoin = QStringLiteral("LEFT JOIN %1 x ON x.RequestNum = r.RequestNum ").arg(results);
        if (c.catalog().findTable(results)->column(QStringLiteral("RevenueID")))
            releaseJoin += QStringLiteral("AND x.RevenueID = :revenue ");
        released = QStringLiteral("COALESCE(x.isReleased, '')");
    }
    const QString status = QStringLiteral("CASE WHEN r.Status = 'V' AND %1 IN ('1', '2') THEN 3 "
                                          "WHEN r.Status = 'V' THEN 2 WHEN r.Status = 'Y' THEN 1 ELSE 0 END")
                               .arg(released);
    const QString doctorName = QStringLiteral("TRIM(COALESCE(%1.Lastname, '') || ', ' || COALESCE(%1.Firstname, ''))");
    return c.query(
        QStringLiteral("SELECT r.RequestNum, r.TransDate AS RequestDate, COALESCE(res.ResultDate, r.ResultDate) AS ResultDate, "
                       "r.Description AS Exam, r.ItemID, r.XrayNum, %1 AS RequestingDoctor, "
                       "COALESCE(res.RadCode, r.RadCode) AS RadCode, %2 AS Radiologist, "
                       "COALESCE(res.verifydate, r.verifydate) AS VerifyDate, %3 AS Status, "
                       "CASE %3 WHEN 3 THEN 'RELEASED' WHEN 2 THEN 'VERIFIED' WHEN 1 THEN 'DRAFT' ELSE 'NO RESULT' END "
                       "AS ResultStatus, r.RefNum "
                       "FROM %4 r ")
                .arg(doctorName.arg(QStringLiteral("d")), doctorName.arg(QStringLiteral("rd")), status, lines.table)
            + QLatin1String(ResultJoin) + releaseJoin
            + QStringLiteral("LEFT JOIN build_file.tbCoDoctor d ON d.DoctorID = r.RequestDoctorCode "
                             "LEFT JOIN build_file.tbCoDoctor rd ON rd.DoctorID = COALESCE(res.RadCode, r.RadCode) WHERE ")
            + where.join(QLatin1String(" AND ")) + QStringLiteral(" ORDER BY r.TransDate, r.RequestNum"),
        {{":revenue", revenue}, {":hospnum", in.text(0)}, {":rad", radCode}});
}

// In: hospital number, revenue code. Out, one row per request line of the patient in the
// department, oldest first: RequestNum, RequestDate, RefNum, Exam.
db::Recordset spRadio_RequestFile(db::Connection &c, const db::Arguments &in)
{
    const QString revenue = in.text(1);
    DepartmentLines lines(c, revenue);
    if (lines.table.isEmpty())
        return {};
    QStringList where = lines.where;
    where << QStringLiteral("r.HospNum = :hospnum");
    const db::Recordset rs =
        c.query(QStringLiteral("SELECT r.RequestNum, r.TransDate AS RequestDate, r.RefNum, r.Description AS Exam "
                               "FROM %1 r WHERE %2 ORDER BY r.TransDate, r.RequestNum")
                    .arg(lines.table, where.join(QLatin1String(" AND "))),
                {{":revenue", revenue}, {":hospnum", in.text(0)}});
    // The request's date and time as the other lists show them.
    std::vector<QVariantList> rows;
    for (int i = 0; i < rs.count(); ++i) {
        QVariantList row;
        for (const QString &column : rs.columns())
            row << (column == QLatin1String("RequestDate") && !rs.isNull(i, column)
                        ? QVariant(dateTimeText(rs.dateTime(i, column)))
                        : rs.value(i, column));
        rows.push_back(row);
    }
    return db::Recordset(rs.columns(), std::move(rows));
}

// In: search kind ('0' admission or registration number, '1' first letters of the last name,
// '2' hospital number, '3' the department's film file number), revenue code, text. Out, one row
// per patient with request lines in the department: Code (the hospital number), LastName,
// FirstName, MiddleName, FileNum (the department's film file number, empty for none).
db::Recordset spRadio_ResultMaster(db::Connection &c, const db::Arguments &in)
{
    const QString kind = in.text(0).trimmed();
    const QString revenue = in.text(1);
    const QString text = in.text(2).trimmed();
    const QString fileNumber = QStringLiteral("(SELECT MAX(f.FileNum) FROM radiology.tbRadioFileNumbers f "
                                              "WHERE f.RevenueID = :revenue AND f.HospNum = r.HospNum)");
    QString match;
    if (kind == QLatin1String("0"))
        match = QStringLiteral("r.IDNum = :text");
    else if (kind == QLatin1String("1"))
        match = QStringLiteral("r.LastName LIKE :pattern ESCAPE '\\'");
    else if (kind == QLatin1String("2"))
        match = QStringLiteral("r.HospNum = :text");
    else if (kind == QLatin1String("3"))
        match = QStringLiteral("EXISTS (SELECT 1 FROM radiology.tbRadioFileNumbers f WHERE f.RevenueID = :revenue "
                               "AND f.HospNum = r.HospNum AND f.FileNum = :text)");
    else
        throw db::Error(db::Error::Kind::Sql,
                        QStringLiteral("spRadio_ResultMaster: search kind '%1' is not known.").arg(kind));
    DepartmentLines lines(c, revenue);
    if (lines.table.isEmpty())
        return {};
    QStringList where = lines.where;
    where << match;
    return c.query(QStringLiteral("SELECT DISTINCT r.HospNum AS Code, r.LastName, r.FirstName, r.MiddleName, "
                                  "COALESCE(%1, '') AS FileNum FROM %2 r WHERE %3 "
                                  "ORDER BY r.LastName, r.FirstName, r.MiddleName, r.HospNum")
                       .arg(fileNumber, lines.table, where.join(QLatin1String(" AND "))),
                   {{":revenue", revenue}, {":text", text}, {":pattern", names::prefixPattern(text)}});
}

} // namespace

void registerRequestMasterProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_RequestMaster_New", spRadio_RequestMaster_New);
    catalog.procedure("radiology.spRadio_ResultFile", spRadio_ResultFile);
    catalog.procedure("radiology.spRadio_RequestFile", spRadio_RequestFile);
    catalog.procedure("radiology.spRadio_ResultMaster", spRadio_ResultMaster);
}

} // namespace procedures
