#include "database/procedures/RequestFormProcedures.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/types/StoredName.h"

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

const QStringList ClinicQueueColumns = {"Hosp. No.", "Adm. No.", "Patient Name", "RevenueID", "Item Code",
                                         "Description", "Quantity", "Amount", "Printed", "Request Num", "RefNum"};

// In: search mode, revenue code, search text. Out: the department's clinic request lines in the
// order they came: mode "0" every line, printed ones too; "1" by the patient's last name, "2" by
// admission number, "3" by hospital number, each from its start, case ignored; any other mode
// nothing. The patient's name reads "LAST, FIRST MIDDLE" (empty without a master row); RefNum
// is the line's own charge slip, empty when it has none.
db::Recordset spRadio_OPDRequestPrinting(db::Connection &c, const db::Arguments &in)
{
    const ClinicQueueStatement statement = clinicQueue(c, in.text(0), in.text(1), in.text(2));
    if (statement.sql.isEmpty())
        return db::Recordset(ClinicQueueColumns, {});
    return c.query(statement.sql, statement.params);
}

// In: hospital number, admission number, revenue code, then contrast medium, creatinine, EKG,
// oximeter, particular attention, relevant data, precaution and contact number. Keeps them as
// the department's note for the visit, replacing an earlier one.
db::Recordset spRadio_RequestFormDiag(db::Connection &c, const db::Arguments &in)
{
    c.execute("INSERT INTO radiology.tbRequestFormDiag (HospNum, IdNum, RevenueID, Media, Creatinine, EKG, Oximeter, "
              "Particular, Relevant, Precaution, ContactNum) VALUES (:hosp, :adm, :revenue, :media, :creatinine, "
              ":ekg, :oximeter, :particular, :relevant, :precaution, :contact) "
              "ON CONFLICT (HospNum, IdNum, RevenueID) DO UPDATE SET Media = excluded.Media, "
              "Creatinine = excluded.Creatinine, EKG = excluded.EKG, Oximeter = excluded.Oximeter, "
              "Particular = excluded.Particular, Relevant = excluded.Relevant, Precaution = excluded.Precaution, "
              "ContactNum = excluded.ContactNum",
              {{":hosp", in.text(0).trimmed()}, {":adm", in.text(1).trimmed()}, {":revenue", in.text(2)},
               {":media", in.text(3)}, {":creatinine", in.text(4)}, {":ekg", in.text(5)}, {":oximeter", in.text(6)},
               {":particular", in.text(7)}, {":relevant", in.text(8)}, {":precaution", in.text(9)},
               {":contact", in.text(10)}});
    return {};
}

// In: hospital number, admission number, revenue code, and optionally "I" for a visit that is an
// admission. Out: the department's note of the visit (empty texts when none), the visit's chief
// complaint and brief history (the ward's for an admission, else the clinic's), the patient's
// telephone number: Media, Creatinine, EKG, Oximeter, Particular, Relevant, Precaution,
// ChiefComplaint, BriefHistory, TelNum. No row for an unknown patient.
db::Recordset spRadio_LoadRequestFormDiag(db::Connection &c, const db::Arguments &in)
{
    const QString admission = in.text(1).trimmed();
    const QString history = in.text(3) == QLatin1String("I") ? QStringLiteral("patient_data.tbPatientHistory")
                                     : QStringLiteral("patient_data.tbOutPatientHistory");
    return c.query(
        "SELECT COALESCE(d.Media, '') AS Media, COALESCE(d.Creatinine, '') AS Creatinine, COALESCE(d.EKG, '') AS EKG, "
        "COALESCE(d.Oximeter, '') AS Oximeter, COALESCE(d.Particular, '') AS Particular, "
        "COALESCE(d.Relevant, '') AS Relevant, COALESCE(d.Precaution, '') AS Precaution, "
        "COALESCE(h.ChiefComplaint, '') AS ChiefComplaint, COALESCE(h.BriefHistory, '') AS BriefHistory, "
        "COALESCE(m.TelNum, '') AS TelNum FROM patient_data.tbMaster m "
        "LEFT JOIN radiology.tbRequestFormDiag d ON d.HospNum = m.HospNum AND d.IdNum = :adm AND d.RevenueID = :revenue "
        "LEFT JOIN " + history + " h ON h.IDNum = :adm WHERE m.HospNum = :hosp",
        {{":hosp", in.text(0).trimmed()}, {":adm", admission}, {":revenue", in.text(2)}});
}

