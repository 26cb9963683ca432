/*
 * Takes the in-patient request window through Save, Save&Print and Send for Payment and checks
 * what reaches the database and the printer. The fixture seeds one patient with a ward line, a
 * booking and known counters. A test then types lines through the grid's entry box, or sets a
 * source and the admission before Form_Load. After the click it compares counters, request lines,
 * charges and the user log, and whether the window closed. Refused and failing saves must leave
 * the counter at 41 and the tables empty.
 */
#include "requests/inpatient/frmInPatient.h"

#include "pricing/ChargeLineLayout.h"
#include "pricing/PricingEngine.h"
#include "core/State.h"
#include "core/UserDepartments.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/Components.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridEditor.h"
#include "support/SetupRows.h"
#include "support/FailureTold.h"
#include "support/RefusedWrites.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"
#include "support/windows/RecordingReportSink.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using F = pricing::ChargeField;

namespace {

// X-ray with its slip counter at 41 and the request counter at 900, the chest X-ray XR001 of
// 495.00 and the doctor-fee code MD; employee E1; doctor D2. Admission 1001 of H1 DELA ROSA has an
// open ward line of XR001 (request NR1, nurse N7) and an open X-ray booking.
class DbInPatientSaving : public DbSessionTest
{
protected:
    DbInPatientSaving()
    {
        rows::addDepartment(db(), {.gtype = 2, .revenueId = "XR", .form = "XRAY",
                                   .setup = {{"BeyondRegHrsFrom", "17:00:00"}, {"BeyondRegHrsTo", "07:00:00"}}});
        const demo::Row active{{"RecordStatus", "A"}, {"risactive", "1"}};
        rows::addRevenueCode(db(), {.revenueId = "XR", .name = "X-RAY", .departmentCode = "XR", .more = active});
        rows::addRevenueCode(db(), {.revenueId = "MD", .name = "DOCTOR'S FEE", .departmentCode = "XR", .more = active});
        rows::addEmployee(db(), {.code = "E1"});
        rows::addDoctor(db(), {.doctorId = "D2", .lastName = "SANTOS", .firstName = "JOSE"});
        rows::addPatient(db(), {.hospNum = "H1", .lastName = "DELA ROSA", .firstName = "JUAN"});
        // Room class C is the class under which the exam has its rate, so a typed XR001 for this
        // patient is priced at 495.00.
        insert("build_file.tbCoRoom", {{"RoomID", "S301"}, {"RoomClassID", "C"}, {"stationID", "3S"}});
        rows::addAdmission(db(), {.idNum = "1001", .hospNum = "H1", .roomId = "S301"});
        insert("build_file.tbCoXrayExam", {{"XrayExamID", "XR001"}, {"XrayExam", "CHEST PA"}});
        rows::addExam(db(), {.itemId = "XR001", .description = "CHEST PA", .rates = {{'C', pesos(495)}},
                             .more = {{"OpenQuantity", "1"}, {"FixRate", "N"}}});
        // A save uses the number standing here and then moves it on: 41 gives the slip C41X and
        // leaves 42.
        insert("radiology.tbXROpd", {{"CSlip", 41}});
        insert("radiology.tbRequestNumCounter", {{"RequestNum", 900}});
        // The ward line carries 450.00, not the exam's rate of 495.00, so the amount charged tells
        // which of the two a save went by. ProcessDate is left out and stays null until the line
        // is taken up.
        insert("station.tbNurseCommunicationFile",
               {{"RequestNum", "NR1"}, {"IDNum", "1001"}, {"ItemID", "XR001"}, {"RevenueID", "XR"},
                {"RecordStatus", ""}, {"Amount", pesos(450)}, {"Stat", "N"}, {"NurseID", "N7"}, {"DoctorID", "D2"},
                {"isPortable", 0}, {"Quantity", 1}});
        // The booking is for the same patient and exam as the ward line, so a save that closed the
        // wrong source would show. An empty Status is open, "X" is closed.
        insert("radiology.tbRadioSchedule", {{"RevenueID", "XR"}, {"IDNum", "1001"}, {"HospNum", "H1"},
                                             {"ExamCode", "XR001"}, {"DoctorID", "D2"}, {"Status", ""},
                                             {"RequestNum", "SC1"}, {"isPortable", 0}});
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
        s.ris.RisExamClearanceCheck = "0";
    }
    // Windows outlive a fixture, so they are cleared here, before the base class goes, and no test
    // inherits a loaded one.
    ~DbInPatientSaving() override { ui::windows().clear(); }

