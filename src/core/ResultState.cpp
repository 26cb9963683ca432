/*
 * Tells whether a request has a stored or a verified result, and builds the two counting
 * statements without running them. Both result tests call the same stored procedure and differ
 * only in what they ask of the rows it returns. A count comes back as a Statement, and its run()
 * takes the procedure or the query path on the connection the caller passes.
 */
#include "core/ResultState.h"

#include "core/State.h"

namespace StoredProcs {

db::Recordset Statement::run(db::Connection &db) const
{
    return kind == Kind::Procedure ? db.call(text, arguments) : db.query(text, params);
}

namespace {

db::Recordset storedResult(const QString &requestNum, const QString &gtype)
{
    return core::db().call("radiology.spRadio_IsResultVerified", {requestNum, gtype});
}

} // namespace

bool IsResultVerified(const QString &requestNum, const QString &gtype)
{
    const db::Recordset rs = storedResult(requestNum, gtype);
    // A row alone is not enough: a result with an empty VerifyByID gives false here but true in
    // HasVerifiedResult.
    return !rs.empty() && !rs.text(0, "VerifyByID").isEmpty();
}

bool HasVerifiedResult(const QString &requestNum, const QString &gtype)
{
    return !storedResult(requestNum, gtype).empty();
}

Statement GetPendingCountQuery()
{
    const core::State &s = core::state();
    Statement st;
    st.kind = Statement::Kind::Procedure;
    // The flag is read while the statement is built, so one kept across a department switch still
    // names the procedure chosen here.
    if (s.setup.SetupUnifiedSections) {
        st.text = QStringLiteral("radiology.spRadio_CheckPending_AllSecs");
    } else {
        st.text = QStringLiteral("radiology.spRadio_CheckPending");
        st.arguments = db::Arguments{s.department.CurrentRevenueID};
    }
    return st;
}

// Counted once for out-patients and once for admitted patients, then summed: a reference number
// is one patient's, so the two halves never count the same one.
Statement GetPackageRequestsQuery()
{
    static const QString half = QStringLiteral(
        "SELECT COUNT(DISTINCT Nurse.ReferenceNum) AS TotalRequests "
        "FROM station.tbNurseLogbook Nurse INNER JOIN %1 Patient ON Nurse.IDNum = Patient.IDNum "
        "WHERE Nurse.RevenueID IN (SELECT RevenueID FROM radiology.tbRadiologyRevenues WHERE Active = '1') "
        "AND COALESCE(Nurse.PackageID, '') <> '' AND Nurse.RequestPrintDate IS NULL");
    Statement st;
    // UNION ALL keeps both halves even when their counts are equal: 3 and 3 give 6, where a plain
    // UNION would merge the rows and give 3.
    st.text = QStringLiteral("SELECT COALESCE(SUM(TotalRequests), 0) AS TotalRequests FROM (")
              + half.arg(QLatin1String("patient_data.tbOutPatient")) + QStringLiteral(" UNION ALL ")
              + half.arg(QLatin1String("patient_data.tbPatient")) + QStringLiteral(") Requests");
    return st;
}

} // namespace StoredProcs
