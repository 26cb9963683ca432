/*
 * Reads single values about a patient, taking the first row of a query or procedure and turning a
 * missing row into empty text or "Unknown". ShowOldAccountBalance instead tells the user through
 * core::ask, so a prompter must be installed when a balance row comes back. Database errors are
 * left to the caller.
 */
#include "core/PatientLookups.h"

#include "core/Prompter.h"
#include "core/State.h"
#include "platform/db/Connection.h"

namespace ModFunc {

QString GetAttendingDoctorID(const QString &patientNumber)
{
    // The last character alone picks the table: "20731" is looked up in tbPatient and "20731B" in
    // tbOutPatient. Testing for empty text first keeps back() valid, and an empty number goes to
    // tbOutPatient.
    const bool admission = !patientNumber.isEmpty() && patientNumber.back().isDigit();
    const QString sql = admission
                            ? QStringLiteral("SELECT COALESCE(AttendingDR1, '') AS DoctorID FROM patient_data.tbPatient "
                                             "WHERE IDNum = :number LIMIT 1")
                            : QStringLiteral("SELECT COALESCE(DoctorID1, '') AS DoctorID FROM patient_data.tbOutPatient "
                                             "WHERE IDNum = :number LIMIT 1");
    const db::Recordset rs = core::db().query(sql, {{":number", patientNumber}});
    return rs.count() == 1 ? rs.text(0, "DoctorID") : QString();
}

QString GetPatientClass(const QString &patientNumber)
{
    const db::Recordset rs = core::db().call("radiology.spRadio_CheckPatientClass", {patientNumber.trimmed()});
    return rs.empty() ? QString() : rs.text(0, "PatientClass");
}

QString GetCivilStatusName(const QString &civilStatusCode)
{
    const db::Recordset rs = core::db().query("SELECT civilStatus FROM build_file.tbCoCivilStatus WHERE civilStatusId = :code",
                                              {{":code", civilStatusCode}});
    return rs.empty() ? QStringLiteral("Unknown") : rs.text(0, "civilStatus");
}

QString SearchFileNumber(const QString &hospNum)
{
    // The department comes from the program's current state and not from the caller, so the answer
    // can change when the user switches department.
    const db::Recordset rs = core::db().call("radiology.spRadio_SearchFileNum",
                                             {core::state().department.CurrentRevenueID, QStringLiteral("2"), hospNum});
    return rs.empty() ? QString() : rs.text(0, "FileNum");
}

void ShowOldAccountBalance(const QString &patientNumber)
{
    const db::Recordset rs = core::db().call("patient_data.sp_Adm_ComputePatientsOldAccounts", {patientNumber});
    // The presence of a row decides whether the user is told; the amount itself is not compared
    // with zero.
    if (rs.empty())
        return;
    QString amount = rs.text(0, "Amount");
    if (amount.isEmpty())
        amount = QStringLiteral("0");
    core::ask(QStringLiteral("The patient has unpaid bill of ") + amount, core::Ok | core::Information,
              QStringLiteral("Message"));
}

} // namespace ModFunc
