/*
 * Exercises the professional fee window: searching request lines, unfolding their charges and
 * payments, and adding, changing and deleting payments by receipt number. The set-up pins the
 * server's clock, seeds three fee lines and puts a fake code search into the global components,
 * where the window finds it. A test usually opens the window, calls choose() to select a request
 * line, fills the payment frame and saves. It then compares the arguments recorded for the stored
 * procedures with the lists on screen and the rows in the table.
 */
#include "reports/frmPFStat.h"

#include "core/State.h"
#include "platform/components/Components.h"
#include "platform/ui/ListView.h"
#include "support/FakeCodeSearch.h"
#include "support/RefusedWrites.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"
#include "support/windows/ListViewRows.h"

#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The server's now is 15 February 2024, 10:00 (the session database's pinned clock). X-ray's
// fee lines: O'BRIEN's chest film (admission 2400002), settled; her skull series, settled on
// 1/1/1900, the old programs' "never"; DELA CRUZ's chest film (visit OPD1), unsettled.
// Doctor D1 is known to the code search. User E1, Tess Tester.
class DbPFStat : public DbSessionTest
{
protected:
    DbPFStat()
    {
        // The pinned date is also the window's first date range, which is why the tests find the
        // fees of 15 February without setting dates.
        db().setFixedNow(QDateTime(QDate(2024, 2, 15), QTime(10, 0)));
        core::State &s = core::state();
        s.department.CurrentRevenueID = "XR";
        s.session.CurrentUser.employeecode = "E1";
        s.session.CurrentUser.employeename = "Tess Tester";
        s.session.UserEmployeeCode = "E1";
        auto search = std::make_unique<FakeCodeSearch>();
        // D1 is the only code with an answer, so D9 in the save test counts as unknown.
        search->answers.insert({1, "D1"}, {});
        components::globals().CodeSearch = std::move(search);
        rows::addDoctor(db(), {.doctorId = "D1", .lastName = "CRUZ", .firstName = "JOSE"});
        rows::addPatient(db(), {.hospNum = "H1", .lastName = "O'BRIEN", .firstName = "GRACE", .middleName = "LIM"});
        rows::addAdmission(db(), {.idNum = "2400002", .hospNum = "H1"});
        rows::addPatient(db(), {.hospNum = "H2", .lastName = "DELA CRUZ", .firstName = "JUAN"});
        rows::addOutPatient(db(), {.idNum = "OPD1", .hospNum = "H2"});
        rows::addExam(db(), {.itemId = "XR001", .description = "CHEST PA"});
        fee("R1", "H1", "2400002", "XR001", "XR", QDateTime(QDate(2024, 2, 8), QTime(15, 0)), "PF-1");
        // No exam is seeded for XR003, so its line shows the bare code where XR001 shows "CHEST
        // PA". The 1900 date has to appear as an empty settlement date.
        fee("R2", "H1", "2400002", "XR003", "XR", QDateTime(QDate(1900, 1, 1), QTime(0, 0)), "");
        fee("R3", "H2", "OPD1", "XR001", "XR", {}, "");
        db().setRecordCalls(true);
    }
    // The windows go first, while the code search they may use still exists. The search is held in
    // a global, so it is reset here to keep it out of later tests.
    ~DbPFStat() override
    {
        ui::windows().clear();
        components::globals().CodeSearch.reset();
    }

