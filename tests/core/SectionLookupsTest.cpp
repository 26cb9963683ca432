/*
 * Checks two lookups in the radiology tables: whether an exam is listed under section H, and which
 * interpretation table supplies the equipment of a code for a given revenue code.
 */
#include "core/SectionLookups.h"
#include "support/SessionDatabase.h"

#include <gtest/gtest.h>

namespace {

using DbSectionLookups = DbSessionTest;

TEST_F(DbSectionLookups, SectionTypeHIsTheExamsSection)
{
    insert("radiology.tbBillExamListing", {{"RevenueID", "XR"}, {"ItemID", "XR050"}, {"SectionID", "H"}});
    insert("radiology.tbBillExamListing", {{"RevenueID", "XR"}, {"ItemID", "XR001"}, {"SectionID", "CHE"}});
    EXPECT_TRUE(ModFunc::IsSectionTypeH("XR050"));
    EXPECT_FALSE(ModFunc::IsSectionTypeH("XR001"));
    // An item that is not listed answers false, the same as one in another section.
    EXPECT_FALSE(ModFunc::IsSectionTypeH("NOPE"));
}

TEST_F(DbSectionLookups, EquipmentIsReadFromTheRevenueCodesInterpretationTable)
{
    const char *tables[] = {"tbULInterpretation", "tbXRInterpretation", "tbCTInterpretation", "tbMRIInterpretation",
                            "tbMMInterpretation", "tbOBInterpretation", "tbNUInterpretation",
                            "tbInterpretationTempMaster"};
    // All these tables hold the same code K1, and each stores its own name as Equipment. The value
    // returned therefore names the table that was read: MS must give tbMRIInterpretation.
    for (const char *table : tables)
        insert(QStringLiteral("radiology.") + table, {{"code", "K1"}, {"Equipment", table}});

    struct Case { const char *revenue; const char *table; };
    const Case cases[] = {
        {"US", "tbULInterpretation"},  {"XR", "tbXRInterpretation"},  {"CT", "tbCTInterpretation"},
        {"MI", "tbMRIInterpretation"}, {"MS", "tbMRIInterpretation"}, {"RI", "tbMRIInterpretation"},
        {"MR", "tbMRIInterpretation"}, {"MM", "tbMMInterpretation"},  {"MG", "tbMMInterpretation"},
        {"WC", "tbOBInterpretation"},  {"PG", "tbOBInterpretation"},  {"O1", "tbOBInterpretation"},
        {"WH", "tbOBInterpretation"},  {"NU", "tbNUInterpretation"},  {"HS", "tbInterpretationTempMaster"},
        {"xr", "tbInterpretationTempMaster"},   // revenue codes are compared exactly
        {"", "tbInterpretationTempMaster"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.revenue);
        EXPECT_EQ(ModFunc::GetInterpretationEquipment("K1", c.revenue), c.table);
    }
    // K2 is in none of the tables, so the equipment comes back empty.
    EXPECT_EQ(ModFunc::GetInterpretationEquipment("K2", "XR"), "");
}

} // namespace
