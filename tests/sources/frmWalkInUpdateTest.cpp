/*
 * Drives the walk-in correction window through its own boxes and buttons, then checks both the
 * window and the rows in the test database. The fixture seeds the session, the patients and the
 * addresses and loads the form; a test then searches, edits a listed patient, changes boxes and
 * presses Save. The session state and the code search are global, so the window meets whatever the
 * fixture put there. An expected message has to be registered before the step that shows it. Taken
 * together the tests hold Save to one rule: the correction and its audit record are written
 * together or not at all.
 */
#include "sources/frmWalkInUpdate.h"

#include "core/State.h"
#include "core/WorkstationClock.h"
#include "platform/components/Components.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Windows.h"
#include "platform/types/Convert.h"
#include "support/FakeCodeSearch.h"
#include "support/RefusedWrites.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"
#include "support/RowsInPlace.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Walk-ins T1 DELA CRUZ (every field on file) and T2 DELACRUZ (nulls: no sex, civil status or
// birth date); the address master knows MALOLOS (3000) and SAN PEDRO (4023).
class DbWalkInUpdate : public DbSessionTest
{
protected:
    // The window member is already built when this body runs, but it is loaded only by the last
    // line, after the session, the rows and the code search are in place.
    DbWalkInUpdate()
    {
        core::State &s = core::state();
        s.session.CurrentUser.employeecode = "E100";
        s.session.UserEmployeeCode = "E100";
        s.department.CurrentDepartmentForm = "XRAY";
        // The window's log text is gathered in the Remarks of this row. It starts empty, and
        // logText() reads it back.
        insert("radiology.tbRadiology_UserLogin", {{"EmployeeID", "E100"}, {"LogInDate", TestDatabase::FixedNow},
                                                    {"Remarks", ""}});
        insert("build_file.tbCoAddress", {{"ZipCode", "3000"}, {"Town", "MALOLOS"}, {"Province", "BULACAN"}});
        insert("build_file.tbCoAddress", {{"ZipCode", "4023"}, {"Town", "SAN PEDRO"}, {"Province", "LAGUNA"}});
        insert("patient_data.tbCashPatient",
               {{"HospNum", "T1"}, {"LastName", "DELA CRUZ"}, {"FirstName", "JUAN"}, {"MiddleName", "REYES"},
                {"BirthDate", QDate(1980, 5, 6)}, {"Age", "45"}, {"Sex", "M"}, {"CivilStatusId", "2"},
                {"Address1", "12 RIZAL ST."}, {"Address2", "POBLACION"}, {"ZipCode", "3000"}});
        // The surname has no space, so "DELA" begins both patients' names while the hospital
        // numbers still tell them apart.
        insert("patient_data.tbCashPatient", {{"HospNum", "T2"}, {"LastName", "DELACRUZ"}, {"FirstName", "PEDRO"}});
        auto search = std::make_unique<FakeCodeSearch>();
        // Two criteria get the same answer: the look-up button sends an empty one, and Enter in
        // the zip code box sends the code typed there.
        for (const char *criteria : {"", "4023"})
            search->answers[{Searchlet::clsCodeSearch::Addresses, criteria}] = {
                true, false, [](FakeCodeSearch &f) { f.AddressRecord = {"4023", "SAN PEDRO", "LAGUNA"}; }};
        // The plain pointer is taken before the move, because afterwards the global components own
        // the fake and the local pointer is null.
        codeSearch = search.get();
        components::globals().CodeSearch = std::move(search);
        window.Form_Load();
    }
    // The session state outlives the fixture, so its connection pointer is cleared here and does
    // not carry over into the next test.
    ~DbWalkInUpdate() override { core::state().session.CurrentUser.SQLConnection = nullptr; }

