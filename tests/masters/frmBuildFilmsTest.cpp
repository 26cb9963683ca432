/*
 * Drives the film sizes window and the film type picker through their own controls, against a real
 * database session. Each test registers what the user does and the messages to expect, then shows
 * the window modally; afterwards it compares the stored rows, the activity log and the audit
 * records. The fixture sets the program's current department and user, which the windows read from
 * core::state(). The cases cover adding and changing sizes, a list gone stale, approval by an
 * administrator, failing writes and switching departments.
 */
#include "masters/frmBuildFilms.h"
#include "masters/frmFilmType.h"
#include "films/frmFilms.h"
#include "core/State.h"
#include "platform/components/Components.h"
#include "platform/components/DeptUser.h"
#include "platform/components/frmDeptUserLogin.h"
#include "platform/errors/ErrorReport.h"
#include "platform/types/Convert.h"
#include "support/RecordedCalls.h"
#include "support/RefusedWrites.h"
#include "support/RowsInPlace.h"
#include "support/SessionDatabase.h"
#include "support/Staff.h"
#include "support/TestFrame.h"

#include "platform/ui/FlexGrid.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// X-ray (type 1, "XR") files its film sizes under codes "9" (inactive) and "10"; CT (type 2)
// has one size. The logged-in user is E1, of the imaging department.
class DbBuildFilms : public DbSessionTest
{
protected:
    DbBuildFilms()
    {
        staff::addDepartment(db(), {1, "XR", "XRAY", "X-RAY"});
        staff::addDepartment(db(), {2, "CT", "CTSCAN", "CT SCAN"});
        staff::addEmployee(db(), "E1", "pw", "IMG");
        addSize("1", "XR", "9", "11X14", 0);
        addSize("1", "XR", "10", "14X17", 1);
        addSize("2", "CT", "1", "DRYFILM", 1);
        // The windows take department and user from this shared state and not as arguments, so it
        // must be set before a window is opened.
        core::State &s = core::state();
        s.department.CurrentDepartmentGtype = "1";
        s.department.CurrentDepartmentForm = "XRAY";
        s.department.CurrentRevenueID = "XR";
        s.session.CurrentUser.employeecode = "E1";
        s.session.UserEmployeeCode = "E1";
        db().setRecordCalls(true);
    }
    // The windows are dropped here, before the base class takes the session down, and so that the
    // next test does not meet their old contents.
    ~DbBuildFilms() override { ui::windows().clear(); }

    void addSize(const char *gtype, const char *revenue, const char *code, const char *description, int active)
    {
        insert("radiology.tbBuildFilms", {{"GType", gtype}, {"Code", code}, {"Description", description},
                                          {"Active", active}, {"revenue", revenue}});
    }
    // Shows the window and lets act play the user. act is registered first, because showModal
    // returns only once the window has been closed; each act therefore ends by clicking cmdClose.
    frmBuildFilms &open(const std::function<void(frmBuildFilms &)> &act)
    {
        auto &w = ui::form<frmBuildFilms>();
        frame().windows.onShow<frmBuildFilms>(act);
        ui::showModal(w);
        return w;
    }
    static QStringList column(const frmBuildFilms &w, int col)
    {
        QStringList texts;
        // Row 0 holds the headings, so the sizes start at row 1.
        for (int row = 1; row < w.grdFilms->Rows(); ++row)
            texts << w.grdFilms->TextMatrix(row, col);
        return texts;
    }
    // Selects the row and then runs the click handler itself: the handler reads the current row,
    // so the order matters.
    static void pick(frmBuildFilms &w, int row)
    {
        w.grdFilms->setRow(row);
        w.grdFilms_Click();
    }
    // Each stored size of the department as "code|description|active|revenue".
    QStringList stored(const QString &gtype = "1")
    {
        // Codes sort as text, which puts "11" between "10" and "9" in the expected lists.
        const db::Recordset rs = db().query("SELECT Code, Description, Active, revenue FROM radiology.tbBuildFilms "
                                            "WHERE GType = :g ORDER BY Code",
                                            {{":g", gtype}});
        QStringList rows;
        for (int i = 0; i < rs.count(); ++i)
            rows << QStringList{rs.text(i, 0), rs.text(i, 1), rs.text(i, 2), rs.text(i, 3)}.join(QLatin1Char('|'));
        return rows;
    }
    QStringList calls(const QString &procedure) { return recordedCalls(db(), procedure); }
    QStringList logTexts() { return calls("radiology.sp_Radio_UpdateLogRemarks"); }
    QStringList audits() { return calls("build_file.spBuild_LogUserUpdate"); }
    // An administrator A1 approves the next save at the log-in the department asks for.
    void administratorApproves()
    {
        // A1 needs both the employee record to log in and the right "A" to approve.
        staff::addEmployee(db(), "A1", "pw", "IMG");
        staff::grantRight(db(), "A1", "A");
        // This setting makes the save ask for a log-in. The next lines supply the component it
        // uses and the user's answer.
        core::state().setup.SetupLoginID = true;
        components::globals().DeptUser = std::make_unique<components::DeptUser>();
        // Registered before the save is clicked, since the log-in opens, and has to be answered,
        // while that click is still being handled.
        frame().windows.onShow<frmDeptUserLogin>([](frmDeptUserLogin &d) {
            QTest::keyClicks(d.txtEmployeeCode, "A1");
            QTest::keyClicks(d.txtPassword, "pw");
            d.cmdOK->click();
        });
    }
    void administratorRefuses()
    {
        core::state().setup.SetupLoginID = true;
        components::globals().DeptUser = std::make_unique<components::DeptUser>();
        // Cancelling the log-in counts as a refusal: the save tells the user so and stops.
        frame().windows.onShow<frmDeptUserLogin>([](frmDeptUserLogin &d) { d.cmdCancel->click(); });
        frame().messages.expect("Access denied!");
    }
};

} // namespace

