/*
 * Checks the look-ups that read fees, HMO prices, ICU rates, socialized prices and price-list
 * flags for an exam or item. The fixture puts one XR price-list row in place, with amounts that
 * reveal which column was read, and the tests add rows for other tables and departments. Most
 * calls receive their department as an argument, and two tests set a different or misleading
 * current department to prove that it is ignored. NULL amounts and missing rows are expected to
 * read as zero throughout, with no fallback to a neighbouring column.
 */
#include "core/Rates.h"
#include "core/State.h"

#include "support/RowsInPlace.h"
#include "support/SessionDatabase.h"

#include <gtest/gtest.h>

namespace {

// A price-list row whose amount for letter i of each family is base + i: ReaderFee 100 +,
// HMOReaderFee 200 +, ProfFee 300 +, HMORate 400 +.
demo::Row priceListRow(const char *revenue, const char *item)
{
    demo::Row row{{"RevenueID", revenue}, {"ItemID", item}};
    // The bases lie 100 apart and the fourteen letters add at most 13, so an amount names its
    // column: 203 can only be HMOReaderFee plus D (200 + 3).
    const std::pair<const char *, int> families[] = {{"ReaderFee", 100}, {"HMOReaderFee", 200}, {"ProfFee", 300}, {"HMORate", 400}};
    for (const auto &[family, base] : families)
        for (char letter = 'A'; letter <= 'N'; ++letter)
            row.emplace_back(QLatin1String(family) + QLatin1Char(letter), pesos(base + (letter - 'A')));
    return row;
}

class DbRates : public DbSessionTest
{
protected:
    DbRates()
    {
        demo::Row row = priceListRow("XR", "XR001");
        // Column O exists in this family with its own amount, so the expected 400 for letter "O"
        // proves that the look-up goes to column A and not to this 499.
        row.emplace_back("HMORateO", pesos(499));
        insert("radiology.tbBillExamListing", row);
        // There is no WHERE clause, but XR001 is the sole row at this point. Price-list rows that
        // tests insert later keep their ProfFeeC.
        putInPlace(db(), "UPDATE radiology.tbBillExamListing SET ProfFeeC = NULL");
    }

