/*
 * Drives the two appointment windows, the entry form and the list, as a user would, then compares
 * the stored rows, the messages and the session's log text with what is expected. A fixture books
 * five fixed appointments and logs in user E1, so the tests start from the same book unless they
 * empty it first. The windows are modal, so the steps to take inside one are handed to the frame's
 * onShow before showModal is called, and verify is called afterwards. Expected messages are
 * likewise set before the click that brings them up. The department, user, list mode and log-in
 * setting travel in the shared core state.
 */
#include "scheduling/frmAppointment.h"
#include "scheduling/frmEditAppointment.h"

#include "core/State.h"
#include "core/WorkstationClock.h"
#include "platform/components/Components.h"
#include "platform/components/DeptUser.h"
#include "platform/components/frmDeptUserLogin.h"
#include "support/AdministratorLogIn.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/Staff.h"
#include "support/TestFrame.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Ultrasound's book on the test day: CRUZ at 02:00 PM and ABAD at 09:30 AM today, BAUTISTA
// three days ago (never came), one revoked; X-ray has one of its own today.
class DbAppointment : public DbSessionTest
{
protected:
    // Sets the state the windows read, then books five rows. The booking order matters: book()
    // lists by PatientNo, and the edit test relies on BAUTISTA, booked third, being at index 2.
    DbAppointment()
    {
        core::State &s = core::state();
        s.department.CurrentRevenueID = "US";
        s.session.CurrentUser.employeecode = "E1";
        s.session.UserEmployeeCode = "E1";
        // The windows' log lines end up in the Remarks of this row, which starts empty so that a
        // test can compare the whole text with logText().
        insert("radiology.tbRadiology_UserLogin", {{"EmployeeID", "E1"}, {"LogInDate", TestDatabase::FixedNow},
                                                    {"Remarks", ""}});
        const QDate today = TestDatabase::FixedNow.date();
        book("CRUZ, ANA", today, "02:00 PM", "US", "");
        book("ABAD, JOSE", today, "09:30 AM", "US", "");
        book("BAUTISTA, LINA", today.addDays(-3), "11:00 AM", "US", "");
        // The last two rows are there to be left out: a revoked ultrasound booking, and an X-ray
        // booking under the same name as an ultrasound one. A list that ignored the state or the
        // department would show an extra CRUZ.
        book("CRUZ, PEDRO", today, "10:00 AM", "US", "R");
        book("CRUZ, ANA", today, "08:00 AM", "XR", "");
    }

    // Writes straight to the table, past the entry window. Recordedby is R9, not the session's E1,
    // so a row booked here can be told from one saved through the window.
    void book(const char *name, const QDate &date, const char *time, const char *revenue, const char *state)
    {
        insert("radiology.tbUltraAppointment",
               {{"PatientName", name}, {"Procedure", "PELVIC ULTRASOUND"}, {"Doctor", "DR. SANTIAGO"},
                {"AppointmentDate", date}, {"Time", time}, {"ContactNo", "0917"}, {"Recordedby", "R9"},
                {"RevenueID", revenue}, {"AppointmentState", state}});
    }

    QString logText() { return db().query("SELECT Remarks FROM radiology.tbRadiology_UserLogin").text(0, "Remarks"); }

    // name|procedure|doctor|date|time|contact|recorded by|revenue|state, by number.
    QStringList book()
    {
        // The column order here is the order of the cells in each joined row, so the expected
        // strings in the tests must change with it. AppointmentDate has to keep its name, since
        // the loop below picks it out by name to write it as an ISO date.
        const db::Recordset rs = db().query(
            "SELECT PatientName AS StoredPatient, Procedure, Doctor AS StoredDoctor, AppointmentDate, Time, ContactNo, Recordedby, RevenueID, "
            "AppointmentState FROM radiology.tbUltraAppointment ORDER BY PatientNo");
        QStringList rows;
        for (int r = 0; r < rs.count(); ++r) {
            QStringList cells;
            for (const QString &c : rs.columns())
                cells << (c == "AppointmentDate" ? rs.date(r, c).toString(Qt::ISODate) : rs.text(r, c));
            rows << cells.join('|');
        }
        return rows;
    }

