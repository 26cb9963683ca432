/*
 * Checks clsLoadExam, which reads one exam of the price list into a record and hands it out
 * through getters. The fixture makes XR the current department and fills its price list, a section
 * and a report group; LoadExam looks the exam up under that department. The record keeps its
 * values between calls, so Found has to be read after each load to tell a fresh exam from an
 * earlier one. ISExamFixRate and LoadExam_OtherDEtails are given a revenue code instead, and each
 * treats a missing row in its own way.
 */
#include "core/clsLoadExam.h"
#include "core/State.h"

#include "support/RowsInPlace.h"
#include "support/SessionDatabase.h"

#include <gtest/gtest.h>

namespace {

class DbExamRecord : public DbSessionTest
{
protected:
    DbExamRecord()
    {
        // LoadExam is given only the item number; the department half of the key comes from here,
        // so it must be set before a load.
        core::state().department.CurrentRevenueID = "XR";
        insert("radiology.tbRadioExamSection", {{"RevenueID", "XR"}, {"SectionID", "CHE"}, {"SectionName", "CHEST"}});
        insert("radiology.tbRadioReportGroup", {{"ReportGroup", "RG01"}, {"ReportGroupName", "PLAIN RADIOGRAPHY"}});
        demo::Row chest{{"RevenueID", "XR"}, {"ItemID", "XR001"}, {"Description", "CHEST PA"}, {"SectionID", "CHE"},
                        {"Status", "A"}, {"Classification", QVariant()}, {"FixRate", "N"}, {"ReportGroup", "RG01"},
                        {"FORMTYPE", "F01"}};
        // Each rate gets its own amount, so a getter reading the wrong column shows up: RateD is
        // 450 + 10 * 3 + 0.5 = 480.50.
        for (char letter = 'A'; letter <= 'O'; ++letter)
            chest.emplace_back(QStringLiteral("Rate") + QLatin1Char(letter), pesos(450 + 10 * (letter - 'A') + 0.5));
        insert("radiology.tbBillExamListing", chest);
        putInPlace(db(), "UPDATE radiology.tbBillExamListing SET RateC = NULL");
        // The same item number under another department: a lookup by ItemID alone could return
        // this row. It also has no FORMTYPE, which the form type test relies on.
        insert("radiology.tbBillExamListing", {{"RevenueID", "CT"}, {"ItemID", "XR001"}, {"Description", "NOT THIS ONE"}});
    }

