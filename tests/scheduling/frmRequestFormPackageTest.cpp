/*
 * Tests the window that lists outstanding package requests and prints their request forms, in its
 * package mode and its prepaid mode. The fixture fixes the clock, seeds one line for each reason
 * to be listed or left out, and fills the shared state that the report values come from. Tests
 * call the window's load and click methods directly, then check the grid, the marks in the tables
 * and the launcher calls caught by a RecordingReportSink. Mode must be set before Form_Load, which
 * picks the list and caption by it.
 */
#include "scheduling/frmRequestFormPackage.h"

#include "core/State.h"
#include "core/UserDepartments.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "reports/ReportLauncher.h"
#include "support/RefusedWrites.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"
#include "support/windows/RecordingReportSink.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The age, the request date and the print time expected below all follow from this moment;
// changing it changes them too.
const QDateTime Now(QDate(2026, 3, 10), QTime(9, 30));

// X-ray for employee E1 on 03/10/2026. Package PK01 "CHECK-UP": the slip S1 of H1 (SANTOS)
// with two lines, the slip S2 of H9 without a master row, the slip S3 already printed, a CT
// slip; prepaid: P1 of H1 not printed, P2 printed.
class DbRequestFormPackage : public DbSessionTest
{
protected:
    DbRequestFormPackage()
    {
        // Makes the server's time a known value, so that a mark written by the database can be
        // compared with Now exactly.
        db().setFixedNow(Now);
        rows::addDepartment(db(), {.gtype = 2, .revenueId = "XR", .form = "XRAY", .sectionName = "X-RAY"});
        rows::addEmployee(db(), {.code = "E1"});
        // The birthday falls one day after Now: 2026 less 1990 is 36, but the patient is still 35.
        // An age taken from the years alone would fail.
        rows::addPatient(db(), {.hospNum = "H1", .lastName = "SANTOS", .firstName = "ANA", .middleName = "CRUZ",
                                .birthDate = QDate(1990, 3, 11)});
        insert("build_file.tbCoAdmPackage", {{"PackageID", "PK01"}, {"Package", "CHECK-UP"}});
        // An empty status is shown as Pending and "C" as Processed; both lines stay listed, as
        // only the print date takes a line off the list.
        const struct { const char *slip, *hospNum, *item, *description, *revenue, *status; bool printed; } lines[] = {
            {"S1", "H1", "XR001", "CHEST PA", "XR", "", false},
            {"S1", "H1", "XR002", "SKULL APL", "XR", "C", false},
            {"S2", "H9", "XR001", "CHEST PA", "XR", "", false},
            {"S3", "H1", "XR001", "CHEST PA", "XR", "", true},
            {"S4", "H1", "CT001", "HEAD", "CT", "", false},
        };
        // An empty QVariant stores NULL as the print date, which is what keeps a line outstanding.
        for (const auto &l : lines)
            insert("station.tbNurseLogbook",
                   {{"ReferenceNum", l.slip}, {"IDNum", "2400001"}, {"HospNum", l.hospNum}, {"ItemID", l.item},
                    {"Description", l.description}, {"RevenueID", l.revenue}, {"PackageID", "PK01"},
                    {"RecordStatus", l.status}, {"RequestDate", Now.addDays(-1)},
                    {"RequestPrintDate", l.printed ? QVariant(Now) : QVariant()}});
        for (const auto &[slip, printed] : {std::pair{"P1", 0}, {"P2", 1}})
            insert("prepaid.tbPrepaidCharges",
                   {{"ChargeSlip", slip}, {"RevenueID", "XR"}, {"HospNum", "H1"}, {"IDNum", "24001OP"},
                    {"ItemID", "XR001"}, {"Description", "CHEST PA"}, {"RequestDate", Now}, {"PrintStatus", printed}});
        core::State &s = core::state();
        s.session.CurrentUser.employeecode = "E1";
        s.session.CurrentUser.employeename = "Ana Cruz";
        s.session.UserEmployeeCode = "E1";
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentGtype = "2";
        s.department.CurrentSectionName = "X-RAY";
        s.hospital.HospitalName = "GEN HOSP";
        s.hospital.HospitalAddress = "MAIN ST";
        s.hospital.HospitalExtraLine = "EXTRA";
        // Report templates are looked up under this path; without it the launcher finds no file
        // and nothing gets marked.
        ModFunc::setAppPath(QStringLiteral(TEST_SOURCE_DIR));
    }
    ~DbRequestFormPackage() override
    {
        // The path and the windows outlast a single test, and a window keeps its Mode after
        // closing, so both are reset for the next one.
        ModFunc::setAppPath(QString());
        ui::windows().clear();
    }