    // The texts of one column from top to bottom as displayed, so a comparison checks the order of
    // the rows as well as their content.
    static QStringList column(const QTreeWidget &list, int column)
    {
        QStringList cells;
        for (int r = 0; r < list.topLevelItemCount(); ++r)
            cells << list.topLevelItem(r)->text(column);
        return cells;
    }

    // Shows the list as an opener of `mode` would and lets `act` work on it.
    void openList(const QString &mode, const std::function<void(frmEditAppointment &)> &act)
    {
        // The mode and the button states are set before the window is shown, in place of the
        // opener. SHOW is today's list, with Present visible, Edit hidden and the search button
        // disabled; another mode gets the reverse.
        core::state().handover.AppointmentListMode = mode;
        frmEditAppointment &list = ui::form<frmEditAppointment>();
        const bool today = mode == QLatin1String("SHOW");
        list.Command1->setEnabled(!today);
        list.cmdEdit->setVisible(!today);
        list.cmdPresent->setVisible(today);
        frame().windows.onShow<frmEditAppointment>([&](frmEditAppointment &w) {
            act(w);
            // Some actions close the list themselves, such as Cancel or a confirmed Present.
            // Otherwise it is closed here, because showModal returns only once the window is gone.
            if (w.isVisible())
                w.close();
        });
        ui::showModal(list);
        frame().windows.verify();
    }

    // Makes the first row with exactly this name in column 1 the current one. A failed ASSERT
    // leaves only this helper, not the calling test, so the caller's next steps still run.
    static void select(frmEditAppointment &w, const QString &name)
    {
        const QList<QTreeWidgetItem *> found = w.lstAppointment->findItems(name, Qt::MatchExactly, 1);
        ASSERT_FALSE(found.isEmpty()) << name.toStdString();
        w.lstAppointment->setCurrentItem(found.first());
    }
};

} // namespace

TEST_F(DbAppointment, SaveRegistersTheTypedAppointmentAndKeepsDateAndTimeForTheNext)
{
    // Empties the fixture's bookings so that book() at the end holds just what this window saved.
    db().execute("DELETE FROM radiology.tbUltraAppointment");
    frame().windows.onShow<frmAppointment>([&](frmAppointment &w) {
        EXPECT_FALSE(w.Frame1->isEnabled());
        EXPECT_FALSE(w.cmdSave->isEnabled());
        w.cmdNew->click();
        EXPECT_TRUE(w.Frame1->isEnabled());
        EXPECT_EQ(w.dtpDate->date(), core::workstationToday());
        // A date far from the default of today, so that finding it again after the save shows it
        // was kept and not set anew.
        w.dtpDate->setDate(QDate(2031, 5, 6));
        w.txtTime->setText("09:15 AM");
        // A name of spaces counts as missing, the same as an empty one.
        for (const char *blank : {"", "   "}) {
            SCOPED_TRACE(blank);
            w.txtPatientName->setText(blank);
            frame().messages.expect("Incomplete Record. Please Enter Patient Name");
            w.cmdSave->click();
            frame().messages.verify();
            EXPECT_EQ(frame().messages.shown().back().title, "Message Alert");
        }
        w.txtPatientName->clear();
        // Typed in lower case with stray spaces. The stored row checked at the end is in capitals
        // and trimmed: "  o'neil, ana " becomes "O`NEIL, ANA".
        QTest::keyClicks(w.txtPatientName, "  o'neil, ana ");
        QTest::keyClicks(w.txtProcedure, "pelvic ultrasound ");
        QTest::keyClicks(w.txtDoctor, "dr. santiago");
        w.txtContact->setText(" 0917 555 ");
        frame().messages.expect("New Record has been added");
        w.cmdSave->click();
        for (QLineEdit *emptied : {w.txtPatientName, w.txtProcedure, w.txtDoctor, w.txtContact})
            EXPECT_EQ(emptied->text(), "");
        EXPECT_EQ(w.dtpDate->date(), QDate(2031, 5, 6));
        EXPECT_EQ(w.timeText(), "09:15 AM");
        // The second press finds the name emptied by the first.
        frame().messages.expect("Incomplete Record. Please Enter Patient Name");
        w.cmdSave->click();
        w.cmdCancel->click();
    });
    ui::showModal(ui::form<frmAppointment>());
    frame().windows.verify();
    // The name as names are kept: its apostrophe a backtick.
    EXPECT_EQ(book(), QStringList{"O`NEIL, ANA|PELVIC ULTRASOUND|DR. SANTIAGO|2031-05-06|09:15 AM|0917 555|E1|US|"});
    // Save was pressed four times, but the log has one "Click Save;": the three presses refused
    // for a missing name leave no line.
    EXPECT_EQ(logText(), "Open New Appointment;Click New; Click Save; Exit New Appointment; Close New Appointment;");
}

