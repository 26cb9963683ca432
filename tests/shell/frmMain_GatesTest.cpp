/*
 * Runs the main window's gates against a seeded test database and checks which windows open, how
 * they are filled, which messages appear and which stored procedures are called. A test first
 * scripts the windows and messages it expects through frame(), then calls the gate, so the scripts
 * have to stand before the call. One fixture answers the patient search with a fake searcher,
 * another uses the program's own searcher on the demo data. The tests share global state:
 * core::state(), components::globals() and the windows kept by ui::windows(). The windows outlive
 * a single showing, so they are cleared at the end of a fixture.
 */
#include "billing/frmCancellation.h"
#include "billing/frmClearPatient.h"
#include "billing/frmDischargeNotice.h"
#include "core/State.h"
#include "database/Database.h"
#include "films/frmBorrow.h"
#include "films/frmFilmInventory.h"
#include "films/frmFilmsUsedEntry.h"
#include "films/frmFilmsWasteEntry.h"
#include "lookups/frmRequestFile.h"
#include "lookups/frmRequestMaster.h"
#include "lookups/frmResultsFile.h"
#include "lookups/frmSearchRequest.h"
#include "platform/db/Error.h"
#include "platform/components/Components.h"
#include "lookups/frmPatientListOPD.h"
#include "platform/ui/CommandRegistry.h"
#include "platform/ui/FlexGrid.h"
#include "requests/outpatient/frmOutPatient.h"
#include "security/UserRights.h"
#include "shell/ProgramComponents.h"
#include "shell/frmMain.h"
#include "support/RowsInPlace.h"
#include "support/SessionDatabase.h"
#include "support/SetupRows.h"
#include "support/Staff.h"
#include "support/TestFrame.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <optional>
#include <tuple>

namespace {

// A searcher whose pick list the test answers: the registration it returns, or none.
class FakeSearcher final : public Findora::clsFindora
{
public:
    void Initialize_Classes() override {}
    bool SearchListing(const QString &, int, bool) override { return false; }
    bool PatientListing(const QString &criteria, int searchType, bool viewMode) override
    {
        // Recorded before the check for a missing registration, so a test can read what the gate
        // asked for even when the answer is that nothing was picked.
        asked = {criteria, searchType, viewMode};
        if (!registration)
            return false;
        // The gate gets the picked patient from the base class's Outpatient record, not from the
        // return value. It is a fresh copy at each search, so a test may change registration
        // between two clicks.
        Outpatient = *registration;
        return true;
    }
    bool FileNumFound(const QString &) override { return false; }

    std::optional<Findora::OutpatientRecord> registration;
    std::tuple<QString, int, bool> asked;
};

// A registration of the fixture's patient: hospital number H1, registration 24001OP, charged to
// the company C1, attending doctor D1, film file F-0001 in X-ray.
Findora::OutpatientRecord registration()
{
    Findora::OutpatientRecord r;
    r.Idnumber = "24001OP";
    r.HospitalNumber = "H1";
    // Differs from the hospital number H1, which makes this a company account. The personal
    // account test sets both to H1.
    r.AccountNum = "C1";
    r.LastName = "DELA CRUZ";
    r.FirstName = "JUAN";
    r.MiddleName = "SANTOS";
    r.BirthDate = "05/12/1970";
    r.Age = "53";
    r.Sex = "M";
    // A code, not a text: the gate finds "Married" through the civil status row that the fixture
    // inserts under the same id. BillingDate is left unset in this record, which stands for an
    // open bill.
    r.CivilStatus = "2";
    r.HouseStreet = "12 Mabini St.";
    r.Barangay = "San Roque";
    r.Town = "Marikina";
    r.Province = "Metro Manila";
    r.company = "ACME CORP";
    r.CompanyClassID = "C";
    return r;
}

// Seeds one X-ray department and one registered patient whose keys (24001OP, H1, C1) match
// registration(). The gate takes part of its data from the searcher's record and part from these
// tables, so a key changed in one place must be changed in the other.
class DbGates : public DbSessionTest
{
protected:
    DbGates()
    {
        core::State &s = core::state();
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentGtype = "1";
        // The cancellation fixture saves its user rights under this same employee code, so the two
        // must agree.
        s.session.CurrentUser.employeecode = "E7";
        // Ties department XR to the table tbXRRequest, into which the later tests insert their
        // requests.
        insert("radiology.tbRadiologyRevenues", {{"Gtype", 1}, {"RevenueID", "XR"}, {"RequestTableName", "tbXRRequest"}});
        // The attending doctor comes from this row: the searcher's record built by registration()
        // sets no doctor.
        insert("patient_data.tbOutPatient", {{"IDNum", "24001OP"}, {"HospNum", "H1"}, {"AccountNum", "C1"}, {"DoctorID1", "D1"}});
        insert("build_file.tbCoCompany", {{"CompanyID", "C1"}, {"Company", "ACME CORP"}, {"CompanyClassID", "C"}});
        insert("build_file.tbCoCivilStatus", {{"civilStatusId", "2"}, {"civilStatus", "Married"}});
        insert("build_file.tbCoDoctor", {{"DoctorID", "D1"}, {"Lastname", "PASCUAL"}, {"Firstname", "LOURDES"},
                                         {"Middlename", "RIVERA"}});
        insert("radiology.tbRadioFileNumbers", {{"RevenueID", "XR"}, {"FileNum", "F-0001"}, {"HospNum", "H1"}});
        // The request window the out-patient gate shows sets itself up from the department's setup.
        addSetupRow(db(), "XR");

        auto searcher = std::make_unique<FakeSearcher>();
        searcher->registration = registration();
        // The raw pointer is taken before the next line moves ownership to the globals. The local
        // variable hides the member of the same name, hence the this->.
        this->searcher = searcher.get();
        components::globals().Searcher = std::move(searcher);
        // Switched on after the seeding, so that recording starts with the test's own work.
        db().setRecordCalls(true);
    }
    // Windows are kept between showings, so without this the next test would start with the fields
    // and grids that this one left behind.
    ~DbGates() override { ui::windows().clear(); }