// In: revenue code, request number. Out: the clinic request's lines for the department, in the
// order they came, with the patient: IdNum, HospNum, ItemID, Description, Quantity, Amount,
// LastName, FirstName, MiddleName, Sex, BirthDate; what its request form prints.
db::Recordset spRadio_OPDRequestFormLines(db::Connection &c, const db::Arguments &in)
{
    return c.query("SELECT o.IdNum, o.HospNum, o.ItemID, o.Description, o.Quantity, o.Amount, m.LastName, m.FirstName, "
                   "m.MiddleName, m.Sex, m.BirthDate FROM patient_data.tbOPDCommunicationFile o "
                   "LEFT JOIN patient_data.tbMaster m ON m.HospNum = o.HospNum "
                   "WHERE o.RevenueID = :revenue AND o.RequestNum = :request ORDER BY o.ID",
                   {{":revenue", in.text(0)}, {":request", in.text(1).trimmed()}});
}

} // namespace

ClinicQueueStatement clinicQueue(const db::Connection &c, const QString &mode, const QString &revenueID,
                                 const QString &text)
{
    QString condition;
    const QString m = mode.trimmed();
    if (m == QLatin1String("1"))
        condition = c.startsWith(QStringLiteral("m.LastName"), QStringLiteral(":search"));
    else if (m == QLatin1String("2"))
        condition = c.startsWith(QStringLiteral("o.IdNum"), QStringLiteral(":search"));
    else if (m == QLatin1String("3"))
        condition = c.startsWith(QStringLiteral("o.HospNum"), QStringLiteral(":search"));
    else if (m != QLatin1String("0"))
        return {};
    ClinicQueueStatement statement;
    statement.sql = QStringLiteral(
        "SELECT o.HospNum AS \"Hosp. No.\", o.IdNum AS \"Adm. No.\", CASE WHEN m.LastName IS NULL THEN '' "
        "ELSE TRIM(m.LastName || ', ' || COALESCE(m.FirstName, '') || ' ' || COALESCE(m.MiddleName, '')) END "
        "AS \"Patient Name\", o.RevenueID, o.ItemID AS \"Item Code\", o.Description, o.Quantity, o.Amount, "
        "o.Printed, o.RequestNum AS \"Request Num\", COALESCE(o.RefNum, '') AS RefNum "
        "FROM patient_data.tbOPDCommunicationFile o "
        "LEFT JOIN patient_data.tbMaster m ON m.HospNum = o.HospNum WHERE o.RevenueID = :revenue");
    if (!condition.isEmpty())
        statement.sql += QStringLiteral(" AND ") + condition;
    statement.sql += QStringLiteral(" ORDER BY o.ID");
    statement.params = {{":revenue", revenueID}};
    if (!condition.isEmpty())
        statement.params.push_back({":search", names::prefixPattern(text.trimmed())});
    return statement;
}

void registerRequestFormProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_PackageRequestForms", spRadio_PackageRequestForms);
    catalog.procedure("radiology.spRadio_SearchPrepaidRequest", spRadio_SearchPrepaidRequest);
    catalog.procedure("radiology.spRadio_GetRequestingDoctor", spRadio_GetRequestingDoctor);
    catalog.procedure("radiology.spRadio_GetPackageName", spRadio_GetPackageName);
    catalog.procedure("radiology.spRadio_OPDRequestPrinting", spRadio_OPDRequestPrinting);
    catalog.procedure("radiology.spRadio_RequestFormDiag", spRadio_RequestFormDiag);
    catalog.procedure("radiology.spRadio_LoadRequestFormDiag", spRadio_LoadRequestFormDiag);
    catalog.procedure("radiology.spRadio_OPDRequestFormLines", spRadio_OPDRequestFormLines);
}

} // namespace procedures