    // Leaves the site code at its default, which sends GetHMORate to the price list and not to an
    // exam master.
    const core::DepartmentContext xray{.revenueId = "XR"};
};

TEST_F(DbRates, LetterLookUpsReadTheFamilyColumnOfTheLetter)
{
    enum Family { Reader, HMOReader, Prof, HMORate };
    struct Case
    {
        Family family;
        const char *item;
        const char *letter;
        double expected;
    };
    // The letter must be exactly one capital from A to N. Anything else, including "AB" and the
    // untrimmed " B", reads column A, so the Reader result is 100. An item without a row gives 0
    // in all four families.
    const Case cases[] = {
        {Reader, "XR001", "A", 100}, {Reader, "XR001", "B", 101}, {Reader, "XR001", "N", 113},
        {Reader, "XR001", "b", 100},   // lower case is no letter of the family: column A
        {Reader, "XR001", "O", 100},   // O has exam prices but no fee column
        {Reader, "XR001", "", 100},    {Reader, "XR001", "AB", 100}, {Reader, "XR001", " B", 100},
        {HMOReader, "XR001", "D", 203}, {Reader, "XR001", "D", 103},
        {Prof, "XR001", "C", 0},       // a NULL amount is 0, not the column-A amount
        {Prof, "XR001", "c", 300},     {Prof, "XR001", "K", 310},
        {HMORate, "XR001", "K", 410},  {HMORate, "XR001", "O", 400},
        {Reader, "XR999", "B", 0},     {HMOReader, "XR999", "B", 0}, {Prof, "XR999", "B", 0}, {HMORate, "XR999", "B", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("family %1, %2, letter '%3'").arg(c.family).arg(c.item, c.letter).toStdString());
        Money fee;
        switch (c.family) {
        case Reader: fee = ModFunc::GetReaderFee(xray, c.item, c.letter, false); break;
        // The last argument selects the HMO fee columns: for letter D it makes the difference
        // between 103 and 203.
        case HMOReader: fee = ModFunc::GetReaderFee(xray, c.item, c.letter, true); break;
        case Prof: fee = ModFunc::GetProfessionalFee(xray, c.item, c.letter); break;
        case HMORate: fee = ModFunc::GetHMORate(xray, c.item, c.letter); break;
        }
        EXPECT_EQ(fee, Money::fromDouble(c.expected));
    }
}

TEST_F(DbRates, LetterLookUpsReadTheGivenDepartmentsPriceList)
{
    core::state().department.CurrentRevenueID = "XR";   // not read: the department is given
    const core::DepartmentContext ct{.revenueId = "CT"};
    // Reading XR from the shared state would give 100 here and 400 below. CT has no row for the
    // item, so both must be zero.
    EXPECT_EQ(ModFunc::GetReaderFee(ct, "XR001", "A", false), Money());
    EXPECT_EQ(ModFunc::GetHMORate(ct, "XR001", "A"), Money());
}

TEST_F(DbRates, HMOPriceComesFromTheExamMasterAtOneSite)
{
    // The amounts differ by table, so the result shows its source: 901 for the XR exam master, 801
    // for the other-revenue master, 401 for the price list.
    insert("build_file.tbCoXrayExam", {{"XrayExamID", "XR001"}, {"HMORateA", pesos(900)}, {"HMORateB", pesos(901)}});
    // This master is keyed by section as well as by item, which is why the same item id can stand
    // for an MR exam.
    insert("build_file.tbCoOtherRevenue",
           {{"OtherSectionID", "MR"}, {"OtherRevenueID", "XR001"}, {"HMORateA", pesos(800)}, {"HMORateB", pesos(801)}});
    // Gives MR a price-list row too, so that the "DEMO" site has 401 to find there.
    insert("radiology.tbBillExamListing", priceListRow("MR", "XR001"));
    struct Case
    {
        const char *site;
        const char *revenue;
        double expected;
    };
    // Site "PYV" reads the master that belongs to the department, while "DEMO" reads the price
    // list for both. Letter B is looked up in each case, hence 901 and not 900.
    const Case cases[] = {{"PYV", "XR", 901}, {"PYV", "MR", 801}, {"DEMO", "XR", 401}, {"DEMO", "MR", 401}};
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.site, c.revenue).toStdString());
        EXPECT_EQ(ModFunc::GetHMORate({.revenueId = c.revenue, .siteCode = c.site}, "XR001", "B"),
                  Money::fromDouble(c.expected));
    }
}

TEST_F(DbRates, ICUAndEmergencyRatesComeFromTheDepartmentsExamMaster)
{
    // ICURate and HMOICURate differ, so the result shows which was taken, and RateI carries half a
    // peso to check that cents survive.
    insert("build_file.tbCoUltraExam", {{"UltraExamID", "US001"}, {"ICURate", pesos(2860)}, {"HMOICURate", pesos(2640)},
                                        {"RateI", pesos(2640.5)}});
    // HMOICURate is NULL beside a filled ICURate, so a fallback from one to the other would show
    // up as 14300.
    insert("build_file.tbCoOtherRevenue", {{"OtherSectionID", "RI"}, {"OtherRevenueID", "RI001"}, {"ICURate", pesos(14300)},
                                           {"HMOICURate", QVariant()}, {"RateI", QVariant()}});
    struct Case
    {
        const char *revenue;
        const char *exam;
        const char *hmoClass;
        const char *icu;
        const char *rateI;
    };
    // Class "P", matched exactly, switches from ICURate to HMOICURate: US001 gives 2640.00 for "P"
    // but 2860.00 for "p" or no class. For RI001 the HMO column is NULL, and the result is 0.00,
    // not the ordinary 14300.00.
    const Case cases[] = {
        {"US", "US001", "P", "2640.00", "2640.50"}, {"US", "US001", "p", "2860.00", "2640.50"},
        {"US", "US001", "", "2860.00", "2640.50"},
        {"RI", "RI001", "P", "0.00", "0.00"},        // NULL reads 0
        {"RI", "RI001", "C", "14300.00", "0.00"},    {"US", "US999", "P", "0.00", "0.00"},
        {"CT", "US001", "", "0.00", "0.00"},         // another department's master does not hold it
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 class '%3'").arg(c.revenue, c.exam, c.hmoClass).toStdString());
        const core::DepartmentContext department{.revenueId = c.revenue};
        // The column name passed is the ordinary one even for HMO patients. The class argument
        // makes the function read the HMO column instead.
        EXPECT_EQ(StoredProcs::GetICURate(department, c.exam, "ICURate", c.hmoClass).toString(), c.icu);
        EXPECT_EQ(StoredProcs::GetExamRateI(department, c.exam, "RateI").toString(), c.rateI);
    }
}

