/*
 * Reads a patient's row into the object's fields through one stored procedure, and turns an
 * admission or visit number into a hospital number through another. Both use the first row of the
 * answer, and an exception from the database call passes on to the caller.
 */
#include "lookups/clsPatientInfo.h"

#include "core/State.h"
#include "platform/db/Connection.h"

bool clsPatientInfo::Search(const QString &hospNum, const QString &idNum, const QString &revenueID,
                            const QString &examID)
{
    const db::Recordset rs =
        core::db().call(QStringLiteral("radiology.spRadio_PatientInfo"), {hospNum, idNum, revenueID, examID});
    if (rs.empty())
        return false;
    // Pairs each member with the column it is read from; a new particular needs its pair here as
    // well as a member and an accessor.
    const std::pair<QString *, const char *> fields[] = {
        {&m_hospNum, "HospNum"},       {&m_lastName, "LastName"},     {&m_firstName, "FirstName"},
        {&m_middleName, "MiddleName"}, {&m_civilStatus, "CivilStatus"}, {&m_sex, "Sex"},
        {&m_birthDate, "BirthDate"},   {&m_age, "Age"},               {&m_xRayNum, "XRayNum"},
        {&m_ultraNum, "UltraNum"},     {&m_ctNum, "CTNum"},           {&m_mriNum, "MRINum"},
        {&m_mammoNum, "MAMMONum"},     {&m_obNum, "OBNum"},           {&m_telNum, "TelNum"},
        {&m_houseStreet, "HouseStreet"}, {&m_barangay, "Barangay"},   {&m_zipCode, "ZipCode"},
        {&m_town, "Town"},             {&m_province, "Province"},     {&m_nucNum, "NucNum"},
    };
    for (const auto &[field, column] : fields)
        *field = rs.text(0, column);
    return true;
}

QString clsPatientInfo::getHospNum(const QString &idNum) const
{
    const db::Recordset rs = core::db().call(QStringLiteral("radiology.spRadio_GetHospitalNumber"), {idNum});
    // A number without a row gives the text "CASH", not an empty one, so callers must test for
    // that word before using the result as a hospital number.
    return rs.empty() ? QStringLiteral("CASH") : rs.text(0, "HospNum");
}
