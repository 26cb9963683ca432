#include "database/procedures/AccountProcedures.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"

namespace procedures {

namespace {

// In: admission or out-patient registration number. Out: AccountNum and company, the name of
// the company charged (NULL for a personal account, whose number is the hospital number); no
// row for an unknown number.
db::Recordset spRadio_SearchAccount(db::Connection &c, const db::Arguments &in)
{
    return c.query("SELECT a.AccountNum AS AccountNum, k.Company AS company FROM ("
                   "SELECT AccountNum FROM patient_data.tbPatient WHERE IDNum = :admission "
                   "UNION ALL SELECT AccountNum FROM patient_data.tbOutPatient WHERE IDNum = :registration) a "
                   "LEFT JOIN build_file.tbCoCompany k ON k.CompanyID = a.AccountNum",
                   {{":admission", in.text(0)}, {":registration", in.text(0)}});
}

// In: patient number, revenue code, item code. Out: one row when the item was ever charged to
// the patient in that department: Amount, what stands charged after cancellations, and
// DateCharge, when it was last charged.
db::Recordset sp_Check_CurrentCharges(db::Connection &c, const db::Arguments &in)
{
    const db::Recordset rs =
        c.query("SELECT COUNT(*) AS Lines, SUM(Amount) AS Amount, "
                "MAX(CASE WHEN Amount > 0 THEN DateCharge END) AS DateCharge FROM billing.tbPatientCharges "
                "WHERE IDNum = :idnum AND RevenueID = :revenue AND ItemID = :item",
                {{":idnum", in.text(0)}, {":revenue", in.text(1)}, {":item", in.text(2)}});
    if (rs.integer(0, "Lines") == 0)
        return {};
    return db::Recordset({"Amount", "DateCharge"}, {{rs.value(0, "Amount"), rs.value(0, "DateCharge")}});
}

// In: a patient number: an admission or registration number, or a hospital number. Out: Amount,
// the unpaid balance of the patient's other accounts; no row when none of them is unpaid.
db::Recordset sp_Adm_ComputePatientsOldAccounts(db::Connection &c, const db::Arguments &in)
{
    const QString number = in.text(0);
    const db::Recordset owner = c.query("SELECT HospNum FROM patient_data.tbPatient WHERE IDNum = :admission "
                                        "UNION ALL SELECT HospNum FROM patient_data.tbOutPatient WHERE IDNum = :registration",
                                        {{":admission", number}, {":registration", number}});
    const QString hospNum = owner.empty() ? number : owner.text(0, "HospNum");
    const db::Recordset rs = c.query("SELECT COUNT(*) AS Accounts, SUM(Balance) AS Amount FROM patient_data.tbAccountBalance "
                                     "WHERE HospNum = :hospnum AND IDNum <> :current AND Balance > 0",
                                     {{":hospnum", hospNum}, {":current", number}});
    if (rs.integer(0, "Accounts") == 0)
        return {};
    return db::Recordset({"Amount"}, {{rs.value(0, "Amount")}});
}

} // namespace

void registerAccountProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_SearchAccount", spRadio_SearchAccount);
    catalog.procedure("radiology.sp_Check_CurrentCharges", sp_Check_CurrentCharges);
    catalog.procedure("patient_data.sp_Adm_ComputePatientsOldAccounts", sp_Adm_ComputePatientsOldAccounts);
}

} // namespace procedures