    // Helpers and tests ask for the window here and get the same one while it is open. Closing
    // unloads it without destroying it: tests go on using their reference to ask loaded() or to
    // load it again.
    frmInPatient &window() { return ui::form<frmInPatient>(); }
    void fillHeader()
    {
        frmInPatient &w = window();
        w.txtSname->setText("DELA ROSA");
        w.txtHospNo->setText("H1");
        w.txtAdmNo->setText("1001");
        w.txtRoomNo->setText("S301");
        // showDoctor sets code and name together, so the header has a doctor without a look-up
        // through the boxes.
        w.showDoctor("D2", "SANTOS, JOSE");
        w.pickPatient("1001", "H1");
    }
    void openTyped()
    {
        // The department of the request is handed over through the shared state, so it has to be
        // set before Form_Load runs.
        core::state().handover.PendingRequestRevenueID = "XR";
        window().Form_Load();
        fillHeader();
    }
    void click(int row, int col)
    {
        frmInPatient &w = window();
        // The old cell is left while Row and Col still point at it; only then does the position
        // move and the new cell get entered. Leaving after the move would act on the wrong cell.
        w.grdTable_LeaveCell();
        w.grdTable->setRow(row);
        w.grdTable->setCol(col);
        w.grdTable_EnterCell();
    }
    void type(const QString &text)
    {
        frmInPatient &w = window();
        // isHidden() is used because isVisible() would be false in a window that is not shown. A
        // failure here ends this helper only, and the calling test goes on.
        ASSERT_FALSE(w.txtEntry->isHidden());
        w.txtEntry->selectAll();
        QTest::keyClicks(w.txtEntry, text);
        // Return takes the entry and carries the editor on to the next cell, so type() can be
        // called again and again without a click in between.
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
    }
    // The chest X-ray on line 1 and a doctor's fee of 300 for D2 on line 2.
    void typeExamAndFee()
    {
        click(1, 1);
        type("XR");
        type("XR001");
        QTest::keyClick(window().txtEntry, Qt::Key_Return);   // the price as found
        type("1");
        type("MD");
        type("D2");
        type("300");
    }
    // The column is asked from the layout by field, so the tests do not depend on the order of the
    // columns.
    QString cell(int row, F field) { return window().grdTable->TextMatrix(row, window().engine().layout().column(field)); }
    int count(const char *table)
    {
        // A table name cannot be bound as a parameter, so it is put into the statement's text;
        // callers pass fixed names.
        return int(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QLatin1String(table))).integer(0, "n"));
    }
    qint64 slipCounter() { return db().query("SELECT CSlip FROM radiology.tbXROpd").integer(0, "CSlip"); }
};

} // namespace