// A time that cannot exist is refused at its box and books nothing; a real one, or none, books.
TEST_F(DbAppointment, ATimeThatCannotExistIsRefusedAtItsBox)
{
    db().execute("DELETE FROM radiology.tbUltraAppointment");
    // What is typed into the time box and the text stored for it. The digits go in without colon
    // or space and the box places them, so 1159PM is kept as 11:59 PM.
    const struct Case
    {
        const char *typed;
        const char *kept;       // empty: refused
    } cases[] = {
        {"2599PM", ""}, {"2599", ""}, {"1260PM", ""}, {"1300PM", ""}, {"0030AM", ""}, {"12", ""},
        {"1159PM", "11:59 PM"}, {"1200AM", "12:00 AM"}, {"", ""},
    };
    frame().windows.onShow<frmAppointment>([&](frmAppointment &w) {
        w.cmdNew->click();
        for (const auto &c : cases) {
            SCOPED_TRACE(c.typed);
            w.txtTime->clear();
            // The typed characters fill the box's places from the cursor on, so it has to start at
            // the first one.
            w.txtTime->setCursorPosition(0);
            QTest::keyClicks(w.txtTime, c.typed);
            // Set again on each turn because a successful save empties the name. Without it, the
            // next case would be refused for the name and not for its time.
            w.txtPatientName->setText("CRUZ, ANA");
            // An empty kept text means refused only when something was typed. The last case, with
            // both empty, is an appointment without a time, which is booked.
            const bool refused = *c.kept == '\0' && *c.typed != '\0';
            frame().messages.expect(refused ? QStringLiteral("%1 is not a time. Please enter the time as hh:mm AM or "
                                                             "hh:mm PM.")
                                                  .arg(w.txtTime->text().trimmed())
                                            : QStringLiteral("New Record has been added"));
            w.cmdSave->click();
            frame().messages.verify();
            if (refused) {
                // focusWidget() gives the child that holds the focus within this window even if
                // the window is not the active one, so this test need not wait for activation.
                EXPECT_EQ(w.focusWidget(), w.txtTime);
                EXPECT_EQ(w.txtPatientName->text(), "CRUZ, ANA");
            }
        }
        w.cmdCancel->click();
    });
    ui::showModal(ui::form<frmAppointment>());
    frame().windows.verify();
    QStringList times;
    for (const QString &row : book())
        times << row.section('|', 4, 4);
    // Of the nine cases, six are refused and three booked, the last with an empty time, in the
    // order they were saved.
    EXPECT_EQ(times, (QStringList{"11:59 PM", "12:00 AM", ""}));
}