TEST_F(DbBuildFilms, OpensOnTheDepartmentsSizesByTheTextOfTheirCodes)
{
    open([](frmBuildFilms &w) {
        EXPECT_EQ(w.Label6->text(), "Films Build File");
        EXPECT_EQ(w.grdFilms->TextMatrix(0, 1), "Code");
        // By the text of the code, so "10" stands before "9".
        EXPECT_EQ(column(w, 1), (QStringList{"10", "9"}));
        EXPECT_EQ(column(w, 2), (QStringList{"14X17", "11X14"}));
        EXPECT_EQ(column(w, 3), (QStringList{"1", "0"}));
        const int widths[] = {100, 800, 2500, 800};
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(w.grdFilms->ColWidth(col), widths[col]);
        // The window opens with only Add on offer. Save becomes available after Add, and Update
        // appears once a row has been picked.
        EXPECT_TRUE(w.cmdAdd->isEnabled());
        EXPECT_FALSE(w.cmdSave->isEnabled());
        EXPECT_FALSE(w.cmdUpdate->isVisibleTo(&w));
        EXPECT_FALSE(w.optDepartment[1]->isVisibleTo(&w));      // no unified sections
        w.cmdClose->click();
    });
    EXPECT_EQ(logTexts(), (QStringList{"E1|Open Build Films; |0", "E1|Exit Build Films; |0", "E1|Exit Build Films; |0"}));
}

TEST_F(DbBuildFilms, AddProposesTheNextCodeOfTheDepartment)
{
    struct Case { const char *gtype; QStringList codes; const char *next; };
    // With 9 and 10 stored, the highest by text would be "9" and the proposal "10", a code already
    // in use; by number it is 11.
    const Case cases[] = {
        {"3", {}, "1"},                     // a department without sizes
        {"1", {"9", "10"}, "11"},           // as numbers, not as texts
        {"1", {"9", "10", "A7"}, "11"},     // a code stored before codes were checked is passed over
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.next);
        // The row stays in the table once added, which is why the case that needs it comes last.
        if (c.codes.contains("A7"))
            addSize("1", "XR", "A7", "OLD", 1);
        core::state().department.CurrentDepartmentGtype = QLatin1String(c.gtype);
        open([&](frmBuildFilms &w) {
            EXPECT_EQ(column(w, 1).size(), c.codes.size());
            w.cmdAdd->click();
            EXPECT_EQ(w.txtCode->text(), c.next);
            // Add opens the entry boxes with the code still editable, and trades the Add button
            // for Save until the entry is saved.
            EXPECT_TRUE(w.fraDataEntry->isEnabled());
            EXPECT_TRUE(w.txtCode->isEnabled());
            EXPECT_FALSE(w.cmdAdd->isEnabled());
            EXPECT_TRUE(w.cmdSave->isEnabled());
            EXPECT_FALSE(w.chkActive->isChecked());
            w.cmdClose->click();
        });
    }
}

