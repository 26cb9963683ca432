/*
 * Drives the rights and settings editors through their real widgets against a session database and
 * checks what the user sees as well as what is stored. The fixture seeds departments, employees,
 * rights and session state, and its helpers look an employee up, read a list's selection and run a
 * modal showing with a callback. Expected messages and child-window handlers must be registered
 * before the step that raises them, because the windows are modal and block until closed. Results
 * are then read from the tables, the recorded procedure calls and the log text kept in the
 * administrator's login row. Where two workstations are needed, a second form object is built
 * directly beside the shared one.
 */
#include "security/frmProgSettings.h"
#include "security/frmRegFingerPrint.h"
#include "security/frmSetup.h"
#include "security/frmUserRights.h"
#include "security/frmVerifyRights.h"

#include "core/State.h"
#include "masters/frmBuildFormFormats.h"
#include "platform/components/Components.h"
#include "platform/components/DeptUser.h"
#include "platform/components/frmDeptUserLogin.h"
#include "platform/ui/CommandRegistry.h"
#include "platform/ui/FlexGrid.h"
#include "security/UserRights.h"
#include "platform/types/Convert.h"
#include "support/SessionDatabase.h"
#include "support/Staff.h"
#include "support/TestFrame.h"
#include "support/RowsInPlace.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// The imaging department's X-ray, CT (sharing X-ray's Gtype 1) and MRI (Gtype 4); the logged-in
// administrator ADMIN and the employees E1 and E2; rights 1 to 6 on offer (7 no longer), the
// sections 01 and 03.
class DbRightsEditors : public DbSessionTest
{
protected:
    // Seeds the rows before any form is opened, so that each test starts from the same lists and
    // needs to add just its own saved rights.
    DbRightsEditors()
    {
        staff::addDepartment(db(), {1, QStringLiteral("XR"), QStringLiteral("XRAY"), QStringLiteral("X-RAY")});
        staff::addDepartment(db(), {1, QStringLiteral("XS"), QStringLiteral("XRAY"), QStringLiteral("X-RAY 2")});
        staff::addDepartment(db(), {4, QStringLiteral("MR"), QStringLiteral("MRI"), QStringLiteral("MRI")});
        staff::addEmployee(db(), QStringLiteral("ADMIN"), QStringLiteral("pw"), QStringLiteral("IMG"), QStringLiteral("Admin"));
        staff::addEmployee(db(), QStringLiteral("E1"), QStringLiteral("pw"), QStringLiteral("IMG"), QStringLiteral("Uno"));
        staff::addEmployee(db(), QStringLiteral("E2"), QStringLiteral("pw"), QStringLiteral("IMG"), QStringLiteral("Dos"));
        staff::grantRight(db(), QStringLiteral("ADMIN"), QStringLiteral("A"));
        for (int right = 1; right <= 7; ++right)
            insert("radiology.tbRolecheckSettings", {{"ItemID", QString::number(right)},
                                                     {"Description", QStringLiteral("Right %1").arg(right)},
                                                     {"Status", right == 7 ? "I" : "A"}});
        for (const char *section : {"01", "03"})
            insert("radiology.tbRadioSection",
                   {{"RadioSectionID", section}, {"RadioSection", "Section"}, {"departmentID", "XR"}, {"Status", "A"}});
        // The log text is read back from this row, and starting it empty lets the tests compare
        // the whole text instead of searching in it.
        insert("radiology.tbRadiology_UserLogin", {{"EmployeeID", "ADMIN"}, {"Remarks", ""}});
        core::State &s = core::state();
        s.department.CurrentRevenueID2 = QStringLiteral("XR");
        s.department.CurrentDepartmentForm = QStringLiteral("XRAY");
        s.session.UserEmployeeCode = QStringLiteral("ADMIN");
        s.session.CurrentUser.employeecode = QStringLiteral("ADMIN");
        s.workstation.WorkstationCharging = true;
        s.workstation.WorkstationResultEntry = true;
    }
    // A derived destructor runs before its base's, so the windows are dropped while the session
    // set up by DbSessionTest still exists.
    ~DbRightsEditors() override { ui::windows().clear(); }

