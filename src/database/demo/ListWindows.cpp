/*
 * Seeds admissions, written procedures, emergency-room visits and radiographers through one
 * connection. A single reading of the server clock dates the rows that carry a time, so the visits
 * fall on the day the seeding runs. Each emergency visit spreads over several tables: the patient,
 * the emergency registration, the later admission, the X-ray request and its charge. The hospital
 * number joins them all, and the slip number joins the request to its charge.
 */
#include "database/demo/ListWindows.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"
#include "platform/types/Money.h"

#include <QDateTime>
#include <algorithm>

namespace demo {

// Relies on rows that lookups() inserts: hospital number 100104 gets only an admission here, while
// its name comes from patients(), and the doctors D0004 and D0005 come from doctors(). All keys
// are fixed literals, so a second call would try to insert the same rows again.
void listWindows(db::Connection &c)
{
    // Read once, so that the midnight below and the arrival limit belong to the same day even if
    // the seeding runs across midnight.
    const QDateTime now = c.serverNow();
    const QDateTime today(now.date(), QTime(0, 0));

    // GONZALES was admitted two months ago; his skull X-ray is among the result files.
    insertRow(c, "patient_data.tbPatient", {{"IDNum", "2408001"}, {"HospNum", "100104"}, {"AccountNum", "100104"},
                                            {"RoomID", "305"}, {"PatientClass", "P"}, {"AdmDate", now.addDays(-60)}});

    const struct { const char *department, *code, *number, *title, *description; } procedures[] = {
        {"XR", "SOP-XR-01", "QP-RAD-001", "CHEST RADIOGRAPHY, PA VIEW",
         "1. Identify the patient by two identifiers.\n2. Remove jewellery and metal from the chest.\n"
         "3. Position the patient erect, chest against the detector, shoulders rolled forward.\n"
         "4. Expose on full inspiration at 180 cm."},
        {"XR", "SOP-XR-02", "QP-RAD-002", "PORTABLE RADIOGRAPHY IN THE WARDS",
         "1. Confirm the request with the ward nurse.\n2. Shield the neighbouring patients.\n"
         "3. Record the exposure factors on the request."},
        {"XR", "SOP-XR-03", "QP-RAD-003", "CONTRAST MEDIA REACTIONS",
         "1. Stop the injection.\n2. Call the radiologist on duty.\n3. Keep the emergency tray at hand."},
        {"US", "SOP-US-01", "QP-ULT-001", "WHOLE ABDOMEN ULTRASOUND PREPARATION",
         "1. Fasting for eight hours before the examination.\n2. Full bladder for the pelvic part."},
        {"US", "SOP-US-02", "QP-ULT-002", "PROBE CLEANING BETWEEN PATIENTS",
         "1. Wipe the gel off.\n2. Disinfect with the approved wipes and let dry."},
    };
    // The steps of a procedure are one text with line breaks inside; adjacent literals are joined,
    // so a missing \n would run two steps together.
    for (const auto &p : procedures)
        insertRow(c, "radiology.tbRadioSOP", {{"Department", p.department}, {"SOPCode", p.code}, {"QPNumber", p.number},
                                              {"SOPTitle", p.title}, {"SOPDescription", p.description}});

    // Two patients came through the emergency room this morning and were admitted afterwards.
    const struct { const char *hospNum, *last, *first, *middle, *er, *admission, *room, *request, *item, *description,
                   *refNum, *stat; int hour; double amount; } visits[] = {
        {"100401", "BAUTISTA", "LEONORA", "CRUZ", "24401ER", "2410401", "210", "XR-240401", "XR002", "CHEST PA/LATERAL",
         "C000401X", "1", 0, 1234.5},
        {"100402", "NAVARRO", "TOMAS", "", "24402ER", "2410402", "212", "XR-240402", "XR001", "CHEST PA", "C000402X", "0",
         1, 450},
    };
    for (const auto &v : visits) {
        insertRow(c, "patient_data.tbMaster",
                  {{"HospNum", v.hospNum}, {"LastName", v.last}, {"FirstName", v.first}, {"MiddleName", v.middle}});
        // The hour counts from midnight but is capped at the present, so no arrival lies in the
        // future. For hour 1, seeding at 09:00 gives 01:00, while seeding at 00:20 gives 00:20.
        const QDateTime arrived = std::min(now, today.addSecs(3600 * v.hour));
        insertRow(c, "patient_data.tbOutPatient",
                  {{"IDNum", v.er}, {"HospNum", v.hospNum}, {"AccountNum", v.hospNum}, {"RateType", "A"},
                   {"PatientType", "E"}, {"AdmDate", arrived}, {"PatientClass", "P"}});
        // The admission has a number of its own and starts a minute after the arrival, 01:01 for
        // an arrival at 01:00, so the emergency visit comes first.
        insertRow(c, "patient_data.tbPatient", {{"IDNum", v.admission}, {"HospNum", v.hospNum}, {"AccountNum", v.hospNum},
                                                {"RoomID", v.room}, {"PatientClass", "P"}, {"AdmDate", arrived.addSecs(60)},
                                                {"AttendingDR1", "D0004"}});
        // Filed under the emergency number, not the admission's, since the exam was asked for
        // before the patient was admitted.
        insertRow(c, "radiology.tbXRRequest",
                  {{"RequestNum", v.request}, {"RevenueID", "XR"}, {"HospNum", v.hospNum}, {"IDNum", v.er}, {"LastName", v.last},
                   {"FirstName", v.first}, {"MiddleName", v.middle}, {"ItemID", v.item}, {"Description", v.description},
                   {"RefNum", v.refNum}, {"Status", "X"}, {"TransDate", arrived}, {"RequestDoctorCode", "D0005"},
                   {"isStat", v.stat}});
        // Both visits have an amount and are charged; one with 0 would keep its request without a
        // charge line. The charge repeats the request's RefNum, C000401X for the first visit.
        if (v.amount > 0)
            insertRow(c, "billing.tbPatientCharges",
                      {{"IDNum", v.er}, {"HospNum", v.hospNum}, {"RevenueID", "XR"}, {"ItemID", v.item}, {"Quantity", 1.0},
                       {"Amount", QVariant::fromValue(Money::fromDouble(v.amount))}, {"RefNum", v.refNum},
                       {"DateCharge", arrived}, {"UserID", "1002"}});
    }

    // Radiographers, whom the film and result windows pick; they do not log in.
    c.execute("INSERT INTO password.tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, Initial, "
              "OriginalDepartment, RadTech, Position) VALUES "
              "('4001', 'Aquino', 'Ramil', 'Torres', 'RTA', 'IMG', 'Y', 'Radiologic Technologist'), "
              "('4002', 'O''Brien', 'Grace', 'Santos', 'GSO', 'IMG', 'Y', 'Radiologic Technologist')");
}

} // namespace demo
