#include "masters/frmBuildTAT.h"
#include "core/State.h"
#include "database/Database.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/Components.h"
#include "platform/components/DeptUser.h"
#include "platform/components/frmDeptUserLogin.h"
#include "platform/types/Convert.h"
#include "support/FakeCodeSearch.h"
#include "support/SessionDatabase.h"
#include "support/Staff.h"
#include "support/TestFrame.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using S = Searchlet::clsCodeSearch;

// X-ray's chest PA (XR001) is due in 45 minutes when complicated and in an hour otherwise; CT's
// cranial scan (CT001) has its hours kept and its minutes left empty. The code search finds
// "XR001" and "XR002" (no standard yet) among the X-ray exams. The user is E1.
class DbBuildTAT : public DbSessionTest
{
protected:
    DbBuildTAT()
    {
        insert("radiology.tbBuildTAT", {{"itemid", "XR001"}, {"revenueid", "XR"}, {"InHours", 0}, {"InMinutes", 45},
                                        {"OutHours", 1}, {"OutMinutes", 0}, {"Active", "1"}, {"UserID", "E0"}});
        insert("radiology.tbBuildTAT", {{"itemid", "CT001"}, {"revenueid", "CT"}, {"InHours", 6}, {"OutHours", 3},
                                        {"Active", "1"}, {"UserID", "E0"}});
        auto search = std::make_unique<FakeCodeSearch>();
        codes = search.get();
        components::globals().CodeSearch = std::move(search);
        xray("XR001", "CHEST PA");
        xray("XR002", "SKULL APL");
        core::State &s = core::state();
        s.session.CurrentUser.employeecode = "E1";
        s.session.UserEmployeeCode = "E1";
        department("XR", "XRAY");
    }
    ~DbBuildTAT() override { ui::windows().clear(); }

    static void department(const QString &revenue, const QString &form)
    {
        core::state().department.CurrentRevenueID = revenue;
        core::state().department.CurrentDepartmentForm = form;
    }
    void xray(const QString &code, const QString &name)
    {
        codes->answers[{S::XRayExams, code}] = {.fill = [code, name](FakeCodeSearch &s) {
            s.XRayExamRecord.ResultCode = code;
            s.XRayExamRecord.XRAYExam = name;
        }};
    }
    frmBuildTAT &window()
    {
        frmBuildTAT &w = ui::form<frmBuildTAT>();
        w.Form_Load();
        return w;
    }
    static void lookUp(frmBuildTAT &w, const QString &typed)
    {
        w.txtExamID->setText(typed);
        w.cmdSearchExam->click();
    }
    // The window as "code|name|complicated h:m|uncomplicated h:m".
    static QString shown(const frmBuildTAT &w)
    {
        return QStringList{w.txtExamID->text(), w.txtExam->text(),
                           w.txtInHours->text() + ':' + w.txtInMinutes->text(),
                           w.txtOutHours->text() + ':' + w.txtOutMinutes->text()}
            .join('|');
    }
    // The department's standards as "exam|inH:inM|outH:outM|active|user", NULL as "~".
    QStringList stored(const QString &revenue = "XR")
    {
        const db::Recordset rs = db().query("SELECT itemid, InHours, InMinutes, OutHours, OutMinutes, Active, UserID "
                                            "FROM radiology.tbBuildTAT WHERE revenueid = :r ORDER BY itemid",
                                            {{":r", revenue}});
        QStringList rows;
        for (int i = 0; i < rs.count(); ++i) {
            const auto cell = [&](int col) { return rs.value(i, col).isNull() ? QStringLiteral("~") : rs.text(i, col); };
            rows << cell(0) + '|' + cell(1) + ':' + cell(2) + '|' + cell(3) + ':' + cell(4) + '|' + cell(5) + '|' + cell(6);
        }
        return rows;
    }

    FakeCodeSearch *codes = nullptr;
};

} // namespace

