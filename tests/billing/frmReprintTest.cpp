/*
 * Drives the charge-slip reprint window: a patient is found through the picker, the visit's
 * charges are listed, and a chosen line is reprinted as a slip or a request form. The fixture
 * seeds one visit with charges on three slips and sets the shared state, from which the window
 * takes department, site and user. The steps have an order: the list needs a patient found first,
 * and printing needs a listed line. Tests that print collect the report calls in a recording sink,
 * and log entries are read back from the user's login row.
 */
#include "billing/frmReprint.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "lookups/frmPatientList.h"
#include "support/windows/PatientListChoice.h"
#include "platform/ui/FlexGrid.h"
#include "shell/InterfaceUtilities.h"
#include "support/ReportText.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/Staff.h"
#include "support/TestFrame.h"
#include "support/windows/RecordingReportSink.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// X-ray and CT; user E1 (Tess Tester). DELA CRUZ (H1, admission 2400001, company ACME, room
// W201) has X-ray charges on two slips, one of them a line at no cost and its cancellation's
// reversing row, and a CT charge.
class DbReprint : public DbSessionTest
{
protected:
    DbReprint()
    {
        rows::addDepartment(db(), {.gtype = 1, .revenueId = "XR", .form = "XRAY", .sectionName = "X-RAY"});
        rows::addDepartment(db(), {.gtype = 2, .revenueId = "CT", .form = "CTSCAN", .sectionName = "CT-SCAN"});
        staff::addEmployee(db(), "E1", "pw", "IMG", "Tester", "Tess");
        core::State &s = core::state();
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentForm = "XRAY";
        s.department.CurrentDepartmentGtype = "1";
        s.department.CurrentSectionName = "X-RAY";
        s.session.CurrentUser.employeecode = "E1";
        s.session.CurrentUser.employeename = "Tess Tester";
        s.session.UserEmployeeCode = "E1";
        s.hospital.HospitalName = "General Hospital";
        s.hospital.HospitalAddress = "Main Street";
        s.hospital.HospitalExtraLine = "Imaging";
        s.hospital.SiteCode = "MNL";
        // The row has to be there for logText, which reads the log from its Remarks. It starts
        // empty, so the text holds just what the test caused.
        insert("radiology.tbRadiology_UserLogin", {{"EmployeeID", "E1"}, {"Remarks", ""}});
        rows::addPatient(db(), {.hospNum = "H1", .lastName = "DELA CRUZ", .firstName = "JUAN", .middleName = "REYES"});
        rows::addAdmission(db(), {.idNum = "2400001", .hospNum = "H1", .roomId = "W201", .accountNum = "C1"});
        insert("build_file.tbCoCompany", {{"CompanyID", "C1"}, {"Company", "ACME CORP"}, {"CompanyClassID", "C"}});
        rows::addExam(db(), {.itemId = "XR001", .description = "CHEST PA"});
        // The charges share a day, but S2 at 00:30 goes in after S1 at 14:05 and must still be
        // listed first. XR009 has no exam row and no user, so its description and user cells come
        // out blank.
        charge("XR", "XR001", "S1", 1, 450, QTime(14, 5), "E1");
        charge("XR", "XR009", "S1", 0, 0, QTime(14, 6), "");
        charge("XR", "XR001", "S2", 1, -450, QTime(0, 30), "E2");
        charge("CT", "CT001", "S3", 1, 4500, QTime(9, 0), "E1");
    }
    ~DbReprint() override { ui::windows().clear(); }

    void charge(const char *revenue, const char *item, const char *slip, int quantity, double amount, QTime at,
                const char *user)
    {
        insert("billing.tbPatientCharges",
               {{"IDNum", "2400001"}, {"HospNum", "H1"}, {"RevenueID", revenue}, {"ItemID", item},
                {"Quantity", quantity}, {"Amount", pesos(amount)}, {"RefNum", slip},
                {"DateCharge", QDateTime(QDate(2024, 2, 3), at)}, {"UserID", *user ? QVariant(user) : QVariant()}});
    }
    // Joins columns 1 to 7 of each line under the heading with bars. Blank cells keep their place,
    // so the XR009 line ends in "||||".
    QStringList rowsShown(const frmReprint &w) const
    {
        QStringList rows;
        for (int r = 1; r < w.grdTable->Rows(); ++r) {
            QStringList cells;
            for (int c = 1; c <= 7; ++c)
                cells << w.grdTable->TextMatrix(r, c);
            rows << cells.join('|');
        }
        return rows;
    }
    QString logText() { return db().query("SELECT Remarks FROM radiology.tbRadiology_UserLogin").text(0, "Remarks"); }
    // Finds DELA CRUZ through the picker.
    void find(frmReprint &w, const QString &idNum = "2400001", const QString &hospNum = "H1")
    {
        // The handler must be in place before Return brings the picker up. It checks what the
        // window handed over and then answers with the ids given, empty ones included.
        frame().windows.onShow<frmPatientList>([&](frmPatientList &list) {
            EXPECT_EQ(list.ListOption, 3);
            EXPECT_EQ(list.SearchField, 3);
            EXPECT_EQ(list.SearchString, "DELA");
            EXPECT_TRUE(list.ComboBoxEnable);
            choosePatient(list, idNum, hospNum);
        });
        w.txtSearch->setText("DELA");
        QTest::keyClick(w.txtSearch, Qt::Key_Return);
        frame().windows.verify();
    }
};