    // Index 0 searches by last name and 1 by hospital number. Enter is pressed as a real key, so
    // the box's own key handling runs the search.
    void search(int by, const char *text)
    {
        window.cmbSearchBy->setCurrentIndex(by);
        window.txtSearch->setText(text);
        QTest::keyClick(window.txtSearch, Qt::Key_Return);
    }
    // Row 0 holds the headings, so the patients start at row 1. Blank rows are not skipped: one
    // would give an empty string in the list.
    QStringList listed() const
    {
        QStringList numbers;
        for (int row = 1; row < window.grdTable->Rows(); ++row)
            numbers << window.grdTable->TextMatrix(row, 1);
        return numbers;
    }
    // The number must be on file, since row 1 is taken as the patient found. The search boxes are
    // left on hospital number with this text, which matters to a test that lists again after Save.
    void edit(const char *number)
    {
        search(1, number);
        window.grdTable->setRow(1);
        window.cmdEdit->click();
    }
    QString logText() { return db().query("SELECT Remarks FROM radiology.tbRadiology_UserLogin").text(0, "Remarks"); }

    frmWalkInUpdate window;
    FakeCodeSearch *codeSearch = nullptr;
};

TEST_F(DbWalkInUpdate, TheSearchListsByEitherIndexAndEnablesEdit)
{
    EXPECT_EQ(window.cmbSearchBy->currentText(), "Last Name");
    EXPECT_FALSE(window.cmdSave->isEnabled());
    const struct
    {
        int by;
        const char *text;
        // "DELA" finds two patients by last name and none by hospital number, which shows that the
        // chosen index decides the column searched.
        QStringList numbers;
    } cases[] = {{0, "dela", {"T1", "T2"}}, {1, "t2", {"T2"}}, {0, "zz", {}}, {1, "DELA", {}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        search(c.by, c.text);
        EXPECT_EQ(window.txtSearch->text(), QString::fromLatin1(c.text).toUpper());
        EXPECT_EQ(listed(), c.numbers);
        // value(0) gives an empty string for an empty list, so Edit is expected off when nothing
        // was found.
        EXPECT_EQ(window.cmdEdit->isEnabled(), !c.numbers.value(0).isEmpty());
    }
    EXPECT_EQ(window.grdTable->TextMatrix(0, 2), "Last Name");
    EXPECT_EQ(window.grdTable->ColWidth(1), 1500);
    EXPECT_EQ(window.grdTable->ColWidth(0), 0);
}

TEST_F(DbWalkInUpdate, EditLoadsTheWalkInNullsAsTheirDefaults)
{
    edit("T1");
    EXPECT_EQ(window.ssWalkIn->currentIndex(), 1);
    EXPECT_TRUE(window.cmdSave->isEnabled());
    EXPECT_EQ(window.txtLastName->text(), "DELA CRUZ");
    EXPECT_EQ(window.birthDate(), QDate(1980, 5, 6));
    EXPECT_EQ(window.cmbSex->currentText(), "MALE");
    EXPECT_EQ(window.cmbCivil->currentText(), "MARRIED");
    // The patient's row holds only the zip code 3000; the town and province come from the address
    // master.
    EXPECT_EQ(window.txtAddress3->text(), "MALOLOS, BULACAN");
    // T2 is loaded over T1 in the same window, so a null that left its box alone would still show
    // T1's value.
    edit("T2");
    EXPECT_EQ(window.txtLastName->text(), "DELACRUZ");
    EXPECT_FALSE(window.birthDate().isValid());
    EXPECT_EQ(window.cmbSex->currentText(), "FEMALE");
    EXPECT_EQ(window.cmbCivil->currentText(), "SINGLE");
    EXPECT_EQ(window.txtAge->text(), "");
    EXPECT_EQ(window.txtAddress3->text(), "");
}

// The next opening shows nothing of the walk-in edited in the last: no search, no list, no
// patient, and Save off.
TEST_F(DbWalkInUpdate, TheNextOpeningShowsNothingOfTheLast)
{
    edit("T1");
    ASSERT_TRUE(window.cmdSave->isEnabled());
    window.close();
    // The same window object is loaded again, so anything Form_Load failed to reset would still be
    // in the boxes.
    window.Form_Load();
    EXPECT_EQ(window.ssWalkIn->currentIndex(), 0);
    EXPECT_EQ(window.txtSearch->text(), "");
    // Joining the numbers lets the check pass whether the grid has no patient row or a blank one.
    EXPECT_TRUE(listed().join(QString()).isEmpty());
    for (const QLineEdit *box : {window.txtHospNum, window.txtLastName, window.txtFirstName, window.txtAddress1})
        EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
    EXPECT_FALSE(window.cmdSave->isEnabled());
}

TEST_F(DbWalkInUpdate, LeavingTheBirthDateOffersTheAgeOfTheYear)
{
    edit("T2");
    const int year = core::workstationToday().year();
    // The age is the difference of the years, not the birthdays passed: a child born on 31
    // December 2024 is offered 1 on 5 January 2025, as 2025 - 2024 = 1.
    window.setBirthDate(QDate(year - 1, 12, 31));
    frame().messages.expect("The patient's age will be updated to 1.");
    window.dtpBirthDate_LostFocus();
    EXPECT_EQ(window.txtAge->text(), "1");
    window.dtpBirthDate_LostFocus();   // the box holds the age already: no message
    window.setBirthDate(QDate());
    // Text that is no age shows whether the handler touched the box at all.
    window.txtAge->setText("x");
    window.dtpBirthDate_LostFocus();   // no date: nothing
    EXPECT_EQ(window.txtAge->text(), "x");
}

// A birth date after today is refused at its box, on leaving it and at Save, and a negative age
// at Save: nothing is written.
TEST_F(DbWalkInUpdate, ABirthDateAfterTodayOrANegativeAgeIsRefused)
{
    edit("T1");
    const QDate today = core::workstationToday();
    window.txtAge->setText("45");
    // Tomorrow is the nearest date that must be refused, so this tests the limit itself.
    window.setBirthDate(today.addDays(1));
    // The refusal quotes the date as the box displays it, so the text is read from the box and not
    // formatted here.
    const QString shown = window.dtpBirthDate->text();
    const QString refusal =
        QStringLiteral("The birth date %1 is after today (%2).").arg(shown, today.toString("MM/dd/yyyy"));
    frame().messages.expect(refusal);
    window.dtpBirthDate_LostFocus();
    frame().messages.verify();
    EXPECT_EQ(window.txtAge->text(), "45");
    // Save has to check the date for itself, as the refusal on leaving the box leaves the wrong
    // date in it. Verifying after each step ties each message to its own step.
    frame().messages.expect(refusal);
    window.cmdSave->click();
    frame().messages.verify();

    // With a valid date back in the box, only the age is left to refuse.
    window.setBirthDate(QDate(1980, 5, 6));
    window.txtAge->setText("-4");
    frame().messages.expect("The age cannot be negative.");
    window.cmdSave->click();
    frame().messages.verify();
    EXPECT_EQ(db().call("patient_data.spGlobal_LoadWalkIn", {"T1"}).text(0, "Age"), "45");
    EXPECT_TRUE(db().query("SELECT Action FROM build_file.tbLogUserUpdate").empty());
}

TEST_F(DbWalkInUpdate, TheZipCodeLookUpByButtonAndByEnter)
{
    edit("T1");
    window.cmdZipCode->click();
    EXPECT_EQ(codeSearch->calls.back().criteria, "");
    EXPECT_EQ(window.txtZipCode->text(), "4023");
    EXPECT_EQ(window.txtAddress3->text(), "SAN PEDRO, LAGUNA");
    window.txtZipCode->setText("4023");
    // Emptied so that the town checked below can only come from the second look-up.
    window.txtAddress3->clear();
    QTest::keyClick(window.txtZipCode, Qt::Key_Return);
    EXPECT_EQ(codeSearch->calls.back().criteria, "4023");
    EXPECT_EQ(codeSearch->calls.back().kind, Searchlet::clsCodeSearch::Addresses);
    EXPECT_EQ(window.txtAddress3->text(), "SAN PEDRO, LAGUNA");
    EXPECT_TRUE(codeSearch->SearchMode);
}

TEST_F(DbWalkInUpdate, SaveWritesTheCorrectionsWithItsAuditAndSearchesAgain)
{
    window.txtSearch->setText("DELA");
    edit("T2");
    // edit() left the search on number T2. Put back to last name "DELA", the search repeated after
    // Save must list T1 and T2, not T2 alone.
    window.txtSearch->setText("DELA");
    window.cmbSearchBy->setCurrentIndex(0);
    window.txtMiddleName->setText("O'HARA");
    window.setBirthDate(QDate(1990, 2, 3));
    window.txtAge->setText("36");
    window.cmbCivil->setCurrentIndex(4);
    // No Enter follows, so the code is saved as typed without a look-up.
    window.txtZipCode->setText("4023");
    frame().messages.expect("Patient's information has been updated.");
    window.cmdSave->click();
    const db::Recordset rs = db().call("patient_data.spGlobal_LoadWalkIn", {"T2"});
    EXPECT_EQ(rs.text(0, "MiddleName"), "O'HARA");     // read as typed
    EXPECT_EQ(db().query("SELECT MiddleName AS raw FROM patient_data.tbCashPatient WHERE HospNum = 'T2'").text(0, 0),
              "O`HARA");                               // kept as names are kept
    EXPECT_EQ(rs.date(0, "BirthDate"), QDate(1990, 2, 3));
    // T2 had no sex on file. The box showed FEMALE by default, and Save writes that default
    // although nobody touched it.
    EXPECT_EQ(rs.text(0, "Sex"), "F");
    EXPECT_EQ(rs.text(0, "CivilStatusId"), "4");
    EXPECT_EQ(rs.text(0, "ZipCode"), "4023");
    EXPECT_EQ(db().query("SELECT Action FROM build_file.tbLogUserUpdate").text(0, "Action"),
              "SAVE EDITED WALK-IN DATA; WALKINNUM:T2");
    EXPECT_EQ(window.txtHospNum->text(), "");
    EXPECT_FALSE(window.birthDate().isValid());
    EXPECT_EQ(window.ssWalkIn->currentIndex(), 0);
    EXPECT_EQ(listed(), QStringList({"T1", "T2"}));
    // Save stays enabled with no patient loaded, so the next click reaches the check that refuses
    // it.
    EXPECT_TRUE(window.cmdSave->isEnabled());
    // Nothing loaded any more: nobody to write.
    frame().messages.expect("Please search and edit a walk-in patient first.");
    window.cmdSave->click();
    EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM build_file.tbLogUserUpdate").integer(0, "n"), 1);
    EXPECT_TRUE(logText().contains("Click Edit; Click Save; "));
}

// On the edit page Alt+S presses Save, whose access key the "Search Entry" tab has too: the
// corrections are written, typed as a clerk types them.
TEST_F(DbWalkInUpdate, AltSOnTheEditPagePressesSave)
{
    frame().windows.onShow<frmWalkInUpdate>([&](frmWalkInUpdate &w) {
        w.activateWindow();
        // Qt sends a shortcut only to the active window, so Alt+S would do nothing before this
        // wait succeeds.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        edit("T2");
        ASSERT_EQ(w.ssWalkIn->currentIndex(), 1);
        QTest::mouseClick(w.txtMiddleName, Qt::LeftButton);
        QTest::keyClicks(w.txtMiddleName, "O'HARA");
        frame().messages.expect("Patient's information has been updated.");
        QTest::keyClick(w.txtMiddleName, Qt::Key_S, Qt::AltModifier);
        // The comparison is retried while events are handled, so the save need not be finished
        // when keyClick returns.
        QTRY_COMPARE(db().query("SELECT MiddleName AS raw FROM patient_data.tbCashPatient WHERE HospNum = 'T2'")
                         .text(0, 0),
                     QStringLiteral("O`HARA"));
        w.close();
    });
    // This call returns only once the window is closed, so the steps above had to be registered
    // first.
    ui::showModal(window);
    frame().windows.verify();
    EXPECT_EQ(db().query("SELECT Action FROM build_file.tbLogUserUpdate").text(0, "Action"),
              "SAVE EDITED WALK-IN DATA; WALKINNUM:T2");
}

TEST_F(DbWalkInUpdate, AWalkInNoLongerOnFileOrAFailedAuditWritesNothing)
{
    edit("T1");
    // The row goes after the window has loaded it, so the patient is missing only when Save comes
    // to write.
    putInPlace(db(), "DELETE FROM patient_data.tbCashPatient WHERE HospNum = 'T1'");
    frame().messages.expect("Another workstation changed walk-in patient T1, after this window loaded it. Nothing was saved");
    window.cmdSave->click();
    EXPECT_TRUE(db().query("SELECT LogID FROM build_file.tbLogUserUpdate").empty());

    edit("T2");
    // With the audit insert refused, the changed last name must not stay in the patient's row
    // either.
    refuseWrites(database(), "build_file", "tbLogUserUpdate", "INSERT");
    window.txtLastName->setText("CHANGED");
    frame().messages.expect("refused");
    window.cmdSave->click();
    EXPECT_EQ(db().call("patient_data.spGlobal_LoadWalkIn", {"T2"}).text(0, "LastName"), "DELACRUZ");
    EXPECT_EQ(window.txtLastName->text(), "CHANGED");   // the window keeps what was typed
}

// Two workstations edit T1. The first saves his middle name; the second's correction, saved over the
// patient it no longer shows, is refused naming the first's user and the time, its boxes kept.
TEST_F(DbWalkInUpdate, ASaveOverAWalkInChangedSinceTheEditIsRefused)
{
    frmWalkInUpdate second;
    second.Form_Load();
    second.cmbSearchBy->setCurrentIndex(1);
    second.txtSearch->setText("T1");
    QTest::keyClick(second.txtSearch, Qt::Key_Return);
    second.grdTable->setRow(1);
    second.cmdEdit->click();
    // Both windows now hold T1 as first stored, before either one saves.
    edit("T1");
    window.txtMiddleName->setText("SANTOS");
    frame().messages.expect("Patient's information has been updated.");
    window.cmdSave->click();

    // With another user logged in, the E100 in the refusal must come from what the first save
    // recorded, not from the current session.
    core::state().session.CurrentUser.employeecode = "E200";
    second.txtLastName->setText("DELA CRUZ JR");
    frame().messages.expect(QStringLiteral("E100 changed walk-in patient T1 on %1, after this window loaded it. Nothing "
                                           "was saved; what you typed is still in the window.")
                                .arg(rt::GeneralDate(TestDatabase::FixedNow)));
    second.cmdSave->click();
    EXPECT_EQ(second.txtLastName->text(), "DELA CRUZ JR");
    const db::Recordset rs = db().call("patient_data.spGlobal_LoadWalkIn", {"T1"});
    EXPECT_EQ(rs.text(0, "LastName"), "DELA CRUZ");
    // The second window still holds the middle name REYES it loaded. Had its save gone through, it
    // would have put REYES back over SANTOS.
    EXPECT_EQ(rs.text(0, "MiddleName"), "SANTOS");
}

TEST_F(DbWalkInUpdate, CloseLeavesTheExitTextTwice)
{
    frame().windows.onShow<frmWalkInUpdate>([](frmWalkInUpdate &w) { w.cmdClose->click(); });
    ui::showModal(window);
    // One click of Close leaves both copies, and endsWith also requires that nothing is logged
    // after them.
    EXPECT_TRUE(logText().endsWith("Exit Update Walk In Update Form; Exit Update Walk In Update Form; "));
}

} // namespace