TEST_F(DbRates, SocializedPriceByPatientKind)
{
    // The two prices differ, so 418 or 459.80 shows whether the patient was taken as admitted or
    // not.
    insert("inventory.tbInvSocialize", {{"LocationID", "20"}, {"ItemID", "SUP001"}, {"RoomClassID", "B"},
                                        {"SellingPriceIn", pesos(418)}, {"SellingPriceOut", pesos(459.8)}});
    // The out-patient price of 10 is there to catch a fallback: an admission must get 0 from the
    // NULL in-patient price.
    insert("inventory.tbInvSocialize", {{"LocationID", "20"}, {"ItemID", "SUP002"}, {"RoomClassID", "B"},
                                        {"SellingPriceIn", QVariant()}, {"SellingPriceOut", pesos(10)}});
    struct Case
    {
        const char *item;
        const char *location;
        const char *patient;
        const char *roomClass;
        double expected;
    };
    // A numeric patient number, padded or not, selects SellingPriceIn; a number with letters or a
    // blank one selects SellingPriceOut. Location, item and room class must all match a row, so
    // class C gives 0.
    const Case cases[] = {
        {"SUP001", "20", "2400001", "B", 418},       // an admission: digits only
        {"SUP001", "20", " 2400001 ", "B", 418},
        {"SUP001", "20", "24001OP", "B", 459.8},     // an out-patient registration ends in a letter
        {"SUP001", "20", "", "B", 459.8},
        {" SUP001 ", " 20 ", "2400001", " B ", 418}, // the keys are trimmed
        {"SUP001", "20", "2400001", "C", 0},
        {"SUP002", "20", "2400001", "B", 0},         // NULL price
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 '%2' class %3").arg(c.item, c.patient, c.roomClass).toStdString());
        EXPECT_EQ(ModFunc::GetSocializedPrice(c.item, c.location, c.patient, c.roomClass), Money::fromDouble(c.expected));
    }
}

TEST_F(DbRates, PriceListFlagsAreSetOnlyByOne)
{
    // Flags count as set for "1" alone, so "Y", "0" and NULL are all false. The count is a 16-bit
    // value: 40000 is capped at 32767 instead of wrapping round, NULL becomes 0 and -2 stays
    // negative.
    const struct { const char *item; QVariant flag; QVariant count; bool set; qint16 expectedCount; } cases[] = {
        {"F1", "1", 3, true, 3}, {"F2", "Y", QVariant(), false, 0}, {"F3", QVariant(), 40000, false, 32767},
        {"F4", "0", -2, false, -2},
    };
    for (const auto &c : cases)
        insert("radiology.tbBillExamListing", {{"RevenueID", "XR"}, {"ItemID", c.item}, {"isFreeItem", c.flag},
                                               {"isEmailCharge", c.flag}, {"ChargeCount", c.count}});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(StoredProcs::IsFreeItem("XR", c.item), c.set);
        EXPECT_EQ(StoredProcs::IsEmailCharge("XR", c.item), c.set);
        EXPECT_EQ(StoredProcs::GetChargeCount("XR", c.item), c.expectedCount);
        // The same item under another department must not be found, which matters for F1, whose XR
        // flag is set.
        EXPECT_FALSE(StoredProcs::IsFreeItem("CT", c.item));
    }
    EXPECT_FALSE(StoredProcs::IsEmailCharge("XR", "NONE"));
    EXPECT_EQ(StoredProcs::GetChargeCount("XR", "NONE"), 0);
}

