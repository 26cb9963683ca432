/*
 * Drives the out-patient request window against a seeded database: its openings, loaded request
 * lines, totals, fund check, department options, send-for-payment and exit, along with the fund
 * class behind its charges. The fixture writes the rows first, then the shared components and
 * session state, because the window and the fund read all three. A test fills the header as an
 * opener would, then either calls Form_Load on the unshown window or shows it modally with a
 * handler that checks and closes it. Results are read from the boxes and grid, the recorded
 * procedure calls, the tables and the recorded reports. One window object serves a whole test, so
 * state left by one case can reach the next.
 */
#include "requests/outpatient/frmOutPatient.h"
#include "requests/outpatient/OutPatientHeader.h"
#include "lookups/Lookupra.h"

#include "billing/clsPDAF.h"
#include "billing/frmPDAF.h"
#include "scheduling/frmScheduling.h"
#include "lookups/clsVodorAzivoz.h"
#include "pricing/ChargeLineLayout.h"
#include "pricing/PricingEngine.h"
#include "core/State.h"
#include "core/UserDepartments.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/Components.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "support/FakeCodeSearch.h"
#include "support/Rows.h"
#include "support/RowsInPlace.h"
#include "support/SessionDatabase.h"
#include "support/SetupRows.h"
#include "support/TestFrame.h"
#include "support/windows/RecordingReportSink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using F = pricing::ChargeField;

namespace {

// X-ray (STAT "+" 150) and CT-scan for employee E1; doctor D4. Visits: 24001OP of H1 (two open
// X-ray ward lines, the first a portable STAT one, and a booking), 24002OP of H2 charged to
// company C9, whose fund gave H2 an allocation registered for the visit, 24003OP of H3 sponsored
// with business class "AA".
class DbOutPatientWindow : public DbSessionTest
{
protected:
    // The database rows come first, then the components that read them, then the session state. A
    // test that needs another setting changes it after this has run, and often has to change both
    // the stored row and the state.
    DbOutPatientWindow()
    {
        // The mark-up operator and amount are what a STAT line later shows as "+ 150". CT gets no
        // mark-up of its own below.
        rows::addDepartment(db(), {.gtype = 2, .revenueId = "XR", .form = "XRAY", .sectionName = "X-RAY",
                                   .deptNum = "IMG",
                                   .setup = {{"Markup", 150}, {"MarkUpOperator", "+"}, {"UnifiedSections", "1"}}});
        rows::addDepartment(db(), {.gtype = 3, .revenueId = "CT", .form = "CTSCAN", .sectionName = "CT-SCAN",
                                   .deptNum = "IMG", .setup = {{"UnifiedSections", "1"}}});
        rows::addEmployee(db(), {.code = "E1"});
        rows::addDoctor(db(), {.doctorId = "D4", .lastName = "REYES", .firstName = "ANA"});
        // Each exam is written to two tables, the general exam list and the X-ray list, with the
        // same rate of 450.00, so a price read from either agrees.
        for (const auto &[code, name] : {std::pair{"XR001", "CHEST PA"}, {"XR002", "SKULL APL"}}) {
            rows::addExam(db(), {.itemId = code, .description = name, .rates = {{'A', pesos(450)}}});
            insert("build_file.tbCoXrayExam",
                   {{"XrayExamID", code}, {"XrayExam", name}, {"Classification", "A"}, {"RateA", pesos(450)}});
        }
        for (const char *hospNum : {"H1", "H2", "H3"})
            rows::addPatient(db(), {.hospNum = hospNum, .lastName = "DELA CRUZ", .firstName = "JUAN"});
        // The account number equals the hospital number here, so the visit is charged to the
        // patient and to no company; 24002OP below has the company C9 instead.
        rows::addOutPatient(db(), {.idNum = "24001OP", .hospNum = "H1", .accountNum = "H1",
                                   .more = {{"ChiefComplaint", "Cough"}}});
        rows::addOutPatient(db(), {.idNum = "24002OP", .hospNum = "H2", .accountNum = "C9"});
        rows::addOutPatient(db(), {.idNum = "24003OP", .hospNum = "H3", .accountNum = "H3",
                                   .more = {{"Velmora", 1}, {"BusinessClass", "AA"}}});
        // The allocation is tied to visit 24002OP and to department XR, with 500.00 to draw on.
        // The fund tests count down from that figure, and a switch to CT finds nothing for it.
        insert("billing.tbPDAFAllocation", {{"SeqNum", "S1"}, {"HospNum", "H2"}, {"IDNum", "24002OP"},
                                            {"AccountNum", "A1"}, {"CompanyID", "C9"}, {"RevenueID", "XR"},
                                            {"Allocated", pesos(500)}});
        // Both lines share the ward request number NR1 and differ in item, amount and STAT mark,
        // so a test can tell whether one line or the whole request was taken. The apostrophe in
        // the reason is expected back from the window as a backtick.
        for (const auto &[item, stat, amount] : {std::tuple{"XR001", "Y", 450.0}, {"XR002", "N", 700.0}})
            insert("station.tbNurseCommunicationFile",
                   {{"RequestNum", "NR1"}, {"IDNum", "24001OP"}, {"ItemID", item}, {"RevenueID", "XR"},
                    {"RecordStatus", ""}, {"Amount", pesos(amount)}, {"Stat", stat}, {"NurseID", "N7"},
                    {"DoctorID", "D4"}, {"isPortable", 1}, {"Quantity", 1}, {"Reason", "Nurse's reason"}});
        insert("radiology.tbRadioSchedule", {{"RevenueID", "XR"}, {"IDNum", "24001OP"}, {"HospNum", "H1"},
                                             {"ExamCode", "XR002"}, {"DoctorID", "D4"}, {"Status", ""},
                                             {"RequestNum", "SC1"}, {"isPortable", 0}});
        // The session's log text is kept in this row. It starts with "LogIn:", and the window's
        // opening and exit texts are looked for behind it by logLines.
        insert("radiology.tbRadiology_UserLogin", {{"EmployeeID", "E1"}, {"Remarks", "LogIn:"}});

        // Recording has to be on before the window makes a call, since callsOf counts from this
        // record. Tests that care about one step call clearCalls just before it.
        db().setRecordCalls(true);
        auto search = std::make_unique<Searchlet::CodeSearch>();
        search->Connection = components::ConnectionSource(&db());
        components::globals().CodeSearch = std::move(search);
        auto searcher = std::make_unique<clsVodorAzivoz>();
        searcher->Initialize_Classes();
        searcher->InitConnection = &db();
        components::globals().Searcher = std::move(searcher);
        core::State &s = core::state();
        s.session.CurrentUser.employeecode = "E1";
        s.session.UserEmployeeCode = "E1";
        // The database numbers the log-in row itself, so the sequence is read back. MAX finds the
        // row inserted above.
        s.session.LoginSequence =
            db().query("SELECT MAX(LogSequence) AS seq FROM radiology.tbRadiology_UserLogin").integer(0, "seq");
        ModFunc::LoadUserDepartments(true);
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentForm = "XRAY";
        s.department.CurrentDepartmentGtype = "2";
        s.department.CurrentSectionName = "X-RAY";
        s.hospital.SiteCode = "MNL";
    }
    // The window belongs to the window registry and not to this fixture, so it is cleared here;
    // otherwise its boxes and flags would carry over into the next test.
    ~DbOutPatientWindow() override { ui::windows().clear(); }

