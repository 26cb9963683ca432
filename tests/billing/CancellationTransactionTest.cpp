/*
 * Checks what a cancellation writes and what it leaves alone across charges, stock, fund payments,
 * queue numbers, revoke records and audit records. The fixture first brings the slip to its paid
 * and issued state; a test then opens the window through cancelSlipOfR1() or load(), clicks
 * through proceed(), and compares the tables through sum(), count(), quantityOf() and marks().
 * Expected messages are registered before the click and verified after it. Together the tests fix
 * the units of work: each line stands or falls alone, and the slip's closing statements wait until
 * its lines are cancelled.
 */
#include "billing/CancellationFixture.h"

#include "platform/components/Components.h"
#include "platform/components/DeptUser.h"
#include "platform/components/frmDeptUserLogin.h"
#include "support/RefusedWrites.h"
#include "support/Staff.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// DELA CRUZ's slip S1 as the out-patient save left it: the standard supplies of CT002 went out
// with it, and the fund (allocation A1 of 20,000.00) paid all three lines. The slip and the
// visit have queue numbers.
class DbCancellationTransaction : public DbCancellationWindow
{
protected:
    DbCancellationTransaction()
    {
        // Posts stock on the connection it is given; the two-workstation test points it at the
        // other connection and back again.
        components::globals().DrugInfo = components::factory().createDrug();
        components::globals().DrugInfo->InitConnect(db());
        core::State &s = core::state();
        // Held as text and read as true or false during the cancellation; a later test puts abc
        // here to make a line fail.
        s.hospital.PDAFEnabled = "True";
        s.ris.RisSetting10 = true;
        // The audit records are expected to carry this value as their DepartmentCode.
        s.department.CurrentDepartmentForm = "CTSCAN";
        // The quantities equal the standard supplies set up for CT002, 1 and 2, so giving back one
        // set brings each item to 0.
        for (const auto &[item, quantity] : {std::pair{"10003", 1}, {"10001", 2}})
            insert("inventory.tbInvStockCard", {{"HospNum", "H1"}, {"IDNum", "24001OP"}, {"ItemID", item}, {"RefNum", "S1"},
                                                {"Quantity", quantity}, {"Amount", pesos(0)}, {"LocationID", "20"},
                                                {"InventoryType", "CS"}, {"PatientType", "O"}});
        insert("billing.tbPDAFAllocation", {{"SeqNum", "A1"}, {"HospNum", "H1"}, {"IDNum", "24001OP"}, {"AccountNum", "EMP-1"},
                                            {"CompanyID", "C1"}, {"RevenueID", ""}, {"Allocated", pesos(20000)}});
        // The payments match the amounts of the slip's lines: 12,000 + 1,500 + 28 = 13,528 out of
        // the 20,000 allocated.
        payment("CT", "CT002", 12000);
        payment("MD", "D1", 1500);
        payment("CT", "40001", 28);
        // The slip's number (under its first request), the header request's own, another slip's.
        for (const auto &[request, ref] : {std::pair{"R0", "S1"}, {"R1", ""}, {"R9", "S7"}})
            insert("radiology.tbRISPatientQueueNo", {{"RequestNum", request}, {"RevenueID", "CT"}, {"RefNum", ref},
                                                     {"QueueNo", 3}});
    }
    // Adds a positive payment under slip S1 and allocation A1. A cancellation answers it with a
    // negative row, so the two sum to 0.
    void payment(const char *revenue, const char *item, double amount)
    {
        insert("billing.tbCompanyPayment", {{"IDNum", "24001OP"}, {"HospNum", "H1"}, {"AccountNum", "EMP-1"},
                                            {"Amount", pesos(amount)}, {"RefNum", "S1"}, {"DrCr", "C"},
                                            {"RevenueID", revenue}, {"SeqNum", "A1"}, {"ItemID", item}});
    }
    // Takes the first column, whatever the query calls it. SUM over no rows is NULL in SQL, and
    // that is read here as zero money.
    Money sum(const QString &sql, const db::Params &params = {})
    {
        const db::Recordset rs = db().query(sql, params);
        const QString column = rs.columns().front();
        return rs.isNull(0, column) ? Money() : rs.money(0, column);
    }
    // Net quantity still out: for an issue of 2, one return gives 2 - 2 = 0, and a second return
    // would show as -2.
    double quantityOf(const char *item)
    {
        return db().query("SELECT SUM(Quantity) AS Q FROM inventory.tbInvStockCard WHERE ItemID = :item",
                          {{":item", item}}).number(0, "Q");
    }
    int count(const QString &sql)
    {
        const db::Recordset rs = db().query(sql);
        return int(rs.integer(0, rs.columns().front()));
    }
    // Reads the CT table only, so R4 of the X-ray table is not listed. An unmarked line gives R1=
    // and a cancelled one R1=C; ordering by request number keeps the list comparable.
    QStringList marks()
    {
        QStringList found;
        const db::Recordset rs = db().query("SELECT RequestNum, COALESCE(swfin, '') AS M FROM radiology.tbCTRequest "
                                            "ORDER BY RequestNum");
        for (int i = 0; i < rs.count(); ++i)
            found << rs.text(i, "RequestNum") + "=" + rs.text(i, "M");
        return found;
    }
    // The window opened on R1 (the whole slip S1) and the cancellation proceeded with its reason.
    static frmCancellation &cancelSlipOfR1()
    {
        // The handler is set before showModal, since the click has to come while the modal window
        // is up.
        frame().windows.onShow<frmCancellation>([](frmCancellation &w) {
            frame().messages.expect("Record Successfully Cancelled.");
            proceed(w);
        });
        auto &w = ui::form<frmCancellation>();
        w.RequestNum = "R1";
        ui::showModal(w);
        frame().messages.verify();
        return w;
    }
    // Needs a loaded window; when cancelling per item, the grid row has to be chosen before this
    // call.
    static void proceed(frmCancellation &w, const QString &reason = "wrong exam")
    {
        w.txtReason->setText(reason);
        w.cmdSave->click();
    }
};

