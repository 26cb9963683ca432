#include "database/procedures/ResultTemplateProcedures.h"

#include "database/procedures/ResultEntryProcedures.h"
#include "platform/db/Arguments.h"
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"

namespace procedures {

namespace {

// In: request number, revenue code, version (empty for the result as it stands). Out: the
// request line with its patient and readers, and Interpretation, the stored text of the result
// or of that version (NULL when the version is not kept: a version asked for is never replaced
// by the current text).
db::Recordset spRadio_FormattedResult(db::Connection &c, const db::Arguments &in)
{
    const QString request = in.text(0).trimmed();
    const QString revenue = in.text(1).trimmed();
    const QString version = in.text(2).trimmed();
    return c.query("SELECT L.RequestNum, L.RevenueID, L.HospNum, L.IDNum, L.PatientName, L.Sex, L.Birthdate, "
                   "L.Description, L.TransDate, L.RequestingDoctor, L.Reader, R.ResultDate, R.verifydate AS VerifyDate, "
                   "CASE WHEN :asked = 1 THEN CAST(:versionText AS TEXT) ELSE R.Interpretation END AS Interpretation, "
                   "CAST(:version AS TEXT) AS Version "
                   "FROM radiology.rptRequestLines L "
                   "LEFT JOIN radiology.tbRadiologyResults R ON R.RequestNum = L.RequestNum AND R.RevenueID = L.RevenueID "
                   "WHERE L.RequestNum = :request AND L.RevenueID = :revenue",
                   {{":asked", version.isEmpty() ? 0 : 1}, {":versionText", versionText(c, revenue, request, version)},
                    {":version", version}, {":request", request}, {":revenue", revenue}});
}

// In: employee code. Out: LastName, FirstName, MiddleName of the employee; no row when unknown.
db::Recordset spPass_GetUserName(db::Connection &c, const db::Arguments &in)
{
    return c.query("SELECT LastName, FirstName, MiddleName FROM password.tbPasswordMain WHERE EmployeeID = :code",
                   {{":code", in.text(0).trimmed()}});
}

} // namespace

void registerResultTemplateProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_FormattedResult", spRadio_FormattedResult);
    catalog.procedure("password.spPass_GetUserName", spPass_GetUserName);
}

} // namespace procedures
