/*
 * Drives the walk-in patient window through its real controls and then checks the database rows,
 * log text and neighbouring forms it leaves behind. A fixture seeds the signed-in user, the last
 * number given out and a canned address answer. Tests hand a lambda to its open helper, which runs
 * it while the window is showing modally and checks the results inside the lambda or after the
 * window has closed. One window object serves every opening within a test, so values left from one
 * opening can matter to the next.
 */
#include "sources/frmWalkIn.h"

#include "core/State.h"
#include "core/WorkstationClock.h"
#include "lookups/frmPatientList.h"
#include "platform/components/Components.h"
#include "platform/types/TypedDates.h"
#include "requests/assessment/frmAssess.h"
#include "support/FakeCodeSearch.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// The walk-in counter stands at T0099; the address master knows MALOLOS (3000).
class DbWalkIn : public DbSessionTest
{
protected:
    DbWalkIn()
    {
        // The employee code is set in both session places and matches the login row inserted
        // below, which is the row whose Remarks the tests read.
        core::State &s = core::state();
        s.session.CurrentUser.employeecode = "E100";
        s.session.UserEmployeeCode = "E100";
        s.department.CurrentDepartmentForm = "XRAY";
        // Remarks starts empty, so the log text read later holds only what was added during the
        // test and can be compared from its first character.
        insert("radiology.tbRadiology_UserLogin", {{"EmployeeID", "E100"}, {"LogInDate", TestDatabase::FixedNow},
                                                    {"Remarks", ""}});
        insert("patient_data.tbLastWalkInNum", {{"lastopd", "T0099"}, {"transnum", "0099"}});
        auto search = std::make_unique<FakeCodeSearch>();
        search->answers[{Searchlet::clsCodeSearch::Addresses, ""}] = {true, false, [](FakeCodeSearch &f) {
                                                                          f.AddressRecord = {"3000", "MALOLOS", "BULACAN"};
                                                                      }};
        // The raw pointer has to be taken before the move, because the move leaves the local
        // unique_ptr empty. Ownership passes to the component globals, and this pointer only
        // observes.
        codeSearch = search.get();
        components::globals().CodeSearch = std::move(search);
    }
    // The state is reached through a global accessor and outlasts the fixture, so the connection
    // is cleared here instead of being left for whatever runs next.
    ~DbWalkIn() override { core::state().session.CurrentUser.SQLConnection = nullptr; }

    // Opens the window, lets `act` work on it, and says whether it was still open afterwards.
    void open(const std::function<void(frmWalkIn &)> &act)
    {
        // The handler must be registered before showModal, which is where it gets run. Closing a
        // window that the action left open lets the modal call return, as after a refused save.
        frame().windows.onShow<frmWalkIn>([&](frmWalkIn &w) {
            act(w);
            if (w.isVisible())
                w.close();
        });
        ui::showModal(window);
        frame().windows.verify();
    }
    static void type(frmWalkIn &w)
    {
        // The surname goes in as key presses, so it passes through the box's key handling and
        // turns into capitals. The other boxes use setText, which sends no key events, and are
        // therefore given capitals already.
        QTest::keyClicks(w.txtSname, "o'neil");
        w.txtFname->setText("ANA");
        w.txtMname->setText("CRUZ");
        w.txtHouse->setText("12 RIZAL ST.");
        w.txtBarangay->setText("POBLACION");
    }
    QString logText() { return db().query("SELECT Remarks FROM radiology.tbRadiology_UserLogin").text(0, "Remarks"); }
    QString counter() { return db().query("SELECT lastopd FROM patient_data.tbLastWalkInNum").text(0, "lastopd"); }

    // A reference to the form itself, so flags such as NewEntry can be set before an opening and
    // read after it has closed.
    frmWalkIn &window = ui::form<frmWalkIn>();
    FakeCodeSearch *codeSearch = nullptr;
};

