#include "requests/outpatient/frmOutPatient.h"

#include "pricing/PricingEngine.h"
#include "core/State.h"
#include "core/UserDepartments.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/Components.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridEditor.h"
#include "support/SetupRows.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"
#include "support/windows/RecordingReportSink.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using F = pricing::ChargeField;

namespace {

// X-ray (company mode 5, reader and PF columns, stock checked) for employee E1; the HMO company
// C001 of class "P"; the visit 24301OP of H1 charged to it; the chest X-ray XR001 (RateA 450,
// RateH 600; the HMO price list 800, ER 900), doctor D2 and the doctor-fee code MD; 3 units of
// the supply SUP1 on hand at location 2.
class DbOutPatientGrid : public DbSessionTest
{
protected:
    DbOutPatientGrid()
    {
        rows::addDepartment(db(), {.gtype = 2, .revenueId = "XR", .form = "XRAY",
                                   .setup = {{"company", "5"}, {"ItemReader", "1"}, {"ItemPF", "1"},
                                             {"AllowZeroOnHand", "1"}}});
        const demo::Row active{{"RecordStatus", "A"}, {"risactive", "1"}};
        rows::addRevenueCode(db(), {.revenueId = "XR", .name = "X-RAY", .departmentCode = "XR", .more = active});
        rows::addRevenueCode(db(), {.revenueId = "MD", .name = "DOCTOR'S FEE", .departmentCode = "XR", .more = active});
        rows::addEmployee(db(), {.code = "E1"});
        rows::addDoctor(db(), {.doctorId = "D2", .lastName = "SANTOS", .firstName = "JOSE"});
        insert("build_file.tbCoCompany", {{"CompanyID", "C001"}, {"Company", "DEMO HEALTH PLAN"}, {"CompanyClassID", "P"}});
        rows::addPatient(db(), {.hospNum = "H1", .lastName = "DELA CRUZ", .firstName = "JUAN"});
        rows::addOutPatient(db(), {.idNum = "24301OP", .hospNum = "H1", .accountNum = "C001"});
        insert("build_file.tbCoXrayExam",
               {{"XrayExamID", "XR001"}, {"XrayExam", "CHEST PA"}, {"RateA", pesos(450)}, {"RateH", pesos(600)}});
        rows::addExam(db(), {.itemId = "XR001", .description = "CHEST PA",
                             .more = {{"HMORateA", pesos(800)}, {"HMORateI", pesos(900)}, {"OpenQuantity", "1"}}});
        insert("inventory.tbInvent", {{"ItemID", "SUP1"}, {"LocationID", "2"}, {"OnHand", 3}});
        auto search = std::make_unique<Searchlet::CodeSearch>();
        search->Connection = components::ConnectionSource(&db());
        components::globals().CodeSearch = std::move(search);
        core::State &s = core::state();
        s.session.CurrentUser.employeecode = "E1";
        s.session.UserEmployeeCode = "E1";
        ModFunc::LoadUserDepartments(true);
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentForm = "XRAY";
        s.department.CurrentDepartmentGtype = "2";
        s.hospital.SiteCode = "MNL";
        // As the log-in leaves it: the department's company mode.
        s.setup.SetupCompany = "5";
        openVisit();
    }
    // As the main window opens it for the visit: the properties and the header, then the set-up.
    void openVisit()
    {
        w.IdNum = "24301OP";
        w.HospNum = "H1";
        w.txtHospNo->setText("H1");
        w.txtOPDNo->setText("24301OP");
        w.txtSname->setText("DELA CRUZ");
        w.Form_Load();
    }
    ~DbOutPatientGrid() override { ui::windows().clear(); }

