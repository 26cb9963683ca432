/*
 * Fills the session's doctor fields from the doctor record linked to an employee. The lookup
 * clears the shared fields before it queries and fills them only when a row is found, so a failed
 * query leaves them empty too.
 */
#include "core/SessionDoctor.h"
#include "core/State.h"

#include "platform/db/Connection.h"

namespace StoredProcs {

void GetDoctorOfUser(QString &userID)
{
    core::Session &session = core::state().session;
    if (userID.trimmed().isEmpty())
        userID = session.CurrentUser.employeecode;
    // A user without a doctor record must not go on as the previous user's doctor (result
    // entry would propose that doctor as the reader).
    ClearDoctorUser();
    // ClearDoctorUser does not touch this flag; without the reset, an employee with no doctor
    // record would keep the previous user's radiologist status.
    session.UserIsRadiologist = false;
    // An employee linked to several doctor records gets the one with the lowest DoctorID.
    const db::Recordset rs =
        core::db().query("SELECT DoctorID, radiology.fn_GetDoctorsName(DoctorID) AS DoctorName, UserID AS EmployeeID, "
                         "patient_data.fn_GetEmployeeName(UserID) AS EmployeeName, "
                         "CASE WHEN COALESCE(Radiologist, '') = 'Y' THEN 1 ELSE 0 END AS isRadiologist "
                         "FROM build_file.tbCoDoctor WHERE UserID = :user ORDER BY DoctorID LIMIT 1",
                         {{":user", userID}});
    if (rs.empty())
        return;
    session.UserDoctorID = rs.text(0, "DoctorID");
    session.UserDoctorName = rs.text(0, "DoctorName");
    session.UserDoctorEmployeeID = rs.text(0, "EmployeeID");
    session.UserDoctorEmployeeName = rs.text(0, "EmployeeName");
    session.UserIsRadiologist = rs.integer(0, "isRadiologist") == 1;
}

void ClearDoctorUser()
{
    core::Session &session = core::state().session;
    session.UserDoctorID.clear();
    session.UserDoctorName.clear();
    session.UserDoctorEmployeeID.clear();
    session.UserDoctorEmployeeName.clear();
}

} // namespace StoredProcs
