/*
 * Drives the window that maintains coded interpretation templates, from its listing through
 * editing, saving, deleting, exam links, the result table and printing, and checks both the
 * controls and the rows and procedure calls left in the database. The fixture seeds two X-ray
 * templates and one CT template, sets the global department and user state the window reads, and
 * swaps the exam search for a fake. Window checks mostly run in a callback while the form is shown
 * modally. Message boxes are announced before the click that raises them, and recorded calls are
 * compared as arguments joined by bars.
 */
#include "results/editor/frmInterpretBuild.h"
#include "results/editor/ResultEditor.h"
#include "results/editor/frmNucBuildResult.h"
#include "results/editor/frmResultTables.h"
#include "core/State.h"
#include "platform/components/Components.h"
#include "platform/components/DeptUser.h"
#include "platform/components/clsFindora.h"
#include "platform/components/frmDeptUserLogin.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/RichTextBox.h"
#include "reports/ReportLauncher.h"
#include "reports/frmReport.h"
#include "shell/ProgramComponents.h"
#include "platform/types/Convert.h"
#include "support/FakeCodeSearch.h"
#include "support/Interpretations.h"
#include "support/RecordedCalls.h"
#include "support/RefusedWrites.h"
#include "support/Rows.h"
#include "support/RowsInPlace.h"
#include "support/SessionDatabase.h"
#include "support/Staff.h"
#include "support/TestFrame.h"
#include "support/windows/RecordingReportSink.h"
#include "support/windows/ReportTable.h"

#include <QFile>
#include <QGroupBox>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

