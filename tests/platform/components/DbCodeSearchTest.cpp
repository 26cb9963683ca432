/*
 * Looks up codes of several kinds in prepared tables and checks which record is filled, whether a
 * pick list opens, and what an unsuccessful search leaves behind. The fixture inserts the rows and
 * gives the search its connection; a search then takes a text and a kind and puts its result in
 * the record for that kind. Where several rows match, a handler registered beforehand on the test
 * frame plays the user in the list. A table of cases covers the matching, and the later tests
 * cover the record's contents and a row deleted while the list is open.
 */
#include "platform/components/CodeSearch.h"

#include "database/demo/Rows.h"
#include "platform/types/Money.h"
#include "support/TestDatabase.h"
#include "support/TestFrame.h"
#include "support/RowsInPlace.h"

#include <QTableWidget>
#include <gtest/gtest.h>

using Searchlet::clsCodeSearch;

namespace {

class DbCodeSearch : public DbTest
{
protected:
    DbCodeSearch()
    {
        search.Connection = components::ConnectionSource(&db());
        const auto add = [this](const char *table, const demo::Row &row) { demo::insertRow(db(), table, row); };
        // Rates are given in cents, so 45000 is 450.00. RateB is left out on purpose of the null
        // check further down.
        add("build_file.tbCoXrayExam", {{"XrayExamID", "XR001"}, {"XrayExam", "CHEST PA"}, {"Classification", "A"},
                                        {"RateA", QVariant::fromValue(Money::fromCents(45000))}});
        // If an underscore counted as a wildcard, the search for PA_ would match the PA/ in this
        // name; the case expects no match.
        add("build_file.tbCoXrayExam", {{"XrayExamID", "XR002"}, {"XrayExam", "CHEST PA/LATERAL"},
                                        {"Classification", "A"}, {"RateA", QVariant::fromValue(Money::fromCents(65000))}});
        add("build_file.tbCoXrayExam", {{"XrayExamID", "XR003"}, {"XrayExam", "SKULL 50% VIEW"}});
        add("build_file.tbCoCTExam", {{"CTExamID", "CT001"}, {"CTExam", "CT BRAIN"}, {"Classification", "B"}});
        add("build_file.tbCoUltraExam", {{"UltraExamID", "US001"}, {"UltraExam", "WHOLE ABDOMEN"}});
        add("build_file.tbCoNucExam", {{"NucExamID", "NU001"}, {"NucExam", "BONE SCAN"}});
        // Both names contain CONTRAST but lie in different sections, so a search limited to S1
        // finds OR1 alone and needs no list.
        add("build_file.tbCoOtherRevenue", {{"OtherSectionID", "S1"}, {"OtherRevenueID", "OR1"}, {"OtherRevenue", "CONTRAST"}});
        add("build_file.tbCoOtherRevenue", {{"OtherSectionID", "S2"}, {"OtherRevenueID", "OR2"}, {"OtherRevenue", "CONTRAST 2"}});
        add("build_file.tbCoDoctor", {{"DoctorID", "D1"}, {"Lastname", "O'BRIEN"}, {"Firstname", "ANA"}});
        add("build_file.tbCoDoctor", {{"DoctorID", "D2"}, {"Lastname", "SANTOS"}, {"Firstname", "JOSE"}});
        add("build_file.tbCoCompany", {{"CompanyID", "C1"}, {"Company", "ACME CORP"}});
        add("build_file.tbCoCompany", {{"CompanyID", "C2"}, {"Company", "PREMIER CARE HMO"}});
        add("build_file.tbCoDosage", {{"DosageID", "TID"}, {"Dosage", "THREE TIMES A DAY"}, {"Frequency", "3"}});
        add("build_file.tbCoDosage", {{"DosageID", "BID"}, {"Dosage", "TWICE A DAY"}, {"Frequency", "2"}});
        // Both rows share the province, while the second town is spelled with a K, so BULACAN
        // matches the two of them through the province.
        add("build_file.tbCoAddress", {{"ZipCode", "3000"}, {"Town", "MALOLOS"}, {"Province", "BULACAN"}});
        add("build_file.tbCoAddress", {{"ZipCode", "3020"}, {"Town", "BULAKAN"}, {"Province", "BULACAN"}});
    }

