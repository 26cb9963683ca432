/*
 * Checks how a request's grid lines become a cash assessment. Coded lines take a number from a
 * shared counter, go out as stored procedure calls, mark the ward's rows and leave an audit
 * record, all in one transaction. The tests look at this from both ends: the recorded calls with
 * their arguments, and the rows left in the tables. Refused and failed requests must leave the
 * counter and the tables as they were.
 */
#include "requests/shared/SendForPayment.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "support/RefusedWrites.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <gtest/gtest.h>
#include <thread>

using F = pricing::ChargeField;

namespace {

// Sets only the cells listed; the others keep what a new GridLine holds. A line made with no cells
// therefore stands for a blank grid row.
GridLine line(int row, std::initializer_list<std::pair<F, QString>> cells)
{
    GridLine l;
    l.row = row;
    for (const auto &[field, text] : cells)
        l[field] = text;
    return l;
}

// The defaults "0" and "0" mean no reader and no fee. The row is always 1, so a test with two
// exams must change the second one's row itself.
GridLine exam(const QString &code, const QString &reader = "0", const QString &fee = "0")
{
    return line(1, {{F::Department, "XR"}, {F::Code, code}, {F::Quantity, "1"}, {F::Amount, "495"},
                    {F::Film1, "2"}, {F::ReaderCode, reader}, {F::ReaderFee, fee}});
}

// X-ray (XRAY, type 2) with the assessment counter at 1234; ward request NR1 of admission 1001
// holds XR001 and XR002 in the ward's lines and log book.
class DbSendForPayment : public DbSessionTest
{
protected:
    DbSendForPayment()
    {
        insert("billing.tbAssessmentNum", {{"AssessmentNum", 1234}});
        // Both ward tables start with an empty RecordStatus, so a later "X" can only come from the
        // code under test.
        for (const char *item : {"XR001", "XR002"}) {
            insert("station.tbNurseCommunicationFile",
                   {{"RequestNum", "NR1"}, {"IDNum", "1001"}, {"ItemID", item}, {"RevenueID", "XR"}, {"RecordStatus", ""}});
            insert("station.tbNurseLogBook",
                   {{"RequestNum", "NR1"}, {"IDNum", "1001"}, {"ItemID", item}, {"RevenueID", "XR"}, {"RecordStatus", ""}});
        }
        core::State &s = core::state();
        s.session.CurrentUser.employeecode = "E1";
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentForm = "XRAY";
        s.department.CurrentDepartmentGtype = "2";
        // The blanks and the apostrophe are deliberate: " H1 " is expected as "H1", " pain " as
        // "pain", and JO'SE with a backquote in place of the apostrophe.
        request = {"DELA ROSA ", "JUAN", "CRUZ", " H1 ", "1001", "D2", "SANTOS, JO'SE", " pain ", "none", "NR1"};
    }
    qint64 counter() { return db().query("SELECT AssessmentNum FROM billing.tbAssessmentNum").integer(0, "AssessmentNum"); }
    int count(const char *table)
    {
        // A table name can't be a bound parameter, so it is put into the text; the callers pass
        // literals.
        return int(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QLatin1String(table))).integer(0, "n"));
    }

    payment::PaymentRequest request;
};

QString value(const db::ProcedureCall &call, int position)
{
    return position < int(call.arguments.size()) ? call.arguments[size_t(position)].toString() : "<none>";
}

} // namespace

// The revenue code and the counter, skipping numbers already used by an assessment.
TEST_F(DbSendForPayment, AssessmentNumbersSkipThoseInUse)
{
    // The counter holds the next number to try and is left one past the number given. With XR1234
    // and XR1235 in use, 1234 and 1235 are skipped, XR1236 is returned and 1237 is stored.
    const struct Case {
        const char *revenue;
        qint64 counter;
        std::vector<const char *> used;
        const char *number;
        qint64 after;
    } cases[] = {
        {"XR", 1234, {}, "XR1234", 1235},
        {"XR", 1234, {"XR1234"}, "XR1235", 1236},
        {"XR", 1234, {"XR1234", "XR1235"}, "XR1236", 1237},
        {"CT", 57, {"XR57"}, "CT57", 58},          // only the department's own number counts
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        db().execute("DELETE FROM billing.tbCashAssessment");
        db().execute("UPDATE billing.tbAssessmentNum SET AssessmentNum = :n", {{":n", c.counter}});
        for (const char *used : c.used)
            insert("billing.tbCashAssessment", {{"RefNum", used}, {"AssessNum", used}});
        EXPECT_EQ(payment::GetAssessmentNumber(db(), c.revenue), c.number);
        EXPECT_EQ(counter(), c.after);
    }
    // With no counter row there is nothing to number from, and the result is an empty string, not
    // an exception.
    db().execute("DELETE FROM billing.tbAssessmentNum");
    EXPECT_EQ(payment::GetAssessmentNumber(db(), "XR"), "");
}

