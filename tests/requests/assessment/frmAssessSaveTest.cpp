/*
 * Drives the assessment window against a session database and checks the lines it saves and the
 * reports it prints. The fixture puts the rows and the session state in place; a test then either
 * shows the window modally and clicks its buttons, or calls one of its print methods on the window
 * without showing it. Prints end up as strings in a recording sink, compared whole and in order.
 * The expected values lean on the fixture's data: the counter at 500 gives XR500, and site,
 * hospital and user names reappear inside the report strings.
 */
#include "requests/assessment/frmAssess.h"

#include "pricing/PricingEngine.h"
#include "core/State.h"
#include "core/UserDepartments.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/Components.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "security/DepartmentSetup.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"
#include "support/windows/RecordingReportSink.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>
#include <gtest/gtest.h>

using F = pricing::ChargeField;

namespace {

// X-ray with the assessment counter at 500; employee E1 (TESTER, TESS); the out-patient NAVARRO
// (24601OP, doctor D1); the chest PA; the hospital's name and address.
class DbAssessSave : public DbSessionTest
{
protected:
    // The initializers of w and sink run before this body, so the window is already there when the
    // rows and the session state are set. Tests that need another site or setting change the state
    // afterwards, before they open the window or call a print method.
    DbAssessSave()
    {
        rows::addDepartment(db(), {.gtype = 2, .revenueId = "XR", .form = "XRAY", .setup = {{"CashRequestForm", "1"}}});
        rows::addEmployee(db(), {.code = "E1"});
        rows::addDoctor(db(), {.doctorId = "D1", .lastName = "GARCIA", .firstName = "ANTONIO", .middleName = "LIM"});
        rows::addPatient(db(), {.hospNum = "H1", .lastName = "NAVARRO", .firstName = "MIGUEL"});
        rows::addOutPatient(db(), {.idNum = "24601OP", .hospNum = "H1", .doctor = "D1"});
        rows::addExam(db(), {.itemId = "XR001", .description = "CHEST PA"});
        insert("billing.tbAssessmentNum", {{"AssessmentNum", 500}});
        auto search = std::make_unique<Searchlet::CodeSearch>();
        search->Connection = components::ConnectionSource(&db());
        components::globals().CodeSearch = std::move(search);
        core::State &s = core::state();
        s.session.CurrentUser.employeecode = "E1";
        s.session.CurrentUser.employeename = "TESTER, TESS";
        s.session.UserEmployeeCode = "E1";
        ModFunc::LoadUserDepartments(true);
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentForm = "XRAY";
        s.department.CurrentDepartmentGtype = "2";
        s.hospital.SiteCode = "MNL";
        s.hospital.HospitalName = "SAINT DEMO";
        s.hospital.HospitalAddress = "12 AVENUE";
        // The cash request form needs this right as well as the department's CashRequestForm
        // setting: PrintRequestForm leaves it out when either is off.
        s.rights.RightPrintRequestForm = true;
        // X-ray's settings, as the log-in loads them.
        security::reloadDepartmentSetup("XR");
    }
    // This body runs before the members and the base class are destroyed, so the windows go while
    // the sink and the database connection still exist.
    ~DbAssessSave() override { ui::windows().clear(); }

    // A reference, so a test can still ask the same window for its state once open() has returned.
    frmAssess &w = ui::form<frmAssess>();
    // Each report leaves an "open" entry with its values joined by "|", then a "show" entry ending
    // in "preview" or "direct". Entries pile up until a test clears calls.
    RecordingReportSink sink;

    // The action is registered first because showModal holds the caller until the window closes;
    // registered later, it would never get to run on the open window.
    void open(const std::function<void(frmAssess &)> &act)
    {
        frame().windows.onShow<frmAssess>(act);
        ui::showModal(w);
    }
    // NAVARRO found, the chest PA on the first line.
    static void fill(frmAssess &a)
    {
        a.txtSname->setText("NAVARRO");
        QTest::keyClick(a.txtSname, Qt::Key_Return);
        a.cmdDoctor_Click();
        const pricing::ChargeLineLayout &layout = a.engine().layout();
        // The cells are written straight into the grid, not typed, so price and amount are the
        // ones given here: 500.00 x 1 = 500.00, the amount the saved line must carry. Columns come
        // from the layout, so a moved column does not break the test.
        const std::pair<F, const char *> cells[] = {{F::Department, "XR"}, {F::Code, "XR001"},
                                                    {F::Description, "CHEST PA"}, {F::Price, "500.00"},
                                                    {F::Quantity, "1"}, {F::Amount, "500.00"}, {F::ReaderCode, "0"}, {F::ReaderFee, "0"}};
        for (const auto &[field, text] : cells)
            a.grdTable->setTextMatrix(1, layout.column(field), text);
    }
    // Ordered by ID, so row 0 is the first line stored. A NULL Status reads as an empty string,
    // which lets an open line be compared with "".
    db::Recordset lines()
    {
        return db().query("SELECT RefNum, ItemID, Amount, UserID, HospNum, COALESCE(Status, '') AS Status "
                          "FROM billing.tbCashAssessment ORDER BY ID");
    }
};

const QString Slip = "open ChargeSlip_NewFormat.rpt RADIOLOGY [XR500|24601OP|XR|12 AVENUE|SAINT DEMO|TESTER, TESS|0]";
const QString CashForm = "open RadioConsultationChargedCash.rpt RADIOLOGY [XR500|XR|SAINT DEMO|12 AVENUE|]";

} // namespace

