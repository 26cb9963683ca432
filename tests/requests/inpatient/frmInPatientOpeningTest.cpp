/*
 * Drives the in-patient request window against a seeded test database through its three ways in:
 * empty, from the ward queue and from a booking. One fixture lays down patients, ward lines, a
 * booking and prices, then sets the session state and look-up components, which are global, and
 * two helpers imitate the openers. The tests work the window's boxes, grid and click handlers,
 * then check the cells, the stored rows and the recorded procedure calls. Expected messages and
 * handlers for windows that will open must be registered on the test frame before the action that
 * triggers them.
 */
#include "requests/inpatient/frmInPatient.h"

#include "billing/frmCdfViewing.h"
#include "films/frmFilms.h"
#include "lookups/clsVodorAzivoz.h"
#include "lookups/frmPatientListOPD.h"
#include "lookups/frmSOP.h"
#include "pricing/ChargeLineLayout.h"
#include "pricing/PricingEngine.h"
#include "requests/shared/ClinicalInformation.h"
#include "scheduling/frmScheduling.h"
#include "core/State.h"
#include "core/UserDepartments.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/Components.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridEditor.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using F = pricing::ChargeField;

namespace {

// X-ray (STAT "*" 0.25, a portable surcharge of 1.5 times the price) with the doctor-fee code MD; employee E1; doctors
// D2 and D4. Admitted: 1001 DELA ROSA (class C room, attending D2, clinical notes), 1002
// DELA PAZ (no attending doctor), 1003 DELGADO (account closed). 1001 has two open X-ray ward
// lines (a STAT one from the ICU on a portable request) and a booking.
class DbInPatientWindow : public DbSessionTest
{
protected:
    DbInPatientWindow()
    {
        // The amounts expected in the tests rest on these figures. With PMarkUp 1.5 a portable
        // line gains one and a half times its price, so 450.00 becomes 450.00 + 675.00 = 1125.00.
        rows::addDepartment(db(), {.gtype = 2, .revenueId = "XR", .form = "XRAY",
                                   .setup = {{"Markup", 0.25}, {"MarkUpOperator", "*"}, {"PMarkUp", 1.5},
                                             {"Operator", "*"}, {"BeyondRegHrsFrom", "17:00:00"},
                                             {"BeyondRegHrsTo", "07:00:00"}}});
        const demo::Row active{{"RecordStatus", "A"}, {"risactive", "1"}};
        rows::addRevenueCode(db(), {.revenueId = "XR", .name = "X-RAY", .departmentCode = "XR", .more = active});
        // The fee code is filed under the X-ray department too, so a doctor's line can be typed
        // into the same request as an exam.
        rows::addRevenueCode(db(), {.revenueId = "MD", .name = "DOCTOR'S FEE", .departmentCode = "XR", .more = active});
        rows::addEmployee(db(), {.code = "E1"});
        rows::addDoctor(db(), {.doctorId = "D2", .lastName = "SANTOS", .firstName = "JOSE", .middleName = "CRUZ"});
        rows::addDoctor(db(), {.doctorId = "D4", .lastName = "REYES", .firstName = "ANA"});
        // The three admissions share this room. Its class C is the one class the exam rates below
        // are given for, so a typed XR001 is priced at 495.00.
        insert("build_file.tbCoRoom", {{"RoomID", "S301"}, {"RoomClassID", "C"}, {"stationID", "3S"}});
        insert("build_file.tbCoXrayExam", {{"XrayExamID", "XR001"}, {"XrayExam", "CHEST PA"}});
        insert("build_file.tbCoXrayExam", {{"XrayExamID", "XR002"}, {"XrayExam", "SKULL APL"}});
        // The list price of XR001 is 495 while its ward line below carries 450. The difference
        // shows whether a price came from the ward's request or from the price list.
        for (const auto &[code, name, rate] : {std::tuple{"XR001", "CHEST PA", 495.0}, {"XR002", "SKULL APL", 700.0}})
            rows::addExam(db(), {.itemId = code, .description = name, .rates = {{'C', pesos(rate)}},
                                 .more = {{"OpenQuantity", "1"}, {"FixRate", "N"}}});
        // The surnames are chosen for the look-up: "DELA" begins the first two but not DELGADO, so
        // it gives exactly two matches, while each full surname gives one.
        const struct { const char *hospNum, *last, *first; } people[] = {
            {"H1", "DELA ROSA", "JUAN"}, {"H2", "DELA PAZ", "MARIA"}, {"H3", "DELGADO", "PEDRO"}};
        for (const auto &p : people)
            rows::addPatient(db(), {.hospNum = p.hospNum, .lastName = p.last, .firstName = p.first,
                                    .middleName = "CRUZ", .more = {{"Sex", p.hospNum == QLatin1String("H2") ? "F" : "M"},
                                                                   {"Town", "MALOLOS"}, {"Province", "BULACAN"}}});
        // The empty ImagingReason lets the ward line's own reason step in, and the apostrophe in
        // SurgicalReason is there to be turned into a backtick.
        rows::addAdmission(db(), {.idNum = "1001", .hospNum = "H1", .roomId = "S301", .accountNum = "H1",
                                  .attendingDoctor = "D2",
                                  .more = {{"AdmDiagnosis", "PNEUMONIA"}, {"ImagingReason", ""},
                                           {"SurgicalReason", "Appendectomy at '09"}}});
        // Without an attending doctor the look-up shows "0" as the doctor's code and leaves the
        // name empty.
        rows::addAdmission(db(), {.idNum = "1002", .hospNum = "H2", .roomId = "S301", .accountNum = "H2"});
        // A billing date is what marks this account as closed; the other two admissions have none.
        rows::addAdmission(db(), {.idNum = "1003", .hospNum = "H3", .roomId = "S301", .accountNum = "H3",
                                  .more = {{"BillingDate", QDateTime(QDate(2026, 12, 1), QTime(8, 0))}}});
        // Two lines of one request that differ in exam, amount, STAT flag and station. No ID is
        // given here, so a test that needs the key reads it back from the table. The requesting
        // doctor is D4, not the attending D2, which shows where the window took its doctor from.
        insert("station.tbNurseCommunicationFile",
               {{"RequestNum", "NR1"}, {"IDNum", "1001"}, {"ItemID", "XR001"}, {"RevenueID", "XR"}, {"RecordStatus", ""},
                {"Amount", pesos(450)}, {"Stat", "N"}, {"StationID", "3S"}, {"NurseID", "N7"}, {"DoctorID", "D4"},
                {"isPortable", 1}, {"Quantity", 1}, {"Reason", "Nurse's reason"}});
        insert("station.tbNurseCommunicationFile",
               {{"RequestNum", "NR1"}, {"IDNum", "1001"}, {"ItemID", "XR002"}, {"RevenueID", "XR"}, {"RecordStatus", ""},
                {"Amount", pesos(700)}, {"Stat", "Y"}, {"StationID", "ICU"}, {"NurseID", "N7"}, {"DoctorID", "D4"},
                {"isPortable", 1}, {"Quantity", 1}});
        // The booking names D2 and request SC1, against D4 and NR1 on the ward lines, so a test
        // can tell which of the two requests was loaded for the same admission.
        insert("radiology.tbRadioSchedule", {{"RevenueID", "XR"}, {"IDNum", "1001"}, {"HospNum", "H1"},
                                             {"ExamCode", "XR002"}, {"DoctorID", "D2"}, {"Status", ""},
                                             {"RequestNum", "SC1"}, {"isPortable", 1}});

        // Recording is switched on after the rows above are in, so the seeding stays out of the
        // calls the tests look through.
        db().setRecordCalls(true);
        // Both look-up components are pointed at this test's database. They sit in global state,
        // so every test puts in fresh ones, and a test may remove one to provoke a failure.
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
        ModFunc::LoadUserDepartments(true);
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentForm = "XRAY";
        s.department.CurrentDepartmentGtype = "2";
        s.hospital.SiteCode = "MNL";
    }
    // The windows are held globally and would outlast the test. This body runs before the base
    // fixture is torn down, so they go first.
    ~DbInPatientWindow() override { ui::windows().clear(); }