// Each section type searches its own exam master; any other searches the other-revenue exams of
// the department. The standard shown is the department's own: "0" everywhere without one, and
// an empty box for a part stored empty.
TEST_F(DbBuildTAT, TheLookUpSearchesTheSectionsMasterAndShowsTheDepartmentsStandard)
{
    struct Case
    {
        const char *form;
        const char *revenue;
        int kind;
        std::function<void(FakeCodeSearch &)> fill;
        const char *otherSection;
        const char *wanted;
    };
    const Case cases[] = {
        {"XRAY", "XR", S::XRayExams, nullptr, "", "XR001|CHEST PA|0:45|1:0"},
        {"CTSCAN", "CT", S::CTExams,
         [](FakeCodeSearch &s) { s.CTExamRecord = {{}, "CT001", "CRANIAL CT", ""}; }, "", "CT001|CRANIAL CT|6:|3:"},
        // X-ray's exam code, but CT keeps no standard for it.
        {"CTSCAN", "CT", S::CTExams,
         [](FakeCodeSearch &s) { s.CTExamRecord = {{}, "XR001", "CHEST CT", ""}; }, "", "XR001|CHEST CT|0:0|0:0"},
        {"ULTRA", "US", S::UltraSoundExams,
         [](FakeCodeSearch &s) { s.UltraSoundRecord = {{}, "US001", "WHOLE ABDOMEN", ""}; }, "", "US001|WHOLE ABDOMEN|0:0|0:0"},
        {"NUCLEAR", "NU", S::NuclearExams,
         [](FakeCodeSearch &s) { s.NuclearExamRecord = {{}, "NU001", "BONE SCAN"}; }, "", "NU001|BONE SCAN|0:0|0:0"},
        {"PETCT", "P4", S::OtherRevenueItems,
         [](FakeCodeSearch &s) { s.OtherRevenueRecord = {{}, "P4002", "PET-CT BRAIN"}; }, "P4", "P4002|PET-CT BRAIN|0:0|0:0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.wanted);
        department(c.revenue, c.form);
        const QString typed = c.fill ? "find" : "XR001";
        if (c.fill)
            codes->answers[{c.kind, typed}] = {.fill = c.fill};
        codes->calls.clear();
        codes->SearchMode = false;
        codes->OtherSectionID.clear();
        frmBuildTAT &w = window();
        lookUp(w, typed);
        ASSERT_EQ(codes->calls.size(), 1u);
        EXPECT_EQ(codes->calls[0].kind, c.kind);
        EXPECT_EQ(codes->calls[0].otherSectionID, c.otherSection);
        EXPECT_TRUE(codes->SearchMode);
        EXPECT_EQ(shown(w), c.wanted);
    }
}

// A look-up that finds nothing puts back the exam found last, with its standard; before the
// first find that is no exam at all. A save empties the boxes but the window still remembers
// the exam, and a new showing forgets it.
TEST_F(DbBuildTAT, ALookUpThatFindsNothingBringsBackTheExamFoundLast)
{
    frmBuildTAT &w = window();
    lookUp(w, "NOSUCH");
    EXPECT_EQ(shown(w), "||0:0|0:0");

    lookUp(w, "XR001");
    codes->answers[{S::XRayExams, "CANCEL"}] = {.found = false, .cancelled = true};
    lookUp(w, "CANCEL");
    EXPECT_EQ(shown(w), "XR001|CHEST PA|0:45|1:0");

    frame().messages.expect("Record has been successfully saved.");
    w.cmdSave->click();
    EXPECT_EQ(shown(w), "||0:0|0:0");
    lookUp(w, "NOSUCH");
    EXPECT_EQ(shown(w), "XR001|CHEST PA|0:45|1:0");

    w.Form_Load();
    lookUp(w, "NOSUCH");
    EXPECT_EQ(shown(w), "||0:0|0:0");
}

// The complicated row is kept as the "In" values and the uncomplicated as the "Out" ones, the
// boxes as typed (an emptied one stored empty), the active box as it stands; then the message,
// the boxes back to "0" and the code box empty, the active box untouched.
TEST_F(DbBuildTAT, SaveKeepsTheStandardAsTypedAndEmptiesTheBoxes)
{
    struct Case
    {
        const char *exam;
        const char *inHours, *inMinutes, *outHours, *outMinutes;
        bool active;
        QStringList wanted;
    };
    const Case cases[] = {
        // XR002 has no standard yet: the save adds it.
        {"XR002", "4", "30", "2", "5", true, {"XR001|0:45|1:0|1|E0", "XR002|4:30|2:5|1|E1"}},
        {"XR001", "12", "99", "", "0", false, {"XR001|12:99|~:0|0|E1", "XR002|4:30|2:5|1|E1"}},
    };
    frmBuildTAT &w = window();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.exam);
        lookUp(w, c.exam);
        w.txtInHours->setText(c.inHours);
        w.txtInMinutes->setText(c.inMinutes);
        w.txtOutHours->setText(c.outHours);
        w.txtOutMinutes->setText(c.outMinutes);
        w.chkStatus->setChecked(c.active);
        frame().messages.expect("Record has been successfully saved. Press OK to continue.");
        w.cmdSave->click();
        const ui::Message &said = frame().messages.shown().back();
        EXPECT_EQ(said.title, "Radiology");
        EXPECT_EQ(said.style, ui::Ok);
        EXPECT_EQ(stored(), c.wanted);
        EXPECT_EQ(shown(w), "||0:0|0:0");
        EXPECT_EQ(w.chkStatus->isChecked(), c.active);
    }
    EXPECT_EQ(stored("CT"), QStringList{"CT001|6:~|3:~|1|E0"});
}

