/*
 * Drives the assessment entry window through patient search, e-mail addresses, checks before
 * saving, closing, and site-dependent panels. Most tests hand open() an act that runs while the
 * window is shown modally, uses its controls, and closes it. Other windows that will appear, and
 * messages that will be asked, are registered before the step that brings them up. What outlives
 * the window is checked in core::state(), the recorded calls and the database. The final test
 * calls the revocation procedure alone.
 */
#include "requests/assessment/frmAssess.h"
#include "requests/assessment/frmOptionCaption.h"

#include "lookups/frmPatientList.h"
#include "support/SetupRows.h"
#include "support/windows/NameBoxes.h"
#include "support/windows/PatientListChoice.h"
#include "core/State.h"
#include "core/UserDepartments.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/Components.h"
#include "platform/ui/FlexGrid.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"
#include "support/WindowSystemInput.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// X-ray with its setup row, employee E1, the out-patient NAVARRO (registration 24601OP, doctor
// D1) with two stored addresses, the walk-ins REYES ANA and REYES BEN, and doctor GARCIA.
class DbAssessWindow : public DbSessionTest
{
protected:
    // NAVARRO is the single patient of that surname, so a search can fill the header directly. The
    // two REYES rows exist to make a search ambiguous, which opens the patient list.
    DbAssessWindow()
    {
        rows::addDepartment(db(), {.gtype = 2, .revenueId = "XR", .form = "XRAY"});
        rows::addEmployee(db(), {.code = "E1"});
        rows::addDoctor(db(), {.doctorId = "D1", .lastName = "GARCIA", .firstName = "ANTONIO", .middleName = "LIM"});
        rows::addPatient(db(), {.hospNum = "H1", .lastName = "NAVARRO", .firstName = "MIGUEL", .birthDate = QDate(1980, 5, 1)});
        rows::addPatient(db(), {.hospNum = "H2", .lastName = "REYES", .firstName = "ANA"});
        rows::addPatient(db(), {.hospNum = "H3", .lastName = "REYES", .firstName = "BEN"});
        rows::addOutPatient(db(), {.idNum = "24601OP", .hospNum = "H1", .doctor = "D1"});
        // The address index matches the box index, so address 0 is expected in txtEmailAdd[0] and
        // address 1 in txtEmailAdd[1].
        for (const auto &[index, address] : {std::pair{0, "miguel@example.com"}, {1, "navarro@example.com"}})
            insert("radiology.tbRISPatientEmailAddresses", {{"HospNum", "H1"}, {"EmailAddress", address}, {"AddressIndex", index}});
        // The code search has to be given this test's database before it is handed over. Ownership
        // moves to components::globals(), so the local pointer is empty afterwards.
        auto search = std::make_unique<Searchlet::CodeSearch>();
        search->Connection = components::ConnectionSource(&db());
        components::globals().CodeSearch = std::move(search);
        core::State &s = core::state();
        s.session.CurrentUser.employeecode = "E1";
        s.session.UserEmployeeCode = "E1";
        ModFunc::LoadUserDepartments(true);
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentForm = "XRAY";
        s.hospital.SiteCode = "MNL";
        s.hospital.AllowWalkInEntry = "True";
        s.setup.SetupWalkIn = true;
        s.ris.RisEmailResults = true;
        // Switched on after seeding, so logged() and called() see only what the test itself
        // causes.
        db().setRecordCalls(true);
    }
    ~DbAssessWindow() override { ui::windows().clear(); }

    // One window instance serves the whole test, even when open() is called several times.
    // ui::windows() holds it until the destructor clears it.
    frmAssess &w = ui::form<frmAssess>();