    // Tests set a field through one call and run the gate through another, for example
    // FilmAdjustOrWaste and then AdjustFilms(), so both calls must reach the same kept window.
    frmMain &main() { return ui::form<frmMain>(); }
    std::vector<db::ProcedureCall> callsOf(const QString &procedure)
    {
        // Holds copies in the order the calls were made. Tests rely on that order when they index
        // the result, and the copies stay valid if the recording is cleared.
        std::vector<db::ProcedureCall> found;
        for (const db::ProcedureCall &call : db().calls())
            if (call.name == procedure)
                found.push_back(call);
        return found;
    }
    static QStringList texts(const db::ProcedureCall &call)
    {
        // Turning the arguments into strings lets a whole call be compared with one list. A null
        // argument reads as an empty string here, so the comparison cannot tell the two apart.
        QStringList values;
        for (const QVariant &v : call.arguments)
            values << v.toString();
        return values;
    }

    // Not owned. It points into components::globals().Searcher and dangles as soon as a test
    // resets or replaces that searcher.
    FakeSearcher *searcher = nullptr;
};

// --- The out-patient gate ---

TEST_F(DbGates, OutPatientGateCopiesTheRegistrationIntoTheRequestWindow)
{
    frame().windows.onShow<frmOutPatient>([](frmOutPatient &w) {
        EXPECT_EQ(w.IdNum, "24001OP");
        EXPECT_EQ(w.HospNum, "H1");
        EXPECT_EQ(w.Account, "ACME CORP");
        EXPECT_EQ(w.CompanyClassID, "C");
        // Several texts are built by the gate rather than copied: C1 and ACME CORP give "C1 - ACME
        // CORP", sex M gives "Male" and with age 53 "53/Male", town and province are joined by a
        // comma, and the doctor's middle name RIVERA shrinks to "R." between first and last name.
        const std::pair<QLineEdit *, const char *> boxes[] = {
            {w.txtHospNo, "H1"},
            {w.txtOPDNo, "24001OP"},
            {w.txtSname, "DELA CRUZ"},
            {w.txtFname, "JUAN"},
            {w.txtMname, "SANTOS"},
            {w.txtRoomNo, "OPD"},
            {w.txtBirth, "05/12/1970"},
            {w.txtAge, "53"},
            {w.txtAccountName, "C1 - ACME CORP"},
            {w.txtAccountNum, "C1"},
            {w.txtAccount, "ACME CORP"},
            {w.txtPhilhealth, ""},
            {w.txtGender, "Male"},
            {w.txtCivil, "Married"},
            {w.txtHouse, "12 Mabini St."},
            {w.txtBarangay, "San Roque"},
            {w.txtTown, "Marikina, Metro Manila"},
            {w.txtDoctorID, "D1"},
            {w.txtDoctor, "LOURDES R. PASCUAL"},
            {w.txtFileNumber, "F-0001"},
            {w.txtAgeSex, "53/Male"},
            {w.txtAddress, "12 Mabini St. San Roque Marikina, Metro Manila"},
        };
        // One loop line checks the whole table, so the failure text carries the box's object name
        // to show which entry was wrong.
        for (const auto &[box, text] : boxes)
            EXPECT_EQ(box->text(), QString::fromUtf8(text)) << box->objectName().toStdString() << " " << text;
        EXPECT_EQ(w.lblAccountName->text(), "ACME CORP");
        EXPECT_TRUE(w.optSex[0]->isChecked());
        w.close();
    });
    main().cmdCharge_Click();
    // The gate must pass empty criteria, the out-patient search type and view mode on. The cast
    // gives the expected tuple the same int that the fake stored.
    EXPECT_EQ(searcher->asked, std::make_tuple(QString(), int(Findora::clsFindora::Outpatients), true));
}

// Names kept with a backtick for each apostrophe (the patient's, his company's, his doctor's)
// show in the request window as they were typed. The registration comes as the searcher reads it
// through the connection, as typed; the company and the doctor are read from their records.
TEST_F(DbGates, OutPatientGateShowsStoredNamesAsTyped)
{
    // Changed in the fake's own record, which PatientListing copies at the click, so these edits
    // must come before cmdCharge_Click.
    searcher->registration->LastName = "O'NEIL";
    searcher->registration->FirstName = "D'ARCY";
    db().execute("UPDATE build_file.tbCoCompany SET Company = 'O`HARA CORP' WHERE CompanyID = 'C1'");
    putInPlace(db(), "UPDATE build_file.tbCoDoctor SET Lastname = 'D`SOUZA' WHERE DoctorID = 'D1'");
    frame().windows.onShow<frmOutPatient>([](frmOutPatient &w) {
        // Held as plain QWidget pointers because the list mixes line edits with a label.
        const std::pair<QWidget *, QString> shown[] = {
            {w.txtSname, "O'NEIL"},
            {w.txtFname, "D'ARCY"},
            {w.txtAccountName, "C1 - O'HARA CORP"},
            {w.txtAccount, "O'HARA CORP"},
            {w.lblAccountName, "O'HARA CORP"},
            {w.txtDoctor, "LOURDES R. D'SOUZA"},
        };
        for (const auto &[box, text] : shown) {
            const auto *line = qobject_cast<QLineEdit *>(box);
            // A line edit is tried first and a label is assumed otherwise. Entries must be one of
            // these two, since for another widget the second cast gives null.
            EXPECT_EQ(line ? line->text() : qobject_cast<QLabel *>(box)->text(), text) << box->objectName().toStdString();
        }
        w.close();
    });
    main().cmdCharge_Click();
}

TEST_F(DbGates, OutPatientGateRefusesABillClosedTodayOnly)
{
    // Both dates are derived from the fixed test time, not from the machine's clock, so the result
    // does not depend on the day the test runs.
    const QString today = TestDatabase::FixedNow.date().toString("MM/dd/yyyy");
    const QString yesterday = TestDatabase::FixedNow.date().addDays(-1).toString("MM/dd/yyyy");
    // Three passes: a bill closed today is refused, one closed yesterday is let through, and so is
    // an empty date, which stands for a bill not closed.
    for (const QString &billed : {today, yesterday, QString()}) {
        SCOPED_TRACE(billed.toStdString());
        searcher->registration->BillingDate = billed;
        if (billed == today)
            frame().messages.expect("Cannot post charges because the patient's account has already been closed. \r\n"
                                    "Please contact BILLING DEPARTMENT for further instructions.");
        else
            frame().windows.onShow<frmOutPatient>([](frmOutPatient &w) { w.close(); });
        main().cmdCharge_Click();
        // Checked in each pass, so that an expected window that did not open is reported under the
        // trace of its own date.
        frame().windows.verify();
    }
    const ui::Message &refusal = frame().messages.shown().front();
    EXPECT_EQ(refusal.title, "Closed Bill");
    EXPECT_EQ(refusal.style, ui::Ok | ui::Exclamation);
    // Two showings for three clicks: yesterday's date and the empty one. The refused click must
    // not open the window at all.
    EXPECT_EQ(frame().windows.shown(), QStringList({"frmOutPatient", "frmOutPatient"}));
}

TEST_F(DbGates, OutPatientGateRefusesAPersonalAccountOnlyWithTheSettingOn)
{
    // The account number now equals the hospital number H1, and that equality is what marks a
    // personal account. The same record goes through both passes; only the setting differs.
    searcher->registration->AccountNum = "H1";
    for (const bool block : {false, true}) {
        SCOPED_TRACE(block);
        core::state().ris.RisBlockPersonalAccount = block;
        if (block)
            frame().messages.expect("Patient`s with Personal Account is Not Allowed.\r\n"
                                    "Please Use Cash Assessment Entry Option for this Patient.");
        else
            frame().windows.onShow<frmOutPatient>([](frmOutPatient &w) { w.close(); });
        main().cmdCharge_Click();
        frame().windows.verify();
    }
    // The pass with the setting off must add no message, so exactly one is left, from the second
    // pass.
    ASSERT_EQ(frame().messages.shown().size(), 1u);
    EXPECT_EQ(frame().messages.shown().front().title, "Message");
    EXPECT_EQ(frame().messages.shown().front().style, ui::Ok | ui::Information);
    EXPECT_EQ(frame().windows.shown(), QStringList({"frmOutPatient"}));
}

TEST_F(DbGates, OutPatientGateWithOutsideDoctorsStartsFromDoctorZero)
{
    core::state().setup.SetupOutsideDoctors = true;
    frame().windows.onShow<frmOutPatient>([](frmOutPatient &w) {
        // The patient's row still names D1, so "0" with an empty name shows that the setting wins
        // over the stored doctor.
        EXPECT_EQ(w.txtDoctorID->text(), "0");
        EXPECT_EQ(w.txtDoctor->text(), "");
        w.close();
    });
    main().cmdCharge_Click();   // the registration's doctor D1 is not looked up
}

// The request window stays between showings: the next patient gets his own attending doctor,
// not the code the previous one left in the window.
TEST_F(DbGates, OutPatientGateLooksUpEachPatientsOwnDoctor)
{
    // The second patient differs from the first in registration, hospital number and doctor, but
    // shares company C1, so the doctor is the part of the window under test.
    insert("patient_data.tbOutPatient", {{"IDNum", "24002OP"}, {"HospNum", "H2"}, {"AccountNum", "C1"}, {"DoctorID1", "D2"}});
    insert("build_file.tbCoDoctor", {{"DoctorID", "D2"}, {"Lastname", "SANTOS"}, {"Firstname", "MARIA"}, {"Middlename", "LIM"}});
    struct Case
    {
        const char *idNum;
        const char *hospNum;
        bool outsideDoctors;
        const char *doctorId;
        const char *doctor;
    };
    // The order matters, because the window is kept from one case to the next. D2 must replace D1,
    // the outside doctors setting must replace D2 with "0", and the last case must look up D1
    // again instead of keeping that "0".
    const Case cases[] = {
        {"24001OP", "H1", false, "D1", "LOURDES R. PASCUAL"},
        {"24002OP", "H2", false, "D2", "MARIA L. SANTOS"},
        {"24001OP", "H1", true, "0", ""},
        {"24001OP", "H1", false, "D1", "LOURDES R. PASCUAL"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.idNum) + (c.outsideDoctors ? " outside doctors" : ""));
        core::state().setup.SetupOutsideDoctors = c.outsideDoctors;
        searcher->registration->Idnumber = c.idNum;
        searcher->registration->HospitalNumber = c.hospNum;
        // Filled by the script and compared after the click. If the window does not open, the code
        // stays empty and fails the comparison, since each case expects a non-empty code.
        QString doctorId;
        QString doctor;
        frame().windows.onShow<frmOutPatient>([&](frmOutPatient &w) {
            doctorId = w.txtDoctorID->text();
            doctor = w.txtDoctor->text();
            w.close();
        });
        main().cmdCharge_Click();
        EXPECT_EQ(doctorId, QLatin1String(c.doctorId));
        EXPECT_EQ(doctor, QLatin1String(c.doctor));
    }
}