    Searchlet::CodeSearch search;
};

// The code each kind's record took, empty when it holds none.
QString taken(const Searchlet::CodeSearch &s, int kind)
{
    switch (kind) {
    case clsCodeSearch::Addresses: return s.AddressRecord.ResultCode;
    case clsCodeSearch::Doctors: return s.DoctorRecord.ResultCode;
    case clsCodeSearch::Companies: return s.CompanyRecord.ResultCode;
    case clsCodeSearch::Dosages: return s.DosageRecord.ResultCode;
    case clsCodeSearch::CTExams: return s.CTExamRecord.ResultCode;
    case clsCodeSearch::NuclearExams: return s.NuclearExamRecord.ResultCode;
    case clsCodeSearch::OtherRevenueItems: return s.OtherRevenueRecord.ResultCode;
    case clsCodeSearch::UltraSoundExams: return s.UltraSoundRecord.ResultCode;
    case clsCodeSearch::XRayExams: return s.XRayExamRecord.ResultCode;
    }
    // Reached for a kind that has no case above, which then reads as nothing taken.
    return {};
}

} // namespace

TEST_F(DbCodeSearch, FindsAnItemByCodeOrTextAndOffersAListWhenSeveralMatch)
{
    struct Case
    {
        const char *name;
        int kind;
        const char *criteria;
        int pick;               // -2 no list expected, -1 the list is cancelled, else the row picked
        bool found;
        const char *code;
        // Defaults to false, so only the case whose list is closed without a choice has to state
        // it.
        bool cancelled = false;
    };
    // The picked rows count from 0 and fit a list in code order: for A DAY, row 0 is BID, although
    // TID was inserted first and THREE sorts before TWICE.
    const Case cases[] = {
        {"exact code, case ignored", clsCodeSearch::XRayExams, "xr002", -2, true, "XR002"},
        {"one description", clsCodeSearch::CTExams, "brain", -2, true, "CT001"},
        {"several, the second picked", clsCodeSearch::XRayExams, "CHEST", 1, true, "XR002"},
        {"several, cancelled", clsCodeSearch::XRayExams, "CHEST", -1, false, "", true},
        {"nothing", clsCodeSearch::UltraSoundExams, "KNEE", -2, false, ""},
        // The typed text's own wildcards and quotes match themselves.
        {"a percent sign", clsCodeSearch::XRayExams, "50%", -2, true, "XR003"},
        {"an underscore matches no letter", clsCodeSearch::XRayExams, "PA_", -2, false, ""},
        {"an apostrophe", clsCodeSearch::Doctors, "O'BR", -2, true, "D1"},
        {"a doctor by first name", clsCodeSearch::Doctors, "jose", -2, true, "D2"},
        {"an address by zip code", clsCodeSearch::Addresses, "3000", -2, true, "3000"},
        {"an address by town", clsCodeSearch::Addresses, "malolos", -2, true, "3000"},
        {"addresses of a province", clsCodeSearch::Addresses, "BULACAN", 1, true, "3020"},
        {"other revenue of the section only", clsCodeSearch::OtherRevenueItems, "CONTRAST", -2, true, "OR1"},
        {"every company for an empty text", clsCodeSearch::Companies, "", 1, true, "C2"},
        {"nuclear", clsCodeSearch::NuclearExams, "NU001", -2, true, "NU001"},
        {"a dosage by code", clsCodeSearch::Dosages, "tid", -2, true, "TID"},
        {"a dosage by name", clsCodeSearch::Dosages, "twice", -2, true, "BID"},
        {"dosages that share a word", clsCodeSearch::Dosages, "A DAY", 0, true, "BID"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A search that finds nothing keeps its old record, so reusing the object would let an
        // earlier case's code show up in a later one. The new object starts without the fixture's
        // settings, which is why connection and section are set again.
        search = Searchlet::CodeSearch();
        search.Connection = components::ConnectionSource(&db());
        search.OtherSectionID = "S1";
        // The handler has to be in place before SearchListing, because the list is answered while
        // that call is still running.
        if (c.pick != -2) {
            frame().windows.onShow<Searchlet::CodePickList>([&c](Searchlet::CodePickList &list) {
                // A list is only expected for more than one match; a lone match is taken directly.
                EXPECT_GT(list.grdList->rowCount(), 1);
                if (c.pick < 0) {
                    list.reject();
                    return;
                }
                list.grdList->setCurrentCell(c.pick, 0);
                list.cmdSelect_Click();
            });
        }
        QString criteria = c.criteria;
        EXPECT_EQ(search.SearchListing(criteria, c.kind), c.found);
        // The caller's text must come back unchanged even where the stored code is spelled
        // differently, as with xr002 and XR002.
        EXPECT_EQ(criteria, c.criteria);
        EXPECT_EQ(search.Cancelled, c.cancelled);
        EXPECT_EQ(taken(search, c.kind), c.code);
        // Checks that the frequency belongs to the dosage taken: 3 for TID and 2 for BID.
        if (c.kind == clsCodeSearch::Dosages) {
            EXPECT_EQ(search.DosageRecord.Frequency, QString(c.code) == "TID" ? "3" : "2");
        }
        // Stands inside the loop so that the window expectations of a case are settled under its
        // own trace name, before the next case registers another handler.
        frame().windows.verify();
    }
}

TEST_F(DbCodeSearch, TheRecordHoldsTheItemAndANullRateHasNoValue)
{
    QString criteria = "XR001";
    ASSERT_TRUE(search.SearchListing(criteria, clsCodeSearch::XRayExams));
    EXPECT_EQ(search.XRayExamRecord.XRAYExam, "CHEST PA");
    EXPECT_EQ(search.XRayExamRecord.Classification, "A");
    EXPECT_EQ(search.XRayExamRecord.RateA.value<Money>(), Money::fromCents(45000));
    // XR001 was stored without RateB. An invalid QVariant keeps a missing rate apart from a rate
    // of zero.
    EXPECT_FALSE(search.XRayExamRecord.RateB.isValid());

    // A search that finds nothing keeps the record.
    criteria = "KNEE";
    EXPECT_FALSE(search.SearchListing(criteria, clsCodeSearch::XRayExams));
    EXPECT_EQ(search.XRayExamRecord.ResultCode, "XR001");

    // The same search object now serves another kind, and the doctor's result goes to its own
    // record.
    criteria = "D2";
    ASSERT_TRUE(search.SearchListing(criteria, clsCodeSearch::Doctors));
    EXPECT_EQ(search.DoctorRecord.LastName, "SANTOS");
    EXPECT_EQ(search.DoctorRecord.FirstName, "JOSE");
}

// The row picked from the list is read after the list closes: when another workstation removed
// it meanwhile, nothing was taken and the earlier record stays as it was.
TEST_F(DbCodeSearch, APickedRowThatIsGoneIsNoChoice)
{
    // Fills the record first, so that there is an earlier choice for the failed pick to leave
    // alone.
    QString criteria = "XR001";
    ASSERT_TRUE(search.SearchListing(criteria, clsCodeSearch::XRayExams));
    frame().windows.onShow<Searchlet::CodePickList>([this](Searchlet::CodePickList &list) {
        // Runs while the list is open: CHEST matched XR001 and XR002, so row 1 still shows the
        // exam that has just been deleted.
        putInPlace(db(), "DELETE FROM build_file.tbCoXrayExam WHERE XrayExamID = 'XR002'");
        list.grdList->setCurrentCell(1, 0);
        list.cmdSelect_Click();
    });
    criteria = "CHEST";
    EXPECT_FALSE(search.SearchListing(criteria, clsCodeSearch::XRayExams));
    // The user did choose, so Cancelled stays false; together with the false result this tells a
    // vanished row from a list closed without a choice.
    EXPECT_FALSE(search.Cancelled);
    EXPECT_EQ(search.XRayExamRecord.ResultCode, "XR001");
    EXPECT_EQ(search.XRayExamRecord.XRAYExam, "CHEST PA");
    frame().windows.verify();
}
