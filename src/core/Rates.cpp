/*
 * Looks up prices and charge flags of an exam or item in the price list, the exam masters, the
 * socialized price table and stored procedures. The lettered prices go through letterColumn, which
 * builds a column name from a family and a rate letter; the amount is then read from that column
 * of the fetched row. GetExamFixRate differs in that it loads the program-wide exam record, which
 * other code shares. Database errors are left to the caller.
 */
#include "core/Rates.h"
#include "core/ExamMasters.h"
#include "core/PatientClass.h"
#include "core/State.h"
#include "core/clsLoadExam.h"

#include "platform/db/Connection.h"

#include <algorithm>
#include <limits>

namespace {

// The site whose HMO prices are kept in the hospital exam masters.
const QString SiteWithMasterHMORates = QStringLiteral("PYV");

// The column of the family for the letter: A to N exactly, any other letter column A.
QString letterColumn(const QString &family, const QString &rateLetter)
{
    // The size is tested first because an empty text has no first character. "ReaderFee" with "C"
    // gives ReaderFeeC; with "O", "c" or "AB" it gives ReaderFeeA. The range also limits the names
    // that can be built to fourteen for each family.
    const bool known = rateLetter.size() == 1 && rateLetter[0] >= QLatin1Char('A') && rateLetter[0] <= QLatin1Char('N');
    return family + (known ? rateLetter : QStringLiteral("A"));
}

Money fromPriceList(const QString &revenueId, const QString &itemCode, const QString &family,
                    const QString &rateLetter)
{
    // The whole row is fetched because the column is chosen afterwards from the letter, so one
    // query serves each family.
    const db::Recordset rs = core::db().query("SELECT * FROM radiology.tbBillExamListing "
                                              "WHERE ItemID = :item AND RevenueID = :revenue",
                                              {{":item", itemCode}, {":revenue", revenueId}});
    return rs.empty() ? Money() : rs.money(0, letterColumn(family, rateLetter));
}

db::Recordset examMasterRow(const QString &revenueId, const QString &examCode)
{
    // The revenue code chooses which master is read, and is passed again for the row look-up
    // itself.
    return core::ExamMaster::of(revenueId).row(core::db(), revenueId, examCode);
}

db::Recordset priceListFlag(const QString &column, const QString &revenueID, const QString &itemCode)
{
    // The column name is one of this file's own.
    return core::db().query(QStringLiteral("SELECT %1 FROM radiology.tbBillExamListing "
                                           "WHERE RevenueID = :revenue AND ItemID = :item").arg(column),
                            {{":revenue", revenueID}, {":item", itemCode}});
}

bool priceListFlagIsSet(const QString &column, const QString &revenueID, const QString &itemCode)
{
    const db::Recordset rs = priceListFlag(column, revenueID, itemCode);
    // Only the text "1" sets a flag; an item that is not listed has none set. The column name must
    // be the same in the query and here.
    return !rs.empty() && rs.text(0, column) == QLatin1String("1");
}

} // namespace

