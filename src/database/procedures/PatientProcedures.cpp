#include "database/procedures/PatientProcedures.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"

namespace procedures {

namespace {

// The account a patient number is charged to: the admission's, else the out-patient
// registration's. $1 is the patient number.
const char AccountOfPatient[] =
    "COALESCE((SELECT p.AccountNum FROM patient_data.tbPatient p WHERE p.IDNum = $1), "
    "(SELECT o.AccountNum FROM patient_data.tbOutPatient o WHERE o.IDNum = $1))";

db::SqlFunction companyColumn(const QString &name, const QString &column)
{
    return {QStringLiteral("radiology"), name, {db::Type::Text}, db::Type::Text,
            QStringLiteral("SELECT c.%1 FROM build_file.tbCoCompany c WHERE c.CompanyID = %2")
                .arg(column, QLatin1String(AccountOfPatient))};
}

// In: patient number. Out: Class, the class of the company the patient's account is charged
// to ("P" for an HMO); NULL for a personal account or an unknown patient.
db::Recordset Radiology_CheckIfHMO(db::Connection &c, const db::Arguments &in)
{
    return c.query("SELECT radiology.fn_RadIsHMObyClass(:number) AS Class", {{":number", in.text(0)}});
}

// In: out-patient registration number. Out: RateType ("A" cash rates, other charge rates).
db::Recordset sp_Get_OPD_Classification(db::Connection &c, const db::Arguments &in)
{
    return c.query("SELECT RateType FROM patient_data.tbOutPatient WHERE IDNum = :number", {{":number", in.text(0)}});
}

} // namespace

void registerPatientProcedures(db::Catalog &catalog)
{
    // The company class of the patient's account; the HMO check reads the same rule.
    catalog.function(companyColumn(QStringLiteral("fn_RadIsHMObyClass"), QStringLiteral("CompanyClassID")));
    // The special HMO code of the patient's account; NULL when it has none.
    catalog.function(companyColumn(QStringLiteral("fn_Radio_CheckIfSpecialHMO"), QStringLiteral("SpecialHMO")));
    // "1" for an emergency-room registration, else "0".
    catalog.function({QStringLiteral("radiology"), QStringLiteral("fn_CheckIfERPatient"), {db::Type::Text}, db::Type::Text,
                      QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM patient_data.tbOutPatient o "
                                     "WHERE o.IDNum = $1 AND o.PatientType = 'E') THEN '1' ELSE '0' END")});

    catalog.procedure("radiology.Radiology_CheckIfHMO", Radiology_CheckIfHMO);
    catalog.procedure("patient_data.sp_Get_OPD_Classification", sp_Get_OPD_Classification);
}

} // namespace procedures
