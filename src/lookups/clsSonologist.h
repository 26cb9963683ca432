#pragma once
#include "lookups/Lookup.h"

// Finds one sonologist by code or name, as clsRadiologist finds a radiologist.
class clsSonologist : public lookups::PersonFields
{
public:
    bool Validate(const QString &criteria);

    static const lookups::Lookup Sonologists;
};