TEST_F(DbGates, OutPatientGateTakesOnlyACapitalMAsMale)
{
    // The comparison is case-sensitive and has no "unknown" outcome: "M" selects the first option
    // and "Male", while "m", an empty value and "F" all select the second option and "Female".
    for (const char *sex : {"M", "m", "", "F"}) {
        SCOPED_TRACE(sex);
        searcher->registration->Sex = sex;
        const bool male = QLatin1String(sex) == QLatin1String("M");
        frame().windows.onShow<frmOutPatient>([male](frmOutPatient &w) {
            EXPECT_EQ(w.optSex[male ? 0 : 1]->isChecked(), true);
            EXPECT_EQ(w.txtGender->text(), male ? "Male" : "Female");
            w.close();
        });
        main().cmdCharge_Click();
    }
}

TEST_F(DbGates, OutPatientGateStopsQuietlyWhenNothingIsPicked)
{
    // With no registration the fake returns false, as when the user leaves the pick list. The gate
    // must take that as a normal end, with neither a window nor a message.
    searcher->registration.reset();
    main().cmdCharge_Click();
    EXPECT_TRUE(frame().windows.shown().isEmpty());
    EXPECT_TRUE(frame().messages.shown().empty());
}

TEST_F(DbGates, OutPatientGateReportsAnyFailureAsTheSearchersError)
{
    // No searcher: the start-up never made it.
    components::globals().Searcher.reset();
    // Answers Cancel to a box that offers OK and Cancel. The quit check at the end of the test
    // also covers this answer: it must not end the program.
    frame().messages.expect("Searcher DLL(Codivo.dll) error: The component Findora.clsFindora has not been created.",
                            ui::Answer::Cancel);
    main().cmdCharge_Click();
    EXPECT_EQ(frame().messages.shown().back().title, "Vezarorizi Ruzader Azaduz");
    EXPECT_EQ(frame().messages.shown().back().style, ui::OkCancel | ui::Critical);

    // A look-up failing half-way: the window keeps what was filled and is not shown.
    components::globals().Searcher = std::make_unique<FakeSearcher>();
    // The fixture's searcher pointer went with the old object, so the new one is reached through
    // its owner.
    static_cast<FakeSearcher &>(*components::globals().Searcher).registration = registration();
    // Makes the civil status look-up fail while the tables for the other look-ups are still there,
    // so the failure comes in the middle of filling the window.
    db().execute("DROP TABLE build_file.tbCoCivilStatus");
    // Gives just the opening of the message, because what follows is the database's own error
    // text.
    frame().messages.expect("Searcher DLL(Codivo.dll) error: ");
    main().cmdCharge_Click();
    // The account number is filled before the civil status is looked up, so it survives the
    // failure. Moving that look-up ahead of the account in the gate would break this check.
    EXPECT_EQ(ui::form<frmOutPatient>().txtAccountNum->text(), "C1");
    EXPECT_TRUE(frame().windows.shown().isEmpty());
    EXPECT_FALSE(frame().quit.quitCalled());
}