    // While the window is open each call gives the same one, which cell() and the tests rely on.
    // After a close the next call gives a window with nothing left over from the last opening.
    frmInPatient &window() { return ui::form<frmInPatient>(); }
    // Finds the column through the pricing engine's layout, so a test names a field and does not
    // depend on its position. Row 0 holds the headings; the first line is row 1.
    QString cell(int row, F field) { return window().grdTable->TextMatrix(row, window().engine().layout().column(field)); }
    int wardLineCount(const char *status)
    {
        return int(db().query("SELECT COUNT(*) AS n FROM station.tbNurseCommunicationFile WHERE RecordStatus = :s",
                              {{":s", QString::fromLatin1(status)}})
                       .integer(0, "n"));
    }

    // As the ward queue opens the window: the properties; with the header, the load step at
    // its first touch of a box, the header and the pricing calls.
    void openAsWardQueue(bool fillHeader, const QString &item = "XR001")
    {
        frmInPatient &w = window();
        // The request kind, admission number and item must be set before Form_Load, which uses
        // them to choose and fetch the request.
        w.setNursingRequest(true);
        w.setIdNum("1001");
        w.setItemID(item);
        // Stopping here leaves the load step to the showing of the window, the other order in
        // which an opening can happen.
        if (!fillHeader)
            return;
        // The load step runs before any box is filled, and the pricing and clinical calls come
        // last because they work on the lines and patient already in place.
        w.Form_Load();
        w.txtHospNo->setText("H1");
        w.txtAdmNo->setText("1001");
        w.txtSname->setText("DELA ROSA");
        w.txtRoomNo->setText("S301");
        w.pickPatient("1001", "H1");
        w.ValidateStat();
        w.ComputeTotal();
        w.GetDiagnosis();
    }
    void openAsScheduler(bool fillHeader)
    {
        frmInPatient &w = window();
        w.setSchedRequest(true);
        w.setIdNum("1001");
        // The scheduler names no item; the booking is found by admission number and department.
        w.setItemID(QString());
        if (!fillHeader)
            return;
        w.Form_Load();
        w.txtHospNo->setText("H1");
        w.txtAdmNo->setText("1001");
        w.txtSname->setText("DELA ROSA");
        w.txtRoomNo->setText("S301");
        w.pickPatient("1001", "H1");
        w.ComputeTotal();
    }
    // The user-action log of a session logged in as E1.
    void logIn()
    {
        // The login row has to exist before its sequence can be read back. Taking the highest
        // number picks the row just added, and the session then points at it.
        insert("radiology.tbRadiology_UserLogin", {{"EmployeeID", "E1"}, {"Remarks", "LogIn:"}});
        core::state().session.LoginSequence =
            db().query("SELECT MAX(LogSequence) AS seq FROM radiology.tbRadiology_UserLogin").integer(0, "seq");
    }
    QString logLines() { return db().query("SELECT Remarks FROM radiology.tbRadiology_UserLogin").text(0, "Remarks"); }
};

} // namespace