TEST_F(DbReprint, TheChargesListShowsTheVisitsDepartmentChargesAsPosted)
{
    auto &w = ui::form<frmReprint>();
    w.Form_Load();
    find(w);
    EXPECT_EQ(w.txtLastName->text(), "DELA CRUZ, JUAN REYES");
    EXPECT_EQ(w.txtCompany->text(), "ACME CORP");
    EXPECT_EQ(w.txtRoom->text(), "W201");
    w.cmdViewCharges->click();
    EXPECT_EQ(w.grdTable->TextMatrix(0, 1), "REF. #");
    EXPECT_EQ(w.grdTable->ColWidth(4), 3000);
    // By date: the reversing row of 00:30 first; a line at no cost shows no quantity nor amount.
    EXPECT_EQ(rowsShown(w), QStringList({"S2|02/03/2024 12:30AM|XR001|CHEST PA|1|-450.00|E2",
                                         "S1|02/03/2024 02:05PM|XR001|CHEST PA|1|450.00|E1",
                                         "S1|02/03/2024 02:06PM|XR009||||"}));
    EXPECT_TRUE(w.cmdPrint->isEnabled() && w.cmdRequestForm->isEnabled());

    // A header click sorts ascending, a second descending.
    w.grdTable->setRow(0);
    // The codes are XR001, XR001 and XR009, so the first line under the heading tells the
    // direction: XR001 when ascending, XR009 when descending.
    ModFunc::SortGridByColumn(3, *w.grdTable);
    EXPECT_EQ(w.grdTable->TextMatrix(1, 3), "XR001");
    ModFunc::SortGridByColumn(3, *w.grdTable);
    EXPECT_EQ(w.grdTable->TextMatrix(1, 3), "XR009");

    // A new search empties the list; the buttons keep their state but print nothing.
    RecordingReportSink sink;
    find(w);
    EXPECT_EQ(w.grdTable->Rows(), 1) << "no line, not an empty one";
    EXPECT_TRUE(w.cmdPrint->isEnabled());
    w.cmdPrint->click();
    w.cmdRequestForm->click();
    EXPECT_TRUE(sink.calls.isEmpty());

    // A visit without charges here: both buttons off.
    core::state().department.CurrentRevenueID = "MR";
    w.cmdViewCharges->click();
    EXPECT_FALSE(w.cmdPrint->isEnabled() || w.cmdRequestForm->isEnabled());
}

TEST_F(DbReprint, ListingWithoutAnAdmissionNumberSaysSoAndKeepsTheList)
{
    auto &w = ui::form<frmReprint>();
    w.Form_Load();
    // The picker answers with empty ids, so the name box stays empty and the listing has no
    // admission to ask for.
    find(w, "", "");
    frame().messages.expect("There was a problem retrieving patient`s admission number.");
    w.cmdViewCharges->click();
    EXPECT_EQ(frame().messages.shown().back().title, "Vezarorizi Ruzader Azaduz");
    EXPECT_TRUE(w.txtLastName->text().isEmpty());   // no details found: the boxes keep theirs
}

