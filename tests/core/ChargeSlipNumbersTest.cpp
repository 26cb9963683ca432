/*
 * Checks how the next charge-slip number is taken from its counter, advanced and left in the
 * hand-over state. Site code, per-revenue setting and current department decide which counter is
 * used and how the number is built; setDepartment() puts them into core::state() before a number
 * is taken. The tests compare the returned number, ChargeSlipNo, the section variables and the
 * counter row. The last one calls core::takeChargeSlipNumber() directly from two threads, each
 * with its own connection.
 */
#include "core/ChargeSlipNumbers.h"
#include "core/State.h"

#include "support/SessionDatabase.h"

#include <QThread>
#include <gtest/gtest.h>
#include <set>

namespace {

using Variable = QString core::HandOver::*;

// Pointers to members let the loops set and compare all seven fields alike. A section field
// missing from this list could be changed by mistake without a test noticing.
const Variable SectionVariables[] = {&core::HandOver::CTSlipNum,    &core::HandOver::XRSlipNum,
                                     &core::HandOver::ULSlipNum,    &core::HandOver::MRISlipNum,
                                     &core::HandOver::MammoSlipNum, &core::HandOver::OBULSlipNum,
                                     &core::HandOver::NucSlipNum};

class DbChargeSlipNumbers : public DbSessionTest
{
protected:
    DbChargeSlipNumbers()
    {
        // Every counter starts at a different value, so the number alone tells which one it came
        // from: 41 can only be tbCTOpd, 12 only tbXROpd.
        insert("radiology.tbCTOpd", {{"CSlip", 41}});
        insert("radiology.tbXROpd", {{"CSlip", 12}});
        insert("radiology.tbULOpd", {{"CSlip", 5}});
        insert("radiology.tbmriopd", {{"CSlip", 3}});
        insert("radiology.tbMammoSlip", {{"RefNum", 8}});
        insert("radiology.tbOBULOPD", {{"CSlip", 20}});
        insert("radiology.tbNucSlip", {{"ChargeSlip", 9}});
        insert("radiology.tbRadiologyRevenues", {{"RevenueID", "XR"}, {"ChargeSlipNum", 7}});
        // A counter that is still null counts as 1: the US case below takes C1U and leaves 2 in
        // the row.
        insert("radiology.tbRadiologyRevenues", {{"RevenueID", "US"}, {"ChargeSlipNum", QVariant()}});
        insert("radiology.tbRadiologyRevenues", {{"RevenueID", "P4"}, {"ChargeSlipNum", 15}});
        // One row holds separate in-patient and out-patient counters. US is left out on purpose of
        // this table's rows, which gives the site scheme a case without a counter.
        insert("clinical_area.tbchargeslipsetup", {{"Revenueid", "XR"}, {"IPDSlip", 900}, {"OPDSlip", 300}});
        insert("clinical_area.tbchargeslipsetup", {{"Revenueid", "CT"}, {"IPDSlip", 500}, {"OPDSlip", 250}});
    }

    // These are the same five values, in the same order, that make up the core::ChargeSlipScheme
    // in the last test.
    void setDepartment(const char *site, bool perRevenue, const char *revenue, const char *form, const char *suffix)
    {
        core::State &s = core::state();
        s.hospital.SiteCode = site;
        s.ris.RisChargeSlipPerRevenue = perRevenue;
        s.department.CurrentRevenueID = revenue;
        s.department.CurrentDepartmentForm = form;
        s.department.CurrentRefNumSuffix = suffix;
    }

