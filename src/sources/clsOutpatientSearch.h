#pragma once
#include <QString>

namespace db { class Recordset; }

// The registered out-patient look-up of the ward medicine and supply requests: one registration
// by its admission number, or picked in "Registered Outpatients" when the number finds none or
// several. Make a new one per look-up; read the properties after ValidatePatient said True.
class clsOutpatientSearch
{
public:
    // True when a registration was found or picked; its values then fill the properties. False
    // when the list was closed without a pick, or the registration picked is gone (said so).
    bool ValidatePatient(QString admissionNumber);

    const QString &Idnumber() const { return m_idNumber; }
    const QString &HospitalNumber() const { return m_hospitalNumber; }
    const QString &LastName() const { return m_lastName; }
    const QString &FirstName() const { return m_firstName; }
    const QString &MiddleName() const { return m_middleName; }
    const QString &AccountNum() const { return m_accountNum; }
    const QString &company() const { return m_company; }
    const QString &AdmDate() const { return m_admDate; }        // "MM/dd/yyyy"
    const QString &AdmTime() const { return m_admTime; }        // "hh:mmAM"
    const QString &DcrDate() const { return m_dcrDate; }
    const QString &DcrTime() const { return m_dcrTime; }
    const QString &BillingDate() const { return m_billingDate; }
    const QString &Sex() const { return m_sex; }
    const QString &BirthDate() const { return m_birthDate; }
    const QString &Age() const { return m_age; }
    const QString &HouseStreet() const { return m_houseStreet; }
    const QString &Barangay() const { return m_barangay; }
    const QString &Town() const { return m_town; }
    const QString &Province() const { return m_province; }
    const QString &CivilStatus() const { return m_civilStatus; }

private:
    void fill(const db::Recordset &rs);

    QString m_idNumber, m_hospitalNumber, m_lastName, m_firstName, m_middleName, m_accountNum, m_company;
    QString m_admDate, m_admTime, m_dcrDate, m_dcrTime, m_billingDate, m_sex, m_birthDate, m_age;
    QString m_houseStreet, m_barangay, m_town, m_province, m_civilStatus;
};