    void click(int row, int col)
    {
        w.grdTable_LeaveCell();
        w.grdTable->setRow(row);
        w.grdTable->setCol(col);
        w.grdTable_EnterCell();
    }
    void click(int row, F field) { click(row, column(field)); }
    void type(const QString &text)
    {
        ASSERT_FALSE(w.txtEntry->isHidden());
        w.txtEntry->selectAll();
        QTest::keyClicks(w.txtEntry, text);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
    }
    int column(F field) { return w.engine().layout().column(field); }
    QString cell(int row, F field) { return w.grdTable->TextMatrix(row, column(field)); }
    void setCell(int row, F field, const QString &text) { w.grdTable->setTextMatrix(row, column(field), text); }
    std::pair<int, int> cursor() const { return {w.grdTable->Row(), w.grdTable->Col()}; }

    frmOutPatient w;
};

} // namespace

// An HMO visit under company mode 5 priced from the price list, a doctor's fee typed into
// Price, and the totals after each Enter.
TEST_F(DbOutPatientGrid, AnHMOVisitsExamAndADoctorsFee)
{
    click(1, F::Department);
    EXPECT_EQ(w.txtEntry->text(), "XR");
    type("xr");
    EXPECT_EQ(cursor(), std::pair(1, column(F::Code)));
    type("XR001");
    EXPECT_EQ(cell(1, F::Description), "CHEST PA");
    EXPECT_EQ(cell(1, F::Price), "800.00");
    EXPECT_EQ(cell(1, F::Quantity), "1");
    EXPECT_EQ(cell(1, F::Amount), "800.00");
    // The quantity of the exam is open: the cursor stops there.
    EXPECT_EQ(cursor(), std::pair(1, column(F::Quantity)));
    type("2");
    EXPECT_EQ(cell(1, F::Amount), "1600.00");
    EXPECT_EQ(w.txtTotal->text(), "1600.00");

    w.grdTable->setRows(3);
    click(2, F::Department);
    type("MD");
    type("D2");
    EXPECT_EQ(cell(2, F::Description), "PROF. FEE: DR. SANTOS, JOSE");
    EXPECT_EQ(cursor(), std::pair(2, column(F::Price)));
    // A letter in Price is dropped; the total waits for Enter.
    w.txtEntry->selectAll();
    QTest::keyClicks(w.txtEntry, "3a00");
    EXPECT_EQ(w.txtEntry->text(), "300");
    EXPECT_EQ(w.txtTotal->text(), "1600.00");
    QTest::keyClick(w.txtEntry, Qt::Key_Return);
    EXPECT_EQ(cell(2, F::Amount), "300.00");
    EXPECT_EQ(w.txtTotal->text(), "1900.00");
}

// Where the editor goes and what its focus writes, by column.
TEST_F(DbOutPatientGrid, PlacingAndFocusByColumn)
{
    // Amount: typed on an X-ray line unless Can Edit is "N", on a CT one unless it is "Y".
    const struct Case {
        const char *form, *canEdit;
        bool stays;
    } amounts[] = {{"XRAY", "N", false}, {"XRAY", "Y", true}, {"CTSCAN", "Y", false}, {"CTSCAN", "N", true}};
    for (const Case &c : amounts) {
        SCOPED_TRACE(std::string(c.form) + " " + c.canEdit);
        core::state().department.CurrentDepartmentForm = c.form;
        w.engine().flags().ColumnLocked.at(std::size_t(column(F::Amount))) = false;
        setCell(1, F::CanEdit, c.canEdit);
        click(1, F::Amount);
        EXPECT_EQ(cursor().second == column(F::Amount), c.stays);
    }
    core::state().department.CurrentDepartmentForm = "XRAY";

    // An empty quantity takes "1" on focus; a typed one stays.
    click(1, F::Quantity);
    EXPECT_EQ(w.txtEntry->text(), "1");
    setCell(1, F::Quantity, "4");
    click(1, F::Quantity);
    EXPECT_EQ(w.txtEntry->text(), "4");

    // A reader already on the line stays; an empty cell takes "0".
    setCell(1, F::Department, "XR");
    setCell(1, F::ReaderCode, "D2");
    click(1, F::ReaderCode);
    EXPECT_EQ(cell(1, F::ReaderCode), "D2");
    setCell(1, F::ReaderCode, "");
    click(1, F::ReaderCode);
    EXPECT_EQ(cell(1, F::ReaderCode), "0");

    // The request type always shows "Routine".
    setCell(1, F::RequestType, "Stat");
    click(1, F::RequestType);
    EXPECT_FALSE(w.cmbType->isHidden());
    EXPECT_EQ(w.cmbType->currentText(), "Routine");

    // A disabled grid shows no editor.
    w.grdTable_LeaveCell();
    w.grdTable->setEnabled(false);
    click(1, F::Code);
    EXPECT_TRUE(w.txtEntry->isHidden());
}

