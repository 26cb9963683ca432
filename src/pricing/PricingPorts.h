#pragma once
#include "platform/types/Money.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace Searchlet { class clsCodeSearch; }

namespace pricing {

// What the engine asks the database about a patient. The real one calls the shared look-ups;
// tests answer from tables.
class PatientFacts
{
public:
    virtual ~PatientFacts() = default;
    // The patient's special HMO code; empty when there is none.
    virtual QString CheckIfSpecialHMO(const QString &patientNumber) = 0;
    // The room rate class letter of the admission; empty when it has none.
    virtual QString GetRoomClass(const QString &admission) = 0;
    // Whether the exam may be charged to the admission; an empty revenue becomes the
    // department's and is written back.
    virtual bool IsExamAllowedForPatient(QString &revenueID, const QString &code, const QString &admission) = 0;
    virtual Money GetNurseRequestAmount(const QString &admission, const QString &code, const QString &revenueID) = 0;
    virtual bool IsICUPatient(const QString &admission) = 0;
    // The HMO class of the patient ("P" for a company patient).
    virtual QString CheckIfHMO(const QString &patientNumber) = 0;
    virtual bool IsERPatient(const QString &patientNumber) = 0;
    virtual bool IsVelmoraPatient(const QString &patientNumber) = 0;
    // Whether the admission is recorded with that admission type.
    virtual bool HasAdmissionType(const QString &admission, const QString &type) = 0;
    // The out-patient visit's business class; empty when it has none.
    virtual QString GetBusinessClass(const QString &visit) = 0;
};

// A row of rates by column name ("RateC", "HMORateC"); a NULL is an invalid QVariant.
using RateRow = QHash<QString, QVariant>;

// The section exam masters an exam's own rates are kept in.
enum class ExamMaster { CT, XRay, Ultrasound, OtherRevenue };

// Where prices come from.
class PriceSources
{
public:
    virtual ~PriceSources() = default;
    // The price of an item agreed with a special HMO; 0 when there is none.
    virtual Money GetSpecialHMORate(const QString &itemCode, const QString &specialHMO) = 0;
    // The price list's row of an exam of a department; none without a row.
    virtual std::optional<RateRow> priceListRow(const QString &revenueID, const QString &itemID) = 0;
    // The other-revenue catalogue's row of an item of a section; none without a row.
    virtual std::optional<RateRow> otherRevenueRow(const QString &sectionID, const QString &itemID) = 0;
    // The exam's row of a section master ("RateA" to "RateO"); an other-revenue item of the
    // section. None without a row.
    virtual std::optional<RateRow> examMasterRow(ExamMaster master, const QString &code, const QString &sectionID) = 0;
    // Whether the exam's quantity may be typed; none when the department does not list it.
    virtual std::optional<bool> openQuantity(const QString &itemID, const QString &revenueID) = 0;
    virtual Money GetICURate(const QString &code, const QString &hmoClass) = 0;
    // The emergency rate (RateI) of the exam in the current department's master.
    virtual Money GetExamRateI(const QString &code) = 0;
    virtual Money GetHMORate(const QString &code, const QString &rateLetter) = 0;
    virtual Money GetReaderFee(const QString &code, const QString &rateLetter) = 0;
    virtual Money GetProfessionalFee(const QString &code, const QString &rateLetter) = 0;
    virtual bool GetExamFixRate(const QString &code, const QString &revenueID) = 0;
    // May warn the user that the item was charged already; the pricing goes on.
    virtual void WarnIfAlreadyCharged(const QString &admission, const QString &revenueID, const QString &code,
                                      const QString &description) = 0;
};

// The department the session works in, switched when a line belongs to another one.
class DepartmentSwitch
{
public:
    virtual ~DepartmentSwitch() = default;
    virtual void LoadMarkupSetup(const QString &revenueID) = 0;
    virtual void SetCurrentDepartment(const QString &revenueID) = 0;
    virtual void LoadDepartmentSetup(const QString &revenueID) = 0;
    // The department's setup record read again, every setting of it, as a window's own reload:
    // no announcement, no question; nothing changes without a setup row.
    virtual void ReloadDepartmentSetup(const QString &revenueID) = 0;
};

// The marks of the ward request a window was opened with.
struct WardRequestMarks
{
    QString stat;
    QString stationId;
};

// Where the surcharge settings and conditions come from.
class MarkupData
{
public:
    virtual ~MarkupData() = default;
    // The department's setup row, column name to text (NULL as empty); none without a row.
    virtual std::optional<QHash<QString, QString>> setupRow(const QString &revenueId) = 0;
    // The department's first mark-up option (value text and operator); none without a row.
    virtual std::optional<std::pair<QString, QString>> markUpOption(const QString &revenueId) = 0;
    // The dates of the fixed holidays, only those in force when asked; rows without a date left out.
    virtual std::vector<QDate> fixedHolidays(bool inForceOnly) = 0;
    virtual std::optional<WardRequestMarks> wardRequest(const QString &requestNum) = 0;
    virtual QDateTime serverNow() = 0;
};

// A doctor the doctor look-up found.
struct DoctorFound
{
    QString DoctorID;
    QString LastName;
    QString FirstName;
};

// What the revenue-code look-up holds after a look-up: the row found, or after a failed look-up
// the row it found last.
struct RevenueFound
{
    bool valid = false;
    QString RevenueID;
    QString Revenue;
    QString LocationID;
    QString InventoryCode;
};

// What the code entry asks besides prices: the shared look-ups, which show their own pick lists
// and messages, and the clearance and charge-counter facts.
class CodeEntryData
{
public:
    virtual ~CodeEntryData() = default;
    virtual RevenueFound ValidateRevenueCode(const QString &code) = 0;
    virtual std::optional<DoctorFound> ValidateDoctor(const QString &criteria) = 0;
    // The admission's clearance flag for the department type as text; "True" without a row.
    virtual QString departmentClearance(const QString &gtype, const QString &admission) = 0;
    // The department's discharge clearance of the admission (its RecordStatus); none without a row.
    virtual std::optional<QString> dischargeClearance(const QString &admission, const QString &department) = 0;
    virtual bool IsFreeItem(const QString &revenueID, const QString &code) = 0;
    virtual int GetChargeCount(const QString &revenueID, const QString &code) = 0;
    virtual QString GetPatientClass(const QString &hospNum) = 0;
};

// The ports an engine is given; the real ones are DatabasePorts.
struct PricingPorts
{
    PatientFacts *patients = nullptr;
    PriceSources *prices = nullptr;
    MarkupData *markups = nullptr;
    Searchlet::clsCodeSearch *codeSearch = nullptr;
    DepartmentSwitch *departments = nullptr;
    CodeEntryData *codeEntry = nullptr;
};

} // namespace pricing