// Follows one slip through the tables it touched, since a cancellation that missed one would leave
// the account, the stock or the fund out of balance.
TEST_F(DbCancellationTransaction, PerChargeSlipReversesEveryLineAndMarksTheSlip)
{
    frmCancellation &w = cancelSlipOfR1();
    EXPECT_FALSE(w.isVisible());

    // Every charge nets to nothing; every reversal is the user's, under the slip.
    for (const char *item : {"CT002", "D1"})
        EXPECT_EQ(sum("SELECT SUM(Amount) AS A FROM billing.tbPatientCharges WHERE ItemID = :item", {{":item", item}}),
                  Money())
            << item;
    // Two, for the exam and the fee; the gauze has no patient charge and comes back through its
    // stock card.
    EXPECT_EQ(count("SELECT COUNT(*) FROM billing.tbPatientCharges WHERE Amount < 0 AND UserID = 'E1' AND RefNum = 'S1'"), 2);
    // The exam's supplies and the supply line are back in stock.
    for (const char *item : {"10003", "10001", "40001"})
        EXPECT_EQ(quantityOf(item), 0) << item;
    // The fund has every payment back, and the allocation its whole amount.
    EXPECT_EQ(sum("SELECT SUM(Amount) AS A FROM billing.tbCompanyPayment"), Money());
    // The payments had taken 13,528, which leaves 6,472; with all three put back the balance is
    // 20,000 again.
    const db::Recordset balance = db().call("billing.sp_PDAF_GetAllocation", {"H1", "CT"});
    EXPECT_EQ(balance.money(0, "FundBalance"), Money::fromDouble(20000));
    // The exam's revoke record and reason; one audit record per line.
    const db::Recordset revoke = db().query("SELECT RequestNum, Reason, UserID FROM radiology.tbRadioRevokeCharges");
    // Three lines are cancelled, but the fee and the supply line leave no revoke record.
    ASSERT_EQ(revoke.count(), 1);
    EXPECT_EQ(revoke.text(0, "RequestNum"), "R1");
    EXPECT_EQ(revoke.text(0, "Reason"), "wrong exam");
    EXPECT_EQ(db().query("SELECT CancelReason FROM radiology.tbCTRequest WHERE RequestNum = 'R1'").text(0, 0), "wrong exam");
    const db::Recordset audits = db().query("SELECT EmployeeID, DepartmentCode, Action FROM build_file.tbLogUserUpdate");
    ASSERT_EQ(audits.count(), 3);
    // The text is compared whole, visit and slip included, so rewording the audit action breaks
    // this check.
    EXPECT_EQ(audits.text(0, "Action"), "CANCEL OPD REQUEST; IDNUM:24001OPCSNO.:S1");
    EXPECT_EQ(audits.text(0, "DepartmentCode"), "CTSCAN");
    EXPECT_EQ(marks(), QStringList({"R1=C", "R2=C", "R3=C"}));
    // The slip's queue numbers and the request's are gone; another slip's stay.
    EXPECT_EQ(count("SELECT COUNT(*) FROM radiology.tbRISPatientQueueNo"), 1);
    // The slip number handed over to the window is emptied once the slip is cancelled.
    EXPECT_EQ(core::state().handover.CancelRefNum, "");
}

