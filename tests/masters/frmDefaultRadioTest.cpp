/*
 * Runs the window that sets a department's default radiologist against a test database and a code
 * search with scripted answers. A last name typed in the window is looked up when its box is left,
 * a pick fills the code and the other names, and Save writes them to the department's first row.
 * The default lives in two places, the table and the global department state, and the tests
 * compare both after a save. Recorded calls show the activity log and the audit. A refused or
 * failed save must change neither the row nor the global state.
 */
#include "masters/frmDefaultRadio.h"
#include "core/DepartmentDefaults.h"
#include "core/State.h"
#include "platform/components/Components.h"
#include "platform/types/Convert.h"
#include "support/AdministratorLogIn.h"
#include "support/FakeCodeSearch.h"
#include "support/ModalWindow.h"
#include "support/RecordedCalls.h"
#include "support/RefusedWrites.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The arguments follow the field order of the record, with the last name before the first; boxes()
// and stored() use the same order.
Searchlet::DoctorRecord doctor(const char *code, const char *last, const char *first, const char *middle)
{
    return {QLatin1String(code), QLatin1String(last), QLatin1String(first), QLatin1String(middle)};
}

// X-ray's default radiologist is D1 (RAMOS); mammography has two rows, MM-FIRST entered first;
// CT has none. The code search finds CRUZ (D2) for "CRUZ" and nobody for "CRUZE". The logged-in
// user is E1, working in X-ray.
class DbDefaultRadio : public DbSessionTest
{
protected:
    DbDefaultRadio()
    {
        addDefault("XR", "D1", "RAMOS", "ANA", "BUENO");
        // The order of these two inserts matters: the window and the save work on the department's
        // first row entered, and stored() sorts by ID.
        addDefault("MM", "MM-FIRST", "FIRST", "A", "B");
        addDefault("MM", "MM-SECOND", "SECOND", "C", "D");
        auto search = std::make_unique<FakeCodeSearch>();
        codeSearch = search.get();
        // The answer is keyed by the name in capitals, so "cruz" finds it only because the box
        // turns typed letters into capitals.
        codeSearch->answers[{1, "CRUZ"}] = {.fill = [](FakeCodeSearch &s) {
            s.DoctorRecord = doctor("D2", "CRUZ", "JUAN", "LUNA");
        }};
        components::globals().CodeSearch = std::move(search);
        core::State &s = core::state();
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentForm = "XRAY";
        // Stands in for what the log-in loads: the same doctor as the XR row, the name as first,
        // middle, last. A test can then tell a default left alone from one replaced by a save.
        s.department.DefaultRadiologistCode = "D1";
        s.department.DefaultRadiologistName = "ANA BUENO RAMOS";
        s.session.CurrentUser.employeecode = "E1";
        s.session.UserEmployeeCode = "E1";
        // logTexts() and audits() read recorded calls, so recording has to be on before a window
        // opens and writes its first log line.
        db().setRecordCalls(true);
    }
    ~DbDefaultRadio() override { ui::windows().clear(); }

    void addDefault(const char *revenue, const char *code, const char *last, const char *first, const char *middle)
    {
        insert("radiology.tbRadDefaultRadiologist", {{"RevenueID", revenue}, {"Code", code}, {"LastName", last},
                                                    {"FirstName", first}, {"MiddleName", middle}});
    }
    // The window returned is closed but still exists until the fixture clears the windows, so a
    // test may still ask whether it is visible.
    static frmDefaultRadio &open(const std::function<void(frmDefaultRadio &)> &act) { return openScripted<frmDefaultRadio>(act); }
    static QStringList boxes(const frmDefaultRadio &w)
    {
        return {w.txtCode->text(), w.txtSname->text(), w.txtFname->text(), w.txtMname->text()};
    }
    // The department's rows as "code|last|first|middle", in the order they were entered.
    QStringList stored(const QString &revenue)
    {
        const db::Recordset rs = db().query("SELECT Code, LastName, FirstName, MiddleName "
                                            "FROM radiology.tbRadDefaultRadiologist WHERE RevenueID = :r ORDER BY ID",
                                            {{":r", revenue}});
        QStringList rows;
        for (int i = 0; i < rs.count(); ++i)
            rows << QStringList{rs.text(i, 0), rs.text(i, 1), rs.text(i, 2), rs.text(i, 3)}.join(QLatin1Char('|'));
        return rows;
    }
    // Each entry reads "user|text|0", in the order of the calls. They pile up over all the windows
    // a test opens, so tests pick out a part of the list or search it.
    QStringList logTexts() { return recordedCalls(db(), "radiology.sp_Radio_UpdateLogRemarks"); }
    QStringList audits() { return recordedCalls(db(), "build_file.spBuild_LogUserUpdate"); }
    // The default held in memory, which can differ from the table until it is loaded again.
    QStringList defaults() const
    {
        const core::Department &d = core::state().department;
        return {d.DefaultRadiologistCode, d.DefaultRadiologistName};
    }

