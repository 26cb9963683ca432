/*
 * Prepares the X-ray setup row, two settings, one admitted patient and two issued film file
 * numbers. The setup and settings are changed by UPDATE, so their rows must already be there,
 * while the patient and the numbers are inserted.
 */
#include "database/demo/RequestPanels.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"

namespace demo {

void requestPanels(db::Connection &c)
{
    // The counter of 1200 agrees with XR-1200, the highest number inserted below, so the two
    // should be changed together.
    c.execute("UPDATE radiology.tbRadioSetup SET FileNumber = '1200', FileNoPrefix = 'XR-', HMOFileNum = 'H', "
              "OutsideDoctors = '1' WHERE Department = 'XR'");
    for (const int setting : {2, 4})
        c.execute("UPDATE radiology.tbRisSettings SET SettingValue = '1' WHERE SettingID = :id", {{":id", setting}});

    insertRow(c, "patient_data.tbMaster",
              {{"HospNum", "100504"}, {"LastName", "VILLAFLOR"}, {"FirstName", "ERNESTO"}, {"MiddleName", "CRUZ"},
               {"Sex", "M"}, {"CivilStatus", "2"}, {"BirthDate", QDate(1968, 3, 14)}, {"HouseStreet", "4 RIZAL ST."},
               {"Barangay", "SAN ROQUE"}, {"Town", "MALOLOS"}, {"Province", "BULACAN"}});
    // Admitted one day before the server's present time, so the stay is recent whenever the demo
    // is filled. This patient is given no file number below.
    insertRow(c, "patient_data.tbPatient",
              {{"IDNum", "2400504"}, {"HospNum", "100504"}, {"RoomID", "S302"}, {"AccountNum", "C001"},
               {"AttendingDR1", "D0005"}, {"PatientClass", "P"}, {"AdmDate", c.serverNow().addDays(-1)},
               {"AdmDiagnosis", "URINARY TRACT INFECTION"}});

    const struct { const char *fileNum, *hospNum, *last, *first, *middle; int control; } numbers[] = {
        {"XR-1199", "100501", "VILLANUEVA", "ROBERTO", "DIZON", 203},
        {"XR-1200", "100503", "CASTILLO", "TERESA", "MORALES", 204},
    };
    // FileNum is stored whole, with its prefix, while the setup row keeps prefix and counter
    // apart.
    for (const auto &n : numbers)
        insertRow(c, "radiology.tbRadioFileNumbers",
                  {{"RevenueID", "XR"}, {"FileNum", n.fileNum}, {"HospNum", n.hospNum}, {"LastName", n.last},
                   {"FirstName", n.first}, {"MiddleName", n.middle}, {"ControlNum", n.control}});
}

} // namespace demo