// Under the administrator log-in every reversal is the approving administrator's: the exam's
// charge, the doctor's fee, the stock returned and the fund's payments put back alike, the
// fund's at the server's time.
TEST_F(DbCancellationTransaction, UnderTheAdministratorLogInEveryReversalIsHis)
{
    // Well away from the seeded dates of March 2024, so a date copied from the original rows
    // cannot pass for the server's time.
    const QDateTime serverTime(QDate(2026, 12, 16), QTime(14, 30));
    db().setFixedNow(serverTime);
    // This A1 is an employee; the fund allocation A1 of the fixture is a different record with the
    // same code.
    staff::addEmployee(db(), "A1", "adminpw", "IMG");
    staff::grantRight(db(), "A1", "A");
    core::state().setup.SetupLoginID = true;
    components::globals().DeptUser = std::make_unique<components::DeptUser>();
    // Registered before the cancellation starts, because the log-in window opens in the middle of
    // it and has to be answered there.
    frame().windows.onShow<frmDeptUserLogin>([](frmDeptUserLogin &d) {
        QTest::keyClicks(d.txtEmployeeCode, "A1");
        QTest::keyClicks(d.txtPassword, "adminpw");
        d.cmdOK->click();
    });
    cancelSlipOfR1();
    frame().windows.verify();
    const db::Recordset reversals =
        db().query("SELECT ItemID, UserID FROM billing.tbPatientCharges WHERE Amount < 0 ORDER BY ItemID");
    ASSERT_EQ(reversals.count(), 2);
    for (int i = 0; i < reversals.count(); ++i)
        EXPECT_EQ(reversals.text(i, "UserID"), "A1") << reversals.text(i, "ItemID").toStdString();
    // This count would also be 0 if nothing had been returned at all, so the next check demands at
    // least one return.
    EXPECT_EQ(count("SELECT COUNT(*) FROM inventory.tbInvStockCard WHERE Quantity < 0 AND UserID <> 'A1'"), 0);
    EXPECT_GT(count("SELECT COUNT(*) FROM inventory.tbInvStockCard WHERE Quantity < 0"), 0);
    const db::Recordset fund = db().query("SELECT ItemID, UserID, DatePosted FROM billing.tbCompanyPayment "
                                          "WHERE Amount < 0 ORDER BY ItemID");
    // One for each payment: exam, fee and gauze. Asserting the count keeps the loop from passing
    // on an empty result.
    ASSERT_EQ(fund.count(), 3);
    for (int i = 0; i < fund.count(); ++i) {
        EXPECT_EQ(fund.text(i, "UserID"), "A1") << fund.text(i, "ItemID").toStdString();
        EXPECT_EQ(fund.value(i, "DatePosted").toDateTime(), serverTime) << fund.text(i, "ItemID").toStdString();
    }
}