// Enter in Code refuses a code on another line and empties the line's price, quantity and amount.
TEST_F(DbOutPatientGrid, ADuplicateCodeEmptiesTheLine)
{
    click(1, F::Department);
    type("XR");
    type("XR001");
    w.grdTable->setRows(3);
    click(2, F::Department);
    type("XR");
    setCell(2, F::Price, "800.00");
    setCell(2, F::Quantity, "2");
    setCell(2, F::Amount, "1600.00");
    frame().messages.expect("Exam already selected.");
    type("XR001");
    frame().messages.verify();
    for (const F f : {F::Code, F::Price, F::Quantity, F::Amount})
        EXPECT_EQ(cell(2, f), "") << int(f);
}

// A quantity above what the location holds is refused and emptied; location 0 is never checked.
TEST_F(DbOutPatientGrid, TheQuantityIsCheckedAgainstTheStockOnHand)
{
    const struct Case {
        const char *location, *typed;
        bool refused;
    } cases[] = {{"2", "5", true}, {"2", "3", false}, {"0", "5", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.location) + " " + c.typed);
        setCell(1, F::Department, "SP");
        setCell(1, F::Code, "SUP1");
        setCell(1, F::Price, "10.00");
        setCell(1, F::Location, c.location);
        click(1, F::Quantity);
        if (c.refused)
            frame().messages.expect(
                "Available stockOnhand for this item is : (3) \n Please enter quantity not greater than the stock onhand");
        type(c.typed);
        frame().messages.verify();
        EXPECT_EQ(cell(1, F::Quantity), c.refused ? "" : c.typed);
        if (c.refused) {
            EXPECT_EQ(cursor(), std::pair(1, column(F::Quantity)));
        }
    }
}

// The double click on a ward request's line cancels it under the visit's number and the line's
// department, and closes the window; No leaves everything.
TEST_F(DbOutPatientGrid, ADoubleClickRevokesAWardLine)
{
    db().setRecordCalls(true);
    setCell(1, F::Department, "XR");
    setCell(1, F::Code, "XR001 ");
    w.grdTable->setRow(1);
    w.grdTable_DblClick();
    EXPECT_TRUE(db().calls().empty()) << "not a ward request";
    w.NursingRequest = true;
    frame().messages.expect("Do you want to cancel request?", ui::Answer::No);
    w.grdTable_DblClick();
    EXPECT_TRUE(db().calls().empty());
    frame().messages.expect("Do you want to cancel request?", ui::Answer::Yes);
    w.grdTable_DblClick();
    frame().messages.verify();
    const auto revoke = std::find_if(db().calls().begin(), db().calls().end(), [](const db::ProcedureCall &k) {
        return k.name == QLatin1String("radiology.spRadio_RevokedStatusNurse");
    });
    ASSERT_NE(revoke, db().calls().end());
    ASSERT_EQ(revoke->arguments.size(), 4u);
    EXPECT_EQ(revoke->arguments[0].toString(), "XR");
    EXPECT_EQ(revoke->arguments[1].toString(), "XR001");
    EXPECT_EQ(revoke->arguments[2].toString(), "24301OP");
    EXPECT_EQ(revoke->arguments[3].toString(), "E1") << "who cancelled it";
    EXPECT_TRUE(w.isHidden());
}

