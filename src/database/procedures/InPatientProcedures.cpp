#include "database/procedures/InPatientProcedures.h"

#include "database/LineMoves.h"
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/types/Money.h"

namespace procedures {

namespace {

// The request window's charge-line layout from its first data column: the names the window
// reads by, and the position every value lands in.
const QStringList ChargeLineColumns = {
    "RevenueID",     "ItemID",        "Description",   "Price",        "Quantity",      "Amount",
    "RequestingNurse", "Film",        "CanEdit",       "WardKey",      "PortablePrice", "Film1",
    "Film2",         "Film3",         "Film4",         "Film5",        "Film6",         "Film7",
    "FixRate",       "Location",      "InventoryCode", "WardLineKey",  "BeyondMarkup",  "CompanyMarkup",
    "StatMarkup",    "ERMarkup",      "HolidayMarkup", "StatLine",     "RequestNum",    "DoctorID",
    "DoctorName",    "isportable",    "Stat",          "Reader",       "ReaderName",    "ReaderFee",
    "PF",            "PFName",        "PFFee",         "RequestType",
};

QString doctorName(const db::Recordset &rs, int row)
{
    const QString last = rs.text(row, "Lastname").trimmed();
    if (last.isEmpty())
        return {};
    return (last + QStringLiteral(", ") + rs.text(row, "Firstname").trimmed() + QLatin1Char(' ')
            + rs.text(row, "Middlename").trimmed())
        .trimmed();
}

// In: admission number, a flag ('0'), revenue code, item code; the last two optional (empty:
// every department, every item). Out: the admission's ward request lines still waiting in the
// queue (printed or not) in the charge-line layout, priced at the ward's amount, oldest first.
db::Recordset spRadio_NurseRequestByIdNum_AllSecs(db::Connection &c, const db::Arguments &in)
{
    QString sql = QStringLiteral(
        "SELECT n.ID, n.RevenueID, n.ItemID, n.Amount, n.Quantity, n.NurseID, n.Stat, n.RequestNum, n.DoctorID, "
        "n.isPortable, l.Description, l.FixRate, d.Lastname, d.Firstname, d.Middlename "
        "FROM station.tbNurseCommunicationFile n "
        "LEFT JOIN radiology.tbBillExamListing l ON l.RevenueID = n.RevenueID AND l.ItemID = n.ItemID "
        "LEFT JOIN build_file.tbCoDoctor d ON d.DoctorID = n.DoctorID "
        "WHERE n.IDNum = :idnum AND COALESCE(n.RecordStatus, '') IN ('', 'P') AND n.ProcessDate IS NULL");
    db::Params params{{":idnum", in.text(0)}};
    if (!in.text(2).isEmpty()) {
        sql += QStringLiteral(" AND n.RevenueID = :revenue");
        params.emplace_back(":revenue", in.text(2));
    }
    if (!in.text(3).isEmpty()) {
        sql += QStringLiteral(" AND n.ItemID = :item");
        params.emplace_back(":item", in.text(3));
    }
    const db::Recordset lines = c.query(sql + QStringLiteral(" ORDER BY n.ID"), params);

    const QString zero = Money().toString();
    std::vector<QVariantList> rows;
    for (int i = 0; i < lines.count(); ++i) {
        const Money price = lines.money(i, "Amount");
        const qint64 quantity = lines.isNull(i, "Quantity") ? 1 : lines.integer(i, "Quantity");
        const bool stat = lines.text(i, "Stat") == QLatin1String("Y");
        const QString key = lines.text(i, "ID");
        QVariantList row;
        row << lines.text(i, "RevenueID") << lines.text(i, "ItemID") << lines.text(i, "Description")
            << price.toString() << QString::number(quantity) << (price * quantity).toString()
            << lines.text(i, "NurseID") << QString() << QString() << key << zero;
        for (int film = 0; film < 7; ++film)
            row << QString();
        row << lines.text(i, "FixRate") << QString() << QString() << key;
        for (int markup = 0; markup < 5; ++markup)
            row << zero;
        row << (stat ? QStringLiteral("Y") : QString()) << lines.text(i, "RequestNum") << lines.text(i, "DoctorID")
            << doctorName(lines, i) << lines.integer(i, "isPortable") << lines.text(i, "Stat")
            << QStringLiteral("0") << QString() << zero << QStringLiteral("0") << QString() << zero
            << (stat ? QStringLiteral("Stat") : QStringLiteral("Routine"));
        rows.push_back(row);
    }
    return db::Recordset(ChargeLineColumns, std::move(rows));
}

// In: admission number, a flag ('0'), revenue code and, optionally, one booking's sequence
// number. Out: the admission's open bookings in the department (that one alone when it is given),
// earliest first: RequestNum, DoctorID, DoctorName, isportable, ExamCode, RevenueID and the
// booking clerk (UserID).
db::Recordset spRadio_SchedRequestByIdNum_AllSecs(db::Connection &c, const db::Arguments &in)
{
    QString sql = QStringLiteral(
        "SELECT s.RequestNum, s.DoctorID, s.isPortable, s.ExamCode, s.RevenueID, s.UserID, d.Lastname, d.Firstname, "
        "d.Middlename FROM radiology.tbRadioSchedule s LEFT JOIN build_file.tbCoDoctor d ON d.DoctorID = s.DoctorID "
        "WHERE s.IDNum = :idnum AND s.RevenueID = :revenue AND COALESCE(s.Status, '') = ''");
    db::Params params{{":idnum", in.text(0)}, {":revenue", in.text(2)}};
    if (!in.text(3).trimmed().isEmpty()) {
        sql += QStringLiteral(" AND s.SequenceNum = :booking");
        params.emplace_back(":booking", in.text(3).trimmed().toLongLong());
    }
    const db::Recordset bookings = c.query(sql + QStringLiteral(" ORDER BY s.ScheduleDate, s.SequenceNum"), params);
    std::vector<QVariantList> rows;
    for (int i = 0; i < bookings.count(); ++i)
        rows.push_back({bookings.text(i, "RequestNum"), bookings.text(i, "DoctorID"), doctorName(bookings, i),
                        bookings.integer(i, "isPortable"), bookings.text(i, "ExamCode"), bookings.text(i, "RevenueID"),
                        bookings.text(i, "UserID")});
    return db::Recordset({"RequestNum", "DoctorID", "DoctorName", "isportable", "ExamCode", "RevenueID", "UserID"},
                         std::move(rows));
}

// In: revenue code, item code, admission number and, optionally, the employee. The admission's
// open ward lines of that item in that department are cancelled ("R"), each as the ward queue's
// cancellation moves it.
db::Recordset spRadio_RevokedStatusNurse(db::Connection &c, const db::Arguments &in)
{
    linemoves::revokeOpenWardLines(c, in.text(0), in.text(1), in.text(2), in.text(3));
    return {};
}

// In: a flag ('0'), admission or visit number, reason, brief history (sent for the record; read
// and stored nowhere). Out: the stay's or else the visit's ChiefComplaint, AdmDiagnosis,
// ImagingReason, Reason (the imaging reason again) and SurgicalReason; no row for an unknown
// number.
db::Recordset Radio_BriefHistory(db::Connection &c, const db::Arguments &in)
{
    for (const char *table : {"patient_data.tbPatient", "patient_data.tbOutPatient"}) {
        const db::Recordset rs = c.query(
            QStringLiteral("SELECT COALESCE(ChiefComplaint, '') AS ChiefComplaint, COALESCE(AdmDiagnosis, '') AS "
                           "AdmDiagnosis, COALESCE(ImagingReason, '') AS ImagingReason, COALESCE(ImagingReason, '') "
                           "AS Reason, COALESCE(SurgicalReason, '') AS SurgicalReason FROM %1 WHERE IDNum = :number")
                .arg(QLatin1String(table)),
            {{":number", in.text(1)}});
        if (!rs.empty())
            return rs;
    }
    return {};
}

} // namespace

void registerInPatientProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_NurseRequestByIdNum_AllSecs", spRadio_NurseRequestByIdNum_AllSecs);
    catalog.procedure("radiology.spRadio_SchedRequestByIdNum_AllSecs", spRadio_SchedRequestByIdNum_AllSecs);
    catalog.procedure("radiology.spRadio_RevokedStatusNurse", spRadio_RevokedStatusNurse);
    catalog.procedure("radiology.Radio_BriefHistory", Radio_BriefHistory);
}

} // namespace procedures
