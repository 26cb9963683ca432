/*
 * Stores a small address master, the walk-in counter and two walk-in patients, each patient
 * written to both the cash-patient table and the patient master under one number.
 */
#include "database/demo/WalkIns.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"

#include <QDate>

namespace demo {

void walkIns(db::Connection &c)
{
    const struct { const char *zip, *town, *province; } places[] = {
        {"3000", "MALOLOS", "BULACAN"},
        {"1100", "QUEZON CITY", "METRO MANILA"},
        {"2000", "SAN FERNANDO", "PAMPANGA"},
        {"4023", "SAN PEDRO", "LAGUNA"},
    };
    for (const auto &p : places)
        insertRow(c, "build_file.tbCoAddress", {{"ZipCode", p.zip}, {"Town", p.town}, {"Province", p.province}});

    // The counter stands at 99, between the two registered numbers T98 and T100; changing any of
    // the three changes what the next registration meets.
    insertRow(c, "patient_data.tbLastWalkInNum", {{"lastopd", "T0099"}, {"transnum", "0099"}});
    // The second patient has no civil status, age, zip code or birth date, which gives a
    // registration with gaps beside a full one.
    const struct { const char *number, *last, *first, *middle, *sex, *civil, *age, *street, *barangay, *zip;
                   QDate born; } people[] = {
        {"T98", "SALAZAR", "MARIO", "DIAZ", "M", "2", "57", "45 RIZAL ST.", "POBLACION", "3000", QDate(1969, 2, 14)},
        {"T100", "SANTIAGO", "LUZ", "FLORES", "F", "", "", "8 LUNA ST.", "SAN ROQUE", "", QDate()},
    };
    for (const auto &p : people) {
        // An invalid QDate marks an unknown birth date and is stored as null; the empty texts are
        // stored as they are.
        const QVariant born = p.born.isValid() ? QVariant(p.born) : QVariant();
        insertRow(c, "patient_data.tbCashPatient",
                  {{"HospNum", p.number}, {"LastName", p.last}, {"FirstName", p.first}, {"MiddleName", p.middle},
                   {"BirthDate", born}, {"Age", p.age}, {"Sex", p.sex}, {"CivilStatusId", p.civil},
                   {"Address1", p.street}, {"Address2", p.barangay}, {"ZipCode", p.zip}});
        // The master has its own names for the address columns and gets no age. copyPatientNames
        // looks names up here, so a walk-in needs this row too.
        insertRow(c, "patient_data.tbMaster",
                  {{"HospNum", p.number}, {"LastName", p.last}, {"FirstName", p.first}, {"MiddleName", p.middle},
                   {"Sex", p.sex}, {"BirthDate", born}, {"CivilStatus", p.civil}, {"HouseStreet", p.street},
                   {"Barangay", p.barangay}, {"ZipCode", p.zip}});
    }
}

} // namespace demo