// The time box says so as it is left (Tab, Shift+Tab or a click on another box) with a time that
// cannot exist, and keeps the focus; Cancel is never held up by it.
TEST_F(DbAppointment, ATimeThatCannotExistIsSaidAsItsBoxIsLeft)
{
    db().execute("DELETE FROM radiology.tbUltraAppointment");
    const struct Case
    {
        const char *typed;
        bool refused;
    } cases[] = {
        {"2599PM", true}, {"1260PM", true}, {"1300PM", true}, {"0030AM", true}, {"2599", true},
        {"1159PM", false}, {"1230AM", false}, {"", false},
    };
    frame().windows.onShow<frmAppointment>([&](frmAppointment &w) {
        w.activateWindow();
        // hasFocus() is true only in the active window, so the focus checks below would fail
        // without this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.cmdNew->click();
        // Three ways out of the box: forwards, backwards and by mouse. Each case is tried with
        // each of them, which makes 24 leavings.
        const std::function<void()> leave[] = {
            [&] { QTest::keyClick(w.txtTime, Qt::Key_Tab); },
            [&] { QTest::keyClick(w.txtTime, Qt::Key_Backtab, Qt::ShiftModifier); },
            [&] { QTest::mouseClick(w.txtContact, Qt::LeftButton); },
        };
        for (const auto &c : cases) {
            for (size_t way = 0; way < std::size(leave); ++way) {
                SCOPED_TRACE(std::string(c.typed) + " left " + std::to_string(way));
                w.txtTime->setFocus();
                ASSERT_TRUE(w.txtTime->hasFocus());
                w.txtTime->clear();
                w.txtTime->setCursorPosition(0);
                QTest::keyClicks(w.txtTime, c.typed);
                // A message is expected for an impossible time only. Its text is built from what
                // the box shows, since the box lays out the typed characters itself.
                if (c.refused)
                    frame().messages.expect(QStringLiteral("%1 is not a time. Please enter the time as hh:mm AM or hh:mm PM.")
                                                .arg(w.txtTime->text().trimmed()));
                leave[way]();
                frame().messages.verify();
                // One comparison covers both outcomes: the focus stays after a refused time and
                // moves on after a good or empty one.
                EXPECT_EQ(w.txtTime->hasFocus(), c.refused);
            }
        }
        // Cancel from a box holding such a time closes the window, saying nothing.
        w.txtTime->setFocus();
        w.txtTime->clear();
        w.txtTime->setCursorPosition(0);
        QTest::keyClicks(w.txtTime, "2599PM");
        // A real mouse click, because click() would press the button without moving the focus and
        // so would not try leaving the box by way of Cancel.
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    });
    ui::showModal(ui::form<frmAppointment>());
    frame().windows.verify();
    EXPECT_TRUE(book().isEmpty());
}

// The appointment names who booked it: the administrator the department asks for, else the
// logged-in user; a refused log-in books nothing.
TEST_F(DbAppointment, TheBookingNamesTheActingUser)
{
    // recordedBy is the employee the saved row must name. A null pointer means the save is refused
    // and no row is written.
    struct Case { const char *name; bool loginId; bool approve; const char *recordedBy; };
    const Case cases[] = {
        {"no administrator asked", false, false, "E1"},
        {"administrator approved", true, true, "A1"},
        {"administrator refused", true, false, nullptr},
    };
    staff::addEmployee(db(), "A1", "pw", "IMG");
    staff::grantRight(db(), "A1", "A");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM radiology.tbUltraAppointment");
        // Off at the start of each turn, so the first case saves without a log-in. The other two
        // get theirs through answerAdministratorLogIn.
        core::state().setup.SetupLoginID = false;
        if (c.loginId)
            answerAdministratorLogIn(c.approve);
        frame().windows.onShow<frmAppointment>([&](frmAppointment &w) {
            w.cmdNew->click();
            QTest::keyClicks(w.txtPatientName, "reyes, lina");
            if (c.recordedBy)
                frame().messages.expect("New Record has been added");
            w.cmdSave->click();
            frame().messages.verify();
            // A refused save keeps what was typed for another try.
            EXPECT_EQ(w.txtPatientName->text().isEmpty(), c.recordedBy != nullptr);
            w.cmdCancel->click();
        });
        ui::showModal(ui::form<frmAppointment>());
        frame().windows.verify();
        const db::Recordset rs = db().query("SELECT Recordedby FROM radiology.tbUltraAppointment");
        // The table was emptied at the start of the turn, so the count shows this save alone: one
        // row when a name is expected, none after the refusal.
        ASSERT_EQ(rs.count(), c.recordedBy ? 1 : 0);
        if (c.recordedBy) {
            EXPECT_EQ(rs.text(0, "Recordedby"), c.recordedBy);
        }
        EXPECT_EQ(core::state().session.AdminEmployeeCode, "") << "the approval ends with the save";
    }
}

