/*
 * Drives the discharge notice list and the clearance window through their own controls, then
 * checks the fields, the messages and the rows written. The fixture sets up one admission with a
 * pending X-ray and one with nothing pending, under a fixed clock, so dates can be compared
 * exactly. Showing a window modally blocks until it closes, so a test first registers an onShow
 * handler that clicks inside the window, and announces a message before the click that raises it.
 * The last test runs the whole path from the main window: list, selection, clearance and the lower
 * notice count.
 */
#include "billing/NoticeWatch.h"
#include "billing/frmClearPatient.h"
#include "billing/frmDischargeNotice.h"

#include "core/State.h"
#include "platform/components/Components.h"
#include "platform/components/DeptUser.h"
#include "platform/components/frmDeptUserLogin.h"
#include "platform/report/Report.h"
#include "reports/ReportLauncher.h"
#include "reports/frmReport.h"
#include "shell/frmMain.h"
#include "support/RefusedWrites.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/Staff.h"
#include "support/TestFrame.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// What the windows did to the main window's announcements, in order.
class RecordingWatch final : public billing::NoticeWatch
{
public:
    // The argument is part of the recorded text, so a test can tell the list's "stop+hide" from
    // the clearance window's plain "hide".
    void hideAnnouncer(bool stopFirst) override { calls << (stopFirst ? "stop+hide" : "hide"); }
    void enableNoticeTimer(bool on) override { calls << (on ? "notice on" : "notice off"); }
    void enableAnnouncerTimer(bool on) override { calls << (on ? "announcer on" : "announcer off"); }
    QStringList calls;
};

// Expected texts derive from this moment: three days earlier is 1/31/2024, across the month's end,
// and 600 seconds earlier is 10:05:30 AM.
const QDateTime Now(QDate(2024, 2, 3), QTime(10, 15, 30));

// X-ray and CT; DELA CRUZ (2400001, an X-ray still to be read) and GARCIA (2400002,
// nothing pending) have discharge notices, GARCIA's without a time. The user is E1, Tess Tester.
class DbDischarge : public DbSessionTest
{
protected:
    DbDischarge()
    {
        rows::addDepartment(db(), {.gtype = 1, .revenueId = "XR", .form = "XRAY", .sectionName = "X-RAY"});
        rows::addDepartment(db(), {.gtype = 2, .revenueId = "CT", .form = "CTSCAN", .sectionName = "CT-SCAN"});
        staff::addEmployee(db(), "E1", "pw", "IMG", "Tester", "Tess");
        core::State &s = core::state();
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentForm = "XRAY";
        s.department.CurrentDepartmentGtype = "1";
        s.session.CurrentUser.employeecode = "E1";
        s.session.CurrentUser.employeename = "Tess Tester";
        s.session.UserEmployeeCode = "E1";
        s.hospital.HospitalName = "General Hospital";
        s.hospital.HospitalAddress = "Main Street";
        // The windows' activity texts end up in the Remarks of this row, which logText() reads
        // back; it starts empty so that the whole text can be compared.
        insert("radiology.tbRadiology_UserLogin", {{"EmployeeID", "E1"}, {"LogInDate", Now}, {"Remarks", ""}});
        rows::addPatient(db(), {.hospNum = "H1", .lastName = "DELA CRUZ", .firstName = "JUAN", .middleName = "REYES"});
        rows::addPatient(db(), {.hospNum = "H2", .lastName = "GARCIA", .firstName = "ANA", .middleName = ""});
        rows::addDoctor(db(), {.doctorId = "D1", .lastName = "SANTOS", .firstName = "JOSE"});
        rows::addAdmission(db(), {.idNum = "2400001", .hospNum = "H1", .roomId = "W201", .accountNum = "H1",
                                  .admDate = Now.addDays(-3), .attendingDoctor = "D1"});
        rows::addAdmission(db(), {.idNum = "2400002", .hospNum = "H2", .roomId = "P401", .accountNum = "C1"});
        insert("build_file.tbCoCompany", {{"CompanyID", "C1"}, {"Company", "ACME CORP"}, {"CompanyClassID", "C"}});
        insert("station.tbNurseDischargeNotice", {{"IDNum", "2400001"}, {"NoticeDate", Now}, {"OrderedDate", Now.addSecs(-600)},
                                                  {"DischargeNurse", "RN PASCUAL"}, {"Remarks", "After the X-ray"}});
        // Without NoticeDate and OrderedDate, this notice covers the blank time in the list and in
        // the clearance window.
        insert("station.tbNurseDischargeNotice", {{"IDNum", "2400002"}, {"DischargeNurse", "RN AQUINO"}});
        // The one pending line belongs to XR, so the same patient is held back in X-ray but free
        // in CT.
        rows::addRequestLine(db(), {.requestNum = "R1", .hospNum = "H1", .idNum = "2400001", .itemId = "XR001",
                                    .revenueId = "XR", .status = "X"});
        // Clearances saved through the window are dated with this clock, which lets a test compare
        // ClearDate with Now itself.
        db().setFixedNow(Now);
    }
    // Removes the windows while the base fixture still exists, so the next test does not meet
    // fields left over from this one.
    ~DbDischarge() override { ui::windows().clear(); }