// Save and Save&Print of a typed exam: the request line and its charge under the next slip
// number, the audit record, the window closed; Save&Print then previews the charge slip.
TEST_F(DbOutPatientGrid, SaveAndSaveAndPrintWriteTheRequest)
{
    insert("radiology.tbXROpd", {{"CSlip", 41}});
    insert("radiology.tbRequestNumCounter", {{"RequestNum", 900}});
    for (const bool andPrint : {false, true}) {
        SCOPED_TRACE(andPrint ? "Save&Print" : "Save");
        if (andPrint) {
            // The first save's charge would be warned of as already made.
            db().execute("DELETE FROM billing.tbPatientCharges");
            openVisit();
        }
        click(1, F::Department);
        type("XR");
        type("XR001");
        w.showDoctor("D2", "SANTOS, JOSE");
        const RecordingReportSink printed;
        QTest::mouseClick(andPrint ? w.cmdPrint : w.cmdSave, Qt::LeftButton);
        EXPECT_TRUE(w.isHidden());
        const db::Recordset lines = db().query("SELECT RefNum, ItemID FROM radiology.tbXRRequest ORDER BY RequestNum");
        ASSERT_EQ(lines.count(), andPrint ? 2 : 1);
        EXPECT_EQ(lines.text(andPrint ? 1 : 0, "ItemID"), "XR001");
        const db::Recordset log = db().query("SELECT Action FROM build_file.tbLogUserUpdate ORDER BY 1");
        ASSERT_EQ(log.count(), andPrint ? 2 : 1);
        if (andPrint) {
            ASSERT_EQ(printed.calls.size(), 1);
            EXPECT_TRUE(printed.calls[0].startsWith("preview ChargeSlip_NewFormat.rpt CHARGESLIP [" +
                                                    lines.text(1, "RefNum") + "|24301OP|XR|"));
        } else {
            EXPECT_TRUE(printed.calls.isEmpty());
        }
    }
    EXPECT_EQ(db().query("SELECT CSlip AS v FROM radiology.tbXROpd").integer(0, "v"), 43);
}

namespace {

void setHospital(const QString &user)
{
    core::State &s = core::state();
    s.hospital.HospitalName = "GEN HOSP";
    s.hospital.HospitalAddress = "MAIN ST";
    s.hospital.HospitalExtraLine = "EXTRA";
    s.session.CurrentUser.employeename = user;
}

} // namespace

// The charge slip and the request form by the printing settings, the right and the department:
// their order, values and titles. The OPD number is trimmed on the slip, the hospital number
// reaches the form as the box holds it, the form names the user in capitals.
TEST_F(DbOutPatientGrid, PrintRequestFormFollowsTheSettings)
{
    setHospital("Ana Cruz");
    w.txtOPDNo->setText(" 24301OP ");
    w.txtHospNo->setText(" H1 ");
    w.IdNum = " 24301OP ";
    w.HospNum = " H1 ";
    const QString slip = "[C41X|24301OP|%1|MAIN ST|GEN HOSP|Ana Cruz|0]";
    const QString form = "[C41X|%1|GEN HOSP|MAIN ST|EXTRA|ANA CRUZ| H1 |]";
    const struct Case {
        bool autoPrint, right, opdForm, photo;
        const char *revenue;
        QStringList calls;
    } cases[] = {
        {true, true, true, true, "XR",
         {"open ChargeSlip_NewFormat.rpt RADIOLOGY " + slip.arg("XR"), "show Radiology Request Form direct",
          "open RadioConsultationCharged.rpt RADIOLOGY " + form.arg("XR"), "sub PatientPhoto Patient_data [ H1 ]",
          "show Radiology Request Form direct"}},
        {true, true, true, false, "XR",
         {"open ChargeSlip_NewFormat.rpt RADIOLOGY " + slip.arg("XR"), "show Radiology Request Form direct",
          "open RadioConsultationCharged.rpt RADIOLOGY " + form.arg("XR"), "show Radiology Request Form direct"}},
        {true, true, true, true, "MD",
         {"open ChargeSlip_NewFormat.rpt RADIOLOGY " + slip.arg("MD"), "show Radiology Request Form direct"}},
        {true, false, true, true, "XR",
         {"open ChargeSlip_NewFormat.rpt RADIOLOGY " + slip.arg("XR"), "show Radiology Request Form direct"}},
        {true, true, false, true, "XR",
         {"open ChargeSlip_NewFormat.rpt RADIOLOGY " + slip.arg("XR"), "show Radiology Request Form direct"}},
        {false, true, true, true, "XR",
         {"preview ChargeSlip_NewFormat.rpt CHARGESLIP " + slip.arg("XR"),
          "preview RadioConsultationCharged.rpt REQUESTFORM " + form.arg("XR")}},
        {false, false, true, false, "XR", {"preview ChargeSlip_NewFormat.rpt CHARGESLIP " + slip.arg("XR")}},
        {false, true, true, true, "MD", {}},
    };
    core::State &s = core::state();
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("auto %1 right %2 form %3 photo %4 %5")
                         .arg(c.autoPrint).arg(c.right).arg(c.opdForm).arg(c.photo).arg(c.revenue).toStdString());
        s.setup.SetupAutoPrintForms = c.autoPrint;
        s.rights.RightPrintRequestForm = c.right;
        s.setup.SetupOPDRequestForm = c.opdForm;
        s.ris.RisPrintPatientPhoto = c.photo;
        s.department.CurrentRevenueID = c.revenue;
        const RecordingReportSink sink;
        w.PrintRequestForm("C41X");
        EXPECT_EQ(sink.calls, c.calls);
    }
}

