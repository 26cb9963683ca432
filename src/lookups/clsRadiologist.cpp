/*
 * Describes four groups of doctors to one stored procedure, each by its own mode texts, and leaves
 * the searching to the shared look-up. The Validate methods differ only in the description they
 * pass, and they fill the same inherited fields, so a second successful search on one object
 * replaces the first doctor.
 */
#include "lookups/clsRadiologist.h"

namespace {

const QString Procedure = QStringLiteral("radiology.spRadio_SearchRadiologists");

} // namespace

const lookups::Lookup clsRadiologist::Radiologists{Procedure, "1", "2", "0", "Doctors"};
// A chosen resident is read again through the list mode, which gives his row first.
const lookups::Lookup clsRadiologist::Residents{Procedure, "4", "6", "5", "Resident Doctors", "5"};
const lookups::Lookup clsRadiologist::Cardio{Procedure, "8", "9", "7", "Doctors"};
const lookups::Lookup clsRadiologist::Vascular{Procedure, "11", "12", "10", "Doctors"};

bool clsRadiologist::Validate(const QString &criteria)
{
    return lookUp(Radiologists, criteria);
}

bool clsRadiologist::ValidateResident(const QString &criteria)
{
    return lookUp(Residents, criteria);
}

bool clsRadiologist::ValidateCardio(const QString &criteria)
{
    return lookUp(Cardio, criteria);
}

bool clsRadiologist::ValidateVascular(const QString &criteria)
{
    return lookUp(Vascular, criteria);
}