// The three ways in, the load step run by the opener before it fills the header or by the
// showing: which request comes in and the window's marks.
TEST_F(DbInPatientWindow, EachOpeningLoadsItsRequestOnce)
{
    enum class Mode { Empty, Ward, Scheduled };
    const struct Case {
        Mode mode;
        bool fillHeader;
        QString procedure;
        int lines;
        QString requestNum;
        QString doctorID;
        bool portable;
        bool stat;
    } cases[] = {
        {Mode::Empty, false, "", 0, "", "", false, false},
        {Mode::Ward, true, "radiology.spRadio_NurseRequestByIdNum_AllSecs", 1, "NR1", "D4", true, false},
        {Mode::Ward, false, "radiology.spRadio_NurseRequestByIdNum_AllSecs", 1, "NR1", "D4", true, false},
        {Mode::Scheduled, true, "radiology.spRadio_SchedRequestByIdNum_AllSecs", 0, "SC1", "D2", true, false},
        {Mode::Scheduled, false, "radiology.spRadio_SchedRequestByIdNum_AllSecs", 0, "SC1", "D2", true, false},
    };
    for (const Case &c : cases) {
        // The trace number joins the mode and the header flag: 11 is a ward request with its
        // header filled, 20 a booking without.
        SCOPED_TRACE(int(c.mode) * 10 + int(c.fillHeader));
        // The recorded calls are emptied for each case; otherwise the ward procedure of one case
        // would be counted again in the next.
        db().clearCalls();
        frmInPatient &w = window();
        if (c.mode == Mode::Ward)
            openAsWardQueue(c.fillHeader);
        else if (c.mode == Mode::Scheduled)
            openAsScheduler(c.fillHeader);
        // The handler is registered first because showModal runs it while the window is up. Its
        // close() at the end is what lets showModal return.
        frame().windows.onShow<frmInPatient>([&](frmInPatient &shown) {
            EXPECT_FALSE(shown.firstActivation()) << "the showing consumed it";
            // The load step brings in the request but not the patient header, so without an opener
            // filling it the admission number stays empty even though request and doctor are
            // there.
            EXPECT_EQ(shown.txtAdmNo->text(), c.fillHeader ? "1001" : "");
            EXPECT_EQ(shown.loadedRequestNum(), c.requestNum);
            EXPECT_EQ(shown.txtDoctorID->text(), c.mode == Mode::Empty ? "" : c.doctorID);
            EXPECT_EQ(shown.chkPortable->isChecked(), c.portable);
            EXPECT_FALSE(shown.cmdSendPayment->isVisible());
            shown.close();
        });
        ui::showModal(w);
        int calls = 0;
        for (const auto &call : db().calls())
            calls += call.name == c.procedure ? 1 : 0;
        // With a filled header the opener has already run Form_Load, and the showing must not
        // fetch again; without one, the showing makes the single call. An empty window asks for no
        // request, so its count is 0.
        EXPECT_EQ(calls, c.procedure.isEmpty() ? 0 : 1) << "one load step per opening";
        if (c.mode == Mode::Ward) {
            const auto found = std::find_if(db().calls().begin(), db().calls().end(),
                                            [&](const auto &k) { return k.name == c.procedure; });
            // The iterator is dereferenced next, so the test has to stop here if the call was not
            // recorded.
            ASSERT_NE(found, db().calls().end());
            const auto &call = *found;
            EXPECT_EQ(call.arguments.at(0).toString(), "1001");
            EXPECT_EQ(call.arguments.at(2).toString(), "XR");
            EXPECT_EQ(call.arguments.at(3).toString(), "XR001");
        }
    }
}