TEST_F(DbInPatientSaving, SaveWritesTheTypedRequestAndCloses)
{
    openTyped();
    typeExamAndFee();
    // On a fee line the doctor's code stands where an exam's code would, and the description is
    // the doctor's name behind "DR. ".
    ASSERT_EQ(cell(2, F::Description), "DR. SANTOS, JOSE");
    QTest::mouseClick(window().cmdSave, Qt::LeftButton);

    EXPECT_FALSE(window().loaded()) << "the window closed";
    EXPECT_EQ(slipCounter(), 42);
    const db::Recordset lines =
        db().query("SELECT ItemID, RefNum, RevenueID FROM radiology.tbXRRequest ORDER BY RequestNum");
    // Both lines go under one slip: C41X is made from the counter as it stood before the save,
    // while the counter itself now reads 42. The fee line is stored with the doctor's code D2 as
    // its item.
    ASSERT_EQ(lines.count(), 2);
    EXPECT_EQ(lines.text(0, "ItemID"), "XR001");
    EXPECT_EQ(lines.text(1, "ItemID"), "D2");
    EXPECT_EQ(lines.text(1, "RefNum"), "C41X");
    const db::Recordset charges = db().query("SELECT RevenueID, Amount FROM billing.tbPatientCharges ORDER BY ChargeID");
    ASSERT_EQ(charges.count(), 2);
    // 495.00 is 49500 cents, the rate for room class C. The second charge is booked under MD and
    // not under the X-ray department.
    EXPECT_EQ(charges.money(0, "Amount"), Money::fromCents(49500));
    EXPECT_EQ(charges.text(1, "RevenueID"), "MD");
    EXPECT_EQ(db().query("SELECT Action FROM build_file.tbLogUserUpdate").text(0, "Action"),
              "SAVE IN-PATIENT REQUEST; HOSPNUM:H1; IDNUM:1001");
    // A typed request takes up no ward line and no booking.
    EXPECT_TRUE(db().query("SELECT ProcessDate FROM station.tbNurseCommunicationFile").isNull(0, "ProcessDate"));
    EXPECT_EQ(db().query("SELECT Status FROM radiology.tbRadioSchedule").text(0, "Status"), "");
}