    // Gives the registry's one window of this type, so repeated calls within a test reach the same
    // object, also after it was closed. That is why cell() can read the window a handler is being
    // shown.
    frmOutPatient &window() { return ui::form<frmOutPatient>(); }
    // Looks the column up in the pricing engine's layout, so a check by field holds if the columns
    // move. Row 1 is the first request line.
    QString cell(int row, F field) { return window().grdTable->TextMatrix(row, window().engine().layout().column(field)); }
    // The session's user-action log.
    QString logLines() { return db().query("SELECT Remarks FROM radiology.tbRadiology_UserLogin").text(0, "Remarks"); }
    // Counts the recorded calls with exactly this name since the last clearCalls. An empty name
    // matches no call and gives 0, which the table of openers uses for openings that load nothing.
    int callsOf(const QString &procedure)
    {
        int calls = 0;
        for (const auto &call : db().calls())
            calls += call.name == procedure ? 1 : 0;
        return calls;
    }
    // As the main window opens it: the properties and the header, then the showing.
    void fillHeader(const QString &idNum, const QString &hospNum)
    {
        // The visit and hospital numbers go into both the properties and the boxes, because the
        // window reads its request by the properties while the header shows the boxes. Form_Load
        // or the showing must come after this.
        frmOutPatient &w = window();
        w.IdNum = idNum;
        w.HospNum = hospNum;
        w.txtHospNo->setText(hospNum);
        w.txtOPDNo->setText(idNum);
        w.txtSname->setText("DELA CRUZ");
        w.txtRoomNo->setText("OPD");
    }
};

} // namespace

// The four openers: what each one hands over decides the request loaded, and the first
// activation opens the lines to additions or keeps a receipt's request to Save alone.
TEST_F(DbOutPatientWindow, EachOpenerSetsTheWindowUpForItsRequest)
{
    enum class Opener { Main, Ward, Scheduler, Cash };
    const struct Case {
        Opener opener;
        bool addNurseRequests;
        QString procedure;
        int lines;
        QString requestNum;
        QString doctorID;
        bool portable;
        bool stat;
        bool gridEnabled;
        bool printEnabled;
        QString total;
    } cases[] = {
        {Opener::Main, false, "", 0, "", "0", false, false, true, true, ""},
        {Opener::Ward, false, "radiology.spRadio_NurseRequestByIdNum_AllSecs", 1, "NR1", "D4", true, true, true, true,
         ""},
        // A booking brings its exam priced (XR002 at 450.00); further lines only with the setting.
        {Opener::Scheduler, false, "radiology.spRadio_SchedRequestByIdNum_AllSecs", 1, "SC1", "D4", false, false,
         false, true, "450.00"},
        {Opener::Scheduler, true, "radiology.spRadio_SchedRequestByIdNum_AllSecs", 1, "SC1", "D4", false, false, true,
         true, "450.00"},
        {Opener::Cash, true, "", 1, "", "0", false, false, true, false, "300.00"},
    };
    for (const Case &c : cases) {
        // The trace number packs the opener and the setting: the scheduler (2) with additions
        // allowed gives 2 * 10 + 1 = 21, the cash list gives 31.
        SCOPED_TRACE(int(c.opener) * 10 + int(c.addNurseRequests));
        db().clearCalls();
        core::state().setup.SetupAddNurseRequests = c.addNurseRequests;
        // Stored too: pricing a booked line reads the department's settings again.
        putInPlace(db(), "UPDATE radiology.tbRadioSetup SET AddNurseRequests = :on WHERE Department = 'XR'",
                         {{":on", c.addNurseRequests ? "1" : "0"}});
        // The same window object serves each case, so both request flags and the item are written
        // every time, the false and empty values too.
        frmOutPatient &w = window();
        w.NursingRequest = c.opener == Opener::Ward;
        w.SchedRequest = c.opener == Opener::Scheduler;
        // The item narrows the ward request to one of its two lines. XR001 is the portable STAT
        // line, which is why the ward case expects both boxes ticked.
        w.ItemID = c.opener == Opener::Ward ? "XR001" : "";
        fillHeader("24001OP", "H1");
        if (c.opener == Opener::Cash) {
            // The cash list sets the window up first, then writes the assessment's lines.
            w.Form_Load();
            // The values fill columns 1 to 7 in order, so column 1 gets "XR" and column 6
            // "300.00", the amount the total box is expected to show. They must still be there at
            // the showing, so the activation may not set the window up a second time.
            const QStringList line{"XR", "XR002", "SKULL APL", "0.00", "1", "300.00", "N"};
            for (int col = 1; col <= line.size(); ++col)
                w.grdTable->setTextMatrix(1, col, line[col - 1]);
            w.txtORNo->setText("OR-77");
            w.CashRequest = true;
        }
        // The handler has to be registered before showModal, which does not return until the
        // window is closed. The checks therefore run inside it, while the window is up.
        frame().windows.onShow<frmOutPatient>([&](frmOutPatient &shown) {
            EXPECT_TRUE(shown.activated());
            EXPECT_EQ(shown.loadedRequestNum(), c.requestNum);
            EXPECT_EQ(shown.txtDoctorID->text(), c.doctorID);
            EXPECT_EQ(shown.chkPortable->isChecked(), c.portable);
            EXPECT_EQ(shown.chkStat->isChecked(), c.stat);
            EXPECT_EQ(shown.grdTable->isEnabled(), c.gridEnabled);
            EXPECT_EQ(shown.cmdPrint->isEnabled(), c.printEnabled);
            // The main and ward cases leave the expected total empty, and their box is not
            // compared.
            if (!c.total.isEmpty()) {
                EXPECT_EQ(shown.txtTotal->text(), c.total) << "the handed-over lines totalled";
            }
            EXPECT_EQ(shown.txtOPDNo->text(), "24001OP") << "the opener's header stays";
            EXPECT_EQ(shown.txtDiagnosis->toPlainText(), "Cough");
            EXPECT_EQ(shown.txtReason->toPlainText(), "Nurse`s reason") << "a ward line's reason, for any opener";
            EXPECT_FALSE(shown.cmdSendPayment->isVisible());
            // The ward opening must bring the item it was opened for, XR001; the booking and the
            // cash list both bring XR002. The main window's opening brings no line, so there is no
            // code to compare.
            if (c.lines > 0) {
                EXPECT_EQ(cell(1, F::Code), c.opener == Opener::Ward ? "XR001" : "XR002");
            }
            // The flags are indexed by grid column. With additions allowed the user can reach
            // columns 1, 2 and 5, which the cash line above fills with "XR", "XR002" and "1";
            // columns 3, 4 and 6 stay locked, as the window fills them.
            if (c.addNurseRequests && c.opener != Opener::Main) {
                const std::vector<bool> &skip = shown.engine().flags().ColumnLocked;
                EXPECT_FALSE(skip[1] || skip[2] || skip[5]);
                EXPECT_TRUE(skip[3] && skip[4] && skip[6]);
            }
            shown.close();
        });
        ui::showModal(w);
        // Counted after the window has closed, so a set-up repeated by the activation would show
        // up as 2.
        EXPECT_EQ(callsOf(c.procedure), c.procedure.isEmpty() ? 0 : 1) << "one set-up per opening";
        // The call must name the visit, the department and the item, in positions 0, 2 and 3. A
        // wrong item would bring the other line of NR1.
        if (c.opener == Opener::Ward) {
            const auto found = std::find_if(db().calls().begin(), db().calls().end(),
                                            [&](const auto &k) { return k.name == c.procedure; });
            ASSERT_NE(found, db().calls().end());
            EXPECT_EQ(found->arguments.at(0).toString(), "24001OP");
            EXPECT_EQ(found->arguments.at(2).toString(), "XR");
            EXPECT_EQ(found->arguments.at(3).toString(), "XR001");
        }
    }
}