// A ward request's lines land by position, priced, with the nurse, the request number and the
// ward key where the save and the surcharges read them; Portable re-prices them.
TEST_F(DbInPatientWindow, AWardRequestLoadsItsLinesPriced)
{
    core::state().ris.RisPackageModule = true;     // every line of the admission, whatever the item
    openAsWardQueue(true);
    frmInPatient &w = window();
    // The heading row plus both ward lines; with the module switch off, an opening for XR001 is
    // asked for by that item.
    ASSERT_EQ(w.grdTable->Rows(), 3);
    EXPECT_EQ(w.grdTable->TextMatrix(0, 2), "Code") << "the headers stay";
    EXPECT_EQ(cell(1, F::Department), "XR");
    EXPECT_EQ(cell(1, F::Code), "XR001");
    EXPECT_EQ(cell(1, F::Description), "CHEST PA");
    // The ward's own amount is kept as the price, not the 495.00 of the price list.
    EXPECT_EQ(cell(1, F::Price), "450.00");
    EXPECT_EQ(cell(1, F::Quantity), "1");
    // The nurse's code travels in the classification column of a ward line.
    EXPECT_EQ(cell(1, F::Classification), "N7");
    EXPECT_EQ(cell(1, F::RequestNum), "NR1");
    EXPECT_EQ(cell(2, F::StatFlag), "Y");
    // The operator and the rate of the department's setup joined in one text, the rate 0.25
    // written without its leading zero.
    EXPECT_EQ(cell(2, F::RequestType), "* .25") << "a STAT line carries the STAT surcharge";
    const QString key = db().query("SELECT ID FROM station.tbNurseCommunicationFile WHERE ItemID = 'XR001'").text(0, "ID");
    EXPECT_EQ(w.grdTable->TextMatrix(1, 10), key) << "the ward line's key";
    EXPECT_EQ(w.txtDoctor->text(), "REYES, ANA");
    // Portable ticked from the request: every line carries the portable surcharge.
    EXPECT_TRUE(w.chkPortable->isChecked());
    // 450.00 plus 1.5 times 450.00 is 1125.00. Unticking below must return to 450.00, which shows
    // that the surcharge is worked out from the price and not from the last amount.
    EXPECT_EQ(cell(1, F::Amount), "1125.00");
    EXPECT_EQ(w.txtTotal->text().isEmpty(), false);
    w.chkPortable->setChecked(false);
    EXPECT_EQ(cell(1, F::Amount), "450.00");
    // The ward line's reason, apostrophes as backticks.
    EXPECT_EQ(w.txtReason->toPlainText(), "Nurse`s reason");
    EXPECT_EQ(w.txtBriefKo->toPlainText(), "Appendectomy at `09");
    EXPECT_EQ(w.txtDiagnosis->toPlainText(), "PNEUMONIA");
}

