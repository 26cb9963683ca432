/*
 * Runs the shared look-up over the resident doctors' own stored procedure and its mode texts.
 */
#include "lookups/clsResidentDoctors.h"

const lookups::Lookup clsResidentDoctors::Residents{QStringLiteral("radiology.spRadio_SearchResidentDoctor"), "1", "2",
                                                    "0", "Resident Doctors"};

bool clsResidentDoctors::Validate(const QString &criteria)
{
    return lookUp(Residents, criteria);
}
