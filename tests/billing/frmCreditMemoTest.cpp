/*
 * Drives the credit-memo window from a typed receipt to the saved advice, against a seeded
 * database and with a sink that records report calls. The issuing tests follow one path: enter
 * loads the window and looks the receipt up, mark stars the lines to credit, and a click on Issue
 * saves. The outcome is then read back from the advice, print-row, stamp, audit and counter
 * tables. Refusals and failures are checked against the same tables, since an issue must leave its
 * whole set of writes or none. Expected messages are announced before the click that raises them.
 */
#include "billing/frmCreditMemo.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/ui/FlexGrid.h"
#include "support/RefusedWrites.h"
#include "support/ReportText.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"
#include "support/windows/GridCaptions.h"
#include "support/windows/RecordingReportSink.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QTest>

namespace {

// NAVARRO (H1) paid OR1 for an X-ray and a CT exam, both cancelled after payment; OR2 paid an
// X-ray that stands. The next credit-memo number is 15. User E1 issues.
class DbCreditMemo : public DbSessionTest
{
protected:
    // The two lines of OR1 lie in different request tables, so a single receipt exercises both the
    // XR and the CT prefix. The counter row holds the number to be given next, not the last one
    // given.
    DbCreditMemo()
    {
        core::State &s = core::state();
        s.session.CurrentUser.employeecode = "E1";
        s.session.CurrentUser.employeename = "Tess Tester";
        s.hospital.HospitalAddress = "Main Street";
        s.department.CurrentDepartmentForm = "XRAY";
        rows::addPatient(db(), {.hospNum = "H1", .lastName = "NAVARRO", .firstName = "MIGUEL", .middleName = "REYES"});
        paid("OR1", "XR", "radiology.tbXRRequest", "R1", "S1", "XR002", 650, true);
        paid("OR1", "CT", "radiology.tbCTRequest", "R2", "S2", "CT001", 4500, true);
        paid("OR2", "XR", "radiology.tbXRRequest", "R3", "S3", "XR001", 450, false);
        insert("billing.tbAssessmentNum", {{"AssessmentNum", 100}, {"CMAdvisenum", 15}});
    }
    ~DbCreditMemo() override { ui::windows().clear(); }