TEST_F(DbAppointment, EditCorrectsTheChosenAppointmentInPlace)
{
    const QStringList before = book();
    openList("EDIT", [&](frmEditAppointment &w) {
        select(w, "BAUTISTA, LINA");
        // The entry window opens on top of the list, from inside the list's own handler. Its steps
        // must therefore be in place before Edit is clicked below.
        frame().windows.onShow<frmAppointment>([&](frmAppointment &e) {
            EXPECT_TRUE(e.Frame1->isEnabled());
            EXPECT_TRUE(e.cmdSave->isEnabled());
            // The number marks the form as correcting a stored row. The save empties it again, as
            // checked below, so that the next save does not overwrite this appointment.
            EXPECT_FALSE(e.txtNo->text().isEmpty());
            EXPECT_EQ(e.txtPatientName->text(), "BAUTISTA, LINA");
            EXPECT_EQ(e.dtpDate->date(), TestDatabase::FixedNow.date().addDays(-3));
            EXPECT_EQ(e.timeText(), "11:00 AM");
            e.txtPatientName->setText("BAUTISTA, CARMELINA");
            e.dtpDate->setDate(TestDatabase::FixedNow.date().addDays(1));
            frame().messages.expect("New Record has been added");
            e.cmdSave->click();
            EXPECT_EQ(e.txtNo->text(), "") << "the next one typed is a new appointment";
            e.cmdCancel->click();
        });
        w.cmdEdit->click();
    });
    QStringList expected = before;
    // Only the name and the date differ from the row as booked. Recordedby stays R9 although E1
    // made the correction, and the row keeps its place, so it was changed and not deleted and
    // added again.
    expected[2] = QStringLiteral("BAUTISTA, CARMELINA|PELVIC ULTRASOUND|DR. SANTIAGO|%1|11:00 AM|0917|R9|US|")
                      .arg(TestDatabase::FixedNow.date().addDays(1).toString(Qt::ISODate));
    EXPECT_EQ(book(), expected);

    // A new showing of the entry window starts closed and empty again.
    frame().windows.onShow<frmAppointment>([](frmAppointment &e) {
        EXPECT_FALSE(e.Frame1->isEnabled());
        EXPECT_EQ(e.txtNo->text(), "");
        e.close();
    });
    ui::showModal(ui::form<frmAppointment>());
}

