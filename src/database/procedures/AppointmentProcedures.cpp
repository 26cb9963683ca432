#include "database/procedures/AppointmentProcedures.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/types/StoredName.h"
#include "platform/db/Error.h"

namespace procedures {

namespace {

// In: patient name, procedure, doctor, date, time, contact number, registering user, revenue
// code, and optionally an appointment's number. With a number, that appointment is corrected in
// place (its registering user and state are kept); without one a new open appointment is added.
// Out: PatientNo, the appointment written (none when the number named no appointment).
db::Recordset spUltra_Appointment(db::Connection &c, const db::Arguments &in)
{
    const QString number = in.text(8).trimmed();
    const QDate date = in.date(3);
    const db::Params values{{":name", in.text(0)}, {":procedure", in.text(1)}, {":doctor", in.text(2)},
                            {":date", date.isValid() ? QVariant(date) : QVariant()}, {":time", in.text(4)},
                            {":contact", in.text(5)}, {":revenue", in.text(7)}};
    if (!number.isEmpty()) {
        db::Params update = values;
        update.push_back({":number", number});
        const int changed = c.execute("UPDATE radiology.tbUltraAppointment SET PatientName = :name, "
                                      "Procedure = :procedure, Doctor = :doctor, AppointmentDate = :date, "
                                      "Time = :time, ContactNo = :contact "
                                      "WHERE CAST(PatientNo AS TEXT) = :number AND RevenueID = :revenue",
                                      update);
        std::vector<QVariantList> rows;
        if (changed > 0)
            rows.push_back({number});
        return db::Recordset({QStringLiteral("PatientNo")}, std::move(rows));
    }
    db::Params insert = values;
    insert.push_back({":user", in.text(6)});
    return c.query("INSERT INTO radiology.tbUltraAppointment (PatientName, Procedure, Doctor, AppointmentDate, "
                   "Time, ContactNo, Recordedby, RevenueID, AppointmentState) "
                   "VALUES (:name, :procedure, :doctor, :date, :time, :contact, :user, :revenue, '') RETURNING PatientNo",
                   insert);
}

// In: a name's beginning (case ignored) and revenue code. Out: the department's open
// appointments of every day whose patient's name begins so, by date and time: PatientNo,
// PatientName, Procedure, Doctor, AppointmentDate, Time, ContactNo, Recordedby. Times are kept
// as typed ("hh:mm AM/PM"), so they are ordered by their half of the day, hour and minute.
db::Recordset spUltra_SearchAppointment(db::Connection &c, const db::Arguments &in)
{
    return c.query("SELECT PatientNo, PatientName, Procedure, Doctor, AppointmentDate, Time, ContactNo, Recordedby "
                   "FROM radiology.tbUltraAppointment "
                   "WHERE RevenueID = :revenue AND COALESCE(AppointmentState, '') = '' AND " +
                       c.startsWith(QStringLiteral("PatientName"), QStringLiteral(":name")) +
                       " ORDER BY AppointmentDate, "
                       "CASE WHEN UPPER(SUBSTR(Time, 7, 2)) = 'PM' THEN 1 ELSE 0 END, "
                       "CASE WHEN SUBSTR(Time, 1, 2) = '12' THEN '00' ELSE SUBSTR(Time, 1, 2) END, "
                       "SUBSTR(Time, 4, 2), PatientNo",
                   {{":revenue", in.text(1)}, {":name", names::prefixPattern(in.text(0))}});
}

// In: 'P' (the patient came) or 'R' (revoked), and the appointment's number. Either closes the
// appointment: it leaves both lists.
db::Recordset spUltra_AppointmentStatus(db::Connection &c, const db::Arguments &in)
{
    const QString state = in.text(0).trimmed().toUpper();
    if (state != QLatin1String("P") && state != QLatin1String("R"))
        throw db::Error(db::Error::Kind::Sql, QStringLiteral("Unknown appointment state: ") + in.text(0));
    c.execute("UPDATE radiology.tbUltraAppointment SET AppointmentState = :state "
              "WHERE CAST(PatientNo AS TEXT) = :number",
              {{":state", state}, {":number", in.text(1).trimmed()}});
    return {};
}

} // namespace

void registerAppointmentProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spUltra_Appointment", spUltra_Appointment);
    catalog.procedure("radiology.spUltra_SearchAppointment", spUltra_SearchAppointment);
    catalog.procedure("radiology.spUltra_AppointmentStatus", spUltra_AppointmentStatus);
}

} // namespace procedures
