/*
 * Drives the in-patient request window against a seeded database and checks the panels around its
 * grid: the doctor look-up, the file number box, the technologist list and the e-mail boxes. The
 * fixture seeds the rows first, then the shared components and session state the window works
 * with. open() loads the window and picks a patient, after which a test works the controls and
 * reads back boxes or tables. A message must be queued with expect() before the action that raises
 * it. Windows are held outside the fixture and have to be cleared after a test.
 */
#include "requests/inpatient/frmInPatient.h"

#include "lookups/clsVodorAzivoz.h"
#include "core/State.h"
#include "core/UserDepartments.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/Components.h"
#include "platform/ui/FlexGrid.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// X-ray with its file-number counter at 1234 behind "XR-" and the HMO code "H"; doctor D2;
// admitted: 1001 SANTOS (charged to an HMO) and 1002 LIM (personal account); SANTOS holds the
// number XR-0007 (control number 7). Two technologists.
class DbInPatientPanels : public DbSessionTest
{
protected:
    DbInPatientPanels()
    {
        rows::addDepartment(db(), {.gtype = 2, .revenueId = "XR", .form = "XRAY",
                                   .setup = {{"FileNumber", "1234"}, {"FileNoPrefix", "XR-"}, {"HMOFileNum", "H"},
                                             {"Markup", 0.25}, {"MarkUpOperator", "*"}, {"BeyondRegHrsFrom", "17:00:00"},
                                             {"BeyondRegHrsTo", "07:00:00"}}});
        rows::addRevenueCode(db(), {.revenueId = "XR", .name = "X-RAY", .departmentCode = "XR",
                                    .more = {{"RecordStatus", "A"}, {"risactive", "1"}}});
        rows::addEmployee(db(), {.code = "E1"});
        rows::addDoctor(db(), {.doctorId = "D2", .lastName = "SANTOS", .firstName = "JOSE", .middleName = "CRUZ"});
        insert("build_file.tbCoCompany", {{"CompanyID", "HMO1"}, {"Company", "CARE HMO"}, {"CompanyClassID", "P"}});
        rows::addPatient(db(), {.hospNum = "H1", .lastName = "SANTOS", .firstName = "ANA", .middleName = "REY"});
        rows::addPatient(db(), {.hospNum = "H2", .lastName = "LIM", .firstName = "BEN"});
        rows::addAdmission(db(), {.idNum = "1001", .hospNum = "H1", .accountNum = "HMO1"});
        rows::addAdmission(db(), {.idNum = "1002", .hospNum = "H2", .accountNum = "H2"});
        // ControlNum 7 is the base for a computer generated number: the next one is 7 + 1 = 8,
        // shown as "0000000008" when the clerk answers Yes in the test for leaving the box.
        insert("radiology.tbRadioFileNumbers", {{"RevenueID", "XR"}, {"FileNum", "XR-0007"}, {"HospNum", "H1"},
                                                {"LastName", "SANTOS"}, {"FirstName", "ANA"}, {"MiddleName", "REY"},
                                                {"ControlNum", 7}});
        for (const auto &[id, last] : {std::pair{"4001", "AQUINO"}, {"4002", "BAUTISTA"}})
            insert("password.tbPasswordMain", {{"EmployeeID", id}, {"LastName", last}, {"FirstName", "RIA"}, {"RadTech", "Y"}});
        auto search = std::make_unique<Searchlet::CodeSearch>();
        search->Connection = components::ConnectionSource(&db());
        // Ownership passes to the globals here, so the local pointer is empty afterwards; the
        // connection has to be set before this move.
        components::globals().CodeSearch = std::move(search);
        auto searcher = std::make_unique<clsVodorAzivoz>();
        searcher->Initialize_Classes();
        searcher->InitConnection = &db();
        components::globals().Searcher = std::move(searcher);
        core::State &s = core::state();
        // The employee code is in place before the departments are loaded, and the current
        // department is set by hand after that load.
        s.session.CurrentUser.employeecode = "E1";
        s.session.UserEmployeeCode = "E1";
        ModFunc::LoadUserDepartments(true);
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentForm = "XRAY";
        s.department.CurrentDepartmentGtype = "2";
        s.hospital.SiteCode = "JQ";
        s.ris.RisUseFileNumber = true;
        // This is the same "H" as in the department's setup row; it ends up behind the number of
        // an HMO patient, as in XR-1235H.
        s.setup.SetupHMOFileNum = "H";
        s.setup.SetupVelmoraFileNum = "V";
    }
    // ui::form keeps its window beyond one test, so without this the next test could be handed
    // this one. The body of this destructor runs before the base class is torn down, so the
    // windows go while the session database still stands.
    ~DbInPatientPanels() override { ui::windows().clear(); }

