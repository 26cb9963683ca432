/*
 * Answers the pricing engine's queries from public hash tables and records some of the calls in
 * string lists that a test can read back. One object stands behind five of the ports, so a test
 * fills the tables, passes ports() to the engine and then checks the lists. A missing key gives
 * nullopt, a default value or false, depending on the query. Two flags make chosen queries throw
 * instead. The department switches also write to the shared core::state(), so their effect reaches
 * code that never sees this object.
 */
#pragma once
#include "core/State.h"
#include "pricing/PricingPorts.h"
#include "platform/db/Recordset.h"
#include "security/DepartmentSetup.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <QStringList>
#include <stdexcept>

// The pricing engine's ports answering from tables the test fills.
class FakePricingPorts final : public pricing::PatientFacts, public pricing::PriceSources,
                               public pricing::MarkupData, public pricing::DepartmentSwitch,
                               public pricing::CodeEntryData
{
public:
    // A code not in `revenues` fails, and the look-up keeps the row it found last.
    pricing::RevenueFound ValidateRevenueCode(const QString &code) override
    {
        const auto found = revenues.find(code);
        if (found == revenues.end()) {
            // A copy is marked invalid, so the stored row stays valid. After "A" is found, an
            // unknown "B" returns A's fields with valid false, and lastRevenue still holds A with
            // valid true.
            pricing::RevenueFound last = lastRevenue;
            last.valid = false;
            return last;
        }
        lastRevenue = *found;
        lastRevenue.valid = true;
        return lastRevenue;
    }
    std::optional<pricing::DoctorFound> ValidateDoctor(const QString &criteria) override
    {
        // Logged before the search, so a look-up that finds no doctor is recorded too.
        doctorLookups << criteria;
        const auto found = doctors.find(criteria);
        return found == doctors.end() ? std::nullopt : std::optional(*found);
    }
    QString departmentClearance(const QString &gtype, const QString &admission) override
    {
        clearanceQueries << gtype + " " + admission;
        // An admission without an entry reads as "True", so a test fills in just the admissions
        // that should answer otherwise.
        return clearance.value(admission, QStringLiteral("True"));
    }
    std::optional<QString> dischargeClearance(const QString &, const QString &department) override
    {
        // The first argument is ignored: the answer hangs on the department alone, and no entry
        // gives nullopt rather than an empty status.
        const auto found = discharged.find(department);
        return found == discharged.end() ? std::nullopt : std::optional(*found);
    }
    // Having an entry is what makes an item free, whatever its number: a code stored with count 0
    // is still free, while GetChargeCount gives 0 for it and for an absent code alike.
    bool IsFreeItem(const QString &, const QString &code) override { return chargeCounts.contains(code); }
    int GetChargeCount(const QString &, const QString &code) override { return chargeCounts.value(code); }
    // The number is trimmed before the search, so a padded one finds its row; keys in
    // patientClasses must therefore be stored without padding.
    QString GetPatientClass(const QString &hospNum) override { return patientClasses.value(hospNum.trimmed()); }

    QString GetRoomClass(const QString &admission) override { return roomClass.value(admission); }
    bool IsExamAllowedForPatient(QString &revenueID, const QString &code, const QString &) override
    {
        // revenueID is also an output: an empty one is replaced by defaultRevenue before the code
        // is checked, so the caller gets it even when the answer is a refusal.
        if (revenueID.isEmpty())
            revenueID = defaultRevenue;
        return !cashBasisRefused.contains(code);
    }
    Money GetNurseRequestAmount(const QString &, const QString &code, const QString &) override
    {
        return nurseAmounts.value(code);
    }
    bool IsICUPatient(const QString &admission) override { return icu.contains(admission); }
    QString CheckIfHMO(const QString &patient) override { return hmoClass.value(patient); }
    bool IsERPatient(const QString &patient) override { return er.contains(patient); }
    bool IsVelmoraPatient(const QString &patient) override { return sponsored.contains(patient); }
    bool HasAdmissionType(const QString &admission, const QString &type) override
    {
        // Without the contains check, an unknown admission would read as an empty string and so
        // match an empty type.
        return admissionTypes.contains(admission) && admissionTypes.value(admission) == type;
    }
    // A master row holding only RateF, when the test gave one.
    std::optional<pricing::RateRow> examMasterRow(pricing::ExamMaster master, const QString &code,
                                                  const QString &) override
    {
        // The key holds the master as an int, so a test must cast the enum the same way when it
        // fills masterRates. The same code under another master is a separate entry.
        const auto found = masterRates.find({int(master), code});
        if (found == masterRates.end())
            return std::nullopt;
        return pricing::RateRow{{QStringLiteral("RateF"), QVariant::fromValue(*found)}};
    }

    std::optional<pricing::RateRow> priceListRow(const QString &revenueID, const QString &itemID) override
    {
        // Runs before the search, so a broken connection throws even for an item that has a row; a
        // missing row is the separate nullopt answer.
        fail();
        const auto found = priceList.find({revenueID, itemID});
        return found == priceList.end() ? std::nullopt : std::optional(*found);
    }
    std::optional<pricing::RateRow> otherRevenueRow(const QString &sectionID, const QString &itemID) override
    {
        fail();
        const auto found = otherRevenue.find({sectionID, itemID});
        return found == otherRevenue.end() ? std::nullopt : std::optional(*found);
    }
    std::optional<bool> openQuantity(const QString &itemID, const QString &revenueID) override
    {
        // Three answers are possible: true, false, or nullopt when the pair has no entry. A stored
        // false is not the same as no row.
        const auto found = openQuantities.find({itemID, revenueID});
        return found == openQuantities.end() ? std::nullopt : std::optional(*found);
    }
    Money GetICURate(const QString &code, const QString &) override { return icuRates.value(code); }
    Money GetExamRateI(const QString &code) override
    {
        fail();
        return examRatesI.value(code);
    }
    QString GetBusinessClass(const QString &visit) override { return businessClasses.value(visit); }
    Money GetHMORate(const QString &code, const QString &letter) override { return hmoRates.value({code, letter}); }
    Money GetReaderFee(const QString &code, const QString &letter) override
    {
        fail();
        // A fee for the code and letter wins over the code's general fee, even when it is zero.
        // With ("X1", "A") at 50 in classReaderFees and "X1" at 80 in readerFees, letter A gives
        // 50 and letter B gives 80.
        const auto byClass = classReaderFees.find({code, letter});
        return byClass != classReaderFees.end() ? *byClass : readerFees.value(code);
    }
    Money GetProfessionalFee(const QString &code, const QString &) override { return pfFees.value(code); }
    bool GetExamFixRate(const QString &code, const QString &) override
    {
        // Has its own flag, so this look-up can fail while the rate queries still answer;
        // failRates does not affect it.
        if (failFixRate)
            throw std::runtime_error("connection lost");
        return fixedRates.contains(code);
    }
    void WarnIfAlreadyCharged(const QString &, const QString &, const QString &code, const QString &) override
    {
        chargeWarnings << code;
    }

    // Shares one list with the two other switch calls, each under its own prefix, so a test can
    // check the order in which they came.
    void LoadMarkupSetup(const QString &revenueID) override { switches << "markup " + revenueID; }
    // The session's department becomes the line's, or the department that owns a supply or
    // doctor-fee code, as the real switch makes it.
    void SetCurrentDepartment(const QString &revenueID) override
    {
        switches << "department " + revenueID;
        // A code without an owner becomes the current department itself. With "S1" owned by "D1",
        // switching to "S1" sets "D1", while the log line above still shows "S1".
        core::state().department.CurrentRevenueID = owners.value(revenueID, revenueID);
    }
    void LoadDepartmentSetup(const QString &revenueID) override { switches << "setup " + revenueID; }
    // The record read again from the department's row of `setupRows`, through the program's loader.
    void ReloadDepartmentSetup(const QString &revenueID) override
    {
        // Logged even when the department has no row; in that case the method returns early and
        // the setup in core::state() stays as it was.
        reloads << revenueID;
        const auto found = setupRows.find(revenueID);
        if (found == setupRows.end())
            return;
        // Every column of the record: one the row does not hold reads as NULL.
        QStringList columns;
        // One row is built beside the column names. Both lists grow by one in each pass of the
        // loop, which keeps every value under its own column.
        std::vector<QVariantList> rows(1);
        for (const security::SetupColumn &c : security::setupColumns()) {
            columns << QLatin1String(c.column);
            const auto value = found->constFind(QLatin1String(c.column));
            rows.front() << (value == found->constEnd() ? QVariant() : QVariant(*value));
        }
        security::SetupRow(db::Recordset(columns, rows), security::Unreadable::ReadsAsOff).load(core::state().setup);
    }

    QString CheckIfSpecialHMO(const QString &patientNumber) override { return specialHMO.value(patientNumber); }
    Money GetSpecialHMORate(const QString &itemCode, const QString &special) override
    {
        return specialRates.value({itemCode, special});
    }

    std::optional<QHash<QString, QString>> setupRow(const QString &revenueId) override
    {
        // Hands back the stored texts as they are and leaves core::state() alone, unlike
        // ReloadDepartmentSetup, which reads the same table.
        const auto found = setupRows.find(revenueId);
        return found == setupRows.end() ? std::nullopt : std::optional(*found);
    }
    std::optional<std::pair<QString, QString>> markUpOption(const QString &revenueId) override
    {
        const auto found = options.find(revenueId);
        return found == options.end() ? std::nullopt : std::optional(*found);
    }
    std::vector<QDate> fixedHolidays(bool inForceOnly) override
    {
        std::vector<QDate> dates;
        for (const Holiday &h : holidays) {
            // With inForceOnly false every holiday is returned; with true, those not in force are
            // dropped. The order of the test's list is kept.
            if (h.inForce || !inForceOnly)
                dates.push_back(h.date);
        }
        return dates;
    }
    std::optional<pricing::WardRequestMarks> wardRequest(const QString &requestNum) override
    {
        // Trimmed like the hospital number, so the keys of wardRequests must carry no padding.
        const auto found = wardRequests.find(requestNum.trimmed());
        return found == wardRequests.end() ? std::nullopt : std::optional(*found);
    }
    QDateTime serverNow() override { return now; }

    // The entries go by position and the fourth is null, so a change in the order of PricingPorts
    // must be followed here. They point at this object, which must outlive whatever uses them.
    pricing::PricingPorts ports() { return {this, this, this, nullptr, this, this}; }

    // A failing rate query, as a broken connection makes it.
    void fail() const
    {
        // Called first by the price list, other revenue, RateI and reader fee queries; the
        // remaining rate look-ups do not call it and answer even with the flag set.
        if (failRates)
            throw std::runtime_error("connection lost");
    }

    struct Holiday
    {
        QDate date;
        bool inForce;
    };
    // Feeds both setupRow and ReloadDepartmentSetup, so one entry changes the two answers
    // together.
    QHash<QString, QHash<QString, QString>> setupRows;      // department -> column -> text
    QStringList reloads;                                     // the departments whose setup record was read again
    QHash<QString, std::pair<QString, QString>> options;    // department -> value, operator
    std::vector<Holiday> holidays;
    QHash<QString, pricing::WardRequestMarks> wardRequests;
    // A fixed Monday at 10:00, so results do not depend on the day the tests run; a test that
    // needs a Sunday or another hour sets it.
    QDateTime now = QDateTime(QDate(2026, 12, 14), QTime(10, 0));

    QHash<QString, QString> specialHMO;                       // patient number -> special HMO
    QHash<QPair<QString, QString>, Money> specialRates;       // (item, special HMO) -> rate

    QHash<QString, QString> roomClass;                        // admission -> letter
    QSet<QString> cashBasisRefused;                           // codes the clearance refuses
    // Given to a line whose revenue code is empty when IsExamAllowedForPatient is asked.
    QString defaultRevenue;
    QHash<QString, Money> nurseAmounts;                       // code -> amount
    // The first set is searched by admission, the other two by patient.
    QSet<QString> icu, er, sponsored;                         // patients
    QHash<QString, QString> admissionTypes;                   // admission -> its type
    QHash<QPair<int, QString>, Money> masterRates;            // (master, code) -> RateF
    QHash<QString, QString> hmoClass;                         // patient -> class
    QHash<QPair<QString, QString>, pricing::RateRow> priceList;     // (revenue, item)
    QHash<QPair<QString, QString>, pricing::RateRow> otherRevenue;  // (section, item)
    // The item comes first here, the reverse of priceList; a pair filled in the wrong order is
    // simply not found.
    QHash<QPair<QString, QString>, bool> openQuantities;      // (item, revenue)
    QHash<QString, Money> icuRates, readerFees, pfFees;
    QHash<QString, Money> examRatesI;                         // code -> the master's RateI
    QHash<QString, QString> businessClasses;                  // visit -> business class
    QHash<QPair<QString, QString>, Money> hmoRates;           // (code, letter)
    QHash<QPair<QString, QString>, Money> classReaderFees;    // (code, letter), before readerFees
    // Codes whose rate is fixed; being in the set is the whole answer.
    QSet<QString> fixedRates;
    QStringList chargeWarnings;
    // Entries read "markup X", "department X" or "setup X", in the order of the calls.
    QStringList switches;
    QHash<QString, QString> owners;                           // revenue code -> its department
    bool failRates = false;
    bool failFixRate = false;   // the fixed-rate look-up alone fails

    QHash<QString, pricing::RevenueFound> revenues;           // code -> row
    // Changed by successful look-ups alone; before the first one, a failing code returns a default
    // row marked invalid.
    pricing::RevenueFound lastRevenue;
    QHash<QString, pricing::DoctorFound> doctors;             // code -> doctor
    QStringList doctorLookups;
    QHash<QString, QString> clearance;                        // admission -> clearance value
    QStringList clearanceQueries;
    QHash<QString, QString> discharged;                       // department -> RecordStatus
    QHash<QString, int> chargeCounts;                         // free item -> count
    QHash<QString, QString> patientClasses;                   // hospital number -> class
};
