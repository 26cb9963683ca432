#include "database/procedures/WardQueueProcedures.h"
#include "database/procedures/ProcedureText.h"

#include "database/LineMoves.h"
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/types/StoredName.h"

namespace procedures {

namespace {

// The queue's columns in the order the window numbers them (its grid column is the position
// plus one). The window reads them by position only; the names head the grid.
const QStringList QueueColumns = {
    "HospNum",     "IDNum",        "LastName",   "FirstName",   "MiddleName",    "ItemID",
    "ItemDesc",    "NurseName",    "RequestDate", "HouseStreet", "Barangay",     "Town",
    "Sex",         "CivilStatus",  "BirthDate",  "Age",         "AdmDate",       "RoomID",
    "DoctorID",    "DoctorName",   "Amount",     "Remarks",     "Quantity",      "RequestNum",
    "NurseID",     "RevenueID",    "PatientType", "StationID",  "Reason",        "Stat",
    "isPortable",  "AccessionNum", "ERNum",      "RecordStatus",
};

QString personName(const db::Recordset &rs, int row, const char *last, const char *first, const char *middle)
{
    return (rs.text(row, QLatin1String(last)).trimmed() + QStringLiteral(", ") + rs.text(row, QLatin1String(first)).trimmed()
            + QLatin1Char(' ') + rs.text(row, QLatin1String(middle)).trimmed())
        .trimmed();
}

// The ward request lines that meet `condition` (on n, the request line, and m, the patient), in
// QueueColumns, oldest request first; the dates as the lists show them.
db::Recordset wardLines(db::Connection &c, const QString &condition, const db::Params &params)
{
    const db::Recordset lines = c.query(
        QStringLiteral(
            "SELECT n.RequestNum, n.IDNum, n.ItemID, n.RevenueID, n.RecordStatus, n.Amount, n.RequestDate, n.Stat, "
            "n.Remarks, n.Reason, n.NurseID, n.DoctorID, n.isPortable, n.Quantity, n.AccessionNum, n.ERNum, "
            "COALESCE(p.HospNum, o.HospNum) AS HospNum, COALESCE(p.RoomID, '') AS RoomID, "
            "COALESCE(p.AdmDate, o.AdmDate) AS AdmDate, COALESCE(r.stationID, n.StationID) AS Station, "
            "m.LastName, m.FirstName, m.MiddleName, m.HouseStreet, m.Barangay, m.Town, m.Sex, m.CivilStatus, m.BirthDate, "
            "l.Description, e.LastName AS NurseLast, e.FirstName AS NurseFirst, e.MiddleName AS NurseMiddle, "
            "d.Lastname AS DoctorLast, d.Firstname AS DoctorFirst, d.Middlename AS DoctorMiddle "
            "FROM station.tbNurseCommunicationFile n "
            "LEFT JOIN patient_data.tbPatient p ON p.IDNum = n.IDNum "
            "LEFT JOIN patient_data.tbOutPatient o ON o.IDNum = n.IDNum "
            "LEFT JOIN patient_data.tbMaster m ON m.HospNum = COALESCE(p.HospNum, o.HospNum) "
            "LEFT JOIN build_file.tbCoRoom r ON r.RoomID = p.RoomID "
            "LEFT JOIN radiology.tbBillExamListing l ON l.RevenueID = n.RevenueID AND l.ItemID = n.ItemID "
            "LEFT JOIN build_file.tbCoDoctor d ON d.DoctorID = n.DoctorID "
            "LEFT JOIN password.tbPasswordMain e ON e.EmployeeID = n.NurseID "
            "WHERE %1 ORDER BY n.RequestDate, n.RequestNum, n.ID")
            .arg(condition),
        params);

    const QDate today = c.serverNow().date();
    std::vector<QVariantList> rows;
    for (int i = 0; i < lines.count(); ++i) {
        const QDate born = lines.date(i, "BirthDate");
        const QString idNum = lines.text(i, "IDNum");
        const bool admitted = !idNum.isEmpty() && idNum.back().isDigit();
        const QString doctor = lines.text(i, "DoctorLast").isEmpty()
                                   ? QString()
                                   : personName(lines, i, "DoctorLast", "DoctorFirst", "DoctorMiddle");
        const QString nurse =
            lines.text(i, "NurseLast").isEmpty() ? QString() : personName(lines, i, "NurseLast", "NurseFirst", "NurseMiddle");
        rows.push_back({lines.text(i, "HospNum"), idNum, lines.text(i, "LastName"), lines.text(i, "FirstName"),
                        lines.text(i, "MiddleName"), lines.text(i, "ItemID"), lines.text(i, "Description"), nurse,
                        dateTimeText(lines.dateTime(i, "RequestDate")), lines.text(i, "HouseStreet"), lines.text(i, "Barangay"),
                        lines.text(i, "Town"), lines.text(i, "Sex"), lines.text(i, "CivilStatus"), dateText(born),
                        ageOn(born, today), dateTimeText(lines.dateTime(i, "AdmDate")), lines.text(i, "RoomID"),
                        lines.text(i, "DoctorID"), doctor, lines.money(i, "Amount").toString(),
                        lines.text(i, "Remarks"), lines.text(i, "Quantity"), lines.text(i, "RequestNum"),
                        lines.text(i, "NurseID"), lines.text(i, "RevenueID"),
                        admitted ? QStringLiteral("I") : QStringLiteral("O"), lines.text(i, "Station"),
                        lines.text(i, "Reason"), lines.text(i, "Stat"), lines.text(i, "isPortable"),
                        lines.text(i, "AccessionNum"), lines.text(i, "ERNum"), lines.text(i, "RecordStatus")});
    }
    return db::Recordset(QueueColumns, std::move(rows));
}

// In: a flag ('0'), revenue code, the start of a last name (empty: every patient). Out: the
// department's open ward request lines in QueueColumns, oldest request first. A line is open
// while no department has taken it up (no ProcessDate) and it is neither revoked nor sent on:
// its status is empty, or "P" once its request form was printed.
db::Recordset spRadio_NurseRequest_AllSecs(db::Connection &c, const db::Arguments &in)
{
    return wardLines(c,
                     QStringLiteral("n.RevenueID = :revenue AND COALESCE(n.RecordStatus, '') IN ('', 'P') "
                                    "AND n.ProcessDate IS NULL AND COALESCE(m.LastName, '') LIKE :name ESCAPE '\\'"),
                     {{":revenue", in.text(1)}, {":name", names::prefixPattern(in.text(2))}});
}

// In: request number. Out: every line of the request that was not revoked, in QueueColumns:
// what the request form prints.
db::Recordset spRadio_NurseRequestForm(db::Connection &c, const db::Arguments &in)
{
    return wardLines(c, QStringLiteral("n.RequestNum = :request AND COALESCE(n.RecordStatus, '') <> 'R'"),
                     {{":request", in.text(0).trimmed()}});
}

// In: hospital number, admission number, item code, revenue code and, optionally, the request
// number and the employee. The admission's open line of the item in the department (of that
// request, when one is given) is taken up: it gets the server's time as ProcessDate, names the
// employee who took it up, and leaves the queue. A line of the request given that no longer waits
// in the queue (taken up, sent for payment or cancelled meanwhile) is refused (linemoves::Refused).
// Runs in the caller's transaction.
db::Recordset spRadio_InNurseUpdate(db::Connection &c, const db::Arguments &in)
{
    const linemoves::Details by{in.text(5).trimmed()};
    if (!in.text(4).trimmed().isEmpty()) {
        linemoves::move(c, linemoves::Move::ProcessWard, linemoves::WardLine{in.text(1), in.text(2), in.text(4).trimmed()},
                        by);
        return {};
    }
    const db::Recordset open = c.query("SELECT RequestNum FROM station.tbNurseCommunicationFile "
                                       "WHERE IDNum = :idnum AND ItemID = :item AND RevenueID = :revenue "
                                       "AND COALESCE(RecordStatus, '') IN ('', 'P') AND ProcessDate IS NULL ORDER BY ID",
                                       {{":idnum", in.text(1)}, {":item", in.text(2)}, {":revenue", in.text(3)}});
    for (int i = 0; i < open.count(); ++i)
        linemoves::move(c, linemoves::Move::ProcessWard, linemoves::WardLine{in.text(1), in.text(2), open.text(i, "RequestNum")},
                        by);
    return {};
}

} // namespace

void registerWardQueueProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_NurseRequest_AllSecs", spRadio_NurseRequest_AllSecs);
    catalog.procedure("radiology.spRadio_InNurseUpdate", spRadio_InNurseUpdate);
    catalog.procedure("radiology.spRadio_NurseRequestForm", spRadio_NurseRequestForm);
}

} // namespace procedures