    // The window loaded with a patient in its header.
    frmInPatient &open(const QString &idNum, const QString &hospNum)
    {
        frmInPatient &w = ui::form<frmInPatient>();
        // The load comes before the header is filled, and pickPatient comes last, with the boxes
        // already holding the patient.
        w.Form_Load();
        w.txtAdmNo->setText(idNum);
        w.txtHospNo->setText(hospNum);
        w.txtSname->setText(hospNum == QLatin1String("H1") ? "SANTOS" : "LIM");
        w.txtFname->setText("ANA");
        w.pickPatient(idNum, hospNum);
        return w;
    }
    // The value is read as text, so tests compare it with "1234" and not with a number.
    QString counter() { return db().query("SELECT FileNumber FROM radiology.tbRadioSetup").text(0, "FileNumber"); }
    qint64 numbersOf(const char *hospNum)
    {
        return db().query("SELECT COUNT(*) AS n FROM radiology.tbRadioFileNumbers WHERE HospNum = :h", {{":h", hospNum}})
            .integer(0, "n");
    }
};

} // namespace

TEST_F(DbInPatientPanels, TheDoctorButtonFillsTheNameAsLastFirstMiddle)
{
    frmInPatient &w = open("1001", "H1");
    // The spaces around the code are deliberate: the click has to trim them before the look-up and
    // write the bare code back.
    w.txtDoctorID->setText(" D2 ");
    w.cmdDoctor->click();
    EXPECT_EQ(w.txtDoctorID->text(), "D2");
    EXPECT_EQ(w.txtDoctor->text(), "SANTOS, JOSE CRUZ");
}

TEST_F(DbInPatientPanels, NewProposesPrefixNextNumberAndTheHmoCodeBehind)
{
    struct Case { const char *idNum; const char *hospNum; const char *number; };
    // The counter stands at 1234, so both proposals are "XR-" followed by 1234 + 1 = 1235.
    // Admission 1001 is charged to the company HMO1 and gets "H" behind it; 1002 is charged to its
    // own hospital number H2 and gets nothing.
    const Case cases[] = {{"1001", "H1", "XR-1235H"}, {"1002", "H2", "XR-1235"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.idNum);
        frmInPatient &w = open(c.idNum, c.hospNum);
        w.CmdNewFileNo->click();
        EXPECT_EQ(w.txtFileNumber->text(), c.number);
        EXPECT_TRUE(w.cmdSaveFileNum->isEnabled());
        // Closing ends the case, so the next patient starts from a newly loaded window and not
        // from the number proposed here.
        w.close();
    }
    // New only proposes. Two proposals leave the stored counter at 1234, which is also why both
    // cases could get 1235; the counter moves on Save.
    EXPECT_EQ(counter(), "1234");
}

TEST_F(DbInPatientPanels, ADepartmentWithoutACounterAsksToGenerateANumber)
{
    frmInPatient &w = open("1002", "H2");
    // The department changes after the window has loaded, so the click has to go by the current
    // state. No setup row was seeded for "CT", hence no counter to count from.
    core::state().department.CurrentRevenueID = "CT";
    frame().messages.expect("Do you want to generate a new File Number?", ui::Answer::No);
    frame().messages.expect("User cancelled the transaction!");
    w.CmdNewFileNo->click();
    // After a plain No the box stays empty and the button can be used again, which the second half
    // of the test needs for its own click.
    EXPECT_EQ(w.txtFileNumber->text(), "");
    EXPECT_TRUE(w.CmdNewFileNo->isEnabled());

    // Yes asks again while no number comes; the second No ends it, and "*New" stays disabled.
    frame().messages.expect("Do you want to generate a new File Number?", ui::Answer::Yes);
    frame().messages.expect("Do you want to generate a new File Number?", ui::Answer::No);
    frame().messages.expect("User cancelled the transaction!");
    w.CmdNewFileNo->click();
    EXPECT_FALSE(w.CmdNewFileNo->isEnabled());
    EXPECT_TRUE(w.cmdSaveFileNum->isEnabled());
}

