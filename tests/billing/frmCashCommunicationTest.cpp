/*
 * Drives the cash communication window against a seeded session database and checks which paid
 * lines a search lists, what Process hands to the assessment window, and what is logged on opening
 * and closing. The fixture fills the tables and the shared program state, then starts recording
 * procedure calls, from which the log entries are counted. Handlers that play the user in a window
 * are registered before the step that shows it.
 */
#include "billing/frmCashCommunication.h"

#include "requests/assessment/frmAssess.h"
#include "core/State.h"
#include "core/UserDepartments.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/Components.h"
#include "platform/components/DeptUser.h"
#include "platform/components/frmDeptUserLogin.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/Staff.h"
#include "support/TestFrame.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// X-ray's paid assessments: CASTILLO's receipt OR100 paying three lines, CASTRO's OR200 one; an
// unpaid line of CASTILLO and a paid CT line, neither of which is listed in X-ray.
class DbCashCommunication : public DbSessionTest
{
protected:
    DbCashCommunication()
    {
        rows::addDepartment(db(), {.gtype = 2, .revenueId = "XR", .form = "XRAY"});
        staff::addEmployee(db(), "E1", "pw", "IMG", "Tester", "Tess");
        // The receipt's lines go in as XR003, XR001, XR002 with CASTRO's line between them, so the
        // sorted listing the search test expects cannot come from the order of insertion.
        const struct { const char *name, *revenue, *item, *receipt, *status; } lines[] = {
            {"CASTILLO, ELENA", "XR", "XR003", "OR100", "1"}, {"CASTRO, JOSE", "XR", "XR001", "OR200", "1"},
            {"CASTILLO, ELENA", "XR", "XR001", "OR100", "1"}, {"CASTILLO, ELENA", "XR", "XR002", "OR100", "1"},
            {"CASTILLO, ELENA", "XR", "XR009", "", ""},       {"CASTILLO, ELENA", "CT", "CT001", "OR300", "1"}};
        for (const auto &l : lines)
            insert("billing.tbCashAssessment",
                   {{"AssessNum", "A1"}, {"RefNum", "A1"}, {"RevenueID", l.revenue}, {"DepartmentID", l.revenue},
                    {"ItemID", l.item}, {"PatientName", l.name}, {"ORNumber", l.receipt}, {"RecordStatus", l.status},
                    {"Amount", pesos(250)}});
        auto search = std::make_unique<Searchlet::CodeSearch>();
        search->Connection = components::ConnectionSource(&db());
        components::globals().CodeSearch = std::move(search);
        core::State &s = core::state();
        s.session.CurrentUser.employeecode = "E1";
        s.session.UserEmployeeCode = "E1";
        ModFunc::LoadUserDepartments(true);
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentForm = "XRAY";
        // Switched on last, so that procedure calls made while seeding and loading departments
        // stay out of what logged counts.
        db().setRecordCalls(true);
    }
    ~DbCashCommunication() override { ui::windows().clear(); }

    // Counts the recorded log calls whose second argument equals the text exactly, closing
    // semicolon and blank included. The name is compared by its ending, so a schema prefix makes
    // no difference.
    int logged(const QString &text)
    {
        int n = 0;
        for (const db::ProcedureCall &call : db().calls())
            if (call.name.endsWith("sp_Radio_UpdateLogRemarks", Qt::CaseInsensitive) && call.arguments.at(1).toString() == text)
                ++n;
        return n;
    }
    QStringList column(int col)
    {
        QStringList texts;
        for (int r = w.grdListing->FixedRows(); r < w.grdListing->Rows(); ++r)
            texts << w.grdListing->TextMatrix(r, col);
        return texts;
    }

    // Bound before the constructor's body runs, so the window is created ahead of the data; each
    // test loads, shows or fills it itself.
    frmCashCommunication &w = ui::form<frmCashCommunication>();
};

} // namespace

