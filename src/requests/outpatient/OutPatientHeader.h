#pragma once
#include <QString>

class frmOutPatient;

// The steps every opener of the out-patient window takes on its header once the patient is
// known: the account boxes, the attending doctor when no doctor is given, and the two boxes
// put together from others.
namespace outpatient {

// The account's display, number and company (box and label) and the insurance membership of
// the admission or visit `key`.
void fillAccount(frmOutPatient &w, const QString &key);
// With the doctor's code box empty, the patient's attending doctor and his name.
void fillAttendingDoctor(frmOutPatient &w, const QString &key);
// "age/gender" and "house barangay town", from the boxes as filled.
void fillAgeSexAndAddress(frmOutPatient &w);

} // namespace outpatient