TEST_F(DbInPatientPanels, LeavingTheBoxWithAnotherPatientsNumberAsks)
{
    // asked says whether the question must come, answer is the reply given to it, and box is the
    // text left in the file number box afterwards.
    struct Case { const char *hospNum; bool asked; ui::Answer answer; const char *box; };
    const Case cases[] = {
        {"H1", false, ui::Answer::Ok, "XR-0007"},           // his own number
        {"H2", true, ui::Answer::Yes, "0000000008"},
        {"H2", true, ui::Answer::No, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        frmInPatient &w = open(c.hospNum == QLatin1String("H1") ? "1001" : "1002", c.hospNum);
        // XR-0007 belongs to H1. For H1 it stands without a question; for H2 the question names
        // the owner, and Yes swaps in the generated number while No empties the box.
        QTest::keyClicks(w.txtFileNumber, "XR-0007");
        if (c.asked)
            frame().messages.expect("The File Num. XR-0007 is assigned to SANTOS, ANA REY. Do you want to use a computer "
                                    "generated number?",
                                    c.answer);
        // The event is sent straight to the box, so the check runs without depending on which
        // widget really has the focus.
        QFocusEvent leaving(QEvent::FocusOut);
        QCoreApplication::sendEvent(w.txtFileNumber, &leaving);
        EXPECT_EQ(w.txtFileNumber->text(), c.box);
        // Verifying inside the loop settles this case's question before the next case queues its
        // own.
        frame().messages.verify();
        w.close();
    }
}

TEST_F(DbInPatientPanels, SaveStoresTheNumberOnceAndMovesTheCounter)
{
    frmInPatient &w = open("1002", "H2");
    // An empty box and one with nothing but spaces must be refused alike, and the count after the
    // loop shows that neither stored a row.
    for (const char *empty : {"", "   "}) {
        w.txtFileNumber->setText(empty);
        frame().messages.expect("No file number found!");
        w.cmdSaveFileNum->click();
    }
    EXPECT_EQ(numbersOf("H2"), 0);
    // Saving 1235 adds one row for H2 and takes the counter from 1234 to 1235, the step that a
    // mere proposal leaves out.
    w.txtFileNumber->setText(" XR-1235 ");
    frame().messages.expect("File Number Saved!");
    w.cmdSaveFileNum->click();
    EXPECT_EQ(numbersOf("H2"), 1);
    EXPECT_EQ(counter(), "1235");
}

TEST_F(DbInPatientPanels, TheTechnologistListPicksIntoTheBoxes)
{
    frmInPatient &w = open("1002", "H2");
    // The window has to be shown, because isVisible() is false for any child of a window that is
    // not.
    w.show();
    ASSERT_TRUE(w.cmdRadCode->isVisible());
    w.txtRadTech->setText("a");
    w.cmdRadCode->click();
    ASSERT_TRUE(w.pctDoctors->isVisible());
    // Three rows are the heading, row 0, and the two seeded technologists; "a" occurs in both
    // names.
    ASSERT_EQ(w.grdDoctors->Rows(), 3);
    // The list opens just under the box.
    EXPECT_GT(w.pctDoctors->y(), w.txtRadTech->mapTo(&w, QPoint(0, 0)).y());
    w.grdDoctors->setRow(2);
    // Setting the row does not click it, so the signal is emitted by hand. Row 2 is BAUTISTA, code
    // 4002, and the pick fills both boxes and closes the list.
    Q_EMIT w.grdDoctors->Click();
    EXPECT_EQ(w.txtRadTechID->text(), "4002");
    EXPECT_EQ(w.txtRadTech->text(), "BAUTISTA, RIA");
    EXPECT_FALSE(w.pctDoctors->isVisible());
    // A name typed over the one picked is a search: the code picked goes with it.
    w.txtRadTech->setFocus();
    // With everything selected, the first key replaces the picked name instead of adding to it.
    w.txtRadTech->selectAll();
    QTest::keyClicks(w.txtRadTech, "AQUINO, RIA");
    EXPECT_EQ(w.txtRadTechID->text(), "");
}

// The requesting doctor is the one looked up: his name takes no typing, a name pasted over it
// takes his code away, and a code typed over his takes his name; only an outside doctor ("0", or
// no code) is typed by name.
TEST_F(DbInPatientPanels, TheRequestingDoctorIsTheOneLookedUp)
{
    frmInPatient &w = open("1002", "H2");
    w.show();
    // A failed ASSERT leaves only this lambda, not the test; the caller wraps the call in
    // ASSERT_NO_FATAL_FAILURE for that reason.
    const auto lookUpSantos = [&w] {
        w.txtDoctorID->setFocus();
        w.txtDoctorID->selectAll();
        QTest::keyClicks(w.txtDoctorID, "D2");
        QTest::keyClick(w.txtDoctorID, Qt::Key_Return);
        ASSERT_EQ(w.txtDoctor->text(), "SANTOS, JOSE CRUZ");
    };
    // Code and name are joined with a bar so that one comparison covers both: "D2|" would mean a
    // code without a name.
    const auto boxes = [&w] { return w.txtDoctorID->text() + "|" + w.txtDoctor->text(); };
    struct Case
    {
        const char *what;
        std::function<void()> typeOver;
        QString shown;
    };
    const Case cases[] = {
        {"the name typed",
         [&w] {
             w.txtDoctor->setFocus();
             // The box is read-only while a looked-up code stands, so the key is dropped and both
             // boxes keep their text.
             QTest::keyClicks(w.txtDoctor, "X");
         },
         "D2|SANTOS, JOSE CRUZ"},
        {"a name pasted",
         [&w] {
             w.txtDoctor->selectAll();
             // insert() called from code works on a read-only QLineEdit too, so it changes the
             // name where a key press could not. The code must then go, as it no longer matches
             // the name.
             w.txtDoctor->insert("NOT A DOCTOR");
         },
         "|NOT A DOCTOR"},
        {"a code typed",
         [&w] {
             w.txtDoctorID->setFocus();
             // The key adds to the D2 already there, giving D29. The name of D2 is emptied at
             // once, without waiting for Return.
             QTest::keyClicks(w.txtDoctorID, "9");
         },
         "D29|"},
    };
    // The order of the cases matters: the last one leaves D29 without a name, and the Save after
    // the loop relies on finding it. Each case starts by looking D2 up again.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(lookUpSantos());
        EXPECT_TRUE(w.txtDoctor->isReadOnly());
        c.typeOver();
        EXPECT_EQ(boxes(), c.shown);
        // The name box is locked exactly while a code stands: locked for D2 and D29, open after
        // the paste has removed the code.
        EXPECT_EQ(w.txtDoctor->isReadOnly(), !w.txtDoctorID->text().isEmpty());
    }
    // A code standing without its look-up: Save stops at it; with no code, the name typed passes
    // on to the request's own check, which wants a doctor.
    frame().messages.expect("Pls verify the doctor code.");
    w.cmdSave->click();
    frame().messages.verify();
    // Emptying the code unlocks the name box, without which the keys typed next would be dropped.
    w.txtDoctorID->clear();
    w.txtDoctor->setFocus();
    QTest::keyClicks(w.txtDoctor, "DR. OUTSIDE");
    frame().messages.expect("Please enter patient's requesting doctor");
    w.cmdSave->click();
}

TEST_F(DbInPatientPanels, TheEmailButtonOpensThreeAddressBoxesThatRefuseAWrongAddress)
{
    core::State &s = core::state();
    // Both switches are turned on before the window loads, and the button is then expected to be
    // visible.
    s.ris.RisEmailResults = true;
    s.ris.RisEmailRequestDetails = true;
    frmInPatient &w = open("1002", "H2");
    w.show();
    ASSERT_TRUE(w.cmdEmailDetails->isVisible());
    w.cmdEmailDetails->click();
    ASSERT_TRUE(w.fraEmail->isVisible());
    // "ben@" has no domain. Return runs the check, which reports the address and empties the box;
    // otherwise the good address typed next would be added behind "ben@".
    QTest::keyClicks(w.txtEmailAdd[0], "ben@");
    frame().messages.expect("Invalid Email address");
    QTest::keyClick(w.txtEmailAdd[0], Qt::Key_Return);
    EXPECT_EQ(w.txtEmailAdd[0]->text(), "");
    QTest::keyClicks(w.txtEmailAdd[0], "ben@example.com");
    QTest::keyClick(w.txtEmailAdd[0], Qt::Key_Return);
    EXPECT_EQ(w.txtEmailAdd[0]->text(), "ben@example.com");
}