// The department's paid lines by name prefix, by receipt and code; a search without rows, or
// with an apostrophe, keeps the listing.
TEST_F(DbCashCommunication, TheSearchListsTheDepartmentsPaidLines)
{
    w.Form_Load();
    // Typed in lower case, the prefix still finds CASTILLO and CASTRO, stored in upper case.
    w.txtSearch->setText("cast");
    QTest::keyClick(w.txtSearch, Qt::Key_Return);
    EXPECT_EQ(column(2), QStringList({"CASTILLO, ELENA", "CASTILLO, ELENA", "CASTILLO, ELENA", "CASTRO, JOSE"}));
    EXPECT_EQ(column(3), QStringList({"OR100", "OR100", "OR100", "OR200"}));
    EXPECT_EQ(column(4), QStringList({"XR001", "XR002", "XR003", "XR001"}));
    EXPECT_EQ(column(6), QStringList({"250.00", "250.00", "250.00", "250.00"}));
    EXPECT_EQ(w.grdListing->ColWidth(7), 0);
    for (const char *text : {"ZZZ", "O'BRIEN", "CAST%O"}) {
        SCOPED_TRACE(text);
        w.LoadPaidAssessments(text);
        EXPECT_EQ(column(4).size(), 4);
    }
    EXPECT_EQ(logged("Open Cash Communication Form;"), 1);
}

// One receipt's items in grid order wherever its rows stand; the administrator log-in refused
// keeps the receipt and opens nothing; no row or the heading row does nothing.
TEST_F(DbCashCommunication, ProcessHandsTheReceiptAndItsItemsOver)
{
    w.InitListingGrid();
    w.grdListing->setRows(5);
    // The entries land in grid rows 1 to 4, columns 2 to 4. Row 3 is chosen, CASTILLO with OR100;
    // rows 1, 3 and 4 carry that receipt and row 2 does not, so the hand-over is "|A|B|C". The
    // blanks in "OR100 " and " B" must be trimmed for row 1 to match and B to come out bare.
    const char *listing[][3] = {{"CASTILLO", "OR100 ", "A"}, {"CASTRO", "OR200", "X"}, {"CASTILLO", "OR100", " B"},
                                {"CASTILLO", "OR100", "C"}};
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 3; ++k)
            w.grdListing->setTextMatrix(r + 1, k + 2, listing[r][k]);

    staff::addEmployee(db(), "A1", "adminpw", "IMG");
    staff::grantRight(db(), "A1", "A");
    core::state().setup.SetupLoginID = true;
    components::globals().DeptUser = std::make_unique<components::DeptUser>();
    w.grdListing->setRow(3);
    frame().windows.onShow<frmDeptUserLogin>([](frmDeptUserLogin &d) { d.cmdCancel->click(); });
    frame().messages.expect("Access denied!");
    w.cmdProcess_Click();
    EXPECT_EQ(w.OrNumber(), "OR100");
    EXPECT_EQ(logged("Click Process; "), 0);

    frame().windows.onShow<frmDeptUserLogin>([](frmDeptUserLogin &d) {
        QTest::keyClicks(d.txtEmployeeCode, "A1");
        QTest::keyClicks(d.txtPassword, "adminpw");
        d.cmdOK->click();
    });
    bool opened = false;
    frame().windows.onShow<frmAssess>([&opened](frmAssess &a) {
        opened = true;
        EXPECT_EQ(a.ItemID, "|A|B|C");
        EXPECT_TRUE(a.Paid);
        EXPECT_EQ(a.OrNumber, "OR100");
        EXPECT_EQ(a.txtSname->text(), "CASTILLO");
        a.txtSname->clear();
        a.close();
    });
    w.cmdProcess_Click();
    EXPECT_TRUE(opened);
    EXPECT_EQ(logged("Click Process; "), 1);

    // No log-in is asked from here on, so the unchanged count is due to the row alone: first the
    // heading row, then a grid with nothing but the heading.
    core::state().setup.SetupLoginID = false;
    w.grdListing->setRow(0);
    w.cmdProcess_Click();
    w.grdListing->setRows(1);
    w.cmdProcess_Click();
    EXPECT_EQ(logged("Click Process; "), 1);
}

// The counts add up across both showings: the button brings 2, closing the frame one more, making
// 3.
TEST_F(DbCashCommunication, CloseIsLoggedTwiceByTheButtonAndOnceByTheFrame)
{
    frame().windows.onShow<frmCashCommunication>([](frmCashCommunication &c) { c.cmdClose->click(); });
    ui::showModal(w);
    EXPECT_EQ(logged("Exit Cash Communication Form;"), 2);
    frame().windows.onShow<frmCashCommunication>([](frmCashCommunication &c) { c.close(); });
    ui::showModal(w);
    EXPECT_EQ(logged("Exit Cash Communication Form;"), 3);
}
