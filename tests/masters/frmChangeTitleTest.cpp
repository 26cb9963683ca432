/*
 * Runs the window that edits a radiologist's position and extension name against a test database
 * and a code search with scripted answers. The tests drive the open window from a callback: they
 * look a doctor up, edit the texts and save, then compare the boxes, the stored row and the
 * recorded audit call. The department, the user and the code search are global state, so the
 * fixture sets them before a window opens. The texts are shown with apostrophes but stored with
 * backticks. A save that is refused or fails must leave both the doctor's row and the audit table
 * as they were.
 */
#include "masters/frmChangeTitle.h"
#include "core/State.h"
#include "platform/components/Components.h"
#include "support/AdministratorLogIn.h"
#include "support/FakeCodeSearch.h"
#include "support/ModalWindow.h"
#include "support/RecordedCalls.h"
#include "support/RefusedWrites.h"
#include "support/Rows.h"
#include "support/RowsInPlace.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The radiologists D1 (position and extension stored with backticks for apostrophes) and D2
// (neither stored), and D3, a doctor not tagged as radiologist. The code search finds D1 and D3
// by code and nobody else. The logged-in user is E1, working in X-ray.
class DbChangeTitle : public DbSessionTest
{
protected:
    DbChangeTitle()
    {
        addDoctor("D1", "O`NEIL", "ANA", "Y", "Head, Children`s Imaging", "M.D., D`Arc");
        addDoctor("D2", "CRUZ", "JUAN", "Y", QVariant(), QVariant());
        addDoctor("D3", "DIAZ", "ROSA", "N", "Surgeon", "M.D.");
        auto search = std::make_unique<FakeCodeSearch>();
        // The global components own the fake after the move below; this plain pointer lets the
        // tests go on reading its recorded calls.
        codeSearch = search.get();
        codeSearch->answers[{1, "D1"}] = {.fill = [](FakeCodeSearch &s) { s.DoctorRecord = {"D1", "O'NEIL", "ANA", "B"}; }};
        // The search finds D3, but the row is stored with Radiologist "N", so a look-up gets a
        // name and no position to edit.
        codeSearch->answers[{1, "D3"}] = {.fill = [](FakeCodeSearch &s) { s.DoctorRecord = {"D3", "DIAZ", "ROSA", "C"}; }};
        components::globals().CodeSearch = std::move(search);
        core::State &s = core::state();
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentForm = "XRAY";
        s.session.CurrentUser.employeecode = "E1";
        s.session.UserEmployeeCode = "E1";
        // audits() reads recorded calls, so recording has to be on before a test saves.
        db().setRecordCalls(true);
    }
    ~DbChangeTitle() override { ui::windows().clear(); }

    void addDoctor(const char *id, const char *last, const char *first, const char *radiologist,
                   const QVariant &position, const QVariant &title)
    {
        rows::addDoctor(db(), {.doctorId = id, .lastName = last, .firstName = first,
                               .more = {{"Radiologist", radiologist}, {"Position", position}, {"Title", title}}});
    }
    static frmChangeTitle &open(const std::function<void(frmChangeTitle &)> &act) { return openScripted<frmChangeTitle>(act); }
    static void lookUp(frmChangeTitle &w, const QString &typed) { enterInto(w.txtDoctorID, typed); }
    static QStringList boxes(const frmChangeTitle &w)
    {
        // txtTitle holds the Position column and Text1 the Title column, so the list reads code,
        // name, position, extension name.
        return {w.txtDoctorID->text(), w.txtDoctor->text(), w.txtTitle->text(), w.Text1->text()};
    }
    // The doctor's stored position and extension name as "position|extension".
    QString stored(const QString &code)
    {
        // Reads the columns raw, so a backtick shows here where boxes() has an apostrophe. The
        // code must exist, since row 0 is read without a check.
        const db::Recordset rs =
            db().query("SELECT Position, Title FROM build_file.tbCoDoctor WHERE DoctorID = :id", {{":id", code}});
        return rs.text(0, 0) + QLatin1Char('|') + rs.text(0, 1);
    }
    // Each entry reads "user|department form|audit text", as in "E1|XRAY|Change Doctor`s Title
    // ...".
    QStringList audits() { return recordedCalls(db(), "build_file.spBuild_LogUserUpdate"); }

    FakeCodeSearch *codeSearch = nullptr;
};

} // namespace