// Each line is its own unit of work: R1 and R3 are kept while R2 fails between them. The second
// click must skip the two finished lines, send R2, and then run the slip's closing statements.
TEST_F(DbCancellationTransaction, AFailingLineIsRolledBackAloneAndOnlyItIsSentAgain)
{
    frmCancellation &again = load();
    ASSERT_EQ(again.lineCount(), 3);
    // Meanwhile the fee's request line was cancelled elsewhere: its line is refused and undone
    // whole, the fee's reversal with it.
    db().execute("UPDATE radiology.tbCTRequest SET swfin = 'C' WHERE RequestNum = 'R2'");
    frame().messages.expect("This request line was cancelled.\n\nNothing of this line was cancelled.");
    proceed(again);
    frame().messages.verify();
    EXPECT_TRUE(again.lineCancelled(1));
    EXPECT_FALSE(again.lineCancelled(2));
    EXPECT_TRUE(again.lineCancelled(3));
    // Nothing of the fee's line stands; the slip is not marked yet.
    EXPECT_EQ(count("SELECT COUNT(*) FROM billing.tbPatientCharges WHERE ItemID = 'D1'"), 1);
    // The fee's payment was not put back: 1,500 remains, where a reversal left standing would give
    // 0.
    EXPECT_EQ(sum("SELECT SUM(Amount) AS A FROM billing.tbCompanyPayment WHERE ItemID = 'D1'"), Money::fromDouble(1500));
    EXPECT_EQ(count("SELECT COUNT(*) FROM build_file.tbLogUserUpdate"), 2);
    // The number stored under R0 belongs to the slip and not to one of its lines, so it stays
    // while a line is still open.
    EXPECT_EQ(count("SELECT COUNT(*) FROM radiology.tbRISPatientQueueNo WHERE RefNum = 'S1'"), 1);

    // With the fault gone only the fee's line is sent, then the slip's statements.
    db().execute("UPDATE radiology.tbCTRequest SET swfin = NULL WHERE RequestNum = 'R2'");
    frame().messages.expect("Record Successfully Cancelled.");
    proceed(again);
    frame().messages.verify();
    // Two in all: CT002 from the first click and D1 from the second. Sending R1 again would make
    // it three.
    EXPECT_EQ(count("SELECT COUNT(*) FROM billing.tbPatientCharges WHERE Amount < 0"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM build_file.tbLogUserUpdate"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM radiology.tbRadioRevokeCharges"), 1);
    // One piece issued and one returned; a second return would give -1.
    EXPECT_EQ(quantityOf("10003"), 0);
    EXPECT_EQ(sum("SELECT SUM(Amount) AS A FROM billing.tbCompanyPayment"), Money());
    EXPECT_EQ(marks(), QStringList({"R1=C", "R2=C", "R3=C"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM radiology.tbRISPatientQueueNo WHERE RefNum = 'S1'"), 0);
}

// The lines are already kept when the closing statements run, so a failure there must neither undo
// nor repeat them.
TEST_F(DbCancellationTransaction, AFailureInTheClosingStatementsIsShownAndOnlyTheyRunAgain)
{
    // The slip's queue number cannot be deleted; the lines' own deletions find nothing.
    db().execute("DELETE FROM radiology.tbRISPatientQueueNo");
    // Q5 is none of the slip's requests, so it takes the deletion by slip number S1 to reach this
    // row.
    insert("radiology.tbRISPatientQueueNo", {{"RequestNum", "Q5"}, {"RevenueID", "CT"}, {"RefNum", "S1"}, {"QueueNo", 5}});
    // Set up after the table was emptied, because that step is itself a DELETE on it.
    refuseWrites(database(), "radiology", "tbRISPatientQueueNo", "DELETE");
    frmCancellation &w = load();
    frame().messages.expect("refused");
    proceed(w);
    frame().messages.verify();
    // The lines' work stands although the closing failed: two charges reversed and three audit
    // records written.
    EXPECT_EQ(count("SELECT COUNT(*) FROM billing.tbPatientCharges WHERE Amount < 0"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM build_file.tbLogUserUpdate"), 3);
    // The patient is still on screen, so the same window can be used for the second click.
    EXPECT_EQ(w.txtSname->text(), "DELA CRUZ");

    // The refusal is still in force. Moving the row to slip S7 leaves the closing DELETE nothing
    // to match, so it goes through.
    db().execute("UPDATE radiology.tbRISPatientQueueNo SET RefNum = 'S7'");
    frame().messages.expect("Record Successfully Cancelled.");
    proceed(w);
    frame().messages.verify();
    // No line was sent again.
    EXPECT_EQ(count("SELECT COUNT(*) FROM billing.tbPatientCharges WHERE Amount < 0"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM build_file.tbLogUserUpdate"), 3);
    EXPECT_EQ(marks(), QStringList({"R1=C", "R2=C", "R3=C"}));
}

// Two workstations opened slip S1 per charge slip; the other one proceeds first on its own
// connection. This one's "&Proceed Cancel" is answered once, naming the slip, who cancelled it and
// when, and reverses nothing again; the window stays open.
TEST_F(DbCancellationTransaction, ASlipCancelledFirstOnAnotherWorkstationIsToldOnce)
{
    // Loaded before the other workstation acts, so this window still holds three uncancelled lines
    // when it proceeds.
    frmCancellation &here = load();
    ASSERT_EQ(here.lineCount(), 3);
    const std::unique_ptr<db::Connection> other = database().connectAgain();
    // This connection's clock supplies the date and time in the refusal expected below.
    other->setFixedNow(QDateTime(QDate(2024, 3, 10), QTime(9, 30)));
    {
        // The other workstation's session, stock postings and all, on its connection.
        core::State &s = core::state();
        // Session state is global to the process, so the second workstation is played by swapping
        // the connection for a while. Both the session and the stock component are switched back
        // before the first window proceeds.
        s.session.CurrentUser.SQLConnection = other.get();
        components::globals().DrugInfo->InitConnect(*other);
        // A separate object rather than ui::form, because the first window came from there and
        // must stay as it was loaded.
        frmCancellation there;
        there.RequestNum = "R1";
        there.Form_Load();
        frame().messages.expect("Record Successfully Cancelled.");
        proceed(there);
        frame().messages.verify();
        s.session.CurrentUser.SQLConnection = &db();
        components::globals().DrugInfo->InitConnect(db());
    }
    // Taken after the first cancellation, as the baseline that the second click must leave
    // unchanged.
    const int reversals = count("SELECT COUNT(*) FROM billing.tbPatientCharges WHERE Amount < 0");
    const int audits = count("SELECT COUNT(*) FROM build_file.tbLogUserUpdate");
    ASSERT_EQ(reversals, 2);

    frame().messages.expect("The charge slip S1 was already cancelled by E1 on 03/10/2024 09:30 AM.\n\n"
                            "Nothing of it was cancelled again.");
    proceed(here);
    frame().messages.verify();
    // One message from each window; a refusal for each of the three lines would make it four.
    EXPECT_EQ(frame().messages.shown().size(), 2u);
    EXPECT_EQ(count("SELECT COUNT(*) FROM billing.tbPatientCharges WHERE Amount < 0"), reversals);
    EXPECT_EQ(count("SELECT COUNT(*) FROM build_file.tbLogUserUpdate"), audits);
    EXPECT_EQ(marks(), QStringList({"R1=C", "R2=C", "R3=C"}));
    EXPECT_TRUE(here.isVisible() || !here.lineCancelled(1));
}

// Whether the reason or the billed account stops the cancellation, the charges and marks must be
// as they were seeded.
TEST_F(DbCancellationTransaction, RefusalsWriteNothing)
{
    // The answer is the button the test gives to the message; it decides the billed case, where No
    // ends the cancellation.
    struct Case { const char *name; QString reason; bool billed; ui::Answer answer; QString message; };
    const Case cases[] = {
        {"empty reason", "", false, ui::Answer::Ok, "Please Input a valid reason/remark before cancellation"},
        {"one blank", " ", false, ui::Answer::Ok, "Please Input a valid reason/remark before cancellation"},
        {"billed, No", "late", true, ui::Answer::No, "Are you sure you want to cancel charges? Patient is already billed?"},
    };
    rights("|15|29");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case unbilled; a case with billed set then adds its own balance row.
        db().execute("DELETE FROM patient_data.tbAccountBalance");
        if (c.billed) {
            billed(QDateTime(QDate(2024, 3, 1), QTime()), false);
            frame().messages.expect("Cannot cancel request if patient is already billed.");
        }
        frmCancellation &w = load();
        frame().messages.expect(c.message, c.answer);
        proceed(w, c.reason);
        frame().messages.verify();
        EXPECT_EQ(count("SELECT COUNT(*) FROM billing.tbPatientCharges WHERE Amount < 0"), 0);
        EXPECT_EQ(marks(), QStringList({"R1=", "R2=", "R3="}));
        // Drops the window, so that the next case does not go on with this one's state.
        ui::windows().clear();
    }
}

TEST_F(DbCancellationTransaction, PerItemCancelsOnlyTheClickedLine)
{
    core::State &s = core::state();
    s.setup.SetupCancelRequestBy = false;
    // The grid takes its lines from this list, so the gauze of R3 stands in row 3, the row chosen
    // below.
    s.handover.CancelRequestNums = "R1|R2|R3";
    frmCancellation &w = load();
    ASSERT_EQ(w.lineCount(), 3);
    w.grdExams->setRow(3);
    frame().messages.expect("Record Successfully Cancelled.");
    proceed(w);
    frame().messages.verify();
    EXPECT_EQ(marks(), QStringList({"R1=", "R2=", "R3=C"}));
    EXPECT_EQ(quantityOf("40001"), 0);
    // This supply belongs to the exam's line R1, which was not chosen, so its 1 piece stays out.
    EXPECT_EQ(quantityOf("10003"), 1);
    EXPECT_EQ(sum("SELECT SUM(Amount) AS A FROM billing.tbCompanyPayment WHERE ItemID = '40001'"), Money());
    EXPECT_EQ(sum("SELECT SUM(Amount) AS A FROM billing.tbCompanyPayment WHERE ItemID = 'CT002'"), Money::fromDouble(12000));
    // No slip statement per item: the other queue number of the slip stays.
    EXPECT_EQ(count("SELECT COUNT(*) FROM radiology.tbRISPatientQueueNo WHERE RefNum = 'S1'"), 1);
}

TEST_F(DbCancellationTransaction, ALinesFaultsRollItBack)
{
    // Each case spoils one input and keeps the other good, so the message tells which step failed.
    // The line must then be as before: 2 pieces out, no mark and no audit record.
    struct Case { const char *name; QString pdaf; QString inventory; QString message; };
    const Case cases[] = {
        {"fund switch unreadable", "abc", "CS", "neither true nor false"},
        {"inventory code", "True", "XX", "Inventory code 'XX' is invalid!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        core::State &s = core::state();
        s.setup.SetupCancelRequestBy = false;
        // R3 alone, which puts the gauze in row 1 of the grid.
        s.handover.CancelRequestNums = "R3";
        s.hospital.PDAFEnabled = c.pdaf;
        frmCancellation &w = load();
        // Column 9 holds the line's inventory code. CS is the code already on the seeded stock
        // card, so the first case fails through the fund switch alone; XX is the code refused in
        // the second.
        w.grdExams->setTextMatrix(1, 9, c.inventory);
        w.grdExams->setRow(1);
        frame().messages.expect(c.message);
        proceed(w);
        frame().messages.verify();
        EXPECT_TRUE(w.isVisible() || !w.lineCancelled(1));
        EXPECT_EQ(quantityOf("40001"), 2);
        EXPECT_EQ(marks(), QStringList({"R1=", "R2=", "R3="}));
        EXPECT_EQ(count("SELECT COUNT(*) FROM build_file.tbLogUserUpdate"), 0);
        ui::windows().clear();
    }
}

// Needs neither database nor session, hence the plain TEST. Codes are matched by case: ct does not
// reach the CT table but falls to the shared request table, as SP does, and there the mark is made
// by revenue.
TEST(CancellationSections, EachRevenueCodeMarksItsOwnTable)
{
    struct Case { const char *revenue; QStringList expected; };
    const Case cases[] = {
        {"CT", {"radiology.tbCTRequest.swfin"}},
        {"XR", {"radiology.tbXRRequest.swfin"}},
        {"US", {"radiology.tbULRequest.swfin"}},
        {"RI", {"radiology.tbMRIRequest.swfin", "radiology.tbMRIRequest1.swfin"}},
        {"MR", {"radiology.tbMRIRequest.swfin"}},
        {"MI", {"radiology.tbMRIRequest.swfin"}},
        {"MM", {"radiology.tbMammoMaster.swmrk"}},
        {"MG", {"radiology.tbMammoMaster.swmrk"}},
        {"WC", {"radiology.tbOBULRequest.swfin"}},
        {"PG", {"radiology.tbOBULRequest.swfin"}},
        {"O1", {"radiology.tbOBULRequest.swfin"}},
        {"WH", {"radiology.tbOBULRequest.swfin"}},
        {"NU", {"radiology.tbNucMaster.RequestStatus"}},
        {"ct", {"radiology.tbRequestMaster.swfin by revenue"}},
        {"SP", {"radiology.tbRequestMaster.swfin by revenue"}},
    };
    for (const Case &c : cases) {
        // Each mark is flattened to table, dot and column, with a suffix when it goes by revenue.
        // RI yields two entries, and the comparison also fixes their order.
        QStringList found;
        for (const cancellation::SectionMark &m : cancellation::sectionMarks(c.revenue))
            found << m.table + "." + m.mark + (m.byRevenue ? " by revenue" : "");
        EXPECT_EQ(found, c.expected) << c.revenue;
    }
}

} // namespace

// A site (RIV) that files the slip's supply line in the shared request table cancels it there
// like any other line: once, by the line's one writer, so the slip is cancelled whole.
TEST_F(DbCancellationTransaction, ASupplyLineInTheSharedTableIsCancelledAtRIV)
{
    core::state().hospital.SiteCode = "RIV";
    // R3 is moved rather than added: the same request number, item and slip now stand in the
    // shared table alone.
    db().execute("DELETE FROM radiology.tbCTRequest WHERE RequestNum = 'R3'");
    // The revenue code is filled in because marks in the shared table are made by revenue.
    rows::addRequestLine(db(), {.table = "radiology.tbRequestMaster", .requestNum = "R3", .hospNum = "H1",
                                .idNum = "24001OP", .itemId = "40001", .revenueId = "CT", .status = "X",
                                .transDate = QDateTime(QDate(2024, 3, 9), QTime(9, 0)),
                                .more = {{"RefNum", "S1"}, {"issupply", "1"}, {"RoomID", ""}}});
    cancelSlipOfR1();
    // marks() reads the CT table, where R3 no longer stands, hence two entries; the shared table
    // is queried separately.
    EXPECT_EQ(marks(), QStringList({"R1=C", "R2=C"}));
    EXPECT_EQ(db().query("SELECT COALESCE(swfin, '') AS M FROM radiology.tbRequestMaster WHERE RequestNum = 'R3'")
                  .text(0, "M"),
              "C");
    // An exact 0 also rules out a second return by another writer, which would give -2.
    EXPECT_EQ(quantityOf("40001"), 0) << "the supply is back in stock";
}