namespace ModFunc {

Money GetReaderFee(const core::DepartmentContext &department, const QString &itemCode, const QString &rateLetter,
                   bool hmo)
{
    // The HMO mark changes the family and leaves the letter alone: "B" reads HMOReaderFeeB instead
    // of ReaderFeeB.
    return fromPriceList(department.revenueId, itemCode, hmo ? QStringLiteral("HMOReaderFee") : QStringLiteral("ReaderFee"), rateLetter);
}

Money GetProfessionalFee(const core::DepartmentContext &department, const QString &itemCode,
                         const QString &rateLetter)
{
    return fromPriceList(department.revenueId, itemCode, QStringLiteral("ProfFee"), rateLetter);
}

Money GetHMORate(const core::DepartmentContext &department, const QString &itemCode, const QString &rateLetter)
{
    // Both sources use the same HMORate column names, so a column added or renamed in the price
    // list must match in the exam master too.
    if (department.siteCode != SiteWithMasterHMORates)
        return fromPriceList(department.revenueId, itemCode, QStringLiteral("HMORate"), rateLetter);
    const db::Recordset rs = examMasterRow(department.revenueId, itemCode);
    return rs.empty() ? Money() : rs.money(0, letterColumn(QStringLiteral("HMORate"), rateLetter));
}

Money GetSocializedPrice(const QString &itemCode, const QString &locationCode, const QString &patientNumber,
                         const QString &roomClass)
{
    // Location, item and room class must all match. There is no fallback to another class, so a
    // class without its own row is priced at zero.
    const db::Recordset rs = core::db().query("SELECT SellingPriceIn, SellingPriceOut FROM inventory.tbInvSocialize "
                                              "WHERE LocationID = :location AND ItemID = :item AND RoomClassID = :class",
                                              {{":location", locationCode.trimmed()},
                                               {":item", itemCode.trimmed()},
                                               {":class", roomClass.trimmed()}});
    if (rs.empty())
        return {};
    // The form of the number alone decides: "20731" reads SellingPriceIn and "20731B" reads
    // SellingPriceOut. Whether the patient is on file is not checked.
    return rs.money(0, core::isAdmissionNumber(patientNumber) ? "SellingPriceIn" : "SellingPriceOut");
}

bool GetExamFixRate(const QString &examCode, const QString &revenueID)
{
    // This is a reference to the shared record and not a copy. Loading replaces the exam it held,
    // so a caller must not count on its earlier contents after this call.
    clsLoadExam &record = core::examRecord();
    record.LoadExamOf(revenueID, examCode);
    // A miss leaves the shared record holding the exam loaded before; its flag is not this exam's.
    return record.Found() && record.FixRate();
}

QString GetExecutivePackage(const QString &idNum)
{
    const db::Recordset rs = core::db().call("build_file.sp_Build_GetExecutivePackage", {idNum});
    return rs.empty() ? QString() : rs.text(0, "Package");
}

} // namespace ModFunc

namespace StoredProcs {

Money GetICURate(const core::DepartmentContext &department, const QString &examCode, const QString &,
                 const QString &hmoClass)
{
    const db::Recordset rs = examMasterRow(department.revenueId, examCode);
    if (rs.empty())
        return {};
    // Any class other than "P", empty text included, reads the ordinary ICU rate.
    return rs.money(0, hmoClass == QLatin1String("P") ? "HMOICURate" : "ICURate");
}

Money GetExamRateI(const core::DepartmentContext &department, const QString &examCode, const QString &)
{
    const db::Recordset rs = examMasterRow(department.revenueId, examCode);
    return rs.empty() ? Money() : rs.money(0, "RateI");
}

Money GetSpecialHMORate(const core::DepartmentContext &department, const QString &itemCode,
                        const QString &specialHMO)
{
    // The values are passed by position: the item, then the department's revenue code, then the
    // special HMO code.
    const db::Recordset rs =
        core::db().call("radiology.Radio_SpecialHMORates", {itemCode, department.revenueId, specialHMO});
    // A NULL rate is no agreed price, which callers read as 0.
    return rs.empty() ? Money() : rs.money(0, "Rate");
}

bool IsFreeItem(const QString &revenueID, const QString &itemCode)
{
    return priceListFlagIsSet(QStringLiteral("isFreeItem"), revenueID, itemCode);
}

qint16 GetChargeCount(const QString &revenueID, const QString &itemCode)
{
    const db::Recordset rs = priceListFlag(QStringLiteral("ChargeCount"), revenueID, itemCode);
    // A caller cannot tell an item that is not listed from one with a stored count of 0.
    if (rs.empty())
        return 0;
    // Clamping comes before the narrowing cast: a stored 40000 becomes 32767, where the cast alone
    // would wrap it to -25536.
    return qint16(std::clamp<qint64>(rs.integer(0, "ChargeCount"), std::numeric_limits<qint16>::min(),
                                     std::numeric_limits<qint16>::max()));
}

bool IsEmailCharge(const QString &revenueID, const QString &itemCode)
{
    return priceListFlagIsSet(QStringLiteral("isEmailCharge"), revenueID, itemCode);
}

} // namespace StoredProcs
