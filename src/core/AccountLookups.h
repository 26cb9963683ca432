#pragma once
#include <QString>

// The account a patient is charged to, and what was charged already. `idNum` is an admission or
// out-patient registration number as the calling window holds it.
namespace StoredProcs {

// "account - company"; empty when the patient is not on file.
QString GetAccountDisplay(const QString &idNum);
QString GetAccountNumber(const QString &idNum);
// The company's name; empty for a personal account or a patient not on file.
QString GetAccountCompany(const QString &idNum);
// Warns when the item stands charged to the patient in that department already. The caller
// goes on with the item whatever the user answers.
void WarnIfAlreadyCharged(const QString &idNum, const QString &revenueID, const QString &itemID,
                          const QString &description);
// The sponsored-programme check is switched off in this hospital: always false.
bool IsVelmoraPatient(const QString &idNum);
// The health-insurance membership has no source yet: always empty.
QString GetPhilhealthMembership(const QString &idNum);
QString GetPhilhealthMembership2(const QString &idNum);

} // namespace StoredProcs
