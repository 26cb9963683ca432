/*
 * Passes the sonologists' procedure to the shared look-up, under the list title "Radiologists".
 */
#include "lookups/clsSonologist.h"

const lookups::Lookup clsSonologist::Sonologists{QStringLiteral("radiology.spRadio_SearchSonologists"), "1", "2", "0",
                                                 "Radiologists"};

bool clsSonologist::Validate(const QString &criteria)
{
    return lookUp(Sonologists, criteria);
}