    // Writes a payment as its two halves: the cash line under the slip, and the request line,
    // whose RefNum holds the receipt and not the slip. A cancelled one has "C" in RecordStatus and
    // in swfin; a standing one has "1" and null.
    void paid(const char *receipt, const char *revenue, const QString &table, const char *request, const char *slip,
              const char *item, double amount, bool cancelled)
    {
        insert("billing.tbCashAssessment", {{"AssessNum", slip}, {"RefNum", slip}, {"RevenueID", revenue}, {"ItemID", item},
                                            {"Quantity", 1}, {"Amount", pesos(amount)}, {"HospNum", "H1"}, {"IDNum", "CASH"},
                                            {"ORNumber", receipt}, {"RecordStatus", cancelled ? "C" : "1"}});
        rows::addRequestLine(db(), {.table = table, .requestNum = request, .hospNum = "H1", .idNum = "CASH",
                                    .itemId = item, .status = "X",
                                    .more = {{"RefNum", receipt}, {"Description", QStringLiteral("EXAM ") + item},
                                             {"swfin", cancelled ? QVariant("C") : QVariant()}}});
    }
    // Looks a receipt up as a user would, by typing and Return, but without showing the window.
    // Checks after it therefore ask isHidden, since isVisible would be false for any control of a
    // window not on screen. The reference is not to be used once the windows are cleared.
    static frmCreditMemo &enter(const QString &receipt)
    {
        auto &w = ui::form<frmCreditMemo>();
        w.Form_Load();
        w.txtCSlip->setText(receipt);
        QTest::keyClick(w.txtCSlip, Qt::Key_Return);
        return w;
    }
    // The double-click handler works on the current row, so the row is set first. A marked line
    // carries "*" in column 0, and the last line marked keeps the focus.
    static void mark(frmCreditMemo &w, int row)
    {
        w.grdExams->setRow(row);
        w.grdExams_DblClick();
    }
    // Reads the first column whatever the database calls it, so COUNT(*) needs no alias. The query
    // must return a row.
    int count(const QString &sql)
    {
        const db::Recordset rs = db().query(sql);
        return int(rs.integer(0, rs.columns().front()));
    }
    qint64 counter() { return db().query("SELECT CMAdvisenum FROM billing.tbAssessmentNum").integer(0, "CMAdvisenum"); }
    // Gives each advice, by ID, as one string such as "XR15 XR002 650.00 NAVARRO, MIGUEL REYES",
    // so that number, item, amount and name are compared together.
    QStringList advices()
    {
        QStringList found;
        const db::Recordset rs = db().query("SELECT AdviseNo, ItemID, Amount, PatientName FROM billing.tbCashCreditAdvise "
                                            "ORDER BY ID");
        for (int i = 0; i < rs.count(); ++i)
            found << rs.text(i, "AdviseNo") + " " + rs.text(i, "ItemID") + " " + rs.money(i, "Amount").toString() + " "
                         + rs.text(i, "PatientName");
        return found;
    }
};

TEST_F(DbCreditMemo, AReceiptShowsItsPatientAndCancelledItems)
{
    frmCreditMemo &w = enter("OR1");
    EXPECT_TRUE(w.cmdSave->isEnabled());
    EXPECT_TRUE(w.cmdReprint->isHidden());
    EXPECT_EQ(QStringList({w.txtHospNo->text(), w.txtAdmNo->text(), w.txtSname->text(), w.txtFname->text(),
                           w.txtMname->text()}),
              QStringList({"H1", "CASH", "NAVARRO", "MIGUEL", "REYES"}));
    // One heading row and the two cancelled lines, CT001 before XR002 although the X-ray was
    // inserted first. The row numbers 1 and 2 that later tests mark rest on this order.
    ASSERT_EQ(w.grdExams->Rows(), 3);
    EXPECT_EQ(w.grdExams->TextMatrix(1, 8), "CT001");
    EXPECT_EQ(w.grdExams->TextMatrix(2, 8), "XR002");
    EXPECT_EQ(w.grdExams->TextMatrix(2, 1), "S1");
    EXPECT_EQ(w.grdExams->TextMatrix(2, 13), "XR");
    EXPECT_EQ(w.grdExams->ColWidth(10), 3900);
    EXPECT_EQ(w.grdExams->ColWidth(3), 0);

    // Typed wrong, the receipt changes nothing but Issue; one without cancelled items empties
    // the patient, so no advice could name him.
    for (const char *typed : {"or1", " OR1", ""}) {
        // Letter case and a leading blank count here, whereas a trailing blank is accepted, as the
        // tests that type "OR1 " show.
        w.txtCSlip->setText(typed);
        QTest::keyClick(w.txtCSlip, Qt::Key_Return);
        EXPECT_FALSE(w.cmdSave->isEnabled()) << typed;
        EXPECT_EQ(w.txtSname->text(), "NAVARRO") << typed;
        EXPECT_EQ(w.grdExams->Rows(), 3) << typed;
    }
    w.txtCSlip->setText("OR2");
    QTest::keyClick(w.txtCSlip, Qt::Key_Return);
    EXPECT_FALSE(w.cmdSave->isEnabled());
    EXPECT_EQ(w.txtSname->text(), "");
    EXPECT_EQ(w.HospNum, "");
}

// The items' columns are captioned before a receipt is looked up, and after one with nothing
// cancelled, over no line.
TEST_F(DbCreditMemo, TheItemsColumnsShowBeforeAReceiptAndOverNoLine)
{
    const QStringList columns{"CsNum", "Quantity", "ItemID", "Amount", "Description", "RevenueID"};
    auto &w = ui::form<frmCreditMemo>();
    w.Form_Load();
    EXPECT_EQ(shownCaptions(*w.grdExams), columns);
    EXPECT_EQ(w.grdExams->Rows(), w.grdExams->FixedRows());
    QTest::keyClicks(w.txtCSlip, "OR2");
    QTest::keyClick(w.txtCSlip, Qt::Key_Return);
    EXPECT_EQ(shownCaptions(*w.grdExams), columns);
    EXPECT_EQ(w.grdExams->Rows(), w.grdExams->FixedRows());
    // Opened again after a receipt's items, the window shows the columns alone.
    w.txtCSlip->setText("OR1");
    QTest::keyClick(w.txtCSlip, Qt::Key_Return);
    ASSERT_EQ(w.grdExams->Rows(), 3);
    w.close();
    w.Form_Load();
    EXPECT_EQ(shownCaptions(*w.grdExams), columns);
    EXPECT_EQ(w.grdExams->Rows(), w.grdExams->FixedRows());
}

TEST_F(DbCreditMemo, AnIssueNumbersAdvisesMarksAndPrintsInOneGo)
{
    // The marks are grid rows, 1 for CT001 and 2 for XR002; printed is the advice number the
    // report is given, XR15 also when both lines are credited.
    struct Case { const char *name; std::vector<int> marks; QStringList advices; const char *printed; };
    const Case cases[] = {
        {"the X-ray", {2}, {"XR15 XR002 650.00 NAVARRO, MIGUEL REYES"}, "XR15"},
        {"both", {1, 2}, {"CT15 CT001 4500.00 NAVARRO, MIGUEL REYES", "XR15 XR002 650.00 NAVARRO, MIGUEL REYES"}, "XR15"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so each resets the advices and the counter first and
        // removes its stamps and audit rows at the end. Otherwise the second case would find its
        // X-ray already advised.
        db().execute("DELETE FROM billing.tbCashCreditAdvise");
        db().execute("UPDATE billing.tbAssessmentNum SET CMAdvisenum = 15");
        // An earlier issue of the user's for another receipt is replaced.
        insert("radiology.tbRadCreditMemo", {{"UserID", "E1"}, {"CsNum", "S9"}, {"ORNum", "OR9"}});
        RecordingReportSink sink;
        // Runs while showModal below holds the test. It does not close the window: a successful
        // issue does that itself, and showModal returns.
        frame().windows.onShow<frmCreditMemo>([&](frmCreditMemo &shown) {
            shown.txtCSlip->setText("OR1");
            QTest::keyClick(shown.txtCSlip, Qt::Key_Return);
            for (const int row : c.marks)
                mark(shown, row);
            shown.cmdSave->click();
        });
        frmCreditMemo &w = ui::form<frmCreditMemo>();
        ui::showModal(w);
        EXPECT_EQ(advices(), c.advices);
        // One number serves the whole issue: both lines take 15, told apart by the prefixes CT and
        // XR, and the counter moves by one to 16, not by two.
        EXPECT_EQ(counter(), 16);
        EXPECT_EQ(count("SELECT COUNT(*) FROM radiology.tbRadCreditMemo WHERE ORNum = 'OR1' AND UserID = 'E1'"),
                  int(c.marks.size()));
        EXPECT_EQ(count("SELECT COUNT(*) FROM radiology.tbRadCreditMemo WHERE ORNum = 'OR9'"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM radiology.tbRadCMStamp"), int(c.marks.size()));
        const db::Recordset audit = db().query("SELECT Action FROM build_file.tbLogUserUpdate ORDER BY 1 DESC");
        EXPECT_EQ(audit.text(0, "Action"), "ISSUE CREDIT MEMO; ORNUM:OR1CMNO.:15");
        ASSERT_EQ(sink.calls.size(), 1);
        EXPECT_EQ(sink.calls[0], QStringLiteral("preview RadFormRefund.rpt Credit Memo [NAVARRO, MIGUEL REYES|Tess Tester|"
                                                "Main Street|E1|NAVARRO, MIGUEL REYES|Tess Tester|%1|OR1]")
                                     .arg(c.printed));
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.orNumber(), "");
        db().execute("DELETE FROM radiology.tbRadCMStamp");
        db().execute("DELETE FROM build_file.tbLogUserUpdate");
        ui::windows().clear();
    }
}

TEST_F(DbCreditMemo, RefusalsTakeNoNumberAndWriteNothing)
{
    // A case with advised set starts with an earlier advice CT14 for CT001; counterRow false
    // leaves the counter table empty; receipt is what is typed, OR1 unless the case says
    // otherwise.
    struct Case
    {
        const char *name;
        bool advised;
        bool counterRow;
        std::vector<int> marks;
        QString message;
        QString receipt = "OR1";
    };
    // In the marked-duplicate case row 2, XR002, has the focus at the click, while the message
    // names CT001 from row 1. One duplicate refuses the whole save, so the X-ray gets no advice
    // either.
    const Case cases[] = {
        {"nothing marked", false, true, {}, "Please mark the item(s) to be credited."},
        // The duplicate is the second marked line, not the one that has the focus.
        {"a marked duplicate", true, true, {1, 2}, "Credit Memo for Item CT001 already issued!"},
        {"a duplicate of the receipt typed with a trailing blank", true, true, {1},
         "Credit Memo for Item CT001 already issued!", "OR1 "},
        {"no counter", false, false, {2}, "No credit-memo number can be taken. Please contact IT Department."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM billing.tbCashCreditAdvise");
        db().execute("DELETE FROM billing.tbAssessmentNum");
        if (c.counterRow)
            insert("billing.tbAssessmentNum", {{"AssessmentNum", 100}, {"CMAdvisenum", 15}});
        if (c.advised)
            insert("billing.tbCashCreditAdvise", {{"ORNumber", "OR1"}, {"ItemID", "CT001"}, {"AdviseNo", "CT14"}});
        frmCreditMemo &w = enter(c.receipt);
        for (const int row : c.marks)
            mark(w, row);
        frame().messages.expect(c.message);
        w.cmdSave->click();
        frame().messages.verify();
        EXPECT_EQ(count("SELECT COUNT(*) FROM billing.tbCashCreditAdvise"), c.advised ? 1 : 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM radiology.tbRadCreditMemo"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM build_file.tbLogUserUpdate"), 0);
        // The counter can only be read when its row was put in, since counter takes the first row
        // of the table.
        if (c.counterRow) {
            EXPECT_EQ(counter(), 15);
        }
        if (c.advised) {
            EXPECT_FALSE(w.cmdSave->isEnabled());
        }
        ui::windows().clear();
    }
}

// Both lines are marked, and the refusal comes at the first print row, after a number has been
// taken and the CT advice written. All of it must be undone together: the counter is back at 15
// and the tables are empty, while the stars stay on both lines.
TEST_F(DbCreditMemo, AFailureInTheSecondAdviceLeavesNothing)
{
    frmCreditMemo &w = enter("OR1");
    mark(w, 1);
    mark(w, 2);
    // The CT advice goes in; its print row is refused.
    refuseWrites(database(), "radiology", "tbRadCreditMemo", "INSERT");
    frame().messages.expect("refused");
    w.cmdSave->click();
    frame().messages.verify();
    EXPECT_EQ(count("SELECT COUNT(*) FROM billing.tbCashCreditAdvise"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM radiology.tbRadCMStamp"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM build_file.tbLogUserUpdate"), 0);
    EXPECT_EQ(counter(), 15);
    EXPECT_TRUE(w.grdExams->TextMatrix(1, 0) == "*" && w.grdExams->TextMatrix(2, 0) == "*");
}

TEST_F(DbCreditMemo, AReceiptIssuedBeforeShowsReprintOfItsLatestAdvice)
{
    // The sink outlives both windows, so calls[0] is the preview made by the issue and calls[1]
    // the one made by Reprint. Their equality means the same template and the same parameters, the
    // advice number included.
    RecordingReportSink sink;
    {
        frmCreditMemo &w = enter("OR1");
        mark(w, 2);
        w.cmdSave->click();
        ui::windows().clear();
    }
    frmCreditMemo &w = enter("OR1");
    EXPECT_FALSE(w.cmdReprint->isHidden());
    w.cmdReprint->click();
    ASSERT_EQ(sink.calls.size(), 2);
    EXPECT_EQ(sink.calls[1], sink.calls[0]);
    frame().messages.expect("Credit Memo for Item XR002 already issued!");
    mark(w, 2);
    w.cmdSave->click();
    frame().messages.verify();
    EXPECT_EQ(frame().messages.shown().back().title, "Duplicate ORNum");
}

} // namespace

// The X-ray of OR1 was three films of 1,000.00 in all; the receipt is typed with a blank after
// it. The advice holds the amount, the quantity and the unit price in cents; the print row the
// same quantity; and the receipt, trimmed, finds the advice again as a duplicate.
TEST_F(DbCreditMemo, AnAdviceHoldsTheLineAsPaidUnderTheTrimmedReceipt)
{
    // 1,000.00 over three films is 333.33 a film, held as 33333 cents. Three times that is 999.99,
    // so the amount of 100000 cents must be stored as paid and not worked out from the unit price.
    db().execute("UPDATE billing.tbCashAssessment SET Quantity = 3, Amount = :amount WHERE ItemID = 'XR002'",
                 {{":amount", pesos(1000)}});
    frmCreditMemo &w = enter("OR1 ");
    ASSERT_EQ(w.grdExams->TextMatrix(2, 8), "XR002");
    mark(w, 2);
    RecordingReportSink sink;
    w.cmdSave->click();
    const db::Recordset advice = db().query("SELECT ORNumber, UnitPrice, Quantity, Amount FROM billing.tbCashCreditAdvise");
    ASSERT_EQ(advice.count(), 1);
    EXPECT_EQ(advice.text(0, "ORNumber"), "OR1");
    EXPECT_EQ(advice.money(0, "UnitPrice"), Money::fromCents(33333));
    EXPECT_EQ(advice.number(0, "Quantity"), 3.0);
    EXPECT_EQ(advice.money(0, "Amount"), Money::fromCents(100000));
    const db::Recordset printed = db().query("SELECT ORNum, Quantity, Amount FROM radiology.tbRadCreditMemo");
    ASSERT_EQ(printed.count(), 1);
    EXPECT_EQ(printed.text(0, "ORNum"), "OR1");
    EXPECT_EQ(printed.number(0, "Quantity"), 3.0);
    EXPECT_EQ(printed.money(0, "Amount"), Money::fromCents(100000));
    ui::windows().clear();

    frmCreditMemo &again = enter("OR1 ");
    mark(again, 2);
    frame().messages.expect("Credit Memo for Item XR002 already issued!");
    again.cmdSave->click();
    frame().messages.verify();
    EXPECT_EQ(count("SELECT COUNT(*) FROM billing.tbCashCreditAdvise"), 1);
}

// A credit is bounded by the line paid under the receipt, not by today's settings: three films
// are credited after the largest quantity was lowered to 2; a line paid less than the window
// shows is refused in the window's words, and nothing of the save is written.
TEST_F(DbCreditMemo, ACreditIsBoundedByWhatWasPaid)
{
    db().execute("UPDATE billing.tbCashAssessment SET Quantity = 3, Amount = :amount WHERE ItemID = 'XR002'",
                 {{":amount", pesos(1000)}});
    insert("radiology.tbRisSettings", {{"SettingID", 52}, {"SettingName", "Largest quantity"}, {"SettingValue", "2"}});
    RecordingReportSink sink;
    {
        frmCreditMemo &w = enter("OR1");
        ASSERT_EQ(w.grdExams->TextMatrix(2, 8), "XR002");
        mark(w, 2);
        w.cmdSave->click();
        ui::windows().clear();
    }
    ASSERT_EQ(advices().size(), 1);
    EXPECT_TRUE(advices().front().contains(" XR002 1000.00 ")) << advices().front().toStdString();
    // Read after the first credit, so the comparison at the end is with the counter as that issue
    // left it.
    const qint64 taken = counter();

    frmCreditMemo &w = enter("OR1");
    ASSERT_EQ(w.grdExams->TextMatrix(1, 8), "CT001");
    mark(w, 1);
    // The line is changed after the window has read it. The grid still shows 4500.00 while the
    // table has 4000.00, so the refusal can come only if the save reads the paid line again.
    db().execute("UPDATE billing.tbCashAssessment SET Amount = :amount WHERE ItemID = 'CT001'", {{":amount", pesos(4000)}});
    frame().messages.expect("Amount: 4500.00 is more than the amount paid, 4000.00.");
    w.cmdSave->click();
    frame().messages.verify();
    EXPECT_EQ(advices().size(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM radiology.tbRadCreditMemo"), 1);
    EXPECT_EQ(counter(), taken);
}

// The hidden print options: the focused line's slip previewed as a credit memo or a refund slip,
// with the remarks typed; the template lists the slip's credited lines.
TEST_F(DbCreditMemo, ThePrintOptionsPreviewTheFocusedSlipsDocument)
{
    core::State &s = core::state();
    s.department.CurrentRevenueID = "XR";
    s.hospital.HospitalName = "General Hospital";
    // The print rows are put in directly, one for each slip of OR1, so that the template has
    // another slip's line, that of S2, to leave out.
    insert("radiology.tbRadCreditMemo", {{"UserID", "E1"}, {"CsNum", "S1"}, {"ItemID", "XR002"},
                                         {"Description", "EXAM XR002"}, {"RevenueID", "XR"}, {"Amount", pesos(650)},
                                         {"Quantity", 1}, {"ORNum", "OR1"}});
    insert("radiology.tbRadCreditMemo", {{"UserID", "E1"}, {"CsNum", "S2"}, {"ItemID", "CT001"},
                                         {"Description", "EXAM CT001"}, {"RevenueID", "CT"}, {"Amount", pesos(4500)},
                                         {"Quantity", 1}, {"ORNum", "OR1"}});
    frmCreditMemo &w = enter("OR1");
    EXPECT_TRUE(w.FmeCM->isHidden());
    EXPECT_TRUE(w.optType[0]->isChecked());
    w.grdExams->setRow(2);   // the X-ray, slip S1
    QTest::keyClicks(w.txtRemarks, "Paid twice");
    // Option 0 is checked at the start, so taking option 1 first makes both clicks a real change
    // of choice.
    const struct
    {
        int option;
        const char *file, *word;
    } cases[] = {{1, "RefundSlip.rpt", "Refund Slip"}, {0, "CreditMemo.rpt", "Credit Memo"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.word);
        w.optType[c.option]->click();
        RecordingReportSink sink;
        w.cmdPrint->click();
        // The order matters: the same list is matched against the recorded call, joined by bars,
        // and then set by position on the real template.
        const QVariantList values{"S1", "XR", "Paid twice", "General Hospital", "Main Street", c.word, "Tess Tester"};
        EXPECT_EQ(sink.calls, QStringList{QStringLiteral("preview %1 Credit Memo [S1|XR|Paid twice|General Hospital|"
                                                         "Main Street|%2|Tess Tester]")
                                              .arg(c.file, c.word)});
        // The sink only records, so the template is loaded and run here against the database to
        // see what the paper would say. The word is printed in capitals, hence toUpper.
        report::Report r = report::Report::load(QStringLiteral(TEST_SOURCE_DIR "/reports/") + c.file);
        r.setParameters(values);
        const QString printed = reporttext::documentLines(r.run(db())).join("\n");
        EXPECT_TRUE(printed.contains(QString(c.word).toUpper())) << printed.toStdString();
        EXPECT_TRUE(printed.contains("EXAM XR002")) << printed.toStdString();
        EXPECT_TRUE(printed.contains("650.00")) << printed.toStdString();
        EXPECT_TRUE(printed.contains("Paid twice")) << printed.toStdString();
        // S2 was paid under the same receipt, so its absence shows that the receipt alone does not
        // bring a line into the document.
        EXPECT_FALSE(printed.contains("EXAM CT001")) << printed.toStdString();
    }
    // The window opens again as built: the credit memo chosen, no remarks.
    w.close();
    w.Form_Load();
    EXPECT_TRUE(w.optType[0]->isChecked());
    EXPECT_EQ(w.txtRemarks->text(), "");
}

// A request line counts as done only when its mark is "Y", in the current department.
TEST_F(DbCreditMemo, GetSwFinTellsARequestDoneInTheCurrentDepartment)
{
    rows::addRequestLine(db(), {.table = "radiology.tbXRRequest", .requestNum = "R4", .hospNum = "H1", .idNum = "CASH",
                                .itemId = "XR001", .status = "V", .more = {{"swfin", "Y"}}});
    // R4 is marked "Y" and stored in the X-ray table. " R4 " shows that the number is trimmed, R1
    // carries "C" and so is not done, R9 does not exist, and under CT the same R4 is not found;
    // the last two give false, not an error.
    const struct
    {
        const char *revenue, *request;
        bool done;
    } cases[] = {{"XR", "R4", true}, {"XR", " R4 ", true}, {"XR", "R1", false}, {"XR", "R9", false}, {"CT", "R4", false}};
    frmCreditMemo &w = ui::form<frmCreditMemo>();
    for (const auto &c : cases) {
        // GetSwFin takes the department from the shared state when called, so it must be set
        // first.
        core::state().department.CurrentRevenueID = c.revenue;
        EXPECT_EQ(w.GetSwFin(c.request), c.done) << c.revenue << " " << c.request;
    }
}
