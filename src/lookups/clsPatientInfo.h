#pragma once
#include <QString>

// One patient's particulars and film file numbers by hospital number, for the window that asked;
// and the hospital number of an admission or visit. A caller makes an object for its search; a
// search that finds nobody leaves the fields of the one before.
class clsPatientInfo
{
public:
    // True when the patient was found; the fields then hold his row. Callers that know only the
    // hospital number pass empty texts for the rest.
    bool Search(const QString &hospNum, const QString &idNum, const QString &revenueID, const QString &examID);
    // The hospital number of the admission or visit; "CASH" when there is none.
    QString getHospNum(const QString &idNum) const;

    const QString &HospNum() const { return m_hospNum; }
    const QString &LastName() const { return m_lastName; }
    const QString &FirstName() const { return m_firstName; }
    const QString &MiddleName() const { return m_middleName; }
    const QString &CivilStatus() const { return m_civilStatus; }
    const QString &Sex() const { return m_sex; }
    const QString &BirthDate() const { return m_birthDate; }
    const QString &Age() const { return m_age; }
    const QString &XRayNum() const { return m_xRayNum; }
    const QString &UltraNum() const { return m_ultraNum; }
    const QString &CTNum() const { return m_ctNum; }
    const QString &MRINum() const { return m_mriNum; }
    const QString &MAMMONum() const { return m_mammoNum; }
    const QString &OBNum() const { return m_obNum; }
    const QString &NucNum() const { return m_nucNum; }
    const QString &TelNum() const { return m_telNum; }
    const QString &HouseStreet() const { return m_houseStreet; }
    const QString &Barangay() const { return m_barangay; }
    const QString &ZipCode() const { return m_zipCode; }
    // Kept as stored, read in upper case.
    QString Town() const { return m_town.toUpper(); }
    QString Province() const { return m_province.toUpper(); }

private:
    QString m_hospNum, m_lastName, m_firstName, m_middleName, m_civilStatus, m_sex, m_birthDate, m_age;
    QString m_xRayNum, m_ultraNum, m_ctNum, m_mriNum, m_mammoNum, m_obNum, m_nucNum;
    QString m_telNum, m_houseStreet, m_barangay, m_zipCode, m_town, m_province;
};
