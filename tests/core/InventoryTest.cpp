/*
 * Checks the inventory link: its switch, the on-hand quantity, the item search and the stock-card
 * postings. Tests of what is passed to the drug component install a recording one and compare the
 * argument lists it received, position by position. Tests of what is stored connect the program's
 * own component to the session's connection, or call the line writer directly, and read the stock
 * card back. Refused or malformed postings must leave no trace in either. The component lives in
 * the global component set, so a test installs it before it searches or posts.
 */
#include "core/Inventory.h"
#include "database/ChargeLimits.h"
#include "core/State.h"
#include "platform/components/Components.h"
#include "platform/components/StockCard.h"
#include "support/SessionDatabase.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// The drug-information component as a test sees it: it records every call and answers the item
// search as told.
class RecordingDrugItem final : public Medikor::DrugItem
{
public:
    // The call is recorded before the failure is thrown, so a failing search still counts as one
    // that was asked.
    bool SearchDrug(const Medikor::Arguments &arguments) override
    {
        searches.push_back(arguments);
        if (failSearch)
            throw components::Error("component failed");
        return answer;
    }
    // Nothing reaches the stock-card table through this component; a posting is only kept for
    // comparison.
    void AppendStockCard(const Medikor::Arguments &arguments) override { postings.push_back(arguments); }

    bool answer = true;
    bool failSearch = false;
    std::vector<Medikor::Arguments> searches;
    std::vector<Medikor::Arguments> postings;
};

// Wraps the recording item so that it can take the place of the program's component. It accepts a
// connection without using it.
class RecordingDrugInfo final : public Medikor::clsDrug
{
public:
    bool InitConnect(db::Connection &) override { return true; }
    Medikor::DrugItem &Drug() override { return item; }
    RecordingDrugItem item;
};

// Sets up the users, the clock and one stocked item, but no component: a test picks the recording
// one, the program's own or none.
class DbInventory : public DbSessionTest
{
protected:
    DbInventory()
    {
        core::State &s = core::state();
        // Clerk and administrator have different codes so that a posting shows which of the two it
        // was made for.
        s.session.CurrentUser.employeecode = "CLERK1";
        s.session.AdminEmployeeCode = "ADMIN1";
        // The 42 seconds are there to be lost: a posting's time is written to the minute, 14:05.
        db().setFixedNow(QDateTime(QDate(2024, 2, 3), QTime(14, 5, 42)));
        // The syringe the postings give out, stocked at the ward pharmacy.
        insert("inventory.tbInvent", {{"LocationID", "20"}, {"ItemID", "10001"}, {"OnHand", 12.5}});
    }

    RecordingDrugItem &recordingComponent()
    {
        auto component = std::make_unique<RecordingDrugInfo>();
        // The reference is taken before the component is moved away. Moving the pointer does not
        // move the object, so it stays valid until the global component is replaced.
        RecordingDrugItem &item = component->item;
        components::globals().DrugInfo = std::move(component);
        return item;
    }
    // The program's own component, connected at start-up to the session's connection.
    void programsComponent()
    {
        components::globals().DrugInfo = components::factory().createDrug();
        // A failed ASSERT leaves only this function, not the test that called it.
        ASSERT_TRUE(components::globals().DrugInfo->InitConnect(db()));
    }

    void postOutpatientSupply()
    {
        // The sign is left to its default, and the item and location are those of the fixture's
        // stock row, so the line passes the inventory check.
        ModFunc::AppendOutpatientStockCard("CS", "H1", "24001OP", "10001", "C000101X", 2, Money(), "", "20", "OPD");
    }
    int stockCardLines() { return int(db().query("SELECT StockCardID FROM inventory.tbInvStockCard").count()); }
};

// A position the caller gave, and one it left out.
Medikor::Argument given(const QVariant &value)
{
    return value;
}
// A position left out is not the same as one given as an empty text; the expected lists below tell
// the two apart.
const Medikor::Argument leftOut = std::nullopt;