    frmRequestFormPackage &window() { return ui::form<frmRequestFormPackage>(); }
    // Fetches the window again at each call. This works because ui::form hands out the same object
    // that the test has loaded.
    QString cell(int row, int col) { return window().grdRequest->TextMatrix(row, col); }
    // Reads the XR001 line alone, which S1, S2 and S3 each have once, so row 0 is the slip's only
    // match.
    QString printedBy(const char *slip)
    {
        return db().query("SELECT RequestPrintedBy FROM station.tbNurseLogbook WHERE ReferenceNum = :s AND ItemID = 'XR001'",
                          {{":s", QString::fromLatin1(slip)}})
            .text(0, "RequestPrintedBy");
    }
};

} // namespace

// The package list: the department's lines without a printed form and with a patient, in the
// window's columns; the caption by mode, the opening logged.
TEST_F(DbRequestFormPackage, ThePackageListShowsTheOutstandingLines)
{
    frmRequestFormPackage &w = window();
    w.Form_Load();
    // Three rows are the heading and two lines.
    ASSERT_EQ(w.grdRequest->Rows(), 3) << "S1's two lines; S2 has no patient, S3 is printed, S4 is CT's";
    EXPECT_EQ(cell(1, 1), "H1");
    EXPECT_EQ(cell(1, 3), "SANTOS");
    EXPECT_EQ(cell(1, 7), "(CHECK-UP) -CHEST PA");
    EXPECT_EQ(cell(1, 8), "S1");
    EXPECT_EQ(cell(1, 9), "Pending");
    EXPECT_EQ(cell(2, 9), "Processed");
    EXPECT_EQ(cell(1, 10), "03/09/2026");
    EXPECT_EQ(cell(1, 12), "35");
    EXPECT_EQ(cell(1, 13), "03/11/1990");
    EXPECT_EQ(cell(1, 14), "PK01");
    EXPECT_EQ(w.windowTitle(), " Package Pending Requests");
    EXPECT_EQ(core::state().handover.OpenedFromRequestList, "1");
    EXPECT_TRUE(w.cmdAccept->isEnabled());
    w.close();

    // The seeded prepaid charge belongs to XR, yet it is listed while the department is MM. Two
    // rows are the heading and P1; P2 has been printed.
    core::state().department.CurrentRevenueID = "MM";
    frmRequestFormPackage &again = window();
    again.Mode = "PREPAID_MODULE";
    again.Form_Load();
    EXPECT_EQ(again.windowTitle(), " Industrial/Package Pending Requests");
    EXPECT_EQ(again.grdRequest->Rows(), 2);
    // Both buttons are off although a charge is listed, so here it is not an empty list that
    // disables them.
    EXPECT_FALSE(again.cmdAccept->isEnabled());
    EXPECT_FALSE(again.cmdPrint->isEnabled());
    again.close();
    EXPECT_EQ(again.Mode, "PREPAID_MODULE") << "the mode stays for the next opening";
}

