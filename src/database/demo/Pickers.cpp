#include "database/demo/Pickers.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"

#include <QDateTime>

namespace demo {

void pickers(db::Connection &c)
{
    const struct { const char *hospNum, *last, *first, *middle, *sex; QDate born; } people[] = {
        {"100301", "O`NEIL", "PATRICK", "SANTOS", "M", QDate(1985, 4, 9)},       // a walk-in: no admission
        {"100302", "MERCADER", "LUZ", "AQUINO", "F", QDate(1992, 12, 1)},       // shares "MERCAD" with MERCADO
        {"100303", "SORIANO", "FELIPE", "CRUZ", "M", QDate(1958, 9, 23)},
    };
    for (const auto &p : people)
        insertRow(c, "patient_data.tbMaster", {{"HospNum", p.hospNum}, {"LastName", p.last}, {"FirstName", p.first},
                                               {"MiddleName", p.middle}, {"Sex", p.sex}, {"BirthDate", p.born}});

    const QDateTime now = c.serverNow();
    insertRow(c, "patient_data.tbPatient", {{"IDNum", "2410003"}, {"HospNum", "100302"}, {"AccountNum", "100302"},
                                            {"AttendingDR1", "D0004"}, {"PatientClass", "P"}, {"AdmDate", now.addDays(-2)}});
    insertRow(c, "patient_data.tbPatient", {{"IDNum", "2410004"}, {"HospNum", "100303"}, {"AccountNum", "C101"},
                                            {"AttendingDR1", "D0005"}, {"PatientClass", "P"}, {"AdmDate", now.addDays(-1)}});
    // RAMOS's charges go to her account in X-ray (-1: not under cash basis there), not in CT;
    // MERCADER is cleared everywhere; SORIANO has no clearance row.
    insertRow(c, "patient_data.tbPatient2", {{"IDNum", "2410001"}, {"OkeyXRay", -1}, {"OkeyCT", 0}});
    insertRow(c, "patient_data.tbPatient2", {{"IDNum", "2410003"}, {"OkeyXRay", 1}, {"OkeyCT", 1}});
}

} // namespace demo
