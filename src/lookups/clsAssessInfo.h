#pragma once
#include <QString>
#include <optional>

namespace db { class Recordset; }

// The assessment's patient search: one patient's record, or the list of candidates, by patient
// set (1 walk-in, 3 current admissions, 4 current out-patient registrations, 5 out-patients,
// 6 admissions, 7 the schedule's verification), search field (1 hospital number, 2 admission or
// visit number, 3 last name) and text. One object serves the whole program
// (clsAssessInfo::shared()), so its fields hold the last patient anyone found.
class clsAssessInfo
{
public:
    static clsAssessInfo &shared();

    // True when exactly one patient was found; the fields then hold him. A failure is told
    // ("PatientInformationFound " and its description) and answers false.
    bool PatientInformationFound(qint16 option1, qint16 option2, const QString &text);
    // The candidates, or none when there is none or the search failed (which is told).
    std::optional<db::Recordset> PatientList(qint16 option1, qint16 option2, const QString &text);

    QString Idnumber;
    QString HospNumber;
    QString FirstName;
    QString LastName;
    QString MiddleName;
    QString ZipCode;
    QString Address;
    QString Sex;
    QString BirthDate;
    QString CivilStatus;
    QString Age;
    QString ReqDocID;
    QString ReqDocName;
    QString Barangay;              // never filled by a search
    QString HouseStreet;           // never filled by a search
};