// The reader's-fee slip: the new-format slip alone under its own number, for "MD" too.
TEST_F(DbOutPatientGrid, PrintReaderFeeSlipPrintsTheSlipAlone)
{
    setHospital("Ana Cruz");
    core::State &s = core::state();
    s.department.CurrentRevenueID = "MD";
    s.rights.RightPrintRequestForm = true;
    s.setup.SetupOPDRequestForm = true;
    for (const bool autoPrint : {true, false}) {
        s.setup.SetupAutoPrintForms = autoPrint;
        const RecordingReportSink sink;
        w.PrintReaderFeeSlip("C42X");
        const QString values = "[C42X|24301OP|MD|MAIN ST|GEN HOSP|Ana Cruz|0]";
        const QStringList expected = autoPrint ? QStringList{"open ChargeSlip_NewFormat.rpt RADIOLOGY " + values,
                                                             "show Radiology Request Form direct"}
                                               : QStringList{"preview ChargeSlip_NewFormat.rpt CHARGESLIP " + values};
        EXPECT_EQ(sink.calls, expected);
    }
}

// The cost-center slip by name: the visit's account as company (the hospital number when the
// visit has none), the ward request's remarks title, the nurse's name written back into the
// window, where a second slip keeps it.
TEST_F(DbOutPatientGrid, TheCostCenterSlipNamesTheVisit)
{
    setHospital("Ana Cruz");
    rows::addEmployee(db(), {.code = "N7", .lastName = "REYES", .firstName = "LIZA"});
    w.RequestingNurse = "N7";
    w.NursingRequest = true;
    w.txtFname->setText("JUAN");
    w.txtMname->setText("P");
    const auto value = [](const RecordingReportSink &sink, const char *name) {
        for (const auto &[key, v] : sink.named)
            if (key == QLatin1String(name))
                return v.toString();
        return QStringLiteral("<none>");
    };
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        const RecordingReportSink sink;
        w.PrintChargeSlip("C41X");
        EXPECT_EQ(sink.calls, QStringList{"byName ChargeSlip.rpt Charge Slip C41X"});
        EXPECT_EQ(value(sink, "TITLE"), " COST CENTER SLIP");
        EXPECT_EQ(value(sink, "PATIENT"), "DELA CRUZ, JUAN P");
        EXPECT_EQ(value(sink, "COMPANY"), "C001 - DEMO HEALTH PLAN");
        EXPECT_EQ(value(sink, "ADMNO"), "24301OP");
        EXPECT_EQ(value(sink, "REMARKSTITLE"), "Remarks");
        EXPECT_EQ(value(sink, "REQUESTINGNURSE"), "REYES, LIZA ");
        EXPECT_EQ(value(sink, "COSTCENTERNUM"), "C41X");
        EXPECT_EQ(value(sink, "@REFNUM"), "<none>");
        EXPECT_EQ(w.RequestingNurse, "REYES, LIZA ");
        EXPECT_EQ(w.Account, "C001 - DEMO HEALTH PLAN");
    }
    // A number without a registration has no account.
    w.txtOPDNo->setText("24309OP");
    w.txtHospNo->setText(" H1 ");
    w.IdNum = "24309OP";
    w.HospNum = " H1 ";
    w.NursingRequest = false;
    const RecordingReportSink sink;
    w.PrintChargeSlip("C41X");
    EXPECT_EQ(value(sink, "COMPANY"), "H1");
    EXPECT_EQ(value(sink, "REMARKSTITLE"), "");
}