TEST_F(DbInPatientWindow, ARequestNotFoundSaysSoAndSkipsTheRestOfTheLoadStep)
{
    const struct Case {
        bool ward;
        QString message;
    } cases[] = {
        {true, "There was a problem retrieving data. (RADIOLOGY..spRadio_NurseRequestByIdNum_AllSecs "
               "'1002','0','XR','XR001') Please contact IT Department."},
        {false, "There was a problem retrieving request data. (RADIOLOGY..spRadio_SchedRequestByIdNum_AllSecs "
                "'1002','0','XR'). Please contact IT Department."},
    };
    // A login row is in place so that the check for a missing "Open In-Patient" entry has a log to
    // look in.
    logIn();
    for (const Case &c : cases) {
        frmInPatient &w = window();
        c.ward ? w.setNursingRequest(true) : w.setSchedRequest(true);
        // Admission 1002 has neither ward lines nor a booking, so both kinds of request come back
        // empty. The message quotes the arguments of the call, and the booking's has no item among
        // them.
        w.setIdNum("1002");
        w.setItemID("XR001");
        frame().messages.expect(c.message);
        w.Form_Load();
        EXPECT_EQ(w.grdTable->TextMatrix(1, 2), "");
        EXPECT_EQ(w.txtDiagnosis->toPlainText(), "") << "no clinical look-up";
        EXPECT_FALSE(logLines().contains("Open In-Patient")) << logLines().toStdString();
        w.close();
    }
}

// A ward request, then an empty window: nothing of the first shows in the second.
TEST_F(DbInPatientWindow, EachOpeningStartsClean)
{
    openAsWardQueue(true);
    frmInPatient &w = window();
    // The loaded line is not a STAT one, so the box is ticked by hand to have something that the
    // next opening must clear.
    w.chkStat->setChecked(true);
    ASSERT_EQ(w.txtDiagnosis->toPlainText(), "PNEUMONIA");
    w.close();
    // The admission number stays for the windows that read it.
    EXPECT_EQ(core::state().handover.InPatientIdNum, "1001");

    frmInPatient &next = window();
    // Nothing shows this window, so the load step is called directly.
    next.Form_Load();
    next.ValidateStat();
    EXPECT_EQ(next.loadedRequestNum(), "");
    EXPECT_EQ(next.txtAdmNo->text(), "");
    EXPECT_EQ(next.txtReason->toPlainText(), "");
    EXPECT_EQ(next.txtDiagnosis->toPlainText(), "") << "the previous patient's diagnosis";
    EXPECT_EQ(next.wardLineReason(), "");
    EXPECT_FALSE(next.chkStat->isChecked());
    EXPECT_FALSE(next.nursingRequest());
    // An empty window names the department as its request's.
    EXPECT_EQ(core::state().handover.PendingRequestRevenueID, "XR");
}

