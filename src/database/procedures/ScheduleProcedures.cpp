#include "database/procedures/ScheduleProcedures.h"

#include "database/procedures/ProcedureText.h"
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"

#include <QUuid>

namespace procedures {

namespace {

// The list's fields in the order the window reads them by position.
const QStringList ScheduleColumns = {
    "Date",      "Time",       "HospNum",   "IDNum",    "Patient",  "Exam",       "Doctor",
    "ExamCode",  "SequenceNum", "Status",   "Age",      "LastName", "FirstName",  "MiddleName",
    "RevenueID", "DoctorID",   "Sex",       "HouseStreet", "Town",  "CivilStatus", "Barangay",
};

// In: revenue code, first day, last day. Out: the department's open bookings (no status) of
// those days, by date and time, with the patient, the exam's name and the doctor's.
db::Recordset spRadio_GetSchedule(db::Connection &c, const db::Arguments &in)
{
    const QDate first = in.date(1);
    const QDate last = in.date(2);
    const db::Recordset rs = c.query(
        "SELECT s.SequenceNum, s.ScheduleDate, s.ScheduleTime, s.HospNum, s.IDNum, s.ExamCode, s.Status, "
        "s.RevenueID, s.DoctorID, m.LastName, m.FirstName, m.MiddleName, m.Sex, m.BirthDate, m.CivilStatus, "
        "m.HouseStreet, m.Barangay, m.Town, l.Description, d.Lastname AS DrLast, d.Firstname AS DrFirst, "
        "d.Middlename AS DrMiddle "
        "FROM radiology.tbRadioSchedule s "
        "LEFT JOIN patient_data.tbMaster m ON m.HospNum = s.HospNum "
        "LEFT JOIN radiology.tbBillExamListing l ON l.RevenueID = s.RevenueID AND l.ItemID = s.ExamCode "
        "LEFT JOIN build_file.tbCoDoctor d ON d.DoctorID = s.DoctorID "
        "WHERE s.RevenueID = :revenue AND COALESCE(s.Status, '') = '' "
        "AND s.ScheduleDate >= :first AND s.ScheduleDate < :after "
        "ORDER BY s.ScheduleDate, s.SequenceNum",
        {{":revenue", in.text(0)}, {":first", first.startOfDay()}, {":after", last.addDays(1).startOfDay()}});
    std::vector<QVariantList> rows;
    const QDate today = c.serverNow().date();
    for (int i = 0; i < rs.count(); ++i) {
        const auto t = [&](const char *column) { return rs.text(i, QLatin1String(column)).trimmed(); };
        const QDateTime when = rs.dateTime(i, "ScheduleDate");
        const QString doctor = t("DrLast").isEmpty()
                                   ? QString()
                                   : QStringLiteral("DR. ") + t("DrLast") + QStringLiteral(", ") + t("DrFirst");
        rows.push_back({when.date().toString(QStringLiteral("MM/dd/yyyy")), t("ScheduleTime"), t("HospNum"), t("IDNum"),
                        t("LastName") + QStringLiteral(", ") + t("FirstName") + QLatin1Char(' ') + t("MiddleName"),
                        t("Description"), doctor, t("ExamCode"), t("SequenceNum"), t("Status"),
                        ageOn(rs.dateTime(i, "BirthDate").date(), today), t("LastName"), t("FirstName"), t("MiddleName"),
                        t("RevenueID"), t("DoctorID"), t("Sex"), t("HouseStreet"), t("Town"), t("CivilStatus"),
                        t("Barangay")});
    }
    return db::Recordset(ScheduleColumns, std::move(rows));
}

// In: (unused), date, time, hospital number, admission or visit number, reference, exam code,
// user, revenue code, doctor's code. One open booking; its number is the table's own, and its
// request number "SC" and that number, which the request windows carry for it.
db::Recordset spRadio_SaveSchedule(db::Connection &c, const db::Arguments &in)
{
    const QDate day = in.date(1);
    const QTime time = in.value(2).toTime();
    const QString mark = QUuid::createUuid().toString(QUuid::WithoutBraces).left(20);
    c.execute("INSERT INTO radiology.tbRadioSchedule (RevenueID, IDNum, HospNum, ScheduleDate, ScheduleTime, Reference, "
              "ExamCode, UserID, DoctorID, Status, RequestNum, isPortable) VALUES (:revenue, :idnum, :hospnum, :when, "
              ":time, :reference, :exam, :user, :doctor, '', :mark, 0)",
              {{":revenue", in.text(8)}, {":idnum", in.text(4)}, {":hospnum", in.text(3)},
               {":when", QDateTime(day, time)}, {":time", time.toString(QStringLiteral("h:mm:ss AP"))},
               {":reference", in.text(5)}, {":exam", in.text(6)}, {":user", in.text(7)}, {":doctor", in.text(9)},
               {":mark", mark}});
    c.execute("UPDATE radiology.tbRadioSchedule SET RequestNum = 'SC' || CAST(SequenceNum AS VARCHAR(18)) "
              "WHERE RequestNum = :mark",
              {{":mark", mark}});
    return {};
}

} // namespace

void registerScheduleProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_GetSchedule", spRadio_GetSchedule);
    catalog.procedure("radiology.spRadio_SaveSchedule", spRadio_SaveSchedule);
}

} // namespace procedures