// The body of T1 as a workstation of old stored it: an apostrophe as a backtick, "½" as a code
// page character, a bullet, a table and the stray "ì" line break.
const QString OldBody = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 {\\b CHEST} don`t \\'bd\u00EC\n\\par "
    "{\\pntext\\u8226?\\tab}{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\u8226?}}\\fi-360\\li360 clear\\par\\pard "
    "\\trowd\\cellx2000\\cellx4000 ratio\\cell 0.4\\cell\\row\\pard\\par}");

// X-ray ("XR", "XRAY"): T1 (CHEST PA, reader D1 with sex "F", equipment DR ROOM, the old body)
// and T2 (complicated, no reader); CT holds a template too. D1 is a radiologist; the logged-in
// user E1 is no doctor.
class DbInterpretBuild : public DbSessionTest
{
protected:
    DbInterpretBuild()
    {
        rows::addDepartment(db(), {.gtype = 1, .revenueId = "XR", .form = "XRAY", .sectionName = "X-RAY"});
        rows::addDepartment(db(), {.gtype = 8, .revenueId = "NU", .form = "NUCLEAR", .sectionName = "NUCLEAR MEDICINE"});
        staff::addEmployee(db(), "E1", "pw", "IMG", "Tester", "Tess");
        rows::addDoctor(db(), {.doctorId = "D1", .lastName = "REYES", .firstName = "ANA", .more = {{"Radiologist", "Y"}}});
        rows::addExam(db(), {.itemId = "XR001", .description = "CHEST PA"});
        // T1 stores section 01; this row is where the name CHEST shown in the window comes from.
        insert("radiology.tbRadioExamSection", {{"RevenueID", "XR"}, {"SectionID", "01"}, {"SectionName", "CHEST"}});
        rows::addInterpretation(db(), {.code = "T1", .description = "CHEST NORMAL", .examCode = "XR001", .radCode = "D1",
                                       .gender = "F", .body = OldBody, .more = {{"SectionID", "01"}, {"Equipment", "DR ROOM"}}});
        rows::addInterpretation(db(), {.code = "T2", .description = "CHEST PNEUMONIA", .normal = "0", .gender = QVariant(),
                                       .body = "{\\rtf1 plain}"});
        // A template of another department, there so that a listing or count missing its XR filter
        // would show.
        rows::addInterpretation(db(), {.revenueId = "CT", .code = "C1", .description = "BRAIN"});
        // A log row for E1 with blank remarks; the window's click notes are read back from it
        // through logText().
        insert("radiology.tbRadiology_UserLogin", {{"EmployeeID", "E1"}, {"Remarks", ""}});

        // The window takes its department and user from this global state, so a test that needs
        // another department changes it before calling open().
        core::State &s = core::state();
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentForm = "XRAY";
        s.department.CurrentDepartmentGtype = "1";
        s.department.CurrentSectionName = "X-RAY";
        s.session.CurrentUser.employeecode = "E1";
        s.session.UserEmployeeCode = "E1";
        components::setFactory(&shell::programFactory());
        components::globals().Searcher = components::factory().createFindora();
        components::globals().Searcher->Initialize_Classes();
        auto search = std::make_unique<FakeCodeSearch>();
        // The raw pointer is kept before ownership moves to the globals, so tests can still script
        // answers and read calls.
        codeSearch = search.get();
        components::globals().CodeSearch = std::move(search);
        // Recording starts last, so the setup above leaves no recorded calls.
        db().setRecordCalls(true);
    }
    // Clears the application-wide window list, so no form lives on into the next test with state
    // from this one.
    ~DbInterpretBuild() override { ui::windows().clear(); }

    // Runs act while the form is up. The callback is registered first because showModal() does not
    // return until the window closes, and the close after act is what lets it return. A failed
    // ASSERT inside act leaves only act, so the window is still closed.
    void open(const std::function<void(frmInterpretBuild &)> &act)
    {
        frame().windows.onShow<frmInterpretBuild>([act](frmInterpretBuild &w) {
            act(w);
            w.close();
        });
        ui::showModal(ui::form<frmInterpretBuild>());
    }
    // Calls the click handler directly, so it works whatever tab is showing or state the button is
    // in. Row 0 is the heading. A code that is not listed leaves the selection as it was, and the
    // edit then acts on that row.
    static void openRow(frmInterpretBuild &w, const QString &code)
    {
        for (int row = 1; row < w.grdTable->Rows(); ++row)
            if (w.grdTable->TextMatrix(row, 1) == code)
                w.grdTable->setRow(row);
        w.cmdEdit_Click();
    }
    static QStringList listed(const frmInterpretBuild &w)
    {
        QStringList codes;
        for (int row = 1; row < w.grdTable->Rows(); ++row)
            codes << w.grdTable->TextMatrix(row, 1);
        return codes;
    }
    QString cell(const QString &sql)
    {
        // Gives the first field of the first row; the marker tells "no row" from an empty value.
        const db::Recordset rs = db().query(sql);
        return rs.empty() ? QStringLiteral("<none>") : rs.text(0, 0);
    }
    int listLoads() { return int(recordedCalls(db(), "radiology.spRadio_ViewInterpretation").size()); }
    QString logText() { return cell("SELECT Remarks FROM radiology.tbRadiology_UserLogin"); }

    FakeCodeSearch *codeSearch = nullptr;
};

TEST_F(DbInterpretBuild, OpensOnTheListingOfTheDepartment)
{
    open([this](frmInterpretBuild &w) {
        EXPECT_EQ(w.Label6->text(), "X-RAY Interpretation Maintenance");
        EXPECT_EQ(w.tabBuild->currentIndex(), frmInterpretBuild::Listing);
        EXPECT_EQ(listed(w), (QStringList{"T1", "T2"}));
        EXPECT_EQ(w.grdTable->ColWidth(0), 200);
        EXPECT_EQ(w.grdTable->ColWidth(1), 1000);
        EXPECT_EQ(w.grdTable->ColWidth(2), 5500);
        EXPECT_FALSE(w.Frame3->isVisible());
        EXPECT_FALSE(w.cmdResultTable->isEnabled());
        EXPECT_FALSE(w.Command1->isVisible());
        EXPECT_FALSE(w.optDepartment[1]->isVisible());      // unified sections off
        EXPECT_FALSE(w.editor->cmdInsert->isVisible());
        EXPECT_EQ(w.Label62->text(), " Radiologist : ");
        EXPECT_EQ(recordedCalls(db(), "radiology.spRadio_ViewInterpretation"), QStringList{"XR|||"});
    });
}

TEST_F(DbInterpretBuild, TypedLettersReloadTheListInUpperCaseAndAPasteDoesNot)
{
    open([this](frmInterpretBuild &w) {
        const int before = listLoads();
        // Each typed letter is a key press and reloads once, so two letters give two loads. The
        // search reaches into the description: PN finds T2 through PNEUMONIA.
        QTest::keyClicks(w.txtSearch, "pn");
        EXPECT_EQ(w.txtSearch->text(), "PN");
        EXPECT_EQ(listLoads(), before + 2);
        EXPECT_EQ(listed(w), QStringList{"T2"});
        // insert() changes the text without a key press, which stands for a paste here.
        w.txtSearch->insert(QStringLiteral("X"));
        EXPECT_EQ(listLoads(), before + 2);
        QTest::keyClick(w.txtSearch, Qt::Key_Backspace);        // no character: the list stays
        EXPECT_EQ(listLoads(), before + 2);
        EXPECT_FALSE(w.SearchTyped);
    });
}

TEST_F(DbInterpretBuild, TheReaderLabelFollowsTheDepartment)
{
    core::state().department.CurrentRevenueID = "WC";
    open([](frmInterpretBuild &w) { EXPECT_EQ(w.Label62->text(), "Sonologist"); });
}

TEST_F(DbInterpretBuild, EnterInTheExamBoxSearchesXRayExamsAndTheButtonTheDepartmentsOwn)
{
    core::state().department.CurrentDepartmentForm = "CTSCAN";
    // Answers are keyed by search kind and criteria. None is scripted for kind 29, so the Enter
    // search picks no exam and the typed text is still there for the button.
    codeSearch->answers[{14, "BR"}] = {true, false, [](FakeCodeSearch &s) {
                                           s.CTExamRecord.ResultCode = "CT001";
                                           s.CTExamRecord.CTExam = "BRAIN PLAIN";
                                       }};
    open([this](frmInterpretBuild &w) {
        w.cmdNew_Click();
        // The blanks around BR must not reach the search: the button's criteria are checked as BR.
        w.txtExamID->setText(" BR ");
        QTest::keyClick(w.txtExamID, Qt::Key_Return);
        w.cmdExam->click();
        ASSERT_EQ(codeSearch->calls.size(), 2u);
        EXPECT_EQ(codeSearch->calls[0].kind, 29);
        EXPECT_EQ(codeSearch->calls[1].kind, 14);
        EXPECT_EQ(codeSearch->calls[1].criteria, "BR");
        EXPECT_EQ(w.txtExamID->text(), "CT001");
        EXPECT_EQ(w.txtExamName->text(), "BRAIN PLAIN");
    });
}

TEST_F(DbInterpretBuild, OpeningATemplateShowsItsFormattedBodyAndItsFields)
{
    open([this](frmInterpretBuild &w) {
        openRow(w, "T1");
        EXPECT_EQ(w.EntryMode, "EDIT");
        EXPECT_EQ(w.tabBuild->currentIndex(), frmInterpretBuild::AddEdit);
        EXPECT_TRUE(w.Frame3->isVisible());
        EXPECT_EQ(w.txtCode->text(), "T1");
        EXPECT_EQ(w.txtDescription->text(), "CHEST NORMAL");
        EXPECT_EQ(w.txtSection->text(), "CHEST");
        // The backtick of the stored body comes back as an apostrophe, \'bd as ½, and the stray ì
        // is gone.
        const QString text = w.txtInterpretation->Text();
        EXPECT_TRUE(text.startsWith(QStringLiteral("CHEST don't \u00BD"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QChar(0xEC)));
        // SelBullet() reports on the paragraph at the caret, so the caret goes to the bulleted
        // word first.
        w.txtInterpretation->setSelStart(int(text.indexOf("clear")));
        EXPECT_EQ(w.txtInterpretation->SelBullet(), std::optional<bool>(true));
        EXPECT_TRUE(text.contains("ratio\t0.4"));
        EXPECT_EQ(w.txtExamID->text(), "XR001");
        EXPECT_EQ(w.txtExamName->text(), "CHEST PA");
        EXPECT_EQ(w.txtRadioID->text(), "D1");
        EXPECT_EQ(w.txtRadio->text(), "ANA REYES");
        EXPECT_TRUE(w.optFemale->isChecked());
        EXPECT_TRUE(w.optClassification[0]->isChecked());
        EXPECT_EQ(w.txtEquipment->text(), "DR ROOM");
        EXPECT_TRUE(w.cmdSave->isEnabled());
        EXPECT_TRUE(w.cmdResultTable->isEnabled());

        // The same window loads T2 over T1, so values T1 set, such as the sex and the equipment,
        // have to be replaced rather than left over.
        openRow(w, "T2");          // no gender stored: no data; complicated
        EXPECT_TRUE(w.optNoData->isChecked());
        EXPECT_TRUE(w.optClassification[1]->isChecked());
        EXPECT_EQ(w.txtEquipment->text(), "");            // its one row has no equipment
        EXPECT_TRUE(logText().contains("Click Edit; "));
    });
}

// The searcher finds a template that the statement of its fields no longer finds.
class VanishingSearcher final : public Findora::clsFindora
{
public:
    void Initialize_Classes() override {}
    bool SearchListing(const QString &, int, bool) override
    {
        // Clears the record first, so only the code and the normal flag are filled and the load
        // has no other field to show.
        Interpretation = {};
        Interpretation.Code = "GONE";
        Interpretation.Normal = "1";
        return true;
    }
    bool PatientListing(const QString &, int, bool) override { return false; }
    bool FileNumFound(const QString &) override { return false; }
};

TEST_F(DbInterpretBuild, ATemplateWithoutARowOfFieldsKeepsTheReaderAndSex)
{
    open([](frmInterpretBuild &w) {
        openRow(w, "T1");
        // Swapped after T1 has loaded, because the first load needs the real searcher and its
        // fields. GONE has no row in the database, so the exam name is emptied while reader D1 and
        // the sex from T1 stay.
        components::globals().Searcher = std::make_unique<VanishingSearcher>();
        w.LoadInterpretation("GONE");
        EXPECT_EQ(w.txtCode->text(), "GONE");
        EXPECT_EQ(w.txtExamName->text(), "");
        EXPECT_EQ(w.txtRadioID->text(), "D1");
        EXPECT_TRUE(w.optFemale->isChecked());
    });
}

TEST_F(DbInterpretBuild, EditOnAnEmptyListOpensNothing)
{
    open([this](frmInterpretBuild &w) {
        QTest::keyClicks(w.txtSearch, "ZZZ");
        w.cmdEdit->click();
        // The mode and the log note are set even though nothing opens; the tab is what shows that
        // no template was loaded.
        EXPECT_EQ(w.EntryMode, "EDIT");
        EXPECT_EQ(w.tabBuild->currentIndex(), frmInterpretBuild::Listing);
        EXPECT_TRUE(logText().contains("Click Edit; "));
    });
}

// Save by entry mode and code box: what is written, what is said.
TEST_F(DbInterpretBuild, SaveByEntryModeAndCode)
{
    struct Case
    {
        const char *name;
        std::function<void(frmInterpretBuild &)> prepare;
        const char *message;
        // Only the start of each insert and update is compared, which leaves out the long body and
        // the later arguments.
        QStringList inserts;
        QStringList updates;
        // Compared in full. An empty list also marks a save that was refused, and the checks after
        // the click branch on that.
        QStringList audit;
    };
    const auto fresh = [](const char *code) {
        return [code](frmInterpretBuild &w) {
            w.cmdNew->click();
            w.txtCode->setText(QLatin1String(code));
            w.txtDescription->setText("KNEE O'NEIL");
            w.txtInterpretation->setPlainText("it's fine");
        };
    };
    // The cases share one database, so K1 from the first case is still there for the checks after
    // the loop. T2 exists from the fixture, which makes it the used code.
    const Case cases[] = {
        {"new with a fresh code", fresh("K1"), "The entry has been saved.",
         {"XR|K1|KNEE O'NEIL||{\\rtf1\\ansi\\ansicpg1252\\deff0"}, {}, {"E1|XRAY|SAVE NEW INTERPRETATION"}},
        {"new left at NEW", fresh("NEW"), "Please enter a valid code.", {}, {}, {}},
        {"new with an empty code", fresh(""), "Please select an interpretation first.", {}, {}, {}},
        {"new with a used code", fresh("T2"), "Code already existed...", {}, {}, {}},
        {"edit", [](frmInterpretBuild &w) { openRow(w, "T1"); }, "The entry has been saved.", {},
         {"XR|T1|CHEST NORMAL|01|"}, {"E1|XRAY|SAVE EDITED INTERPRETATION"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().clearCalls();
        open([&](frmInterpretBuild &w) {
            c.prepare(w);
            frame().messages.expect(QLatin1String(c.message));
            w.cmdSave->click();
            // Checked inside the loop, so a missing message is reported under the case that should
            // have raised it.
            frame().messages.verify();
            const QStringList inserts = recordedCalls(db(), "radiology.spRadio_InsertInterpret");
            ASSERT_EQ(inserts.size(), c.inserts.size());
            for (int i = 0; i < inserts.size(); ++i)
                EXPECT_TRUE(inserts[i].startsWith(c.inserts[i])) << inserts[i].toStdString();
            const QStringList updates = recordedCalls(db(), "radiology.spRadio_UpdateInterpret");
            ASSERT_EQ(updates.size(), c.updates.size());
            for (int i = 0; i < updates.size(); ++i)
                EXPECT_TRUE(updates[i].startsWith(c.updates[i])) << updates[i].toStdString();
            EXPECT_EQ(recordedCalls(db(), "build_file.spBuild_LogUserUpdate"), c.audit);
            if (c.audit.isEmpty()) {
                EXPECT_EQ(w.tabBuild->currentIndex(), frmInterpretBuild::AddEdit);     // kept for another try
            } else {
                EXPECT_EQ(w.EntryMode, "");
                EXPECT_EQ(w.tabBuild->currentIndex(), frmInterpretBuild::Listing);
                EXPECT_EQ(w.txtCode->text(), "");
            }
        });
    }
    // Index 3 is the fourth message, the one about a code already in use.
    EXPECT_EQ(frame().messages.shown().at(3).title, "Message");
    // The new template: no sex option gives "N", Normal "1", the apostrophe stored as a backtick;
    // the list shows it at once.
    EXPECT_EQ(cell("SELECT Gender || Normal FROM radiology.tbRadInterpretations WHERE Code = 'K1'"), "N1");
    EXPECT_TRUE(cell("SELECT Interpretation FROM radiology.tbRadInterpretations WHERE Code = 'K1'").contains("it`s"));
    EXPECT_EQ(cell("SELECT COUNT(*) FROM radiology.tbRadInterpretations WHERE Code = 'NEW'"), "0");
    open([](frmInterpretBuild &w) { EXPECT_EQ(listed(w), (QStringList{"K1", "T1", "T2"})); });
}

