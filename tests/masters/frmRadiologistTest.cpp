#include "masters/frmRadiologist.h"
#include "core/SessionDoctor.h"
#include "core/State.h"
#include "platform/components/Components.h"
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
        // Not linked: the log-in box offers the logged-in user's own doctor code.
        {"neither, not linked", "D3", "D9", {"D3", "DIAZ, ROSA ", "D9", ""}},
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

TEST_F(DbRadiologist, ALookUpWithoutAPickKeepsTheBoxes)
{
    open([this](frmRadiologist &w) {
        lookUp(w, "D1");
        w.txtEmployeeCode->setText("TYPED");
        // Nobody found: the code stays as typed and the shown doctor's boxes with it.
        lookUp(w, "NOBODY");
        EXPECT_EQ(shown(w), (QStringList{"NOBODY", "RAMOS, ANA BUENO", "TYPED", "R"}));
        // Without a name nothing is read: D1's log-in ID would have replaced the typed one.
        w.txtDoctorName->clear();
        lookUp(w, "d1");
        EXPECT_EQ(codeSearch->calls.back().criteria, "d1");
        EXPECT_EQ(shown(w), (QStringList{"d1", "", "TYPED", "R"}));
        w.cmdCancel->click();
    });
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

// A code typed but never looked up updates that code's row with what the window shows.
TEST_F(DbRadiologist, UpdateNeedsADoctorAndMayNeedAnAdministrator)
{
    struct Case { const char *name; const char *code; std::function<void()> expect; const char *d1; };
    const Case cases[] = {
        {"no code", "  ", [] { frame().messages.expect("No doctor is selected. \nInput Doctor's Code in text area and press Enter to search."); },
         "Y|N|E7"},
        {"no doctor has it", "D5", [] { frame().messages.expect("No doctor has the code D5."); }, "Y|N|E7"},
        {"administrator refused", "D1", [] { adminlogin::refuses(); }, "Y|N|E7"},
        {"typed, not looked up", "D1",
         [] { frame().messages.expect("Data successfully saved."); }, "N|Y|"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        open([&](frmRadiologist &w) {
            w.txtDoctorID->setText(QLatin1String(c.code));
            w.chkRadiologist[frmRadiologist::Resident]->click();
            c.expect();
            w.cmdTagRad->click();
            w.cmdCancel->click();
        });
        core::state().setup.SetupLoginID = false;
        EXPECT_EQ(tags("D1"), QLatin1String(c.d1));
    }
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
