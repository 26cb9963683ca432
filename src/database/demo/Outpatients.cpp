/*
 * Fills in three out-patient registrations and the rows they lean on, through insertRow on the
 * caller's connection. The hospital number ties them together: patient rows go in first, then one
 * visit per patient, then a film file number for the first of them. Visit times are counted back
 * from one reading of the server clock, so the data stays current whenever it is loaded.
 */
#include "database/demo/Outpatients.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"

#include <QDateTime>
#include <algorithm>

namespace demo {

void outpatients(db::Connection &c)
{
    const struct { const char *hospNum, *last, *first, *middle, *sex, *civil, *house, *barangay, *town, *province; QDate born; }
        people[] = {
            {"100201", "TOLENTINO", "ROBERTO", "SALVADOR", "M", "2", "45 Mabini St.", "San Roque", "Marikina",
             "Metro Manila", QDate(1971, 2, 14)},
            {"100202", "VILLAREAL", "CARMELA", "DIAZ", "F", "1", "Blk 3 Lot 12 Sampaguita St.", "Poblacion", "Malolos",
             "Bulacan", QDate(1988, 7, 30)},
            {"100203", "OCAMPO", "DANILO", "REYES", "M", "3", "118 Rizal Ave.", "Santo Nino", "San Pablo", "Laguna",
             QDate(1960, 11, 5)},
        };
    for (const auto &p : people)
        insertRow(c, "patient_data.tbMaster",
                  {{"HospNum", p.hospNum}, {"LastName", p.last}, {"FirstName", p.first}, {"MiddleName", p.middle},
                   {"Sex", p.sex}, {"BirthDate", p.born}, {"CivilStatus", p.civil}, {"HouseStreet", p.house},
                   {"Barangay", p.barangay}, {"Town", p.town}, {"Province", p.province}});

    const QDateTime now = c.serverNow();
    // Closed half an hour ago, today at any hour.
    const QDateTime closedToday = earlierToday(now, 1800);
    // 24202OP alone has a billing time; the other two hold a null QDateTime. 24203OP's account is
    // its own hospital number, which is what marks a personal account.
    const struct { const char *idNum, *hospNum, *account, *doctor, *patientClass; QDateTime admitted, billed; } visits[] = {
        {"24201OP", "100201", "C101", "D0004", "P", earlierToday(now, 2 * 3600), {}},
        {"24202OP", "100202", "C102", "D0005", "P", earlierToday(now, 3 * 3600), closedToday},
        {"24203OP", "100203", "100203", "", "P", earlierToday(now, 3600), {}},
    };
    // An empty doctor becomes a null QVariant, so DoctorID1 is left unset instead of holding an
    // empty code; 24203OP takes this path.
    for (const auto &v : visits)
        insertRow(c, "patient_data.tbOutPatient",
                  {{"IDNum", v.idNum}, {"HospNum", v.hospNum}, {"AccountNum", v.account}, {"RateType", "C"},
                   {"PatientType", "O"}, {"AdmDate", v.admitted},
                   {"DoctorID1", *v.doctor ? QVariant(QString::fromLatin1(v.doctor)) : QVariant()},
                   {"PatientClass", v.patientClass}, {"BillingDate", v.billed}});

    // The name is repeated by hand from the first patient above, so a change to 100201 has to be
    // made in both places.
    insertRow(c, "radiology.tbRadioFileNumbers", {{"RevenueID", "XR"}, {"FileNum", "X-000201"}, {"HospNum", "100201"},
                                                  {"LastName", "TOLENTINO"}, {"FirstName", "ROBERTO"},
                                                  {"MiddleName", "SALVADOR"}});
}

} // namespace demo
