/*
 * Checks how a patient's company fund is drawn on by payments, given back by reversals and shown
 * in two windows. The database tests share one fixture that stores three allocations; fund()
 * builds the object for a payment or a reversal, and balances() reads what each allocation has
 * left. A payment runs With_Fund and then Save_PDAF, and With_SavedPayment on a new object with
 * the same patient, reference and item undoes it. The last test only formats amounts and needs
 * none of the fixture's data.
 */
#include "billing/clsPDAF.h"
#include "billing/frmCdfViewing.h"
#include "billing/frmPDAF.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <QLineEdit>

namespace {

// Visit 24002OP of H2 has three allocations: the registered A1 of 100.00, then A2 of 150.00 and
// A3 of 500.00.
class DbCompanyFund : public DbSessionTest
{
protected:
    DbCompanyFund()
    {
        core::state().department.CurrentRevenueID = "XR";
        rows::addOutPatient(db(), {.idNum = "24002OP", .hospNum = "H2", .accountNum = "C9"});
        allocation("A1", "24002OP", 100);
        allocation("A2", "", 150);
        allocation("A3", "", 500);
        // reversals() counts from the recorded calls, so recording is on before a test body runs.
        db().setRecordCalls(true);
    }
    // A derived destructor runs before its base's, so the windows are gone before the session
    // fixture under them is torn down.
    ~DbCompanyFund() override { ui::windows().clear(); }
    // An empty idNum is stored as NULL, which leaves the allocation without a visit; in the
    // fixture only A1 carries the visit number.
    void allocation(const char *seq, const char *idNum, double amount)
    {
        insert("billing.tbPDAFAllocation", {{"SeqNum", seq}, {"HospNum", "H2"}, {"IDNum", *idNum ? QVariant(idNum) : QVariant()},
                                            {"AccountNum", QStringLiteral("ACC-") + seq}, {"CompanyID", "C9"},
                                            {"RevenueID", ""}, {"Allocated", pesos(amount)}});
    }
    // Payment and reversal are built with the same patient, visit and reference; a test varies
    // only the revenue, the item and the amount with its sign.
    static clsPDAF fund(const QString &revenue, const QString &item, double amount)
    {
        clsPDAF f;
        f.HospNum = "H2";
        f.IdNum = "24002OP";
        f.DeptID = "XR";
        f.RevenueID = revenue;
        f.RefNum = "CS1";
        f.DrCr = "C";
        f.ItemID = item;
        f.UserID = "E1";
        f.ItemAmount = Money::fromDouble(amount);
        return f;
    }
    // Gives one "SeqNum=balance" text per allocation in the order the procedure returns them, so a
    // comparison checks the order as well as the amounts.
    QStringList balances()
    {
        QStringList found;
        const db::Recordset rs = db().call("billing.sp_PDAF_GetAllocation", {"H2", "XR"});
        for (int i = 0; i < rs.count(); ++i)
            found << rs.text(i, "SeqNum") + "=" + rs.money(i, "FundBalance").toString();
        return found;
    }
    // Counts since the last clearCalls(); the comparison yields a bool, which adds 1 for a match.
    size_t reversals()
    {
        size_t n = 0;
        for (const db::ProcedureCall &call : db().calls())
            n += call.name == "billing.sp_KEVO_CancelCompanyPayment";
        return n;
    }
    // Refuses the reversal of the payment drawn on one allocation, on either backend.
    void refuseReversalOf(const char *seq)
    {
        // Both triggers fire on UPDATE and let other allocations' rows pass. On the server the
        // function has to return NEW, because a NULL from a BEFORE row trigger would silently skip
        // the update.
        if (database().onServer()) {
            db().executeRaw(QStringLiteral("CREATE FUNCTION billing.refuse_reversal() RETURNS trigger LANGUAGE plpgsql AS "
                                           "$$ BEGIN IF NEW.seqnum = '%1' THEN RAISE EXCEPTION 'refused'; END IF; "
                                           "RETURN NEW; END $$").arg(seq));
            db().executeRaw("CREATE TRIGGER refuse_reversal BEFORE UPDATE ON billing.tbcompanypayment FOR EACH ROW "
                            "EXECUTE FUNCTION billing.refuse_reversal()");
        } else {
            db().executeRaw(QStringLiteral("CREATE TRIGGER refuse_reversal BEFORE UPDATE ON billing__tbCompanyPayment "
                                           "WHEN NEW.SeqNum = '%1' BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(seq));
        }
    }
};

TEST_F(DbCompanyFund, TheRegisteredAllocationComesFirstAndTheSplitDrawsInOrder)
{
    // A later sequence number registered for the visit still comes first.
    db().execute("UPDATE billing.tbPDAFAllocation SET IDNum = NULL");
    // By number alone A9 would come last, so only its visit number can put it first. The 300 takes
    // 100 from A9, 150 from A2 and 50 from A3, which keeps 450.
    db().execute("UPDATE billing.tbPDAFAllocation SET SeqNum = 'A9', IDNum = '24002OP' WHERE SeqNum = 'A1'");
    clsPDAF f = fund("XR", "XR001", 300);
    ASSERT_TRUE(f.With_Fund());
    f.Save_PDAF();
    EXPECT_EQ(balances(), QStringList({"A9=0.00", "A2=0.00", "A3=450.00"}));
}

TEST_F(DbCompanyFund, EverySavedPaymentIsReversedExactlyOnce)
{
    struct Case { const char *name; const char *revenue; double reversalAmount; };
    // The out-patient line sends its amount negated, the doctor's fee unchanged: both restore.
    const Case cases[] = {{"out-patient line", "XR", -300}, {"doctor's fee", "MD", 300}};
    // The cases share one database, so the second starts from full balances only if the first
    // reversal restored them.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clsPDAF save = fund(c.revenue, "X1", 300);
        ASSERT_TRUE(save.With_Fund());
        save.Save_PDAF();
        EXPECT_EQ(balances(), QStringList({"A1=0.00", "A2=0.00", "A3=450.00"}));

        db().clearCalls();
        clsPDAF reversal = fund(c.revenue, "X1", c.reversalAmount);
        reversal.With_SavedPayment();
        EXPECT_EQ(reversals(), 3u);
        EXPECT_EQ(balances(), QStringList({"A1=100.00", "A2=150.00", "A3=500.00"}));
        // The calls are not cleared in between, so the count covers both reversals and has to stay
        // at 3, one for each allocation drawn on.
        reversal.With_SavedPayment();
        EXPECT_EQ(reversals(), 3u) << "a second reversal executes nothing";
        EXPECT_EQ(balances(), QStringList({"A1=100.00", "A2=150.00", "A3=500.00"}));
    }
    db().clearCalls();
    // No payment was saved for this item, so no cancelling call may be made.
    fund("XR", "NOPE", -300).With_SavedPayment();
    EXPECT_EQ(reversals(), 0u);
}

TEST_F(DbCompanyFund, AFailingReversalInsideTheCallersTransactionLeavesEveryPayment)
{
    clsPDAF save = fund("XR", "X1", 300);
    ASSERT_TRUE(save.With_Fund());
    save.Save_PDAF();
    // Set only after the payment is saved; A2 is the second of the three allocations it drew on.
    refuseReversalOf("A2");
    {
        // The block ends without a commit, so nothing reversed before the error may remain: the
        // balances stay drawn and all three payments still count as not reversed.
        db::Transaction tx(db());
        EXPECT_THROW(fund("XR", "X1", -300).With_SavedPayment(), db::Error);
    }
    EXPECT_EQ(balances(), QStringList({"A1=0.00", "A2=0.00", "A3=450.00"}));
    EXPECT_EQ(db().query("SELECT COUNT(*) AS N FROM billing.tbCompanyPayment WHERE COALESCE(Reversed, 0) = 0").integer(0, "N"), 3);
}

TEST_F(DbCompanyFund, TheViewShowsTheFiguresAsPlainDecimals)
{
    auto &view = ui::form<frmPDAF>();
    view.HospNum = "H9";
    view.IdNum = "24009OP";
    // Nothing is stored for this patient, and the boxes have to read 0 instead of staying blank.
    view.Form_Load();
    for (QLineEdit *box : {view.txtHospBill, view.txtTotalCDF, view.txtCDFBalance, view.txtNetHospBill})
        EXPECT_EQ(box->text(), "0");

    insert("billing.tbPatientCharges", {{"IDNum", "24002OP"}, {"HospNum", "H2"}, {"RevenueID", "XR"}, {"ItemID", "XR001"},
                                        {"Quantity", 1}, {"Amount", pesos(1234.5)}, {"RefNum", "CS1"}});
    clsPDAF save = fund("XR", "XR001", 300);
    ASSERT_TRUE(save.With_Fund());
    save.Save_PDAF();
    view.HospNum = "H2";
    view.IdNum = "24002OP";
    view.Form_Load();
    EXPECT_EQ(view.windowTitle(), "Viewing");
    // The total is 100 + 150 + 500 = 750 and the balance 750 - 300 = 450. The net bill is 1234.5 -
    // 300 = 934.5: it takes off what was paid from the fund, not the whole fund.
    EXPECT_EQ(QStringList({view.txtHospBill->text(), view.txtTotalCDF->text(), view.txtCDFBalance->text(),
                           view.txtNetHospBill->text()}),
              QStringList({"1234.5", "750", "450", "934.5"}));

    struct Case { double amount; const char *text; };
    // No grouping commas, no trailing zeros and a plain minus sign, unlike the money form tested
    // below.
    for (const Case &c : {Case{0, "0"}, {1500, "1500"}, {1234.5, "1234.5"}, {-200, "-200"}, {0.05, "0.05"}})
        EXPECT_EQ(frmPDAF::plainAmount(Money::fromDouble(c.amount)), c.text);
}

TEST(CdfViewing, TheFiguresShowInTheFixedMoneyForm)
{
    struct Case { double amount; const char *text; };
    // Two decimals, commas between thousands and parentheses in place of a minus sign; 1234567.891
    // loses its third decimal.
    for (const Case &c : {Case{1500.5, "1,500.50"}, {-200, "(200.00)"}, {0, "0.00"}, {1234567.891, "1,234,567.89"},
                          {999, "999.00"}, {-0.5, "(0.50)"}})
        EXPECT_EQ(frmCdfViewing::moneyText(Money::fromDouble(c.amount)), c.text);
    frmCdfViewing view;
    view.HospBill = Money::fromDouble(1500.5);
    view.Form_Load();
    EXPECT_EQ(view.txtHospBill->text(), "1,500.50");
    // The test never sets the balance, which still shows as a formatted zero.
    EXPECT_EQ(view.txtCDFBalance->text(), "0.00");
}

} // namespace