TEST_F(DbInterpretBuild, SavingATemplateAnotherWorkstationDeletedWritesNothing)
{
    open([this](frmInterpretBuild &w) {
        openRow(w, "T2");
        // Removes the row behind the window's back while T2 is still loaded in it.
        putInPlace(db(), "DELETE FROM radiology.tbRadInterpretations WHERE Code = 'T2'");
        frame().messages.expect("Another workstation changed coded result T2 (XR), after this window loaded it. "
                                "Nothing was saved");
        w.cmdSave->click();
        // An update of a missing row must not turn into an insert, and with nothing saved there is
        // no audit entry; the code stays in its box.
        EXPECT_EQ(cell("SELECT COUNT(*) FROM radiology.tbRadInterpretations WHERE Code = 'T2'"), "0");
        EXPECT_TRUE(recordedCalls(db(), "build_file.spBuild_LogUserUpdate").isEmpty());
        EXPECT_EQ(w.txtCode->text(), "T2");
    });
}

// Two workstations edit T2. The first saves its description; the second's save, over the
// template it no longer shows, is refused naming the first's user and the time, its entry kept.
TEST_F(DbInterpretBuild, ASaveOverATemplateChangedSinceItsEditIsRefused)
{
    // The second workstation is a separate form object, loaded by calling Form_Load() without
    // showing it. It reads T2 before the first save, so what it remembers is out of date by the
    // time it saves.
    frmInterpretBuild second;
    second.Form_Load();
    openRow(second, "T2");
    open([](frmInterpretBuild &w) {
        openRow(w, "T2");
        w.txtDescription->selectAll();
        QTest::keyClicks(w.txtDescription, "FIRST");
        frame().messages.expect("The entry has been saved.");
        w.cmdSave->click();
    });
    // The user changes before the second save, so a message naming E1 shows that the name comes
    // from the stored change and not from the session.
    core::state().session.CurrentUser.employeecode = "E2";
    second.txtDescription->selectAll();
    QTest::keyClicks(second.txtDescription, "SECOND");
    frame().messages.expect(QStringLiteral("E1 changed coded result T2 (XR) on %1, after this window loaded it. Nothing "
                                           "was saved; what you typed is still in the window.")
                                .arg(rt::GeneralDate(TestDatabase::FixedNow)));
    second.cmdSave->click();
    EXPECT_EQ(second.txtDescription->text(), "SECOND");
    EXPECT_EQ(second.txtCode->text(), "T2");
    EXPECT_EQ(cell("SELECT Description FROM radiology.tbRadInterpretations WHERE Code = 'T2'"), "FIRST");
}

