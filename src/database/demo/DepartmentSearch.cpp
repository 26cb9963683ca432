/*
 * Fills the tables that a department search reads with a few fixed rows: interpretations, one past
 * registration, film file numbers and registration counters. Everything goes through insertRow in
 * one pass, and no row is read back. Only the registration depends on the clock, its dates being
 * counted back from the server's time.
 */
#include "database/demo/DepartmentSearch.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"

#include <QDateTime>

namespace demo {

void departmentSearch(db::Connection &c)
{
    // Normal is a flag kept as text, "1" for a normal finding and "0" for an abnormal one, so the
    // pneumonia reading is the only "0" here.
    const struct { const char *revenue, *code, *description, *section, *normal, *body; } interpretations[] = {
        {"XR", "CXRN", "CHEST PA - NORMAL", "01", "1", "The lungs are clear. The heart is not enlarged."},
        {"XR", "CXRP", "CHEST PA - PNEUMONIA", "01", "0", "Patchy opacities in the right lower lung field."},
        {"CT", "CTBN", "CT BRAIN PLAIN - NORMAL", "02", "1", "No intracranial haemorrhage or mass effect."},
    };
    for (const auto &i : interpretations)
        insertRow(c, "radiology.tbRadInterpretations",
                  {{"RevenueID", i.revenue}, {"Code", i.code}, {"Description", i.description}, {"SectionID", i.section},
                   {"Normal", i.normal}, {"Interpretation", i.body}, {"Gender", "N"}});

    // A registration of last year, long closed: listed only while "Current Registration Only" is off.
    insertRow(c, "patient_data.tbOutPatient",
              {{"IDNum", "23201OP"}, {"HospNum", "100201"}, {"AccountNum", "100201"}, {"RateType", "A"},
               {"PatientType", "O"}, {"AdmDate", c.serverNow().addDays(-400)}, {"PatientClass", "P"},
               {"BillingDate", c.serverNow().addDays(-399)}});

    // ControlNum is the numeric part of FileNum: X-000202 goes with 202, and CT-0031 below with
    // 31. Keep the two in step.
    insertRow(c, "radiology.tbRadioFileNumbers", {{"RevenueID", "XR"}, {"FileNum", "X-000202"}, {"HospNum", "100202"},
                                                  {"LastName", "VILLAREAL"}, {"FirstName", "CARMELA"},
                                                  {"MiddleName", "DIAZ"}, {"ControlNum", 202}});
    insertRow(c, "radiology.tbRadioFileNumbers", {{"RevenueID", "CT"}, {"FileNum", "CT-0031"}, {"HospNum", "100201"},
                                                  {"LastName", "TOLENTINO"}, {"FirstName", "ROBERTO"},
                                                  {"MiddleName", "SALVADOR"}, {"ControlNum", 31}});

    // Above every hospital and registration number of the demo rows (BUENAVENTURA's 100801 is the
    // highest hospital number, 26104OP the highest registration).
    insertRow(c, "patient_data.tbRegistrationCounters", {{"Name", "HospNum"}, {"Counter", 100901}});
    // The counter is a plain number without the OP ending of registration numbers, so 26104OP
    // counts as 26104, below 26201.
    insertRow(c, "patient_data.tbRegistrationCounters", {{"Name", "OutPatient"}, {"Counter", 26201}});
}

} // namespace demo