TEST_F(DbInventory, LinkIsOnOnlyForATrueSwitchRow)
{
    EXPECT_FALSE(ModFunc::GetInventorySwitch());   // no row
    // This row is on but has another key, so the first case, with row 89 still null, must stay off
    // in spite of it.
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
    insert("inventory.tbInvent", {{"LocationID", "21"}, {"ItemID", "10002"}, {"OnHand", QVariant()}});
    // A reference to the field in which the look-up leaves its result, so each check reads what
    // the latest call stored.
    double &onHand = core::state().handover.OnHandQty;
    StoredProcs::GetOnHandQuantity("10001", "20");
    EXPECT_EQ(onHand, 12.5);
    StoredProcs::GetOnHandQuantity("10001", "21");
    EXPECT_EQ(onHand, 0);
    // Loads 12.5 again, so that the 0 after the next call proves that an empty OnHand overwrites
    // the previous item's quantity.
    StoredProcs::GetOnHandQuantity("10001", "20");
    StoredProcs::GetOnHandQuantity("10002", "21");
    EXPECT_EQ(onHand, 0);
}

TEST_F(DbInventory, ItemSearchPassesNumbersAndThePatientOnlyWithTheLink)
{
    RecordingDrugItem &drug = recordingComponent();
    EXPECT_TRUE(ModFunc::SearchDrug("00123", "20", "2400001"));
    core::state().hospital.InventoryLinkEnabled = true;
    // The blanks are dropped and the fraction is cut off, not rounded: " 123.9 " is searched as
    // item 123.
    EXPECT_TRUE(ModFunc::SearchDrug(" 123.9 ", "117", "2400001"));

    const Medikor::Arguments plain{given(qint64(123)), given(QVariant::fromValue(qint16(20)))};
    // With the link on, the patient's number goes into the fourth position and the third is left
    // out. Without it the list ends after the location.
    const Medikor::Arguments linked{given(qint64(123)), given(QVariant::fromValue(qint16(117))), leftOut,
                                    given("2400001")};
    ASSERT_EQ(drug.searches.size(), 2u);
    EXPECT_EQ(drug.searches[0], plain);
    EXPECT_EQ(drug.searches[1], linked);
}

TEST_F(DbInventory, ItemSearchAnswersFalseForWhatCannotBeLookedUp)
{
    EXPECT_FALSE(ModFunc::SearchDrug("10001", "20", ""));   // no component

    RecordingDrugItem &drug = recordingComponent();
    EXPECT_FALSE(ModFunc::SearchDrug("SUP001", "20", ""));
    EXPECT_FALSE(ModFunc::SearchDrug("10001", "WARD", ""));
    // The location is passed as a 16-bit number, which ends at 32767, so 70000 cannot be one.
    EXPECT_FALSE(ModFunc::SearchDrug("10001", "70000", ""));
    EXPECT_TRUE(drug.searches.empty());   // the component is not asked

    drug.answer = false;
    EXPECT_FALSE(ModFunc::SearchDrug("10001", "20", ""));
    // An error thrown by the component becomes the answer false and does not reach the caller.
    drug.failSearch = true;
    EXPECT_FALSE(ModFunc::SearchDrug("10001", "20", ""));
}

TEST_F(DbInventory, OutpatientPostingArguments)
{
    RecordingDrugItem &drug = recordingComponent();
    for (const bool adminLogin : {false, true}) {
        SCOPED_TRACE(adminLogin);
        // This flag decides whose code the posting carries: ADMIN1 when it is set, CLERK1 when it
        // is not.
        core::state().setup.SetupLoginID = adminLogin;
        drug.postings.clear();
        ModFunc::AppendOutpatientStockCard("PH", "H1", "24001OP", "10001", "C000101X", 2, Money::fromCents(3750), "", "20",
                                           "OPD");
        const QVariant zero = QVariant::fromValue(qint16(0));
        // All 22 positions are compared, so a value that slips by one place fails the test. The
        // inventory type PH stands at both 16 and 17, and the patient type O comes last, after
        // three positions left out.
        const Medikor::Arguments expected{
            given("H1"), given("24001OP"), given("10001"), given("02/03/2024 14:05"), given("C000101X"), given(qint64(2)),
            given(zero), given(QVariant::fromValue(Money::fromCents(3750))), given(adminLogin ? "ADMIN1" : "CLERK1"), given("PRN"), given(""), given("20"),
            given(""), given("OPD"), given(zero), given("PH"), given("PH"), given(""), leftOut, leftOut, leftOut,
            given("O")};
        ASSERT_EQ(drug.postings.size(), 1u);
        EXPECT_EQ(drug.postings[0], expected);
    }
}