// Save/Print from the window: one number, the line, the slip and the cash request form, closed.
TEST_F(DbAssessSave, SavePrintWritesTheAssessmentAndPrintsItsForms)
{
    open([](frmAssess &a) {
        fill(a);
        a.cmdPrint->click();
    });
    EXPECT_FALSE(w.isVisible());
    const db::Recordset rs = lines();
    ASSERT_EQ(rs.count(), 1);
    EXPECT_EQ(rs.text(0, "RefNum"), "XR500");
    EXPECT_EQ(rs.text(0, "ItemID"), "XR001");
    EXPECT_EQ(rs.money(0, "Amount"), Money::fromCents(50000));
    EXPECT_EQ(rs.text(0, "HospNum"), "H1");
    EXPECT_EQ(rs.text(0, "Status"), "") << "open for the cashier";
    // The slip comes before the cash form, and both go to preview because auto-printing is off.
    EXPECT_EQ(sink.calls, QStringList({Slip, "show Radiology Request Form preview", CashForm,
                                       "show Radiology Request Form preview"}));
    EXPECT_EQ(db().query("SELECT Action FROM build_file.tbLogUserUpdate").text(0, "Action"),
              "ASSESSMENT ENTRY; HOSPNUM:H1");
}

// "&Save" prints nothing; a refused save keeps the window, its lines and the counter.
TEST_F(DbAssessSave, SaveAloneAndARefusedSave)
{
    open([](frmAssess &a) {
        fill(a);
        a.grdTable->setTextMatrix(1, a.engine().layout().column(F::Quantity), "0");
        // Announced before the click, since the message comes up while the click is still being
        // handled. Its text takes the exam's description from the grid line.
        frame().messages.expect("Please enter the quantity for the exam CHEST PA.");
        a.cmdSave->click();
        EXPECT_TRUE(a.isVisible());
        EXPECT_FALSE(a.EntrySaved);
        // Only the quantity is corrected, so the second save succeeds only if the refused one left
        // the patient and the line in place.
        a.grdTable->setTextMatrix(1, a.engine().layout().column(F::Quantity), "1");
        a.cmdSave->click();
    });
    EXPECT_TRUE(w.EntrySaved);
    EXPECT_EQ(lines().count(), 1);
    EXPECT_TRUE(sink.calls.isEmpty());
    // One number used: 500 became 501. Had the refused save taken one too, the counter would stand
    // at 502.
    EXPECT_EQ(db().query("SELECT AssessmentNum FROM billing.tbAssessmentNum").integer(0, "AssessmentNum"), 501);
}

// The quotation's site: the quotation printed, its assessment revoked, the window closed.
TEST_F(DbAssessSave, TheQuotationLeavesItsAssessmentRevoked)
{
    core::state().hospital.SiteCode = "QOVA";
    open([](frmAssess &a) {
        fill(a);
        ASSERT_TRUE(a.cmdRequestQuotation->isVisible());
        a.cmdRequestQuotation->click();
    });
    EXPECT_FALSE(w.isVisible());
    // The same seven values as the charge slip under another report, and no cash form although its
    // setting and right are on.
    EXPECT_EQ(sink.calls,
              QStringList({"open RequestforQuote.rpt RADIOLOGY [XR500|24601OP|XR|12 AVENUE|SAINT DEMO|TESTER, TESS|0]",
                           "show Radiology Request Form preview"}));
    // The line stays in the table with status R; it is not deleted.
    EXPECT_EQ(lines().text(0, "Status"), "R");
}

