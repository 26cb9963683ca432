#pragma once
#include "platform/components/ConnectionSource.h"

#include <QString>

namespace db { class Connection; }

namespace Findora {

// The records a search leaves behind, read by their field names after a True answer.
struct InterpretationRecord
{
    QString ResultCode;
    QString Normal;
};

struct SectionRecord
{
    QString SectionID;
    QString SectionName;
};

struct EmployeeRecord
{
    QString ResultCode;
    QString LastName;
    QString FirstName;
    QString MiddleName;
};

struct OutpatientRecord
{
    QString Idnumber;
    QString HospitalNumber;
    QString AccountNum;
    QString BillingDate;       // "mm/dd/yyyy"; empty while the bill is open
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

// An admission. AttendingDr is the attending doctor's name, "LAST, FIRST MIDDLE".
struct InpatientRecord
{
    QString Idnumber;
    QString HospitalNumber;
    QString RoomClassID;
    QString RoomID;
    QString AdmDate;           // "mm/dd/yyyy"
    QString AccountNum;
    QString company;
    QString BillingDate;       // "mm/dd/yyyy"; empty while the account is open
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
    QString AttendingDrID;
    QString AttendingDr;
};

struct FileNumRecord
{
    QString FileNum;
    QString HospNum;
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
