/*
 * Drives the window that gives result form formats to exams and keeps the list of formats, on a
 * test database and with scripted answers in place of dialogs. The fixture stores formats and
 * exams, installs a fake code search and sets the session. A test hands open() a callback that
 * works the widgets during the modal showing and closes the window; afterwards the stored rows,
 * the logged calls and the messages are checked. Messages, pick-list actions and administrator
 * answers must be queued before the click or key that calls for them. Window and test share the
 * global department and session state, which tests set to steer the window.
 */
#include "masters/frmBuildFormFormats.h"
#include "masters/frmSearchFormFormats.h"
#include "core/State.h"
#include "core/clsLoadExam.h"
#include "platform/errors/ErrorReport.h"
#include "platform/types/Convert.h"
#include "support/FakeCodeSearch.h"
#include "support/AdministratorLogIn.h"
#include "support/RecordedCalls.h"
#include "support/RefusedWrites.h"
#include "support/Rows.h"
#include "support/RowsInPlace.h"
#include "support/SessionDatabase.h"
#include "support/Staff.h"
#include "support/TestFrame.h"
#include "support/windows/GridCaptions.h"

#include "platform/ui/FlexGrid.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using Search = Searchlet::clsCodeSearch;

// X-ray has the chest form (given to its chest exam) and a retired bone form; CT has a head form
// of its own. The code search finds X-ray's chest and skull exams; the skull exam has no form.
// The logged-in user is E1; A1 is an administrator.
class DbBuildFormFormats : public DbSessionTest
{
protected:
    // Call recording is switched on last, so the recorded calls start with what a test does and
    // not with this setup.
    DbBuildFormFormats()
    {
        staff::addDepartment(db(), {1, "XR", "XRAY", "X-RAY"});
        staff::addEmployee(db(), "E1", "pw", "IMG");
        staff::addEmployee(db(), "A1", "pw", "IMG");
        staff::grantRight(db(), "A1", "A");
        addFormat("XRCHEST", "CHEST FORM", "1", "XR");
        addFormat("XRBONE", "BONE FORM", "0", "XR");
        addFormat("CTHEAD", "HEAD FORM", "1", "CT");
        // FORMTYPE on the exam row is the link to a format. XR002 leaves it out, and the tests
        // expect its format to read back as an empty string.
        rows::addExam(db(), {.itemId = "XR001", .description = "CHEST PA", .more = {{"FORMTYPE", "XRCHEST"}}});
        rows::addExam(db(), {.itemId = "XR002", .description = "SKULL APL"});
        auto search = std::make_unique<FakeCodeSearch>();
        // The plain pointer has to be taken before the move. From then on the globals own the
        // fake, and codes is good only while it stays installed there.
        codes = search.get();
        components::globals().CodeSearch = std::move(search);
        finds(Search::XRayExams, "XR001", "CHEST PA");
        finds(Search::XRayExams, "XR002", "SKULL APL");
        core::State &s = core::state();
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentForm = "XRAY";
        s.session.CurrentUser.employeecode = "E1";
        s.session.UserEmployeeCode = "E1";
        db().setRecordCalls(true);
    }
    // Empties the window registry, so that a window opened by one test is not carried into the
    // next.
    ~DbBuildFormFormats() override { ui::windows().clear(); }

