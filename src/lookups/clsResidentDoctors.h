#pragma once
#include "lookups/Lookup.h"

// Finds one resident doctor by code or name, as clsRadiologist finds a radiologist.
class clsResidentDoctors : public lookups::PersonFields
{
public:
    bool Validate(const QString &criteria);

    static const lookups::Lookup Residents;
};
