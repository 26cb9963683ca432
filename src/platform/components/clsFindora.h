#pragma once
#include "platform/components/ConnectionSource.h"

#include <QString>

namespace db { class Connection; }

namespace Findora {

// The records a search leaves behind, read by their field names after a True answer. Dates are
// "mm/dd/yyyy" text, empty for none.
struct InterpretationRecord
{
    QString Code;
    QString Description;
    QString SectionID;
    QString SectionName;
    QString Interpretation;
    QString Normal;            // "1" normal, "0" complicated
};

struct SectionRecord
{
    QString SectionID;
    QString SectionName;
};

struct EmployeeRecord
{
    QString ResultCode;        // the employee's code
    QString LastName;
    QString FirstName;
    QString MiddleName;
};

// The patient fields of a registration or an admission.
struct PatientRecord
{
    QString Idnumber;
    QString HospitalNumber;
    QString AccountNum;
    QString LastName;
    QString FirstName;
    QString MiddleName;
    QString BirthDate;
    QString Age;
    QString Sex;
    QString CivilStatus;
    QString HouseStreet;
    QString Barangay;
    QString Town;
    QString Province;
    QString company;
    QString CompanyClassID;
};

struct OutpatientRecord : PatientRecord
{
    QString BillingDate;       // empty while the bill is open
};

struct InpatientRecord : PatientRecord
{
    QString RoomID;
    QString RoomClassID;
    QString AdmDate;
    QString AttendingDr;       // "LAST, FIRST MIDDLE"
    QString AttendingDrID;
    QString BillingDate;       // empty while the account is open
};

struct FileNumRecord
{
    QString FileNum;
    QString HospNum;
    QString LastName;
    QString FirstName;
    QString MiddleName;
    qint64 ControlNum = 0;     // the counter behind a generated number; 0 for none
};

// The department searcher: finds codes (interpretations, sections, employees) and patients
// (out-patient and in-patient registrations, film file numbers) by a search type.
class clsFindora
{
public:
    static constexpr char ProgID[] = "Findora.clsFindora";
    virtual ~clsFindora() = default;

    enum SearchType {
        Interpretations = 201,
        Sections = 202,
        Employees = 203,
        Outpatients = 204,
        Inpatients = 205,
        FileNumbers = 206,
    };

    // Prepares the searches; runs before any of them.
    virtual void Initialize_Classes() = 0;
    // A code search. True when one record was found, or picked from the list that viewMode
    // allows; the record of the search type then holds it.
    virtual bool SearchListing(const QString &criteria, int searchType, bool viewMode) = 0;
    // A patient search, with the same answer.
    virtual bool PatientListing(const QString &criteria, int searchType, bool viewMode) = 0;
    // Whether a film file number exists in the current department.
    virtual bool FileNumFound(const QString &fileNum) = 0;

    components::ConnectionSource InitConnection;
    QString Hospital;
    QString RevenueID;
    QString SectionID;

    InterpretationRecord Interpretation;
    SectionRecord Section;
    EmployeeRecord Employee;
    OutpatientRecord Outpatient;
    InpatientRecord Inpatient;
    FileNumRecord FileNum;
};

} // namespace Findora
