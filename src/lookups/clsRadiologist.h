#pragma once
#include "lookups/Lookup.h"

// Finds one doctor by code or name among the radiologists, the residents, the cardiology and the
// vascular doctors. A caller makes an object for its look-up; after a true answer DoctorID and
// the names hold the doctor found or chosen, after a false one they keep what they held.
class clsRadiologist : public lookups::PersonFields
{
public:
    bool Validate(const QString &criteria);
    bool ValidateResident(const QString &criteria);
    bool ValidateCardio(const QString &criteria);
    bool ValidateVascular(const QString &criteria);

    static const lookups::Lookup Radiologists;
    static const lookups::Lookup Residents;
    static const lookups::Lookup Cardio;
    static const lookups::Lookup Vascular;
};