TEST_F(DbInterpretBuild, TheAdministratorLogInOfASave)
{
    // A1 holds right A, and SetupLoginID makes a save ask for such a log-in; this test gives E1 no
    // such right.
    staff::addEmployee(db(), "A1", "pw", "IMG");
    staff::grantRight(db(), "A1", "A");
    core::state().setup.SetupLoginID = true;
    components::globals().DeptUser = std::make_unique<components::DeptUser>();
    open([this](frmInterpretBuild &w) {
        openRow(w, "T2");
        w.txtDescription->setText("CHANGED");
        // The log-in comes up inside the click on save, so its handler is registered first.
        // Cancelling it refuses the save before any update is called.
        frame().windows.onShow<frmDeptUserLogin>([](frmDeptUserLogin &d) { d.cmdCancel->click(); });
        frame().messages.expect("Access denied!");
        w.cmdSave->click();
        EXPECT_TRUE(recordedCalls(db(), "radiology.spRadio_UpdateInterpret").isEmpty());

        frame().windows.onShow<frmDeptUserLogin>([](frmDeptUserLogin &d) {
            QTest::keyClicks(d.txtEmployeeCode, "A1");
            QTest::keyClicks(d.txtPassword, "pw");
            d.cmdOK->click();
        });
        frame().messages.expect("The entry has been saved.");
        w.cmdSave->click();
        // The audit names A1, who logged in for this save, not the session's E1.
        EXPECT_EQ(recordedCalls(db(), "build_file.spBuild_LogUserUpdate"),
                  QStringList{"A1|XRAY|SAVE EDITED INTERPRETATION"});
        EXPECT_EQ(cell("SELECT Description FROM radiology.tbRadInterpretations WHERE Code = 'T2'"), "CHANGED");
    });
}