// The surname look-up: one match fills the header, several open the pick list, none or a
// closed account stop.
TEST_F(DbInPatientWindow, TheSurnameFindsTheAdmittedPatient)
{
    const struct Case {
        QString surname;
        // The number counts patients from 0, below the heading. For "DELA" 0 takes the first one
        // listed, DELA PAZ; for "NOBODY" 5 lies past the end, so the handler closes the list
        // without choosing.
        int pick;                 // row picked in the list; -1: no list
        QString idNum;
        QString doctorID;
        QString doctor;
        QString message;
        bool closes;
    } cases[] = {
        {"DELGADO", -1, "1003", "0", "",
         "Cannot post charges. The patient's account has been already closed. Please contact billing for further "
         "instructions.",
         true},
        {"DELA ROSA", -1, "1001", "D2", "SANTOS, JOSE CRUZ", "", false},
        {"DELA", 0, "1002", "0", "", "", false},
        {"NOBODY", 5, "", "", "", "Enter a Valid Patient!", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.surname.toStdString());
        frmInPatient &w = window();
        w.Form_Load();
        if (c.pick >= 0)
            frame().windows.onShow<frmPatientListOPD>([&](frmPatientListOPD &list) {
                // Row 0 is the list's heading.
                if (c.pick + 1 < list.grdTable->Rows()) {
                    list.grdTable->setRow(c.pick + 1);
                    list.cmdSelect_Click();
                } else {
                    list.cmdClose->click();
                }
            });
        // Only the closed account and the unknown surname bring up a message, so it is announced
        // just for those cases.
        if (!c.message.isEmpty())
            frame().messages.expect(c.message);
        w.txtSname->setText(c.surname);
        w.txtSname_Validate();
        // For the closed account the header is already filled with 1003 when the message comes;
        // the window closes after that.
        EXPECT_EQ(w.txtAdmNo->text(), c.idNum);
        EXPECT_EQ(w.txtDoctorID->text(), c.doctorID);
        EXPECT_EQ(w.txtDoctor->text(), c.doctor);
        if (c.idNum == "1001") {
            EXPECT_EQ(w.txtSname->text(), "DELA ROSA");
            EXPECT_EQ(w.txtTown->text(), "MALOLOS, BULACAN");
            EXPECT_EQ(w.txtGender->text(), "Male");
            EXPECT_TRUE(w.optSex[0]->isChecked());
            EXPECT_EQ(w.accountText(), "H1 ");
            EXPECT_EQ(w.txtDiagnosis->toPlainText(), "PNEUMONIA");
        }
        if (c.idNum == "1002") {
            EXPECT_EQ(w.txtGender->text(), "Female");
        }
        // The window closes itself for a closed account and stays open after a failed look-up, so
        // that another surname can be tried.
        EXPECT_EQ(w.loaded(), !c.closes);
        w.close();
        // Checked inside the loop so that a pick list expected for one surname is not carried over
        // to the next.
        frame().windows.verify();
    }
}

TEST_F(DbInPatientWindow, ASearcherFailureIsNamed)
{
    // With the component gone the look-up has to end in a message naming it and leave the header
    // empty.
    components::globals().Searcher.reset();
    frmInPatient &w = window();
    w.Form_Load();
    frame().messages.expect("Cant retrieve admission patientlist. The component Findora.clsFindora has not been "
                            "created.(Findora.dll)");
    w.txtSname->setText("DELA");
    w.txtSname_Validate();
    EXPECT_EQ(w.txtAdmNo->text(), "");
}

// A double click on a ward line cancels it at the ward and closes; only in a ward request.
TEST_F(DbInPatientWindow, ADoubleClickRevokesTheWardLine)
{
    openAsWardQueue(true);
    frmInPatient &w = window();
    w.grdTable->setRow(1);
    // Answering No must leave the stored line as it was; the second double click on the same row
    // then answers Yes.
    frame().messages.expect("Do you want to cancel request?", ui::Answer::No);
    w.grdTable_DblClick();
    EXPECT_EQ(wardLineCount("R"), 0);
    frame().messages.expect("Do you want to cancel request?", ui::Answer::Yes);
    w.grdTable_DblClick();
    // Only the line under the cursor is marked "R". Its sister line XR002 of the same request
    // stays open, so the count is 1 and not 2.
    EXPECT_EQ(wardLineCount("R"), 1);
    const auto revoke = *std::find_if(db().calls().begin(), db().calls().end(), [](const auto &k) {
        return k.name == QLatin1String("radiology.spRadio_RevokedStatusNurse");
    });
    EXPECT_EQ(revoke.arguments.at(0).toString(), "XR");
    EXPECT_EQ(revoke.arguments.at(1).toString(), "XR001");
    EXPECT_EQ(revoke.arguments.at(2).toString(), "1001");

    // An empty window: nothing.
    frmInPatient &empty = window();
    // Without the ward flag the double click asks nothing, so no message is announced and the
    // count stays at 1.
    empty.Form_Load();
    empty.grdTable_DblClick();
    EXPECT_EQ(wardLineCount("R"), 1);
}