// Two workstations look XR001 up. The first saves its uncomplicated time; the second, showing the
// standard as it was, is refused naming the first's user and the time, its boxes kept as typed,
// nothing of it stored. Looked up again, it saves over what the first stored.
TEST_F(DbBuildTAT, ASaveOverAStandardChangedSinceItsLookUpIsRefused)
{
    frmBuildTAT &first = window();
    frmBuildTAT second;
    second.Form_Load();
    lookUp(first, "XR001");
    lookUp(second, "XR001");
    const auto type = [](QLineEdit *box, const char *text) {
        box->selectAll();
        QTest::keyClicks(box, text);
    };
    type(first.txtOutMinutes, "30");
    frame().messages.expect("Record has been successfully saved. Press OK to continue.");
    first.cmdSave->click();

    core::state().session.CurrentUser.employeecode = "E2";
    type(second.txtInMinutes, "50");
    frame().messages.expect(QStringLiteral("E1 changed the turn-around time of XR001 (XR) on %1, after this window "
                                           "loaded it. Nothing was saved; what you typed is still in the window. Open "
                                           "the record again to see the change, then make yours.")
                                .arg(rt::GeneralDate(TestDatabase::FixedNow)));
    second.cmdSave->click();
    EXPECT_EQ(shown(second), "XR001|CHEST PA|0:50|1:0");
    EXPECT_EQ(stored().first(), "XR001|0:45|1:30|1|E1");

    lookUp(second, "XR001");
    EXPECT_EQ(shown(second), "XR001|CHEST PA|0:45|1:30");
    type(second.txtInMinutes, "50");
    frame().messages.expect("Record has been successfully saved. Press OK to continue.");
    second.cmdSave->click();
    EXPECT_EQ(stored().first(), "XR001|0:50|1:30|1|E2");
}

// Nothing is sent without an exam code, nor when the administrator's log-in is refused; with
// the log-in asked, the approving administrator is the acting user.
TEST_F(DbBuildTAT, SaveNeedsAnExamAndWithLogInAnApprovingAdministrator)
{
    frmBuildTAT &w = window();
    frame().messages.expect("No Data to be saved!");
    w.cmdSave->click();
    EXPECT_EQ(frame().messages.shown().back().title, "Radiology");
    EXPECT_EQ(frame().messages.shown().back().style, ui::Ok);

    staff::addEmployee(db(), "A1", "pw", "IMG");
    staff::grantRight(db(), "A1", "A");
    core::state().setup.SetupLoginID = true;
    components::globals().DeptUser = std::make_unique<components::DeptUser>();
    lookUp(w, "XR002");
    frame().windows.onShow<frmDeptUserLogin>([](frmDeptUserLogin &d) { d.cmdCancel->click(); });
    frame().messages.expect("Access denied!");
    w.cmdSave->click();
    EXPECT_EQ(stored(), QStringList{"XR001|0:45|1:0|1|E0"});
    EXPECT_EQ(w.txtExamID->text(), "XR002") << "a refused save keeps the entry";

    frame().windows.onShow<frmDeptUserLogin>([](frmDeptUserLogin &d) {
        QTest::keyClicks(d.txtEmployeeCode, "A1");
        QTest::keyClicks(d.txtPassword, "pw");
        d.cmdOK->click();
    });
    frame().messages.expect("Record has been successfully saved.");
    w.cmdSave->click();
    EXPECT_EQ(stored(), (QStringList{"XR001|0:45|1:0|1|E0", "XR002|0:0|0:0|1|A1"}));
}