TEST_F(DbRates, SpecialHMORateOfTheCurrentDepartment)
{
    insert("radiology.tbRadioSpecialHMORates", {{"SpecialHMO", "PREMIER"}, {"RevenueID", "XR"}, {"ItemID", "XR001"},
                                                {"Rate", pesos(380.5)}});
    // A row with a NULL rate gives the same zero as no row, so callers cannot tell the two apart
    // by the amount.
    insert("radiology.tbRadioSpecialHMORates", {{"SpecialHMO", "PREMIER"}, {"RevenueID", "XR"}, {"ItemID", "XR002"},
                                                {"Rate", QVariant()}});
    EXPECT_EQ(StoredProcs::GetSpecialHMORate(xray, "XR001", "PREMIER").toString(), "380.50");
    EXPECT_EQ(StoredProcs::GetSpecialHMORate(xray, "XR002", "PREMIER").toString(), "0.00");   // NULL: no agreed price
    // Rate rows are matched on HMO, department and item together: changing just the HMO here, or
    // just the department below, loses the 380.50.
    EXPECT_EQ(StoredProcs::GetSpecialHMORate(xray, "XR001", "OTHER").toString(), "0.00");
    EXPECT_EQ(StoredProcs::GetSpecialHMORate({.revenueId = "CT"}, "XR001", "PREMIER").toString(), "0.00");
}

TEST_F(DbRates, ExecutivePackageOfAnAdmission)
{
    // The look-up goes from the admission's PackageID to this row and returns the package's text,
    // not its id.
    insert("build_file.tbCoAdmPackage", {{"PackageID", "PK01"}, {"Package", "EXECUTIVE CHECK-UP PACKAGE"}});
    insert("patient_data.tbPatient", {{"IDNum", "2400002"}, {"PackageID", "PK01"}});
    // An admission without a package and a number with no admission both end in empty text.
    insert("patient_data.tbPatient", {{"IDNum", "2400001"}, {"PackageID", QVariant()}});
    EXPECT_EQ(ModFunc::GetExecutivePackage("2400002"), "EXECUTIVE CHECK-UP PACKAGE");
    EXPECT_EQ(ModFunc::GetExecutivePackage("2400001"), "");
    EXPECT_EQ(ModFunc::GetExecutivePackage("2499999"), "");
}

TEST_F(DbRates, ExamFixRateOfTheGivenDepartmentsExam)
{
    core::state().department.CurrentRevenueID = "CT";   // not read: the department is given
    // The marks cover both letters, lower case, empty and NULL, because "N" in capitals is the one
    // mark that yields false: "n", empty text and NULL all count as fixed.
    const std::pair<const char *, QVariant> exams[] = {{"N1", "N"}, {"Y1", "Y"}, {"L1", "n"}, {"E1", ""}, {"U1", QVariant()}};
    for (const auto &[item, mark] : exams)
        insert("radiology.tbBillExamListing", {{"RevenueID", "XR"}, {"ItemID", item}, {"FixRate", mark}});
    EXPECT_FALSE(ModFunc::GetExamFixRate("N1", "XR"));
    EXPECT_TRUE(ModFunc::GetExamFixRate("Y1", "XR"));
    EXPECT_TRUE(ModFunc::GetExamFixRate("L1", "XR"));
    EXPECT_TRUE(ModFunc::GetExamFixRate("E1", "XR"));
    // Leaves true as the latest answer before the unlisted exam is asked for, so a value carried
    // over from this call would be noticed.
    EXPECT_TRUE(ModFunc::GetExamFixRate("U1", "XR"));
    // An exam the department does not list is not fixed, whatever the shared record loaded before.
    EXPECT_FALSE(ModFunc::GetExamFixRate("NONE", "XR"));
}

} // namespace
