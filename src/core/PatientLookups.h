#pragma once
#include <QString>

// One value about a patient, for the request, result and billing windows. A patient number is an
// admission number (digits) or an out-patient registration number (ending in a letter).
namespace ModFunc {

// The attending doctor's code of an admission, or the doctor of a registration; empty when none.
QString GetAttendingDoctorID(const QString &patientNumber);
// "P" (pay) or "S" (service); empty when the number is not on file.
QString GetPatientClass(const QString &patientNumber);
// "Unknown" when the code is not on file.
QString GetCivilStatusName(const QString &civilStatusCode);
// The patient's film file number in the current department; empty when none.
QString SearchFileNumber(const QString &hospNum);
// Tells the user what the patient still owes on older accounts, when anything.
void ShowOldAccountBalance(const QString &patientNumber);

} // namespace ModFunc