    // The arguments become part of the SQL text, so a case may pass an expression such as COUNT(*)
    // as the column. Only the first row is read, so the condition must pick the right one where a
    // table has several.
    qint64 counter(const QString &table, const QString &column, const QString &where = "1 = 1")
    {
        const db::Recordset rs = db().query(QStringLiteral("SELECT %1 AS v FROM %2 WHERE %3").arg(column, table, where));
        return rs.integer(0, "v");
    }
};

TEST_F(DbChargeSlipNumbers, EachSchemeNumbersFromItsCounter)
{
    struct Case
    {
        const char *site;
        bool perRevenue;
        const char *revenue;
        const char *form;
        const char *suffix;
        bool inPatient;
        const char *emptied;       // a counter table emptied first, or nullptr
        const char *number;        // "" when no number can be taken
        const char *chargeSlipNo;  // "old" when it must not change
        Variable variable;         // the section variable that takes the number, or nullptr
        const char *table;         // the counter that must have advanced (or stayed)
        const char *column;
        const char *where;
        // For a counter that must not move this is its starting value, as with OPDSlip 300 when an
        // in-patient number is taken.
        qint64 after;
    };
    // The section cases pass the suffix "Z", which must not appear: CT gives "C", 41 and its own
    // letter "S". Per revenue the passed suffix is used, so XR with "X" gives C7X. In the last
    // case the sum 900 + 300 + 500 + 250 = 1950 shows that no counter in the table moved.
    const Case cases[] = {
        {"DEMO", false, "CT", "CTSCAN", "Z", false, nullptr, "C41S", "41", &core::HandOver::CTSlipNum,
         "radiology.tbCTOpd", "CSlip", "1 = 1", 42},
        {"DEMO", false, "XR", "XRAY", "Z", true, nullptr, "C12X", "12", &core::HandOver::XRSlipNum,
         "radiology.tbXROpd", "CSlip", "1 = 1", 13},
        {"DEMO", false, "US", "ULTRA", "Z", false, nullptr, "C5U", "5", &core::HandOver::ULSlipNum,
         "radiology.tbULOpd", "CSlip", "1 = 1", 6},
        {"DEMO", false, "RI", "MRI", "Z", false, nullptr, "C3N", "3", &core::HandOver::MRISlipNum,
         "radiology.tbmriopd", "CSlip", "1 = 1", 4},
        {"DEMO", false, "MM", "MAMMO", "Z", false, nullptr, "C8M", "8", &core::HandOver::MammoSlipNum,
         "radiology.tbMammoSlip", "RefNum", "1 = 1", 9},
        {"DEMO", false, "WH", "OBULTRA", "Z", false, nullptr, "C20W", "20", &core::HandOver::OBULSlipNum,
         "radiology.tbOBULOPD", "CSlip", "1 = 1", 21},
        {"DEMO", false, "NU", "NUCLEAR", "Z", false, nullptr, "C9K", "9", &core::HandOver::NucSlipNum,
         "radiology.tbNucSlip", "ChargeSlip", "1 = 1", 10},
        // Per revenue: the department's suffix, no section variable, the section counter untouched.
        {"DEMO", true, "XR", "XRAY", "X", false, nullptr, "C7X", "7", nullptr,
         "radiology.tbRadiologyRevenues", "ChargeSlipNum", "RevenueID = 'XR'", 8},
        {"DEMO", true, "XR", "XRAY", "X", false, nullptr, "C7X", "7", nullptr, "radiology.tbXROpd", "CSlip", "1 = 1", 12},
        {"DEMO", true, "US", "ULTRA", "U", false, nullptr, "C1U", "1", nullptr,
         "radiology.tbRadiologyRevenues", "ChargeSlipNum", "RevenueID = 'US'", 2},
        // A section type without a counter table numbers per revenue, whatever the setting.
        {"DEMO", false, "P4", "PET", "P", false, nullptr, "C15P", "15", nullptr,
         "radiology.tbRadiologyRevenues", "ChargeSlipNum", "RevenueID = 'P4'", 16},
        // The site scheme: revenue code and counter, kept in the CT variable; the other counter stays.
        {"ZERBU", false, "XR", "XRAY", "X", true, nullptr, "XR900", "900", &core::HandOver::CTSlipNum,
         "clinical_area.tbchargeslipsetup", "IPDSlip", "Revenueid = 'XR'", 901},
        {"ZERBU", false, "XR", "XRAY", "X", true, nullptr, "XR900", "900", &core::HandOver::CTSlipNum,
         "clinical_area.tbchargeslipsetup", "OPDSlip", "Revenueid = 'XR'", 300},
        {"ZERBU", false, "CT", "CTSCAN", "S", false, nullptr, "CT250", "250", &core::HandOver::CTSlipNum,
         "clinical_area.tbchargeslipsetup", "OPDSlip", "Revenueid = 'CT'", 251},
        // The site scheme wins over the per-revenue setting.
        {"ZERBU", true, "XR", "XRAY", "X", true, nullptr, "XR900", "900", &core::HandOver::CTSlipNum,
         "radiology.tbRadiologyRevenues", "ChargeSlipNum", "RevenueID = 'XR'", 7},
        // No counter row: no number, nothing written, no variable changed.
        {"DEMO", false, "MM", "MAMMO", "M", false, "radiology.tbMammoSlip", "", "old", nullptr,
         "radiology.tbMammoSlip", "COUNT(*)", "1 = 1", 0},
        {"DEMO", true, "RI", "MRI", "N", false, nullptr, "", "old", nullptr, "radiology.tbmriopd", "CSlip", "1 = 1", 3},
        {"ZERBU", false, "US", "ULTRA", "U", false, nullptr, "", "old", nullptr,
         "clinical_area.tbchargeslipsetup", "SUM(IPDSlip + OPDSlip)", "1 = 1", 1950},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 per revenue %4").arg(c.site, c.revenue, c.form).arg(c.perRevenue).toStdString());
        // Never committed, so the emptied table and the advanced counter are rolled back at the
        // end of the pass. Without this the two per-revenue XR cases would take 7 and then 8.
        db::Transaction tx(db());   // each case starts from the fixture's counters
        if (c.emptied)
            db().execute(QStringLiteral("DELETE FROM %1").arg(c.emptied));
        setDepartment(c.site, c.perRevenue, c.revenue, c.form, c.suffix);
        core::HandOver &h = core::state().handover;
        // The rollback does not reach core::state(), so these fields are reset by hand. One that
        // still reads "old" afterwards was not written.
        h.ChargeSlipNo = "old";
        for (Variable v : SectionVariables)
            h.*v = "old";

        EXPECT_EQ(StoredProcs::GetNextChargeSlipNumber(c.inPatient), c.number);
        EXPECT_EQ(h.ChargeSlipNo, c.chargeSlipNo);
        // A null variable equals none of the pointers, so then all seven must still be "old". The
        // section field takes the full number, such as C41S, while ChargeSlipNo takes the bare
        // counter, 41.
        for (Variable v : SectionVariables)
            EXPECT_EQ(h.*v, v == c.variable ? QString(c.number) : QStringLiteral("old"));
        // Read while the transaction is still open, since its end puts the old counter back.
        EXPECT_EQ(counter(c.table, c.column, c.where), c.after);
    }
}

TEST_F(DbChargeSlipNumbers, TwoCallsInARowGiveConsecutiveNumbers)
{
    setDepartment("DEMO", false, "CT", "CTSCAN", "S");
    EXPECT_EQ(StoredProcs::GetNextChargeSlipNumber(false), "C41S");
    EXPECT_EQ(StoredProcs::GetNextChargeSlipNumber(false), "C42S");
    EXPECT_EQ(core::state().handover.ChargeSlipNo, "42");
}

TEST_F(DbChargeSlipNumbers, ClearingEmptiesTheSectionNumbersOnly)
{
    core::HandOver &h = core::state().handover;
    h.ChargeSlipNo = "41";
    // Every field gets a value first; one that was empty already would pass without having been
    // cleared.
    for (Variable v : SectionVariables)
        h.*v = "C1Q";
    StoredProcs::ClearSectionSlipNumbers();
    for (Variable v : SectionVariables)
        EXPECT_EQ(h.*v, "");
    EXPECT_EQ(h.ChargeSlipNo, "41");
}

// Workstations saving at the same moment never share a charge-slip number.
TEST_F(DbChargeSlipNumbers, TwoWorkstationsAtOnceNeverShareANumber)
{
    const core::ChargeSlipScheme scheme{"DEMO", false, "CT", "CTSCAN", "S"};
    constexpr int Each = 200;
    // Each thread writes only to its own element of these arrays, so no lock is needed, and the
    // main thread reads them after wait().
    std::vector<QString> taken[2];
    std::string failures[2];
    std::unique_ptr<QThread> threads[2];
    for (int w = 0; w < 2; ++w) {
        threads[w].reset(QThread::create([&, w] {
            // An exception leaving the thread's function would end the whole test program, so its
            // text is kept and compared later.
            try {
                // A connection for each thread makes the two compete at the database, as separate
                // workstations do.
                auto connection = database().connectAgain();
                for (int i = 0; i < Each; ++i)
                    taken[w].push_back(core::takeChargeSlipNumber(*connection, scheme, false).value().number);
            } catch (const std::exception &e) {
                failures[w] = e.what();
            }
        }));
        threads[w]->start();
    }
    std::set<QString> all;
    for (int w = 0; w < 2; ++w) {
        threads[w]->wait();
        EXPECT_EQ(failures[w], "");
        all.insert(taken[w].begin(), taken[w].end());
    }
    // The set drops duplicates, so 400 entries mean that no number was given twice. With the first
    // at 41, the last at 41 + 400 - 1 = 440 and the counter left at 441, none was skipped either.
    EXPECT_EQ(all.size(), size_t(2 * Each));
    EXPECT_TRUE(all.count("C41S"));
    EXPECT_TRUE(all.count(QStringLiteral("C%1S").arg(41 + 2 * Each - 1)));
    EXPECT_EQ(counter("radiology.tbCTOpd", "CSlip"), 41 + 2 * Each);
}

} // namespace
