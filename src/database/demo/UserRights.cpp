#include "database/demo/UserRights.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"
#include "platform/fingerprint/SimulatedReader.h"

#include <iterator>
#include <numeric>
#include <vector>

namespace demo {

namespace {

// The rights the user rights editor offers, by number.
const char *const Catalogue[] = {
    "Request panel and cash assessment",    // 1
    "Out-patient request entry",
    "In-patient request entry",
    "Result worklist",
    "Reserved",                              // 5
    "Verify results",
    "Film folder loans",
    "Reserved",
    "Census reports",
    "Radiology and statistical reports",    // 10
    "Film sizes master",
    "Examination master",
    "Coded interpretations",
    "Doctor tagging",
    "Request cancellation",                 // 15
    "Film adjustment",
    "Film inventory",
    "Walk-in master file",
    "Charge slip duplicate",
    "Slip verification",                    // 20
    "Patient's ledger",
    "File numbers inquiry",
    "In-patient census",
    "User logs",
    "Pending ward requests",                // 25
    "Pharmacy requests",
    "CSR requests",
    "Receivable entry",
    "Assessment status",
    "Request status",                       // 30
    "Financial reports",
    "Scheduling",
    "Turn around time master",
    "Doctor tagging (second right)",
    "Cancel verified results",              // 35
    "Previous results",
    "Print requests",
    "Print the result worklist",
    "Print results",
    "Prepaid requests",                     // 40
    "E-mail results",
    "Discharge notices",
    "Manual posting",
    "Print the request form after a save",
    "Professional fees",                    // 45
    "Inventory",
    "Edit referring physician",
    "Add consignment (CathLab)",
    "Inventory reports",
    "Spell-check dictionary",               // 50
    "Doctor title",
};
static_assert(std::size(Catalogue) == 51);

QString rightsList(const std::vector<int> &rights)
{
    QString list;
    for (int right : rights)
        list += QLatin1Char('|') + QString::number(right);
    return list;
}

} // namespace

void userRights(db::Connection &c)
{
    for (int right = 1; right <= int(std::size(Catalogue)); ++right)
        insertRow(c, "radiology.tbRolecheckSettings",
                  {{"ItemID", QString::number(right)}, {"Description", Catalogue[right - 1]}, {"Status", "A"}});

    std::vector<int> every(std::size(Catalogue));
    std::iota(every.begin(), every.end(), 1);
    // The clerk takes requests, charges and slips; the radiologist reads, verifies, prints and
    // sends results, and may cancel a verified one. The charge clerk opens the request
    // cancellation (15) but may not cancel a charge (29).
    const struct { const char *employee; QString rights; const char *sections; } Employees[] = {
        {"1001", rightsList(every), "|01|02|03|04"},
        {"1002", rightsList({1, 2, 3, 18, 19, 20, 21, 25, 26, 27, 28, 29, 30, 32, 37, 40, 44}), "|01"},
        {"1003", rightsList({4, 6, 13, 30, 35, 36, 38, 39, 41, 50}), "|01|02|03"},
        {"1004", rightsList({1, 2, 3, 15, 19, 21, 30}), "|01"},
    };
    // The sections the rights editor offers; the last is no longer in use.
    const struct { const char *id; const char *name; const char *department; const char *status; } Sections[] = {
        {"01", "General radiography", "XR", "A"},
        {"02", "Computed tomography", "CT", "A"},
        {"03", "Ultrasound", "US", "A"},
        {"04", "Film library", "XR", "I"},
    };
    for (const auto &s : Sections)
        insertRow(c, "radiology.tbRadioSection",
                  {{"RadioSectionID", s.id}, {"RadioSection", s.name}, {"departmentID", s.department}, {"Status", s.status}});
    for (const auto &e : Employees)
        insertRow(c, "radiology.tbRadioUserRights",
                  {{"EmployeeID", e.employee}, {"EmployeeRights", e.rights}, {"RadioSectionID", e.sections}});
    // The administrator and the radiologist may verify the results of every demo department
    // (by Gtype, 1 to 10); the clerk may verify none.
    for (const char *employee : {"1001", "1003"})
        insertRow(c, "radiology.tbVerifyRights",
                  {{"EmployeeId", employee}, {"Access", rightsList({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})}, {"isActive", "1"}});
    // The radiologist's right index, enrolled on the simulated reader: its window's first finger.
    insertRow(c, "radiology.tbFingerPrint",
              {{"empnum", "1003"},
               {"FingerPrint", fingerprint::SimulatedReader::templateOf(
                                   QLatin1String(fingerprint::SimulatedReader::DemoFingers[0].first))},
               {"Finger", "RI"}});
}

} // namespace demo