    QString logText()
    {
        return db().query("SELECT Remarks FROM radiology.tbRadiology_UserLogin WHERE EmployeeID = 'E1'").text(0, "Remarks");
    }
    // Sorted by key, so a row's position does not depend on the order of insertion.
    db::Recordset clearances()
    {
        return db().query("SELECT IDNum, RevenueID, ClearDate, UserID, ClearRemarks FROM radiology.tbRadioDischargeClearance "
                          "ORDER BY IDNum, RevenueID");
    }
    // LogID order keeps the records in the sequence they were written, each as
    // "employee|department|action".
    QStringList audits()
    {
        QStringList texts;
        const db::Recordset rs = db().query("SELECT EmployeeID, DepartmentCode, Action FROM build_file.tbLogUserUpdate ORDER BY LogID");
        for (int row = 0; row < rs.count(); ++row)
            texts << rs.text(row, "EmployeeID") + '|' + rs.text(row, "DepartmentCode") + '|' + rs.text(row, "Action");
        return texts;
    }
    // Writes a clearance directly, past the window and the procedure with their checks. It is
    // dated a day before Now, which sets it apart from one saved during the test.
    void clear(const char *idNum, const char *revenue, const char *user = "E0", const char *remarks = "")
    {
        insert("radiology.tbRadioDischargeClearance",
               {{"IDNum", idNum}, {"RevenueID", revenue}, {"ClearDate", Now.addDays(-1)}, {"UserID", user}, {"ClearRemarks", remarks}});
    }
    // The list as "patient|room|admission|nurse|time|icon" rows.
    static QStringList listed(const frmDischargeNotice &w)
    {
        QStringList rows;
        for (int i = 0; i < w.lvwRequest->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = w.lvwRequest->topLevelItem(i);
            QStringList cells;
            // The five visible columns come first; the sixth cell is the state kept as user data
            // on the first column, "open" or "clear", since an icon cannot be compared as text.
            for (int col = 0; col < 5; ++col)
                cells << item->text(col);
            cells << item->data(0, Qt::UserRole).toString();
            rows << cells.join('|');
        }
        return rows;
    }
    // Goes through the button, so the window's own check for pending requests decides whether the
    // selection is accepted.
    static void select(frmDischargeNotice &w, int row)
    {
        w.lvwRequest->setCurrentItem(w.lvwRequest->topLevelItem(row));
        w.cmdSelect->click();
    }
};

