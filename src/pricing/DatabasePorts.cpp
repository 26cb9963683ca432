/*
 * Gives pricing code its answers from the database. Many methods pass straight on to the shared
 * lookups, adding the current department where a lookup takes one; others run a query or procedure
 * and turn the first row into plain values. Where a method returns an optional, an empty one means
 * that nothing was found, which callers must keep apart from a row holding an empty or zero value.
 */
#include "pricing/DatabasePorts.h"

#include "core/DepartmentContext.h"
#include "core/DepartmentDefaults.h"
#include "core/DepartmentSwitch.h"
#include "core/AccountLookups.h"
#include "core/PatientClass.h"
#include "core/Rates.h"
#include "core/RequestChecks.h"
#include "core/PatientLookups.h"
#include "core/State.h"
#include "lookups/clsRadioRevenueCode.h"
#include "lookups/clsRadiologist.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "security/DepartmentSetup.h"

namespace pricing {

QString DatabasePorts::CheckIfSpecialHMO(const QString &patientNumber)
{
    return StoredProcs::CheckIfSpecialHMO(patientNumber);
}

Money DatabasePorts::GetSpecialHMORate(const QString &itemCode, const QString &specialHMO)
{
    // The current department is read at the moment of the call, here and in the other rate lookups
    // that pass it, so a change of department has to come before the rate is asked for.
    return StoredProcs::GetSpecialHMORate(core::DepartmentContext::current(), itemCode, specialHMO);
}

QString DatabasePorts::GetRoomClass(const QString &admission)
{
    return ModFunc::GetRoomClass(admission);
}

// revenueID is a non-const reference handed straight on, so the caller must be ready for its own
// variable to come back changed.
bool DatabasePorts::IsExamAllowedForPatient(QString &revenueID, const QString &code, const QString &admission)
{
    return ModFunc::IsExamAllowedForPatient(core::DepartmentContext::current(), revenueID, code, admission);
}

Money DatabasePorts::GetNurseRequestAmount(const QString &admission, const QString &code, const QString &revenueID)
{
    return ModFunc::GetNurseRequestAmount(admission, code, revenueID);
}

bool DatabasePorts::IsICUPatient(const QString &admission)
{
    // The lookup answers in text. Only the exact spelling "True" counts; other text, an empty one
    // included, means no.
    return StoredProcs::IsICUPatient(admission) == QLatin1String("True");
}

QString DatabasePorts::CheckIfHMO(const QString &patientNumber)
{
    return StoredProcs::CheckIfHMO(patientNumber);
}

bool DatabasePorts::IsERPatient(const QString &patientNumber)
{
    return StoredProcs::IsERPatient(patientNumber);
}

bool DatabasePorts::IsVelmoraPatient(const QString &patientNumber)
{
    return StoredProcs::IsVelmoraPatient(patientNumber);
}

bool DatabasePorts::HasAdmissionType(const QString &admission, const QString &type)
{
    // The answer is whether a row matches both conditions, so an unknown admission and an
    // admission of another type both give false.
    return !core::db()
                .query("SELECT AdmissionTypeID FROM patient_data.tbPatient2 WHERE IDNum = :idnum "
                       "AND AdmissionTypeID = :type",
                       {{":idnum", admission}, {":type", type}})
                .empty();
}

QString DatabasePorts::GetBusinessClass(const QString &visit)
{
    // The number is trimmed so that a padded one finds the same visit. No row gives empty text,
    // not an error.
    const db::Recordset rs = core::db().query("SELECT radiology.fn_GetBusinessClass(:idnum) AS Class",
                                              {{":idnum", visit.trimmed()}});
    return rs.empty() ? QString() : rs.text(0, "Class");
}

namespace {

// The first row's rates under the engine's column names, whatever case the backend gives them.
std::optional<RateRow> rateRow(const db::Recordset &rs, const QStringList &prefixes)
{
    // No row at all is kept apart from a row whose rates are null: the caller gets nullopt here,
    // and a filled map of empty values there.
    if (rs.empty())
        return std::nullopt;
    RateRow row;
    // Builds the names from prefix and letter, RateA to RateO, 15 for each prefix. A price list
    // row asked for with two prefixes therefore yields 30 entries.
    for (const QString &prefix : prefixes) {
        for (char letter = 'A'; letter <= 'O'; ++letter) {
            const QString column = prefix + QLatin1Char(letter);
            const QVariant value = rs.value(0, column);
            // A null from the database can still carry a type; it is stored as an invalid
            // QVariant, so the key is present and its value is plainly empty.
            row.insert(column, value.isNull() ? QVariant() : value);
        }
    }
    return row;
}

} // namespace

std::optional<RateRow> DatabasePorts::priceListRow(const QString &revenueID, const QString &itemID)
{
    // The price list is the one table read with the HMORate prefix as well; rows from the others
    // hold only the Rate columns, so code that needs an HMO rate must not expect it there.
    return rateRow(core::db().query("SELECT * FROM radiology.tbBillExamListing WHERE RevenueID = :revenue "
                                    "AND ItemID = :item",
                                    {{":revenue", revenueID}, {":item", itemID}}),
                   {QStringLiteral("Rate"), QStringLiteral("HMORate")});
}

std::optional<RateRow> DatabasePorts::otherRevenueRow(const QString &sectionID, const QString &itemID)
{
    return rateRow(core::db().query("SELECT * FROM build_file.tbCoOtherRevenue WHERE OtherSectionID = :section "
                                    "AND OtherRevenueID = :item",
                                    {{":section", sectionID}, {":item", itemID}}),
                   {QStringLiteral("Rate")});
}

std::optional<RateRow> DatabasePorts::examMasterRow(ExamMaster master, const QString &code, const QString &sectionID)
{
    // The three exam tables are searched by code alone, and sectionID plays no part in them. Other
    // revenue needs both values, so it leaves the switch and shares the query of otherRevenueRow.
    switch (master) {
    case ExamMaster::CT:
        return rateRow(core::db().query("SELECT * FROM build_file.tbCoCTExam WHERE CTExamID = :code", {{":code", code}}),
                       {QStringLiteral("Rate")});
    case ExamMaster::XRay:
        return rateRow(core::db().query("SELECT * FROM build_file.tbCoXrayExam WHERE XrayExamID = :code",
                                        {{":code", code}}),
                       {QStringLiteral("Rate")});
    case ExamMaster::Ultrasound:
        return rateRow(core::db().query("SELECT * FROM build_file.tbCoUltraExam WHERE UltraExamID = :code",
                                        {{":code", code}}),
                       {QStringLiteral("Rate")});
    case ExamMaster::OtherRevenue:
        break;
    }
    return otherRevenueRow(sectionID, code);
}

std::optional<bool> DatabasePorts::openQuantity(const QString &itemID, const QString &revenueID)
{
    // COALESCE makes a null setting read as '0', so an item without one is not open. An item
    // missing from the price list gives nullopt instead of false.
    const db::Recordset rs = core::db().query(
        "SELECT COALESCE(OpenQuantity, '0') AS OpenQuantity FROM radiology.tbBillExamListing "
        "WHERE ItemID = :item AND RevenueID = :revenue",
        {{":item", itemID}, {":revenue", revenueID}});
    if (rs.empty())
        return std::nullopt;
    const QString open = rs.text(0, "OpenQuantity").trimmed();
    // The flag may arrive as a number or as a word: "0", "False" and "FALSE" are not open, while
    // "1" and "True" are.
    return !(open == QLatin1String("0") || open.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0);
}

Money DatabasePorts::GetICURate(const QString &code, const QString &hmoClass)
{
    // The rate column is fixed here and in GetExamRateI, unlike the lookups below that take a rate
    // letter from the caller.
    return StoredProcs::GetICURate(core::DepartmentContext::current(), code, QStringLiteral("ICURate"), hmoClass);
}

Money DatabasePorts::GetExamRateI(const QString &code)
{
    return StoredProcs::GetExamRateI(core::DepartmentContext::current(), code, QStringLiteral("RateI"));
}

Money DatabasePorts::GetHMORate(const QString &code, const QString &rateLetter)
{
    return ModFunc::GetHMORate(core::DepartmentContext::current(), code, rateLetter);
}

Money DatabasePorts::GetReaderFee(const QString &code, const QString &rateLetter)
{
    return ModFunc::GetReaderFee(core::DepartmentContext::current(), code, rateLetter, false);
}

Money DatabasePorts::GetProfessionalFee(const QString &code, const QString &rateLetter)
{
    return ModFunc::GetProfessionalFee(core::DepartmentContext::current(), code, rateLetter);
}

bool DatabasePorts::GetExamFixRate(const QString &code, const QString &revenueID)
{
    return ModFunc::GetExamFixRate(code, revenueID);
}

void DatabasePorts::WarnIfAlreadyCharged(const QString &admission, const QString &revenueID, const QString &code,
                                         const QString &description)
{
    StoredProcs::WarnIfAlreadyCharged(admission, revenueID, code, description);
}

void DatabasePorts::LoadMarkupSetup(const QString &revenueID)
{
    StoredProcs::LoadMarkupSetup(revenueID);
}

void DatabasePorts::SetCurrentDepartment(const QString &revenueID)
{
    StoredProcs::SetCurrentDepartment(revenueID);
}

void DatabasePorts::LoadDepartmentSetup(const QString &revenueID)
{
    StoredProcs::LoadDepartmentSetup(revenueID);
}

void DatabasePorts::ReloadDepartmentSetup(const QString &revenueID)
{
    security::reloadDepartmentSetup(revenueID);
}

std::optional<QHash<QString, QString>> DatabasePorts::setupRow(const QString &revenueId)
{
    const db::Recordset rs = core::db().call("radiology.Sp_RadioSetup", {QStringLiteral("1"), revenueId});
    if (rs.empty())
        return std::nullopt;
    // The keys are the column names as the recordset spells them. QHash compares case, so a reader
    // of this map must use the same spelling.
    QHash<QString, QString> row;
    for (const QString &column : rs.columns())
        row.insert(column, rs.text(0, column));
    return row;
}

std::optional<std::pair<QString, QString>> DatabasePorts::markUpOption(const QString &revenueId)
{
    // A department may have several rows; ordering by ID before the limit makes the lowest ID win
    // each time, where the limit alone would leave the choice to the database.
    const db::Recordset rs = core::db().query(
        "SELECT Markup, Operator FROM radiology.tbRadioMarkUpOptions WHERE DepartmentID = :department "
        "ORDER BY ID LIMIT 1",
        {{":department", revenueId}});
    if (rs.empty())
        return std::nullopt;
    return std::pair{rs.text(0, "Markup"), rs.text(0, "Operator")};
}

std::vector<QDate> DatabasePorts::fixedHolidays(bool inForceOnly)
{
    // The :all value switches the Status test off. With inForceOnly true it is 0 and only rows of
    // Status '1' pass; with false it is 1 and the test holds for every row. Null dates are left
    // out, so each row has a date to give. The dates keep their year, which isHoliday compares
    // too.
    const db::Recordset rs = core::db().query(
        "SELECT HolidayDate FROM build_file.tbcoHolidays WHERE isFixed = '1' "
        "AND (Status = '1' OR :all = 1) AND HolidayDate IS NOT NULL ORDER BY HolidayID",
        {{":all", inForceOnly ? 0 : 1}});
    std::vector<QDate> dates;
    for (int r = 0; r < rs.count(); ++r)
        dates.push_back(rs.date(r, "HolidayDate"));
    return dates;
}

std::optional<WardRequestMarks> DatabasePorts::wardRequest(const QString &requestNum)
{
    // The request number is trimmed for the search and the lowest ID wins among several rows. The
    // marks are not trimmed or changed here, and statMarks compares them exactly, so "Y" counts as
    // STAT and "y" does not.
    const db::Recordset rs = core::db().query(
        "SELECT Stat, StationID FROM station.tbNurseCommunicationFile WHERE RequestNum = :request ORDER BY ID LIMIT 1",
        {{":request", requestNum.trimmed()}});
    if (rs.empty())
        return std::nullopt;
    return WardRequestMarks{rs.text(0, "Stat"), rs.text(0, "StationID")};
}

RevenueFound DatabasePorts::ValidateRevenueCode(const QString &code)
{
    // Validate leaves what it found in the shared object, so the values must be read straight
    // after it, before another lookup uses the same object. They are returned even when the code
    // is not valid; callers have to test the first value before using the rest.
    clsRadioRevenueCode &revenue = clsRadioRevenueCode::shared();
    const bool valid = revenue.Validate(code);
    return {valid, revenue.RevenueID, revenue.Revenue, revenue.LocationID, revenue.InventoryCode};
}

std::optional<DoctorFound> DatabasePorts::ValidateDoctor(const QString &criteria)
{
    // A new object for each call, so nothing from an earlier search can show through. A failed
    // search returns no doctor at all rather than one with empty names.
    clsRadiologist doctor;
    if (!doctor.Validate(criteria))
        return std::nullopt;
    return DoctorFound{doctor.DoctorID, doctor.LastName, doctor.FirstName};
}

QString DatabasePorts::departmentClearance(const QString &gtype, const QString &admission)
{
    return ModFunc::DepartmentClearanceValue(gtype, admission);
}

std::optional<QString> DatabasePorts::dischargeClearance(const QString &admission, const QString &department)
{
    // No row gives nullopt, which is a different answer from a row whose RecordStatus is empty.
    const db::Recordset rs = core::db().call("radiology.Radio_CheckClearance", {admission, department});
    if (rs.empty())
        return std::nullopt;
    return rs.text(0, "RecordStatus");
}

bool DatabasePorts::IsFreeItem(const QString &revenueID, const QString &code)
{
    return StoredProcs::IsFreeItem(revenueID, code);
}

int DatabasePorts::GetChargeCount(const QString &revenueID, const QString &code)
{
    return StoredProcs::GetChargeCount(revenueID, code);
}

QString DatabasePorts::GetPatientClass(const QString &hospNum)
{
    return ModFunc::GetPatientClass(hospNum.trimmed());
}

QDateTime DatabasePorts::serverNow()
{
    // Taken from the connection; do not mix it with QDateTime::currentDateTime, which reads the
    // workstation's own clock.
    return core::db().serverNow();
}

} // namespace pricing
