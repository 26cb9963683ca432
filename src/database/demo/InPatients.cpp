/*
 * Enters three patients, one current stay for each, two ward requests and one booking. The
 * hospital number ties a stay to its patient, and the stay number ties the ward requests and the
 * booking to the stay, so a changed number has to be changed in every list that repeats it. Dates
 * are counted from one reading of the server's clock, which keeps the stays recent whenever the
 * demo data is built.
 */
#include "database/demo/InPatients.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"
#include "platform/types/Money.h"

namespace demo {

void inPatients(db::Connection &c)
{
    const QDateTime now = c.serverNow();
    // The first two surnames share the letters VILLA, so a search on that start finds both.
    const struct { const char *hospNum, *last, *first, *middle, *sex, *civil; QDate born; } people[] = {
        {"100501", "VILLANUEVA", "ROBERTO", "DIZON", "M", "2", QDate(1961, 4, 9)},
        {"100502", "VILLAREAL", "CORAZON", "LIM", "F", "1", QDate(1974, 12, 1)},
        {"100503", "CASTILLO", "TERESA", "MORALES", "F", "3", QDate(1950, 7, 21)},
    };
    for (const auto &p : people)
        insertRow(c, "patient_data.tbMaster",
                  {{"HospNum", p.hospNum}, {"LastName", p.last}, {"FirstName", p.first}, {"MiddleName", p.middle},
                   {"Sex", p.sex}, {"CivilStatus", p.civil}, {"BirthDate", p.born}, {"HouseStreet", "12 MABINI ST."},
                   {"Barangay", "SAN ISIDRO"}, {"Town", "MALOLOS"}, {"Province", "BULACAN"}});

    // Empty strings stand for no package, reason or history. They must stay "" and not become
    // nullptr, because the loop reads their first character. Only the second stay has a billing
    // date, one day ago.
    const struct { const char *idNum, *hospNum, *room, *account, *doctor, *package; QDateTime billed;
                   const char *diagnosis, *reason, *history; } stays[] = {
        {"2400501", "100501", "S302", "100501", "D0004", "", {}, "CEREBROVASCULAR DISEASE",
         "Fall from bed; r/o skull fracture", "Hypertensive for 10 years"},
        {"2400502", "100502", "W202", "C001", "D0005", "", now.addDays(-1), "ACUTE GASTROENTERITIS", "", ""},
        {"2400503", "100503", "P402", "C003", "D0004", "PK01", {}, "COMMUNITY-ACQUIRED PNEUMONIA", "",
         "Cholecystectomy 2019"},
    };
    // The first character decides between text and a null QVariant: "PK01" is stored as it is,
    // while "" becomes NULL, so the column does not hold an empty package code. All three stays
    // began two days ago.
    for (const auto &s : stays)
        insertRow(c, "patient_data.tbPatient",
                  {{"IDNum", s.idNum}, {"HospNum", s.hospNum}, {"RoomID", s.room}, {"AccountNum", s.account},
                   {"AttendingDR1", s.doctor}, {"PackageID", *s.package ? QVariant(s.package) : QVariant()},
                   {"PatientClass", "P"}, {"AdmDate", now.addDays(-2)}, {"BillingDate", s.billed},
                   {"AdmDiagnosis", s.diagnosis}, {"ImagingReason", *s.reason ? QVariant(s.reason) : QVariant()},
                   {"SurgicalReason", *s.history ? QVariant(s.history) : QVariant()}});

    // A STAT skull series from the ICU and a portable chest film at the bedside.
    insertRow(c, "station.tbNurseCommunicationFile",
              {{"RequestNum", "XR240501"}, {"IDNum", "2400501"}, {"ItemID", "XR003"}, {"RevenueID", "XR"},
               {"RecordStatus", ""}, {"Amount", QVariant::fromValue(Money::fromDouble(770))},
               {"RequestDate", earlierToday(now, 1200)}, {"Stat", "Y"}, {"StationID", "ICU"}, {"NurseID", "2001"},
               {"DoctorID", "D0004"}, {"isPortable", 0}, {"Quantity", 1},
               {"Reason", "Fall from bed; r/o skull fracture"}, {"Remarks", "Patient on oxygen"}});
    // The portable request belongs to the stay on package PK01 and is not STAT, the opposite of
    // the first on both flags.
    insertRow(c, "station.tbNurseCommunicationFile",
              {{"RequestNum", "XR240502"}, {"IDNum", "2400503"}, {"ItemID", "XR004"}, {"RevenueID", "XR"},
               {"RecordStatus", ""}, {"Amount", QVariant::fromValue(Money::fromDouble(880))},
               {"RequestDate", earlierToday(now, 600)}, {"Stat", "N"}, {"StationID", "4P"}, {"NurseID", "2001"},
               {"DoctorID", "D0004"}, {"isPortable", 1}, {"Quantity", 1},
               {"Reason", "Patient's post-op chest check"}});
    // Booked for tomorrow. ScheduleDate still carries the present time of day, as it is counted
    // from now; the booked hour is the text in ScheduleTime.
    insertRow(c, "radiology.tbRadioSchedule",
              {{"RevenueID", "XR"}, {"IDNum", "2400503"}, {"HospNum", "100503"}, {"ScheduleDate", now.addDays(1)},
               {"ScheduleTime", "09:00 AM"}, {"ExamCode", "XR005"}, {"UserID", "1002"}, {"DoctorID", "D0005"},
               {"Status", ""}, {"RequestNum", "SC240001"}, {"isPortable", 0}});
}

} // namespace demo
