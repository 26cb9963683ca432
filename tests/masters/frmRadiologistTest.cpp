#include "masters/frmRadiologist.h"
#include "core/SessionDoctor.h"
#include "core/State.h"
#include "platform/components/Components.h"
#include "platform/types/Convert.h"
#include "support/AdministratorLogIn.h"
#include "support/FakeCodeSearch.h"
#include "support/ModalWindow.h"
#include "support/RecordedCalls.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Doctors with every mix of tags: D1 a reader linked to employee E7, D2 tagged both ways, D3
// neither and not linked. The code search finds each by its code; "RAM" opens its pick list and
// the user chooses D1. The logged-in user E1 is the doctor D9.
class DbRadiologist : public DbSessionTest
{
protected:
    DbRadiologist()
    {
        addDoctor("D1", "RAMOS", "ANA", "BUENO", "E7", "Y", "N");
        addDoctor("D2", "CRUZ", "JUAN", "LUNA", "E8", "Y", "Y");
        addDoctor("D3", "DIAZ", "ROSA", "", QVariant(), "N", "N");
        auto search = std::make_unique<FakeCodeSearch>();
        codeSearch = search.get();
        for (const char *code : {"D1", "D2", "D3"})
            codeSearch->answers[{1, code}] = {.fill = [this, code](FakeCodeSearch &s) { s.DoctorRecord = record(code); }};
        codeSearch->answers[{1, "RAM"}] = {.fill = [this](FakeCodeSearch &s) { s.DoctorRecord = record("D1"); }};
        components::globals().CodeSearch = std::move(search);
        core::State &s = core::state();
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentForm = "XRAY";
        s.session.CurrentUser.employeecode = "E1";
        s.session.UserEmployeeCode = "E1";
        s.session.UserDoctorID = "D9";
        db().setRecordCalls(true);
    }
    ~DbRadiologist() override { ui::windows().clear(); }

    void addDoctor(const char *id, const char *last, const char *first, const char *middle, const QVariant &user,
                   const char *radiologist, const char *resident)
    {
        rows::addDoctor(db(), {.doctorId = id, .lastName = last, .firstName = first, .middleName = middle,
                               .more = {{"UserID", user}, {"Radiologist", radiologist}, {"Resident", resident}}});
    }
    Searchlet::DoctorRecord record(const QString &code)
    {
        const db::Recordset rs = db().query("SELECT Lastname, Firstname, Middlename FROM build_file.tbCoDoctor "
                                            "WHERE DoctorID = :id",
                                            {{":id", code}});
        return {code, rs.text(0, 0), rs.text(0, 1), rs.text(0, 2)};
    }
    static frmRadiologist &open(const std::function<void(frmRadiologist &)> &act) { return openScripted<frmRadiologist>(act); }
    static void lookUp(frmRadiologist &w, const QString &typed) { enterInto(w.txtDoctorID, typed); }
    // Update without a doctor looked up: it writes nothing and says what to do.
    static void updateSaysToLookUp(frmRadiologist &w)
    {
        frame().messages.expect(NoDoctor);
        ASSERT_TRUE(w.cmdTagRad->isEnabled());
        w.cmdTagRad->click();
        frame().messages.verify();
    }
    static constexpr char NoDoctor[] = "No doctor is selected. \nInput Doctor's Code in text area and press Enter to search.";
    // What the window shows: code, name, log-in ID and the chosen options ("R", "E", both or none).
    static QStringList shown(const frmRadiologist &w)
    {
        QString options;
        if (w.chkRadiologist[frmRadiologist::Reader]->isChecked())
            options += QLatin1Char('R');
        if (w.chkRadiologist[frmRadiologist::Resident]->isChecked())
            options += QLatin1Char('E');
        return {w.txtDoctorID->text(), w.txtDoctorName->text(), w.txtEmployeeCode->text(), options};
    }
    // The doctor's stored tags as "radiologist|resident|user".
    QString tags(const QString &code)
    {
        const db::Recordset rs = db().query("SELECT Radiologist, Resident, UserID FROM build_file.tbCoDoctor "
                                            "WHERE DoctorID = :id",
                                            {{":id", code}});
        return QStringList{rs.text(0, 0), rs.text(0, 1), rs.text(0, 2)}.join(QLatin1Char('|'));
    }

    FakeCodeSearch *codeSearch = nullptr;
};

} // namespace