    // An invalid date or an empty receipt number is stored as null. The receipt is tested by its
    // first character, so pass "" for none, never a null pointer.
    void fee(const char *request, const char *hospNum, const char *idNum, const char *item, const char *revenue,
             const QDateTime &paid, const char *orNum)
    {
        insert("billing.tbProfessionalFees",
               {{"DoctorID", "D1"}, {"RevenueID", revenue}, {"RequestNum", request}, {"IDNum", idNum},
                {"HospNum", hospNum}, {"ItemID", item}, {"Amount", pesos(150)},
                {"DateCharge", QDateTime(QDate(2024, 2, 15), QTime(8, 0))},
                {"PaidDate", paid.isValid() ? QVariant(paid) : QVariant()}, {"ORNum", *orNum ? QVariant(orNum) : QVariant()}});
    }
    frmPFStat &open()
    {
        auto &w = ui::form<frmPFStat>();
        ui::show(w);
        return w;
    }
    static QStringList rowsOf(const ui::ListView &list) { return listViewRows(list); }
    // The arguments of the calls of one procedure, in order.
    QStringList sent(const QString &procedure)
    {
        // One entry is added per matching call, so the size of the result is the number of calls
        // since recording began or was last cleared.
        QStringList out;
        for (const auto &call : db().calls())
            if (call.name == procedure) {
                QStringList arguments;
                for (const QVariant &v : call.arguments)
                    arguments << v.toString();
                out << arguments.join('|');
            }
        return out;
    }
    // Searches everyone and chooses the line of `idNum`, then shows its details.
    void choose(frmPFStat &w, const QString &idNum)
    {
        // With an empty criterion the search lists everyone in the date range. The first line with
        // the wanted number is selected, which matters for 2400002, as it has two; if none
        // matches, nothing is selected.
        w.cmdSearch->click();
        for (int i = 0; i < w.lvwRequest->listItemCount(); ++i)
            if (w.lvwRequest->subItem(i, 1) == idNum) {
                w.lvwRequest->selectItem(i);
                break;
            }
        // The button is a toggle, so its caption is read first; clicking it with the details
        // already open would hide them.
        if (w.cmdShowDetails->text() == "Show Detailed Transactions")
            w.cmdShowDetails->click();
    }
};

TEST_F(DbPFStat, TheSearchSendsTheDatesAndShowsTheLinesByTheCellRules)
{
    frmPFStat &w = open();
    EXPECT_EQ(w.dtStart->date(), QDate(2024, 2, 15));
    EXPECT_EQ(w.heightTwips(), 4695);
    EXPECT_TRUE(w.IdNum().isEmpty());
    EXPECT_FALSE(w.Valid());
    // Only the start date is changed; the end stays on the server's today, as the call's second
    // argument shows.
    w.dtStart->setDate(QDate(2024, 2, 1));
    w.txtCriteria->setText("o'b");
    w.cmdSearch->click();
    // The quote in "o'b" has to reach the procedure as typed. The result below shows that it
    // matches O'BRIEN regardless of case.
    EXPECT_EQ(sent("radiology.Radio_SearchDailyCensusPF"), QStringList({"02/01/2024|02/15/2024|XR|o'b"}));
    // Text and width are joined, as in "Patient:3000", so one comparison covers the order, the
    // captions and the widths of the columns.
    QStringList headers;
    for (int c = 0; c < w.lvwRequest->columnHeaderCount(); ++c)
        headers << w.lvwRequest->columnHeaderText(c) + ":" + QString::number(w.lvwRequest->columnHeaderWidth(c));
    EXPECT_EQ(headers, QStringList({"Patient:3000", "IDNum:1000", "Description:4000", "Transaction Date:2000",
                                    "RefNum:1100", "ORNum:1100", "Date Settled:2000", "Charge:750", "Payment:850",
                                    "Payment Type:1500", "Section:2000"}));
    // The middle name LIM is cut to "L.", and the fee of 150 stands under Payment while Charge
    // stays empty. DELA CRUZ's line is left out by the criterion.
    EXPECT_EQ(rowsOf(*w.lvwRequest),
              QStringList({"O'BRIEN, GRACE L.|2400002|CHEST PA - CRUZ, JOSE|2/15/2024 8:00:00 AM||PF-1|"
                           "2/8/2024 3:00:00 PM||150.00|CHARGE|XRAY",
                           "O'BRIEN, GRACE L.|2400002|XR003 - CRUZ, JOSE|2/15/2024 8:00:00 AM|||||150.00|CHARGE|XRAY"}));

    // The section's name for CT, ultrasound and X-ray only.
    for (const auto &[revenue, shown] : {std::pair{"CT", "CT SCAN"}, {"US", "ULTRASOUND"}, {"MM", ""}}) {
        // Each round adds one fee for its own department, so exactly one line is expected. The
        // criterion is cleared because "o'b" would leave out this patient.
        fee("R9", "H2", "OPD1", "X9", revenue, {}, "");
        core::state().department.CurrentRevenueID = revenue;
        w.txtCriteria->clear();
        w.cmdSearch->click();
        ASSERT_EQ(w.lvwRequest->listItemCount(), 1);
        EXPECT_EQ(w.lvwRequest->subItem(0, 10), shown) << revenue;
    }
}