// One window goes through all the look-ups, so each expected list includes what the step before
// left in the boxes.
TEST_F(DbChangeTitle, ALookUpLoadsARadiologistsPositionAndExtension)
{
    open([this](frmChangeTitle &w) {
        EXPECT_EQ(w.windowTitle(), "Doctor's Title and Position");
        EXPECT_FALSE(w.cmbSave->isEnabled());
        // Found by the search: its name, and the stored backticks shown as apostrophes.
        lookUp(w, " D1 ");
        // The blanks typed around the code are gone by the time the search gets it.
        EXPECT_EQ(codeSearch->calls.back().criteria, "D1");
        EXPECT_EQ(boxes(w), (QStringList{"D1", "O'NEIL, ANA B", "Head, Children's Imaging", "M.D., D'Arc"}));
        EXPECT_TRUE(w.cmbSave->isEnabled());
        // Not a radiologist: Save goes off and the boxes keep the previous doctor's texts.
        lookUp(w, "D3");
        EXPECT_EQ(boxes(w), (QStringList{"D3", "DIAZ, ROSA C", "Head, Children's Imaging", "M.D., D'Arc"}));
        EXPECT_FALSE(w.cmbSave->isEnabled());
        // The search ends without a pick: the exact code typed still loads, the name unchanged.
        lookUp(w, "D2");
        // The name comes from the search's pick and the two texts from the doctor's row. With no
        // pick for D2 the name of D3 stays, while the empty position and extension replace the
        // texts left from D1.
        EXPECT_EQ(boxes(w), (QStringList{"D2", "DIAZ, ROSA C", "", ""}));
        EXPECT_TRUE(w.cmbSave->isEnabled());
        // Another code typed is not the doctor shown.
        QTest::keyClicks(w.txtDoctorID, "9");
        // The box now reads "D29". Save goes off on the keystroke itself, before any look-up, so
        // D2's texts can't be saved under another code.
        EXPECT_FALSE(w.cmbSave->isEnabled());
        w.cmdDoctor->click();
        EXPECT_FALSE(w.cmbSave->isEnabled());       // no doctor D29
        w.close();
    });
}

TEST_F(DbChangeTitle, SaveStoresTheTextsWithBackticksAndAuditsTheChange)
{
    open([](frmChangeTitle &w) {
        lookUp(w, "D1");
        w.txtTitle->setText("Chief, Women's Imaging");
        w.Text1->setText("M.D.");
        frame().messages.expect("Done.");
        w.cmbSave->click();
        EXPECT_EQ(boxes(w), (QStringList{"", "", "", ""}));
        EXPECT_FALSE(w.cmbSave->isEnabled());
        w.close();
    });
    EXPECT_EQ(stored("D1"), "Chief, Women`s Imaging|M.D.");
    // The audit text carries the old and new values of both fields, and its apostrophes are turned
    // into backticks too, even in the name that the box showed as O'NEIL.
    EXPECT_EQ(audits(), QStringList{"E1|XRAY|Change Doctor`s Title O`NEIL, ANA B From Head, Children`s Imaging To "
                                    "Chief, Women`s Imaging And Doctors Extension Name From M.D., D`Arc to M.D. "});
}

// Each case arranges its obstacle after the look-up, so the window already holds D1's texts and
// only the save meets the change. The typed text must survive for another try.
TEST_F(DbChangeTitle, ASaveThatCannotStandWritesNothing)
{
    struct Case { const char *name; std::function<void()> arrange; bool saveStaysOn; };
    const Case cases[] = {
        {"the administrator refused", [] { adminlogin::refuses(); }, true},
        {"untagged since the look-up",
         [this] {
             putInPlace(db(), "UPDATE build_file.tbCoDoctor SET Radiologist = 'N' WHERE DoctorID = 'D1'");
             frame().messages.expect("Another workstation changed doctor D1, after this window loaded it. Nothing was saved");
         },
         true},
        {"the audit record failed",
         [this] {
             // The doctor's update and the audit record stand or fall together: with the audit
             // insert refused, the new position must not stay stored either. The loop does not
             // undo this refusal, so a new case belongs before it.
             refuseWrites(database(), "build_file", "tbLogUserUpdate", "INSERT");
             frame().messages.expect("refused");
         },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        open([&](frmChangeTitle &w) {
            lookUp(w, "D1");
            w.txtTitle->setText("CHANGED");
            c.arrange();
            w.cmbSave->click();
            EXPECT_EQ(w.txtTitle->text(), "CHANGED");
            EXPECT_EQ(w.cmbSave->isEnabled(), c.saveStaysOn);
            w.close();
        });
        // Undoes what a case arranged: the log-in is no longer asked, and D1 is a radiologist
        // again for the next look-up.
        core::state().setup.SetupLoginID = false;
        putInPlace(db(), "UPDATE build_file.tbCoDoctor SET Radiologist = 'Y' WHERE DoctorID = 'D1'");
        EXPECT_EQ(stored("D1"), "Head, Children`s Imaging|M.D., D`Arc");
        EXPECT_TRUE(db().query("SELECT * FROM build_file.tbLogUserUpdate").empty());
    }
}

TEST_F(DbChangeTitle, AnApprovedSaveIsAuditedUnderTheAdministrator)
{
    adminlogin::approves(db(), "A1");
    open([](frmChangeTitle &w) {
        lookUp(w, "D2");
        w.txtTitle->setText("Radiologist");
        frame().messages.expect("Done.");
        w.cmbSave->click();
        w.close();
    });
    EXPECT_EQ(stored("D2"), "Radiologist|");
    // The audit names A1, who approved, and not the logged-in E1. The double blanks are empty
    // values: the search finds no name for D2, and the old position and both extension names are
    // empty.
    EXPECT_EQ(audits(), QStringList{"A1|XRAY|Change Doctor`s Title  From  To Radiologist And Doctors Extension Name "
                                    "From  to  "});
}