TEST_F(DbReprint, TheTwoReprintsBySite)
{
    struct Case
    {
        const char *site;
        bool photo;
        QStringList formCalls;
    };
    const QString form = "open RadioConsultationCharged.rpt RADIOLOGY [S1|XR|General Hospital|Main Street|Imaging|"
                         "Tess Tester|H1|]";
    const QString items = "RADIOLOGY [S1|XR|H1]";
    // At MNL the photo setting adds one sub-report. QOVA has it on too, yet uses another template
    // with the item XR001 among its parameters and no photo. ZUB adds two further sub-reports,
    // which take the slip, the department and the patient's number.
    const Case cases[] = {
        {"MNL", false, {form, "show Radiology Request Form preview"}},
        {"MNL", true, {form, "sub PatientPhoto Patient_data [H1]", "show Radiology Request Form preview"}},
        {"QOVA", true, {"open RadioNurseRequest.rpt RADIOLOGY [XR|S1|XR001]", "show Radiology Request Form preview"}},
        {"ZUB", true,
         {form, "sub PatientPhoto Patient_data [H1]", "sub ItemCharged " + items, "sub ItemCharged2 " + items,
          "show Radiology Request Form preview"}},
    };
    auto &w = ui::form<frmReprint>();
    w.Form_Load();
    find(w);
    w.cmdViewCharges->click();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.site) + (c.photo ? " photo" : ""));
        // The list is filled once, before the loop; site and photo setting change afterwards, so
        // the window must read them at each click.
        core::state().hospital.SiteCode = c.site;
        core::state().ris.RisPrintPatientPhoto = c.photo;
        RecordingReportSink sink;
        // Row 2 is the S1 line of 02:05PM, below S2's line of 12:30AM, hence S1 in the expected
        // parameters.
        w.grdTable->setRow(2);
        w.cmdRequestForm->click();
        EXPECT_EQ(sink.calls.join("\n").toStdString(), c.formCalls.join("\n").toStdString());
        sink.calls.clear();
        w.cmdPrint->click();
        EXPECT_EQ(sink.calls.join("\n").toStdString(), "preview ChargeSlip_NewFormat.rpt CHARGESLIP "
                                                     "[S1|2400001|XR|Main Street|General Hospital|Tess Tester|1]");
    }
    // Only the slip's reprint is logged.
    EXPECT_EQ(logText().count("Click Print; "), 4);
}

TEST_F(DbReprint, TheDepartmentOptionsSwitchTheProgramsDepartmentAndTheFrame)
{
    auto &w = ui::form<frmReprint>();
    w.Form_Load();
    // Asked relative to the window, because the window is not on screen and isVisible would be
    // false either way.
    EXPECT_FALSE(w.optDepartment[1]->isVisibleTo(&w));   // unified sections off
    EXPECT_EQ(w.fraCharges->title(), "CHARGES");
    w.reject();

    // Switched on while the window is closed. Showing it loads it again, which brings the section
    // options up with X-ray checked and adds the second Open entry to the log.
    core::state().setup.SetupUnifiedSections = true;
    ui::show(w);
    EXPECT_TRUE(w.optDepartment[1]->isChecked());
    EXPECT_EQ(w.optDepartment[2]->text(), "CT");
    EXPECT_EQ(w.fraCharges->title(), "X-RAY CHARGES");
    // The click writes to the shared department state, so the search and the list that follow work
    // for CT: of the visit's four charges only S3 remains.
    w.optDepartment[2]->click();
    EXPECT_EQ(core::state().department.CurrentRevenueID, "CT");
    EXPECT_EQ(w.fraCharges->title(), "CT-SCAN CHARGES");
    find(w);
    w.cmdViewCharges->click();
    EXPECT_EQ(rowsShown(w), QStringList({"S3|02/03/2024 09:00AM|CT001||1|4500.00|E1"}));
    w.close();
    // Closing does not put the former department back; the program stays in CT.
    EXPECT_EQ(core::state().department.CurrentRevenueID, "CT");
    EXPECT_EQ(logText(), "Open Reprint Charge Slip Form; Exit Reprint Charge Slip Form; "
                         "Open Reprint Charge Slip Form; Exit Reprint Charge Slip Form; ");
}

