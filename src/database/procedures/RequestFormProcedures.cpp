#include "database/procedures/RequestFormProcedures.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"

namespace procedures {

namespace {

const QStringList QueueColumns = {"HospNum", "Idnum",      "LastName", "FirstName", "MiddleName",
                                   "ItemID",  "Description", "Chargeslip", "Status",  "RequestDate",
                                   "RoomID",  "Age",        "BirthDate", "PackageID"};

// A line of the package window's list; the age in whole years on the server's day.
QVariantList queueRow(const db::Recordset &rs, int i, const QString &description, const QString &status,
                      const QString &packageID, const QDate &today)
{
    const QDate birth = rs.dateTime(i, "BirthDate").date();
    QString age;
    if (birth.isValid()) {
        int years = today.year() - birth.year();
        if (today < birth.addYears(years))
            --years;
        age = QString::number(years);
    }
    return {rs.text(i, "HospNum"), rs.text(i, "IDNum"), rs.text(i, "LastName"), rs.text(i, "FirstName"),
            rs.text(i, "MiddleName"), rs.text(i, "ItemID"), description, rs.text(i, "ChargeSlip"), status,
            rs.dateTime(i, "RequestDate").date().toString(QStringLiteral("MM/dd/yyyy")), QString(), age,
            birth.toString(QStringLiteral("MM/dd/yyyy")), packageID};
}

// In: revenue code. Out: the department's package lines whose request form is not printed yet:
// "(" package ") -" description, the log book's reference number as the charge slip, "Pending"
// while the line's status is empty or "X", else "Processed". A line of a patient without a
// master row is not listed.
db::Recordset spRadio_PackageRequestForms(db::Connection &c, const db::Arguments &in)
{
    const db::Recordset rs = c.query(
        "SELECT A.HospNum, A.IDNum, B.LastName, B.FirstName, B.MiddleName, A.ItemID, Package.Package, "
        "A.Description, A.ReferenceNum AS ChargeSlip, A.RecordStatus, A.RequestDate, B.BirthDate, A.PackageID "
        "FROM station.tbNurseLogbook A "
        "LEFT OUTER JOIN build_file.tbCoAdmPackage Package ON A.PackageID = Package.PackageID "
        "LEFT OUTER JOIN patient_data.tbMaster B ON A.HospNum = B.HospNum "
        "WHERE A.RevenueID = :revenue AND COALESCE(A.PackageID, '') <> '' AND B.LastName IS NOT NULL "
        "AND A.RequestPrintDate IS NULL ORDER BY A.ID",
        {{":revenue", in.text(0)}});
    const QDate today = c.serverNow().date();
    std::vector<QVariantList> rows;
    for (int i = 0; i < rs.count(); ++i) {
        const QString status = rs.text(i, "RecordStatus");
        rows.push_back(queueRow(rs, i,
                                QLatin1Char('(') + rs.text(i, "Package") + QStringLiteral(") -") + rs.text(i, "Description"),
                                status.isEmpty() || status == QLatin1String("X") ? QStringLiteral("Pending")
                                                                                 : QStringLiteral("Processed"),
                                rs.text(i, "PackageID"), today));
    }
    return db::Recordset(QueueColumns, std::move(rows));
}

// In: revenue code. Out: the department's prepaid charges not yet recognised, in the package
// list's layout (hospital number first, the charge slip eighth), oldest first; a charge of a
// patient without a master row is left out, as the package list leaves it out.
db::Recordset spRadio_SearchPrepaidRequest(db::Connection &c, const db::Arguments &in)
{
    const db::Recordset rs = c.query(
        "SELECT p.HospNum, p.IDNum, m.LastName, m.FirstName, m.MiddleName, p.ItemID, p.Description, p.ChargeSlip, "
        "p.RequestDate, m.BirthDate "
        "FROM prepaid.tbPrepaidCharges p INNER JOIN patient_data.tbMaster m ON m.HospNum = p.HospNum "
        "WHERE p.RevenueID = :revenue AND COALESCE(p.PrintStatus, 0) = 0 ORDER BY p.RequestDate, p.ID",
        {{":revenue", in.text(0)}});
    const QDate today = c.serverNow().date();
    std::vector<QVariantList> rows;
    for (int i = 0; i < rs.count(); ++i)
        rows.push_back(queueRow(rs, i, rs.text(i, "Description"), QStringLiteral("Pending"), QString(), today));
    return db::Recordset(QueueColumns, std::move(rows));
}

// In: reference number, patient type (sent for the record). Out: DoctorName of the ward line
// that carries the reference number, "LAST, FIRST MIDDLE"; no row when none does.
db::Recordset spRadio_GetRequestingDoctor(db::Connection &c, const db::Arguments &in)
{
    const db::Recordset rs = c.query(
        "SELECT d.Lastname, d.Firstname, d.Middlename FROM station.tbNurseCommunicationFile n "
        "INNER JOIN build_file.tbCoDoctor d ON d.DoctorID = n.DoctorID WHERE n.RequestNum = :reference "
        "ORDER BY n.ID",
        {{":reference", in.text(0)}});
    if (rs.empty())
        return db::Recordset({"DoctorName"}, {});
    return db::Recordset({"DoctorName"}, {{(rs.text(0, "Lastname") + QStringLiteral(", ") + rs.text(0, "Firstname")
                                            + QLatin1Char(' ') + rs.text(0, "Middlename"))
                                               .trimmed()}});
}

// In: package id. Out: the package's name (Package); no row for an unknown package.
db::Recordset spRadio_GetPackageName(db::Connection &c, const db::Arguments &in)
{
    return c.query("SELECT Package FROM build_file.tbCoAdmPackage WHERE PackageID = :package",
                   {{":package", in.text(0)}});
}

} // namespace

void registerRequestFormProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_PackageRequestForms", spRadio_PackageRequestForms);
    catalog.procedure("radiology.spRadio_SearchPrepaidRequest", spRadio_SearchPrepaidRequest);
    catalog.procedure("radiology.spRadio_GetRequestingDoctor", spRadio_GetRequestingDoctor);
    catalog.procedure("radiology.spRadio_GetPackageName", spRadio_GetPackageName);
}

} // namespace procedures