// The patient's old detail boxes, the address and the membership stand in their captioned frames.
TEST_F(DbOutPatientWindow, TheDetailBoxesStandInTheirFrames)
{
    frmOutPatient &w = window();
    fillHeader("24001OP", "H1");
    // Finds a frame by its caption, at any depth below the window. A missing one is recorded as a
    // failure and returned as null, which the callers' loop stops on.
    const auto frameOf = [&](const char *caption) -> QWidget * {
        for (QGroupBox *box : w.findChildren<QGroupBox *>())
            if (box->title() == QLatin1String(caption))
                return box;
        // The fatal ASSERT macros can be used only in functions returning void, so this lambda
        // records the failure and returns null.
        ADD_FAILURE() << "no frame " << caption;
        return nullptr;
    };
    const struct
    {
        const char *caption;
        std::vector<QWidget *> boxes;
    } frames[] = {
        {"Old Fields", {w.txtAge, w.txtGender, w.txtHouse, w.txtBarangay, w.txtTown}},
        {"Address", {w.txtAddress}},
        {"PhilHealth Membership", {w.txtAccountName, w.txtPhilhealth, w.findChild<QLabel *>("lblAccount")}},
    };
    for (const auto &f : frames) {
        SCOPED_TRACE(f.caption);
        QWidget *frame = frameOf(f.caption);
        ASSERT_NE(frame, nullptr);
        for (QWidget *box : f.boxes) {
            // The label is looked up by object name and would come back null if it were renamed;
            // isAncestorOf would then fail without saying why.
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(frame->isAncestorOf(box));
        }
    }
    // The counter-check: without it, a frame wrapped around the whole window would pass all the
    // checks above.
    EXPECT_FALSE(frameOf("Old Fields")->isAncestorOf(w.txtOPDNo));
}

// A ward request's lines land by position, formatted as loaded lines, STAT where the ward said.
TEST_F(DbOutPatientWindow, AWardRequestsLinesAreFormattedAsLoadedLines)
{
    core::state().ris.RisPackageModule = true;     // every line of the visit, whatever the item
    frmOutPatient &w = window();
    w.NursingRequest = true;
    w.ItemID = "XR001";
    fillHeader("24001OP", "H1");
    w.Form_Load();
    // One heading row plus the two lines of NR1 gives 3. It is an ASSERT because the checks below
    // read row 2.
    ASSERT_EQ(w.grdTable->Rows(), 3);
    EXPECT_EQ(w.grdTable->Cols(), 43);
    EXPECT_EQ(cell(1, F::Department), "XR");
    EXPECT_EQ(cell(2, F::Code), "XR002");
    EXPECT_EQ(w.grdTable->TextMatrix(1, 10), "450.00");
    EXPECT_EQ(w.grdTable->TextMatrix(1, 11), "0.00") << "the surcharges' evaluation prices the portable column";
    EXPECT_EQ(w.grdTable->TextMatrix(1, 19), "Y");
    for (const int col : {8, 9, 20, 21})
        EXPECT_EQ(w.grdTable->TextMatrix(1, col), "") << col;
    // The ward stores "Y" and "N", but the grid's flag is "Y" or empty: the "N" of XR002 becomes
    // an empty cell.
    EXPECT_EQ(cell(1, F::StatFlag), "Y");
    EXPECT_EQ(cell(2, F::StatFlag), "");
    EXPECT_EQ(w.grdTable->TextMatrix(1, 22), "NR1") << "the ward request's number, which the save's ward update names";
    EXPECT_EQ(w.txtDoctor->text(), "REYES, ANA");
    w.close();
}

// Visit 24002OP has neither ward lines nor a booking, so both loads come back empty. The message
// quotes the failed call with its arguments, the set-up stops there, and the header the opener
// wrote stays.
TEST_F(DbOutPatientWindow, ARequestNotFoundSaysSoAndTheWindowStillOpens)
{
    const struct Case {
        bool ward;
        QString message;
    } cases[] = {
        {true, "There was a problem retrieving request data. (RADIOLOGY..spRadio_NurseRequestByIdNum_AllSecs "
               "'24002OP','0','XR','XR001')"},
        {false, "There was a problem retrieving request data. (RADIOLOGY..spRadio_SchedRequestByIdNum_AllSecs "
                "'24002OP','0','XR'). Please contact IT Department."},
    };
    for (const Case &c : cases) {
        frmOutPatient &w = window();
        w.NursingRequest = c.ward;
        // Exactly one of the two flags is set, and it decides which procedure is called and which
        // wording the message has.
        w.SchedRequest = !c.ward;
        w.ItemID = "XR001";
        fillHeader("24002OP", "H2");
        // The fund is switched on and this visit has an allocation, so a set-up that ran on past
        // the failed load would call the fund check. The count of 0 below depends on that.
        core::state().hospital.PDAFEnabled = "1";
        frame().messages.expect(c.message);
        frame().windows.onShow<frmOutPatient>([](frmOutPatient &shown) {
            EXPECT_EQ(shown.txtSname->text(), "DELA CRUZ") << "the header stays";
            EXPECT_TRUE(shown.lblPatientClass->isHidden());
            EXPECT_FALSE(shown.txtDiscount->isHidden()) << "the rest of the set-up was skipped";
            shown.close();
        });
        db().clearCalls();
        ui::showModal(w);
        EXPECT_EQ(callsOf("billing.sp_Kevo_CheckCompany"), 0) << "no fund check";
        // The message list grows over the loop, so the expected size is the case's index plus one:
        // 1 after the ward case, 2 after the scheduler's. The pointer arithmetic needs the loop
        // variable to stay a reference into the array.
        EXPECT_EQ(frame().messages.shown().size(), size_t(&c - cases + 1));
    }
}