// A cancellation's PRN reversal names the employee who approved it (never the logged-in clerk in
// the administrator's place) and is stamped with the server's time, as the charge reversal is.
TEST_F(DbInventory, PrnPostingArguments)
{
    RecordingDrugItem &drug = recordingComponent();
    ModFunc::AppendStockCardPRN("CS", "H1", "2400001", "10002", "C000102X", -1, Money::fromCents(-1250), "", "21", "", "NOTE",
                                2.5, "ADMIN1");

    ASSERT_EQ(drug.postings.size(), 1u);
    const Medikor::Arguments &a = drug.postings[0];
    // This list is longer than the outpatient one: the note stands at position 22 and the last
    // argument but one, 2.5, travels as text at position 31.
    ASSERT_EQ(a.size(), 31u);
    EXPECT_EQ(a[3], given("02/03/2024 14:05"));
    EXPECT_EQ(a[5], given(qint64(-1)));
    EXPECT_EQ(a[7], given(QVariant::fromValue(Money::fromCents(-1250))));
    EXPECT_EQ(a[8], given("ADMIN1"));
    EXPECT_EQ(a[17], given("*"));
    EXPECT_EQ(a[21], given("NOTE"));
    // The indexes count from 0, the positions in the failure message from 1.
    for (int i : {18, 19, 20, 22, 23, 24, 25, 26, 27, 28, 29})
        EXPECT_EQ(a[size_t(i)], leftOut) << "position " << i + 1;
    EXPECT_EQ(a[30], given("2.5"));
}

