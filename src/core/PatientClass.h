#pragma once
#include <QString>

// How a patient is classified before a charge line is priced. The patient number is an
// admission number (digits only) or an out-patient registration number.
namespace StoredProcs {

// The class of the company the patient's account is charged to; "P" is an HMO patient. Empty
// when there is none. A failing look-up is reported here ("Check_IfHMO ...") and answers empty
// text, so the patient is priced as not HMO.
QString CheckIfHMO(const QString &patientNumber);
// The special HMO code that keys the patient's agreed prices; empty when there is none.
QString CheckIfSpecialHMO(const QString &patientNumber);
// True when the HMO-by-class mark is "P" exactly.
bool IsHMOByClass(const QString &patientNumber);
// True for an emergency patient: the database's answer is anything but "0", an empty one included.
bool IsERPatient(const QString &patientNumber);
// "True" when the admission's room is at station ICU, NUR or PICU, else "False" (text).
QString IsICUPatient(const QString &patientNumber);

} // namespace StoredProcs

namespace ModFunc {

// The rate letter of the patient's room. With feature setting 24 on, a room at station ICU
// gives "G". A patient who is not admitted and has no room class gives "A"; an admission
// whose room has no class gives empty text, which the pricing refuses.
QString GetRoomClass(const QString &patientNumber);
// True when an out-patient is charged at charge rates, False at cash rates (rate type "A").
bool IsChargeRatePatient(const QString &patientNumber);

} // namespace ModFunc

namespace core {

// Whether a patient number is an admission number: numeric as a whole (blanks around it aside).
bool isAdmissionNumber(const QString &patientNumber);

} // namespace core