    // Opens the window and runs the act on it; the act leaves it closed.
    void open(const std::function<void(frmAssess &)> &act)
    {
        // Showing modally blocks until the window closes, so the act has to be registered first.
        // An act that leaves the window open would keep showModal from returning.
        frame().windows.onShow<frmAssess>(act);
        ui::showModal(w);
    }
    // The text must match in full, including its trailing "; ", while the procedure name is
    // compared by its ending and without regard to case.
    int logged(const QString &text)
    {
        int n = 0;
        for (const db::ProcedureCall &call : db().calls())
            if (call.name.endsWith("sp_Radio_UpdateLogRemarks", Qt::CaseInsensitive) && call.arguments.at(1).toString() == text)
                ++n;
        return n;
    }
    // Looks at the name's ending only and ignores the arguments, which suits checks that a
    // procedure was not run at all.
    bool called(const char *procedure)
    {
        for (const db::ProcedureCall &call : db().calls())
            if (call.name.endsWith(procedure, Qt::CaseInsensitive))
                return true;
        return false;
    }
    // Static, so the acts can call it from lambdas that do not capture the fixture.
    static void search(frmAssess &a, const QString &text)
    {
        a.txtSname->setText(text);
        QTest::keyClick(a.txtSname, Qt::Key_Return);
    }
};

TEST_F(DbAssessWindow, OneMatchFillsTheHeaderTheDoctorAndTheAddresses)
{
    open([](frmAssess &a) {
        EXPECT_TRUE(a.optReg->isChecked());
        EXPECT_EQ(a.optReg->text(), "OUTPATIENT");
        // Exams cannot be entered until a patient has been found.
        EXPECT_FALSE(a.fraExams->isEnabled());
        search(a, "NAVARRO");
        EXPECT_EQ(a.txtFname->text(), "MIGUEL");
        EXPECT_EQ(a.txtIDNum->text(), "24601OP");
        EXPECT_EQ(a.txtHospNum->text(), "H1");
        EXPECT_EQ(a.txtDoctorID->text(), "D1");
        EXPECT_TRUE(a.fraExams->isEnabled());
        EXPECT_EQ(a.txtEmailAdd[0]->text(), "miguel@example.com");
        EXPECT_EQ(a.txtEmailAdd[1]->text(), "navarro@example.com");

        // Another patient without addresses: none of the first one's stays for him.
        a.optWalkin->click();
        // Changing the patient type empties the header, so the boxes checked next are blank before
        // the second search and not merely overwritten by it.
        EXPECT_EQ(a.txtSname->text(), "");
        EXPECT_EQ(a.txtDoctorID->text(), "");
        EXPECT_EQ(a.txtEmailAdd[0]->text(), "");
        // REYES matches both H2 and H3, so the search opens the list. The choice is registered
        // beforehand because the list appears during the search.
        frame().windows.onShow<frmPatientList>([](frmPatientList &list) { choosePatient(list, "CASH", "H3"); });
        search(a, "REYES");
        EXPECT_EQ(a.txtFname->text(), "BEN");
        EXPECT_EQ(a.txtIDNum->text(), "CASH");   // a walk-in from the list
        for (QLineEdit *box : a.txtEmailAdd)
            EXPECT_EQ(box->text(), "");
        // With the surname empty the window closes without asking to abandon the entry. If it were
        // left filled, an unexpected question would come up.
        a.txtSname->clear();
        a.close();
    });
}