// The company-fund check decides Save and Save&Print; its message only on a department click.
TEST_F(DbOutPatientWindow, TheFundCheckOpensOrClosesTheSaves)
{
    // The balance is 500.00 less the amount used. 500 - 200 = 300 and 500 - 650 = -150 both keep
    // the saves shown; 500 - 500 = 0 hides them. Hidden and disabled are separate results: without
    // a setup row the buttons are shown but disabled.
    const struct Case {
        const char *name;
        QString idNum;
        double used;           // drawn from the 500.00 allocated
        bool withSetupRow;
        bool click;
        bool message;
        bool savesShown;
        bool savesEnabled;
        bool fundButton;
    } cases[] = {
        {"no company fund", "24001OP", 0, true, false, false, true, true, false},
        {"money left", "24002OP", 200, true, false, false, true, true, true},
        {"overdrawn", "24002OP", 650, true, true, false, true, true, true},
        {"used up, opening", "24002OP", 500, true, false, false, false, true, true},
        {"used up, click", "24002OP", 500, true, true, true, false, true, true},
        {"no setup row", "24002OP", 0, false, false, false, true, false, true},
    };
    core::state().hospital.PDAFEnabled = "1";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Payments of the case before would otherwise be added to this one's and change the
        // balance.
        db().execute("DELETE FROM billing.tbCompanyPayment");
        // Nothing used means no payment row at all, not a row of zero.
        if (c.used != 0)
            insert("billing.tbCompanyPayment", {{"IDNum", "24002OP"}, {"SeqNum", "S1"}, {"RevenueID", "XR"},
                                                {"Amount", pesos(c.used)}});
        if (!c.withSetupRow)
            putInPlace(db(), "DELETE FROM radiology.tbRadioSetup WHERE Department = 'XR'");
        // X-ray without unified sections.
        if (c.withSetupRow)
            setSetupColumns(db(), "XR", {{"UnifiedSections", "0"}});
        // Unified sections were switched off above because the fund check would otherwise select
        // the current department and set the window up a second time, as the department option
        // test shows.
        frmOutPatient &w = window();
        fillHeader(c.idNum, c.idNum == QLatin1String("24001OP") ? "H1" : "H2");
        if (!c.withSetupRow)
            frame().messages.expect("Please contact IT Department for revenue settings.\r\n*Revenue Markups");
        w.Form_Load();
        if (c.click) {
            if (c.message)
                frame().messages.expect("Cannot post charges, CDF Balance is 0.00");
            // The argument stands for a click on a department: with it an empty fund is announced,
            // while the check made by Form_Load hides the saves silently.
            w.CheckFundBalance(true);
        }
        // The list keeps the messages of earlier cases and only the last one is read. The order of
        // the cases matters: after "used up, click" comes a case that shows a message of its own,
        // so the old "Cannot" text is no longer the last.
        EXPECT_EQ(frame().messages.shown().empty() ? false : frame().messages.shown().back().text.startsWith("Cannot"),
                  c.message);
        // The window itself is never shown here, so isVisible would be false for each button.
        // isHidden reads the button's own state and works without a showing.
        EXPECT_EQ(!w.cmdSave->isHidden(), c.savesShown);
        EXPECT_EQ(!w.cmdPrint->isHidden(), c.savesShown);
        EXPECT_EQ(w.cmdSave->isEnabled(), c.savesEnabled);
        EXPECT_EQ(!w.cmdCDF->isHidden(), c.fundButton);
        w.close();
        // Puts the row back as the fixture had it, so that a case added after this one starts with
        // the settings in place.
        if (!c.withSetupRow)
            addSetupRow(db(), "XR", {{"Markup", 150}, {"MarkUpOperator", "+"}, {"UnifiedSections", "1"}});
    }
}

// With unified sections a fund visit gets the user's departments as options; a click switches
// the department and sets the window up again for it.
TEST_F(DbOutPatientWindow, ADepartmentOptionSwitchesTheDepartment)
{
    core::State &s = core::state();
    s.hospital.PDAFEnabled = "1";
    // The fixture already stores the setting for both departments; the session state has to agree
    // with it before the window is set up.
    s.setup.SetupUnifiedSections = true;
    frmOutPatient &w = window();
    fillHeader("24002OP", "H2");
    w.Form_Load();
    EXPECT_EQ(w.optDepartment[1]->text(), "XR");
    EXPECT_EQ(w.optDepartment[2]->text(), "CT");
    EXPECT_TRUE(w.optDepartment[3]->isHidden()) << "the options stop at the first empty slot";
    EXPECT_TRUE(w.optDepartment[0]->isHidden());
    EXPECT_TRUE(w.optDepartment[1]->isChecked());

    // Form_Load writes the opening text once, and selecting the current department runs the set-up
    // again: 1 + 1 = 2. The click on CT below adds the third.
    EXPECT_EQ(logLines().count("Open Out-Patient Request Entry Form; "), 2)
        << "the fund check's selection of the current department set the window up again";
    EXPECT_FALSE(w.cmdSave->isHidden());

    // A code is put on the first line so that the switch has something to clear.
    w.grdTable->setTextMatrix(1, 2, "XR001");
    // The click runs the whole switch before it returns, so the message must be expected first.
    // The only allocation of this visit is for XR, which leaves CT with a balance of 0.00.
    frame().messages.expect("Cannot post charges, CDF Balance is 0.00");
    w.optDepartment[2]->click();
    EXPECT_EQ(s.department.CurrentRevenueID, "CT");
    EXPECT_EQ(w.windowTitle(), "CT-SCAN REQUESTS STATUS");
    EXPECT_EQ(w.grdTable->TextMatrix(1, 2), "") << "the grid cleared";
    EXPECT_TRUE(w.cmdSave->isHidden()) << "the fund does not serve CT";
    EXPECT_EQ(logLines().count("Open Out-Patient Request Entry Form; "), 3);
    w.close();
}

// The three total boxes from the grid: fees in the total, not in the net; an amount with a
// thousands separator reads as written. The department charges a reader's and a doctor's fee per
// exam, and the fees name their reader and doctor as the look-ups write them, as a fee the save
// charges does.
TEST_F(DbOutPatientWindow, TotalsAddTheLinesAndTheFees)
{
    // The settings are changed in the stored row and in the state, so that a set-up which reads
    // the row again does not switch the two fees off.
    putInPlace(db(), "UPDATE radiology.tbRadioSetup SET ItemReader = '1', ItemPF = '1' WHERE Department = 'XR'");
    core::state().setup.SetupItemReader = true;
    core::state().setup.SetupItemPF = true;
    frmOutPatient &w = window();
    fillHeader("24001OP", "H1");
    w.Form_Load();
    // On an empty grid the boxes are written as "0.00", not left blank.
    w.ComputeTotal();
    for (QLineEdit *box : {w.txtTotal, w.txtDiscount, w.txtNetAmount})
        EXPECT_EQ(box->text(), "0.00");
    const pricing::ChargeLineLayout &layout = w.engine().layout();
    // The total is 1250.00 + 50.00 + 25.00 = 1325.00, so the comma must not cut the amount short.
    // The net amount is read from its own column: 1250.00 less the discount would be 1240.00, but
    // the box has to show the line's 240.00.
    const std::pair<F, const char *> line[] = {{F::Code, "XR001"},     {F::Amount, "1,250.00"},
                                               {F::ReaderFee, "50.00"}, {F::PFFee, "25.00"},
                                               {F::Discount, "10.00"},  {F::NetAmount, "240.00"},
                                               {F::ReaderCode, "D0601"}, {F::ReaderName, "DR. GARCIA, ANTONIO"},
                                               {F::PFCode, "D0004"}, {F::PFName, "DR. PASCUAL, LOURDES"}};
    for (const auto &[field, text] : line)
        w.grdTable->setTextMatrix(1, layout.column(field), text);
    w.ComputeTotal();
    EXPECT_EQ(w.txtTotal->text(), "1325.00");
    EXPECT_EQ(w.txtDiscount->text(), "10.00");
    EXPECT_EQ(w.txtNetAmount->text(), "240.00");
    // This variant adds the fees to the net amount as well: 240.00 + 50.00 + 25.00 = 315.00.
    w.ComputeTotalAndNetWithFees();
    EXPECT_EQ(w.txtNetAmount->text(), "315.00");
    // With the fees, the total of every line, also while the current line holds no code.
    w.grdTable->setRows(3);
    // Row 2 is empty and becomes the current line, so a sum that started from or stopped at the
    // current line would miss row 1.
    w.grdTable->setRow(2);
    w.ComputeTotalWithFees();
    EXPECT_EQ(w.txtTotal->text(), "1325.00");
    // ComputeTotalWithFees writes the total box alone; 315.00 is still the result of the call
    // before it.
    EXPECT_EQ(w.txtNetAmount->text(), "315.00") << "untouched";
    w.grdTable->setRow(1);
    w.ComputeTotalWithFees();
    EXPECT_EQ(w.txtTotal->text(), "1325.00");
    w.close();
}