    // Gives the log text gathered so far for ADMIN. The cast is there because db() is not const,
    // while the query itself changes nothing.
    QString logged() const
    {
        return const_cast<DbRightsEditors *>(this)
            ->db()
            .query("SELECT Remarks FROM radiology.tbRadiology_UserLogin WHERE EmployeeID = 'ADMIN'")
            .text(0, "Remarks");
    }
    // Gives the codes held in Qt::UserRole, in the order of the rows and not of the clicks;
    // expected lists must therefore be written in list order.
    static QStringList selected(const QListWidget *list)
    {
        QStringList codes;
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->isSelected())
                codes << list->item(row)->data(Qt::UserRole).toString();
        return codes;
    }
    // Replaces the code and presses Enter in the code box, which is what starts the look-up;
    // setting the text alone picks no one.
    template <class W> static void pick(W &w, const char *code)
    {
        w.txtEmployeeID->setText(QLatin1String(code));
        QTest::keyClick(w.txtEmployeeID, Qt::Key_Return);
    }
    // Runs act inside one modal showing of W and returns the form for checks afterwards. The
    // handler goes in before showModal, and it closes a window that act left open, since showModal
    // would otherwise not return. Act may close the window itself, as a successful save does.
    template <class W> W &show(const std::function<void(W &)> &act)
    {
        frame().windows.onShow<W>([act](W &w) {
            act(w);
            if (w.isVisible())
                w.close();
        });
        W &window = ui::form<W>();
        ui::showModal(window);
        return window;
    }
};

// Covers how a saved list is split: a code counts when a bar stands before it and the entry is
// still on offer.
TEST_F(DbRightsEditors, APickShowsExactlyThePickedEmployeesSavedEntries)
{
    struct Case
    {
        const char *rights;
        const char *sections;
        QStringList selectedRights;
        QStringList selectedSections;
    };
    // In "5|6" the 5 has no bar before it and is passed over, leaving 6; "5" alone leaves nothing.
    // In "|7|2" right 7 is inactive, and in "|02|03" there is no section 02.
    const Case cases[] = {
        {"|1|4", "|01|03", {"1", "4"}, {"01", "03"}},
        {"5", "01", {}, {}},
        {"5|6", "", {"6"}, {}},
        {"|7|2", "|02|03", {"2"}, {"03"}},   // entries no longer offered are skipped
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rights);
        // Clears both employees' rows from the case before, so that E1 is saved afresh with this
        // case's list.
        putInPlace(db(), "DELETE FROM radiology.tbRadioUserRights");
        staff::saveRights(db(), QStringLiteral("E1"), QLatin1String(c.rights));
        // The update has no WHERE clause, so it must run while E1's row is the sole one; after E2
        // is saved it would give E2 the same sections.
        putInPlace(db(), "UPDATE radiology.tbRadioUserRights SET RadioSectionID = :s", {{":s", QLatin1String(c.sections)}});
        staff::saveRights(db(), QStringLiteral("E2"), QStringLiteral("|2"));
        show<frmUserRights>([&](frmUserRights &w) {
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Add/ Edit User Rights "));
            EXPECT_FALSE(w.Frame2->isEnabled());
            EXPECT_FALSE(w.cmdSave->isEnabled());
            pick(w, "E1");   // one row: picked at once
            EXPECT_FALSE(w.fmeUsers->isVisible());
            EXPECT_EQ(w.txtEmployeeID->text(), QStringLiteral("E1"));
            EXPECT_TRUE(w.Frame2->isEnabled());
            EXPECT_EQ(selected(w.lstRights), c.selectedRights);
            EXPECT_EQ(selected(w.lstSection), c.selectedSections);
            // A second look-up in the same showing must replace E1's selection, not add to it: E2
            // has right 2 and no sections.
            pick(w, "E2");
            EXPECT_EQ(selected(w.lstRights), QStringList{QStringLiteral("2")});
            EXPECT_TRUE(selected(w.lstSection).isEmpty());
        });
    }
}

// Follows one save through its traces: the message, the procedure's arguments, the stored row, the
// audit record and the log text.
TEST_F(DbRightsEditors, SaveStoresTheListsWithTheAuditRecordAndLogsInOrder)
{
    db().setRecordCalls(true);
    frame().messages.expect(QStringLiteral("User Rights Updated"));
    show<frmUserRights>([](frmUserRights &w) {
        pick(w, "E1");
        // The rows selected become "|1|4" and, for the sections below, "|01|03": a bar before each
        // code, including the first.
        for (int row : {0, 3})   // "Right 1", "Right 4"
            w.lstRights->item(row)->setSelected(true);
        for (int row : {0, 1})
            w.lstSection->item(row)->setSelected(true);
        w.cmdSave->click();
        // A successful save closes the editor, so the window is already hidden when the callback
        // ends.
        EXPECT_FALSE(w.isVisible());
    });
    const ui::Message &done = frame().messages.shown().back();
    EXPECT_EQ(done.title, QStringLiteral("Message"));
    EXPECT_EQ(done.icon(), ui::Information);
    // The argument check sits inside a loop that would pass silently if the procedure were not
    // called; this flag makes that case fail.
    bool called = false;
    for (const db::ProcedureCall &call : db().calls())
        if (call.name.endsWith(QLatin1String("spRadio_SaveUserRights"))) {
            called = true;
            // The arguments are the employee, the rights, the sections and the user who saves, in
            // that order.
            EXPECT_EQ(call.arguments, (std::vector<QVariant>{"E1", "|1|4", "|01|03", "ADMIN"}));
        }
    EXPECT_TRUE(called);
    const db::Recordset row = db().query("SELECT * FROM radiology.tbRadioUserRights WHERE EmployeeID = 'E1'");
    EXPECT_EQ(row.text(0, "EmployeeRights"), QStringLiteral("|1|4"));
    EXPECT_EQ(row.text(0, "UpdatedBy"), QStringLiteral("ADMIN"));
    const db::Recordset audit = db().query("SELECT EmployeeID, DepartmentCode, Action FROM build_file.tbLogUserUpdate");
    ASSERT_EQ(audit.count(), 1);
    EXPECT_EQ(audit.text(0, "Action"), QStringLiteral("SAVE/EDIT USER RIGHTS; EMPLOYEEID:E1"));
    EXPECT_EQ(audit.text(0, "DepartmentCode"), QStringLiteral("XRAY"));
    // Each step appends its text with "; " after it, so the exact comparison also fixes the order:
    // open, save, exit.
    EXPECT_EQ(logged(), QStringLiteral("Open User Rights Form; Click Save and Exit User Rights Form; "
                                       "Exit User Rights Form; "));
}

