/*
 * Searches doctors and technologists through one stored procedure, told apart by their mode texts.
 */
#include "lookups/clsNucmed.h"

namespace {

// Must stay above the two Lookups, which read it while the file's statics are initialised in
// order.
const QString Procedure = QStringLiteral("radiology.spRadio_SearchNucMed");

} // namespace

const lookups::Lookup clsNucmed::Doctors{Procedure, "1", "2", "0", "Doctors"};
// The technologists' list is titled "Doctors" too.
const lookups::Lookup clsNucmed::Technologists{Procedure, "8", "7", "9", "Doctors"};

bool clsNucmed::Validate(const QString &criteria)
{
    return lookUp(Doctors, criteria);
}

bool clsNucmed::ValidateNucTech(const QString &criteria)
{
    return lookUp(Technologists, criteria, QStringLiteral("Employeeid"));
}