// Every stock-card line is within the bounds of a line, given out above 0 and taken back below
// it with an amount of its own sign; a refused line posts nothing.
TEST_F(DbInventory, AStockLineBeyondItsBoundsIsRefusedAndNothingPosted)
{
    RecordingDrugItem &drug = recordingComponent();
    using limits::Sign;
    const char *const quantity = "Quantity: the quantity must be a whole number from 1 to 999.";
    struct Case
    {
        // The stated sign selects the bounds: 1 to 999 for a charge, -999 to -1 for a credit. The
        // values are then checked against it and never used to guess it.
        Sign sign;   // as the caller states it
        qint64 quantity;
        Money amount;
        const char *refusal;   // nullptr: posted
    };
    // 999 is posted and 1000 refused, which fixes the upper bound. A quantity of -2 with -37.50
    // passes as a credit but not as a charge, though its two values agree with each other. The
    // last amount, 10^15 cents, is the 10000000000000.00 of its message.
    const Case cases[] = {
        {Sign::Charge, 2, Money::fromCents(3750), nullptr},
        {Sign::Credit, -2, Money::fromCents(-3750), nullptr},
        {Sign::Charge, 999, Money(), nullptr},
        {Sign::Charge, 0, Money(), quantity},
        {Sign::Charge, 1000, Money(), quantity},
        {Sign::Charge, 100000000, Money(), quantity},
        // A negative value handed to a charging path is refused, never posted as a return.
        {Sign::Charge, -3, Money(), quantity},
        {Sign::Charge, -2, Money::fromCents(-3750), quantity},
        {Sign::Credit, -1000, Money(), "Quantity: a credit's quantity must be a whole number from -999 to -1."},
        {Sign::Credit, 2, Money(), "Quantity: a credit's quantity must be a whole number from -999 to -1."},
        {Sign::Charge, 2, Money::fromCents(-3750), "Amount: an amount cannot be below 0."},
        {Sign::Credit, -2, Money::fromCents(3750), "Amount: a credit's amount cannot be above 0."},
        {Sign::Charge, 2, Money::fromCents(1'000'000'000'000'000), "Amount: 10000000000000.00 is more than a charge can hold."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.quantity);
        // The recorder is shared by the cases, so the postings of the one before have to go first.
        drug.postings.clear();
        try {
            ModFunc::AppendOutpatientStockCard("CS", "H1", "24001OP", "10001", "C000101X", c.quantity, c.amount, "", "20",
                                               "OPD", c.sign);
            // Reached only when nothing was thrown, so a case that expects a refusal fails here.
            EXPECT_EQ(c.refusal, nullptr);
            EXPECT_EQ(drug.postings.size(), 1u);
        } catch (const limits::Refused &refused) {
            // Stops before the next line would compare the message with a null pointer.
            ASSERT_NE(c.refusal, nullptr) << refused.message().toStdString();
            EXPECT_EQ(refused.message().toStdString(), c.refusal);
            EXPECT_TRUE(drug.postings.empty());
        }
    }
    // A text that is no whole number becomes 0, which lies outside the bounds of both signs and so
    // cannot be posted. "2.00" still counts as whole.
    EXPECT_EQ(ModFunc::stockQuantity(" 12 "), 12);
    EXPECT_EQ(ModFunc::stockQuantity("2.00"), 2);
    EXPECT_EQ(ModFunc::stockQuantity("1.5"), 0);
    EXPECT_EQ(ModFunc::stockQuantity("abc"), 0);
}

// Only an item the inventory holds at the location is given out: an exam's code under a stocked
// department, or an item of another location, is refused by the writer whatever path sent it.
TEST_F(DbInventory, OnlyAnItemTheInventoryHoldsAtTheLocationIsGivenOut)
{
    RecordingDrugItem &drug = recordingComponent();
    // XR002 has no stock row here, and 10001 has one at location 20 only.
    const std::pair<const char *, const char *> refused[] = {{"XR002", "20"}, {"10001", "21"}};
    for (const auto &[item, location] : refused) {
        SCOPED_TRACE(std::string(item) + " at " + location);
        try {
            ModFunc::AppendOutpatientStockCard("CS", "H1", "24001OP", item, "C000101X", 1, Money::fromCents(75000), "",
                                               location, "OPD");
            ADD_FAILURE() << "posted";
        } catch (const limits::Refused &e) {
            EXPECT_EQ(e.message(), QStringLiteral("%1 is no item of the inventory at location %2: nothing is posted to "
                                                  "stock for it.")
                                       .arg(QLatin1String(item), QLatin1String(location)));
        }
    }
    EXPECT_TRUE(drug.postings.empty());
    // The item's code is matched without the blanks around it.
    ModFunc::AppendOutpatientStockCard("CS", "H1", "24001OP", " 10001 ", "C000101X", 1, Money(), "", "20", "OPD");
    EXPECT_EQ(drug.postings.size(), 1u);
}

TEST_F(DbInventory, PostingIsWrittenWithTheSaveAndUndoneWithIt)
{
    programsComponent();
    {
        // Never committed, so the end of the block rolls it back. The line counted inside has to
        // vanish with it, which holds only if the component writes on the connection of the save.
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
    // The seconds of the fixed time are gone because the posting passes its time as text to the
    // minute.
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
    const QVariant zero = QVariant::fromValue(qint16(0));
    // One position shorter than an outpatient posting, so it has no patient type and the column
    // must stay null. Position 11 is stored as RequestedBy, 18 as SourceTag and 21 as RequestNum.
    const Medikor::Arguments a{given("H1"),     given("2400001"), given("10002"), given("02/03/2024 09:30"),
                               given("C7"),     given(3.0),       given(zero),    given(0.0),
                               given("CLERK1"), given("PRN"),     given("NURSE1"), given("21"),
                               given(""),       given("W201"),    given(zero),    given("CS"),
                               given("CS"),     given("XR"),      leftOut,        leftOut,
                               given("NR0001")};
    Medikor::WriteStockCardLine(db(), a);
    const db::Recordset rs = db().query("SELECT SourceTag, RequestNum, RequestedBy, PatientType FROM inventory.tbInvStockCard");
    ASSERT_EQ(rs.count(), 1);
    EXPECT_EQ(rs.text(0, "SourceTag"), "XR");
    EXPECT_EQ(rs.text(0, "RequestNum"), "NR0001");
    EXPECT_EQ(rs.text(0, "RequestedBy"), "NURSE1");
    EXPECT_TRUE(rs.isNull(0, "PatientType"));
}

TEST_F(DbInventory, MalformedPostingWritesNothing)
{
    const Medikor::Arguments shortList{given("H1"), given("2400001"), given("10002")};
    EXPECT_THROW(Medikor::WriteStockCardLine(db(), shortList), std::invalid_argument);
    Medikor::Arguments badDate(18, given(""));
    // Year first, where the accepted postings write month/day/year. Quantity and amount are given
    // as numbers so that they do not cause the refusal.
    badDate[3] = given("2024-02-03 09:30");
    badDate[5] = given(1.0);
    badDate[7] = given(0.0);
    EXPECT_THROW(Medikor::WriteStockCardLine(db(), badDate), std::invalid_argument);
    EXPECT_EQ(stockCardLines(), 0);
}

TEST_F(DbInventory, PostingWithoutTheComponentFails)
{
    // The item is in stock at location 20, so what fails is the component and not the check of the
    // line.
    EXPECT_THROW(postOutpatientSupply(), components::Error);
    components::globals().DrugInfo = components::factory().createDrug();   // never connected
    EXPECT_THROW(postOutpatientSupply(), components::Error);
    EXPECT_EQ(stockCardLines(), 0);
}

} // namespace