// "Schedule Exam" hands the patient and the first line to the scheduler; SOP and CDF open.
TEST_F(DbInPatientWindow, TheWindowsCommandsOpenTheirWindows)
{
    openAsScheduler(true);
    frmInPatient &w = window();
    w.txtHouse->setText("12 MABINI");
    w.txtBarangay->setText("SAN ISIDRO");
    w.txtTown->setText("MALOLOS");
    // Columns 2 and 3 hold the code and description; the scheduler takes its exam from this first
    // line.
    w.grdTable->setTextMatrix(1, 2, "XR002");
    w.grdTable->setTextMatrix(1, 3, "SKULL APL");
    frame().windows.onShow<frmScheduling>([](frmScheduling &s) {
        EXPECT_TRUE(s.PendingRequest);
        EXPECT_EQ(s.txtIdNum->text(), "1001");
        // The address is put together from the three boxes filled above, joined by commas.
        EXPECT_EQ(s.txtAddress->text(), "12 MABINI, SAN ISIDRO, MALOLOS");
        EXPECT_EQ(s.txtExamID->text(), "XR002");
        EXPECT_EQ(s.txtExam->text(), "SKULL APL");
        // The doctor comes from the loaded booking.
        EXPECT_EQ(s.txtDoctorID->text(), "D2");
        s.close();
    });
    w.ScheduleExam_Click();
    frame().windows.onShow<frmCdfViewing>([](frmCdfViewing &cdf) {
        EXPECT_EQ(cdf.CDFBalance, Money());
        cdf.close();
    });
    w.cmdCDF_Click();
    frame().windows.onShow<frmSOP>([](frmSOP &sop) { sop.close(); });
    w.Label12_Click();
    w.txtHospNo->clear();
    w.Label12_Click();      // no patient: nothing
    // The list has one frmSOP although the label was clicked twice: without a hospital number the
    // second click opens nothing.
    EXPECT_EQ(frame().windows.shown(), QStringList({"frmScheduling", "frmCdfViewing", "frmSOP"}));
}

// The clinical look-up of both windows: the in-patient one with the ward fallback, the
// out-patient one by its own columns.
TEST_F(DbInPatientWindow, TheClinicalLookUpFillsTheBoxes)
{
    // The surgical reason is left out on purpose, so the look-up has nothing to replace the brief
    // with and "kept" must survive.
    rows::addOutPatient(db(), {.idNum = "24001OP", .hospNum = "H2",
                               .more = {{"ChiefComplaint", "COUGH"}, {"ImagingReason", "r/o TB"}}});
    const struct Case {
        const ClinicalVariant *variant;
        QString number;
        QString handed;
        bool nursing;
        QString reasonTyped;
        QString diagnosis, reason, brief;
    } cases[] = {
        // Ward request without an imaging reason: the ward line's, apostrophes turned.
        {&ClinicalVariant::inPatient(), "1001", "", true, "", "PNEUMONIA", "Nurse`s reason", "Appendectomy at `09"},
        // Not a ward request: the typed reason stays.
        {&ClinicalVariant::inPatient(), "1001", "", false, "typed", "PNEUMONIA", "typed", "Appendectomy at `09"},
        // An empty box: the number this opening was handed.
        {&ClinicalVariant::inPatient(), "", "1001", false, "", "PNEUMONIA", "", "Appendectomy at `09"},
        // The out-patient copy: the chief complaint, the reason; an empty surgical reason keeps
        // the box.
        {&ClinicalVariant::outPatient(), "24001OP", "1001", false, "", "COUGH", "r/o TB", "kept"},
        {&ClinicalVariant::outPatient(), "", "1001", false, "", "", "", "kept"},
    };
    for (const Case &c : cases) {
        ClinicalInformation info;
        // The handed number counts only for the in-patient variant with an empty box. The
        // out-patient variant ignores it, so its last case finds nothing and every box keeps what
        // it had.
        info.number = c.number;
        info.handedNumber = c.handed;
        info.revenueID = "XR";
        info.itemID = "XR001";
        info.nursingRequest = c.nursing;
        info.reason = c.reasonTyped;
        info.brief = "kept";
        db().clearCalls();
        GetDiagnosis(*c.variant, info);
        EXPECT_EQ(info.diagnosis, c.diagnosis);
        EXPECT_EQ(info.reason, c.reason);
        EXPECT_EQ(info.brief, c.brief);
    }
    // What is typed goes with backticks.
    ClinicalInformation typed;
    typed.number = "1001";
    // The blanks around the text test the trimming, the apostrophe its replacement: " it's " is
    // sent as "it`s".
    typed.reason = " it's ";
    typed.brief = "o'clock";
    GetDiagnosis(ClinicalVariant::inPatient(), typed);
    EXPECT_EQ(db().calls().back().arguments.at(2).toString(), "it`s");
    EXPECT_EQ(db().calls().back().arguments.at(3).toString(), "o`clock");
}

