#include "database/demo/Notices.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"

namespace demo {

void notices(db::Connection &c)
{
    const QDateTime now = c.serverNow();

    insertRow(c, "radiology.tbUltraAppointment",
              {{"PatientName", "VILLANUEVA, TERESA M."}, {"Procedure", "PELVIC ULTRASOUND"}, {"Doctor", "DR. SANTIAGO"},
               {"AppointmentDate", now.date()}, {"Time", "02:30 PM"}, {"ContactNo", "0917 555 0142"},
               {"Recordedby", "1002"}, {"RevenueID", "US"}, {"AppointmentState", ""}});
    insertRow(c, "radiology.tbUltraAppointment",
              {{"PatientName", "DIZON, RAMON P."}, {"Procedure", "WHOLE ABDOMEN ULTRASOUND"}, {"Doctor", "DR. SANTIAGO"},
               {"AppointmentDate", now.date().addDays(7)}, {"Time", "09:00 AM"}, {"ContactNo", "0918 555 0177"},
               {"Recordedby", "1002"}, {"RevenueID", "US"}, {"AppointmentState", ""}});
    // Three days ago GARCIA did not come (the appointment is still open); LIM's was revoked; X-ray
    // keeps a book of its own.
    insertRow(c, "radiology.tbUltraAppointment",
              {{"PatientName", "GARCIA, LEONOR T."}, {"Procedure", "THYROID ULTRASOUND"}, {"Doctor", "DR. SANTIAGO"},
               {"AppointmentDate", now.date().addDays(-3)}, {"Time", "10:30 AM"}, {"ContactNo", "0919 555 0110"},
               {"Recordedby", "1002"}, {"RevenueID", "US"}, {"AppointmentState", ""}});
    insertRow(c, "radiology.tbUltraAppointment",
              {{"PatientName", "LIM, ARTURO C."}, {"Procedure", "KUB ULTRASOUND"}, {"Doctor", "DR. SANTIAGO"},
               {"AppointmentDate", now.date().addDays(2)}, {"Time", "01:00 PM"}, {"ContactNo", "0920 555 0133"},
               {"Recordedby", "1002"}, {"RevenueID", "US"}, {"AppointmentState", "R"}});
    insertRow(c, "radiology.tbUltraAppointment",
              {{"PatientName", "VILLANUEVA, TERESA M."}, {"Procedure", "CHEST PA"}, {"Doctor", "DR. REYES"},
               {"AppointmentDate", now.date()}, {"Time", "08:00 AM"}, {"ContactNo", "0917 555 0142"},
               {"Recordedby", "1002"}, {"RevenueID", "XR"}, {"AppointmentState", ""}});

    // The ward of the personal-account patient gave notice this morning.
    insertRow(c, "station.tbNurseDischargeNotice",
              {{"IDNum", "2400001"}, {"NoticeDate", earlierToday(now, 2 * 3600)}, {"OrderedDate", earlierToday(now, 3 * 3600)},
               {"DischargeNurse", "RN L. PASCUAL"}, {"Remarks", "May go home after the final X-ray."}});
    // RAMOS's chest X-ray is still to be read: the department cannot clear her yet.
    insertRow(c, "station.tbNurseDischargeNotice",
              {{"IDNum", "2410001"}, {"NoticeDate", earlierToday(now, 3600)}, {"OrderedDate", earlierToday(now, 5400)},
               {"DischargeNurse", "RN M. AQUINO"}, {"Remarks", "For home medication teaching before discharge."}});
    // MENDOZA's notice came three days ago and X-ray cleared her the next morning.
    insertRow(c, "station.tbNurseDischargeNotice",
              {{"IDNum", "2400006"}, {"NoticeDate", now.addDays(-3)}, {"OrderedDate", now.addDays(-3).addSecs(-1800)},
               {"DischargeNurse", "RN L. PASCUAL"}, {"Remarks", "Waiting for the family to settle the bill."}});
    insertRow(c, "radiology.tbRadioDischargeClearance",
              {{"IDNum", "2400006"}, {"RevenueID", "XR"}, {"ClearDate", now.addDays(-2)}, {"UserID", "1001"},
               {"ClearRemarks", "No pending films; patient`s folder returned."}});

    // The package patient's chest X-ray, its request form not printed yet.
    insertRow(c, "station.tbNurseLogbook",
              {{"ReferenceNum", "PK240001"}, {"RequestNum", "PK240001"}, {"IDNum", "2400002"}, {"HospNum", "100002"},
               {"ItemID", "XR001"}, {"Description", "CHEST PA"}, {"RevenueID", "XR"}, {"PackageID", "PK01"},
               {"RequestDate", earlierToday(now, 5400)}});

    insertRow(c, "build_file.tbcoHolidays",
              {{"HolidayDate", QDate(now.date().year(), 12, 25) == now.date() ? now.date().addDays(1) : QDate(now.date().year(), 12, 25)},
               {"HolidayName", "Christmas Day"}, {"isFixed", "1"}, {"Status", "1"}});
    // Neither of these makes a day a holiday: one is no longer observed, one is of an earlier year.
    insertRow(c, "build_file.tbcoHolidays",
              {{"HolidayDate", QDate(now.date().year(), 6, 15)}, {"HolidayName", "Hospital Anniversary"},
               {"isFixed", "1"}, {"Status", "0"}});
    insertRow(c, "build_file.tbcoHolidays",
              {{"HolidayDate", QDate(now.date().year() - 1, 12, 8)}, {"HolidayName", "Founding Day"},
               {"isFixed", "1"}, {"Status", "1"}});
}

} // namespace demo