// The walk-in registration hands its new patient over and the window searches him as it comes
// back. A later search that finds two patients opens the list; however the list closes, the window
// activated again by the window manager does not open it again, and Exit still closes the window.
TEST_F(DbAssessWindow, AListClosedIsNotOpenedAgainByTheWindowComingBack)
{
    // Both names are stored with a backtick, while the window shows and searches them with an
    // apostrophe.
    rows::addPatient(db(), {.hospNum = "T104", .lastName = "O`NEIL-PENA", .firstName = "ROSA"});
    rows::addPatient(db(), {.hospNum = "H5", .lastName = "O`NEIL", .firstName = "JUAN"});
    // Each case closes the list in its own way and gives the first name expected afterwards. It is
    // empty when nobody was chosen.
    struct Case
    {
        const char *how;
        std::function<void(frmPatientList &)> close;
        QString firstName;   // the header after the list closed
    };
    const Case cases[] = {
        {"Close", [](frmPatientList &list) { list.cmdCancel->click(); }, ""},
        {"Escape", [](frmPatientList &list) { QTest::keyClick(list.txtSearch, Qt::Key_Escape); }, ""},
        {"Select", [](frmPatientList &list) { choosePatient(list, "CASH", "H5"); }, "JUAN"},
    };
    open([&](frmAssess &a) {
        a.optWalkin->click();
        // The hand-over, as the walk-in registration leaves it.
        a.HospitalNumber = "T104";
        // The surname box carries the hospital number here, and the search replaces it with the
        // patient's real surname, as the checks below show.
        a.txtHospNum->setText("T104");
        a.txtSname->setText("T104");
        // This flag asks for a search at the next activation. It must be spent by that search, or
        // every later activation would search again.
        a.SearchNow = true;
        ASSERT_TRUE(windowsystem::activateAgain(a));
        EXPECT_EQ(a.txtSname->text(), "O'NEIL-PENA");
        EXPECT_EQ(a.txtFname->text(), "ROSA");
        for (const Case &c : cases) {
            SCOPED_TRACE(c.how);
            // Counts how often the list opens in this case. It lives outside the callback so that
            // it can be compared after the window has been activated again.
            int shown = 0;
            frame().windows.onShow<frmPatientList>([&](frmPatientList &list) {
                ++shown;
                // The list searches what the clerk typed, as he typed it.
                EXPECT_EQ(list.txtSearch->text(), "O'NEIL");
                // The heading row plus two matches, since O'NEIL finds both O'NEIL-PENA and
                // O'NEIL.
                EXPECT_EQ(list.flexMSHList->Rows(), 3);
                c.close(list);
            });
            a.txtSname->clear();
            a.txtSname->setFocus();
            // Typed key by key, not set as text, so the apostrophe passes through the box's own
            // key handling.
            QTest::keyClicks(a.txtSname, "O'NEIL");
            QTest::keyClick(a.txtSname, Qt::Key_Return);
            // Confirms the list has already appeared, so the activation that follows can only
            // cause a second opening.
            frame().windows.verify();
            ASSERT_TRUE(windowsystem::activateAgain(a));
            // Delivers events that are still queued. A reopening posted for later would otherwise
            // come after the count is checked.
            QCoreApplication::processEvents();
            EXPECT_EQ(shown, 1);
            EXPECT_EQ(a.txtFname->text(), c.firstName);
        }
        // The last case chose JUAN, so the window holds an entry and Exit has to ask.
        frame().messages.expect("Abandon current entry?", ui::Answer::Yes);
        a.cmdClose->click();
        EXPECT_FALSE(a.isVisible());
    });
}

// The names the window reads from the database (the patient's, his doctor's) keep an apostrophe
// the clerk types into them; the clinical texts take the backtick as the clerk types.
TEST_F(DbAssessWindow, ANameBoxKeepsTheApostropheTypedTheClinicalTextsTheBacktick)
{
    // These names are stored with a real apostrophe, unlike the backtick rows of the test before,
    // so the header must show them unchanged.
    rows::addDoctor(db(), {.doctorId = "D2", .lastName = "D'ALMEIDA", .firstName = "JO'ANN"});
    rows::addPatient(db(), {.hospNum = "H4", .lastName = "D'ALMEIDA", .firstName = "JO'ANN", .middleName = "D'ALMEIDA"});
    rows::addOutPatient(db(), {.idNum = "24604OP", .hospNum = "H4", .doctor = "D2"});
    open([](frmAssess &a) {
        search(a, "D'ALMEIDA");
        ASSERT_EQ(a.txtFname->text(), "JO'ANN");
        ASSERT_TRUE(a.txtDoctor->text().contains(QLatin1String("D'ALMEIDA"))) << a.txtDoctor->text().toStdString();
        // The two boxes in braces are the clinical texts, listed apart from the name boxes because
        // their apostrophe is treated differently.
        nameboxes::expectTypedAsShown(a, QStringLiteral("D'ALMEIDA"), {a.txtReason, a.txtSurgical});
        frame().messages.expect("Abandon current entry?", ui::Answer::Yes);
        a.cmdClose->click();
    });
}