// Two workstations numbering at once: the second waits for the first's transaction and gets the
// next number.
TEST_F(DbSendForPayment, TwoWorkstationsNeverShareANumber)
{
    QString first;
    QString second;
    {
        db::Transaction tx(db());
        first = payment::GetAssessmentNumber(db(), "XR");
        // The second workstation needs its own connection and transaction, since only separate
        // sessions can wait for each other.
        std::thread other([&] {
            const std::unique_ptr<db::Connection> workstation = database().connectAgain();
            db::Transaction theirs(*workstation);
            second = payment::GetAssessmentNumber(*workstation, "XR");
            theirs.commit();
        });
        // The pause gives the thread time to reach the counter while the first transaction is
        // still open. The expected numbers don't depend on it, because a late thread also gets the
        // next one.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // The commit must come before the join: the thread waits for this transaction, so joining
        // first would leave both waiting forever.
        tx.commit();
        other.join();
    }
    EXPECT_EQ(first, "XR1234");
    EXPECT_EQ(second, "XR1235");
    EXPECT_EQ(counter(), 1236);
}

// What each line sends, the reader's fee only where both reader and fee are set.
TEST_F(DbSendForPayment, EachCodedLineBecomesAnAssessmentLine)
{
    // With the setting on, its value is expected as the last of the entry call's 30 arguments,
    // position 29.
    core::state().ris.RisSetting10 = true;
    core::state().ris.RisSetting10Value = "EXTRA";
    // call is the index among the assessment calls kept below, and position is the zero-based
    // argument.
    struct Value { int call; int position; QString text; };
    // The two procedures take the same facts in different places: the entry call has the admission
    // number at 9 and the hospital number at 10, and the doctor call has them the other way round.
    // They also differ at position 7, where the entry call gets the user passed in, "ADM9", and
    // the doctor call the session's "E1".
    const struct Case {
        const char *name;
        GridLine line;
        QString form;
        QStringList calls;
        std::vector<Value> values;
    } cases[] = {
        {"no reader", exam("XR001"), "XRAY", {"spRadio_AssessmentEntry/30"},
         {{0, 0, "2"}, {0, 1, "DELA ROSA, JUAN CRUZ"}, {0, 3, "XR"}, {0, 4, "XR001"}, {0, 6, "495.00"}, {0, 7, "ADM9"},
          {0, 8, "XR1234"}, {0, 9, "1001"}, {0, 10, "H1"}, {0, 13, "XR"}, {0, 14, "2"}, {0, 21, "pain"},
          {0, 22, "none"}, {0, 25, ""}, {0, 26, ""}, {0, 29, "EXTRA"}}},
        {"reader and fee", exam("XR001", "R1", "150"), "XRAY",
         {"spRadio_AssessmentEntry/30", "spRadio_AssessmentEntryDoctor/15"},
         {{0, 26, "R1"}, {1, 3, "MD"}, {1, 4, "R1"}, {1, 6, "150.00"}, {1, 7, "E1"}, {1, 9, "H1"}, {1, 10, "1001"},
          {1, 12, "SANTOS, JO`SE"}, {1, 14, "150.00"}}},
        // One of the two "0": both are sent, the fee as the amount read, with the fee record.
        {"reader with fee 0", exam("XR001", "R1", "0"), "XRAY",
         {"spRadio_AssessmentEntry/30", "spRadio_AssessmentEntryDoctor/15"}, {{1, 6, "0.00"}}},
        {"films outside X-ray", exam("XR001"), "ULTRA", {"spRadio_AssessmentEntry/30"}, {{0, 14, ""}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        core::state().department.CurrentDepartmentForm = c.form;
        // Recording is on only around the call under test, so the clean-up statements at the end
        // of the loop aren't collected.
        db().setRecordCalls(true);
        db().clearCalls();
        // The second line has no code and must add no call, which the exact list of names checks.
        const payment::Sent sent = payment::sendForPayment(db(), request, {c.line, line(2, {})}, "ADM9");
        db().setRecordCalls(false);
        EXPECT_FALSE(sent.refusal) << (sent.refusal ? sent.refusal->text.toStdString() : std::string());
        std::vector<db::ProcedureCall> calls;
        QStringList names;
        for (const db::ProcedureCall &call : db().calls()) {
            // Other procedures may be called as well; only those with "Assessment" in their name
            // are compared.
            if (!call.name.contains("Assessment"))
                continue;
            calls.push_back(call);
            // Drops what stands before the first dot and adds the argument count, giving for
            // example "spRadio_AssessmentEntry/30".
            names << call.name.section('.', 1) + '/' + QString::number(call.arguments.size());
        }
        EXPECT_EQ(names, c.calls);
        for (const Value &v : c.values) {
            // Stops the test before a missing call is indexed.
            ASSERT_LT(v.call, int(calls.size()));
            EXPECT_EQ(value(calls[size_t(v.call)], v.position), v.text) << "call " << v.call << ", value " << v.position + 1;
        }
        // Puts the counter back and empties the table, so each case starts again from XR1234.
        db().execute("UPDATE billing.tbAssessmentNum SET AssessmentNum = 1234");
        db().execute("DELETE FROM billing.tbCashAssessment");
    }
}

// The record the cashier reads, the ward's marks and the audit record.
TEST_F(DbSendForPayment, TheAssessmentAndTheWardMarksAreWrittenTogether)
{
    const payment::Sent sent =
        payment::sendForPayment(db(), request, {exam("XR001", "R1", "150"), line(2, {})}, "E1");
    EXPECT_EQ(sent.assessmentNum, "XR1234");
    // Sorting by ID gives the order of insertion: row 0 is the exam and row 1 its reader's fee.
    const db::Recordset lines = db().query(
        "SELECT RefNum, RevenueID, ItemID, DepartmentID, Amount, ORNumber, RecordStatus, FeeKind, TransDate "
        "FROM billing.tbCashAssessment ORDER BY ID");
    ASSERT_EQ(lines.count(), 2);
    EXPECT_EQ(lines.text(0, "RefNum"), "XR1234");
    EXPECT_EQ(lines.text(0, "DepartmentID"), "XR");
    // The grid's "495" is stored as money, 49500 cents.
    EXPECT_EQ(lines.money(0, "Amount"), Money::fromCents(49500));
    EXPECT_EQ(lines.text(0, "ORNumber"), "");
    EXPECT_EQ(lines.text(0, "RecordStatus"), "");
    EXPECT_FALSE(lines.isNull(0, "TransDate"));
    EXPECT_EQ(lines.text(1, "FeeKind"), "MD");
    EXPECT_EQ(lines.text(1, "ItemID"), "R1");
    const db::Recordset ward = db().query(
        "SELECT ItemID, RequestNum, RecordStatus, Revoke_UserID FROM station.tbNurseCommunicationFile ORDER BY ID");
    // The ward's line for XR001 has its request number NR1 replaced by the assessment number.
    EXPECT_EQ(ward.text(0, "RequestNum"), "XR1234");
    EXPECT_EQ(ward.text(0, "RecordStatus"), "X");
    EXPECT_EQ(ward.text(0, "Revoke_UserID"), "E1");
    EXPECT_EQ(ward.text(1, "RecordStatus"), "") << "a line not sent stays open";
    const db::Recordset book = db().query("SELECT RequestNum, ProcessBy, RecordStatus FROM station.tbNurseLogBook ORDER BY ID");
    EXPECT_EQ(book.text(0, "RecordStatus"), "X");
    EXPECT_EQ(book.text(0, "ProcessBy"), "E1");
    // The blank at the end belongs to the stored text and must stay in the comparison.
    EXPECT_EQ(db().query("SELECT Action FROM build_file.tbLogUserUpdate").text(0, "Action"),
              "ASSESSMENT ENTRY; HOSPNUM: H1 ");
}

TEST_F(DbSendForPayment, AGridWithoutCodedLinesTakesNoNumber)
{
    // A description without a code doesn't count as an entry. The answer is a refusal with its
    // text, not an exception, and it comes without using up a number.
    const payment::Sent sent = payment::sendForPayment(db(), request, {line(1, {{F::Description, "CHEST"}})}, "E1");
    ASSERT_TRUE(sent.refusal);
    EXPECT_EQ(sent.refusal->text, "There are no entries to be saved.");
    EXPECT_EQ(counter(), 1234);
    EXPECT_EQ(count("build_file.tbLogUserUpdate"), 0);
}

// A statement failing after the first line undoes everything, the number included.
TEST_F(DbSendForPayment, AFailureLeavesNothing)
{
    // Makes the log book's update fail, so writes made before it in the same transaction have to
    // be undone.
    refuseWrites(database(), "station", "tbNurseLogBook", "UPDATE");
    GridLine second = exam("XR002");
    second.row = 2;
    // A database failure reaches the caller as an exception, unlike the refusal for an empty grid.
    // The checks after it show the counter back at 1234 and the ward's line still open, so the
    // request can be sent again.
    EXPECT_THROW(payment::sendForPayment(db(), request, {exam("XR001"), second}, "E1"), db::Error);
    EXPECT_EQ(count("billing.tbCashAssessment"), 0);
    EXPECT_EQ(counter(), 1234);
    EXPECT_EQ(db().query("SELECT RecordStatus FROM station.tbNurseCommunicationFile").text(0, "RecordStatus"), "");
    EXPECT_EQ(count("build_file.tbLogUserUpdate"), 0);
}