// Enter in the criterion empties the detail lists, SEARCH does not; the details show and hide
// on the button's caption and a double click, and Refresh reloads them while hidden.
TEST_F(DbPFStat, TheDetailsFollowTheToggleAndTheSearchKey)
{
    insert("radiology.tbRadManualBill", {{"IDNum", "2400002"}, {"DoctorID", "D1"}, {"RefNum", "OR-1"},
                                          {"Amount", pesos(150)}, {"Status", ""}});
    frmPFStat &w = open();
    choose(w, "2400002");
    // Unfolding the details makes the window 4500 twips higher, from 4695 to 9195.
    EXPECT_EQ(w.heightTwips(), 9195);
    EXPECT_EQ(w.cmdShowDetails->text(), "Hide Detailed Transactions");
    EXPECT_EQ(rowsOf(*w.lvwProfCharge).size(), 2);
    // The last two columns are the payment's sequence number, 1, and the doctor's code. Updates
    // and deletes send that number back to say which payment they mean.
    EXPECT_EQ(rowsOf(*w.lvwProfPayment),
              QStringList({"O'BRIEN, GRACE L.|2400002|PROFESSIONAL FEE - CRUZ, JOSE||OR-1|150.00||1|D1"}));
    EXPECT_EQ(w.lvwProfPayment->columnHeaderText(7), "Sequence");

    Q_EMIT w.lvwRequest->DblClick();
    EXPECT_EQ(w.heightTwips(), 4695);
    // Cleared so that the calls found next can come only from Refresh, which has to reload both
    // lists once while they are hidden.
    db().clearCalls();
    w.cmdRefresh->click();
    EXPECT_EQ(sent("radiology.Radio_SearchPFCharges"), QStringList({"2400002"}));
    EXPECT_EQ(sent("radiology.Radio_SearchPFPayments"), QStringList({"2400002"}));

    w.cmdSearch->click();
    EXPECT_EQ(w.lvwProfPayment->listItemCount(), 1);
    QTest::keyClick(w.txtCriteria, Qt::Key_Return);
    EXPECT_EQ(w.lvwProfCharge->listItemCount(), 0);
    EXPECT_EQ(w.lvwProfPayment->listItemCount(), 0);
    // Enter removes the rows but leaves the nine column headers in place.
    EXPECT_EQ(w.lvwProfPayment->columnHeaderCount(), 9);

    // Nothing chosen: told once, the lists as they were.
    frame().messages.expect("No request line is selected.");
    db().clearCalls();
    w.cmdRefresh->click();
    EXPECT_TRUE(sent("radiology.Radio_SearchPFCharges").isEmpty());
}