// "Stat" chosen in the request type: the line marked, and with a STAT mark-up the grid priced
// again and the type showing the mark-up; "stat" typed marks nothing.
TEST_F(DbOutPatientWindow, TheRequestTypeMarksAStatLine)
{
    const struct Case {
        QString typed;
        double markup;
        QString type;
        QString statFlag;
    } cases[] = {
        {"Stat", 150, "+ 150", "Y"},
        {"Stat", 0, "Stat", "Y"},
        {"stat", 150, "stat", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString() + " " + std::to_string(c.markup));
        // Only the amount changes and the operator stays "+", so 150 shows as "+ 150". With 0
        // there is no mark-up to show, and the cell keeps the word "Stat" while the line is still
        // marked.
        putInPlace(db(), "UPDATE radiology.tbRadioSetup SET Markup = :m WHERE Department = 'XR'", {{":m", c.markup}});
        frmOutPatient &w = window();
        fillHeader("24001OP", "H1");
        w.Form_Load();
        const pricing::ChargeLineLayout &layout = w.engine().layout();
        w.grdTable->setTextMatrix(1, layout.column(F::Code), "XR001");
        w.grdTable->setTextMatrix(1, layout.column(F::Amount), "450.00");
        w.grdTable->setRow(1);
        w.grdTable->setCol(layout.column(F::RequestType));
        // Entering the cell is what places the type box over it, so the row and column are set
        // first. The Enter key further down writes the choice back into the grid.
        w.grdTable_EnterCell();
        ASSERT_FALSE(w.cmbType->isHidden());
        // The lower-case "stat" is not one of the list's choices as the window knows them; it
        // stands for text typed by hand, and the comparison with "Stat" is case-sensitive.
        w.cmbType->setCurrentText(c.typed);
        QTest::keyClick(w.cmbType, Qt::Key_Return);
        EXPECT_EQ(w.grdTable->TextMatrix(1, layout.column(F::RequestType)), c.type);
        EXPECT_EQ(w.grdTable->TextMatrix(1, layout.column(F::StatFlag)), c.statFlag);
        w.close();
    }
}

// The sponsored visit's caption, the business class on both backends, and the codes in front of
// a generated file number.
TEST_F(DbOutPatientWindow, TheSponsoredVisitIsNamedAndMarked)
{
    frmOutPatient &w = window();
    // A visit counts as sponsored by its registration's mark. An ordinary visit and a number
    // without any registration both answer false, with no message.
    EXPECT_TRUE(w.isVelmoraPatient("24003OP"));
    EXPECT_FALSE(w.isVelmoraPatient("24001OP"));
    EXPECT_FALSE(w.isVelmoraPatient("NOSUCH"));
    // The spaces around the number are trimmed before the look-up. A visit without a class and an
    // unknown visit both give an empty text.
    EXPECT_EQ(frmOutPatient::GetBusinessClass(" 24003OP "), "AA");
    EXPECT_EQ(frmOutPatient::GetBusinessClass("24001OP"), "");
    EXPECT_EQ(frmOutPatient::GetBusinessClass("NOSUCH"), "");

    // The company's ID equals the visit's account number, H3, which turns the visit into one
    // charged to an HMO. Without this row the "H" would be absent from the file number below.
    insert("build_file.tbCoCompany", {{"CompanyID", "H3"}, {"Company", "DEMO HMO"}, {"CompanyClassID", "P"}});
    putInPlace(db(), "UPDATE radiology.tbRadioSetup SET FileNumber = '41', FileNoPrefix = 'X-', HMOFileNum = 'H', "
                     "VelmoraFileNum = 'V' WHERE Department = 'XR'");
    core::state().ris.RisUseFileNumber = true;
    fillHeader("24003OP", "H3");
    frame().windows.onShow<frmOutPatient>([](frmOutPatient &shown) {
        EXPECT_EQ(shown.windowTitle(), "VELMORA PATIENT");
        shown.CmdNewFileNo->click();
        // Built from left to right: "V" for the sponsored visit, "H" for the HMO, the prefix "X-",
        // then the stored number raised by one, 41 + 1 = 42.
        EXPECT_EQ(shown.txtFileNumber->text(), "VHX-42");
        shown.close();
    });
    ui::showModal(w);
}

// A ward request, then the main window's opening: nothing of the first reaches the second.
TEST_F(DbOutPatientWindow, TwoOpeningsInARowShareNothing)
{
    frmOutPatient &w = window();
    w.NursingRequest = true;
    w.ItemID = "XR001";
    w.RequestingNurse = "N7";
    w.Account = "ACME";
    fillHeader("24001OP", "H1");
    frame().windows.onShow<frmOutPatient>([](frmOutPatient &shown) { shown.close(); });
    ui::showModal(w);
    // Closing empties the handed-over properties and the ward flag. The next opener sets only what
    // it needs, so a value left here would send it to the wrong request.
    EXPECT_TRUE(w.IdNum.isEmpty() && w.HospNum.isEmpty() && w.ItemID.isEmpty() && w.Account.isEmpty()
                && w.RequestingNurse.isEmpty());
    EXPECT_FALSE(w.NursingRequest);

    // The first opening did call the ward procedure; its calls are dropped so that the count of 0
    // below speaks for the second opening alone.
    db().clearCalls();
    fillHeader("24002OP", "H2");
    frame().windows.onShow<frmOutPatient>([](frmOutPatient &shown) {
        EXPECT_EQ(shown.loadedRequestNum(), "");
        EXPECT_EQ(shown.txtDoctorID->text(), "0");
        EXPECT_EQ(shown.txtDoctor->text(), "");
        EXPECT_EQ(shown.txtReason->toPlainText(), "");
        EXPECT_EQ(shown.txtDiagnosis->toPlainText(), "");
        EXPECT_FALSE(shown.chkStat->isChecked() || shown.chkPortable->isChecked());
        EXPECT_EQ(shown.grdTable->TextMatrix(1, 2), "");
        shown.close();
    });
    ui::showModal(w);
    EXPECT_EQ(callsOf("radiology.spRadio_NurseRequestByIdNum_AllSecs"), 0);
    EXPECT_TRUE(logLines().endsWith("Exit Out-Patient Request Entry Form; ")) << logLines().toStdString();
}