// --- The film gate ---

// The user picks patient H1, then request R1.
void pickRequest()
{
    // Scripts the two pick windows in the order the gate opens them. Valid tells the gate that
    // something was picked and ResultCode carries the key: the hospital number from the first
    // window, the request number from the second. A script that just closes the window stands for
    // no pick.
    frame().windows.onShow<frmRequestMaster>([](frmRequestMaster &w) {
        w.Valid = true;
        w.ResultCode = "H1";
        w.close();
    });
    frame().windows.onShow<frmRequestFile>([](frmRequestFile &w) {
        w.Valid = true;
        w.ResultCode = "R1";
        w.close();
    });
}

// The film windows record their own counts: after a save the main window sends nothing.
TEST_F(DbGates, FilmAdjustmentOpensTheFilmsUsedWindowAndSendsNothingItself)
{
    // Mode 1 asks a question first: Yes leads to the films used window, No to the films wasted
    // window. Mode 2 goes straight to the film inventory.
    main().FilmAdjustOrWaste = 1;
    pickRequest();
    frame().messages.expect("Adjust Films Used?", ui::Answer::Yes);
    frame().windows.onShow<frmFilmsUsedEntry>([](frmFilmsUsedEntry &w) {
        EXPECT_EQ(w.RequestNum, "R1");
        w.Valid = true;          // as a save leaves it
        // A count other than zero, so that the main window would have something to send if it
        // still posted after the film window closed.
        w.Film1 = 1;
        w.close();
    });
    main().AdjustFilms();

    const ui::Message &question = frame().messages.shown().front();
    EXPECT_EQ(question.title, "FilmsUsed/Waste Update");
    // The second button, No, is the default, so pressing Enter without reading leads to the films
    // wasted window.
    EXPECT_EQ(question.style, ui::YesNo | ui::Question | ui::DefaultButton2);
    EXPECT_TRUE(callsOf("radiology.spRadio_UpdateFilmsUsed").empty());
    EXPECT_TRUE(callsOf("radiology.spRadio_UpdateFilmsUsed_Waste").empty());
}

