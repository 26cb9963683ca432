/*
 * Adds two doctor records that differ in their radiologist flag, with every other specialty flag
 * set to "N".
 */
#include "database/demo/DoctorTagging.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"

namespace demo {

void doctorTagging(db::Connection &c)
{
    // The flag is independent of the position text: D0301 has the position Radiologist but the
    // flag "N", so only D0302 counts as tagged.
    const struct { const char *id, *last, *first, *middle, *title, *position, *radiologist; } rows[] = {
        {"D0301", "ALVAREZ", "BEATRIZ", "SORIANO", "M.D.", "Radiologist", "N"},
        {"D0302", "GUEVARRA", "LEONARDO", "TAN", "M.D., FPCR", "Head, Children`s Imaging", "Y"},
    };
    for (const auto &d : rows)
        insertRow(c, "build_file.tbCoDoctor",
                  {{"DoctorID", d.id}, {"Lastname", d.last}, {"Firstname", d.first}, {"Middlename", d.middle},
                   {"Title", d.title}, {"Position", d.position}, {"Radiologist", d.radiologist}, {"Resident", "N"},
                   {"Cardio", "N"}, {"Vascular", "N"}, {"Sonologist", "N"}, {"NuclearMedicine", "N"}});
}

} // namespace demo
