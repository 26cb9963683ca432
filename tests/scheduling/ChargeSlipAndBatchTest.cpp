/*
 * Drives two modal scheduling windows against a test database: one takes a new charge slip number,
 * the other lets the user tick exams of a batch slip. Each fixture seeds its rows and has a
 * helper, open or pick, that registers a handler, shows the window, runs the test's lambda while
 * it is up and closes it if the lambda did not. Results are then read from the shared state, the
 * form or the tables. One test skips the window and calls the stored procedure over two
 * connections.
 */
#include "scheduling/frmChargeSlip.h"
#include "scheduling/frmSelectExam.h"

#include "core/State.h"
#include "platform/components/Components.h"
#include "platform/components/DeptUser.h"
#include "platform/components/frmDeptUserLogin.h"
#include "platform/ui/FlexGrid.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/Staff.h"
#include "support/TestFrame.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Charge slip CS100 has a charge; CS200 was taken from a slip by another workstation.
class DbChargeSlip : public DbSessionTest
{
protected:
    DbChargeSlip()
    {
        // The two rows cover both ways a number counts as used: CS100 stands only among the
        // charges, CS200 only among the recorded slip numbers. CS200 belongs to US while the user
        // works in XR, so its refusal does not depend on the department.
        insert("billing.tbPatientCharges", {{"RefNum", "CS100"}, {"RevenueID", "XR"}, {"ItemID", "XR001"}});
        insert("radiology.tbChargeSlipNumber", {{"RefNum", "CS200"}, {"RevenueID", "US"}});
        core::State &s = core::state();
        s.department.CurrentRevenueID = "XR";
        s.session.CurrentUser.employeecode = "E1";
        s.session.UserEmployeeCode = "E1";
    }
    // Opens the window, lets `act` work on it, and says whether it was still open afterwards.
    bool open(const std::function<void(frmChargeSlip &)> &act)
    {
        bool stayed = false;
        // Registered before showModal, which returns only once the window is closed. Visibility is
        // read before the reject, so true means that `act` itself left the window open.
        frame().windows.onShow<frmChargeSlip>([&](frmChargeSlip &w) {
            act(w);
            stayed = w.isVisible();
            if (stayed)
                w.reject();
        });
        ui::showModal(ui::form<frmChargeSlip>());
        frame().windows.verify();
        return stayed;
    }
    QStringList recorded()
    {
        const db::Recordset rs =
            db().query("SELECT RefNum, RevenueID, UserID FROM radiology.tbChargeSlipNumber ORDER BY RefNum");
        QStringList rows;
        // A row without a user ends in a bare bar, as in "CS200|US|".
        for (int r = 0; r < rs.count(); ++r)
            rows << rs.text(r, "RefNum") + "|" + rs.text(r, "RevenueID") + "|" + rs.text(r, "UserID");
        return rows;
    }
};

} // namespace