TEST_F(DbInterpretBuild, DeleteAsksAndRemovesTheTemplateWithItsLinksAndTable)
{
    // Both rows hang on T1 by its code and department. The delete has to take them along, or a
    // later template named T1 would inherit them.
    insert("radiology.tbBuildInterpretExamCode",
           {{"ItemID", "XR002"}, {"Description", "SKULL"}, {"InterpretCode", "T1"}, {"RevenueID", "XR"}});
    insert("radiology.tbInterpretationTables", {{"RevenueID", "XR"}, {"Code", "T1"}, {"FieldName1", "LEFT"}});
    open([this](frmInterpretBuild &w) {
        openRow(w, "T1");
        frame().messages.expect("Are you sure to Delete the Coded Result? ", ui::Answer::No);
        w.cmdDelete->click();
        // T1 and T2 are both still there; the CT template is outside the count.
        EXPECT_EQ(cell("SELECT COUNT(*) FROM radiology.tbRadInterpretations WHERE RevenueID = 'XR'"), "2");
        EXPECT_EQ(w.EntryMode, "EDIT");

        const int before = listLoads();
        frame().messages.expect("Are you sure to Delete the Coded Result? ", ui::Answer::Yes);
        frame().messages.expect("Record Successfully Deleted!");
        w.cmdDelete->click();
        EXPECT_EQ(cell("SELECT COUNT(*) FROM radiology.tbRadInterpretations WHERE RevenueID = 'XR'"), "1");
        EXPECT_EQ(cell("SELECT COUNT(*) FROM radiology.tbBuildInterpretExamCode"), "0");
        EXPECT_EQ(cell("SELECT COUNT(*) FROM radiology.tbInterpretationTables"), "0");
        // The starting count is taken after the refused attempt, so this is the one reload of the
        // confirmed delete.
        EXPECT_EQ(listLoads(), before + 1);
        EXPECT_EQ(listed(w), QStringList{"T2"});
        EXPECT_EQ(w.EntryMode, "");
        EXPECT_EQ(w.txtCode->text(), "T1");        // the fields stay
        EXPECT_TRUE(logText().contains("Click Delete CodeT1; "));
        EXPECT_EQ(cell("SELECT EmployeeID || ' ' || Action FROM build_file.tbLogUserUpdate ORDER BY LogID DESC LIMIT 1"),
                  "E1 DELETE INTERPRETATION; CODE:T1");

        // Saving after the delete cannot bring back the deleted template as an edit.
        frame().messages.expect("Sorry, the interpretation you selected cannot be found.");
        // The code box still says T1 but the entry mode is empty, and that combination must be
        // refused instead of writing a row.
        w.cmdSave->click();
        EXPECT_EQ(cell("SELECT COUNT(*) FROM radiology.tbRadInterpretations WHERE Code = 'T1'"), "0");
    });
}

