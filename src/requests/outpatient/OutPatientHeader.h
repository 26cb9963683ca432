#pragma once
#include <QString>

class frmOutPatient;
namespace Findora { struct OutpatientRecord; }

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
// The whole header of a registered visit, as the registration holds it (the name boxes, birth
// date, age and sex, the civil status by its name, the address, the account and the file
// number), the doctor boxes emptied for the attending doctor: whichever opener found the visit.
void fillRegistration(frmOutPatient &w, const Findora::OutpatientRecord &r);

} // namespace outpatient