    void addFormat(const char *code, const char *name, const char *active, const char *department)
    {
        insert("radiology.tbRadioFormFormats",
               {{"FormType", code}, {"FormDescription", name}, {"Active", active}, {"DepartmentID", department}});
    }
    // The code search finds the exam for its own code, in the X-ray records.
    void finds(int kind, const QString &code, const QString &name)
    {
        // Code and name are captured by value because the lambda stays in the answers after this
        // call has returned. Kind and code together are the key, so XR001 is found as an X-ray
        // exam and under no other kind.
        codes->answers[{kind, code}] = {.fill = [code, name](FakeCodeSearch &s) {
            s.XRayExamRecord.ResultCode = code;
            s.XRayExamRecord.XRAYExam = name;
        }};
    }
    // The callback must be registered before showModal(), since it runs during that showing.
    // Checks placed after open() therefore see the state the closed window left behind.
    frmBuildFormFormats &open(const std::function<void(frmBuildFormFormats &)> &act)
    {
        auto &w = ui::form<frmBuildFormFormats>();
        frame().windows.onShow<frmBuildFormFormats>(act);
        ui::showModal(w);
        return w;
    }
    // Row 0 holds the captions, so reading starts at row 1 and a list without formats gives an
    // empty result.
    static QStringList column(const frmBuildFormFormats &w, int col)
    {
        QStringList texts;
        for (int row = 1; row < w.grdExam->Rows(); ++row)
            texts << w.grdExam->TextMatrix(row, col);
        return texts;
    }
    // The row is set first because the click handler is given no row and works from the grid's
    // current one. Row 1 is the first format under the captions.
    static void pick(frmBuildFormFormats &w, int row)
    {
        w.grdExam->setRow(row);
        w.grdExam_Click();
    }
    static void enter(QLineEdit *box) { QTest::keyClick(box, Qt::Key_Return); }
    // Each stored format as "code|name|active|department", by code.
    QStringList stored()
    {
        // The order by code keeps the comparisons stable. SaveAddsANewCodeOnly also counts on it
        // to know where a new code will appear.
        const db::Recordset rs = db().query("SELECT FormType, FormDescription, Active, DepartmentID "
                                            "FROM radiology.tbRadioFormFormats ORDER BY FormType");
        QStringList found;
        for (int i = 0; i < rs.count(); ++i)
            found << QStringList{rs.text(i, 0), rs.text(i, 1), rs.text(i, 2), rs.text(i, 3)}.join(QLatin1Char('|'));
        return found;
    }
    // The format the worklist reads for the department's exam before it chooses the result window.
    static QString worklistFormat(const QString &exam)
    {
        // Reads through the worklist's own loader instead of the exam table, so a test proves that
        // the saved format reaches its reader.
        clsLoadExam reader;
        reader.LoadExam_OtherDEtails(exam, QStringLiteral("XR"));
        return reader.ResultCode();
    }
    // Each entry is one text such as "E1|Open BUILD FILE: Result Form Formats; |0", so user and
    // action can be checked together.
    QStringList logTexts() { return recordedCalls(db(), "radiology.sp_Radio_UpdateLogRemarks"); }

    // Not owned here. The constructor sets it before it calls finds(), which writes through it.
    FakeCodeSearch *codes = nullptr;
};

} // namespace

// CTHEAD is stored as well but belongs to CT, so its absence from the list shows that the window
// keeps to the current revenue ID.
TEST_F(DbBuildFormFormats, OpensOnTheDepartmentsFormatsWithThePanelHidden)
{
    open([](frmBuildFormFormats &w) {
        EXPECT_EQ(w.windowTitle(), "BUILD FILE: Result Form Formats");
        EXPECT_FALSE(w.fmeAdd->isVisibleTo(&w));
        EXPECT_EQ(column(w, 2), (QStringList{"XRBONE", "XRCHEST"}));      // the retired one too
        EXPECT_EQ(column(w, 3), (QStringList{"BONE FORM", "CHEST FORM"}));
        EXPECT_EQ(column(w, 5), (QStringList{"0", "1"}));
        // A width of 0 hides a column while its text stays readable: column 5 carries the active
        // flag without showing it. Columns 2 and 3, the code and the description, are the ones
        // with room for text.
        const int widths[] = {100, 0, 800, 2500, 0, 0, 0};
        for (int col = 0; col < 7; ++col)
            EXPECT_EQ(w.grdExam->ColWidth(col), widths[col]);
        w.cmdClose->click();
    });
    // The whole list is compared, so a showing that only looks at the formats must log its opening
    // and its closing and nothing in between.
    EXPECT_EQ(logTexts(), (QStringList{"E1|Open BUILD FILE: Result Form Formats; |0",
                                       "E1|Exit BUILD FILE: Result Form Formats; |0"}));
    // Opened again for a department without formats, it shows none of X-ray's: the list's
    // captions over no line.
    core::state().department.CurrentRevenueID = "US";
    open([](frmBuildFormFormats &w) {
        // Rows() counts the caption row, so 1 means an empty list. Had X-ray's two formats been
        // left in the grid, it would be 3.
        EXPECT_EQ(w.grdExam->Rows(), 1);
        EXPECT_EQ(shownCaptions(*w.grdExam), (QStringList{"FormType", "FormDescription"}));
        w.cmdClose->click();
    });
}

