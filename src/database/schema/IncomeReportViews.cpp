#include "database/schema/Schema.h"

#include "platform/db/Catalog.h"

// The views of the statistical, income, fee, procedure and inventory reports, over the report
// views every report reads (ReportViews.cpp).
namespace schema {

namespace {

// Every charge with the account it went to: the company of the admission or registration
// (none for a personal account), whether the patient is in the sponsor's programme, and whether
// the account still owes it: billing has not closed the account yet, or closed it with a balance
// left. A charge under an official receipt ("OR...") was paid in cash at the cashier's, in full
// (as rptLineAccounts reads it): no account owes it.
void accountCharges(db::Catalog &c)
{
    c.view("radiology", "rptAccountCharges",
           QStringLiteral(
               "SELECT C.ChargeID, C.RevenueID, C.DateCharge, C.RefNum, C.IDNum, C.HospNum, C.PatientName, C.ItemID, "
               "C.Description, C.ExamSection, C.Amount, C.Examinations, C.PatientType, C.AccountGroup, C.AdmissionType, "
               "CO.CompanyID, CO.Company AS CompanyName, "
               "CASE WHEN COALESCE(A.Velmora, O.Velmora, 0) <> 0 THEN 'Y' ELSE 'N' END AS Sponsored, "
               "CASE WHEN SUBSTR(COALESCE(C.RefNum, ''), 1, 2) = 'OR' THEN 'N' "
               "WHEN COALESCE(A.BillingDate, O.BillingDate) IS NULL OR EXISTS (SELECT 1 FROM "
               "patient_data.tbAccountBalance B WHERE B.IDNum = C.IDNum AND B.Balance > 0) THEN 'Y' ELSE 'N' END "
               "AS Owing "
               "FROM radiology.rptCharges C "
               "LEFT JOIN patient_data.tbPatient A ON A.IDNum = C.IDNum "
               "LEFT JOIN patient_data.tbOutPatient O ON O.IDNum = C.IDNum "
               "LEFT JOIN build_file.tbCoCompany CO ON CO.CompanyID = COALESCE(A.AccountNum, O.AccountNum)"));
}

// The release entries of the audit log ("RELEASED VERIFIED RESULT{<request>}; HOSPNUM:...")
// with the line released and the department form of its section. The request number is read
// whole between the braces, so one number never matches another that begins with it.
void releases(db::Catalog &c)
{
    c.view("radiology", "rptReleases",
           QStringLiteral(
               "SELECT G.LogID, G.EmployeeID, COALESCE(E.LastName || ', ' || E.FirstName, G.EmployeeID) AS EmployeeName, "
               "G.LogDate, L.RequestNum, L.RevenueID, V.Form AS DepartmentForm, L.HospNum, L.PatientName, L.Description "
               "FROM build_file.tbLogUserUpdate G "
               "JOIN radiology.rptRequestLines L ON SUBSTR(G.Action, 1, 26 + LENGTH(L.RequestNum)) = "
               "'RELEASED VERIFIED RESULT{' || L.RequestNum || '}' "
               "LEFT JOIN radiology.tbRadiologyRevenues V ON V.RevenueID = L.RevenueID "
               "LEFT JOIN password.tbPasswordMain E ON E.EmployeeID = G.EmployeeID "
               "WHERE G.Action LIKE 'RELEASED VERIFIED RESULT{%'"));
}

// Every request line with what the procedure reports add to the report view's: the room, the
// portable mark and the line's times (examination start and end, draft, verification).
void lineDetails(db::Catalog &c)
{
    c.view("radiology", "rptLineDetails",
           QStringLiteral(
               "SELECT R.RequestNum, R.RevenueID, R.TransDate, R.HospNum, R.IDNum, R.PatientName, R.PatientType, R.ItemID, "
               "R.Description, R.ExamSection, R.RequestingDoctor, R.Reader, R.Amount, R.Cancelled, L.RoomID, "
               "CASE WHEN L.isPortable = '1' THEN 'Y' ELSE 'N' END AS Portable, L.ExamStart, L.ExamEnd, L.ResultDate, "
               "L.verifydate AS VerifyDate "
               "FROM radiology.rptRequestLines R "
               "JOIN radiology.tbRadiologyRequests L ON L.RequestNum = R.RequestNum AND L.RevenueID = R.RevenueID "
               "AND L.ItemID = R.ItemID"));
}

// The supplies posted on the department's slips with the lines' patient, and whether the item is
// on the department's consignment list or on the catheterisation laboratory's.
void supplyLines(db::Catalog &c)
{
    c.view("radiology", "rptSupplyLines",
           QStringLiteral(
               "SELECT K.StockCardID, K.TransDate, K.HospNum, K.IDNum, K.RefNum, K.ItemID, K.ItemName, K.Quantity, "
               "K.Amount, K.RevenueID, V.Form AS DepartmentForm, "
               "COALESCE(M.LastName || ', ' || M.FirstName, K.HospNum) AS PatientName, "
               "CASE WHEN EXISTS (SELECT 1 FROM radiology.tbInvConsignList N WHERE N.ItemCode = K.ItemID) THEN 'Y' "
               "ELSE 'N' END AS Consigned, "
               "CASE WHEN EXISTS (SELECT 1 FROM radiology.tbInvCathLabConsignList N WHERE N.ItemCode = K.ItemID) "
               "THEN 'Y' ELSE 'N' END AS CathLabConsigned "
               "FROM radiology.rptSupplies K "
               "LEFT JOIN radiology.tbRadiologyRevenues V ON V.RevenueID = K.RevenueID "
               "LEFT JOIN patient_data.tbMaster M ON M.HospNum = K.HospNum"));
}

} // namespace

void incomeReportViews(db::Catalog &c)
{
    accountCharges(c);
    releases(c);
    lineDetails(c);
    supplyLines(c);
}

} // namespace schema