TEST_F(DbBuildFilms, SaveAddsTheSizeOnlyWhenItIsSound)
{
    struct Case
    {
        const char *name;
        const char *code;
        const char *description;
        // Sets up the message the save will show, or the log-in it will ask for. It is called just
        // before the click on Save, so nothing earlier can use it up.
        std::function<void()> expect;
        QStringList stored;
    };
    const QStringList before{"10|14X17|1|XR", "9|11X14|0|XR"};
    // The texts are trimmed before they are checked and stored: " 17X24 " is kept as 17X24, " 9"
    // is found to be the stored 9, and a description of blanks counts as none.
    const Case cases[] = {
        {"a new code", "11", " 17X24 ", [] { frame().messages.expect("Data Successfully Added."); },
         {"10|14X17|1|XR", "11|17X24|1|XR", "9|11X14|0|XR"}},
        {"a stored code with a blank", " 9", "NEW", [] { frame().messages.expect("Format Already Exist."); }, before},
        {"letters", "A1", "NEW", [] { frame().messages.expect("The film code must be a whole number."); }, before},
        {"no code", "", "NEW", [] { frame().messages.expect("The film code must be a whole number."); }, before},
        {"no description", "12", "  ", [] { frame().messages.expect("Please enter the film description."); }, before},
        {"administrator refused", "12", "NEW", [this] { administratorRefuses(); }, before},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the size that the first case adds, so that each case starts from the two rows
        // of the fixture.
        putInPlace(db(), "DELETE FROM radiology.tbBuildFilms WHERE Code = '11'");
        // The refusing administrator switches this setting on; each case starts without it.
        core::state().setup.SetupLoginID = false;
        open([&](frmBuildFilms &w) {
            w.cmdAdd->click();
            w.txtCode->setText(QLatin1String(c.code));
            w.txtDescription->setText(QLatin1String(c.description));
            w.chkActive->setChecked(true);
            c.expect();
            w.cmdSave->click();
            const bool added = c.stored != before;
            // After a refusal Save stays enabled and Add stays off, so the user can correct the
            // entry and try again; after a success the buttons change back.
            EXPECT_EQ(w.cmdAdd->isEnabled(), added);
            EXPECT_EQ(w.cmdSave->isEnabled(), !added);
            EXPECT_EQ(column(w, 1).size(), 2);      // the list waits for its next load
            w.cmdClose->click();
        });
        EXPECT_EQ(stored(), c.stored);
        // Adding a size writes no audit record, even when it succeeds; only the update below is
        // audited.
        EXPECT_TRUE(audits().isEmpty());
    }
}

TEST_F(DbBuildFilms, ASavedSizeReachesTheFilmsDialogOfRequestEntry)
{
    open([](frmBuildFilms &w) {
        // The code is not typed: the proposed 11 is saved as it stands.
        w.cmdAdd->click();
        QTest::keyClicks(w.txtDescription, "17x24");       // typed letters are upper-cased
        frame().messages.expect("Data Successfully Added.");
        w.cmdSave->click();
        w.cmdClose->click();
    });
    auto &films = ui::form<frmFilms>();
    frame().windows.onShow<frmFilms>([](frmFilms &d) {
        // The request dialog has the new size in row 3, behind the two older ones. In the text
        // order of the build window 11 would come second.
        EXPECT_EQ(d.grdTable->TextMatrix(3, 0), "11");
        EXPECT_EQ(d.grdTable->TextMatrix(3, 1), "17X24");
        d.cmdClose->click();
    });
    ui::showModal(films);
}