// The four checks stop the save in order, each with its box focused; then the duplicate check
// sets the insert-new flag from the answer, or "0" without a hit.
TEST_F(DbPFStat, TheSaveChecksItsFieldsAndAsksAboutARepeatedReceipt)
{
    frmPFStat &w = open();
    choose(w, "OPD1");
    w.cmdInsertOR->click();
    EXPECT_TRUE(w.fraManualBill->isVisible());
    EXPECT_EQ(w.txtName->text(), "DELA CRUZ, JUAN");
    EXPECT_EQ(w.txtIDNum->text(), "OPD1");
    EXPECT_EQ(w.txtEncoder->text(), "Tess Tester");
    EXPECT_EQ(w.txtAmount->text(), "0.00");

    // Each row breaks one field and keeps the others valid, so the message and the focus can
    // belong to only one check.
    struct Check
    {
        const char *doctor, *amount, *orNum, *message;
        QLineEdit *frmPFStat::*focus;
    };
    // "1O0" contains the letter O, "1,50" has its comma in the wrong place, and "150.505" has a
    // third decimal. The last amount is one hundredth above the limit.
    const Check checks[] = {
        {"", "100", "OR-5", "Please specify data in doctor text field.", &frmPFStat::txtDoctorID},
        {"D9", "100", "OR-5", "The DoctorID specified is not recognised in our database. Please try again.",
         &frmPFStat::txtDoctorID},
        // The amount is read as every typed amount is, above 0 and within the largest price or fee.
        {"D1", "1O0", "OR-5", "Amount Paid: \"1O0\" is not an amount.", &frmPFStat::txtAmount},
        {"D1", "₱500", "OR-5", "Amount Paid: \"₱500\" is not an amount.", &frmPFStat::txtAmount},
        {"D1", "1,50", "OR-5", "Amount Paid: \"1,50\" is not an amount.", &frmPFStat::txtAmount},
        {"D1", "150.505", "OR-5", "Amount Paid: \"150.505\" is not an amount.", &frmPFStat::txtAmount},
        {"D1", "-150", "OR-5", "Amount Paid: an amount cannot be below 0.", &frmPFStat::txtAmount},
        {"D1", "0.00", "OR-5", "Amount Paid: the amount must be more than 0.", &frmPFStat::txtAmount},
        {"D1", "", "OR-5", "Amount Paid: an amount is required.", &frmPFStat::txtAmount},
        {"D1", "1,000,000.01", "OR-5", "Amount Paid: 1,000,000.01 is more than the largest price or fee, 1000000.00.",
         &frmPFStat::txtAmount},
        {"D1", "100", "", "ORNum text field has no data. Please input ORNum.", &frmPFStat::txtORNum},
    };
    for (const Check &c : checks) {
        SCOPED_TRACE(c.message);
        w.txtDoctorID->setText(c.doctor);
        // The texts are UTF-8 because of the peso sign, so both the amount and the message are
        // converted explicitly.
        w.txtAmount->setText(QString::fromUtf8(c.amount));
        w.txtORNum->setText(c.orNum);
        frame().messages.expect(QString::fromUtf8(c.message));
        w.lblUpdatePF->click();
        EXPECT_EQ(frame().messages.shown().back().title, "Radiology");
        // focusWidget() gives the box that has the focus within this window, so the check does not
        // need the window to be active.
        EXPECT_EQ(w.focusWidget(), w.*c.focus);
        EXPECT_TRUE(sent("radiology.Radio_ManualInsertBill").isEmpty());
    }

    // The same patient gets a different receipt number in each of three tables, so every question
    // below is raised by one particular table.
    insert("radiology.tbRadManualBill", {{"IDNum", "OPD1"}, {"RefNum", "OR-M"}, {"Status", ""}});
    insert("billing.tbBillDailyBill", {{"IDNum", "OPD1"}, {"RefNum", "OR-D"}});
    insert("billing.tbBillOPDailyOut", {{"IDNum", "OPD1"}, {"RefNum", "OR-O"}});
    struct Duplicate
    {
        const char *orNum;
        ui::Answer answer;      // Ok: no question
        const char *flag;
    };
    // "OR-N'1" is in none of the tables, so no question is expected and the flag is "0". Its quote
    // also has to pass through the duplicate check and the save unharmed.
    const Duplicate duplicates[] = {{"OR-M", ui::Answer::Yes, "1"}, {"OR-D", ui::Answer::No, "0"},
                                    {"OR-O", ui::Answer::Yes, "1"}, {"OR-N'1", ui::Answer::Ok, "0"}};
    for (const Duplicate &d : duplicates) {
        SCOPED_TRACE(d.orNum);
        db().clearCalls();
        w.txtDoctorID->setText("D1");
        w.txtAmount->setText("1,150.5");
        w.txtORNum->setText(d.orNum);
        // Messages are expected in the order they appear: the question first, then the
        // confirmation. Answering No still saves, but with the flag "0".
        if (d.answer != ui::Answer::Ok)
            frame().messages.expect("IDNum and ORNum exist in the database. Insert new?", d.answer);
        frame().messages.expect("Database updated.");
        w.lblUpdatePF->click();
        const QStringList values = sent("radiology.Radio_ManualInsertBill");
        ASSERT_EQ(values.size(), 1);
        const QStringList v = values.front().split('|');
        // The box shows, and the payment records, the amount read.
        EXPECT_EQ(w.txtAmount->text(), "1150.50");
        // The date sent is the request line's own charge date, 8:00 on 15 February, not the pinned
        // 10:00.
        EXPECT_EQ(v.mid(0, 5), QStringList({"OPD1", "D1", d.orNum, "1150.50", "2/15/2024 8:00:00 AM"}));
        // The value at index 5 is not compared. From index 6 come the user, the sequence number,
        // empty for a new payment, the insert-new flag and the delete mark.
        EXPECT_EQ(v.mid(6), QStringList({"E1", "", d.flag, "0"}));
        EXPECT_TRUE(w.fraManualBill->isVisible());
    }
}