// The fund's split of a charge: the visit's registered allocation first, then the others in
// order, each payment under its allocation's sequence number.
TEST_F(DbOutPatientWindow, AChargeIsDrawnFromTheAllocationsInOrder)
{
    const struct Case {
        const char *name;
        double registered;     // -1: no allocation registered for the visit
        double second, third;
        double amount;
        // The expected payments in the order they are posted, each with its allocation and amount.
        // For 300.00 against 100, 150 and 500 they are 100, 150 and the remaining 50; against 100,
        // 50 and 0 they end at 150, and the allocation of zero gets no payment.
        std::vector<std::pair<QString, double>> payments;
    } cases[] = {
        {"registered covers it", 500, 0, 0, 300, {{"R1", 300}}},
        {"registered exactly", 300, 0, 0, 300, {{"R1", 300}}},
        {"spread over three", 100, 150, 500, 300, {{"R1", 100}, {"R2", 150}, {"R3", 50}}},
        // The first allocation stands for the registered one: without one it is passed over.
        {"no registered allocation", -1, 150, 500, 300, {{"R3", 300}}},
        {"not enough", 100, 50, 0, 300, {{"R1", 100}, {"R2", 50}}},
        {"nothing to post", 500, 0, 0, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Also removes the fixture's allocation S1 of the same patient, which would otherwise take
        // part in the split.
        db().execute("DELETE FROM billing.tbPDAFAllocation");
        db().execute("DELETE FROM billing.tbCompanyPayment");
        // R1 alone carries the visit's number and is therefore the registered one; R2 and R3
        // belong to the same patient without naming a visit.
        const std::tuple<const char *, double, const char *> allocations[] = {
            {"R1", c.registered, "24002OP"}, {"R2", c.second, ""}, {"R3", c.third, ""}};
        // A value of 0 still inserts an allocation, one with nothing to draw on, while -1 inserts
        // none. The two cases differ for the split, which treats the first allocation it finds as
        // the registered one.
        for (const auto &[seq, amount, idNum] : allocations)
            if (amount >= 0)
                insert("billing.tbPDAFAllocation", {{"SeqNum", seq}, {"HospNum", "H2"}, {"IDNum", idNum},
                                                    {"AccountNum", QStringLiteral("ACC-") + seq}, {"CompanyID", "C9"},
                                                    {"RevenueID", ""}, {"Allocated", pesos(amount)}});
        clsPDAF fund;
        fund.HospNum = "H2";
        fund.IdNum = "24002OP";
        fund.DeptID = fund.RevenueID = "XR";
        fund.RefNum = "CS1";
        fund.DrCr = "C";
        fund.ItemID = "XR001";
        fund.UserID = "E1";
        fund.ItemAmount = Money::fromDouble(c.amount);
        // The fund has to be found in each case, also where no allocation is registered for the
        // visit or where they do not cover the amount.
        ASSERT_TRUE(fund.With_Fund());
        if (c.amount > 0)
            fund.Save_PDAF();
        // Sorted by the payment's own number, so the rows come back in the order they were posted
        // and can be compared by position.
        const db::Recordset rs = db().query(
            "SELECT SeqNum, AccountNum, Amount, RefNum FROM billing.tbCompanyPayment ORDER BY RequestNum");
        // An ASSERT, because the loop below reads the expected payments by the same index.
        ASSERT_EQ(rs.count(), int(c.payments.size()));
        for (int i = 0; i < rs.count(); ++i) {
            EXPECT_EQ(rs.text(i, "SeqNum"), c.payments[size_t(i)].first);
            EXPECT_EQ(rs.text(i, "AccountNum"), QStringLiteral("ACC-") + c.payments[size_t(i)].first);
            EXPECT_EQ(rs.money(i, "Amount"), Money::fromDouble(c.payments[size_t(i)].second));
            EXPECT_EQ(rs.text(i, "RefNum"), "CS1");
        }
        const bool marked = db().query("SELECT PDAFPosted FROM patient_data.tbOutPatient WHERE IDNum = '24002OP'")
                                .integer(0, "PDAFPosted") == 1;
        EXPECT_EQ(marked, !c.payments.empty()) << "the registration marked with the first payment";
        // All cases use the same registration, so its mark is taken back; otherwise "nothing to
        // post" would find it still set.
        db().execute("UPDATE patient_data.tbOutPatient SET PDAFPosted = 0");
    }
}

// The fund's figures are the database's, zero without rows.
TEST_F(DbOutPatientWindow, TheFundFiguresComeFromTheFund)
{
    // Against the allocation of 500.00 this leaves a balance of 500 - 120 = 380. With the charge
    // of 450.00 below, the net bill is 450 - 120 = 330.
    insert("billing.tbCompanyPayment", {{"IDNum", "24002OP"}, {"SeqNum", "S1"}, {"RevenueID", "XR"},
                                        {"Amount", pesos(120)}});
    insert("billing.tbPatientCharges", {{"IDNum", "24002OP"}, {"RevenueID", "XR"}, {"Amount", pesos(450)}});
    const struct Case {
        QString hospNum, idNum;
        double balance, utilized, total, hospBill, net;
    } cases[] = {
        {"H2", "24002OP", 380, 120, 500, 450, 330},
        {"H1", "24001OP", 0, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        clsPDAF fund;
        fund.HospNum = c.hospNum;
        fund.IdNum = c.idNum;
        fund.DeptID = "XR";
        // Reads the figures into the object; the Output methods below return what it found, so it
        // must run first.
        fund.Show_FundBalance();
        EXPECT_EQ(fund.OutputFundBalance(), Money::fromDouble(c.balance));
        EXPECT_EQ(fund.OutputFundUtilized(), Money::fromDouble(c.utilized));
        EXPECT_EQ(fund.OutputTotalFund(), Money::fromDouble(c.total));
        EXPECT_EQ(fund.OutputHospBill(), Money::fromDouble(c.hospBill));
        EXPECT_EQ(fund.OutputNetBill(), Money::fromDouble(c.net));
    }
}

// "0" typed as the reader or the professional-fee doctor clears him and his fee, no look-up.
TEST_F(DbOutPatientWindow, DoctorZeroClearsTheFee)
{
    frmOutPatient &w = window();
    fillHeader("24001OP", "H1");
    w.Form_Load();
    const pricing::ChargeLineLayout &layout = w.engine().layout();
    const std::tuple<F, F, F> columns[] = {{F::ReaderCode, F::ReaderName, F::ReaderFee},
                                           {F::PFCode, F::PFName, F::PFFee}};
    for (const auto &[code, name, fee] : columns) {
        w.grdTable->setTextMatrix(1, layout.column(code), "D4");
        w.grdTable->setTextMatrix(1, layout.column(name), "DR. REYES, ANA");
        w.grdTable->setTextMatrix(1, layout.column(fee), "300.00");
    }
    // The two validations take no row and work on the grid's current line, so the row must be set
    // before they are called.
    w.grdTable->setRow(1);
    // The set-up has made calls of its own; they are dropped so that the empty record at the end
    // shows that "0" caused no look-up.
    db().clearCalls();
    QString zero = "0";
    EXPECT_TRUE(w.ValidateReader(zero));
    EXPECT_TRUE(w.ValidatePFDoctor(zero));
    for (const auto &[code, name, fee] : columns) {
        EXPECT_EQ(w.grdTable->TextMatrix(1, layout.column(code)), "0");
        EXPECT_EQ(w.grdTable->TextMatrix(1, layout.column(name)), "");
        // The fee becomes "0", neither empty nor "0.00", while the name is emptied and the code
        // stays as typed.
        EXPECT_EQ(w.grdTable->TextMatrix(1, layout.column(fee)), "0");
    }
    EXPECT_TRUE(db().calls().empty());
    w.close();
}

// Exit asks every time; Yes leaves the exit text in the log twice, the command's and the unload's.
TEST_F(DbOutPatientWindow, ExitAsksBeforeLeavingTheEntry)
{
    // After No the window must stay up, so the handler closes it directly to let showModal return.
    // That way of closing asks nothing; only the Exit command does.
    for (const ui::Answer answer : {ui::Answer::No, ui::Answer::Yes}) {
        frmOutPatient &w = window();
        fillHeader("24001OP", "H1");
        frame().windows.onShow<frmOutPatient>([answer](frmOutPatient &shown) {
            frame().messages.expect("Data is not saved. Abandon current entry?", answer);
            shown.cmdClose->click();
            EXPECT_EQ(shown.isVisible(), answer == ui::Answer::No);
            if (shown.isVisible())
                shown.close();
        });
        ui::showModal(w);
        EXPECT_EQ(frame().messages.shown().back().style, ui::YesNo | ui::Question);
    }
    // The No round leaves one text, from the direct close. The Yes round leaves two, from the
    // command and the unload: 1 + 2 = 3.
    EXPECT_EQ(logLines().count("Exit Out-Patient Request Entry Form; "), 3);
}

// The company from the code search's list; a cancelled list names the doctor box's message.
TEST_F(DbOutPatientWindow, TheAccountButtonPicksACompany)
{
    auto search = std::make_unique<FakeCodeSearch>();
    // The reference is taken before the object is moved into the components. The move passes on
    // ownership and leaves the object where it is, so the reference stays good for as long as the
    // component is installed.
    FakeCodeSearch &fake = *search;
    // Answers are keyed by the list searched and the text searched for. This one reports a pick
    // and fills in C1, a different number from the C9 asked for, so the test can see that the
    // window takes the number from the answer.
    fake.answers[{Searchlet::clsCodeSearch::Companies, "C9"}] = {true, false, [](FakeCodeSearch &s) {
                                                                      s.CompanyRecord = {"C1", "ACME CORP"};
                                                                  }};
    // An empty search text stands for the whole list, and this answer reports that the user
    // cancelled it.
    fake.answers[{Searchlet::clsCodeSearch::Companies, ""}] = {false, true, {}};
    components::globals().CodeSearch = std::move(search);
    frmOutPatient &w = window();
    fillHeader("24002OP", "H2");
    w.Form_Load();
    w.txtAccountNum->setText("C9");
    w.cmdAccount->click();
    EXPECT_EQ(w.txtAccount->text(), "ACME CORP");
    EXPECT_EQ(w.txtAccountNum->text(), "C1");
    w.txtAccountNum->clear();
    frame().messages.expect("You must fill in the Requesting Doctor First!");
    w.cmdAccount->click();
    EXPECT_EQ(frame().messages.shown().back().title, "DoctorId");
    EXPECT_EQ(w.txtAccount->text(), "ACME CORP") << "unchanged";
    // One search per click of the button. It is an ASSERT because the next line reads the second
    // call.
    ASSERT_EQ(fake.calls.size(), 2u);
    EXPECT_EQ(fake.calls[1].criteria, "") << "the whole company list";
    w.close();
}

// The fund view opens only for a fund visit; Schedule Exam hands the scheduler the first line.
TEST_F(DbOutPatientWindow, TheFundViewAndTheSchedulerGetTheVisit)
{
    for (const char *idNum : {"24001OP", "24002OP"}) {
        frmOutPatient &w = window();
        fillHeader(idNum, idNum == QLatin1String("24001OP") ? "H1" : "H2");
        w.Form_Load();
        // A handler is registered for the fund visit alone; for 24001OP the same click must open
        // nothing, which the list of shown windows after the loop confirms.
        if (idNum == QLatin1String("24002OP"))
            frame().windows.onShow<frmPDAF>([](frmPDAF &view) {
                EXPECT_EQ(view.HospNum, "H2");
                EXPECT_EQ(view.IdNum, "24002OP");
                view.close();
            });
        w.cmdCDF_Click();
        w.close();
    }
    // Checked before the scheduler is opened, as that adds its own name to the list.
    EXPECT_EQ(frame().windows.shown(), QStringList({"frmPDAF"}));

    frmOutPatient &w = window();
    fillHeader("24001OP", "H1");
    w.Form_Load();
    frame().windows.onShow<frmScheduling>([](frmScheduling &schedule) {
        EXPECT_EQ(schedule.txtIdNum->text(), "24001OP");
        EXPECT_EQ(schedule.txtExamID->text(), "") << "an empty grid passes an empty exam";
        EXPECT_FALSE(schedule.PendingRequest);
        schedule.close();
    });
    w.ScheduleExam_Click();
    w.close();
}

// Send for Payment of an out-patient's ward request: hidden at the opening, offered for a visit
// whose company is not of class "P". No does nothing; Yes writes the assessment under the
// out-patient number, marks the ward lines, closes the window and prints under the assessment
// number.
TEST_F(DbOutPatientWindow, SendForPaymentWritesTheAssessmentAndPrintsIt)
{
    // Created first and kept to the end of the test, so that it is in place when the second click
    // prints.
    RecordingReportSink sink;
    // The assessment number is the department's code followed by this stored number as it stands:
    // XR1234.
    insert("billing.tbAssessmentNum", {{"AssessmentNum", 1234}});
    core::state().ris.RisSendForPayment = true;
    frmOutPatient &w = window();
    w.NursingRequest = true;
    w.ItemID = "XR001";
    fillHeader("24001OP", "H1");
    w.Form_Load();
    // Form_Load hides the button even with the setting on; offerSendForPayment decides by the
    // visit's company. The account of 24001OP is no company, so the button appears.
    EXPECT_TRUE(w.cmdSendPayment->isHidden());
    w.offerSendForPayment("24001OP");
    EXPECT_FALSE(w.cmdSendPayment->isHidden());

    frame().messages.expect("Payment will be made first in the cashier", ui::Answer::No);
    QTest::mouseClick(w.cmdSendPayment, Qt::LeftButton);
    EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM billing.tbCashAssessment").integer(0, "n"), 0);
    // The window was never shown, so its visibility says nothing. Closing empties the handed-over
    // properties, and a number still in place means it did not close.
    EXPECT_FALSE(w.IdNum.isEmpty()) << "the window stays open";

    frame().messages.expect("Payment will be made first in the cashier", ui::Answer::Yes);
    QTest::mouseClick(w.cmdSendPayment, Qt::LeftButton);
    EXPECT_TRUE(w.IdNum.isEmpty()) << "the window closed";
    const db::Recordset lines = db().query("SELECT RefNum, IDNum, ItemID FROM billing.tbCashAssessment");
    ASSERT_FALSE(lines.empty());
    for (int i = 0; i < lines.count(); ++i) {
        EXPECT_EQ(lines.text(i, "RefNum"), "XR1234");
        EXPECT_EQ(lines.text(i, "IDNum"), "24001OP");
    }
    // The line the window was opened for is sent; the other line of the ward request stays open.
    const db::Recordset ward = db().query(
        "SELECT ItemID, RequestNum, RecordStatus FROM station.tbNurseCommunicationFile ORDER BY ItemID");
    // Sorted by item, so row 0 is XR001 and row 1 XR002. The sent line takes the assessment number
    // in place of NR1 and the status "X".
    ASSERT_EQ(ward.count(), 2);
    EXPECT_EQ(ward.text(0, "RequestNum"), "XR1234");
    EXPECT_EQ(ward.text(0, "RecordStatus"), "X");
    EXPECT_EQ(ward.text(1, "RequestNum"), "NR1");
    EXPECT_EQ(ward.text(1, "RecordStatus"), "");
    // Sending for payment writes an assessment only; no charge may be posted to the patient at
    // this point.
    EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM billing.tbPatientCharges").integer(0, "n"), 0);
    ASSERT_EQ(sink.calls.size(), 1);
    EXPECT_TRUE(sink.calls[0].startsWith("preview ChargeSlip_NewFormat.rpt CHARGESLIP [XR1234|24001OP|XR|"))
        << sink.calls[0].toStdString();
}

// A gate hands over the registration as its lookup reads it, the names stored with a backtick
// for each apostrophe, and the doctor's name comes from his record: the window shows them as
// typed, and what it sends carries them as stored.
TEST_F(DbOutPatientWindow, StoredNamesShowAsTypedAndGoOutAsStored)
{
    RecordingReportSink sink;
    insert("billing.tbAssessmentNum", {{"AssessmentNum", 1234}});
    db().execute("UPDATE patient_data.tbMaster SET LastName = 'O`NEIL-PEÑA', FirstName = 'D`ANGELO', "
                 "MiddleName = 'SANTOS' WHERE HospNum = 'H1'");
    putInPlace(db(), "UPDATE build_file.tbCoDoctor SET Lastname = 'O`BRIEN' WHERE DoctorID = 'D4'");
    core::state().ris.RisSendForPayment = true;
    frmOutPatient &w = window();
    w.NursingRequest = true;
    w.ItemID = "XR001";
    // The registration is read by the same look-up and header filler a gate uses, not by
    // fillHeader, because the change from backtick to apostrophe happens on that way into the
    // boxes.
    Lookupra::clsOutpatientSearch registration;
    registration.FillUpProperty(QStringLiteral("24001OP"));
    outpatient::fillRegistration(w, registration.Record);
    w.Form_Load();
    EXPECT_EQ(w.txtSname->text(), QStringLiteral("O'NEIL-PEÑA"));
    EXPECT_EQ(w.txtFname->text(), "D'ANGELO");
    EXPECT_FALSE(w.txtDoctor->text().contains(QLatin1Char('`'))) << w.txtDoctor->text().toStdString();
    EXPECT_TRUE(w.txtDoctor->text().contains(QLatin1String("O'BRIEN"))) << w.txtDoctor->text().toStdString();

    w.offerSendForPayment("24001OP");
    frame().messages.expect("Payment will be made first in the cashier", ui::Answer::Yes);
    QTest::mouseClick(w.cmdSendPayment, Qt::LeftButton);
    int sent = 0;
    // Looks at what was actually sent: argument 1 is the patient as "last, first middle" and
    // argument 12 the doctor, both with the backticks restored.
    for (const auto &call : db().calls())
        if (call.name == QLatin1String("radiology.spRadio_AssessmentEntry")) {
            ++sent;
            EXPECT_EQ(call.arguments[1].toString(), QStringLiteral("O`NEIL-PEÑA, D`ANGELO SANTOS"));
            EXPECT_TRUE(call.arguments[12].toString().contains(QLatin1String("O`BRIEN")))
                << call.arguments[12].toString().toStdString();
        }
    // One line, one call. It also catches the case where the loop found no call at all and so
    // compared nothing.
    EXPECT_EQ(sent, 1);
}

// Send for Payment takes a line only within its bounds: a quantity beyond them (left in its cell
// without Enter) is refused in the window's words, and no assessment nor ward mark is written.
TEST_F(DbOutPatientWindow, SendForPaymentRefusesALineBeyondItsBounds)
{
    insert("billing.tbAssessmentNum", {{"AssessmentNum", 1234}});
    core::state().ris.RisSendForPayment = true;
    // The accepted range is 1 to 999: "0" and "1000" lie just outside its two ends, "-3" and
    // "100000000" far beyond them.
    for (const char *quantity : {"100000000", "-3", "1000", "0"}) {
        SCOPED_TRACE(quantity);
        // Starts each quantity with a new window, so neither the bad cell nor the offered button
        // is left from the round before. It must come before the reference is taken, since
        // clearing ends the old window.
        ui::windows().clear();
        frmOutPatient &w = window();
        w.NursingRequest = true;
        w.ItemID = "XR001";
        fillHeader("24001OP", "H1");
        w.Form_Load();
        w.offerSendForPayment("24001OP");
        ASSERT_FALSE(w.cmdSendPayment->isHidden());
        // Written straight into the cell, so the checks that Enter makes in the editor do not run
        // and the send has to find the bad quantity itself.
        w.grdTable->setTextMatrix(1, w.engine().layout().column(pricing::ChargeField::Quantity), QLatin1String(quantity));
        // The question comes first and is answered Yes; the line is checked after that, so the two
        // messages are expected in this order.
        frame().messages.expect("Payment will be made first in the cashier", ui::Answer::Yes);
        frame().messages.expect("Line 1, Quantity: the quantity must be a whole number from 1 to 999.");
        QTest::mouseClick(w.cmdSendPayment, Qt::LeftButton);
        frame().messages.verify();
        // After a refusal the entry has to remain for correction. The two counts below make sure
        // that nothing was written before the check stopped the send.
        EXPECT_FALSE(w.IdNum.isEmpty()) << "the window stays open";
        EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM billing.tbCashAssessment").integer(0, "n"), 0);
        EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM station.tbNurseCommunicationFile WHERE RecordStatus = 'X'")
                      .integer(0, "n"),
                  0);
        w.close();
    }
}

// The ward request of a visit charged to a company of class "P" is not offered for payment.
TEST_F(DbOutPatientWindow, SendForPaymentIsNotOfferedToAClassPVisit)
{
    // The fixture has the visit charged to C9 but no company record for it; this row gives C9 the
    // class "P" that rules the offer out.
    insert("build_file.tbCoCompany", {{"CompanyID", "C9"}, {"Company", "PLAN"}, {"CompanyClassID", "P"}});
    core::state().ris.RisSendForPayment = true;
    frmOutPatient &w = window();
    fillHeader("24002OP", "H2");
    w.Form_Load();
    w.offerSendForPayment("24002OP");
    // The setting is on and the offer is made just as for 24001OP, so the company's class is what
    // keeps the button hidden.
    EXPECT_TRUE(w.cmdSendPayment->isHidden());
    w.close();
}
