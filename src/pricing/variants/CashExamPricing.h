#pragma once
#include <QString>

namespace pricing {

class PatientFacts;

// The cash assessment's reader's fee column for the patient's room class: "A" to "I" as the class
// stands; any other class (lower case and empty included) the emergency column "I" for an ER
// patient, else "A". Empty when the site's fee look-up has no such column: no fee.
QString cashReaderFeeClass(const QString &roomClass, PatientFacts &patients, const QString &idNum);

} // namespace pricing