TEST_F(DbChargeSlip, AFreeNumberIsRecordedAndHandedOnAUsedOneRefused)
{
    struct Case
    {
        const char *typed;
        const char *message;
        bool saved;
    };
    // An empty text and one of blanks alone count as the same thing, blanks around CS200 do not
    // hide that it is used, and the quote in CS3'01 has to reach the table as plain data.
    const Case cases[] = {
        {"", "Cannot save a blank chargelip number.", false},
        {"   ", "Cannot save a blank chargelip number.", false},
        {"CS100", "Chargeslip number already used.", false},
        {" CS200 ", "Chargeslip number already used.", false},
        {" CS3'01 ", "New chargeslip number is saved.", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Set anew in each pass, so a refused save that still overwrote the handed-on number would
        // show.
        core::state().handover.ChargeSlipNo = "BEFORE";
        const bool stayed = open([&](frmChargeSlip &w) {
            QTest::keyClicks(w.txtNewCSlip, c.typed);
            QTest::keyClick(w.txtNewCSlip, Qt::Key_Return);
            // Expected only after the Return key, so the message belongs to the click on cmdSave.
            frame().messages.expect(c.message);
            w.cmdSave->click();
            frame().messages.verify();
        });
        EXPECT_EQ(stayed, !c.saved);
        EXPECT_EQ(core::state().handover.ChargeSlipNo, c.saved ? "CS3'01" : "BEFORE");
    }
    // CS200 still has no user, so the refused attempt left its row alone; CS3'01 is stored without
    // its outer blanks.
    EXPECT_EQ(recorded(), (QStringList{"CS200|US|", "CS3'01|XR|E1"}));
    // Each case shows one message, so index 2 is the third case, CS100.
    const ui::Message &used = frame().messages.shown().at(2);
    EXPECT_EQ(used.title, "ERROR");
    EXPECT_EQ(used.style, ui::Information | ui::Critical);
}

TEST_F(DbChargeSlip, CloseNeverClosesThePictureButtonDoes)
{
    core::state().handover.ChargeSlipNo = "BEFORE";
    const bool stayed = open([](frmChargeSlip &w) {
        frame().messages.expect("Unable to proceed if Chargeslip number is blank.");
        w.cmdClose->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(w.imgControl->icon().isNull());
        // A number is typed but not saved before the picture button closes the window, so CS400
        // may appear neither in the handover nor in the table.
        w.txtNewCSlip->setText("CS400");
        w.imgControl->click();
    });
    EXPECT_FALSE(stayed);
    EXPECT_EQ(core::state().handover.ChargeSlipNo, "BEFORE");
    EXPECT_TRUE(recorded().filter("CS400").isEmpty());
}

TEST_F(DbChargeSlip, ARefusedAdministratorSendsNothing)
{
    core::state().setup.SetupLoginID = true;
    components::globals().DeptUser = std::make_unique<components::DeptUser>();
    const bool stayed = open([](frmChargeSlip &w) {
        // The login window opens during the click on cmdSave, so its handler must be registered
        // before that click; cancelling there stands for the refusal.
        frame().windows.onShow<frmDeptUserLogin>([](frmDeptUserLogin &d) { d.cmdCancel->click(); });
        frame().messages.expect("Access denied!");
        w.txtNewCSlip->setText("CS500");
        w.cmdSave->click();
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(recorded(), QStringList{"CS200|US|"});
}

TEST_F(DbChargeSlip, TwoConnectionsSavingOneNumberOneIsRefused)
{
    const std::unique_ptr<db::Connection> other = database().connectAgain();
    const db::Arguments arguments{QStringLiteral("XR"), QStringLiteral("CS600"), QStringLiteral("E1")};
    // The calls run one after the other: the first connection gets 1, and the second gets 0 for
    // the same number because the first row is already visible to it.
    EXPECT_EQ(db().call("radiology.spRadio_InsertUpdateChargeSlip", arguments).integer(0, "Saved"), 1);
    EXPECT_EQ(other->call("radiology.spRadio_InsertUpdateChargeSlip", arguments).integer(0, "Saved"), 0);
    EXPECT_EQ(other->call("radiology.spRadio_InsertUpdateChargeSlip", {QStringLiteral("XR"), QStringLiteral("CS100"),
                                                                        QStringLiteral("E1")})
                  .integer(0, "Saved"),
              0)
        << "a number with a charge";
    // Three numbers are in use by now: CS100 from the charge, CS200 from the fixture and CS600
    // just saved.
    EXPECT_TRUE(db().call("radiology.spRadio_CheckCSlip").count() == 3);
}

namespace {

// Batch slip S1 of X-ray: requests R1, R2 and R3; R9 is another slip's, U1 ultrasound's.
class DbSelectExam : public DbSessionTest
{
protected:
    DbSelectExam()
    {
        // R9 has the same item and department as R1 and differs by its slip, so its absence from
        // the grid shows that the slip selects the lines.
        const struct { const char *request, *item, *slip, *revenue; int hour; } lines[] = {
            {"R1", "XR001", "S1", "XR", 9}, {"R2", "XR002", "S1", "XR", 10}, {"R3", "XR003", "S1", "XR", 11},
            {"R9", "XR001", "S9", "XR", 12}};
        for (const auto &l : lines)
            rows::addRequestLine(db(), {.requestNum = l.request, .itemId = l.item, .revenueId = l.revenue,
                                        .transDate = QDateTime(QDate(2024, 2, 3), QTime(l.hour, 0)),
                                        .more = {{"RefNum", l.slip}, {"Description", "EXAM " + QString(l.item)}}});
        core::state().department.CurrentRevenueID = "XR";
    }
    QString pick(const QString &request, const std::function<void(frmSelectExam &)> &act)
    {
        frmSelectExam &w = ui::form<frmSelectExam>();
        frame().windows.onShow<frmSelectExam>([&](frmSelectExam &) {
            act(w);
            if (w.isVisible())
                w.reject();
        });
        // The request must be set before the window is shown, as it decides which batch is loaded.
        // The form outlives its closing, which is why RequestNumbers can be read afterwards.
        w.RequestNum = request;
        ui::showModal(w);
        frame().windows.verify();
        return w.RequestNumbers;
    }
    static void click(frmSelectExam &w, int row)
    {
        // The click handler takes no row and works on the grid's current one, so the row is set
        // first.
        w.grdExams->setRow(row);
        w.grdExams_Click();
    }
};

} // namespace

TEST_F(DbSelectExam, TheTickedExamsOfTheBatchAreHandedBack)
{
    EXPECT_EQ(pick(" R2 ", [](frmSelectExam &w) {
                  // Four rows are the heading plus R1, R2 and R3, though only R2 was asked for,
                  // with blanks around it. A failed ASSERT leaves just this lambda; pick still
                  // closes the window.
                  ASSERT_EQ(w.grdExams->Rows(), 4);
                  EXPECT_EQ(w.grdExams->TextMatrix(1, 1), "R1");
                  EXPECT_EQ(w.grdExams->TextMatrix(3, 1), "R3");
                  // Column 1 holds the request numbers that are handed back but has no width, so
                  // the user does not see it.
                  EXPECT_EQ(w.grdExams->ColWidth(1), 0);
                  EXPECT_EQ(w.grdExams->ColWidth(3), 3500);
                  click(w, 1);
                  click(w, 3);
                  click(w, 2);
                  click(w, 2);      // ticked twice: unticked again
                  EXPECT_EQ(w.grdExams->TextMatrix(1, 0), frmSelectExam::Tick);
                  EXPECT_EQ(w.grdExams->TextMatrix(2, 0), "");
                  w.cmdSelect->click();
              }),
              "R1|R3");
    EXPECT_EQ(pick("R1", [](frmSelectExam &w) {
                  // Ticking all and then clicking row 2 drops R2 alone. The check box stays
                  // checked, so it does not tell whether every row is ticked.
                  w.chkAll->click();
                  click(w, 2);
                  EXPECT_TRUE(w.chkAll->isChecked());
                  w.cmdSelect->click();
              }),
              "R1|R3");
    // The pick before this one returned "R1|R3", so an empty result also shows that no earlier
    // selection is carried over.
    EXPECT_EQ(pick("R1", [](frmSelectExam &w) { click(w, 1); }), "") << "closed without Select";
    EXPECT_EQ(pick("R1", [](frmSelectExam &w) { w.cmdSelect->click(); }), "") << "nothing ticked";
    EXPECT_EQ(pick("NONE", [](frmSelectExam &w) {
                  // An unknown request leaves the heading row alone, and ticking all must cope
                  // with that.
                  EXPECT_EQ(w.grdExams->Rows(), 1);
                  w.chkAll->click();
                  w.cmdSelect->click();
              }),
              "");
}