TEST_F(DbBuildFormFormats, TheSectionTypeChoosesTheExamSearch)
{
    // otherSection serves twice: as the revenue ID to set, and as the section the search is
    // expected to receive.
    struct Case { const char *form; int kind; const char *otherSection; };
    const Case cases[] = {
        {"CTSCAN", Search::CTExams, ""},
        {"XRAY", Search::XRayExams, ""},
        {"ULTRA", Search::UltraSoundExams, ""},
        {"NUCLEAR", Search::NuclearExams, ""},
        {"MRI", Search::OtherRevenueItems, "RI"},     // other sections search their own revenue
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        core::state().department.CurrentDepartmentForm = QLatin1String(c.form);
        // For MRI this sets RI, which must then arrive as the search's otherSectionID. The four
        // sections with a search kind of their own run under XR and must leave it empty.
        core::state().department.CurrentRevenueID = *c.otherSection ? QLatin1String(c.otherSection) : QLatin1String("XR");
        // One fake serves all the cases, so without this the second case would count two calls and
        // could see the section of an earlier one.
        codes->calls.clear();
        codes->OtherSectionID.clear();
        open([](frmBuildFormFormats &w) {
            // The fake has no answer for HEAD. Only the request matters here: its kind, its
            // criteria and its section.
            w.txtExamID->setText("HEAD");
            w.cmdSearch->click();
            w.cmdClose->click();
        });
        ASSERT_EQ(codes->calls.size(), 1u);
        EXPECT_EQ(codes->calls[0].kind, c.kind);
        EXPECT_EQ(codes->calls[0].criteria, "HEAD");
        EXPECT_EQ(codes->calls[0].otherSectionID, QLatin1String(c.otherSection));
        EXPECT_TRUE(codes->SearchMode);
    }
}

