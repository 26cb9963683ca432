/*
 * Hands the radiologists' procedure and mode texts to the shared look-up, which does the
 * searching.
 */
#include "lookups/clsInterpretation.h"

const lookups::Lookup clsInterpretation::Radiologists{QStringLiteral("radiology.spRadio_SearchRadiologists"), "1", "2",
                                                      "0", "Radiologists"};

bool clsInterpretation::Validate(const QString &criteria)
{
    return lookUp(Radiologists, criteria);
}
