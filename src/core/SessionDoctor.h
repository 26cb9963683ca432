#pragma once
#include <QString>

// The doctor record of a logged-in employee: UserDoctorID and its kin in the session state.
namespace StoredProcs {

// Looks up the doctor record whose UserID is `userID`; an empty `userID` means the logged-in
// employee, and then holds that code afterwards. The values of a previous user are cleared
// first, so an employee without a doctor record leaves them empty.
void GetDoctorOfUser(QString &userID);
void ClearDoctorUser();

} // namespace StoredProcs