TEST_F(DbWalkIn, ASaveRegistersTheWalkInUnderTheNextNumber)
{
    struct Case
    {
        // Both are indexes into the option arrays. Sex 0 saves as M and 1 as F, while the civil
        // index is saved as its own digit, so {1, 3} expects F and 3.
        int sex, civil;            // the options chosen; -1 leaves the opening's choice
        const char *sexCode, *civilCode;
    };
    const Case cases[] = {{-1, -1, "M", "1"}, {1, 0, "F", "0"}, {0, 2, "M", "2"}, {1, 3, "F", "3"},
                          {0, 4, "M", "4"}, {1, 5, "F", "5"}};
    // The seeded counter is T0099 and the next number is written without zero padding, so the six
    // cases expect T100 to T105.
    int number = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.civilCode);
        open([&](frmWalkIn &w) {
            // Checked on every pass: the case before may have chosen other options and filled the
            // surname, so this shows that each opening starts afresh.
            EXPECT_TRUE(w.optSex[0]->isChecked());
            EXPECT_TRUE(w.optCivil[1]->isChecked());
            EXPECT_EQ(w.txtSname->text(), "");
            type(w);
            if (c.sex >= 0)
                w.optSex[size_t(c.sex)]->setChecked(true);
            if (c.civil >= 0)
                w.optCivil[size_t(c.civil)]->setChecked(true);
            w.txtBirth->setText("03/11/1990");
            w.txtAge->setText("35");
            w.cmdAddress->click();
            EXPECT_EQ(w.txtTown->text(), "MALOLOS, BULACAN");
            w.cmdSave->click();
            EXPECT_FALSE(w.isVisible());
        });
        const QString walkIn = QStringLiteral("T%1").arg(number++);
        EXPECT_TRUE(window.NewEntry);
        EXPECT_EQ(counter(), walkIn);
        // Reading back through the stored procedure gives the apostrophe, while the direct query
        // below shows the backquote held in the table. Both are checked so that neither side of
        // the conversion can change alone.
        const db::Recordset rs = db().call("patient_data.spGlobal_LoadWalkIn", {walkIn});
        ASSERT_EQ(rs.count(), 1);
        EXPECT_EQ(rs.text(0, "LastName"), "O'NEIL");     // read as typed
        EXPECT_EQ(db().query("SELECT LastName AS raw FROM patient_data.tbCashPatient WHERE HospNum = :h", {{":h", walkIn}})
                      .text(0, 0),
                  "O`NEIL");                              // kept as names are kept
        EXPECT_EQ(rs.text(0, "Sex"), c.sexCode);
        EXPECT_EQ(rs.text(0, "CivilStatusId"), c.civilCode);
        EXPECT_EQ(rs.date(0, "BirthDate"), QDate(1990, 3, 11));
        EXPECT_EQ(rs.text(0, "Age"), "35");
        EXPECT_EQ(rs.text(0, "ZipCode"), "3000");
        EXPECT_EQ(rs.text(0, "Address1"), "12 RIZAL ST.");
        // Each pass logs another save, so the newest row is sorted first and must name this pass's
        // number.
        EXPECT_EQ(db().query("SELECT Action FROM build_file.tbLogUserUpdate ORDER BY LogID DESC").text(0, "Action"),
                  "SAVE WALK-IN MASTERFILE; WALKINNUM:" + walkIn);
    }
    // Only the beginning is compared, since the later openings add their own text after it.
    EXPECT_TRUE(logText().startsWith("Open Walk-In Patient Entry; Click Save; Exit Walk-In Patient Entry; "));
}