// Update loads a payment into the frame and the save changes it; Insert ORNum afterwards starts
// a new one; Delete asks first and sends "1"; with no payment chosen neither sends anything.
TEST_F(DbPFStat, PaymentsAreUpdatedAndDeletedFromTheirList)
{
    insert("radiology.tbRadManualBill",
           {{"IDNum", "2400002"}, {"DoctorID", "D1"}, {"RefNum", "OR-1"}, {"Amount", pesos(150)},
            {"TransDate", QDateTime(QDate(2024, 2, 8), QTime(0, 0))}, {"Status", ""}});
    frmPFStat &w = open();
    choose(w, "2400002");

    for (QPushButton *b : {w.lblUpd, w.lblDel}) {
        // The double click is sent with no payment selected, so it must not count as a choice;
        // both buttons still have to refuse.
        Q_EMIT w.lvwProfPayment->DblClick();
        frame().messages.expect("Please select a payment first.");
        b->click();
    }
    EXPECT_TRUE(sent("radiology.Radio_ManualInsertBill").isEmpty());

    w.lvwProfPayment->selectItem(0);
    w.lblUpd->click();
    EXPECT_FALSE(w.fraOROptions->isVisible());
    EXPECT_EQ(w.txtDoctorID->text(), "D1");
    EXPECT_EQ(w.txtDoctorName->text(), "CRUZ, JOSE");
    EXPECT_EQ(w.txtAmount->text(), "150.00");
    EXPECT_EQ(w.txtORNum->text(), "OR-1");
    w.txtAmount->setText("175");
    // The payment's own receipt OR-1 is already in the table, so even a plain change raises the
    // question. No keeps the flag at "0", and the existing payment is changed.
    frame().messages.expect("IDNum and ORNum exist in the database. Insert new?", ui::Answer::No);
    frame().messages.expect("Database updated.");
    w.lblUpdatePF->click();
    // The payment keeps its own date, 8 February. It was stored at midnight, so it is sent without
    // a time, unlike the 8:00:00 AM of a new payment.
    EXPECT_EQ(sent("radiology.Radio_ManualInsertBill").back().split('|').mid(3, 2), QStringList({"175.00", "2/8/2024"}));
    // Sequence number 1 marks this as a change to an existing payment. The delete mark is empty
    // here, "0" for a new payment and "1" for a deletion.
    EXPECT_EQ(sent("radiology.Radio_ManualInsertBill").back().split('|').mid(7), QStringList({"1", "0", ""}));
    EXPECT_EQ(rowsOf(*w.lvwProfPayment).size(), 1);
    EXPECT_EQ(w.lvwProfPayment->subItem(0, 5), "175.00");

    // Insert ORNum after the Update: a new payment, no sequence number.
    w.cmdInsertOR->click();
    // OR-2 is not in the database yet, so the save goes through without the duplicate question.
    w.txtORNum->setText("OR-2");
    frame().messages.expect("Database updated.");
    w.lblUpdatePF->click();
    EXPECT_EQ(sent("radiology.Radio_ManualInsertBill").back().split('|').mid(7), QStringList({"", "0", "0"}));
    EXPECT_EQ(rowsOf(*w.lvwProfPayment).size(), 2);

    // Delete: No sends nothing; Yes sends "1", the payment leaves the list and is kept.
    w.lvwProfPayment->selectItem(0);
    // The count is taken before the refused deletion because the earlier saves are still in the
    // record; No has to leave it unchanged.
    const int before = int(sent("radiology.Radio_ManualInsertBill").size());
    frame().messages.expect("Do you want to delete this payment?", ui::Answer::No);
    w.lblDel->click();
    // No is the default answer, so pressing Enter at the question does not delete the payment.
    EXPECT_EQ(frame().messages.shown().back().defaultAnswer(), ui::Answer::No);
    EXPECT_EQ(int(sent("radiology.Radio_ManualInsertBill").size()), before);
    frame().messages.expect("Do you want to delete this payment?", ui::Answer::Yes);
    frame().messages.expect("Database updated.");
    w.lblDel->click();
    EXPECT_EQ(sent("radiology.Radio_ManualInsertBill").back().split('|').mid(7), QStringList({"1", "0", "1"}));
    EXPECT_EQ(rowsOf(*w.lvwProfPayment).size(), 1);
    // Deleting only sets the status to 'D': the list drops the payment, but its row stays in the
    // table.
    EXPECT_EQ(db().query("SELECT COUNT(*) AS N FROM radiology.tbRadManualBill WHERE Status = 'D'").text(0, "N"), "1");

    // The frame's Exit asks, then empties the frame.
    frame().messages.expect("Do you want to exit?", ui::Answer::Yes);
    w.Label2->click();
    EXPECT_FALSE(w.fraManualBill->isVisible());
    EXPECT_EQ(w.txtAmount->text(), "0.00");
    EXPECT_TRUE(w.txtORNum->text().isEmpty());
}

