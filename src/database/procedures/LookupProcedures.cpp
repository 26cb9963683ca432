#include "database/procedures/LookupProcedures.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"

namespace procedures {

namespace {

// In: doctor code. Out: Doctor (the display name and the title, "M.D." when the doctor has
// none) and Position; no row for an unknown code.
db::Recordset spDoctor_Specialization(db::Connection &c, const db::Arguments &in)
{
    return c.query("SELECT radiology.fn_GetDoctorsName(DoctorID) || ', ' || COALESCE(NULLIF(TRIM(Title), ''), 'M.D.') "
                   "AS Doctor, Position FROM build_file.tbCoDoctor WHERE DoctorID = :code",
                   {{":code", in.text(0)}});
}

// In: admission or out-patient registration number. Out: PatientClass ("P" pay, "S" service).
db::Recordset spRadio_CheckPatientClass(db::Connection &c, const db::Arguments &in)
{
    return c.query("SELECT PatientClass FROM patient_data.tbPatient WHERE IDNum = :admission "
                   "UNION ALL SELECT PatientClass FROM patient_data.tbOutPatient WHERE IDNum = :registration",
                   {{":admission", in.text(0)}, {":registration", in.text(0)}});
}

// In: exam code. Out: SectionID of the section the exam is filed under ("H" sections keep their
// film file numbers under the revenue code "XM"); no row for an unknown exam.
db::Recordset spRadio_CheckSectionID(db::Connection &c, const db::Arguments &in)
{
    return c.query("SELECT SectionID FROM radiology.tbBillExamListing WHERE ItemID = :code ORDER BY RevenueID LIMIT 1",
                   {{":code", in.text(0)}});
}

// In: revenue code, mode, key. Mode '2' finds the patient's film file number in that department
// by hospital number. Out: FileNum and the names it was filed under; no row when none.
db::Recordset spRadio_SearchFileNum(db::Connection &c, const db::Arguments &in)
{
    if (in.text(1).trimmed() != QLatin1String("2"))
        throw db::Error(db::Error::Kind::Sql,
                        QStringLiteral("spRadio_SearchFileNum: search mode '%1' is not known.").arg(in.text(1)));
    return c.query("SELECT FileNum, HospNum, LastName, FirstName, MiddleName FROM radiology.tbRadioFileNumbers "
                   "WHERE RevenueID = :revenue AND HospNum = :hospnum ORDER BY ID DESC LIMIT 1",
                   {{":revenue", in.text(0)}, {":hospnum", in.text(2)}});
}

} // namespace

void registerLookupProcedures(db::Catalog &catalog)
{
    // A doctor's display name: first name, middle initial and last name. NULL for an unknown code.
    catalog.function({QStringLiteral("radiology"), QStringLiteral("fn_GetDoctorsName"), {db::Type::Text}, db::Type::Text,
                      QStringLiteral("SELECT TRIM(COALESCE(d.Firstname, '') || "
                                     "CASE WHEN COALESCE(d.Middlename, '') = '' THEN '' "
                                     "ELSE ' ' || SUBSTR(d.Middlename, 1, 1) || '.' END || "
                                     "' ' || COALESCE(d.Lastname, '')) "
                                     "FROM build_file.tbCoDoctor d WHERE d.DoctorID = $1")});
    // An employee's name: last name, first name and middle name. NULL for an unknown code.
    catalog.function({QStringLiteral("patient_data"), QStringLiteral("fn_GetEmployeeName"), {db::Type::Text},
                      db::Type::Text,
                      QStringLiteral("SELECT TRIM(COALESCE(e.LastName, '') || ', ' || COALESCE(e.FirstName, '') || ' ' || "
                                     "COALESCE(e.MiddleName, '')) "
                                     "FROM password.tbPasswordMain e WHERE e.EmployeeID = $1")});

    catalog.procedure("radiology.spDoctor_Specialization", spDoctor_Specialization);
    catalog.procedure("radiology.spRadio_CheckPatientClass", spRadio_CheckPatientClass);
    catalog.procedure("radiology.spRadio_CheckSectionID", spRadio_CheckSectionID);
    catalog.procedure("radiology.spRadio_SearchFileNum", spRadio_SearchFileNum);
}

} // namespace procedures