// The cost-center slip of the charge the last print button was used on: its parameters by name,
// the patient shown, the encoder's name and the requesting doctor, the audit record; printed from
// the template, it lists the slip's lines.
TEST_F(DbReprint, TheCostCenterSlipOfTheChosenChargeIsFilledByName)
{
    // E2 entered the charge and E1 reprints it, so the issuer and the user id on the slip can be
    // told apart. The doctor is reached through the communication row whose RequestNum is the
    // slip, S2.
    staff::addEmployee(db(), "E2", "pw", "IMG", "Encoder", "Eve");
    rows::addDoctor(db(), {.doctorId = "D7", .lastName = "SANTOS", .firstName = "JOSE", .middleName = "M"});
    insert("station.tbNurseCommunicationFile", {{"RequestNum", "S2"}, {"DoctorID", "D7"}});
    core::state().handover.DepartmentDisplayName = "X-Ray";
    db().execute("UPDATE patient_data.tbMaster SET BirthDate = :born WHERE HospNum = 'H1'",
                 {{":born", QDateTime(QDate(1970, 5, 4), QTime(0, 0))}});
    auto &w = ui::form<frmReprint>();
    w.Form_Load();
    find(w);
    w.cmdViewCharges->click();
    RecordingReportSink sink;
    w.ReprintChargeSlip();   // no charge chosen yet
    EXPECT_TRUE(sink.calls.isEmpty());

    w.grdTable->setRow(1);   // S2, 12:30AM, by E2
    // This click makes row 1 the charge that ReprintChargeSlip works on. It also prints a request
    // form of its own, so the sink is emptied before the call under test.
    QTest::mouseClick(w.cmdRequestForm, Qt::LeftButton);
    sink.calls.clear();
    w.ReprintChargeSlip();
    EXPECT_EQ(sink.calls, QStringList{"byName ChargeSlip.rpt Charge Slip S2"});
    // Copied into a map, so the comparison goes by name and not by the order in which the
    // parameters were set.
    std::map<QString, QVariant> named(sink.named.begin(), sink.named.end());
    // AGE is taken from the actual values and so drops out of the comparison. If it were missing,
    // the lookup would add an empty one and both sides would still agree; the check on its first
    // digit below catches that. CHARGEDATE keeps the day alone, midnight instead of the charge's
    // 00:30.
    const std::map<QString, QVariant> expected{
        {"TITLE", "X-Ray COST CENTER SLIP"}, {"PATIENT", "DELA CRUZ, JUAN REYES"}, {"COMPANY", "C1 - ACME CORP"},
        {"ADMNO", "2400001"}, {"ISSUER", "Encoder, Eve"}, {"REMARKS", "/"}, {"USERID", "E1"},
        {"CHARGEDATE", QDateTime(QDate(2024, 2, 3), QTime(0, 0))}, {"HOSPITAL", "General Hospital"},
        {"ADDRESS", "Main Street"}, {"TIN", ""}, {"HOSPNUM", "H1"}, {"ROOMNUM", "W201"},
        {"DOCTOR", "SANTOS, JOSE M"}, {"REQUESTINGNURSE", ""}, {"AGE", named["AGE"]},
        {"HOSPITALTITLE", "Imaging"}, {"COSTCENTERNUM", "S2"}, {"REMARKSTITLE", ""}, {"@REFNUM", "S2"},
        {"@IDNUM", "2400001"}, {"@REVENUEID", "XR"}};
    const auto text = [](const std::map<QString, QVariant> &values) {
        QStringList lines;
        for (const auto &[name, value] : values)
            lines << name + "=" + value.toString();
        return lines.join("\n").toStdString();
    };
    EXPECT_EQ(text(named), text(expected));
    EXPECT_TRUE(named["AGE"].toString().startsWith("5")) << named["AGE"].toString().toStdString();
    const db::Recordset audit = db().query("SELECT EmployeeID, DepartmentCode, Action FROM build_file.tbLogUserUpdate");
    ASSERT_EQ(audit.count(), 1);
    EXPECT_EQ(audit.text(0, "EmployeeID") + "/" + audit.text(0, "DepartmentCode") + "/" + audit.text(0, "Action"),
              "E1/XRAY/REPRINT CHARGE SLIP; CSNUM:S2");

    // The template filled with these values prints the slip's line and the patient.
    report::Report slip = report::Report::load(QStringLiteral(TEST_SOURCE_DIR "/reports/ChargeSlip.rpt"));
    // The parameters are set by name, as the window passes them, and the template runs against the
    // database; -450.00 is the amount of S2's reversing row.
    for (const auto &[name, value] : sink.named)
        slip.setParameter(name, value);
    const QString printed = reporttext::documentLines(slip.run(db())).join("\n");
    EXPECT_TRUE(printed.contains("CHEST PA")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("-450.00")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("DELA CRUZ, JUAN REYES")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("SANTOS, JOSE M")) << printed.toStdString();

    // The slip's charges, as the reprint asks for them.
    const db::Recordset charges = db().call("radiology.spRadio_ChargesbySlip", {"S1", "E1"});
    ASSERT_EQ(charges.count(), 2);
    EXPECT_EQ(charges.text(0, "ItemID") + "/" + charges.text(1, "ItemID"), "XR001/XR009");
    EXPECT_EQ(charges.text(0, "Description"), "CHEST PA");
}

} // namespace