// End to end: an empty window, the patient by surname, an exam typed by its code, a doctor-fee
// line, Portable; Exit writes the two log lines.
TEST_F(DbInPatientWindow, AnExamCodeTypedInAnEmptyWindowIsFound)
{
    // The department left by an earlier request is cleared, so the window has to start without
    // one.
    core::state().handover.PendingRequestRevenueID.clear();
    frmInPatient &w = window();
    w.Form_Load();
    w.txtSname->setText("DELA ROSA");
    w.txtSname_Validate();
    ASSERT_EQ(w.txtAdmNo->text(), "1001");
    // Types as a user would: the old text is selected so that the keys replace it, and Enter
    // commits. With an empty text no key is sent, so Enter confirms what the box already offers.
    auto type = [&](const QString &text) {
        ASSERT_FALSE(w.txtEntry->isHidden());
        w.txtEntry->selectAll();
        QTest::keyClicks(w.txtEntry, text);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
    };
    // Entry starts in the department column of the first line. From here each Enter moves to the
    // next cell by itself, so the order of the type() calls is the order of the columns.
    w.grdTable->setRow(1);
    w.grdTable->setCol(1);
    w.grdTable_EnterCell();
    type("XR");
    type("XR001");
    EXPECT_EQ(cell(1, F::Description), "CHEST PA");
    EXPECT_EQ(w.txtTotal->text(), "495.00");
    type("");       // price kept
    type("1");
    type("MD");
    type("D2");
    type("300");
    EXPECT_EQ(w.txtTotal->text(), "795.00");
    w.chkPortable->setChecked(true);
    // 495.00 plus 1.5 times 495.00, that is 742.50, gives 1237.50.
    EXPECT_EQ(cell(1, F::Amount), "1237.50");
    EXPECT_EQ(cell(2, F::Amount), "300.00") << "a doctor's fee takes no portable surcharge";
    // The typed lines are unsaved, so leaving asks first; Yes is needed for the window to close.
    frame().messages.expect("Data is not saved. Abandon current entry?", ui::Answer::Yes);
    w.cmdClose_Click();
    EXPECT_FALSE(w.loaded());
}

// The films button: the line's counts to the dialog, rounded as whole counts, and back.
TEST_F(DbInPatientWindow, TheFilmsOfALineGoToTheDialogAndBack)
{
    // Seven active sizes, one for each film column of the grid, with codes running in the same
    // order.
    for (const char *code : {"1", "2", "3", "4", "5", "6", "7"})
        insert("radiology.tbBuildFilms", {{"GType", "2"}, {"Code", code}, {"Description", QStringLiteral("SIZE %1").arg(code)},
                                          {"Active", 1}, {"revenue", "XR"}});
    frmInPatient &w = window();
    w.Form_Load();
    const auto column = [&](F f) { return w.engine().layout().column(f); };
    // The halves show how the rounding goes: to the even neighbour, so 2.5 becomes 2 and 3.5
    // becomes 4. Rounding halves up would give 3 for the first.
    w.grdTable->setTextMatrix(1, column(F::Film2), "2.5");
    w.grdTable->setTextMatrix(1, column(F::Film3), "3.5");
    w.grdTable->setTextMatrix(1, column(F::Film7), "1");
    w.grdTable->setRow(1);
    // The button works on the line under the cursor, so row and column are set before the click.
    w.grdTable->setCol(column(F::FilmEntry));
    frame().windows.onShow<frmFilms>([](frmFilms &films) {
        EXPECT_EQ(films.Film[0], 0);
        EXPECT_EQ(films.Film[1], 2);
        EXPECT_EQ(films.Film[2], 4);
        EXPECT_EQ(films.Film[6], 1);
        // Row 0 is the heading, so row 4 is the fourth size and its 3 must come back in Film4.
        films.grdTable->setTextMatrix(4, 2, "3");
        films.close();
    });
    w.cmdFilm_Click();
    QStringList counts;
    for (F f : {F::Film1, F::Film2, F::Film3, F::Film4, F::Film5, F::Film6, F::Film7})
        counts << w.grdTable->TextMatrix(1, column(f));
    // The dialog's whole counts replace what the line held, so the 2.5 comes back as 2 and columns
    // that were blank come back as 0.
    EXPECT_EQ(counts, QStringList({"0", "2", "4", "3", "0", "0", "1"}));
    EXPECT_NE(std::pair(w.grdTable->Row(), w.grdTable->Col()), std::pair(1, column(F::FilmEntry)))
        << "the cursor moved on";
}