TEST_F(DbBuildFormFormats, TheExamLookUpShowsTheExamsFormat)
{
    struct Case
    {
        const char *name;
        bool enter;
        const char *typed;
        QStringList exam;      // code and name shown after the look-up
        QStringList format;    // code and name shown after the look-up
    };
    // Each look-up starts from the chest exam found, with its format shown.
    const Case cases[] = {
        {"Enter on an exam with a format", true, "XR001", {"XR001", "CHEST PA"}, {"XRCHEST", "CHEST FORM"}},
        {"Enter on an exam without one", true, "XR002", {"XR002", "SKULL APL"}, {"", ""}},
        // The chest exam's format never passes to the next exam shown.
        {"... on an exam without one", false, "XR002", {"XR002", "SKULL APL"}, {"", ""}},
        {"Enter finding nothing", true, "NOSUCH", {"XR001", "CHEST PA"}, {"XRCHEST", "CHEST FORM"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        open([&](frmBuildFormFormats &w) {
            // Starting from a shown exam makes leftovers visible. XR002 must empty both format
            // boxes, while NOSUCH must bring XR001 back in place of the typed text and leave
            // XRCHEST standing.
            w.txtExamID->setText("XR001");
            enter(w.txtExamID);
            w.txtExamID->setText(QLatin1String(c.typed));
            if (c.enter)
                enter(w.txtExamID);
            else
                w.cmdSearch->click();
            EXPECT_EQ(QStringList({w.txtExamID->text(), w.txtExam->text()}), c.exam);
            EXPECT_EQ(QStringList({w.txtFormatID->text(), w.txtFormat->text()}), c.format);
            // ExamCode follows the exam found and not the text typed: after NOSUCH it is still
            // XR001.
            EXPECT_EQ(w.ExamCode, c.exam[0]);
            w.cmdClose->click();
        });
    }
    // A look-up that finds nothing at the opening brings back the empty exam of a fresh window.
    open([](frmBuildFormFormats &w) {
        w.txtExamID->setText("NOSUCH");
        enter(w.txtExamID);
        EXPECT_EQ(w.txtExamID->text(), "");
        EXPECT_EQ(w.txtFormatID->text(), "");
        w.cmdClose->click();
    });
}

TEST_F(DbBuildFormFormats, TheFormatPickListFillsTheFormatOrLeavesIt)
{
    struct Case { const char *name; std::function<void(frmSearchFormFormats &)> act; QStringList format; };
    const Case cases[] = {
        {"chosen", [](frmSearchFormFormats &p) { p.grdDispWindow->setRow(1); p.cmdSelect->click(); },
         {"XRCHEST", "CHEST FORM"}},
        {"cancelled", [](frmSearchFormFormats &p) { p.cmdCancel->click(); }, {"XRC", "AS TYPED"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        open([&](frmBuildFormFormats &w) {
            w.txtFormatID->setText("XRC");
            // No stored format has this name, so the cancelled case can tell an untouched box from
            // one filled again.
            w.txtFormat->setText("AS TYPED");
            // Registered before Enter is pressed, because that key opens the pick list and the
            // action that closes it must already be waiting.
            frame().windows.onShow<frmSearchFormFormats>([&](frmSearchFormFormats &p) {
                EXPECT_EQ(p.Criteria, "FORMATS");
                EXPECT_EQ(p.txtSearchStr->text(), "XRC");
                c.act(p);
            });
            enter(w.txtFormatID);
            EXPECT_EQ(QStringList({w.txtFormatID->text(), w.txtFormat->text()}), c.format);
            w.cmdClose->click();
        });
    }
}

TEST_F(DbBuildFormFormats, AnAssignedFormatIsWhatTheWorklistReads)
{
    struct Case
    {
        const char *name;
        std::function<void(frmBuildFormFormats &)> pick;
        // A null message means that nothing more is said after the question, as when the user
        // answers No.
        const char *format, *message;
        // The formats expected for XR002 and XR001 after the save. Both are checked in every case,
        // so a write to the wrong exam shows up.
        QString skull, chest;
        // Ok stands for no question at all, as the question itself is answered with Yes or No.
        ui::Answer takeAway = ui::Answer::Ok;   // the answer to "Take the format ... away", when asked
    };
    const QString takeAway = "Take the format XRCHEST away from examination XR001?";
    // Returns an action to be run later in the showing. It keeps only the pointer to the code,
    // which holds because the callers pass string literals.
    const auto lookUp = [](const char *code) {
        return [code](frmBuildFormFormats &w) {
            w.txtExamID->setText(QLatin1String(code));
            enter(w.txtExamID);
        };
    };
    const Case cases[] = {
        {"given", lookUp("XR002"), "XRCHEST", "Record Saved.", "XRCHEST", "XRCHEST"},
        // An emptied box takes the format away only when the user says so.
        {"taken away", lookUp("XR001"), "", "Record Saved.", "", "", ui::Answer::Yes},
        {"kept", lookUp("XR001"), "", nullptr, "", "XRCHEST", ui::Answer::No},
        {"nothing to take away", lookUp("XR002"), "", "Please choose a format.", "", "XRCHEST"},
        // A format code no format has is refused, typed without the pick list.
        {"an unknown format", lookUp("XR002"), "ZZZ", "There is no result form format ZZZ.", "", "XRCHEST"},
        // Only what the pick list offers: the department's own formats in use.
        {"another department's format", lookUp("XR002"), "CTHEAD",
         "The result form format CTHEAD is not one of this department's.", "", "XRCHEST"},
        {"a retired format", lookUp("XR002"), "XRBONE", "The result form format XRBONE is no longer in use.", "",
         "XRCHEST"},
        // Save writes only for the exam looked up in this showing, and says what to do.
        {"no exam", [](frmBuildFormFormats &) {}, "XRCHEST", "Please select an examination.", "", "XRCHEST"},
        {"typed, not looked up", [](frmBuildFormFormats &w) { w.txtExamID->setText("XR002"); }, "XRCHEST",
         "Please select an examination.", "", "XRCHEST"},
        {"the chest exam looked up, the code edited to the skull's",
         [&](frmBuildFormFormats &w) {
             lookUp("XR001")(w);
             w.txtExamID->selectAll();
             // Typed key by key, since setText() does not emit Qt's textEdited signal as a user's
             // typing does. The box now reads XR002 while the exam looked up was XR001, so neither
             // may be written, and the empty format box must not raise the question about XR001.
             QTest::keyClicks(w.txtExamID, "XR002");
         },
         "", "Please select an examination.", "", "XRCHEST"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Puts both exams back to their starting formats, because an earlier case may have given
        // XR002 a format or emptied XR001.
        putInPlace(db(), "UPDATE radiology.tbBillExamListing SET FORMTYPE = CASE WHEN ItemID = 'XR001' THEN 'XRCHEST' ELSE '' END");
        open([&](frmBuildFormFormats &w) {
            c.pick(w);
            w.txtFormatID->setText(QLatin1String(c.format));
            // Queued ahead of the message because the question comes first: "taken away" is asked,
            // answers Yes and then gets "Record Saved.".
            if (c.takeAway != ui::Answer::Ok)
                frame().messages.expect(takeAway, c.takeAway);
            if (c.message)
                frame().messages.expect(QLatin1String(c.message));
            // Save is off without a pick; its command says why when reached all the same.
            if (w.cmdSave->isEnabled())
                w.cmdSave->click();
            else
                w.cmdSave_Click();
            w.cmdClose->click();
        });
        // In the "kept" case the question is the last thing shown, so it must carry the same title
        // as the messages.
        EXPECT_EQ(frame().messages.shown().back().title, "Message");
        EXPECT_EQ(worklistFormat("XR002"), c.skull);
        EXPECT_EQ(worklistFormat("XR001"), c.chest);
    }
}

// "..." on an exam without a format after one with a format, then Save: the exam keeps having
// none, and the next opening starts with no exam and Save off.
// Two workstations look the skull exam (XR002, no format) up. The first gives it the chest form;
// the second's format, saved over the exam it no longer shows, is refused naming the first's user
// and the time.
TEST_F(DbBuildFormFormats, AFormatSavedOverAnExamChangedSinceItsLookUpIsRefused)
{
    putInPlace(db(), "UPDATE radiology.tbBillExamListing SET FORMTYPE = '' WHERE ItemID = 'XR002'");
    // Built directly and not through open(), so that it stays up beside the first window as the
    // other workstation. That is why Form_Load() and show() are called by hand. It looks the exam
    // up before the first window saves, which makes what it loaded out of date.
    frmBuildFormFormats second;
    second.Form_Load();
    second.show();
    second.txtExamID->setText("XR002");
    enter(second.txtExamID);
    open([](frmBuildFormFormats &w) {
        w.txtExamID->setText("XR002");
        enter(w.txtExamID);
        w.txtFormatID->setText("XRCHEST");
        frame().messages.expect("Record Saved.");
        w.cmdSave->click();
        w.cmdClose->click();
    });
    // The user changes only after the first save, so the E1 in the message must come from the
    // recorded change and not from the current session.
    core::state().session.CurrentUser.employeecode = "E2";
    second.txtFormatID->setText("XRCHEST");
    // The database's time is fixed in the tests, which lets the whole text be compared, time
    // included.
    frame().messages.expect(QStringLiteral("E1 changed exam XR002 (XR) on %1, after this window loaded it. Nothing was "
                                           "saved; what you typed is still in the window.")
                                .arg(rt::GeneralDate(TestDatabase::FixedNow)));
    second.cmdSave->click();
    EXPECT_EQ(second.txtFormatID->text(), "XRCHEST");
    EXPECT_EQ(worklistFormat("XR002"), "XRCHEST");
}

// XR001 brings XRCHEST into the format box, and moving on to XR002 must empty it, so Save finds
// nothing to write and asks for a format. Had the box kept its text, this save would have given
// the chest form to the skull exam.
TEST_F(DbBuildFormFormats, AFormatShownForOneExamIsNeverSavedForTheNext)
{
    open([](frmBuildFormFormats &w) {
        w.txtExamID->setText("XR001");
        enter(w.txtExamID);
        w.txtExamID->setText("XR002");
        w.cmdSearch->click();
        frame().messages.expect("Please choose a format.");
        w.cmdSave->click();
        w.cmdClose->click();
    });
    EXPECT_EQ(worklistFormat("XR002"), "");
    EXPECT_EQ(worklistFormat("XR001"), "XRCHEST");
    // The second showing must not take over XR002 from the first, or Save could write to an exam
    // that nobody looked up this time.
    open([](frmBuildFormFormats &w) {
        EXPECT_EQ(QStringList({w.txtExamID->text(), w.txtExam->text(), w.txtFormatID->text()}), QStringList({"", "", ""}));
        EXPECT_FALSE(w.cmdSave->isEnabled());
        w.cmdClose->click();
    });
}

// The panel has three states: the list, with the entry fields locked and Add on offer; editing,
// entered by picking a row; and adding. The steps also cross from editing straight to adding,
// where settings of the first state could linger.
TEST_F(DbBuildFormFormats, ThePanelMovesBetweenListAddingAndEditing)
{
    open([](frmBuildFormFormats &w) {
        QTest::keyClick(w.txtFormatID, Qt::Key_F10);                 // F10 only shows it
        EXPECT_TRUE(w.fmeAdd->isVisibleTo(&w));
        w.cmdView->click();
        EXPECT_FALSE(w.fraAddFormat->isEnabled());
        EXPECT_FALSE(w.cmdSave2->isEnabled());
        EXPECT_FALSE(w.cmdUpdate->isVisibleTo(&w));
        EXPECT_TRUE(w.cmdAdd->isEnabled());

        pick(w, 1);                                                  // the retired bone form
        EXPECT_TRUE(w.cmdUpdate->isVisibleTo(&w));
        EXPECT_EQ(w.txtNewFormatID->text(), "XRBONE");
        EXPECT_EQ(w.txtNewFormat->text(), "BONE FORM");
        EXPECT_FALSE(w.chkActive->isChecked());
        // Exams refer to a format by its code, so editing keeps the code locked and leaves the
        // name and the active flag open.
        EXPECT_FALSE(w.txtNewFormatID->isEnabled());
        EXPECT_TRUE(w.fraAddFormat->isEnabled());
        // Picking another row while editing loads that row: the chest form is in use, so the box
        // goes from unchecked to checked.
        pick(w, 2);
        EXPECT_TRUE(w.chkActive->isChecked());

        // Coming from editing, Add has to clear the picked code, unlock its box and hide Update.
        // The active box starts checked.
        w.cmdAdd->click();
        EXPECT_EQ(w.txtNewFormatID->text(), "");
        EXPECT_TRUE(w.txtNewFormatID->isEnabled());
        EXPECT_TRUE(w.chkActive->isChecked());
        EXPECT_TRUE(w.cmdSave2->isEnabled());
        EXPECT_FALSE(w.cmdAdd->isEnabled());
        EXPECT_FALSE(w.cmdUpdate->isVisibleTo(&w));

        w.cmdCancel->click();
        EXPECT_FALSE(w.fmeAdd->isVisibleTo(&w));
        w.cmdClose->click();
    });
    EXPECT_TRUE(logTexts().contains("E1|Cancel BUILD FILE: Result Form Formats; |0"));
}

TEST_F(DbBuildFormFormats, SaveAddsANewCodeOnly)
{
    struct Case
    {
        const char *name;
        const char *code;
        // Queues what the case should meet. It runs inside the showing, just before Save is
        // clicked.
        std::function<void()> expect;
        bool added;
    };
    const Case cases[] = {
        {"a new code", " XRSPINE ", [] { frame().messages.expect("Saving Completed."); }, true},
        // Another department's code is refused before any administrator is asked.
        {"another department's code", "CTHEAD",
         [] { core::state().setup.SetupLoginID = true; frame().messages.expect("Format Already Exist."); }, false},
        {"a stored code with blanks", " XRBONE ", [] { frame().messages.expect("Format Already Exist."); }, false},
        {"a stored code in small letters", "xrbone\t", [] { frame().messages.expect("Format Already Exist."); }, false},
        {"no code", "  ", [] { frame().messages.expect("Please enter the format code."); }, false},
        {"refused administrator", "XRSPINE", [] { answerAdministratorLogIn(false); }, false},
        {"approved administrator", "XRSPINE",
         [] { answerAdministratorLogIn(true); frame().messages.expect("Saving Completed."); }, true},
    };
    const QStringList before = stored();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A case that succeeds leaves XRSPINE stored, and the next one to use that code would be
        // refused as a duplicate.
        putInPlace(db(), "DELETE FROM radiology.tbRadioFormFormats WHERE FormType = 'XRSPINE'");
        // Drops the calls of earlier cases, so an old "Click Save new format" entry cannot count
        // for this one.
        db().clearCalls();
        // The CTHEAD case turns this on, so it is put back before each case.
        core::state().setup.SetupLoginID = false;
        open([&](frmBuildFormFormats &w) {
            w.cmdView->click();
            w.cmdAdd->click();
            w.txtNewFormatID->setText(QLatin1String(c.code));
            w.txtNewFormat->setText(" SPINE FORM ");
            c.expect();
            w.cmdSave2->click();
            // A saved format is listed at once and the panel is back to its list.
            EXPECT_EQ(column(w, 2).contains("XRSPINE"), c.added);
            // After a refusal the panel stays in adding with the typed code kept for correction.
            // After a save it is locked and emptied.
            EXPECT_EQ(w.fraAddFormat->isEnabled(), !c.added);
            EXPECT_EQ(w.txtNewFormatID->text().isEmpty(), c.added);
            w.cmdClose->click();
        });
        // stored() sorts by code, so XRSPINE follows CTHEAD, XRBONE and XRCHEST at index 3. The
        // blanks typed around code and name are gone, and the flag is 1 because the active box was
        // left checked.
        QStringList after = before;
        if (c.added)
            after.insert(3, "XRSPINE|SPINE FORM|1|XR");
        EXPECT_EQ(stored(), after);
        EXPECT_EQ(logTexts().contains("E1|Click Save new format: SPINE FORM; |0"), c.added);
    }
}

// Follows one new format through the whole window without reopening it, so the pick list must read
// what was just saved.
TEST_F(DbBuildFormFormats, AnAddedFormatIsOfferedByThePickListAndGivenToAnExam)
{
    open([](frmBuildFormFormats &w) {
        w.cmdView->click();
        w.cmdAdd->click();
        w.txtNewFormatID->setText("XRSKULL");
        w.txtNewFormat->setText("SKULL FORM");
        frame().messages.expect("Saving Completed.");
        w.cmdSave2->click();
        w.cmdCancel->click();

        w.txtExamID->setText("XR002");
        enter(w.txtExamID);
        w.txtFormatID->setText("XRSK");
        frame().windows.onShow<frmSearchFormFormats>([](frmSearchFormFormats &p) {
            // The captions count as a row: XRSK leaves XRSKULL as the single match, which makes 2
            // rows with the new format in row 1.
            ASSERT_EQ(p.grdDispWindow->Rows(), 2);
            p.grdDispWindow->setRow(1);
            p.cmdSelect->click();
        });
        w.cmdFormat->click();
        EXPECT_EQ(w.txtFormat->text(), "SKULL FORM");
        frame().messages.expect("Record Saved.");
        w.cmdSave->click();
        w.cmdClose->click();
    });
    EXPECT_EQ(worklistFormat("XR002"), "XRSKULL");
}

TEST_F(DbBuildFormFormats, UpdateChangesThePickedFormat)
{
    answerAdministratorLogIn(true);
    open([](frmBuildFormFormats &w) {
        w.cmdView->click();
        // Row 1 is the retired XRBONE, so this update both renames a format and brings it back
        // into use.
        pick(w, 1);
        w.txtNewFormat->setText(" BONE SURVEY FORM ");
        w.chkActive->setChecked(true);
        frame().messages.expect("Saving Completed.");
        w.cmdUpdate->click();
        // The list shows the new name and flag at once, without the window being opened again.
        EXPECT_EQ(column(w, 3), (QStringList{"BONE SURVEY FORM", "CHEST FORM"}));
        EXPECT_EQ(column(w, 5), (QStringList{"1", "1"}));
        EXPECT_FALSE(w.cmdUpdate->isVisibleTo(&w));
        EXPECT_FALSE(w.fraAddFormat->isEnabled());
        w.cmdClose->click();
    });
    // Saving in the panel uses this title, whereas saving an exam's format uses "Message".
    EXPECT_EQ(frame().messages.shown().back().title, "Notification");
    // Only the picked row differs from the fixture's, and the blanks typed around the new name are
    // not stored.
    EXPECT_EQ(stored(), (QStringList{"CTHEAD|HEAD FORM|1|CT", "XRBONE|BONE SURVEY FORM|1|XR", "XRCHEST|CHEST FORM|1|XR"}));
    // The log names the logged-in user, whoever approved.
    EXPECT_TRUE(logTexts().contains("E1|Click Update format: BONE SURVEY FORM; |0"));
}

// A refused log-in writes nothing and leaves Update on offer, so the user can try again without
// picking the row anew.
TEST_F(DbBuildFormFormats, ARefusedUpdateChangesNothing)
{
    answerAdministratorLogIn(false);
    const QStringList before = stored();
    open([](frmBuildFormFormats &w) {
        w.cmdView->click();
        pick(w, 2);
        w.txtNewFormat->setText("CHANGED");
        w.cmdUpdate->click();
        EXPECT_TRUE(w.cmdUpdate->isVisibleTo(&w));       // still editing
        w.cmdClose->click();
    });
    EXPECT_EQ(stored(), before);
}

TEST_F(DbBuildFormFormats, AFailingAddIsReportedAndWritesNothing)
{
    // Only INSERT is refused, so the window can still list the formats and look for the code, and
    // the failure comes at the write itself.
    refuseWrites(database(), "radiology", "tbRadioFormFormats", "INSERT");
    const QStringList before = stored();
    open([](frmBuildFormFormats &w) {
        w.cmdView->click();
        w.cmdAdd->click();
        w.txtNewFormatID->setText("XRSPINE");
        frame().messages.expect(QString::fromLatin1(errors::ErrorText));
        w.cmdSave2->click();
        EXPECT_TRUE(w.cmdSave2->isEnabled());          // still adding, the code kept
        EXPECT_EQ(w.txtNewFormatID->text(), "XRSPINE");
        w.cmdClose->click();
    });
    EXPECT_EQ(frame().messages.shown().back().title, QString::fromLatin1(errors::ErrorTitle));
    EXPECT_EQ(stored(), before);
    // The log names a new format only once it is stored. The entries are joined because contains()
    // on a string list matches whole entries, while this looks for a part of one.
    EXPECT_FALSE(logTexts().join("\n").contains("Click Save new format"));
}