TEST_F(DbInterpretBuild, CancelAsksWhileACodeIsThere)
{
    open([](frmInterpretBuild &w) {
        // The loaded code is what makes Cancel ask. The first answer leaves the entry in place, so
        // the second click meets the same question.
        openRow(w, "T1");
        frame().messages.expect("Current entry will not be saved! Do you want to continue?", ui::Answer::No);
        w.cmdCancel->click();
        EXPECT_EQ(w.txtCode->text(), "T1");
        EXPECT_EQ(w.tabBuild->currentIndex(), frmInterpretBuild::AddEdit);
        frame().messages.expect("Current entry will not be saved! Do you want to continue?", ui::Answer::Yes);
        w.cmdCancel->click();
        EXPECT_EQ(w.txtCode->text(), "");
        EXPECT_EQ(w.txtInterpretation->Text(), "");
        EXPECT_FALSE(w.cmdSave->isEnabled());
        EXPECT_EQ(w.EntryMode, "");
        EXPECT_EQ(w.tabBuild->currentIndex(), frmInterpretBuild::Listing);
    });
}

TEST_F(DbInterpretBuild, ExamLinksNeedAPickedExam)
{
    // The apostrophes in the code and the name go through the save and the delete, which checks
    // that they are handled as data and not as the end of an SQL string.
    codeSearch->answers[{29, "XR'9"}] = {true, false, [](FakeCodeSearch &s) {
                                             s.XRayExamRecord.ResultCode = "XR'9";
                                             s.XRayExamRecord.XRAYExam = "O'BLIQUE";
                                         }};
    open([this](frmInterpretBuild &w) {
        openRow(w, "T1");
        w.txtExamID->setText("XR002");
        // The empty name is what marks the code as typed rather than picked. No message is
        // announced for the next two clicks because none may appear.
        w.txtExamName->clear();
        w.cmdSaveExam->click();           // typed, not picked: nothing
        w.cmdExamDel->click();
        w.txtExamID->setText("XR'9");
        QTest::keyClick(w.txtExamID, Qt::Key_Return);
        // The second save reports success as well but must not add a second link.
        for (int i = 0; i < 2; ++i) {
            frame().messages.expect("Data successfully saved.");
            w.cmdSaveExam->click();
        }
        // Count, code, name and template run together: one row gives 1, XR'9, O'BLIQUE and T1. A
        // second equal row would make the first character 2.
        EXPECT_EQ(cell("SELECT COUNT(*) || ItemID || Description || InterpretCode FROM radiology.tbBuildInterpretExamCode "
                       "GROUP BY ItemID, Description, InterpretCode"),
                  "1XR'9O'BLIQUET1");
        frame().messages.expect("Data successfully deleted.");
        w.cmdExamDel->click();
        EXPECT_EQ(cell("SELECT COUNT(*) FROM radiology.tbBuildInterpretExamCode"), "0");
    });
}