TEST_F(DbDischarge, TheListShowsEachNoticeWithTheDepartmentsClearance)
{
    clear("2400002", "CT");   // another department's clearance is not this one's
    const QString dela = "DELA CRUZ, JUAN REYES|W201|2400001|RN PASCUAL|2/3/2024 10:15:30 AM|";
    // The two bars at the end enclose the missing notice time; the state is appended after them.
    const QString garcia = "GARCIA, ANA|P401|2400002|RN AQUINO||";
    auto &w = ui::form<frmDischargeNotice>();
    w.Form_Load();
    EXPECT_EQ(listed(w), QStringList({dela + "open", garcia + "open"}));
    QStringList headers;
    for (int col = 0; col < w.lvwRequest->columnCount(); ++col)
        headers << w.lvwRequest->headerItem()->text(col);
    EXPECT_EQ(headers, QStringList({"Patient", "Room", "Adm. #", "Discharge Nurse", "Notice Time"}));
    EXPECT_FALSE(w.lvwRequest->topLevelItem(0)->icon(0).isNull());
    EXPECT_FALSE(w.imgClear->pixmap().isNull());

    // Now the clearance is for the current department, and a reload alone has to turn GARCIA's
    // state from open to clear.
    clear("2400002", "XR");
    w.loadList();
    EXPECT_EQ(listed(w), QStringList({dela + "open", garcia + "clear"}));

    db().execute("DELETE FROM station.tbNurseDischargeNotice");
    w.loadList();
    EXPECT_TRUE(listed(w).isEmpty());
    // Emptying the list may remove the rows but not the five column headings.
    EXPECT_EQ(w.lvwRequest->columnCount(), 5);
    w.cmdSelect->click();   // no row: nothing
    EXPECT_TRUE(w.IdNum.isEmpty());
    EXPECT_FALSE(w.Valid);
}