// A birth date that is no day, or a day after today, and a negative age are refused at their
// boxes, and no number is taken.
TEST_F(DbWalkIn, ABirthDateThatIsNoDateOrAfterTodayTakesNoNumber)
{
    const QDate today = core::workstationToday();
    const QString tomorrow = today.addDays(1).toString("MM/dd/yyyy");
    const QString after = QStringLiteral("The birth date %1 is after today (%2).");
    // Each row gives the birth date, the age and the exact message expected. The row with
    // 12/31/2030 and -4 is wrong on both counts and expects the date message, which fixes the
    // order: date first, then age. onAge marks the row where the cursor should land in the age
    // box.
    const struct Case
    {
        QString typed, age, message;
        bool onAge = false;
    } cases[] = {
        {"", "35", "Pls enter a valid date to proceed.."},
        {"31/12/1990", "35", "31/12/1990 is not a date. Please enter the date as mm/dd/yyyy."},
        {"2/30/2026", "35", "2/30/2026 is not a date. Please enter the date as mm/dd/yyyy."},
        {"1990-01-01", "35", "1990-01-01 is not a date. Please enter the date as mm/dd/yyyy."},
        {"12/31/2030", "-4", after.arg("12/31/2030", today.toString("MM/dd/yyyy"))},
        {tomorrow, "0", after.arg(tomorrow, today.toString("MM/dd/yyyy"))},
        {"03/11/1990", "-4", "The age cannot be negative.", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        open([&](frmWalkIn &w) {
            type(w);
            w.txtBirth->setText(c.typed);
            w.txtAge->setText(c.age);
            // The expected message is queued before the click, because the box is raised while the
            // click is being handled.
            frame().messages.expect(c.message);
            w.cmdSave->click();
            frame().messages.verify();
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(frame().messages.shown().back().title, "Message");
            EXPECT_EQ(w.focusWidget(), c.onAge ? w.txtAge : w.txtBirth);
        });
        EXPECT_EQ(counter(), "T0099");
    }
    EXPECT_TRUE(db().query("SELECT HospNum FROM patient_data.tbCashPatient").empty());
}

TEST_F(DbWalkIn, EnterInTheBirthDateGivesTheAgeByTheYearAndMovesOn)
{
    const int year = core::workstationToday().year();
    open([&](frmWalkIn &w) {
        w.txtAge->setText("7");
        // The age is the difference of the years alone: 31 December of last year gives 1 on any
        // day of this year, even when only a day has passed. The 7 entered beforehand proves that
        // the box was overwritten.
        w.txtBirth->setText(QStringLiteral("12/31/%1").arg(year - 1));
        w.txtBirth->setFocus();
        QTest::keyClick(w.txtBirth, Qt::Key_Return);
        EXPECT_EQ(w.txtAge->text(), "1");
        // A birth date that cannot be taken is said at once; the age stays and so does the cursor.
        for (const QString &refused : {QStringLiteral("not a date"), QStringLiteral("12/31/%1").arg(year + 4)}) {
            w.txtBirth->setText(refused);
            w.txtBirth->setFocus();
            frame().messages.expect(typed::birthDateRefused(w.txtBirth->text(), core::workstationToday()));
            QTest::keyClick(w.txtBirth, Qt::Key_Return);
            frame().messages.verify();
            EXPECT_EQ(w.txtAge->text(), "1");
            EXPECT_EQ(w.focusWidget(), w.txtBirth);
        }
        // The other end of the same rule: a date in the current year gives 0, and replaces the 1
        // that survived the refusals.
        w.txtBirth->setText(QStringLiteral("01/01/%1").arg(year));
        QTest::keyClick(w.txtBirth, Qt::Key_Return);
        EXPECT_EQ(w.txtAge->text(), "0");

        // Typed text comes out in capitals.
        QTest::keyClicks(w.txtHouse, "abc");
        EXPECT_EQ(w.txtHouse->text(), "ABC");
    });
}

TEST_F(DbWalkIn, FromTheAssessmentTheNewNumberIsHandedBack)
{
    frmAssess &assess = ui::form<frmAssess>();
    frmPatientList &list = ui::form<frmPatientList>();
    // Set to false first, so that finding it true afterwards can only come from the save.
    assess.SearchNow = false;
    window.FromAssessment = true;
    open([&](frmWalkIn &w) {
        type(w);
        w.txtBirth->setText("3/1/1990");
        w.cmdSave->click();
    });
    // One save fills both forms with the new number, and FromAssessment is cleared so the handover
    // happens once. The second save below runs without the flag, and the assessment must still
    // hold T100.
    EXPECT_EQ(assess.HospitalNumber, "T100");
    EXPECT_EQ(assess.txtSname->text(), "T100");
    EXPECT_EQ(list.HospNumber, "T100");
    EXPECT_EQ(list.Idnumber, "T100");
    EXPECT_TRUE(assess.SearchNow);
    EXPECT_FALSE(window.FromAssessment);
    // Opened from elsewhere, nothing is handed over.
    open([&](frmWalkIn &w) {
        type(w);
        w.txtBirth->setText("3/1/1990");
        w.cmdSave->click();
    });
    EXPECT_EQ(assess.HospitalNumber, "T100");
}

TEST_F(DbWalkIn, CloseLeavesTheExitTextTwice)
{
    open([](frmWalkIn &w) {
        // Set by hand after the opening, so that the false found afterwards shows that Close
        // resets it. A save leaves it true instead.
        w.NewEntry = true;
        w.cmdClose->click();
    });
    EXPECT_FALSE(window.NewEntry);
    // The whole text is compared here, so a missing or an additional exit entry fails the test.
    EXPECT_EQ(logText(), "Open Walk-In Patient Entry; Exit Walk-In Patient Entry; Exit Walk-In Patient Entry; ");
}

} // namespace