// A click on a right in the list takes the keyboard from the code box, whose shortcut keys go out
// of view: Save and Close stay where they stood, and a click where Save stood saves the right.
TEST_F(DbRightsEditors, AClickInTheListLeavesSaveWhereItWasAndSaveThereStoresTheRight)
{
    frame().messages.expect(QStringLiteral("User Rights Updated"));
    show<frmUserRights>([](frmUserRights &w) {
        // Qt gives keyboard focus to widgets of the active window, so without this setFocus below
        // would have no visible effect.
        QApplication::setActiveWindow(&w);
        pick(w, "E1");
        w.txtEmployeeID->setFocus();
        // Lets the focus change be handled first; the shortcut label is shown while the code box
        // has the keyboard.
        QApplication::processEvents();
        ASSERT_TRUE(w.Label5->isVisible());
        // Kept in window coordinates and taken before the list is clicked, so that it still means
        // the old place if the layout moves.
        const QPoint save = w.cmdSave->mapTo(&w, w.cmdSave->rect().center());
        const QRect close = w.cmdClose->geometry();
        QListWidget &list = *w.lstRights;
        // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to
        // the list widget. Row 3 is right 4.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(3)).center());
        QApplication::processEvents();
        EXPECT_FALSE(w.Label5->isVisible());
        EXPECT_EQ(w.cmdClose->geometry(), close);
        // Asks which widget lies at the old point now, instead of clicking cmdSave directly, which
        // would succeed even if the button had moved.
        QWidget *there = w.childAt(save);
        ASSERT_EQ(there, w.cmdSave);
        QTest::mouseClick(there, Qt::LeftButton, {}, there->mapFrom(&w, save));
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(db().query("SELECT EmployeeRights FROM radiology.tbRadioUserRights WHERE EmployeeID = 'E1'")
                  .text(0, "EmployeeRights"),
              QStringLiteral("|4"));
}

// The logged-in user's commands follow his saved rights at once.
TEST_F(DbRightsEditors, TheLoggedInUsersCommandsFollowHisSave)
{
    // Starts with the commands off, so that the first pass shows the save turning one on; the
    // second pass then shows it being turned off.
    ModFunc::DisableAllCommands();
    for (const bool grant : {true, false}) {
        SCOPED_TRACE(grant);
        frame().messages.expect(QStringLiteral("User Rights Updated"));
        show<frmUserRights>([grant](frmUserRights &w) {
            w.txtEmployeeID->setText(QStringLiteral("ADMIN"));
            // The search button is the other way to look an employee up, besides Enter.
            w.cmdSearch->click();
            // On the second pass right 1 is selected from the first save; clearing it makes that
            // pass save an empty list.
            w.lstRights->clearSelection();
            if (grant)
                w.lstRights->item(0)->setSelected(true);   // right 1
            w.cmdSave->click();
        });
        // Right 1 governs RightRequestEntry, which must match the save without a new login.
        EXPECT_EQ(core::state().rights.RightRequestEntry, grant);
    }
}

// Both editors save for the employee looked up in this showing and no other: with nothing looked
// up, a code typed without Enter or a code edited after the look-up, Save is off, and reached all
// the same it says what to do and writes nothing. The next opening starts with no one picked.
TEST_F(DbRightsEditors, SaveWritesOnlyForTheEmployeeLookedUp)
{
    // These two lists are the baseline: after all the refused saves they must read exactly as
    // here.
    staff::saveRights(db(), QStringLiteral("E2"), QStringLiteral("|2"));
    staff::saveVerificationList(db(), QStringLiteral("E2"), QStringLiteral("|4"));
    // Runs the same checks for either editor. The argument is a null pointer that carries the type
    // W and is never dereferenced.
    const auto refusesWithoutAPick = [this](auto *tag) {
        using W = std::remove_pointer_t<decltype(tag)>;
        const std::pair<const char *, std::function<void(W &)>> cases[] = {
            {"nothing looked up", [](W &) {}},
            {"typed without Enter", [](W &w) { QTest::keyClicks(w.txtEmployeeID, QStringLiteral("E2")); }},
            {"E1 looked up, the code edited to E2",
             [](W &w) {
                 pick(w, "E1");
                 // With the old code selected, the typed keys replace it; otherwise the box would
                 // read "E1E2". The edit must undo the look-up of E1.
                 w.txtEmployeeID->selectAll();
                 QTest::keyClicks(w.txtEmployeeID, QStringLiteral("E2"));
             }},
        };
        for (const auto &[name, act] : cases) {
            SCOPED_TRACE(name);
            // The init-capture gives the structured binding a name of its own, as C++17 does not
            // let a lambda capture the binding directly.
            show<W>([&act = act](W &w) {
                act(w);
                EXPECT_FALSE(w.cmdSave->isEnabled());
                EXPECT_FALSE(w.Frame2->isEnabled());
                // Selects every right, so that a save slipping through would store something
                // different from the baseline.
                w.lstRights->selectAll();
                frame().messages.expect(QStringLiteral("Please look the employee up first"));
                // click() does nothing on a disabled button, so Save is switched on by force to
                // reach the handler's own check.
                w.cmdSave->setEnabled(true);
                w.cmdSave->click();
                EXPECT_TRUE(w.isVisible());
            });
            // Checked within the loop, so that a message that did not come is reported under the
            // case that missed it.
            frame().messages.verify();
        }
        // Picks E2 and closes without saving, leaving state behind that the next showing must not
        // inherit.
        show<W>([](W &w) {
            pick(w, "E2");
            EXPECT_TRUE(w.cmdSave->isEnabled());
        });
        show<W>([](W &w) {
            EXPECT_TRUE(w.txtEmployeeID->text().isEmpty());
            EXPECT_TRUE(w.txtEmployee->text().isEmpty());
            EXPECT_FALSE(w.cmdSave->isEnabled());
            EXPECT_TRUE(selected(w.lstRights).isEmpty());
        });
    };
    refusesWithoutAPick(static_cast<frmUserRights *>(nullptr));
    refusesWithoutAPick(static_cast<frmVerifyRights *>(nullptr));
    EXPECT_EQ(db().query("SELECT EmployeeRights FROM radiology.tbRadioUserRights WHERE EmployeeID = 'E2'").text(0, 0), "|2");
    EXPECT_EQ(db().query("SELECT Access FROM radiology.tbVerifyRights WHERE EmployeeId = 'E2'").text(0, 0), "|4");
    // E1 was looked up in one of the cases, so a row here would mean the save went to the earlier
    // employee. The audit table must be empty too.
    EXPECT_TRUE(db().query("SELECT * FROM radiology.tbRadioUserRights WHERE EmployeeID = 'E1'").empty());
    EXPECT_TRUE(db().query("SELECT * FROM build_file.tbLogUserUpdate").empty());
}

// With SetupLoginID on, saving first asks for a department user; cancelling that login must stop
// the save before rights or audit are written.
TEST_F(DbRightsEditors, ARefusedAdministratorSavesNothing)
{
    core::state().setup.SetupLoginID = true;
    components::globals().DeptUser = std::make_unique<components::DeptUser>();
    // The login window opens inside the click on Save, so its handler has to be in place before
    // the editor is shown.
    frame().windows.onShow<frmDeptUserLogin>([](frmDeptUserLogin &d) { d.cmdCancel->click(); });
    frame().messages.expect(QStringLiteral("Access denied!"));
    show<frmUserRights>([](frmUserRights &w) {
        pick(w, "E1");
        w.lstRights->item(1)->setSelected(true);
        w.cmdSave->click();
        // The refusal leaves the editor open with right 2 still selected, so the user can try
        // again without choosing anew.
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(selected(w.lstRights), QStringList{QStringLiteral("2")});
    });
    EXPECT_TRUE(db().query("SELECT * FROM radiology.tbRadioUserRights").empty());
    EXPECT_TRUE(db().query("SELECT * FROM build_file.tbLogUserUpdate").empty());
}

// Pressing a function key in the code box closes the editor and opens another window; F3 needs an
// employee code first and otherwise keeps the editor open.
TEST_F(DbRightsEditors, FunctionKeysGiveWayToTheirWindows)
{
    struct Case
    {
        Qt::Key key;
        const char *code;
        std::function<void()> expect;
        const char *window;   // nullptr: the message, and the editor stays
    };
    // Takes the window type as a type_identity tag, so no form has to be constructed, and returns
    // a function that registers a handler closing that window once it shows.
    const auto closes = [](auto tag) {
        return [] { frame().windows.onShow<typename decltype(tag)::type>([](auto &w) { w.close(); }); };
    };
    const Case cases[] = {
        {Qt::Key_F12, "", closes(std::type_identity<frmProgSettings>{}), "frmProgSettings"},
        {Qt::Key_F10, "", closes(std::type_identity<frmBuildFormFormats>{}), "frmBuildFormFormats"},
        {Qt::Key_F2, "", closes(std::type_identity<frmSetup>{}), "frmSetup"},
        {Qt::Key_F3, "E1", closes(std::type_identity<frmRegFingerPrint>{}), "frmRegFingerPrint"},
        {Qt::Key_F3, "", [] { frame().messages.expect(QStringLiteral("Please enter employee ID.")); }, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window ? c.window : "F3 with no employee");
        c.expect();
        // Recorded inside the callback, because show closes the editor afterwards and its
        // visibility would then say nothing.
        bool stillOpen = false;
        show<frmUserRights>([&c, &stillOpen](frmUserRights &w) {
            w.txtEmployeeID->setText(QLatin1String(c.code));
            QTest::keyClick(w.txtEmployeeID, c.key);
            stillOpen = w.isVisible();
        });
        EXPECT_EQ(stillOpen, c.window == nullptr);
        if (c.window) {
            // The last window shown must be the key's target, which proves that it opened after
            // the editor.
            EXPECT_EQ(frame().windows.shown().back(), QLatin1String(c.window));
        }
        frame().messages.verify();
    }
}

// Verification rights are kept per Gtype, and two departments may share one, so loading and saving
// treat duplicates differently.
TEST_F(DbRightsEditors, TheVerificationListIsReadFromItsOwnTable)
{
    staff::saveVerificationList(db(), QStringLiteral("E2"), QStringLiteral("|1|4"));   // E2 has no rights row
    frame().messages.expect(QStringLiteral("User Rights Updated"));
    show<frmVerifyRights>([](frmVerifyRights &w) {
        // One row per department: MR first, then the two of Gtype 1.
        EXPECT_EQ(w.lstRights->count(), 3);
        pick(w, "E2");
        // Gtype 1 twice: only the first department of it.
        EXPECT_EQ(selected(w.lstRights), (QStringList{QStringLiteral("4"), QStringLiteral("1")}));
        EXPECT_TRUE(w.lstRights->item(0)->text().startsWith(QLatin1String("MR\t")));
        // Rows 0 and 1 are selected by the look-up; with row 2 added, the codes in list order are
        // 4, 1 and 1.
        w.lstRights->item(2)->setSelected(true);   // the second department of Gtype 1
        w.cmdSave->click();
    });
    const db::Recordset row = db().query("SELECT Access, isActive FROM radiology.tbVerifyRights WHERE EmployeeId = 'E2'");
    // The shared Gtype is stored once per selected row, without removing the duplicate, and the
    // order is the list's, not that of the old "|1|4".
    EXPECT_EQ(row.text(0, "Access"), QStringLiteral("|4|1|1"));
    EXPECT_EQ(row.text(0, "isActive"), QStringLiteral("1"));
    // Unlike the user rights editor, this one logs the save alone, with no entry for opening or
    // leaving.
    EXPECT_EQ(logged(), QStringLiteral("Click Save and Exit User Rights Form; "));
}

// In each editor two workstations pick E1. The first saves a list; the second, still showing the
// list as it was, is refused naming the first's user and the time, stays open with its selection,
// and nothing of it is stored.
TEST_F(DbRightsEditors, ASaveOverAListChangedSinceThePickIsRefused)
{
    staff::saveRights(db(), QStringLiteral("E1"), QStringLiteral("|2"));
    staff::saveVerificationList(db(), QStringLiteral("E1"), QStringLiteral("|4"));
    // A template lambda, so one scenario serves both editors; since W cannot be deduced, the calls
    // below name it through operator().
    const auto twoWorkstations = [this]<class W>(const char *record, const char *table, const char *list) {
        SCOPED_TRACE(record);
        const auto stored = [&] {
            return db().query(QStringLiteral("SELECT %1 FROM %2 WHERE EmployeeID = 'E1'").arg(QLatin1String(list), QLatin1String(table)))
                .text(0, 0);
        };
        // Built directly and not through ui::form, so that it lives beside the form that show
        // uses; Form_Load and show are therefore called by hand.
        W second;
        second.Form_Load();
        second.show();
        // This look-up must come before the other window's save, as it fixes the list that the
        // later save is compared with.
        pick(second, "E1");
        frame().messages.expect(QStringLiteral("User Rights Updated"));
        show<W>([](W &w) {
            pick(w, "E1");
            w.lstRights->item(0)->setSelected(true);
            w.cmdSave->click();
        });
        // Taken between the two saves, so the last check compares with what the first workstation
        // stored and not with the list the test began with.
        const QString first = stored();
        second.lstRights->item(1)->setSelected(true);
        // The time can be written into the expected text because the test database runs on a fixed
        // clock.
        frame().messages.expect(QStringLiteral("ADMIN changed the %1 of E1 on %2, after this window loaded it. Nothing was "
                                               "saved; what you typed is still in the window. Open the record again to "
                                               "see the change, then make yours.")
                                    .arg(QLatin1String(record), rt::GeneralDate(TestDatabase::FixedNow)));
        second.cmdSave->click();
        EXPECT_TRUE(second.isVisible());
        EXPECT_TRUE(second.lstRights->item(1)->isSelected());
        EXPECT_EQ(stored(), first);
    };
    twoWorkstations.operator()<frmUserRights>("user rights", "radiology.tbRadioUserRights", "EmployeeRights");
    twoWorkstations.operator()<frmVerifyRights>("verification rights", "radiology.tbVerifyRights", "Access");
}

// The department list read into nothing: only the shared SQL text shows it ran.
TEST_F(DbRightsEditors, RevenuesLeavesTheDepartmentListStatement)
{
    // A marker value, so that the statement found afterwards must have come from Revenues and not
    // from earlier work.
    core::state().handover.SqlText = "before";
    ui::form<frmVerifyRights>().Revenues();
    EXPECT_EQ(core::state().handover.SqlText, "SELECT Gtype, Description FROM radiology.tbRadiologyRevenues");
}

// A list saved as inactive must become active again on save, and leaving through Command2 must
// leave the log untouched.
TEST_F(DbRightsEditors, SavingAVerificationListMarksItActiveAndCancelLogsNothing)
{
    staff::saveVerificationList(db(), QStringLiteral("E1"), QStringLiteral("|4"), QStringLiteral("0"));
    frame().messages.expect(QStringLiteral("User Rights Updated"));
    show<frmVerifyRights>([](frmVerifyRights &w) {
        pick(w, "E1");
        // The first click selects every row and the second clears them, including code 4 that the
        // look-up had selected.
        w.chkSelectAll->click();
        w.chkSelectAll->click();   // cleared: nothing selected
        // Row 1 is selected before row 0, yet "|4|1" is expected: the stored order follows the
        // rows.
        w.lstRights->item(1)->setSelected(true);
        w.lstRights->item(0)->setSelected(true);
        w.cmdSave->click();
    });
    const db::Recordset row = db().query("SELECT Access, isActive FROM radiology.tbVerifyRights WHERE EmployeeId = 'E1'");
    EXPECT_EQ(row.text(0, "Access"), QStringLiteral("|4|1"));
    EXPECT_EQ(row.text(0, "isActive"), QStringLiteral("1"));

    // Empties the log left by the save above, so that any text found later comes from the showing
    // that is cancelled.
    db().execute("UPDATE radiology.tbRadiology_UserLogin SET Remarks = ''");
    show<frmVerifyRights>([](frmVerifyRights &w) { w.Command2->click(); });
    EXPECT_EQ(logged(), QString());
}

// Walks one showing through adding, editing, refused and abandoned entries, checking after each
// step which controls are enabled.
TEST_F(DbRightsEditors, ProgramAccessWalksItsStatesAndSavesByMode)
{
    db().setRecordCalls(true);
    // Its code is the highest, so added entries get 13 and 14; its lower-case status serves the
    // check on the status box further down.
    insert("radiology.tbRolecheckSettings", {{"ItemID", "12"}, {"Description", "Lower case"}, {"Status", "a"}});
    // One action and the enabled states expected after it. The steps share a window, so each
    // starts from what the one before left and their order matters.
    struct Step
    {
        const char *name;
        std::function<void(frmProgSettings &)> act;
        bool properties, add, edit, save;
    };
    // Save after Add adds whatever the code box says; Save after Edit updates the entry chosen in
    // the list, and a code typed over it is no entry: nothing is written.
    const auto saveAs = [](const char *code, const char *message = "Record Successfully Added") {
        // A null code leaves the code box as Add or Edit filled it. The apostrophe in the
        // description shows that quotes survive the way to the table.
        return [code, message](frmProgSettings &w) {
            frame().messages.expect(QLatin1String(message));
            if (code)
                w.txtCode->setText(QLatin1String(code));
            w.txtDescription->setText(QStringLiteral("Don't forget"));
            w.cmdSave->click();
        };
    };
    const auto choose = [](const char *code) {
        return [code](frmProgSettings &w) {
            // Starts at 1 because row 0 holds the headings. A code that is missing ends at Rows(),
            // which the assertion catches before the row is used.
            int row = 1;
            while (row < w.grdAccess->Rows() && w.grdAccess->TextMatrix(row, 1).trimmed() != QLatin1String(code))
                ++row;
            ASSERT_LT(row, w.grdAccess->Rows());
            w.grdAccess->setRow(row);
            Q_EMIT w.grdAccess->Click();
            // Edit is off while an entry is being edited, so in "3 chosen again" the click on the
            // row alone must bring the entry back.
            if (w.cmdEdit->isEnabled())
                w.cmdEdit->click();
        };
    };
    // The row of that code becomes current by a click or an arrow key, without Edit.
    const auto moveTo = [](const char *code, bool byKey) {
        return [code, byKey](frmProgSettings &w) {
            int row = 1;
            while (row < w.grdAccess->Rows() && w.grdAccess->TextMatrix(row, 1).trimmed() != QLatin1String(code))
                ++row;
            ASSERT_LT(row, w.grdAccess->Rows());
            w.grdAccess->setRow(row);
            if (byKey)
                Q_EMIT w.grdAccess->KeyDown(Qt::Key_Down, Qt::NoModifier);
            else
                Q_EMIT w.grdAccess->Click();
            EXPECT_EQ(w.txtCode->text(), QLatin1String(code));
        };
    };
    const char *const refused = "Please choose the entry to edit from the list.";
    const char *const updated = "Record Successfully Updated";
    // " 4 " would name a real entry once trimmed, but the one chosen is 3, so the save is refused
    // and the window stays in edit mode. After Add the typed "12A" is ignored and the entry gets
    // the next number.
    const Step steps[] = {
        {"load", [](frmProgSettings &) {}, false, true, true, false},
        {"add", [](frmProgSettings &w) {
             w.cmdAdd->click();
             EXPECT_EQ(w.txtCode->text(), QStringLiteral("(NEW)"));
             EXPECT_TRUE(w.chkStatus->isChecked());
         }, true, false, false, true},
        {"save new", saveAs(nullptr), true, true, true, false},
        {"edit 3", choose("3"), true, false, false, true},
        {"save the entry chosen", saveAs(nullptr, updated), true, true, true, false},
        {"edit 3 again", choose("3"), true, false, false, true},
        {"another number typed over it", saveAs(" 4 ", refused), true, false, false, true},
        {"a code typed over it", saveAs("12A", refused), true, false, false, true},
        {"3 chosen again", choose("3"), true, false, false, true},
        {"save it", saveAs(nullptr, updated), true, true, true, false},
        // Choosing an entry while adding ends the addition: the entry shows, Save is off.
        {"add, then 3 clicked", [](frmProgSettings &w) { w.cmdAdd->click(); }, true, false, false, true},
        {"3 clicked while adding", moveTo("3", false), false, true, true, false},
        {"add, then an arrow onto 2", [](frmProgSettings &w) { w.cmdAdd->click(); }, true, false, false, true},
        {"2 reached while adding", moveTo("2", true), false, true, true, false},
        {"add again", [](frmProgSettings &w) { w.cmdAdd->click(); }, true, false, false, true},
        {"a code typed after Add", saveAs("12A"), true, true, true, false},
    };
    show<frmProgSettings>([&steps](frmProgSettings &w) {
        for (const Step &s : steps) {
            SCOPED_TRACE(s.name);
            s.act(w);
            EXPECT_EQ(w.fmeProperties->isEnabled(), s.properties);
            EXPECT_EQ(w.cmdAdd->isEnabled(), s.add);
            EXPECT_EQ(w.cmdEdit->isEnabled(), s.edit);
            EXPECT_EQ(w.cmdSave->isEnabled(), s.save);
        }
        // The list is by code as a number, and a lower-case status is not active.
        EXPECT_EQ(w.grdAccess->TextMatrix(1, 1), QStringLiteral("1"));
        // Ten entries are listed: 1 to 7, then 12, 13 and 14. So last is 10 and last - 2 is row 8,
        // code 12; sorted as text, 12 would follow 1.
        const int last = w.grdAccess->Rows() - 1;
        EXPECT_EQ(w.grdAccess->TextMatrix(last - 2, 1), QStringLiteral("12"));
        w.grdAccess->setRow(last - 2);
        Q_EMIT w.grdAccess->Click();
        EXPECT_EQ(w.txtCode->text(), QStringLiteral("12"));
        EXPECT_FALSE(w.chkStatus->isChecked());
        // A search that finds nothing keeps the list.
        const int rows = w.grdAccess->Rows();
        w.txtSearchText->setText(QStringLiteral("no such entry"));
        w.cmdSearch->click();
        EXPECT_EQ(w.grdAccess->Rows(), rows);
        w.cmdClose->click();
    });
    // Collects the saves that reached the procedure: two adds and two updates. The two refused
    // ones must leave no call.
    std::vector<std::vector<QVariant>> saves;
    for (const db::ProcedureCall &call : db().calls())
        if (call.name.endsWith(QLatin1String("spRadio_SaveProgramSettings")))
            saves.push_back(call.arguments);
    ASSERT_EQ(saves.size(), 4u);
    // The first argument is the mode, A to add and B to update. An add passes "0" as its code, so
    // neither "(NEW)" nor "12A" gets to the database.
    EXPECT_EQ(saves[0], (std::vector<QVariant>{"A", "0", "Don't forget", "A"}));
    EXPECT_EQ(saves[1], (std::vector<QVariant>{"B", "3", "Don't forget", "A"}));
    EXPECT_EQ(saves[2], saves[1]);
    EXPECT_EQ(saves[3], saves[0]);
    // Two adds, two codes after the highest; 4 kept as it was.
    EXPECT_EQ(db().query("SELECT Description FROM radiology.tbRolecheckSettings WHERE ItemID = '3'").text(0, "Description"),
              QStringLiteral("Don't forget"));
    EXPECT_NE(db().query("SELECT Description FROM radiology.tbRolecheckSettings WHERE ItemID = '4'").text(0, "Description"),
              QStringLiteral("Don't forget"));
    EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM radiology.tbRolecheckSettings WHERE ItemID IN ('13', '14')").integer(0, "n"), 2);
    // Four saves and two edits are logged. Refused saves, Add and choosing an entry without Edit
    // leave no text.
    EXPECT_EQ(logged(), QStringLiteral("Open Access Settings Form; Click Save; Click Edit; Click Save; Click Edit; "
                                       "Click Save; Click Save; Exit RADIOLOGY: Access Settings Form; Exit Access "
                                       "Settings Form; "));
}

// Two workstations edit access entry 3. The first saves its description; the second's, from the
// list as it was, is refused naming the first's user and the time, and is not stored.
TEST_F(DbRightsEditors, AnAccessEntrySavedOverAListChangedSinceItShowedIsRefused)
{
    // With the list sorted by number below its heading row, row 3 is entry 3.
    const auto edit = [](frmProgSettings &w) {
        w.grdAccess->setRow(3);
        Q_EMIT w.grdAccess->Click();
        w.cmdEdit->click();
    };
    frmProgSettings second;
    second.Form_Load();
    // The second window loads and begins editing before the first one saves, so its copy of the
    // list is out of date afterwards.
    edit(second);
    frame().messages.expect(QStringLiteral("Record Successfully Updated"));
    show<frmProgSettings>([&edit](frmProgSettings &w) {
        edit(w);
        w.txtDescription->setText(QStringLiteral("First"));
        w.cmdSave->click();
    });
    // Changes the current user before the refused save, so a message naming ADMIN must come from
    // the record of who saved last and not from the session.
    core::state().session.CurrentUser.employeecode = QStringLiteral("E2");
    second.txtDescription->setText(QStringLiteral("Second"));
    frame().messages.expect(QStringLiteral("ADMIN changed the program access settings on %1, after this window loaded "
                                           "it. Nothing was saved; what you typed is still in the window.")
                                .arg(rt::GeneralDate(TestDatabase::FixedNow)));
    second.cmdSave->click();
    // The typed text must survive the refusal, as the message promises, while the table keeps the
    // first description.
    EXPECT_EQ(second.txtDescription->text(), QStringLiteral("Second"));
    EXPECT_EQ(db().query("SELECT Description FROM radiology.tbRolecheckSettings WHERE ItemID = '3'").text(0, 0),
              QStringLiteral("First"));
}

// Calls the procedures without a form, showing that the database itself rejects an update of code
// 99 or rights for an employee it does not know, and that the failed call leaves no rights row.
TEST_F(DbRightsEditors, AnUpdateOfAnUnknownCodeIsRefused)
{
    EXPECT_THROW(db().call(QStringLiteral("radiology.spRadio_SaveProgramSettings"), {"B", "99", "x", "A"}), db::Error);
    EXPECT_THROW(db().call(QStringLiteral("radiology.spRadio_SaveUserRights"), {"NOBODY", "|1", "", "ADMIN"}), db::Error);
    EXPECT_THROW(db().call(QStringLiteral("radiology.spRadio_SaveVerify"), {"NOBODY", "|1", "ADMIN"}), db::Error);
    EXPECT_TRUE(db().query("SELECT * FROM radiology.tbRadioUserRights").empty());
}

} // namespace
