#include "core/DrugInformation.h"
#include "core/Inventory.h"
#include "core/State.h"
#include "core/StockCard.h"
#include "support/SessionDatabase.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// The drug-information component as a test sees it: it records every call and answers the
// item search as told; its stock-card posting writes the line as the real one does.
class RecordingDrugInfo final : public core::DrugInformation
{
public:
    RecordingDrugInfo() { core::setDrugInfo(this); }
    ~RecordingDrugInfo() override { core::setDrugInfo(nullptr); }

    QVariant SearchDrug(const std::vector<QVariant> &arguments) override
    {
        searches.push_back(arguments);
        if (failSearch)
            throw std::runtime_error("component failed");
        return answer;
    }
    void AppendStockCard(const std::vector<QVariant> &arguments) override
    {
        postings.push_back(arguments);
        core::PostStockCardLine(core::db(), arguments);
    }

    QVariant answer = true;
    bool failSearch = false;
    std::vector<std::vector<QVariant>> searches;
    std::vector<std::vector<QVariant>> postings;
};

class DbInventory : public DbSessionTest
{
protected:
    DbInventory()
    {
        core::State &s = core::state();
        s.session.CurrentUser.employeecode = "CLERK1";
        s.session.AdminEmployeeCode = "ADMIN1";
        db().setFixedNow(QDateTime(QDate(2024, 2, 3), QTime(14, 5, 42)));
    }

    void postOutpatientSupply()
    {
        ModFunc::AppendOutpatientStockCard("CS", "H1", "24001OP", "10001", "C000101X", 2, 0, "", "20", "OPD");
    }
    int stockCardLines() { return int(db().query("SELECT StockCardID FROM inventory.tbInvStockCard").count()); }

    RecordingDrugInfo drug;
};

TEST_F(DbInventory, LinkIsOnOnlyForATrueSwitchRow)
{
    EXPECT_FALSE(ModFunc::GetInventorySwitch());   // no row
    insert("inventory.tbInvSwitch", {{"IDKey", "88"}, {"KeyValue", "1"}});
    insert("inventory.tbInvSwitch", {{"IDKey", "89"}, {"KeyValue", QVariant()}});
    struct Case { QVariant value; bool on; };
    const Case cases[] = {{QVariant(), false}, {"1", true}, {"0", false}, {"True", true}, {"-1", true},
                          {"junk", false}};   // a value that is no Boolean leaves the link off
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        db().execute("UPDATE inventory.tbInvSwitch SET KeyValue = :v WHERE IDKey = '89'", {{":v", c.value}});
        EXPECT_EQ(ModFunc::GetInventorySwitch(), c.on);
    }
}

TEST_F(DbInventory, OnHandQuantityIsZeroWithoutAStockRow)
{
    insert("inventory.tbInvent", {{"LocationID", "20"}, {"ItemID", "10001"}, {"OnHand", 12.5}});
    insert("inventory.tbInvent", {{"LocationID", "21"}, {"ItemID", "10002"}, {"OnHand", QVariant()}});
    double &onHand = core::state().handover.OnHandQty;
    StoredProcs::GetOnHandQuantity("10001", "20");
    EXPECT_EQ(onHand, 12.5);
    StoredProcs::GetOnHandQuantity("10001", "21");
    EXPECT_EQ(onHand, 0);
    StoredProcs::GetOnHandQuantity("10001", "20");
    StoredProcs::GetOnHandQuantity("10002", "21");
    EXPECT_EQ(onHand, 0);
}

TEST_F(DbInventory, ItemSearchPassesNumbersAndThePatientOnlyWithTheLink)
{
    EXPECT_TRUE(ModFunc::SearchDrug("00123", "20", "2400001"));
    core::state().hospital.InventoryLinkEnabled = true;
    EXPECT_TRUE(ModFunc::SearchDrug(" 123.9 ", "117", "2400001"));

    ASSERT_EQ(drug.searches.size(), 2u);
    const auto &plain = drug.searches[0];
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(plain[0], QVariant(qint64(123)));
    EXPECT_EQ(plain[1], QVariant::fromValue(qint16(20)));
    const auto &linked = drug.searches[1];
    ASSERT_EQ(linked.size(), 4u);
    EXPECT_EQ(linked[0], QVariant(qint64(123)));
    EXPECT_EQ(linked[1], QVariant::fromValue(qint16(117)));
    EXPECT_FALSE(linked[2].isValid());   // omitted, not empty
    EXPECT_EQ(linked[3], QVariant("2400001"));
}

TEST_F(DbInventory, ItemSearchAnswersFalseForWhatCannotBeLookedUp)
{
    EXPECT_FALSE(ModFunc::SearchDrug("SUP001", "20", ""));
    EXPECT_FALSE(ModFunc::SearchDrug("10001", "WARD", ""));
    EXPECT_FALSE(ModFunc::SearchDrug("10001", "70000", ""));
    EXPECT_TRUE(drug.searches.empty());   // the component is not asked

    drug.answer = false;
    EXPECT_FALSE(ModFunc::SearchDrug("10001", "20", ""));
    drug.failSearch = true;
    EXPECT_FALSE(ModFunc::SearchDrug("10001", "20", ""));
}