// What Save&Print prints after the save, by SetupClientForm, SetupSeparateRFCS and the site:
// the client's documents at site KELDOS only (its cost-center slip always previewed), the
// reader's-fee slip under the second number.
TEST_F(DbOutPatientGrid, SaveAndPrintPrintsByTheSiteAndTheSeparateFeeSlip)
{
    setHospital("Ana Cruz");
    insert("radiology.tbXROpd", {{"CSlip", 41}});
    insert("radiology.tbRequestNumCounter", {{"RequestNum", 900}});
    const QString slip = "[%1|24301OP|XR|MAIN ST|GEN HOSP|Ana Cruz|0]";
    const struct Case {
        const char *site;
        bool clientForm, separateFees, opdForm, autoPrint;
        QStringList calls;
    } cases[] = {
        {"MNL", true, true, true, false, {}},
        {"KELDOS", true, true, true, false,
         {"byName ChargeSlip.rpt Charge Slip C41X",
          "open RadioConsultation_Version2.rpt RADIOLOGY [C41X|XR|GEN HOSP|MAIN ST|EXTRA|Ana Cruz|H1]",
          "show Radiology Request Form preview"}},
        {"KELDOS", true, false, false, true, {"byName ChargeSlip.rpt Charge Slip C41X"}},
        {"MNL", false, true, false, false,
         {"preview ChargeSlip_NewFormat.rpt CHARGESLIP " + slip.arg("C41X"),
          "preview ChargeSlip_NewFormat.rpt CHARGESLIP " + slip.arg("C42X")}},
        {"MNL", false, false, false, false, {"preview ChargeSlip_NewFormat.rpt CHARGESLIP " + slip.arg("C41X")}},
    };
    core::State &s = core::state();
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 client %2 fees %3").arg(c.site).arg(c.clientForm).arg(c.separateFees).toStdString());
        db().execute("DELETE FROM billing.tbPatientCharges");
        db().execute("DELETE FROM radiology.tbXRRequest");
        db().execute("UPDATE radiology.tbXROpd SET CSlip = 41");
        s.hospital.SiteCode = c.site;
        const auto flag = [](bool on) { return on ? "1" : "0"; };
        setSetupColumns(db(), "XR", {{"ClientForm", flag(c.clientForm)}, {"SeparateRFCS", flag(c.separateFees)},
                                     {"OPDRequestForm", flag(c.opdForm)}, {"AutoPrintForms", flag(c.autoPrint)}});
        openVisit();
        click(1, F::Department);
        type("XR");
        type("XR001");
        w.showDoctor("D2", "SANTOS, JOSE");
        const RecordingReportSink sink;
        QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
        EXPECT_TRUE(w.isHidden());
        EXPECT_EQ(db().query("SELECT RefNum FROM radiology.tbXRRequest").text(0, "RefNum"), "C41X");
        EXPECT_EQ(sink.calls, c.calls);
    }
}
