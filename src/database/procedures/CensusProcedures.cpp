/*
 * Works out who was in the hospital on a given day and stores the result as rows for later
 * reading. Both registered procedures run the same routine and differ only in the kind letter they
 * store and the name shown in a date error. They return no rows themselves, so a caller runs one
 * first and then reads patient_data.tbRptCensus by day and kind.
 */
#include "database/procedures/CensusProcedures.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QDate>

namespace procedures {

namespace {

// Whole years from birth to the day, as a person's age is told.
int ageAt(const QDate &born, const QDate &day)
{
    // An invalid birth date, or one after the census day, gives 0, the same age as an infant under
    // one.
    if (!born.isValid() || born > day)
        return 0;
    int years = day.year() - born.year();
    // Born 2000-06-15, a patient is 23 on 2024-06-14 (24 less 1) and 24 the day after.
    if (day.month() < born.month() || (day.month() == born.month() && day.day() < born.day()))
        --years;
    return years;
}

// In: the day as the census window sends it ("yyyy/mm/dd"; "mm/dd/yyyy" is read too), a
// station (empty: every station). The patients in the hospital that day (admitted by its end,
// not discharged before it begins) under the day as given and `kind`.
void census(db::Connection &c, const db::Arguments &in, const QString &kind, const char *procedure)
{
    // This text, not the parsed date, is bound as CensusDate below; the parsed day serves the
    // range and the ages.
    const QString given = in.text(0).trimmed();
    QDate day = QDate::fromString(given, QStringLiteral("yyyy/MM/dd"));
    if (!day.isValid())
        day = QDate::fromString(given, QStringLiteral("MM/dd/yyyy"));
    if (!day.isValid())
        throw db::Error(db::Error::Kind::Sql,
                        QStringLiteral("%1: '%2' is not a date (yyyy/mm/dd).").arg(QLatin1String(procedure), given));
    const QString station = in.text(1).trimmed();
    // For 2024/03/05 the bounds are midnight of the 5th and of the 6th, so a discharge at any time
    // on the 5th still counts. The left joins keep patients without a master, room or doctor row,
    // but a given station drops those whose room has none.
    const db::Recordset patients = c.query(
        "SELECT COALESCE(R.stationID, '') AS Station, A.RoomID, A.IDNum, A.HospNum, "
        "M.LastName || ', ' || M.FirstName || COALESCE(' ' || NULLIF(M.MiddleName, ''), '') AS PatientName, "
        "M.BirthDate, M.Sex, A.AdmDate, COALESCE(D.Lastname || ', ' || D.Firstname, A.AttendingDR1) AS Doctor "
        "FROM patient_data.tbPatient A "
        "LEFT JOIN patient_data.tbMaster M ON M.HospNum = A.HospNum "
        "LEFT JOIN build_file.tbCoRoom R ON R.RoomID = A.RoomID "
        "LEFT JOIN build_file.tbCoDoctor D ON D.DoctorID = A.AttendingDR1 "
        "WHERE A.AdmDate < :to AND (A.DcrDate IS NULL OR A.DcrDate >= :from) "
        "AND (:station = '' OR R.stationID = :station) "
        "ORDER BY M.LastName, M.FirstName, A.IDNum",
        {{":from", day.startOfDay()}, {":to", day.addDays(1).startOfDay()}, {":station", station}});
    // The delete ignores the station: a run for one station also removes the other stations' rows
    // of that day and kind.
    db::Transaction tx(c);
    c.execute("DELETE FROM patient_data.tbRptCensus WHERE CensusDate = :day AND Kind = :kind",
              {{":day", given}, {":kind", kind}});
    for (int r = 0; r < patients.count(); ++r)
        c.execute("INSERT INTO patient_data.tbRptCensus (CensusDate, Kind, Station, RoomID, IDNum, HospNum, PatientName, "
                  "Age, Sex, AdmDate, AttendingDoctor) VALUES (:day, :kind, :station, :room, :idnum, :hospnum, :name, "
                  ":age, :sex, :admitted, :doctor)",
                  {{":day", given}, {":kind", kind}, {":station", patients.text(r, "Station")},
                   {":room", patients.text(r, "RoomID")}, {":idnum", patients.text(r, "IDNum")},
                   {":hospnum", patients.text(r, "HospNum")}, {":name", patients.text(r, "PatientName")},
                   {":age", ageAt(patients.date(r, "BirthDate"), day)}, {":sex", patients.text(r, "Sex")},
                   {":admitted", patients.value(r, "AdmDate")}, {":doctor", patients.text(r, "Doctor")}});
    tx.commit();
}

db::Recordset sp_adm_censusbystation(db::Connection &c, const db::Arguments &in)
{
    census(c, in, QStringLiteral("S"), "sp_adm_censusbystation");
    return {};
}

// A station sent here still narrows the list; only an empty one gives all patients.
db::Recordset sp_adm_censusallpatient(db::Connection &c, const db::Arguments &in)
{
    census(c, in, QStringLiteral("A"), "sp_adm_censusallpatient");
    return {};
}

} // namespace

void registerCensusProcedures(db::Catalog &catalog)
{
    catalog.procedure("patient_data.sp_adm_censusbystation", sp_adm_censusbystation);
    catalog.procedure("patient_data.sp_adm_censusallpatient", sp_adm_censusallpatient);
}

} // namespace procedures