TEST_F(DbAssessWindow, AnEmptySearchAsksForTextAndATypedSurnameClosesTheExamFrame)
{
    open([](frmAssess &a) {
        frame().messages.expect("Enter search text.");
        search(a, "");
        search(a, "NAVARRO");
        // These two conditions must hold first. If the frame were already closed or the age
        // already empty, the checks after the keystroke would pass without proving anything.
        ASSERT_TRUE(a.fraExams->isEnabled());
        ASSERT_FALSE(a.txtAge->text().isEmpty());
        // A single keystroke is enough: the surname becomes NAVARR, which is no longer the patient
        // who was found.
        QTest::keyClick(a.txtSname, Qt::Key_Backspace);
        EXPECT_FALSE(a.fraExams->isEnabled());
        // Nothing of the patient found stands beside the surname typed.
        for (QLineEdit *box : {a.txtHospNum, a.txtIDNum, a.txtFname, a.txtMname, a.txtAge})
            EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
        a.txtSname->clear();
        a.close();
    });
}

TEST_F(DbAssessWindow, TheChecksComeBeforeAnySaveAndAFailedSaveKeepsTheWindow)
{
    setSetupColumns(db(), "XR", {{"ImagingReason", "1"}, {"UnifiedSections", "1"}});
    // A marker to tell the two refusals apart. X1 survives a check made ahead of the save, and is
    // cleared once the save has been attempted.
    core::state().handover.XRSlipNum = "X1";
    open([this](frmAssess &a) {
        search(a, "NAVARRO");
        frame().messages.expect("No chief complaint or purpose of request is indicated.");
        a.cmdSave->click();
        EXPECT_EQ(core::state().handover.XRSlipNum, "X1");   // refused before the save
        a.txtReason->setText("COUGH");
        a.cmdDoctor_Click();
        // The name is built as surname, comma, first name and middle name from doctor D1's record,
        // with no blank after the comma.
        ASSERT_EQ(a.txtDoctor->text(), "DR. GARCIA,ANTONIO LIM");
        // The reason is now filled in, so the save gets past the first check and stops because no
        // exam was entered.
        frame().messages.expect("There are no entries to be saved.");
        a.cmdSave->click();
        EXPECT_TRUE(a.isVisible());
        EXPECT_FALSE(a.EntrySaved);
        EXPECT_EQ(core::state().handover.XRSlipNum, "");     // cleared after the attempt
        // A quotation whose save fails revokes nothing.
        frame().messages.expect("There are no entries to be saved.");
        // A quotation goes through the same save and meets the same refusal. The request is logged
        // all the same, but the revocation must not run.
        a.cmdRequestQuotation->click();
        EXPECT_FALSE(called("spAssess_Revoke"));
        EXPECT_EQ(logged("Request Quote; "), 1);
        frame().messages.expect("Abandon current entry?", ui::Answer::Yes);
        // Closing the window directly asks the same question as the Exit button.
        a.close();
    });
}

TEST_F(DbAssessWindow, ExitIsLoggedOnceAndOnlyWhenTheWindowCloses)
{
    open([this](frmAssess &a) {
        a.txtSname->setText("SOMEONE");
        // Answering No keeps the window open, and the log must still be empty at that point. Only
        // the second attempt, answered Yes, may add the entry.
        frame().messages.expect("Abandon current entry?", ui::Answer::No);
        a.cmdClose->click();
        EXPECT_TRUE(a.isVisible());
        EXPECT_EQ(logged("Exit Assessment Entry; "), 0);
        frame().messages.expect("Abandon current entry?", ui::Answer::Yes);
        a.cmdClose->click();
    });
    EXPECT_EQ(logged("Exit Assessment Entry; "), 1);
    EXPECT_EQ(logged("Open Assessment Entry; "), 1);
}