TEST_F(DbBuildFilms, LeavingTheCodeBoxOnAStoredCodeEmptiesIt)
{
    struct Case { const char *typed; bool stored; };
    // Blanks around a code do not hide that it is stored. A free code such as 12 stays in the box
    // as typed.
    const Case cases[] = {{"10", true}, {" 10 ", true}, {"12", false}};
    open([&](frmBuildFilms &w) {
        w.cmdAdd->click();
        for (const Case &c : cases) {
            SCOPED_TRACE(c.typed);
            w.txtCode->setText(QLatin1String(c.typed));
            if (c.stored)
                frame().messages.expect("Code already exist.");
            // The handler is called directly, in place of moving the focus out of the box.
            w.txtCode_Validate();
            EXPECT_EQ(w.txtCode->text(), c.stored ? QString() : QLatin1String(c.typed));
        }
        w.cmdClose->click();
    });
    EXPECT_EQ(frame().messages.shown().front().title, "Message");
}

TEST_F(DbBuildFilms, APickedRowIsChangedByUpdate)
{
    open([](frmBuildFilms &w) {
        // Rows follow the text order of the codes, so row 2 is the inactive "9" and row 1 the
        // active "10".
        pick(w, 2);
        EXPECT_TRUE(w.cmdUpdate->isVisibleTo(&w));
        EXPECT_EQ(w.txtCode->text(), "9");
        // The code identifies the stored row, so it is locked while a picked size is being
        // changed.
        EXPECT_FALSE(w.txtCode->isEnabled());
        EXPECT_FALSE(w.chkActive->isChecked());
        EXPECT_FALSE(w.cmdSave->isEnabled());
        // Picking another row must replace the boxes and the tick of the first one, not mix with
        // them.
        pick(w, 1);
        EXPECT_EQ(w.txtCode->text(), "10");
        EXPECT_TRUE(w.chkActive->isChecked());

        w.txtDescription->setText(" 14X17 BLUE ");
        w.chkActive->setChecked(false);
        frame().messages.expect("Data successfully saved.");
        w.cmdUpdate->click();
        EXPECT_FALSE(w.cmdUpdate->isVisibleTo(&w));
        EXPECT_EQ(w.txtCode->text(), "10");              // the boxes keep their contents
        // Unlike after an add, the list shows the change at once, with the blanks around the
        // description gone.
        EXPECT_EQ(column(w, 2), (QStringList{"14X17 BLUE", "11X14"}));
        EXPECT_EQ(column(w, 3), (QStringList{"0", "0"}));
        w.cmdClose->click();
    });
    EXPECT_EQ(frame().messages.shown().back().title, "Save");
    EXPECT_EQ(stored(), (QStringList{"10|14X17 BLUE|0|XR", "9|11X14|0|XR"}));
    EXPECT_EQ(audits(), QStringList{"E1|XRAY|SAVE FILM"});
    // Only the first three records are compared, which leaves out those written when the window
    // closes.
    EXPECT_EQ(logTexts().mid(0, 3),
              (QStringList{"E1|Open Build Films; |0", "E1|Open Build Films; |0", "E1|Click Save; |0"}));
}

// Two workstations show the department's sizes. The first changes 14X17; the second's change of
// 11X14, from the list as it was, is refused naming the first's user and the time, its boxes as
// typed and nothing of it stored; its list shown again, the same change is saved.
TEST_F(DbBuildFilms, AChangeOverSizesChangedSinceTheListShowedThemIsRefused)
{
    // A window of its own beside the one that open() uses, standing for the second workstation. It
    // is not shown, so its loading is started by hand.
    frmBuildFilms second;
    second.Form_Load();
    pick(second, 2);
    // The first workstation's change. It touches another row than the second one picked, yet it
    // makes the second's whole list out of date.
    open([](frmBuildFilms &w) {
        pick(w, 1);
        w.txtDescription->setText("14X17 BLUE");
        frame().messages.expect("Data successfully saved.");
        w.cmdUpdate->click();
        w.cmdClose->click();
    });
    // The user is now E2, while the refusal must name E1: the name comes from the stored change
    // and not from whoever is saving.
    core::state().session.CurrentUser.employeecode = "E2";
    second.txtDescription->setText("11X14 GREEN");
    frame().messages.expect(QStringLiteral("E1 changed the film sizes of department type 1 on %1, after this window "
                                           "loaded it. Nothing was saved; what you typed is still in the window. Open "
                                           "the record again to see the change, then make yours.")
                                .arg(rt::GeneralDate(TestDatabase::FixedNow)));
    // Remembers the length of the log, so that only what this one click adds is looked at.
    const qsizetype logBefore = frame().diagnostics().size();
    second.cmdUpdate->click();
    // The log keeps the refusal as one, not as a failure of the database.
    const QString logged = frame().diagnostics().mid(logBefore);
    EXPECT_TRUE(logged.contains("E1 changed the film sizes of department type 1")) << logged.toStdString();
    EXPECT_TRUE(logged.contains("A save refused as told")) << logged.toStdString();
    EXPECT_FALSE(logged.contains("error", Qt::CaseInsensitive)) << logged.toStdString();
    EXPECT_EQ(second.txtDescription->text(), "11X14 GREEN");
    // The first change stands and the second has left no trace, not even in its own row.
    EXPECT_EQ(stored(), (QStringList{"10|14X17 BLUE|1|XR", "9|11X14|0|XR"}));

    // Loading again takes in the first change, and the picked row and typed text have to be given
    // anew. The same update then goes through.
    second.Form_Load();
    pick(second, 2);
    second.txtDescription->setText("11X14 GREEN");
    frame().messages.expect("Data successfully saved.");
    second.cmdUpdate->click();
    EXPECT_EQ(stored(), (QStringList{"10|14X17 BLUE|1|XR", "9|11X14 GREEN|0|XR"}));
}