// The frame's patient is the request line's: its name and number take no typing, the payment is
// written for the line's patient whatever is typed at them, and with no line loaded Insert
// refuses and sends nothing.
TEST_F(DbPFStat, ThePaymentIsTheChosenLinesPatients)
{
    frmPFStat &w = open();
    choose(w, "OPD1");
    w.cmdInsertOR->click();
    // Typing and then Backspace over selected text would replace or erase the contents of an
    // editable box. Both boxes have to come through unchanged.
    for (QLineEdit *box : {w.txtIDNum, w.txtName}) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, "2400002");
        QTest::keyClick(box, Qt::Key_Backspace);
        EXPECT_TRUE(box->isReadOnly());
    }
    EXPECT_EQ(QStringList({w.txtIDNum->text(), w.txtName->text()}), QStringList({"OPD1", "DELA CRUZ, JUAN"}));
    QTest::keyClicks(w.txtDoctorID, "D1");
    // The box already holds "0.00", so it is selected first; otherwise the typed amount would be
    // added to that text.
    w.txtAmount->selectAll();
    QTest::keyClicks(w.txtAmount, "100");
    QTest::keyClicks(w.txtORNum, "OR-9");
    frame().messages.expect("Database updated.");
    w.lblUpdatePF->click();
    frame().messages.verify();
    // Number and receipt are read as one text, which shows that the payment was written for OPD1
    // and not for the 2400002 typed at the boxes.
    EXPECT_EQ(db().query("SELECT IDNum || '|' || RefNum AS p FROM radiology.tbRadManualBill").text(0, "p"), "OPD1|OR-9");

    // The frame given up, the list searched empty, Insert ORNum: the frame has no patient.
    frame().messages.expect("Do you want to exit?", ui::Answer::Yes);
    w.Label2->click();
    w.txtCriteria->setFocus();
    QTest::keyClicks(w.txtCriteria, "ZZZ");
    // "ZZZ" matches nobody, so Enter leaves the request list empty, and with it no line for the
    // payment to belong to.
    QTest::keyClick(w.txtCriteria, Qt::Key_Return);
    ASSERT_EQ(w.lvwRequest->listItemCount(), 0);
    w.cmdInsertOR->click();
    // Doctor, amount and receipt are all valid here, so the missing request line is the only thing
    // left to refuse.
    QTest::keyClicks(w.txtDoctorID, "D1");
    w.txtAmount->selectAll();
    QTest::keyClicks(w.txtAmount, "100");
    QTest::keyClicks(w.txtORNum, "OR-10");
    db().clearCalls();
    frame().messages.expect("No request line is selected. Please select one first.");
    w.lblUpdatePF->click();
    frame().messages.verify();
    EXPECT_TRUE(sent("radiology.Radio_ManualInsertBill").isEmpty());
    // The one row is the payment saved earlier in this test; the refused one has added nothing.
    EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM radiology.tbRadManualBill").text(0, "n"), "1");
}

// A refused write: its description, no "Database updated.", nothing written, the frame as it was.
TEST_F(DbPFStat, AFailingSaveKeepsTheFrame)
{
    frmPFStat &w = open();
    choose(w, "OPD1");
    w.cmdInsertOR->click();
    w.txtDoctorID->setText("D1");
    w.txtAmount->setText("99");
    w.txtORNum->setText("OR-7");
    // The refusal is set only once the frame is filled, and only for inserts into this table, so
    // the search and the duplicate check still work and the save itself fails.
    refuseWrites(database(), "radiology", "tbRadManualBill", "INSERT");
    frame().messages.expect("refused");
    w.lblUpdatePF->click();
    EXPECT_EQ(db().query("SELECT COUNT(*) AS N FROM radiology.tbRadManualBill").text(0, "N"), "0");
    EXPECT_TRUE(w.fraManualBill->isVisible());
    // The typed values stay for another try; the amount "99" was already rewritten as "99.00" when
    // it was read, before the write failed.
    EXPECT_EQ(QStringList({w.txtIDNum->text(), w.txtDoctorID->text(), w.txtAmount->text(), w.txtORNum->text()}),
              QStringList({"OPD1", "D1", "99.00", "OR-7"}));
}

} // namespace