TEST_F(DbRadiologist, EnterInTheCodeBoxShowsTheDoctorsTags)
{
    struct Case { const char *name; const char *typed; QString userDoctor; QStringList shown; };
    const Case cases[] = {
        {"a linked reader", "D1", "D9", {"D1", "RAMOS, ANA BUENO", "E7", "R"}},
        {"picked from the list", "RAM", "D9", {"D1", "RAMOS, ANA BUENO", "E7", "R"}},
        // Both flags stored: the resident option is set last and wins.
        {"tagged both ways", "D2", "D9", {"D2", "CRUZ, JUAN LUNA", "E8", "E"}},
        // Not linked: the log-in box stays empty, whoever is logged in.
        {"neither, not linked", "D3", "D9", {"D3", "DIAZ, ROSA ", "", ""}},
        {"neither, the user no doctor", "D3", "", {"D3", "DIAZ, ROSA ", "", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        core::state().session.UserDoctorID = c.userDoctor;
        open([&](frmRadiologist &w) {
            EXPECT_EQ(w.windowTitle(), "Tag Doctor as");
            EXPECT_EQ(shown(w), (QStringList{"", "", "", ""}));
            w.chkRadiologist[frmRadiologist::Resident]->setChecked(true);   // cleared by a look-up
            lookUp(w, QLatin1String(c.typed));
            EXPECT_EQ(shown(w), c.shown);
            EXPECT_EQ(w.focusWidget(), w.cmdTagRad);
            w.cmdCancel->click();
        });
    }
}

// The doctor shown is the one looked up: a code that finds nobody, or one edited after the
// look-up, shows nothing of the doctor before, and Update then says to look one up.
TEST_F(DbRadiologist, AnotherCodeShowsNothingOfTheDoctorBefore)
{
    // The search finds a code typed in small letters; the box then shows the code as stored.
    codeSearch->answers[{1, "d1"}] = {.fill = [this](FakeCodeSearch &s) { s.DoctorRecord = record("D1"); }};
    open([this](frmRadiologist &w) {
        updateSaysToLookUp(w);
        lookUp(w, "D1");
        w.txtEmployeeCode->setText("TYPED");
        lookUp(w, "NOBODY");
        EXPECT_EQ(shown(w), (QStringList{"NOBODY", "", "", ""}));
        updateSaysToLookUp(w);
        lookUp(w, "d1");
        EXPECT_EQ(codeSearch->calls.back().criteria, "d1");
        EXPECT_EQ(shown(w), (QStringList{"D1", "RAMOS, ANA BUENO", "E7", "R"}));
        QTest::keyClick(w.txtDoctorID, Qt::Key_Backspace);
        EXPECT_EQ(shown(w), (QStringList{"D", "", "", ""}));
        updateSaysToLookUp(w);
        w.cmdCancel->click();
    });
    EXPECT_EQ(tags("D1"), "Y|N|E7");
}

TEST_F(DbRadiologist, UpdateWritesBothFlagsAndTheLogInID)
{
    struct Case { const char *name; const char *code; int option; const char *user; const char *stored; };
    const Case cases[] = {
        {"reader", "D3", frmRadiologist::Reader, "E3", "Y|N|E3"},
        {"resident clears the reader flag", "D2", frmRadiologist::Resident, "E8", "N|Y|E8"},
        {"neither", "D1", -1, "", "N|N|"},
        {"an apostrophe in the log-in ID is kept", "D3", frmRadiologist::Reader, "O'E", "Y|N|O'E"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        open([&](frmRadiologist &w) {
            lookUp(w, QLatin1String(c.code));
            for (QRadioButton *option : w.chkRadiologist)
                option->setChecked(false);
            if (c.option >= 0)
                w.chkRadiologist[std::size_t(c.option)]->click();
            w.txtEmployeeCode->setText(QLatin1String(c.user));
            frame().messages.expect("Data successfully saved.");
            w.cmdTagRad->click();
            // The window stays open with what it shows.
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(w.txtDoctorID->text(), QLatin1String(c.code));
            w.cmdCancel->click();
        });
        EXPECT_EQ(tags(QLatin1String(c.code)), QLatin1String(c.stored));
    }
    EXPECT_EQ(frame().messages.shown().back().style, ui::Ok | ui::Information);
    EXPECT_TRUE(recordedCalls(db(), "build_file.spBuild_LogUserUpdate").isEmpty());
}

// Two workstations look CRUZ (D2) up. The first saves his log-in ID; the second's tags, saved over
// what it no longer shows, are refused naming the first's user and the time, its choice kept.
TEST_F(DbRadiologist, TagsSavedOverADoctorChangedSinceTheLookUpAreRefused)
{
    frmRadiologist second;
    second.Form_Load();
    second.show();
    lookUp(second, "D2");
    open([](frmRadiologist &w) {
        lookUp(w, "D2");
        w.txtEmployeeCode->setText("E9");
        frame().messages.expect("Data successfully saved.");
        w.cmdTagRad->click();
        w.cmdCancel->click();
    });
    core::state().session.CurrentUser.employeecode = "E2";
    second.chkRadiologist[frmRadiologist::Reader]->click();
    frame().messages.expect(QStringLiteral("E1 changed doctor D2 on %1, after this window loaded it. Nothing was saved; "
                                           "what you typed is still in the window.")
                                .arg(rt::GeneralDate(TestDatabase::FixedNow)));
    second.cmdTagRad->click();
    EXPECT_EQ(shown(second), (QStringList{"D2", second.txtDoctorName->text(), "E8", "R"}));
    EXPECT_EQ(tags("D2"), "N|Y|E9");
}

TEST_F(DbRadiologist, ATaggedDoctorIsKnownAtTheNextLogIn)
{
    open([](frmRadiologist &w) {
        lookUp(w, "D3");
        w.chkRadiologist[frmRadiologist::Reader]->click();
        w.txtEmployeeCode->setText("E3");
        frame().messages.expect("Data successfully saved.");
        w.cmdTagRad->click();
        w.cmdCancel->click();
    });
    core::state().session.CurrentUser.employeecode = "E3";
    QString user;
    StoredProcs::GetDoctorOfUser(user);
    EXPECT_EQ(core::state().session.UserDoctorID, "D3");
    EXPECT_TRUE(core::state().session.UserIsRadiologist);
}

// Update writes for the doctor looked up in this showing and no other: a code typed but never
// looked up, or one edited after the look-up, writes nothing and says what to do.
TEST_F(DbRadiologist, UpdateWritesOnlyForTheDoctorLookedUp)
{
    const QString noDoctor = QLatin1String(NoDoctor);
    struct Case { const char *name; std::function<void(frmRadiologist &)> pick; std::function<void()> expect; const char *d1, *d2; };
    const Case cases[] = {
        {"no code", [](frmRadiologist &) {}, [&] { frame().messages.expect(noDoctor); }, "Y|N|E7", "Y|Y|E8"},
        {"typed, not looked up", [](frmRadiologist &w) { w.txtDoctorID->setText("D1"); },
         [&] { frame().messages.expect(noDoctor); }, "Y|N|E7", "Y|Y|E8"},
        {"D2 looked up, the code edited to D1",
         [](frmRadiologist &w) {
             lookUp(w, "D2");
             w.txtDoctorID->selectAll();
             QTest::keyClicks(w.txtDoctorID, "D1");
         },
         [&] { frame().messages.expect(noDoctor); }, "Y|N|E7", "Y|Y|E8"},
        {"administrator refused", [](frmRadiologist &w) { lookUp(w, "D1"); }, [] { adminlogin::refuses(); },
         "Y|N|E7", "Y|Y|E8"},
        {"looked up", [](frmRadiologist &w) { lookUp(w, "D1"); },
         [] { frame().messages.expect("Data successfully saved."); }, "N|Y|E7", "Y|Y|E8"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        open([&](frmRadiologist &w) {
            c.pick(w);
            w.chkRadiologist[frmRadiologist::Resident]->click();
            c.expect();
            w.cmdTagRad->click();
            w.cmdCancel->click();
        });
        core::state().setup.SetupLoginID = false;
        EXPECT_EQ(tags("D1"), QLatin1String(c.d1));
        EXPECT_EQ(tags("D2"), QLatin1String(c.d2));
    }
}

// Each opening starts empty, with nobody for Update: nothing of the doctor shown in the last one.
TEST_F(DbRadiologist, EachOpeningStartsEmpty)
{
    open([](frmRadiologist &w) {
        lookUp(w, "D2");
        w.cmdCancel->click();
    });
    open([](frmRadiologist &w) {
        EXPECT_EQ(shown(w), (QStringList{"", "", "", ""}));
        updateSaysToLookUp(w);
        w.cmdCancel->click();
    });
}

TEST_F(DbRadiologist, AnApprovedUpdateIsWritten)
{
    adminlogin::approves(db(), "A1");
    open([](frmRadiologist &w) {
        lookUp(w, "D1");
        w.chkRadiologist[frmRadiologist::Resident]->click();
        frame().messages.expect("Data successfully saved.");
        w.cmdTagRad->click();
        w.cmdCancel->click();
    });
    EXPECT_EQ(tags("D1"), "N|Y|E7");
}

TEST_F(DbRadiologist, AFailingLookUpIsToldInAPlainMessage)
{
    components::globals().CodeSearch.reset();
    open([](frmRadiologist &w) {
        frame().messages.expect("has not been created");
        lookUp(w, "D1");
        EXPECT_EQ(shown(w), (QStringList{"D1", "", "", ""}));
        w.cmdCancel->click();
    });
    EXPECT_EQ(frame().messages.shown().back().style, ui::Ok);
}