TEST_F(DbInterpretBuild, TheResultTablePanel)
{
    // FieldName7 fills the label of the first row, txtFieldRow[0], and Value11 the box
    // txtResultGrid[11].
    insert("radiology.tbInterpretationTables", {{"RevenueID", "XR"}, {"Code", "T1"}, {"FieldName1", "HEART"},
                                                {"FieldName7", "Ratio"}, {"Value11", "0.45"}});
    open([this](frmInterpretBuild &w) {
        w.cmdNew->click();
        w.txtCode->clear();
        w.cmdResultTable->click();                 // no code: the layout's kidney table
        EXPECT_TRUE(w.fraResultTable->isVisible());
        EXPECT_EQ(w.txtHead1->text(), "LEFT KIDNEY");
        EXPECT_EQ(w.txtSubHead[3]->text(), "Normal Value");
        EXPECT_EQ(w.txtFieldRow[3]->text(), "Cort. Thickness");
        w.lblUpdate->click();                      // no code: nothing saved, the panel shut
        EXPECT_FALSE(w.fraResultTable->isVisible());
        EXPECT_TRUE(recordedCalls(db(), "radiology.Radio_InterpretationTable").isEmpty());
        w.cmdResultTable->click();
        // Cancelling empties the panel's boxes, so the next opening has no default headings,
        // unlike the first one.
        w.lblCancelNoResult->click();
        w.cmdResultTable->click();                 // after a clear: empty
        EXPECT_EQ(w.txtHead1->text(), "");
        w.cmdResultTable->click();
        EXPECT_FALSE(w.fraResultTable->isVisible());

        openRow(w, "T1");
        w.cmdResultTable->click();
        EXPECT_EQ(w.txtHead1->text(), "HEART");
        EXPECT_EQ(w.txtFieldRow[0]->text(), "Ratio");
        // With four boxes to a row counted from 0, row 3 column 4 is 2 x 4 + 3 = 11.
        EXPECT_EQ(w.txtResultGrid[11]->text(), "0.45");    // row 3, column 4
        w.txtResultGrid[11]->setText("0.5'");
        QTest::keyClick(w.txtResultGrid[11], Qt::Key_Return);
        // After the last box of row 3 comes the label of row 4, txtFieldRow[3].
        EXPECT_EQ(w.focusWidget(), w.txtFieldRow[3]);        // the next box in the tab order
        w.lblUpdate->click();
        EXPECT_FALSE(w.fraResultTable->isVisible());
        EXPECT_EQ(cell("SELECT Value11 || EncodedBy FROM radiology.tbInterpretationTables WHERE Code = 'T1'"), "0.5'E1");
    });
}

TEST_F(DbInterpretBuild, AFailingTableWriteKeepsThePanelOpen)
{
    // T1 has no stored table in this test, so saving one has to insert and meets the refusal.
    refuseWrites(database(), "radiology", "tbInterpretationTables", "INSERT");
    open([](frmInterpretBuild &w) {
        openRow(w, "T1");
        w.cmdResultTable->click();
        // A part of the text is enough to match; the database's own words are checked afterwards
        // in the shown message.
        frame().messages.expect(" (append.Interpretation) ");
        w.lblUpdate->click();
        EXPECT_TRUE(w.fraResultTable->isVisible());
        EXPECT_TRUE(frame().messages.shown().back().text.contains("refused"));
    });
}

TEST_F(DbInterpretBuild, UnifiedSectionsSwitchTheDepartmentAndOfferTheValueWindowsInNuclearMedicine)
{
    // Set before the window opens, because the department options are shown or hidden on loading.
    core::state().setup.SetupUnifiedSections = true;
    open([](frmInterpretBuild &w) {
        EXPECT_TRUE(w.optDepartment[1]->isChecked());
        EXPECT_EQ(w.optDepartment[2]->text(), "NU");
        EXPECT_FALSE(w.Command1->isVisible());
        w.optDepartment[2]->click();
        // The choice is written to the global state, not just to this window.
        EXPECT_EQ(core::state().department.CurrentRevenueID, "NU");
        EXPECT_EQ(w.Label6->text(), "NUCLEAR MEDICINE Interpretation Maintenance");
        EXPECT_TRUE(w.Command1->isVisible());
        EXPECT_TRUE(listed(w).isEmpty());
        // Closes the value window as soon as it shows, so that the click below can return.
        frame().windows.onShow<frmNucBuildResult>([](frmNucBuildResult &d) { d.close(); });
        w.Command1->click();
        w.optDepartment[1]->click();
        EXPECT_FALSE(w.Command1->isVisible());
    });
}