// The window's own checks stop both commands before anything is written or numbered.
TEST_F(DbInPatientSaving, RefusalsWriteNothing)
{
    // print chooses the button, typeLines says whether the two lines are typed first, and
    // gridEnabled is how the grid must stand after the refusal. For a missing reason the two
    // buttons differ in this: Save leaves the grid closed, Save&Print leaves it open.
    const struct Case {
        const char *name;
        bool print;
        bool reasonRequired;
        QString doctorID, doctor;
        bool typeLines;
        QString message;
        bool gridEnabled;
    } cases[] = {
        // While a reason is required and missing the grid takes no entry, so no line is typed.
        {"no reason, Save", false, true, "D2", "SANTOS, JOSE", false, "No chief complaint", false},
        {"no reason, Save&Print", true, true, "D2", "SANTOS, JOSE", false, "No chief complaint", true},
        {"no doctor name", false, false, "D2", " ", true, "Pls verify the doctor name.", true},
        {"unknown doctor code, Save&Print", true, false, "D9", "SOMEONE", true, "Pls verify the doctor code.", true},
        {"no lines", false, false, "D2", "SANTOS, JOSE", false, "There are no entries to be saved.", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The setting is written before the window loads, and in every case, since all cases share
        // one database and a "1" would carry over to the next.
        setSetupColumns(db(), "XR", {{"ImagingReason", c.reasonRequired ? "1" : "0"}});
        openTyped();
        if (c.typeLines)
            typeExamAndFee();
        frmInPatient &w = window();
        // The case's doctor replaces the one from the header only after the lines are typed, so
        // the fee line still has D2. D9 is not seeded, and a name of one space counts as missing.
        w.showDoctor(c.doctorID, c.doctor);
        frame().messages.expect(c.message);
        QTest::mouseClick(c.print ? w.cmdPrint : w.cmdSave, Qt::LeftButton);
        frame().messages.verify();
        EXPECT_TRUE(w.loaded()) << "the window stays open";
        EXPECT_EQ(w.grdTable->isEnabled(), c.gridEnabled);
        // No number used, no request line and no log entry: the refusal comes before the first
        // write, and the next case finds the same starting point.
        EXPECT_EQ(slipCounter(), 41);
        EXPECT_EQ(count("radiology.tbXRRequest"), 0);
        EXPECT_EQ(count("build_file.tbLogUserUpdate"), 0);
        w.close();
    }
}

// A typed line priced at 0 sends the editor to its Quantity.
TEST_F(DbInPatientSaving, AZeroAmountPutsTheEditorOnItsQuantity)
{
    openTyped();
    typeExamAndFee();
    frmInPatient &w = window();
    w.grdTable->setTextMatrix(2, w.engine().layout().column(F::Amount), "0.00");
    frame().messages.expect("Enter the quantity for DR. SANTOS, JOSE.");
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    EXPECT_EQ(w.grdTable->Row(), 2);
    EXPECT_EQ(w.grdTable->Col(), w.engine().layout().column(F::Quantity));
    EXPECT_EQ(slipCounter(), 41);
}

// A failing statement: the error is shown, nothing stays and the window keeps its lines for
// another try.
TEST_F(DbInPatientSaving, AFailedSaveLeavesTheWindowOpenWithItsLines)
{
    openTyped();
    typeExamAndFee();
    // Only the insert of charges is refused. The request lines, the log and the counter are
    // checked too, because a write that did not belong to the same unit of work would remain as a
    // stray row or a counter of 42.
    refuseWrites(database(), "billing", "tbPatientCharges", "INSERT");
    // The click is passed in as a function, so that the helper can run it itself and watch for the
    // one error it expects.
    expectFailureToldOnce([this] { QTest::mouseClick(window().cmdSave, Qt::LeftButton); },
                          QStringLiteral("Nothing was saved.\n\nrefused"), QStringLiteral("frmInPatient"), true);
    EXPECT_TRUE(window().loaded());
    EXPECT_EQ(cell(1, F::Code), "XR001");
    EXPECT_EQ(cell(2, F::Code), "D2");
    EXPECT_EQ(slipCounter(), 41);
    EXPECT_EQ(count("radiology.tbXRRequest"), 0);
    EXPECT_EQ(count("build_file.tbLogUserUpdate"), 0);
}

// A ward request's lines take up their ward lines; a scheduled request closes its booking.
TEST_F(DbInPatientSaving, WardAndScheduledRequestsTakeUpTheirSources)
{
    frmInPatient &w = window();
    w.setNursingRequest(true);
    w.setIdNum("1001");
    w.Form_Load();
    fillHeader();
    ASSERT_EQ(cell(1, F::Code), "XR001");
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    EXPECT_FALSE(w.loaded());
    EXPECT_FALSE(db().query("SELECT ProcessDate FROM station.tbNurseCommunicationFile").isNull(0, "ProcessDate"));
    EXPECT_EQ(db().query("SELECT Status FROM radiology.tbRadioSchedule").text(0, "Status"), "");
    const db::Recordset charge = db().query("SELECT Amount FROM billing.tbPatientCharges");
    // 45000 cents is the ward line's own 450.00; a charge priced anew from the exam's rate would
    // be 49500.
    EXPECT_EQ(charge.money(0, "Amount"), Money::fromCents(45000));

    // The same window is loaded a second time, now for the booking, which the ward save has left
    // open.
    w.setSchedRequest(true);
    w.setIdNum("1001");
    w.Form_Load();
    fillHeader();
    // The clerk's line of the booking, as the grid holds it once priced.
    const pricing::ChargeLineLayout &layout = w.engine().layout();
    for (const auto &[field, text] : {std::pair{F::Department, "XR"}, {F::Code, "XR001"}, {F::Description, "CHEST PA"},
                                      {F::Price, "495.00"}, {F::Quantity, "1"}, {F::Amount, "495.00"},
                                      {F::RequestType, "Routine"}})
        w.grdTable->setTextMatrix(1, layout.column(field), QString::fromLatin1(text));
    // The save has to close the booking, taking its Status from empty to "X".
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    EXPECT_FALSE(w.loaded());
    EXPECT_EQ(db().query("SELECT Status FROM radiology.tbRadioSchedule").text(0, "Status"), "X");
    // The ward save used 41 and left 42, so this one gets C42X. Sorting by RequestNum downwards
    // puts the newest request first.
    EXPECT_EQ(db().query("SELECT RefNum FROM radiology.tbXRRequest ORDER BY RequestNum DESC").text(0, "RefNum"), "C42X");
}

// Save&Print saves as Save does, then prints the request form (a ward request) and the charge slip
// under the new number.
TEST_F(DbInPatientSaving, SaveAndPrintPrintsUnderTheNewNumber)
{
    // The sink is not handed to the window, yet it collects the report calls, so it must exist
    // before the click that prints.
    RecordingReportSink sink;
    core::state().rights.RightPrintRequestForm = true;
    frmInPatient &w = window();
    w.setNursingRequest(true);
    w.setIdNum("1001");
    w.Form_Load();
    fillHeader();
    QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
    EXPECT_FALSE(w.loaded());
    // Two reports make four calls: entries 0 and 1 open and show the request form, and entry 2
    // opens the charge slip. Both opens start with C41X, so the number was drawn before anything
    // was printed.
    ASSERT_EQ(sink.calls.size(), 4);
    EXPECT_TRUE(sink.calls[0].startsWith("open RadioConsultationCharged.rpt RADIOLOGY [C41X|XR|")) << sink.calls[0].toStdString();
    EXPECT_EQ(sink.calls[1], "show Radiology Request Form preview");
    EXPECT_TRUE(sink.calls[2].startsWith("open ChargeSlip_NewFormat.rpt RADIOLOGY [C41X|1001|XR|")) << sink.calls[2].toStdString();
    // The log text differs from that of a plain Save, which keeps the two commands apart in the
    // user log.
    EXPECT_EQ(db().query("SELECT Action FROM build_file.tbLogUserUpdate").text(0, "Action"),
              "SAVE/PRINT IPD REQUEST; HOSPNUM:H1; IDNUM:1001");
}

// Send for Payment: offered for a ward request of a patient who is not of class "P"; Yes writes
// the assessment, marks the ward line and prints under the assessment number; No does nothing.
TEST_F(DbInPatientSaving, SendForPaymentWritesTheAssessmentAndPrintsIt)
{
    RecordingReportSink sink;
    // The assessment has its own counter. Its number is the department code with this value behind
    // it: XR and 1234 give XR1234.
    insert("billing.tbAssessmentNum", {{"AssessmentNum", 1234}});
    core::state().ris.RisSendForPayment = true;
    frmInPatient &w = window();
    w.setNursingRequest(true);
    w.setIdNum("1001");
    w.Form_Load();
    fillHeader();
    // The offer is called directly with the admission number; it is what brings the button out.
    w.offerSendForPayment("1001");
    EXPECT_FALSE(w.cmdSendPayment->isHidden());

    frame().messages.expect("Payment will be made first in the cashier", ui::Answer::No);
    QTest::mouseClick(w.cmdSendPayment, Qt::LeftButton);
    // After No the window is still loaded with its line, so the same request can be sent again
    // with Yes.
    EXPECT_TRUE(w.loaded());
    EXPECT_EQ(count("billing.tbCashAssessment"), 0);

    frame().messages.expect("Payment will be made first in the cashier", ui::Answer::Yes);
    QTest::mouseClick(w.cmdSendPayment, Qt::LeftButton);
    EXPECT_FALSE(w.loaded());
    EXPECT_EQ(db().query("SELECT RefNum FROM billing.tbCashAssessment").text(0, "RefNum"), "XR1234");
    const db::Recordset ward = db().query("SELECT RequestNum, RecordStatus FROM station.tbNurseCommunicationFile");
    // The ward line gives up its own number NR1 for that of the assessment, and its status goes
    // from empty to "X".
    EXPECT_EQ(ward.text(0, "RequestNum"), "XR1234");
    EXPECT_EQ(ward.text(0, "RecordStatus"), "X");
    EXPECT_EQ(count("billing.tbPatientCharges"), 0) << "nothing is charged to the account";
    // One report makes two calls. It is the charge slip, opened under XR1234 instead of a C
    // number.
    ASSERT_EQ(sink.calls.size(), 2);
    EXPECT_TRUE(sink.calls[0].startsWith("open ChargeSlip_NewFormat.rpt RADIOLOGY [XR1234|1001|")) << sink.calls[0].toStdString();
    EXPECT_EQ(db().query("SELECT Action FROM build_file.tbLogUserUpdate").text(0, "Action"), "ASSESSMENT ENTRY; HOSPNUM:H1");
}