    // The two marks are variants so that a case can store NULL, as QVariant(), apart from an empty
    // string.
    void listExam(const char *item, const QVariant &classification, const QVariant &fixRate)
    {
        insert("radiology.tbBillExamListing", {{"RevenueID", "XR"}, {"ItemID", item}, {"Description", item},
                                               {"Classification", classification}, {"FixRate", fixRate}});
    }
};

TEST(ExamRecord, ANewRecordHoldsNothing)
{
    const clsLoadExam record;
    EXPECT_EQ(record.examid(), "");
    EXPECT_EQ(record.Exam(), "");
    EXPECT_EQ(record.Classification(), "");   // not "A": nothing was loaded
    EXPECT_FALSE(record.Found());
    EXPECT_FALSE(record.FixRate());
    EXPECT_EQ(record.RateA(), Money());
    EXPECT_EQ(record.ResultCode(), "");
}

TEST_F(DbExamRecord, LoadCopiesTheCurrentDepartmentsExam)
{
    clsLoadExam record;
    record.setRevenueID("CT");   // read by nothing: the current department decides
    record.LoadExam("XR001");
    EXPECT_TRUE(record.Found());
    EXPECT_EQ(record.examid(), "XR001");
    EXPECT_EQ(record.Exam(), "CHEST PA");
    EXPECT_EQ(record.SectionID(), "CHE");
    EXPECT_EQ(record.Section(), "CHEST");
    EXPECT_EQ(record.Status(), "A");
    EXPECT_EQ(record.ReportGroup(), "RG01");
    EXPECT_EQ(record.ReportGroupName(), "PLAIN RADIOGRAPHY");
    EXPECT_EQ(record.Classification(), "A");   // NULL reads "A"
    EXPECT_FALSE(record.FixRate());
    const Money loaded[] = {record.RateA(), record.RateB(), record.RateC(), record.RateD(),
                            record.RateE(), record.RateF(), record.RateG(), record.RateH()};
    const char *expected[] = {"450.50", "460.50", "0.00", "480.50", "490.50", "500.50", "510.50", "520.50"};   // RateC is NULL
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(loaded[i].toString(), expected[i]) << "Rate" << char('A' + i);
    // Columns I to N are never loaded.
    for (const Money rate : {record.RateI(), record.RateJ(), record.RateK(), record.RateL(), record.RateM(), record.RateN()})
        EXPECT_EQ(rate, Money());
}

// A miss changes Found but not the loaded fields, so a caller that ignores Found would show CHEST
// PA for XR999.
TEST_F(DbExamRecord, AMissKeepsThePreviousExam)
{
    clsLoadExam record;
    record.LoadExam("XR001");
    record.LoadExam("XR999");
    EXPECT_FALSE(record.Found());
    EXPECT_EQ(record.Exam(), "CHEST PA");
    EXPECT_EQ(record.RateA().toString(), "450.50");
    record.LoadExam("XR001");
    EXPECT_TRUE(record.Found());
}

TEST_F(DbExamRecord, ClassificationAndFixedRateMarks)
{
    const std::tuple<const char *, QVariant, QVariant, const char *, bool> cases[] = {
        {"E1", "", "N", "", false},          // an empty classification stays empty
        {"E2", "B", "n", "B", true},         // only "N" exactly is not fixed
        {"E3", "C", "Y", "C", true},
        {"E4", QVariant(), "", "A", true},
        {"E5", "A", QVariant(), "A", true},
    };
    // One record serves all the cases, so each load must overwrite both marks: the "C" of E3 has
    // to give way to "A" for E4.
    clsLoadExam record;
    for (const auto &[item, classification, fixRate, expectedClass, fixed] : cases) {
        SCOPED_TRACE(item);
        listExam(item, classification, fixRate);
        record.LoadExam(item);
        EXPECT_EQ(record.Classification(), expectedClass);
        EXPECT_EQ(record.FixRate(), fixed);
    }
}

TEST_F(DbExamRecord, FixedRateOfAnExamByItsRevenueCode)
{
    insert("build_file.tbCoXrayExam", {{"XrayExamID", "XR001"}, {"FixRate", "Y"}});
    insert("build_file.tbCoXrayExam", {{"XrayExamID", "XR002"}, {"FixRate", "N"}});
    insert("build_file.tbCoOtherRevenue", {{"OtherSectionID", "RI"}, {"OtherRevenueID", "RI001"}, {"FixRate", "N"}});
    // The price list says "Y" where the X-ray master says "N", so the answer for XR002 tells which
    // table was read: false for "XR", true for "xr".
    listExam("XR002", "A", "Y");
    listExam("RI001", "A", "N");
    struct Case
    {
        const char *revenue;
        const char *item;
        bool fixed;
    };
    const Case cases[] = {
        {"XR", "XR001", true},   {"XR", "XR002", false}, // the X-ray master decides, not the price list
        {"xr", "XR002", true},   // "xr" reads the current department's price list
        {"RI", "RI001", false},  // any other code: the current department's price list
        {"XR", "XR999", true},   // no row counts as fixed
    };
    clsLoadExam record;
    for (const Case &c : cases)
        EXPECT_EQ(record.ISExamFixRate(c.revenue, c.item), c.fixed) << c.revenue << " " << c.item;
}

TEST_F(DbExamRecord, ResultFormTypeOfAnExam)
{
    // The order of the calls matters: the second must keep the F01 that the first one loaded, and
    // the third must clear it.
    clsLoadExam record;
    record.LoadExam_OtherDEtails("XR001", "XR");
    EXPECT_EQ(record.ResultCode(), "F01");
    record.LoadExam_OtherDEtails("XR999", "XR");
    EXPECT_EQ(record.ResultCode(), "F01");   // no row: kept
    record.LoadExam_OtherDEtails("XR001", "CT");
    EXPECT_EQ(record.ResultCode(), "");      // a row with no form type
}

} // namespace