// "Recognized" marks every line of the slip with the server's time and the user, logs, and
// previews the request form with its eight values and the sub-reports of the site and setting.
TEST_F(DbRequestFormPackage, RecognizedMarksTheSlipAndPrintsItsForm)
{
    const struct Case {
        const char *site;
        bool photo;
        QStringList subs;
    } cases[] = {
        {"MNL", false, {}},
        {"MNL", true, {"sub PatientPhoto Patient_data []"}},
        {"ZUB", false, {"sub ItemCharged RADIOLOGY [S1|XR|H1]", "sub ItemCharged2 RADIOLOGY [S1|XR|H1]"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.site);
        // The previous pass marked S1, so its marks are cleared to make the slip outstanding again
        // before the list is loaded.
        db().execute("UPDATE station.tbNurseLogbook SET RequestPrintDate = NULL, RequestPrintedBy = NULL "
                     "WHERE ReferenceNum = 'S1'");
        core::state().hospital.SiteCode = c.site;
        core::state().ris.RisPrintPatientPhoto = c.photo;
        frmRequestFormPackage &w = window();
        w.Form_Load();
        // Row 2 is the slip's second line, XR002; the check below still wants both lines marked,
        // so the slip counts and not the chosen row.
        w.grdRequest->setRow(2);
        // Made before the click so that it catches the launcher's calls, and made anew in each
        // pass so that the list starts empty.
        const RecordingReportSink sink;
        w.cmdAccept_Click();
        // The closing bar stands before an eighth value that is empty. Sub-reports come between
        // the open and the show, in this order.
        QStringList expected{"open RadioConsultationCharged.rpt RADIOLOGY [S1|XR|GEN HOSP|MAIN ST|EXTRA|Ana Cruz|H1|]"};
        expected << c.subs << "show Radiology Request Form preview";
        EXPECT_EQ(sink.calls, expected);
        const db::Recordset marked = db().query(
            "SELECT RequestPrintDate, RequestPrintedBy FROM station.tbNurseLogbook WHERE ReferenceNum = 'S1'");
        for (int i = 0; i < marked.count(); ++i) {
            EXPECT_EQ(marked.dateTime(i, "RequestPrintDate"), Now);
            EXPECT_EQ(marked.text(i, "RequestPrintedBy"), "E1");
        }
        EXPECT_EQ(w.grdRequest->Rows(), 3) << "the list is not reloaded";
        w.close();
    }
    // S2 has the same item and package, so its empty user shows that the marking is limited to the
    // chosen slip.
    EXPECT_TRUE(printedBy("S2").isEmpty());
}

// A missing template marks nothing; a failed marking says so and prints nothing; the prepaid
// mode marks its charge; Print Request Form prints without marking.
TEST_F(DbRequestFormPackage, RefusalsMarkAndPrintNothing)
{
    frmRequestFormPackage &w = window();
    w.Form_Load();
    w.grdRequest->setRow(1);
    {
        QTemporaryDir empty;
        // An empty folder holds no template. The single call is the open, with no show after it,
        // and the slip is left unmarked, so the template has to be found before anything is
        // written.
        ModFunc::setAppPath(empty.path());
        const RecordingReportSink sink;
        w.cmdAccept_Click();
        EXPECT_EQ(sink.calls.size(), 1) << "the launcher's open tells the missing file";
        EXPECT_TRUE(printedBy("S1").isEmpty());
        ModFunc::setAppPath(QStringLiteral(TEST_SOURCE_DIR));
    }
    {
        const RecordingReportSink sink;
        w.cmdPrint_Click();
        // Two calls are the open and the show; the slip stays outstanding after this kind of
        // print.
        EXPECT_EQ(sink.calls.size(), 2);
        EXPECT_TRUE(printedBy("S1").isEmpty());
    }
    // Nothing below lifts this refusal. Reading still works, and the prepaid marking further down
    // goes through because it writes to another table.
    refuseWrites(database(), "station", "tbNurseLogbook", "UPDATE");
    {
        const RecordingReportSink sink;
        frame().messages.expect("Failed to recognize. ");
        w.cmdAccept_Click();
        // An empty list shows that marking comes before the report is opened: a form is not
        // printed for a slip that could not be marked.
        EXPECT_TRUE(sink.calls.isEmpty());
    }
    w.close();

    frmRequestFormPackage &prepaid = window();
    prepaid.Mode = "PREPAID_MODULE";
    prepaid.Form_Load();
    ASSERT_EQ(prepaid.grdRequest->Rows(), 2);
    EXPECT_EQ(prepaid.grdRequest->TextMatrix(1, 8), "P1");
    EXPECT_EQ(prepaid.grdRequest->TextMatrix(1, 1), "H1");
    const RecordingReportSink sink;
    // Calls the handler itself, so the result does not depend on whether the button is enabled.
    prepaid.cmdAccept_Click();
    EXPECT_EQ(db().query("SELECT PrintStatus FROM prepaid.tbPrepaidCharges WHERE ChargeSlip = 'P1'").integer(0, "PrintStatus"), 1);
    // The click does not reload the list, so it is loaded by hand. P1 now has print status 1 and
    // drops out as P2 did, and the empty list turns the button off.
    prepaid.LoadRequests();
    EXPECT_FALSE(prepaid.cmdAccept->isEnabled()) << "no prepaid charge is left";
    prepaid.close();
}

// The look-ups nothing calls yet.
TEST_F(DbRequestFormPackage, TheNameLookUps)
{
    // The doctor is reached in two steps: request R1 leads to D4, and D4 to the name, written as
    // last name, comma, first name.
    rows::addDoctor(db(), {.doctorId = "D4", .lastName = "REYES", .firstName = "ANA"});
    insert("station.tbNurseCommunicationFile", {{"RequestNum", "R1"}, {"IDNum", "2400001"}, {"DoctorID", "D4"}});
    // Form_Load is not called, as the look-ups need only the database. An unknown package or
    // request gives an empty text and no error.
    frmRequestFormPackage &w = window();
    EXPECT_EQ(w.GetPackageName("PK01"), "CHECK-UP");
    EXPECT_EQ(w.GetPackageName("PK99"), "");
    EXPECT_EQ(w.GetRequestingDoctor("R1", "I"), "REYES, ANA");
    EXPECT_EQ(w.GetRequestingDoctor("R9", "I"), "");
}