TEST_F(DbAssessWindow, TheRadTechPanelShowsAtTwoSitesAndAnOptionKeepsItsNewCaption)
{
    struct Case { const char *site; bool shown; const char *caption; };
    const Case cases[] = {{"JQ", true, "RadTech"}, {"RIV", true, "Performed by"}, {"MNL", false, "RadTech"}};
    // The same window is opened once per site, so the panel has to be decided anew at each
    // opening. A choice kept from RIV would leave it visible at MNL.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.site);
        core::state().hospital.SiteCode = c.site;
        open([&c](frmAssess &a) {
            EXPECT_EQ(a.frRad->isVisible(), c.shown);
            // The caption given for MNL is not compared, because the panel is hidden there.
            if (c.shown) {
                EXPECT_EQ(a.frRad->title(), c.caption);
            }
            EXPECT_FALSE(a.cmdRequestQuotation->isVisible());
            a.close();
        });
    }
    open([](frmAssess &a) {
        // The caption window opens from within the double click, so its answer is registered
        // before the handler is called.
        frame().windows.onShow<frmOptionCaption>([](frmOptionCaption &input) {
            input.txtCaption->setText("CASH OPD");
            input.cmdOK->click();
        });
        a.optType_DblClick(assessment::PatientType::Outpatient);
        EXPECT_EQ(a.optReg->text(), "CASH OPD");
        a.close();
    });
    // Read after the window has closed, which shows that the caption is kept outside the window's
    // own controls.
    EXPECT_EQ(assessment::optionCaption(assessment::PatientType::Outpatient), "CASH OPD");
}

TEST_F(DbAssessWindow, TheEmailPanelChecksItsAddressesAndCancelKeepsTheFirst)
{
    open([](frmAssess &a) {
        a.cmdEmailDetails->click();
        ASSERT_TRUE(a.fraEmail->isVisible());
        a.txtEmailAdd[0]->setText("good@example.com");
        a.txtEmailAdd[1]->setText("not an address");
        frame().messages.expect("Invalid Email Address");
        a.cmdOkEmailAdds->click();
        EXPECT_FALSE(a.fraEmail->isVisible());
        EXPECT_EQ(a.txtEmailAdd[1]->text(), "");
        a.cmdEmailDetails->click();
        a.txtEmailAdd[2]->setText("third@example.com");
        // Cancel drops what was typed since the panel was reopened, while the address accepted
        // earlier by OK remains.
        a.cmdCancelOK->click();
        EXPECT_EQ(a.txtEmailAdd[0]->text(), "good@example.com");
        EXPECT_EQ(a.txtEmailAdd[2]->text(), "");
        a.close();
    });
}

TEST_F(DbAssessWindow, RevokingMarksOnlyTheOpenLinesOfTheAssessment)
{
    // An empty status is stored as NULL, the state of an open line. The rows are an open line of
    // XR500, a line of XR500 with status P, and an open line of another assessment.
    for (const auto &[assess, status] : {std::pair{"XR500", ""}, {"XR500", "P"}, {"XR501", ""}})
        insert("billing.tbCashAssessment", {{"AssessNum", assess}, {"RevenueID", "XR"}, {"ItemID", "XR001"},
                                            {"Status", *status ? QVariant(status) : QVariant()}});
    // The first argument is the text "NULL", not a null value.
    db().call("radiology.spAssess_Revoke", {"NULL", "XR500", "XR"});
    // Reading by ID returns the rows in the order they were inserted, and COALESCE turns the
    // untouched NULL of XR501 into an empty text.
    const db::Recordset rs = db().query("SELECT AssessNum, COALESCE(Status, '') AS Status FROM billing.tbCashAssessment ORDER BY ID");
    EXPECT_EQ(rs.text(0, "Status"), "R");
    EXPECT_EQ(rs.text(1, "Status"), "P");
    EXPECT_EQ(rs.text(2, "Status"), "");
}

} // namespace