    FakeCodeSearch *codeSearch = nullptr;
};

} // namespace

// Only the last name can be edited; the code and the other names are read-only, so they change
// through a pick and not by typing.
TEST_F(DbDefaultRadio, OpensOnTheDepartmentsFirstRow)
{
    struct Case { const char *revenue; QStringList boxes; };
    const Case cases[] = {
        {"XR", {"D1", "RAMOS", "ANA", "BUENO"}},
        {"CT", {"", "", "", ""}},                       // a department without a row
        {"MM", {"MM-FIRST", "FIRST", "A", "B"}},        // two rows: the first one entered
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.revenue);
        core::state().department.CurrentRevenueID = QLatin1String(c.revenue);
        open([&](frmDefaultRadio &w) {
            EXPECT_EQ(w.Label6->text(), "Default Radiologist");
            EXPECT_EQ(boxes(w), c.boxes);
            EXPECT_TRUE(w.txtCode->isReadOnly());
            EXPECT_FALSE(w.txtSname->isReadOnly());
            EXPECT_TRUE(w.txtFname->isReadOnly());
            EXPECT_TRUE(w.txtMname->isReadOnly());
            w.cmdClose->click();
        });
    }
    // The list holds the lines of all three openings; the first three belong to XR. The Close
    // button logs both a Close and an Exit line.
    EXPECT_EQ(logTexts().mid(0, 3), (QStringList{"E1|Open Default Radiologist form; |0",
                                                 "E1|Close Default Radiologist form; |0",
                                                 "E1|Exit Default Radiologist form; |0"}));
}