TEST_F(DbDischarge, SelectRefusesAPatientWithPendingRequestsAndAcceptsAnyOther)
{
    // Makes the second row an already cleared patient: clearance does not block selection, only
    // pending requests do.
    clear("2400002", "XR");
    const struct
    {
        const char *name;
        int row;
        bool doubleClick;
        bool valid;
    } cases[] = {
        {"pending X-ray", 0, false, false},
        {"nothing pending (already cleared)", 1, false, true},
        {"double-click", 1, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Registered before showModal(), which returns only once the window has closed. An
        // accepted selection has to close it by itself; after a refusal the handler does so with
        // Close.
        frame().windows.onShow<frmDischargeNotice>([&](frmDischargeNotice &w) {
            w.lvwRequest->setCurrentItem(w.lvwRequest->topLevelItem(c.row));
            if (!c.valid)
                frame().messages.expect("Sorry, but you cannot clear patient with pending requests.\nPlease process the request/s first.");
            if (c.doubleClick)
                Q_EMIT w.lvwRequest->itemDoubleClicked(w.lvwRequest->topLevelItem(c.row), 0);
            else
                w.cmdSelect->click();
            if (!c.valid) {
                EXPECT_TRUE(w.isVisible());
                EXPECT_EQ(frame().messages.shown().back().title, "With Pending");
                // After a refusal the number of the chosen row is still in IdNum while Valid is
                // false, so a caller cannot go by IdNum alone.
                EXPECT_EQ(w.IdNum, "2400001");
                EXPECT_FALSE(w.Valid);
                w.cmdClose->click();
            }
        });
        auto &w = ui::form<frmDischargeNotice>();
        ui::showModal(w);
        EXPECT_EQ(w.Valid, c.valid);
        // Closing after the refusal has to empty IdNum again, so a refused patient's number does
        // not reach the caller.
        EXPECT_EQ(w.IdNum, c.valid ? "2400002" : "");
    }
}

TEST_F(DbDischarge, TheDepartmentOptionsSwitchTheListAndTheProgramsDepartment)
{
    // With this setting on, the options for the departments on file are offered in the window.
    core::state().setup.SetupUnifiedSections = true;
    auto &w = ui::form<frmDischargeNotice>();
    w.Form_Load();
    // The index matches the department's gtype: 1 is the current X-ray, 2 is CT, and 3 has no
    // department here and stays hidden.
    EXPECT_TRUE(w.optDepartment[1]->isChecked());
    EXPECT_EQ(w.optDepartment[2]->text(), "CT");
    // The window itself is never shown in this test, so isVisible() would be false for every
    // option; isVisibleTo() asks whether it would appear along with the window.
    EXPECT_TRUE(w.optDepartment[2]->isVisibleTo(&w));
    EXPECT_FALSE(w.optDepartment[3]->isVisibleTo(&w));
    // Stored before the click, so the "clear" state below proves that the click reloaded the list
    // for CT.
    clear("2400001", "CT");
    w.optDepartment[2]->click();
    EXPECT_EQ(core::state().department.CurrentRevenueID, "CT");
    EXPECT_TRUE(listed(w).value(0).endsWith("|clear"));
    // CT has no pending line of DELA CRUZ.
    select(w, 0);
    EXPECT_TRUE(w.Valid);
    // The switch changes the program's current department, and it remains after the selection is
    // made.
    EXPECT_EQ(core::state().department.CurrentRevenueID, "CT");
}

TEST_F(DbDischarge, EachWindowQuietsTheAnnouncementsWhileItIsOpen)
{
    RecordingWatch watch;
    auto &notices = ui::form<frmDischargeNotice>();
    notices.watch = &watch;
    frame().windows.onShow<frmDischargeNotice>([&](frmDischargeNotice &w) {
        // The handler runs once the window is up, so these three calls belong to opening; mid(3)
        // below leaves only those made on closing.
        EXPECT_EQ(watch.calls, QStringList({"stop+hide", "announcer off", "notice off"}));
        w.cmdClose->click();
    });
    ui::showModal(notices);
    // After Close only the notice timer is back on; the announcer's timer is not touched.
    EXPECT_EQ(watch.calls.mid(3), QStringList({"notice on"}));

    watch.calls.clear();
    auto &clearance = ui::form<frmClearPatient>();
    clearance.watch = &watch;
    clearance.IdNum = "2400002";
    frame().windows.onShow<frmClearPatient>([&](frmClearPatient &w) {
        EXPECT_EQ(watch.calls, QStringList({"hide", "announcer off", "notice off"}));
        w.cmdIgnore->click();
    });
    ui::showModal(clearance);
    // The clearance window, unlike the list, turns both timers back on, the announcer's first.
    EXPECT_EQ(watch.calls.mid(3), QStringList({"announcer on", "notice on"}));
}

TEST_F(DbDischarge, TheClearanceShowsANoticeForClearingOrReadOnlyOnceCleared)
{
    auto &w = ui::form<frmClearPatient>();
    w.IdNum = "2400001";
    // The same window is loaded three times with different admissions, so each load has to replace
    // the fields, the read-only state and the button texts of the one before.
    w.Form_Load();
    EXPECT_EQ(w.windowTitle(), "Charges under XRAY department.");
    EXPECT_EQ(w.txtSname->text(), "DELA CRUZ");
    EXPECT_EQ(w.txtMname->text(), "REYES");
    EXPECT_EQ(w.txtAdmDate->text(), "1/31/2024 10:15:30 AM");
    EXPECT_EQ(w.txtDoctor->text(), "DR. SANTOS, JOSE");
    EXPECT_EQ(w.txtOrderDate->text(), "2/3/2024 10:05:30 AM");
    EXPECT_EQ(w.txtClearDate->text(), "For clearing");
    // Before clearing, this box shows the current user as "(code) name"; once cleared it shows the
    // user stored with the clearance.
    EXPECT_EQ(w.txtClearedBy->text(), "(E1) Tess Tester");
    EXPECT_TRUE(w.cmdSave->isEnabled());
    EXPECT_FALSE(w.txtClearRemarks->isReadOnly());
    EXPECT_EQ(w.cmdIgnore->text(), "&Ignore");

    clear("2400002", "XR", "A9", "Films returned to the patient`s folder");
    w.IdNum = "2400002";
    w.Form_Load();
    EXPECT_EQ(w.txtNoticeDate->text(), "");
    EXPECT_EQ(w.txtClearDate->text(), "2/2/2024 10:15:30 AM");
    EXPECT_EQ(w.txtClearedBy->text(), "A9");
    // The stored backtick is shown as an apostrophe, the reverse of what saving does to the text.
    EXPECT_EQ(w.txtClearRemarks->text(), "Films returned to the patient's folder");
    EXPECT_TRUE(w.txtClearRemarks->isReadOnly());
    EXPECT_FALSE(w.cmdSave->isEnabled());
    EXPECT_EQ(w.cmdIgnore->text(), "&Close");

    // No notice for the admission: nothing to clear.
    w.IdNum = "2499999";
    w.Form_Load();
    EXPECT_EQ(w.txtAdmNo->text(), "");
    EXPECT_EQ(w.txtClearDate->text(), "");
    EXPECT_FALSE(w.cmdSave->isEnabled());
    // The caption goes back from "&Close" to "&Ignore" although saving is disabled, so it follows
    // an existing clearance and not the state of the Save button.
    EXPECT_EQ(w.cmdIgnore->text(), "&Ignore");
}

TEST_F(DbDischarge, SaveClearsThePatientWithItsAuditRecordOrWritesNothing)
{
    staff::addEmployee(db(), "A1", "adminpw", "IMG");
    // The approval case logs in as A1, who needs this right; E1 is the session's user and was not
    // granted it here.
    staff::grantRight(db(), "A1", "A");
    const struct
    {
        const char *name;
        const char *admission;
        bool loginId;
        bool approve;
        const char *user;   // the clearance's, empty when nothing is written
    } cases[] = {
        {"pending X-ray", "2400001", false, false, ""},
        {"no administrator log-in asked", "2400002", false, false, "E1"},
        {"administrator refused", "2400002", true, false, ""},
        {"administrator approved", "2400002", true, true, "A1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, and the checks count rows and compare the whole log text,
        // so each case starts from empty tables and an empty log.
        db().execute("DELETE FROM radiology.tbRadioDischargeClearance");
        db().execute("DELETE FROM build_file.tbLogUserUpdate");
        db().execute("UPDATE radiology.tbRadiology_UserLogin SET Remarks = ''");
        core::state().setup.SetupLoginID = c.loginId;
        if (c.loginId) {
            // A new object for each log-in case, so the approved one starts with nothing left from
            // the refused one.
            components::globals().DeptUser = std::make_unique<components::DeptUser>();
            if (c.approve) {
                // Save opens the log-in window while its click is still running, so this handler
                // has to be in place before the clearance window is shown.
                frame().windows.onShow<frmDeptUserLogin>([](frmDeptUserLogin &d) {
                    QTest::keyClicks(d.txtEmployeeCode, "A1");
                    QTest::keyClicks(d.txtPassword, "adminpw");
                    d.cmdOK->click();
                });
            } else {
                frame().windows.onShow<frmDeptUserLogin>([](frmDeptUserLogin &d) { d.cmdCancel->click(); });
                frame().messages.expect("Access denied!");
            }
        }
        // An empty user in the table marks a case that must write nothing: the test looks at the
        // first character, which is then the terminating zero.
        const bool written = *c.user != 0;
        auto &w = ui::form<frmClearPatient>();
        w.IdNum = c.admission;
        frame().windows.onShow<frmClearPatient>([&](frmClearPatient &w) {
            QTest::keyClicks(w.txtClearRemarks, "Patient's films released");
            if (QLatin1String(c.admission) == QLatin1String("2400001"))
                frame().messages.expect("The patient still have pending requests. Please process the requests before "
                                        "clearing the patient for discharge.");
            if (written)
                frame().messages.expect("Patient has been cleared for discharge.");
            w.cmdSave->click();
            // The title is "Unauthorized user" only where a log-in was asked for and refused; the
            // pending request and both successes use "Radiology".
            EXPECT_EQ(frame().messages.shown().empty() ? QString() : frame().messages.shown().back().title,
                      c.approve || !c.loginId ? "Radiology" : "Unauthorized user");
            // The window closes itself only after a successful save. Otherwise it stays open and
            // the handler has to dismiss it, or showModal() would not return.
            EXPECT_EQ(w.isVisible(), !written);
            if (w.isVisible())
                w.cmdIgnore->click();
        });
        ui::showModal(w);
        const db::Recordset rs = clearances();
        ASSERT_EQ(rs.count(), written ? 1 : 0);
        if (!written) {
            EXPECT_TRUE(audits().isEmpty());
            continue;
        }
        EXPECT_EQ(rs.text(0, "IDNum"), "2400002");
        EXPECT_EQ(rs.text(0, "RevenueID"), "XR");
        EXPECT_EQ(rs.dateTime(0, "ClearDate"), Now);
        // Without a log-in the clearance is credited to the session's user E1, with one to the
        // administrator A1 who approved it; the audit record below names the same user.
        EXPECT_EQ(rs.text(0, "UserID"), c.user);
        // The typed apostrophe is stored as a backtick, which the window turns back when it loads
        // the clearance.
        EXPECT_EQ(rs.text(0, "ClearRemarks"), "Patient`s films released");
        EXPECT_EQ(audits(), QStringList({QStringLiteral("%1|XRAY|SAVE CLEARANCE OF PATIENT; IDNUM:2400002").arg(c.user)}));
        // This log names the patient by hospital number, H2, while the audit record uses the
        // admission number.
        EXPECT_EQ(logText(), "Open Clear Patient Form; Click Save discharge clearance of H2; Exit Clear Patient Form; ");
    }
}

TEST_F(DbDischarge, AFailingAuditRecordLeavesNoClearance)
{
    // Only the audit insert is refused, so an empty clearance table afterwards shows that the two
    // are written together or not at all.
    refuseWrites(database(), "build_file", "tbLogUserUpdate", "INSERT");
    auto &w = ui::form<frmClearPatient>();
    w.IdNum = "2400002";
    frame().windows.onShow<frmClearPatient>([](frmClearPatient &w) {
        frame().messages.expect("refused");
        w.cmdSave->click();
        EXPECT_TRUE(w.isVisible());
        w.cmdIgnore->click();
    });
    ui::showModal(w);
    EXPECT_EQ(clearances().count(), 0);
    // Ignore writes its exit, and so does the closing.
    EXPECT_EQ(logText(), "Open Clear Patient Form; Exit Clear Patient Form; Exit Clear Patient Form; ");
}

TEST_F(DbDischarge, TheServerRefusesASecondClearanceAndAnAdmissionWithoutNotice)
{
    // Calls the procedure directly, so the refusals come from the database and hold even when no
    // window has checked first.
    db().call("radiology.spRadio_ClearPatientForDischarge", {"2400002", "XR", "E1", "first"});
    EXPECT_THROW(db().call("radiology.spRadio_ClearPatientForDischarge", {"2400002", "XR", "E2", "second"}), db::Error);
    EXPECT_THROW(db().call("radiology.spRadio_ClearPatientForDischarge", {"2499999", "XR", "E1", ""}), db::Error);
    const db::Recordset rs = clearances();
    ASSERT_EQ(rs.count(), 1);
    // The refused second call must not overwrite the first clearance's user or remarks.
    EXPECT_EQ(rs.text(0, "UserID"), "E1");
    EXPECT_EQ(rs.text(0, "ClearRemarks"), "first");
    // The department's own check and the laboratory's count the same lines.
    EXPECT_EQ(db().call("laboratory.Lab_CheckWithPending", {"2400001", "XR"}).integer(0, "Total"), 1);
    EXPECT_EQ(db().call("laboratory.Lab_CheckWithPending", {"2400001", "CT"}).integer(0, "Total"), 0);
}

TEST_F(DbDischarge, TheLedgerGetsItsFourteenValues)
{
    rows::addOutPatient(db(), {.idNum = "24001OP", .hospNum = "H2", .accountNum = "C1"});
    auto &w = ui::form<frmClearPatient>();
    const struct
    {
        const char *hospNum, *admission;
        // The list keeps its length and order whatever is found, with empty texts for what is
        // missing. The account H1 matches no company, so the number stands in the name's place
        // too, while C1 gives ACME CORP. The spaces around H2 are trimmed, an out-patient has no
        // admission date, order date or room, and the unknown admission keeps only its number and
        // the hospital's name and address.
        QVariantList values;
    } cases[] = {
        {"H1", "2400001",
         {"I", "2400001", "General Hospital", "Main Street", "", "DELA CRUZ, JUAN REYES", "", "", "H1", "H1",
          "H1", "1/31/2024 10:15:30 AM", "2/3/2024 10:05:30 AM", "W201"}},
        {" H2 ", "24001OP",
         {"O", "24001OP", "General Hospital", "Main Street", "", "GARCIA, ANA", "", "", "C1", "ACME CORP", "H2", "", "", ""}},
        {"H9", "2400009", {"", "2400009", "General Hospital", "Main Street", "", "", "", "", "", "", "", "", "", ""}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.admission);
        w.txtHospNo->setText(c.hospNum);
        w.txtAdmNo->setText(c.admission);
        EXPECT_EQ(w.ledgerParameters(), c.values);
    }

    // The application path is global: it points to the source tree while the report opens, and the
    // earlier value is put back at the end for the tests that follow.
    const QString previous = ModFunc::setAppPath(QStringLiteral(TEST_SOURCE_DIR));
    insert("billing.tbPatientCharges", {{"IDNum", "2400001"}, {"HospNum", "H1"}, {"RevenueID", "XR"}, {"ItemID", "XR001"},
                                        {"Quantity", 1.0}, {"Amount", pesos(450)}, {"DateCharge", Now}});
    w.txtHospNo->setText("H1");
    w.txtAdmNo->setText("2400001");
    frame().windows.onShow<frmReport>([](frmReport &preview) {
        EXPECT_EQ(preview.windowTitle(), "Patient Ledger");
        preview.close();
    });
    w.cmdView->click();
    ModFunc::setAppPath(previous);
}

// From the main window: the gate, the list, the clearance, and the poll one notice lower.
TEST_F(DbDischarge, TheMainWindowClearsAPatientFromItsNotices)
{
    auto &main = ui::form<frmMain>();
    // Asks for the count anew on each use, with the procedure that counts the department's open
    // notices: 2 at first, 1 once GARCIA is cleared.
    const auto count = [] {
        return core::db().call("radiology.spRadio_LoadDischargeNoticeCount", {"XR"}).integer(0, "RecCount");
    };
    ASSERT_EQ(count(), 2);
    // Both handlers are set before the one call that opens the list and then the clearance window;
    // accepting row 1 in the first leads to the second.
    frame().windows.onShow<frmDischargeNotice>([](frmDischargeNotice &w) { select(w, 1); });
    frame().windows.onShow<frmClearPatient>([](frmClearPatient &w) {
        EXPECT_EQ(w.txtAdmNo->text(), "2400002");
        frame().messages.expect("Patient has been cleared for discharge.");
        w.cmdSave->click();
    });
    main.OpenDischargeNotices();
    EXPECT_EQ(count(), 1);
    // Both windows switch the notice timer off while open, so it has to be running again once they
    // are closed.
    EXPECT_TRUE(main.tmrNotice->isActive());
    frame().windows.onShow<frmDischargeNotice>([](frmDischargeNotice &w) {
        // A cleared patient leaves the count but not the list, where the row now carries the clear
        // state.
        EXPECT_TRUE(listed(w).value(1).endsWith("|clear"));
        w.cmdClose->click();
    });
    main.OpenDischargeNotices();
}

} // namespace