TEST_F(DbGates, FilmGatePostsNothingWithoutASave)
{
    // The script is a function because its windows and messages must be queued just before its own
    // case runs. Queued together, the cases would take each other's answers.
    struct Case
    {
        const char *name;
        qint16 mode;
        std::function<void()> script;
    };
    const Case cases[] = {
        {"no request picked", 1,
         [] { frame().windows.onShow<frmRequestMaster>([](frmRequestMaster &w) { w.close(); }); }},
        {"films used closed without saving", 1,
         [] {
             pickRequest();
             frame().messages.expect("Adjust Films Used?", ui::Answer::Yes);
             frame().windows.onShow<frmFilmsUsedEntry>([](frmFilmsUsedEntry &w) { w.close(); });
         }},
        {"answered No: the films wasted window", 1,
         [] {
             pickRequest();
             frame().messages.expect("Adjust Films Used?", ui::Answer::No);
             frame().windows.onShow<frmFilmsWasteEntry>([](frmFilmsWasteEntry &w) {
                 EXPECT_EQ(w.RequestNum, "R1");
                 w.close();
             });
         }},
        {"inventory closed without saving", 2,
         [] {
             pickRequest();
             frame().windows.onShow<frmFilmInventory>([](frmFilmInventory &w) { w.close(); });
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        main().FilmAdjustOrWaste = c.mode;
        c.script();
        main().AdjustFilms();
        // Both checks belong to the single case: a window or message that was scripted but not
        // used would otherwise be left for the next case.
        frame().windows.verify();
        frame().messages.verify();
        // Recorded calls are not cleared between cases, so an empty list here also covers the
        // cases before it.
        EXPECT_TRUE(callsOf("radiology.spRadio_UpdateFilmsUsed").empty());
        EXPECT_TRUE(callsOf("radiology.spRadio_UpdateFilmsUsed_Waste").empty());
    }
}

// The film inventory records the films itself: whatever it leaves behind, the main window
// sends nothing after it.
TEST_F(DbGates, FilmInventoryOpensTheWindowForTheRequestAndSendsNothingItself)
{
    main().FilmAdjustOrWaste = 2;
    pickRequest();
    frame().windows.onShow<frmFilmInventory>([](frmFilmInventory &w) {
        EXPECT_EQ(w.RequestNum, "R1");
        // The trailing space is part of the title the window is expected to have.
        EXPECT_EQ(w.windowTitle(), "Film Inventory ");
        w.Valid = true;          // as a save leaves it
        w.Film2 = 3;
        w.close();
    });
    main().AdjustFilms();
    EXPECT_TRUE(callsOf("radiology.spRadio_UpdateFilmsUsed").empty());
    EXPECT_TRUE(callsOf("radiology.spRadio_UpdateFilmsUsed_Waste").empty());
}

// --- The cancellation gate ---

class DbCancellationGate : public DbGates
{
protected:
    // Runs after the base constructor, which has already set the department and employee that
    // these rows refer to. Both requests lie on one charge slip, C0001X, so a search by slip lists
    // two lines to mark. The department code starts empty so that tests can see the gate fill it.
    DbCancellationGate()
    {
        for (const char *request : {"R1", "R2"})
            insert("radiology.tbXRRequest", {{"RequestNum", request}, {"RevenueID", "XR"}, {"RefNum", "C0001X"}, {"HospNum", "H1"},
                                             {"IDNum", "24001OP"}, {"ItemID", "XR001"}, {"Status", "X"}});
        insert("build_file.tbCoRevenueCode", {{"RevenueID", "XR"}, {"DepartmentCode", ""}});
        // The list puts a bar before each right, so this grants 15 and 29, the pair needed to
        // cancel.
        rights("|15|29");
    }
    // E7's saved rights, and the main window's commands loaded from them.
    void rights(const QString &list)
    {
        // The old rights go first, so a shorter list really takes rights away. The reload must
        // come last, because the commands are set from what is saved at that moment.
        putInPlace(db(), "DELETE FROM radiology.tbRadioUserRights WHERE EmployeeID = 'E7'");
        staff::saveRights(db(), "E7", list);
        ModFunc::LoadUserRights();
    }

    // The user finds nothing by the empty number, lists the charge slip in the request dialog,
    // marks R2 and R1 and confirms R1.
    static void pickRequests()
    {
        frame().windows.onShow<frmSearchRequest>([](frmSearchRequest &w) {
            EXPECT_TRUE(w.CancelMode);
            EXPECT_EQ(w.FormTitle, "Request Cancellation");
            EXPECT_EQ(w.txtSearch->text(), "");
            // Switches the search to the charge slip. In the recorded calls this shows as search
            // type "2", against "0" for the empty search when the dialog opens.
            w.cmbSearch->setCurrentIndex(1);
            w.txtSearch->setText(QStringLiteral("C0001X"));
            w.cmdSearch_Click();
            // Row 0 is the heading, so rows 1 and 2 hold R1 and R2. They are marked from the
            // bottom up on purpose: the gate still has to receive "R1|R2", which is grid order,
            // not click order. The row left current is 1, so R1 is the request confirmed.
            for (const int row : {2, 1}) {
                w.grdTable->setRow(row);
                w.grdTable_Click();
            }
            w.cmdSelect_Click();
        });
    }
    QString departmentCode() { return db().query("SELECT DepartmentCode FROM build_file.tbCoRevenueCode").text(0, "DepartmentCode"); }
};

TEST_F(DbCancellationGate, OpensTheCancellationWindowWhileTheBillIsOpen)
{
    pickRequests();
    frame().windows.onShow<frmCancellation>([](frmCancellation &w) {
        EXPECT_EQ(w.RequestNum, "R1");
        EXPECT_EQ(w.chargeslip, "C0001X");
        EXPECT_EQ(w.RequestNums, "R1|R2");
        // The window reads the slip and the picked numbers from this shared handover, so they must
        // be in place before it is shown.
        EXPECT_EQ(core::state().handover.CancelRefNum, "C0001X");
        EXPECT_EQ(core::state().handover.CancelRequestNums, "R1|R2");
        // The window loaded the two picked lines of the department's slip.
        EXPECT_EQ(w.Label6->text(), "Request Cancellation - Per Item");
        EXPECT_EQ(w.lineCount(), 2);
        EXPECT_EQ(w.txtCSlip->text(), "C0001X");
        EXPECT_TRUE(w.cmdSave->isEnabled());
        w.close();
    });
    main().OpenRequestCancellation();
    // The code was empty, and the gate has filled it with the department's own revenue ID.
    EXPECT_EQ(departmentCode(), "XR");
    const auto searches = callsOf("radiology.spRadio_SearchRequestCancel_New");
    // The three searches are the empty one on opening the dialog, the one by charge slip, and a
    // last one by request number for the confirmed R1.
    ASSERT_EQ(searches.size(), 3u);
    EXPECT_EQ(texts(searches[0]), QStringList({"0", "XR", ""}));
    EXPECT_EQ(texts(searches[1]), QStringList({"2", "XR", "C0001X"}));
    EXPECT_EQ(texts(searches[2]), QStringList({"0", "XR", "R1"}));
}

TEST_F(DbCancellationGate, RefusesABilledPatientAfterSettingTheDepartmentCode)
{
    struct Case
    {
        const char *name;
        const char *table;
        demo::Row closing;
    };
    // An empty table name means the case is made by setting the registration's BillingDate.
    // Otherwise the closing row is inserted into the named table.
    const Case cases[] = {
        {"registration billed", "", {}},
        {"account closed with a balance", "patient_data.tbAccountBalance", {{"IDNum", "24001OP"}, {"HospNum", "H1"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied in each pass, so that the XR found afterwards was written by this pass and not
        // by the one before.
        db().execute("UPDATE build_file.tbCoRevenueCode SET DepartmentCode = NULL");
        if (*c.table)
            insert(c.table, c.closing);
        else
            db().execute("UPDATE patient_data.tbOutPatient SET BillingDate = :billed", {{":billed", TestDatabase::FixedNow}});
        pickRequests();
        frame().messages.expect("Cannot be cancelled patient is already billed/discharged");
        main().OpenRequestCancellation();
        frame().messages.verify();
        EXPECT_EQ(frame().messages.shown().back().style, ui::Ok | ui::Critical);
        EXPECT_EQ(frame().messages.shown().back().title, "Vezarorizi Ruzader Azaduz");
        EXPECT_EQ(departmentCode(), "XR");
        // The refusal comes after the gate has put the slip into the cancellation window but
        // before it fills the handover, which therefore stays empty, and the window is not shown.
        EXPECT_EQ(ui::form<frmCancellation>().chargeslip, "C0001X");
        EXPECT_EQ(core::state().handover.CancelRefNum, "");
        // Opens the bill again so that the second case is refused by the account balance alone.
        // The balance row itself is not removed, so a case added after that one would be refused
        // by it too.
        db().execute("UPDATE patient_data.tbOutPatient SET BillingDate = NULL");
    }
    EXPECT_FALSE(frame().windows.shown().contains("frmCancellation"));
}

// Right 15 gives the command; cancelling needs 29 as well, and a billed patient is refused at
// the gate whatever the rights.
TEST_F(DbCancellationGate, WhatEachHolderOfTheCancellationRightsMayDo)
{
    // The outcomes follow the way through the program: the command is disabled; the gate shows the
    // billed message and opens nothing; the window opens with a message and saving disabled; or
    // the window opens with saving enabled.
    enum Outcome { NoCommand, GateRefuses, WindowRefuses, MayCancel };
    struct Case { const char *rights; bool billed; Outcome outcome; };
    // The first row has the bill open, the second has it closed, with the same four sets of
    // rights. Just the pair 15 and 29 with an open bill may cancel, and without 15 the bill makes
    // no difference.
    const Case cases[] = {
        {"|15", false, WindowRefuses}, {"|29", false, NoCommand}, {"|15|29", false, MayCancel}, {"", false, NoCommand},
        {"|15", true, GateRefuses},    {"|29", true, NoCommand},  {"|15|29", true, GateRefuses}, {"", true, NoCommand},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.billed ? "billed, rights " : "open, rights ") + c.rights);
        rights(c.rights);
        db().execute("UPDATE patient_data.tbOutPatient SET BillingDate = :billed",
                     {{":billed", c.billed ? QVariant(TestDatabase::FixedNow) : QVariant()}});
        const bool command = ui::commands().isEnabled("frmMain.btnCancellation");
        EXPECT_EQ(command, c.outcome != NoCommand);
        // The button and the menu entry are two ways to the same gate, so they must be enabled and
        // disabled together.
        EXPECT_EQ(ui::commands().isEnabled("frmMain.mnuRequestCancellation"), command);
        if (!command)
            continue;
        pickRequests();
        // Has three states: empty when the window did not open, false when it opened with saving
        // disabled, true when saving is possible. The two checks after the call tell them apart.
        std::optional<bool> proceed;
        if (c.outcome != GateRefuses)
            frame().windows.onShow<frmCancellation>([&proceed](frmCancellation &w) {
                proceed = w.cmdSave->isEnabled();
                w.close();
            });
        if (c.outcome == GateRefuses)
            frame().messages.expect("Cannot be cancelled patient is already billed/discharged");
        if (c.outcome == WindowRefuses)
            frame().messages.expect("You do not have right to cancel request! Please notify IT Department.");
        main().OpenRequestCancellation();
        frame().messages.verify();
        EXPECT_EQ(proceed.has_value(), c.outcome != GateRefuses);
        EXPECT_EQ(proceed.value_or(false), c.outcome == MayCancel);
        // The next case changes the rights, and a window set up under the old ones must not be
        // carried into it.
        ui::windows().clear();
    }
}

TEST_F(DbCancellationGate, SearchClosedWithoutAPickChangesNothing)
{
    frame().windows.onShow<frmSearchRequest>([](frmSearchRequest &w) { w.close(); });
    main().OpenRequestCancellation();
    // Still empty: the gate writes the department code only after a request has been picked.
    EXPECT_EQ(departmentCode(), "");
    EXPECT_EQ(frame().windows.shown(), QStringList({"frmSearchRequest"}));
}

TEST_F(DbCancellationGate, KeepsADepartmentCodeAlreadySet)
{
    // The gate fills in an empty code but must leave an existing one alone, even if it differs
    // from the revenue ID XR.
    db().execute("UPDATE build_file.tbCoRevenueCode SET DepartmentCode = 'IMG'");
    pickRequests();
    frame().windows.onShow<frmCancellation>([](frmCancellation &w) { w.close(); });
    main().OpenRequestCancellation();
    EXPECT_EQ(departmentCode(), "IMG");
}

TEST_F(DbCancellationGate, OnlyRequestsThatMayStillBeCancelledAreFound)
{
    struct Case
    {
        const char *status;
        const char *mark;
        bool found;
    };
    // A request is found with status X or Y and an empty swfin. Status V rules it out, and so does
    // the mark C, even when the status is X.
    const Case cases[] = {{"X", "", true}, {"Y", "", true}, {"V", "", false}, {"X", "C", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.status) + "/" + c.mark);
        db().execute("UPDATE radiology.tbXRRequest SET Status = :status, swfin = :mark",
                     {{":status", c.status}, {":mark", c.mark}});
        // Calls the procedure directly, without the dialog. Type "0" searches by request number,
        // so R1 gives one row or none, although the update above changed R2 as well.
        const db::Recordset rs = db().call("radiology.spRadio_SearchRequestCancel_New", {"0", "XR", "R1"});
        EXPECT_EQ(rs.count(), c.found ? 1 : 0);
        if (c.found) {
            EXPECT_EQ(rs.text(0, "RefNum"), "C0001X");
            EXPECT_EQ(rs.text(0, "IdNum"), "24001OP");
        }
    }
}

// --- Folder lending, the formatted-result inquiry and the discharge gate ---

TEST_F(DbGates, FolderLendingOpensForThePickedRequest)
{
    insert("radiology.tbXRRequest", {{"RequestNum", "R1"}, {"HospNum", "H1"}, {"IDNum", "24001OP"}, {"RevenueID", "XR"}});
    pickRequest();
    frame().windows.onShow<frmBorrow>([](frmBorrow &w) {
        EXPECT_EQ(w.RequestNum, "R1");
        EXPECT_EQ(w.txtIDNum->text(), "24001OP");
        w.close();
    });
    main().OpenBorrow();

    // The second round picks no patient, so the lending window must not open and its count stays
    // at one.
    frame().windows.onShow<frmRequestMaster>([](frmRequestMaster &w) { w.close(); });
    main().OpenBorrow();
    EXPECT_EQ(frame().windows.shown().count("frmBorrow"), 1);
}

TEST_F(DbGates, FormattedResultInquiryReadsTheFormatOfThePickedResult)
{
    // The format is reached in steps: request R1 names item XR001, and the exam listing gives that
    // item the form CHEST. A result row for the request and department must exist too, or the
    // answer is empty.
    insert("radiology.tbXRRequest", {{"RequestNum", "R1"}, {"RevenueID", "XR"}, {"HospNum", "H1"}, {"ItemID", "XR001"}});
    insert("radiology.tbBillExamListing", {{"RevenueID", "XR"}, {"ItemID", "XR001"}, {"FORMTYPE", "CHEST"}});
    insert("radiology.tbRadiologyResults", {{"RequestNum", "R1"}, {"RevenueID", "XR"}, {"HospNum", "H1"}});

    EXPECT_EQ(main().GetResultFormat("R1"), "CHEST");
    EXPECT_EQ(main().GetResultFormat("R2"), "");          // no result
    core::state().department.CurrentRevenueID = "CT";     // the result is X-ray's
    EXPECT_EQ(main().GetResultFormat("R1"), "");
    core::state().department.CurrentRevenueID = "XR";

    // Drops the calls made by the direct look-ups above, so the single call counted below belongs
    // to the inquiry.
    db().clearCalls();
    frame().windows.onShow<frmRequestMaster>([](frmRequestMaster &w) {
        EXPECT_EQ(w.SearchCriteria, "");
        w.Valid = true;
        w.ResultCode = "H1";
        w.close();
    });
    frame().windows.onShow<frmResultsFile>([](frmResultsFile &w) {
        w.Valid = true;
        w.ResultCode = "R1";
        w.close();
    });
    main().OpenFormattedResultInquiry();
    const auto calls = callsOf("radiology.spRadio_GetResultFormat");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(texts(calls[0]), QStringList({"R1", "XR"}));
}

TEST_F(DbGates, DischargeGateOpensTheClearanceOnlyForASelectedPatient)
{
    // Started by hand so that the check inside the list's script proves the gate stopped it. An
    // idle timer would pass that check without proving anything.
    main().tmrNotice->start();
    frame().windows.onShow<frmDischargeNotice>([this](frmDischargeNotice &w) {
        EXPECT_FALSE(main().tmrNotice->isActive());   // no notice poll behind the list
        w.Valid = true;
        // The gate hands this number on to the clearance window, which opens just because Valid is
        // set. The second round leaves Valid alone, and there the list is the last window shown.
        w.IdNum = "2400001";
        w.close();
    });
    frame().windows.onShow<frmClearPatient>([](frmClearPatient &w) {
        EXPECT_EQ(w.IdNum, "2400001");
        w.close();
    });
    main().OpenDischargeNotices();

    frame().windows.onShow<frmDischargeNotice>([](frmDischargeNotice &w) { w.close(); });
    main().OpenDischargeNotices();
    EXPECT_EQ(frame().windows.shown(), QStringList({"frmDischargeNotice", "frmClearPatient", "frmDischargeNotice"}));
}

// The demo hospital: the program's own searcher finds its registrations through the registered
// out-patient list, and the gate opens the request window for an open bill and refuses the one
// closed today.
class DbDemoGates : public DbSessionTest
{
protected:
    // The order matters: the factory is set before it is asked for a searcher, and the searcher is
    // initialized before use. The searcher gets the department through its own RevenueID, besides
    // the one in the shared state.
    DbDemoGates()
        : DbSessionTest(TestDatabase::Contents::Demo)
    {
        core::state().department.CurrentRevenueID = "XR";
        components::setFactory(&shell::programFactory());
        components::globals().Searcher = components::factory().createFindora();
        components::globals().Searcher->Initialize_Classes();
        components::globals().Searcher->RevenueID = "XR";
    }
    ~DbDemoGates() override { ui::windows().clear(); }
    frmMain &main() { return ui::form<frmMain>(); }
};

TEST_F(DbDemoGates, OutPatientGateOnTheDemoHospital)
{
    // The script runs later, when the gate opens the list, so the number is captured by value as a
    // pointer. That holds because the callers pass string literals.
    const auto pick = [](const char *idNum) {
        frame().windows.onShow<frmPatientListOPD>([idNum](frmPatientListOPD &list) {
            EXPECT_EQ(list.windowTitle(), "Registered Outpatients");
            list.cmbSearch->setCurrentIndex(1);
            list.txtSearch->setText(idNum);
            list.FillGrid();
            // Two rows are the heading and one match, so selecting row 1 is certain to take the
            // registration searched for.
            ASSERT_EQ(list.grdTable->Rows(), 2);
            ASSERT_EQ(list.grdTable->TextMatrix(1, 1), idNum);
            list.grdTable->setRow(1);
            list.cmdSelect_Click();
        });
    };
    pick("24201OP");
    frame().windows.onShow<frmOutPatient>([](frmOutPatient &w) {
        EXPECT_EQ(w.txtSname->text(), "TOLENTINO");
        EXPECT_EQ(w.txtAccountName->text(), "C101 - METRO LOGISTICS INC.");
        EXPECT_EQ(w.txtCivil->text(), "Married");
        EXPECT_EQ(w.txtDoctor->text(), "LOURDES R. PASCUAL");
        EXPECT_EQ(w.txtFileNumber->text(), "X-000201");
        EXPECT_EQ(w.txtAddress->text(), "45 Mabini St. San Roque Marikina, Metro Manila");
        w.close();
    });
    main().cmdCharge_Click();

    // No request window is scripted for this pick or the next, since the gate must stop at its
    // message. This one has its bill closed today; the last is stopped by the personal account
    // setting, which is switched on just before it.
    pick("24202OP");
    frame().messages.expect("Cannot post charges because the patient's account has already been closed.");
    main().cmdCharge_Click();

    core::state().ris.RisBlockPersonalAccount = true;
    pick("24203OP");
    frame().messages.expect("Patient`s with Personal Account is Not Allowed.");
    main().cmdCharge_Click();
}

// The boxes the window fills show the start of their text, not its end: a long account name or
// address reads from its first letter, and so does every other filled box too narrow for its text.
TEST_F(DbDemoGates, TheOutPatientWindowsFilledBoxesShowTheirStart)
{
    frame().windows.onShow<frmPatientListOPD>([](frmPatientListOPD &list) {
        list.cmbSearch->setCurrentIndex(1);
        list.txtSearch->setText(QStringLiteral("24201OP"));
        list.FillGrid();
        ASSERT_EQ(list.grdTable->Rows(), 2);
        list.grdTable->setRow(1);
        list.cmdSelect_Click();
    });
    frame().windows.onShow<frmOutPatient>([](frmOutPatient &w) {
        // Lets the pending layout and paint events run first, since the boxes have their real
        // widths only after that and the measurements below depend on them.
        QApplication::processEvents();
        // Compares the width of the text in pixels with the room inside the box's frame. A box
        // that shows its whole text proves nothing about where it starts.
        const auto narrow = [](const QLineEdit *box) {
            return box->fontMetrics().horizontalAdvance(box->displayText()) > box->contentsRect().width();
        };
        // Too narrow for them on the tests' screen.
        for (QLineEdit *box : {w.txtAccountName, w.txtAddress}) {
            // An assertion, because the cursor check means something only while the text does not
            // fit.
            ASSERT_TRUE(narrow(box)) << box->objectName().toStdString();
            EXPECT_EQ(box->cursorPosition(), 0) << box->objectName().toStdString();
        }
        // Leaves out the box with the focus, where the cursor may stand elsewhere, and the line
        // edits that live inside spin boxes.
        for (QLineEdit *box : w.findChildren<QLineEdit *>())
            if (!box->hasFocus() && !qobject_cast<QAbstractSpinBox *>(box->parentWidget()) && narrow(box))
                EXPECT_EQ(box->cursorPosition(), 0) << box->objectName().toStdString();
        // Filled again while the window shows, a box still reads from its start.
        w.txtAddress->setText(QStringLiteral("45 Mabini St. San Roque Marikina, Metro Manila, Philippines 1800"));
        // QLineEdit::setText leaves the cursor at the end by itself, so position 0 shows that the
        // box is moved back to its start after a later fill as well.
        EXPECT_EQ(w.txtAddress->cursorPosition(), 0);
        w.close();
    });
    main().cmdCharge_Click();
}

// The searcher reads the session's connection at each search, so a log-off and a log-in (a new
// connection) leave it working.
TEST_F(DbDemoGates, OutPatientGateStillFindsAfterTheConnectionIsReplaced)
{
    // Takes the first registration the list shows when it opens, without searching, so there must
    // be at least one row below the heading. It queues both windows of one successful pass and has
    // to be called before each such click.
    const auto pickFirst = [] {
        frame().windows.onShow<frmPatientListOPD>([](frmPatientListOPD &list) {
            ASSERT_GT(list.grdTable->Rows(), 1);
            list.grdTable->setRow(1);
            list.cmdSelect_Click();
        });
        frame().windows.onShow<frmOutPatient>([](frmOutPatient &w) { w.close(); });
    };
    pickFirst();
    main().cmdCharge_Click();

    db::Connection *previous = core::state().session.CurrentUser.SQLConnection;
    // Stands for the time between log-off and log-in. A searcher that had kept the connection for
    // itself would still find patients here, and the expected error would not come.
    core::state().session.CurrentUser.SQLConnection = nullptr;
    frame().messages.expect("Searcher DLL(Codivo.dll) error: ");
    main().cmdCharge_Click();

    core::state().session.CurrentUser.SQLConnection = previous;
    pickFirst();
    main().cmdCharge_Click();
    // Two windows for each successful click and none for the one in between, which fails before
    // the list is shown.
    EXPECT_EQ(frame().windows.shown(), QStringList({"frmPatientListOPD", "frmOutPatient", "frmPatientListOPD", "frmOutPatient"}));
}

} // namespace

// A gate whose database fails reports the error and the program goes on.
TEST(Gates, AFailingGateIsReportedAndTheProgramGoesOn)
{
    // Runs without a database fixture, so no session connection is set up here and no fixture
    // destructor clears the windows. The test does that itself at the end, after the last use of
    // this reference.
    frmMain &main = ui::form<frmMain>();
    main.FilmAdjustOrWaste = 2;
    // The patient is chosen; the requests file then fails to read without a session connection,
    // which the error boundary tells as a server that cannot be reached.
    frame().windows.onShow<frmRequestMaster>([](frmRequestMaster &w) {
        w.Valid = true;
        w.ResultCode = "H1";
        w.close();
    });
    frame().messages.expect(db::Error::unreachableText());
    main.AdjustFilms();
    EXPECT_FALSE(frame().quit.quitCalled());
    ui::windows().clear();
}
