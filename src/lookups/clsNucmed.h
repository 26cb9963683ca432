#pragma once
#include "lookups/Lookup.h"

// Finds one nuclear-medicine doctor, or one nuclear-medicine technologist (whose employee code
// becomes DoctorID), by code or name.
class clsNucmed : public lookups::PersonFields
{
public:
    bool Validate(const QString &criteria);
    bool ValidateNucTech(const QString &criteria);

    static const lookups::Lookup Doctors;
    static const lookups::Lookup Technologists;
};