TEST_F(DbAppointment, TheModeDecidesTheListAndItsColumns)
{
    // The names expected in each mode, from top to bottom. SHOW has today's two and leaves out
    // BAUTISTA of three days ago; EDIT has her too, first because hers is the earliest date. An
    // empty mode lists nothing, and its null header skips the column checks.
    const struct
    {
        const char *mode;
        QStringList names;
        const char *lastHeader;
    } cases[] = {
        {"SHOW", {"CRUZ, ANA", "ABAD, JOSE"}, ""},
        {"EDIT", {"BAUTISTA, LINA", "ABAD, JOSE", "CRUZ, ANA"}, "Register By"},
        {"", {}, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        openList(c.mode, [&](frmEditAppointment &w) {
            EXPECT_EQ(column(*w.lstAppointment, 1), c.names);
            if (c.lastHeader) {
                ASSERT_EQ(w.lstAppointment->columnCount(), 8);
                EXPECT_EQ(w.lstAppointment->headerItem()->text(0), "PatientNo.");
                EXPECT_EQ(w.lstAppointment->headerItem()->text(7), c.lastHeader);
                // Today's list leaves its eighth column empty: out of view, not shown blank.
                EXPECT_EQ(w.lstAppointment->isColumnHidden(7), QString(c.mode) == "SHOW");
                EXPECT_EQ(w.lstAppointment->topLevelItem(0)->text(7), QString(c.mode) == "EDIT" ? "R9" : "");
                EXPECT_EQ(w.lstAppointment->topLevelItem(0)->text(4),
                          QString(c.mode) == "EDIT" ? TestDatabase::FixedNow.date().addDays(-3).toString("MM/dd/yyyy")
                                                    : TestDatabase::FixedNow.date().toString("MM/dd/yyyy"));
            }
            // openList set this button before the window was shown, so the check is that opening
            // the list left it as it was.
            EXPECT_EQ(w.Command1->isEnabled(), QString(c.mode) != "SHOW");
        });
    }
    // The main window's poll counts what the list shows.
    EXPECT_EQ(db().call("radiology.spUltra_GetAppointment", {"US"}).count(), 2);

    // The search takes the name's beginning, case ignored; a wildcard is a letter.
    openList("EDIT", [&](frmEditAppointment &w) {
        // "cruz" finds one row because the other two CRUZ bookings are revoked or X-ray's. "a"
        // finds ABAD alone, though the other names contain an A as well. As SQL wildcards, "%"
        // would match every name and "_RUZ" would match CRUZ; both find nothing.
        for (const auto &[typed, names] : std::vector<std::pair<QString, QStringList>>{
                 {"cruz", {"CRUZ, ANA"}}, {"%", {}}, {"_RUZ", {}}, {"a", {"ABAD, JOSE"}}}) {
            SCOPED_TRACE(typed.toStdString());
            w.txtName->setText(typed);
            w.Command1->click();
            EXPECT_EQ(column(*w.lstAppointment, 1), names);
        }
    });
}

TEST_F(DbAppointment, ColumnClicksTurnOneSharedDirection)
{
    openList("EDIT", [&](frmEditAppointment &w) {
        // Emits the header's signal directly, which stands for a click on the name column without
        // needing its position on the screen.
        w.lstAppointment->header()->sectionClicked(1);
        EXPECT_EQ(column(*w.lstAppointment, 1), (QStringList{"ABAD, JOSE", "BAUTISTA, LINA", "CRUZ, ANA"}));
        w.lstAppointment->header()->sectionClicked(1);
        EXPECT_EQ(column(*w.lstAppointment, 1), (QStringList{"CRUZ, ANA", "BAUTISTA, LINA", "ABAD, JOSE"}));
        // Another column goes on from the direction the last click left.
        w.lstAppointment->header()->sectionClicked(5);
        // The third click turns the direction back to ascending. Times sort as text, not by the
        // clock, so 02:00 PM comes before 09:30 AM.
        EXPECT_EQ(column(*w.lstAppointment, 5), (QStringList{"02:00 PM", "09:30 AM", "11:00 AM"}));
    });
}

TEST_F(DbAppointment, PresentAndRevokeCloseTheChosenAppointmentOnly)
{
    staff::addEmployee(db(), "A1", "adminpw", "IMG");
    staff::grantRight(db(), "A1", "A");
    // The stored state of one booking. The department is part of the key because CRUZ, ANA has a
    // booking in both US and XR.
    const auto state = [this](const char *name, const char *revenue = "US") {
        return db().query("SELECT AppointmentState FROM radiology.tbUltraAppointment WHERE PatientName = :n AND "
                          "RevenueID = :r",
                          {{":n", name}, {":r", revenue}})
            .text(0, "AppointmentState");
    };

    // Nothing selected: nothing asked or sent.
    openList("SHOW", [&](frmEditAppointment &w) {
        // Edit is hidden in this mode, but click() works on a hidden button that is enabled, so
        // all three can be tried in one showing.
        for (QPushButton *b : {w.cmdPresent, w.cmdRevoke, w.cmdEdit}) {
            frame().messages.expect("Please select an appointment.");
            b->click();
        }
        // Cancel to the question sends nothing; OK marks the patient present and closes the list.
        select(w, "CRUZ, ANA");
        frame().messages.expect("Are you sure this Patient is present?", ui::Answer::Cancel);
        w.cmdPresent->click();
        EXPECT_TRUE(w.isVisible());
        frame().messages.expect("Are you sure this Patient is present?", ui::Answer::Ok);
        w.cmdPresent->click();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(state("CRUZ, ANA"), "P");
    // The X-ray booking under the same name keeps its empty state, so the update did not go by
    // name alone.
    EXPECT_EQ(state("CRUZ, ANA", "XR"), "");

    const struct
    {
        const char *name;
        bool loginId;
        bool approve;
        const char *after;
    } cases[] = {
        {"no administrator asked", false, false, "R"},
        {"administrator approved", true, true, "R"},
        {"administrator refused", true, false, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Opens ABAD's booking again, since the turn before may have revoked it and today's list
        // would then not have it to select.
        db().execute("UPDATE radiology.tbUltraAppointment SET AppointmentState = '' WHERE PatientName = 'ABAD, JOSE'");
        core::state().setup.SetupLoginID = c.loginId;
        // A new log-in object on each turn, so that nothing held by the one before, such as an
        // approval, decides this case.
        components::globals().DeptUser = std::make_unique<components::DeptUser>();
        openList("SHOW", [&](frmEditAppointment &w) {
            select(w, "ABAD, JOSE");
            frame().messages.expect("Are you sure you want to revoke appointment?", ui::Answer::Ok);
            if (c.loginId && c.approve) {
                frame().windows.onShow<frmDeptUserLogin>([](frmDeptUserLogin &d) {
                    QTest::keyClicks(d.txtEmployeeCode, "A1");
                    QTest::keyClicks(d.txtPassword, "adminpw");
                    d.cmdOK->click();
                });
            } else if (c.loginId) {
                frame().windows.onShow<frmDeptUserLogin>([](frmDeptUserLogin &d) { d.cmdCancel->click(); });
                frame().messages.expect("Access denied!");
            }
            // A non-empty state to end with means the revocation goes through and is announced.
            // After a refused log-in the state must still be empty.
            if (*c.after)
                frame().messages.expect("Appointment has been revoked.");
            w.cmdRevoke->click();
            frame().messages.verify();
            if (*c.after) {
                // Today's list has become the search list, "Register By" and all.
                EXPECT_EQ(w.lstAppointment->headerItem()->text(7), "Register By");
                EXPECT_FALSE(w.lstAppointment->isColumnHidden(7));
                // BAUTISTA is the only open booking left: CRUZ, ANA was marked present above, ABAD
                // has just been revoked and CRUZ, PEDRO was revoked from the start.
                EXPECT_EQ(column(*w.lstAppointment, 1), QStringList{"BAUTISTA, LINA"});
                EXPECT_FALSE(w.Command1->isEnabled());
            }
        });
        EXPECT_EQ(state("ABAD, JOSE"), c.after);
    }
}

TEST_F(DbAppointment, OpeningsLeaveTheirLogLines)
{
    openList("EDIT", [](frmEditAppointment &w) { w.cmdCancel->click(); });
    // One click on Cancel leaves the exit line twice, and the pieces follow each other with no
    // separator, unlike the entry window's, which end in semicolons.
    EXPECT_EQ(logText(), "Open List of Appointment FormExit List of Appointment FormExit List of Appointment Form");
}