// The time boxes take digits and backspace only, two of them in a minute box and any number in
// an hour box; Enter moves on. Enter in the code box runs the look-up.
TEST_F(DbBuildTAT, TimeBoxesTakeDigitsOnlyAndEnterMovesOn)
{
    frame().windows.onShow<frmBuildTAT>([](frmBuildTAT &w) {
        EXPECT_TRUE(w.chkStatus->isChecked());
        EXPECT_EQ(w.Label6->text(), "Uncomplicated");
        w.txtExamID->setFocus();
        QTest::keyClicks(w.txtExamID, "XR001");
        QTest::keyClick(w.txtExamID, Qt::Key_Return);
        EXPECT_EQ(shown(w), "XR001|CHEST PA|0:45|1:0");

        struct Case
        {
            QLineEdit *box;
            const char *typed;
            const char *wanted;
            QWidget *next;
        };
        const Case cases[] = {
            {w.txtOutHours, "1a2.,-3 4", "1234", w.txtOutMinutes},
            {w.txtOutMinutes, "9x99", "99", w.txtInHours},
            {w.txtInHours, "007", "007", w.txtInMinutes},
            {w.txtInMinutes, "q5", "5", w.chkStatus},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.typed);
            c.box->clear();
            c.box->setFocus();
            QTest::keyClicks(c.box, c.typed);
            EXPECT_EQ(c.box->text(), c.wanted);
            QTest::keyClick(c.box, Qt::Key_Backspace);
            EXPECT_EQ(c.box->text(), QString::fromLatin1(c.wanted).chopped(1));
            QTest::keyClick(c.box, Qt::Key_Return);
            EXPECT_EQ(w.focusWidget(), c.next);
        }
        EXPECT_EQ(w.ValiText('7', "1234567890", true), '7');
        EXPECT_EQ(w.ValiText(8, "1234567890", false), 0);
        EXPECT_EQ(w.ValiText('b', "ABC", false), 'b') << "compared without regard to case";
        w.close();
    });
    ui::showModal(ui::form<frmBuildTAT>());
}

// The demo's standards, found through the program's own code search, as the README's tour says.
class DbDemoBuildTAT : public DbSessionTest
{
protected:
    DbDemoBuildTAT()
        : DbSessionTest(TestDatabase::Contents::Demo)
    {
        auto search = std::make_unique<Searchlet::CodeSearch>();
        search->Connection = components::ConnectionSource(&db());
        components::globals().CodeSearch = std::move(search);
        core::state().session.CurrentUser.employeecode = "1001";
    }
    ~DbDemoBuildTAT() override { ui::windows().clear(); }
};

TEST_F(DbDemoBuildTAT, TheDemosStandardsShowAsTheTourSays)
{
    struct Case
    {
        const char *revenue, *form, *typed, *name, *complicated, *uncomplicated;
    };
    const Case cases[] = {
        {"XR", "XRAY", "XR001", "CHEST PA", "0:45", "1:0"},
        {"CT", "CTSCAN", "ct001", "CRANIAL CT SCAN PLAIN", "4:0", "2:0"},
        {"CT", "CTSCAN", "CT002", "", "0:0", "0:0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        core::state().department.CurrentRevenueID = c.revenue;
        core::state().department.CurrentDepartmentForm = c.form;
        frmBuildTAT &w = ui::form<frmBuildTAT>();
        w.Form_Load();
        w.txtExamID->setText(c.typed);
        w.cmdSearchExam->click();
        EXPECT_EQ(w.txtExamID->text(), QString::fromLatin1(c.typed).toUpper());
        if (*c.name) {
            EXPECT_EQ(w.txtExam->text(), c.name);
        }
        EXPECT_EQ(w.txtInHours->text() + ':' + w.txtInMinutes->text(), c.complicated);
        EXPECT_EQ(w.txtOutHours->text() + ':' + w.txtOutMinutes->text(), c.uncomplicated);
    }
}