TEST_F(DbBuildFilms, AnApprovedUpdateIsAuditedUnderTheAdministrator)
{
    // Comes before the window is opened, because the log-in appears inside the click on Update.
    administratorApproves();
    open([](frmBuildFilms &w) {
        pick(w, 1);
        frame().messages.expect("Data successfully saved.");
        w.cmdUpdate->click();
        w.cmdClose->click();
    });
    // The audit names the administrator who approved, while the activity log goes on naming E1,
    // who clicked.
    EXPECT_EQ(audits(), QStringList{"A1|XRAY|SAVE FILM"});
    EXPECT_TRUE(logTexts().contains("E1|Click Save; |0"));
}

TEST_F(DbBuildFilms, AFailingWriteIsShownAndLeavesNothing)
{
    struct Case { const char *name; const char *schema; const char *table; bool update; };
    // In the first case the change itself can be written and only its audit record is refused, so
    // the size must be taken back with it. In the second the new size is refused directly.
    const Case cases[] = {
        {"the update's audit record", "build_file", "tbLogUserUpdate", true},
        {"the insert", "radiology", "tbBuildFilms", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The refused operation is the insert, also in the update case: there it strikes the audit
        // record and not the changed size.
        refuseWrites(database(), QLatin1String(c.schema), QLatin1String(c.table), "INSERT");
        open([&](frmBuildFilms &w) {
            if (c.update) {
                pick(w, 1);
                w.txtDescription->setText("CHANGED");
            } else {
                w.cmdAdd->click();
                w.txtDescription->setText("NEW");
            }
            // The save's words, then the database's own (the same on either backend).
            frame().messages.expect("The film size was not saved.\n\nrefused");
            (c.update ? w.cmdUpdate : w.cmdSave)->click();
            // After a failure the button that was used stays available, so the user can try again
            // without picking the row or pressing Add anew.
            EXPECT_EQ(w.cmdUpdate->isVisibleTo(&w), c.update);
            EXPECT_EQ(w.cmdSave->isEnabled(), !c.update);
            w.cmdClose->click();
        });
        // A failing database is shown as a critical error under the error title.
        EXPECT_EQ(frame().messages.shown().back().style, ui::Ok | ui::Critical);
        EXPECT_EQ(frame().messages.shown().back().title, errors::ErrorTitle);
        EXPECT_EQ(stored(), (QStringList{"10|14X17|1|XR", "9|11X14|0|XR"}));
    }
}

TEST_F(DbBuildFilms, DepartmentOptionsSwitchTheProgramsDepartment)
{
    // Unified sections bring up the department options; without them the window stays with the
    // current department, as the first test shows.
    core::state().setup.SetupUnifiedSections = true;
    core::state().department.CurrentDepartmentGtype = "2";
    open([](frmBuildFilms &w) {
        EXPECT_TRUE(w.optDepartment[1]->isVisibleTo(&w));
        // The options are indexed by department type, 1 for X-ray and 2 for CT. No department has
        // type 3, so that option stays hidden.
        EXPECT_EQ(w.optDepartment[1]->text(), "XR");
        EXPECT_EQ(w.optDepartment[2]->text(), "CT");
        EXPECT_FALSE(w.optDepartment[3]->isVisibleTo(&w));
        EXPECT_TRUE(w.optDepartment[2]->isChecked());
        EXPECT_EQ(column(w, 2), QStringList{"DRYFILM"});
        // A click on the option reloads the list and changes the department of the whole program,
        // not just of this window.
        w.optDepartment[1]->click();
        EXPECT_EQ(core::state().department.CurrentRevenueID, "XR");
        EXPECT_EQ(column(w, 2), (QStringList{"14X17", "11X14"}));
        w.cmdClose->click();
    });
    // The switch outlasts the window: type and form are still those of X-ray after it has closed.
    EXPECT_EQ(core::state().department.CurrentDepartmentGtype, "1");
    EXPECT_EQ(core::state().department.CurrentDepartmentForm, "XRAY");
}

// The film type picker: the X-ray sizes by code, each counted with one digit typed in the count
// column; OK (or Enter) hands back the counted sizes, Close nothing; other departments list none.
TEST_F(DbBuildFilms, TheFilmTypePickerHandsBackTheCountedSizes)
{
    // A third size, so that the rows of the picker are 10, 3 and 9 by the text of their codes.
    addSize("1", "XR", "3", "8X10", 1);
    struct Typed
    {
        int row, col;
        const char *keys;
    };
    enum class End { Ok, Enter, Close };
    const struct
    {
        const char *name;
        const char *form, *gtype;
        std::vector<Typed> typed;
        End end;
        QStringList listed;
        // The expected result: each counted size as its count in brackets and its description,
        // joined by semicolons. Sizes with a count of 0 are left out.
        const char *films;
    } cases[] = {
        {"two counted, the last digit counts", "XRAY", "1", {{1, 3, "2"}, {3, 3, "15"}}, End::Ok,
         {"10|14X17|2", "3|8X10|0", "9|11X14|5"}, "(2)14X17;(5)11X14"},
        {"typed back to nought", "XRAY", "1", {{1, 3, "1"}, {2, 3, "40"}}, End::Enter,
         {"10|14X17|1", "3|8X10|0", "9|11X14|0"}, "(1)14X17"},
        {"letters and other columns", "XRAY", "1", {{1, 3, "a-"}, {2, 2, "7"}}, End::Ok,
         {"10|14X17|0", "3|8X10|0", "9|11X14|0"}, ""},
        {"closed", "XRAY", "1", {{1, 3, "3"}}, End::Close, {"10|14X17|3", "3|8X10|0", "9|11X14|0"}, ""},
        {"another department", "CTSCAN", "2", {}, End::Ok, {}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        core::state().department.CurrentDepartmentForm = c.form;
        core::state().department.CurrentDepartmentGtype = c.gtype;
        auto &picker = ui::form<frmFilmType>();
        QStringList listed;
        frame().windows.onShow<frmFilmType>([&](frmFilmType &w) {
            // The same picker may have served the case before; a new showing must not start with
            // the old choice.
            EXPECT_EQ(w.Films(), "");
            for (const Typed &t : c.typed) {
                w.grdFilms->setRow(t.row);
                w.grdFilms->setCol(t.col);
                // The keys go to the widget that holds the focus for the grid, as they would from
                // a keyboard.
                QTest::keyClicks(w.grdFilms->focusProxy(), t.keys);
            }
            // Read before the window is closed, so the counts as typed are seen even in the case
            // that ends with Close.
            for (int r = 1; r < w.grdFilms->Rows(); ++r)
                listed << w.grdFilms->TextMatrix(r, 1) + "|" + w.grdFilms->TextMatrix(r, 2) + "|"
                              + w.grdFilms->TextMatrix(r, 3);
            if (c.end == End::Enter)
                QTest::keyClick(w.grdFilms->focusProxy(), Qt::Key_Return);
            else
                (c.end == End::Ok ? w.cmdOk : w.cmdClose)->click();
        });
        ui::showModal(picker);
        frame().windows.verify();
        EXPECT_FALSE(picker.isVisible());
        EXPECT_EQ(listed, c.listed);
        // With Close the grid still showed a count of 3, but nothing is handed back.
        EXPECT_EQ(picker.Films(), c.films);
    }
}