TEST_F(DbInterpretBuild, PrintGivesTheFourValuesInOrderEachCutTo1000Characters)
{
    QTemporaryDir folder;
    QDir(folder.path()).mkpath("reports");
    QFile file(folder.filePath("reports/CodedInterpretation.rpt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Five parameters for four values, so the test can also see that the last one is left unset.
    // The file lies in a temporary folder, so the shipped template is not involved.
    file.write("<report name=\"t\"><parameters><parameter name=\"A\"/><parameter name=\"B\"/>"
               "<parameter name=\"C\"/><parameter name=\"D\"/><parameter name=\"E\"/></parameters>"
               "<detail height=\"5mm\"><text>{?A}</text></detail></report>");
    file.close();
    // setAppPath() hands back the former path, which is put back at the end for the tests that
    // read shipped files.
    const QString previous = ModFunc::setAppPath(folder.path());
    core::state().hospital.HospitalName = QString(1200, QLatin1Char('H'));
    core::state().hospital.HospitalAddress = "Main St.";
    open([](frmInterpretBuild &w) {
        openRow(w, "T1");
        w.txtCode->setText(" T1 ");
        std::vector<QVariant> values;
        // The values are copied while the report window is up, before it is closed, and are
        // examined once the click has returned.
        frame().windows.onShow<frmReport>([&](frmReport &report) {
            EXPECT_EQ(report.windowTitle(), "List of Coded Interpratation");
            const auto &opened = core::state().handover.CurrentReport;
            if (opened)
                for (int i = 0; i < opened->parameterCount(); ++i)
                    values.push_back(opened->parameterValue(i));
            report.close();
        });
        w.cmdPrint->click();
        ASSERT_EQ(values.size(), 5u);
        EXPECT_EQ(values[0].toString(), QString(1000, QLatin1Char('H')));
        EXPECT_EQ(values[1].toString(), "Main St.");
        EXPECT_EQ(values[2].toString(), "XR");
        EXPECT_EQ(values[3].toString(), "T1");
        // Passes for an unset value as well as for an empty text.
        EXPECT_FALSE(values[4].isValid() && !values[4].toString().isEmpty());
    });
    ModFunc::setAppPath(previous);
}

// The result preview of a text: the result template in a new report window captioned by the
// text, its values by name.
TEST_F(DbInterpretBuild, ThePreviewOfATextFillsTheResultTemplateByName)
{
    core::State &s = core::state();
    s.department.CurrentSectionName = "X-RAY";
    s.hospital.HospitalName = "General Hospital";
    s.hospital.HospitalAddress = "Main St.";
    s.session.CurrentUser.employeecode = "E1";
    // Has to exist before the preview runs: it takes the report calls in place of a real report
    // window.
    RecordingReportSink sink;
    // Called on the form without showing it; the values expected below come from the second
    // argument and the global state.
    ui::form<frmInterpretBuild>().PreviewResultReport("CHEST NORMAL", "2410001");
    EXPECT_EQ(sink.calls, QStringList{"byName RadioResult.rpt Result: CHEST NORMAL"});
    QStringList named;
    for (const auto &[name, value] : sink.named)
        named << name + "=" + value.toString();
    EXPECT_EQ(named, QStringList({"REPORTTITLE=X-RAY", "HOSPITALNAME=General Hospital", "HOSPITALADDRESS=Main St.",
                                  "USERID=E1", "ADMNUM=2410001", "BIRTHDATE="}));
    // Every value reaches a parameter the shipped template has, by its name as the sink matches it.
    const report::Report shipped =
        report::Report::load(QStringLiteral(TEST_SOURCE_DIR) + QStringLiteral("/reports/RadioResult.rpt"));
    // Upper-cased to match the names the sink recorded, so a parameter renamed in the template
    // makes the check below fail.
    QStringList parameters;
    for (int i = 0; i < shipped.parameterCount(); ++i)
        parameters << shipped.parameter(i).name.toUpper();
    for (const auto &[name, value] : sink.named)
        EXPECT_TRUE(parameters.contains(name)) << name.toStdString();
}

TEST_F(DbInterpretBuild, PrintWithoutATemplateSaysSo)
{
    // An empty folder serves as application path, so the template cannot be found.
    QTemporaryDir folder;
    const QString previous = ModFunc::setAppPath(folder.path());
    open([](frmInterpretBuild &w) {
        frame().messages.expect("CodedInterpretation.rpt");
        w.cmdPrint->click();
        EXPECT_FALSE(core::state().handover.ReportOpened);
    });
    ModFunc::setAppPath(previous);
}

// The shipped template on the demo database.
class DbCodedInterpretationReport : public DbReportTable
{
};

TEST_F(DbCodedInterpretationReport, ListsTheXRayTemplates)
{
    core::state().department.CurrentRevenueID = "XR";
    frmInterpretBuild w;
    // The last value, the code, is blank here, and the list then holds more than one template. The
    // path is given with backslashes and must still lead to the shipped file.
    w.OpenMainReport1(ModFunc::AppPath() + "\\Reports\\CodedInterpretation.rpt",
                      {core::state().hospital.HospitalName, core::state().hospital.HospitalAddress, "XR", ""});
    ASSERT_TRUE(core::state().handover.ReportOpened);
    const QStringList lines = pdfLines(*core::state().handover.CurrentReport);
    const QString text = lines.join('\n');
    // A bar parts the columns of a line. XC01 has to come before XN01, and the expected text for
    // the normal template ends at the exam.
    EXPECT_TRUE(inOrder(lines, {"LIST OF CODED INTERPRETATIONS", "XC01 | CHEST PA - PNEUMONIA (VILLANUEVA) | Complicated | "
                                                                  "CHEST PA | RAMON D. VILLANUEVA",
                                "XN01 | CHEST PA - NORMAL | Normal | CHEST PA"}))
        << text.toStdString();
    EXPECT_FALSE(text.contains("WHOLE ABDOMEN")) << text.toStdString();
}

} // namespace