// The request form's documents over auto-printing, right 44 and the cash request form.
TEST_F(DbAssessSave, TheRequestFormPrintsTheSlipAndTheCashFormWhenAsked)
{
    const struct Case {
        bool autoPrint, right, cashForm;
        QStringList calls;
    } cases[] = {
        {false, true, true, {Slip, "show Radiology Request Form preview", CashForm, "show Radiology Request Form preview"}},
        {true, true, true, {Slip, "show Radiology Request Form direct", CashForm, "show Radiology Request Form direct"}},
        {false, false, true, {Slip, "show Radiology Request Form preview"}},
        {true, true, false, {Slip, "show Radiology Request Form direct"}},
    };
    // The spaces around the number are deliberate: the slip must show 24601OP without them.
    w.txtIDNum->setText(" 24601OP ");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.calls.join(", ").toStdString());
        core::State &s = core::state();
        s.setup.SetupAutoPrintForms = c.autoPrint;
        s.rights.RightPrintRequestForm = c.right;
        s.setup.SetupCashRequestForm = c.cashForm;
        sink.calls.clear();
        w.PrintRequestForm("XR500");
        EXPECT_EQ(sink.calls, c.calls);
    }
}

// Pending slips: the patient's rows of the logged-in user, six slip values, the cash form under
// its setting alone (the right is not asked).
TEST_F(DbAssessSave, PendingSlipsPrintTheUsersRows)
{
    insert("radiology.tbDumpPrintSlipDetails", {{"RequestNum", "XR1201"}, {"IdNum", "2460001"}, {"RevenueID", "XR"}, {"UserID", "E1"}});
    // Same patient, but another user and department: CT9 must not appear among the prints.
    insert("radiology.tbDumpPrintSlipDetails", {{"RequestNum", "CT9"}, {"IdNum", "2460001"}, {"RevenueID", "CT"}, {"UserID", "E2"}});
    core::state().rights.RightPrintRequestForm = false;
    w.txtIDNum->setText("2460001");
    w.PrintPendingSlips("2460001");
    EXPECT_EQ(sink.calls,
              QStringList({"open ChargeSlip_NewFormat.rpt RADIOLOGY [XR1201|2460001|XR|12 AVENUE|SAINT DEMO|TESTER, TESS]",
                           "show Radiology Request Form preview",
                           "open RadioConsultationChargedCash.rpt RADIOLOGY [XR1201|XR|SAINT DEMO|12 AVENUE|]",
                           "show Radiology Request Form preview"}));
    // A patient with no pending rows prints nothing at all.
    sink.calls.clear();
    w.PrintPendingSlips("2460002");
    EXPECT_TRUE(sink.calls.isEmpty());
}

// The assessment slip's named values, and the consultation form at its one site.
TEST_F(DbAssessSave, TheAssessmentSlipAndTheConsultationForm)
{
    w.txtSname->setText("NAVARRO");
    w.txtFname->setText("MIGUEL");
    w.txtHospNum->setText("H1");
    w.txtDoctor->setText("DR. GARCIA");
    {
        // Only the box: the window is not loaded, so its grid is not repriced.
        const QSignalBlocker quiet(w.chkPortable);
        w.chkPortable->setChecked(true);
    }
    w.PrintAssessSlip("XR500");
    EXPECT_EQ(sink.calls, QStringList({"byName AssessSlip.rpt Assessment Slip XR500"}));
    std::map<QString, QVariant> named(sink.named.begin(), sink.named.end());
    EXPECT_EQ(named["TITLE"].toString(), "XRAY ASSESSMENT NO. XR500");
    // The space after the first name is part of the expected value; only surname and first name
    // were filled in.
    EXPECT_EQ(named["PATIENT"].toString(), "NAVARRO, MIGUEL ");
    EXPECT_EQ(named["REMARKS"].toString(), "PORTABLE");
    EXPECT_EQ(named["ROOMNUM"].toString(), "OPD");
    EXPECT_EQ(named["USERID"].toString(), "E1");
    EXPECT_EQ(named["CHARGEDATE"].toDateTime().time().second(), 0) << "to the minute";
    // Looking up a missing name would add an empty entry to the map, but would also fail its own
    // check above, so 15 is the number of values the window passed.
    EXPECT_EQ(named.size(), 15u);

    // MNL prints nothing even with the cash form on. KELDOS prints the assessment slip in both
    // cases; the cash form setting adds the consultation report, and auto-printing turns both to
    // "direct".
    const struct Case {
        const char *site;
        bool cashForm, autoPrint;
        QStringList calls;
    } cases[] = {
        {"MNL", true, false, {}},
        {"KELDOS", false, false, {"byName AssessSlip.rpt Assessment Slip XR500"}},
        {"KELDOS", true, true,
         {"byName AssessSlip.rpt Assessment Slip XR500 direct",
          "open RadioConsultation_Version2.rpt RADIOLOGY [XR500|XR|SAINT DEMO|12 AVENUE|]",
          "show Radiology Request Form direct"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.site);
        core::state().hospital.SiteCode = c.site;
        core::state().setup.SetupCashRequestForm = c.cashForm;
        core::state().setup.SetupAutoPrintForms = c.autoPrint;
        sink.calls.clear();
        w.PrintConsultationForm("XR500");
        EXPECT_EQ(sink.calls, c.calls);
    }
}