// Calls the validation directly, which stands for leaving the box and needs no real change of
// focus.
TEST_F(DbDefaultRadio, LeavingTheLastNameLooksTheDoctorUp)
{
    struct Case { const char *name; const char *typed; bool searched; QStringList boxes; };
    const Case cases[] = {
        {"a pick fills all four boxes", "cruz", true, {"D2", "CRUZ", "JUAN", "LUNA"}},
        // The name typed over the doctor's drops him with his code and other names.
        {"no pick brings nobody", "cruze", true, {"", "CRUZE", "", ""}},
        {"an empty box starts no search", "", false, {"D1", "", "ANA", "BUENO"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        codeSearch->calls.clear();
        open([&](frmDefaultRadio &w) {
            // Emptying the box from code leaves D1's code and other names in place, as the last
            // case expects. It is the typing in the other cases that drops them.
            w.txtSname->clear();
            QTest::keyClicks(w.txtSname, QLatin1String(c.typed));     // typed in capitals
            w.txtSname_Validate();
            EXPECT_EQ(boxes(w), c.boxes);
            w.cmdClose->click();
        });
        // A fatal check, because front() below needs a recorded call to read.
        ASSERT_EQ(codeSearch->calls.size(), c.searched ? 1u : 0u);
        if (c.searched) {
            EXPECT_EQ(codeSearch->calls.front().kind, 1);
        }
    }
}

TEST_F(DbDefaultRadio, EnterInTheLastNameMovesOnAndLooksTheDoctorUp)
{
    open([this](frmDefaultRadio &w) {
        w.activateWindow();
        // A widget gets the keyboard focus only in an active window. Without the wait, the check
        // that the box has lost the focus could pass though it never had it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.txtSname->setFocus();
        w.txtSname->clear();
        QTest::keyClicks(w.txtSname, "CRUZ");
        QTest::keyClick(w.txtSname, Qt::Key_Return);
        EXPECT_FALSE(w.txtSname->hasFocus());
        EXPECT_EQ(boxes(w), (QStringList{"D2", "CRUZ", "JUAN", "LUNA"}));
        // Enter both moves the focus and looks the doctor up, yet the search must run once and not
        // a second time for the box being left.
        EXPECT_EQ(codeSearch->calls.size(), 1u);
        w.cmdClose->click();
    });
}

// The doctor picked is saved with the names his pick brought, and holds at once and at the next
// log-in.
TEST_F(DbDefaultRadio, SaveTakesEffectAtOnceAndAtTheNextLogIn)
{
    const frmDefaultRadio &window = open([](frmDefaultRadio &w) {
        w.txtSname->setText("CRUZ");
        w.txtSname_Validate();
        w.cmdOk->click();
    });
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(stored("XR"), QStringList{"D2|CRUZ|JUAN|LUNA"});
    // The save itself sets the name from first and last name, "JUAN CRUZ"; loading from the table
    // adds the middle name, "JUAN LUNA CRUZ", as checked below.
    EXPECT_EQ(defaults(), (QStringList{"D2", "JUAN CRUZ"}));
    EXPECT_EQ(audits(), QStringList{"E1|XRAY|SAVE DEFAULT RADIOLOGIST"});
    // Skips the line of the opening. Save closes the window with an Exit line but no Close line,
    // unlike the Close button.
    EXPECT_EQ(logTexts().mid(1), (QStringList{"E1|Click Save; |0", "E1|Exit Default Radiologist form; |0"}));
    StoredProcs::LoadDefaultRadiologist();
    EXPECT_EQ(defaults(), (QStringList{"D2", "JUAN LUNA CRUZ"}));
}

// Two workstations open the window on RAMOS. The first saves CRUZ; the second's save of RAMOS,
// over the default it no longer shows, is refused naming the first's user and the time.
TEST_F(DbDefaultRadio, ASaveOverADefaultChangedSinceTheWindowOpenedIsRefused)
{
    // A window of its own beside the one that open() uses. It has to load before the first one
    // saves, or it would already show CRUZ and its save would not be refused.
    frmDefaultRadio second;
    second.Form_Load();
    open([](frmDefaultRadio &w) {
        w.txtSname->setText("CRUZ");
        w.txtSname_Validate();
        w.cmdOk->click();
    });
    // With the user switched to E2, the message can name E1 only if it takes the name from the
    // stored change and not from the session.
    core::state().session.CurrentUser.employeecode = "E2";
    frame().messages.expect(QStringLiteral("E1 changed the default radiologist of XR on %1, after this window loaded "
                                           "it. Nothing was saved; what you typed is still in the window. Open the "
                                           "record again to see the change, then make yours.")
                                .arg(rt::GeneralDate(TestDatabase::FixedNow)));
    second.cmdOk->click();
    EXPECT_EQ(boxes(second), (QStringList{"D1", "RAMOS", "ANA", "BUENO"}));
    EXPECT_EQ(stored("XR"), QStringList{"D2|CRUZ|JUAN|LUNA"});
    // The refused save leaves the default in memory as the first window set it.
    EXPECT_EQ(defaults(), (QStringList{"D2", "JUAN CRUZ"}));
}

// A last name typed over the doctor picked, or over the one the window opened on, never stands
// beside his code: the code and the other names go, Save is off, and nothing is stored until a
// pick brings a doctor again.
TEST_F(DbDefaultRadio, ANameTypedOverThePickSavesNothing)
{
    for (const bool picked : {false, true}) {
        SCOPED_TRACE(picked ? "over a pick" : "over the doctor shown at the opening");
        open([picked](frmDefaultRadio &w) {
            if (picked) {
                w.txtSname->setText("CRUZ");
                w.txtSname_Validate();
                ASSERT_EQ(w.txtCode->text(), "D2");
            }
            // Save must be on here, so that finding it off below is the effect of the typing.
            ASSERT_TRUE(w.cmdOk->isEnabled());
            w.txtSname->selectAll();
            // Replaces the selected name key by key. The blanks stay in the box as typed, and the
            // code and the other names go without waiting for the box to be left.
            QTest::keyClicks(w.txtSname, " CRUZE ");
            EXPECT_EQ(boxes(w), (QStringList{"", " CRUZE ", "", ""}));
            EXPECT_FALSE(w.cmdOk->isEnabled());
            frame().messages.expect("Please type the doctor's last name and leave the box to pick him first.");
            // Calls the handler directly, because click() does nothing on a disabled button. The
            // handler has to refuse by itself when no doctor is picked.
            w.cmdOk_Click();
            EXPECT_TRUE(w.isVisible());
            w.cmdClose->click();
        });
    }
    EXPECT_EQ(stored("XR"), QStringList{"D1|RAMOS|ANA|BUENO"});
    EXPECT_EQ(defaults(), (QStringList{"D1", "ANA BUENO RAMOS"}));
    EXPECT_TRUE(audits().isEmpty());
}

// MM has two rows and only MM-FIRST is overwritten, while CT has none and gets one. Loading
// afterwards must give D2 in both, which for MM shows that loading reads the same first row that
// the save changed.
TEST_F(DbDefaultRadio, SaveChangesOnlyTheDepartmentsFirstRowAndAddsOneWhereNoneIs)
{
    struct Case { const char *revenue; QStringList stored; };
    const Case cases[] = {
        {"MM", {"D2|CRUZ|JUAN|LUNA", "MM-SECOND|SECOND|C|D"}},
        {"CT", {"D2|CRUZ|JUAN|LUNA"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.revenue);
        core::state().department.CurrentRevenueID = QLatin1String(c.revenue);
        open([](frmDefaultRadio &w) {
            w.txtSname->setText("CRUZ");
            w.txtSname_Validate();
            w.cmdOk->click();
        });
        EXPECT_EQ(stored(QLatin1String(c.revenue)), c.stored);
        core::state().department.CurrentRevenueID = QLatin1String(c.revenue);
        StoredProcs::LoadDefaultRadiologist();
        EXPECT_EQ(defaults(), (QStringList{"D2", "JUAN LUNA CRUZ"}));
    }
    // The saves for the other departments must not reach the X-ray row.
    EXPECT_EQ(stored("XR"), QStringList{"D1|RAMOS|ANA|BUENO"});
}

TEST_F(DbDefaultRadio, AnAdministratorApprovesTheSave)
{
    adminlogin::approves(db(), "A1");
    open([](frmDefaultRadio &w) {
        w.txtSname->setText("CRUZ");
        w.txtSname_Validate();
        w.cmdOk->click();
    });
    EXPECT_EQ(stored("XR"), QStringList{"D2|CRUZ|JUAN|LUNA"});
    // The audit goes under A1, the approving administrator, although E1 is logged in.
    EXPECT_EQ(audits(), QStringList{"A1|XRAY|SAVE DEFAULT RADIOLOGIST"});
}

// In both cases the pick stays in the open window, so the user can try again without looking the
// doctor up once more.
TEST_F(DbDefaultRadio, ARefusedOrFailedSaveLeavesEverythingAsItWas)
{
    struct Case { const char *name; std::function<void()> arrange; };
    const Case cases[] = {
        {"the administrator refused", [] { adminlogin::refuses(); }},
        {"the audit record failed",
         [this] {
             // The audit is written together with the default. When its insert is refused, the row
             // already changed for D2 must go back to D1.
             refuseWrites(database(), "build_file", "tbLogUserUpdate", "INSERT");
             frame().messages.expect("refused");
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the log-in setting the case before may have left on, so that the second case gets
        // as far as the write.
        core::state().setup.SetupLoginID = false;
        c.arrange();
        open([](frmDefaultRadio &w) {
            w.txtSname->setText("CRUZ");
            w.txtSname_Validate();
            w.cmdOk->click();
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(w.txtCode->text(), "D2");
            w.cmdClose->click();
        });
        EXPECT_EQ(stored("XR"), QStringList{"D1|RAMOS|ANA|BUENO"});
        // The default in memory may change only once the save stands; otherwise this session would
        // use D2 while the table still says D1.
        EXPECT_EQ(defaults(), (QStringList{"D1", "ANA BUENO RAMOS"}));
        EXPECT_TRUE(db().query("SELECT * FROM build_file.tbLogUserUpdate").empty());
        // A failed save leaves no "Click Save" line in the log. The check covers the cases run so
        // far, since the list keeps growing.
        EXPECT_FALSE(logTexts().contains("E1|Click Save; |0"));
    }
}