TEST_F(DbInventory, OutpatientPostingArguments)
{
    for (const bool adminLogin : {false, true}) {
        SCOPED_TRACE(adminLogin);
        core::state().setup.SetupLoginID = adminLogin;
        drug.postings.clear();
        ModFunc::AppendOutpatientStockCard("PH", "H1", "24001OP", "10001", "C000101X", 2, 37.5, "", "20", "OPD");
        ASSERT_EQ(drug.postings.size(), 1u);
        const auto &a = drug.postings[0];
        ASSERT_EQ(a.size(), 22u);
        const QVariant expected[] = {"H1", "24001OP", "10001", "02/03/2024 14:05", "C000101X", 2.0,
                                     QVariant::fromValue(qint16(0)), 37.5, adminLogin ? "ADMIN1" : "CLERK1", "PRN", "",
                                     "20", "", "OPD", QVariant::fromValue(qint16(0)), "PH", "PH", ""};
        for (int i = 0; i < 18; ++i)
            EXPECT_EQ(a[size_t(i)], expected[i]) << "position " << i + 1;
        for (int i = 18; i < 21; ++i)
            EXPECT_FALSE(a[size_t(i)].isValid()) << "position " << i + 1;
        EXPECT_EQ(a[21], QVariant("O"));
    }
}

TEST_F(DbInventory, PrnPostingArguments)
{
    core::state().setup.SetupLoginID = true;   // the PRN line always names the logged-in user
    const QDateTime before = QDateTime::currentDateTime();
    ModFunc::AppendStockCardPRN("CS", "H1", "2400001", "10002", "C000102X", -1, -12.5, "", "21", "", "NOTE", 2.5);
    const QDateTime after = QDateTime::currentDateTime();

    ASSERT_EQ(drug.postings.size(), 1u);
    const auto &a = drug.postings[0];
    ASSERT_EQ(a.size(), 31u);
    // The workstation's clock, month first, 24-hour.
    const QDateTime stamped = QDateTime::fromString(a[3].toString(), "MM/dd/yyyy HH:mm");
    EXPECT_GE(stamped, before.addSecs(-60));
    EXPECT_LE(stamped, after);
    EXPECT_EQ(a[5], QVariant(-1.0));
    EXPECT_EQ(a[7], QVariant(-12.5));
    EXPECT_EQ(a[8], QVariant("CLERK1"));
    EXPECT_EQ(a[17], QVariant("*"));
    EXPECT_EQ(a[21], QVariant("NOTE"));
    for (int i = 22; i < 30; ++i)
        EXPECT_FALSE(a[size_t(i)].isValid()) << "position " << i + 1;
    EXPECT_EQ(a[30], QVariant("2.5"));
}

TEST_F(DbInventory, PostingIsWrittenWithTheSaveAndUndoneWithIt)
{
    {
        db::Transaction save(db());
        postOutpatientSupply();
        EXPECT_EQ(stockCardLines(), 1);
    }   // the save failed and rolled back
    EXPECT_EQ(stockCardLines(), 0);

    db::Transaction save(db());
    postOutpatientSupply();
    save.commit();
    const db::Recordset rs = db().query("SELECT * FROM inventory.tbInvStockCard");
    ASSERT_EQ(rs.count(), 1);
    EXPECT_EQ(rs.text(0, "HospNum"), "H1");
    EXPECT_EQ(rs.text(0, "IDNum"), "24001OP");
    EXPECT_EQ(rs.text(0, "ItemID"), "10001");
    EXPECT_EQ(rs.dateTime(0, "TransDate"), QDateTime(QDate(2024, 2, 3), QTime(14, 5)));
    EXPECT_EQ(rs.number(0, "Quantity"), 2);
    EXPECT_EQ(rs.money(0, "Amount"), Money());
    EXPECT_EQ(rs.text(0, "UserID"), "CLERK1");
    EXPECT_EQ(rs.text(0, "InventoryType"), "CS");
    EXPECT_EQ(rs.text(0, "LocationID"), "20");
    EXPECT_EQ(rs.text(0, "PatientType"), "O");
    EXPECT_TRUE(rs.isNull(0, "RequestNum"));
}

TEST_F(DbInventory, SupplyRequestLineKeepsItsRevenueAndRequest)
{
    // The supply request's own call: 21 positions, the revenue code at 18, the request at 21.
    std::vector<QVariant> a{"H1", "2400001", "10002", "02/03/2024 09:30", "C7", 3.0, QVariant::fromValue(qint16(0)),
                            0.0, "CLERK1", "PRN", "NURSE1", "21", "", "W201", QVariant::fromValue(qint16(0)), "CS", "CS",
                            "XR"};
    a.resize(20);
    a.emplace_back("NR0001");
    core::PostStockCardLine(db(), a);
    const db::Recordset rs = db().query("SELECT SourceTag, RequestNum, RequestedBy, PatientType FROM inventory.tbInvStockCard");
    ASSERT_EQ(rs.count(), 1);
    EXPECT_EQ(rs.text(0, "SourceTag"), "XR");
    EXPECT_EQ(rs.text(0, "RequestNum"), "NR0001");
    EXPECT_EQ(rs.text(0, "RequestedBy"), "NURSE1");
    EXPECT_TRUE(rs.isNull(0, "PatientType"));
}

TEST_F(DbInventory, MalformedPostingWritesNothing)
{
    std::vector<QVariant> shortList{"H1", "2400001", "10002"};
    EXPECT_THROW(core::PostStockCardLine(db(), shortList), std::invalid_argument);
    std::vector<QVariant> badDate(18, QVariant(""));
    badDate[3] = "2024-02-03 09:30";
    badDate[5] = 1.0;
    badDate[7] = 0.0;
    EXPECT_THROW(core::PostStockCardLine(db(), badDate), std::invalid_argument);
    EXPECT_EQ(stockCardLines(), 0);
}

TEST_F(DbInventory, PostingWithoutTheComponentFails)
{
    core::setDrugInfo(nullptr);
    EXPECT_THROW(postOutpatientSupply(), std::runtime_error);
    EXPECT_FALSE(ModFunc::SearchDrug("10001", "20", ""));
}

} // namespace
