/*
 * Drives the film inventory window, which keeps the used and spoiled film counts of one request,
 * through loading, saving, refused saves and failing saves. The fixture stores the requests with
 * their film records and sets the site, department and user in the shared core state; tests that
 * need another section or user change that state before the step that reads it. open() hands the
 * window its request and runs a callback while it is shown, and type() enters counts as a user
 * would. Results are read from the window's fields, the recorded procedure calls and the stored
 * rows.
 */
#include "films/frmFilmInventory.h"
#include "films/frmFilmsWasteEntry.h"
#include "core/State.h"
#include "platform/components/Components.h"
#include "platform/components/DeptUser.h"
#include "platform/components/frmDeptUserLogin.h"
#include "support/ConnectionCut.h"
#include "support/FailureTold.h"
#include "support/RefusedWrites.h"
#include "support/RecordedCalls.h"
#include "support/SavedElsewhere.h"
#include "platform/types/Convert.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/Staff.h"
#include "support/TestFrame.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridEditor.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>

namespace {

// X-ray (type 1): RAMOS's chest film R1 used two 8x10 and one 11x14 and spoiled one 10x12 and
// two of size 8 ("FOGGED", in QC, technologist T1 AQUINO, done 2/1/2024 8:00 AM); her R2 has no
// film record. CT (type 2): her C1 used three dry films and spoiled one. The logged-in user is E1.
class DbFilmInventory : public DbSessionTest
{
protected:
    DbFilmInventory()
    {
        rows::addDepartment(db(), {.gtype = 1, .revenueId = "XR", .form = "XRAY"});
        rows::addDepartment(db(), {.gtype = 2, .revenueId = "CT", .form = "CTSCAN"});
        staff::addEmployee(db(), "T1", "pw", "IMG", "AQUINO", "RAMIL");
        // The request's time differs from the done stamps of 2/1 and 2/2, so a test can tell which
        // of the two the window took.
        const QDateTime requested(QDate(2024, 1, 31), QTime(16, 45));
        for (const char *request : {"R1", "R2"})
            rows::addRequestLine(db(), {.requestNum = request, .hospNum = "H1", .idNum = "2400001", .itemId = "XR001",
                                        .revenueId = "XR", .transDate = requested,
                                        .more = {{"RefNum", "XR-9"}, {"LastName", "RAMOS"}, {"FirstName", "ANA"},
                                                 {"MiddleName", "CRUZ"}, {"Description", "CHEST PA"}}});
        rows::addRequestLine(db(), {.table = "radiology.tbCTRequest", .requestNum = "C1", .hospNum = "H1",
                                    .idNum = "2400001", .itemId = "CT001", .revenueId = "CT", .transDate = requested,
                                    .more = {{"RefNum", "CT-4"}, {"LastName", "RAMOS"}, {"Description", "CT HEAD"}}});
        // The file number row names the patient and the department but no request, so the window
        // has to reach F-0001 through hospital number H1.
        insert("radiology.tbRadioFileNumbers", {{"RevenueID", "XR"}, {"FileNum", "F-0001"}, {"HospNum", "H1"}});
        // Sizes left out of these inserts open as 0 in the grid, unlike those of R2, which has no
        // record and opens with empty cells.
        insert("radiology.tbRadioFilmsUsed", {{"Gtype", "1"}, {"RequestNum", "R1"}, {"Film1", 2}, {"Film3", 1}});
        insert("radiology.tbRadioFilmsWaste",
               {{"Gtype", "1"}, {"RequestNum", "R1"}, {"Code", "XR001"}, {"WasteFilm2", 1}, {"WasteFilm8", 2},
                {"Remarks", "FOGGED"}, {"Location", "QC"}, {"RadTech", "T1"},
                {"XrayDateTime", "2/1/2024 8:00:00 AM"}});
        insert("radiology.tbRadioFilmsUsed", {{"Gtype", "2"}, {"RequestNum", "C1"}, {"Film1", 3}});
        insert("radiology.tbRadioFilmsWaste",
               {{"Gtype", "2"}, {"RequestNum", "C1"}, {"Code", "CT001"}, {"WasteFilm1", 1}, {"RadTech", "T1"},
                {"XrayDateTime", "2/2/2024 2:15:00 PM"}});
        inDepartment("1", "XR", "XRAY");
        core::State &s = core::state();
        s.hospital.SiteCode = "DEMO";
        // The session holds the user's code in two places. They are set together here and wherever
        // a test changes the user, so that the two agree.
        s.session.CurrentUser.employeecode = "E1";
        s.session.UserEmployeeCode = "E1";
        db().setRecordCalls(true);
    }
    ~DbFilmInventory() override { ui::windows().clear(); }

    // Type, revenue and form name describe one department and have to change together: CT is "2",
    // "CT" and "CTSCAN".
    static void inDepartment(const char *gtype, const char *revenue, const char *form)
    {
        core::Department &d = core::state().department;
        d.CurrentDepartmentGtype = QLatin1String(gtype);
        d.CurrentRevenueID = QLatin1String(revenue);
        d.CurrentDepartmentForm = QLatin1String(form);
    }
    // The request number has to be set before the window is shown, because loading reads it. The
    // returned window outlives its closing, so a test can still read Valid and the saved fields
    // afterwards.
    frmFilmInventory &open(const QString &request, const std::function<void(frmFilmInventory &)> &act)
    {
        auto &w = ui::form<frmFilmInventory>();
        w.RequestNum = request;
        frame().windows.onShow<frmFilmInventory>(act);
        ui::showModal(w);
        return w;
    }
    // Clicking the cell brings up the entry box, and what is typed replaces the old count: typing
    // 2 over a 1 gives 2, not 12. No Enter follows, so a Save right after this has to take in the
    // count just typed.
    static void type(frmFilmInventory &w, int row, int col, const QString &text)
    {
        w.grdTable->setRow(row);
        w.grdTable->setCol(col);
        w.grdTable_Click();
        QTest::keyClicks(w.txtEntry, text);
    }
    // The heading in row 0 is included, so an index in the list equals the grid row: value(2) is
    // the count in row 2.
    static QStringList column(const frmFilmInventory &w, int col)
    {
        QStringList texts;
        for (int row = 0; row < w.grdTable->Rows(); ++row)
            texts << w.grdTable->TextMatrix(row, col);
        return texts;
    }
    // B's Save after E1 saved R1's spoilage on another workstation: refused in the inventory's
    // words, naming who and when; the window stays for another try.
    static void refusedAfterE1sSpoilage(frmFilmInventory &b)
    {
        // The message is announced before the click because it comes up during the click. Its time
        // is the test database's fixed time, at which E1's save was stamped.
        frame().messages.expect(QStringLiteral("E1 changed the films spoiled of request R1 on %1, after this window "
                                               "loaded it. Nothing was saved; what you typed is still in the window.")
                                    .arg(rt::GeneralDate(TestDatabase::FixedNow)));
        b.cmdSave->click();
        EXPECT_TRUE(b.isVisible());
        EXPECT_FALSE(b.Valid);
    }
    // A recorded call reads as its arguments joined by "|". In the film calls a count of zero or
    // more has a leading blank where a negative one has its sign, so 2 reads " 2" and -1 reads
    // "-1".
    QStringList calls(const QString &procedure) { return recordedCalls(db(), procedure); }
    QStringList used() { return calls("radiology.spRadio_UpdateFilmsUsed"); }
    QStringList spoiled() { return calls("radiology.spRadio_UpdateFilmsUsed_Waste"); }
};

} // namespace

TEST_F(DbFilmInventory, OpensTheRequestWithItsFilmsAndSavesThemBack)
{
    auto &w = open("R1", [](frmFilmInventory &w) {
        EXPECT_EQ(w.windowTitle(), "Film Inventory ");
        EXPECT_EQ(w.Label6->text(), "Film Inventory (Used/Spoiled)");
        EXPECT_EQ(w.lblLastName->text(), "RAMOS");
        EXPECT_EQ(w.lblRequest->text(), "R1");
        EXPECT_EQ(w.lblAdmission->text(), "2400001");
        EXPECT_EQ(w.lblExamID->text(), "XR001");
        EXPECT_EQ(w.lblExam->text(), "CHEST PA");
        EXPECT_EQ(w.lblFileNum->text(), "F-0001");
        EXPECT_EQ(w.lblChargeSlip->text(), "XR-9");
        EXPECT_EQ(w.txtRemarks->text(), "FOGGED");
        EXPECT_EQ(w.txtRadCode->text(), "T1");
        EXPECT_EQ(w.lblRadTech->text(), "AQUINO, RAMIL");
        EXPECT_TRUE(w.optLocation[0]->isChecked());
        EXPECT_EQ(w.dtDateDone->date(), QDate(2024, 2, 1));
        EXPECT_EQ(w.dtTimeDone->time(), QTime(8, 0));
        EXPECT_EQ(column(w, 2), (QStringList{"Used", "2", "0", "1", "0", "0", "0", "0", "0"}));
        EXPECT_EQ(column(w, 3), (QStringList{"Spoiled", "0", "1", "0", "0", "0", "0", "0", "2"}));
        // Row 2 in column 2 is the used count of 10x12, and row 7 in column 3 the spoiled count of
        // 17x24. A negative count is accepted and saved as typed.
        type(w, 2, 2, "4");
        type(w, 7, 3, "-1");
        // The apostrophes check that quotes in the remarks pass through the save and the next load
        // unchanged.
        w.txtRemarks->setText("FOGGED, O'BRIEN'S ROOM");
        // The options stand for stored codes: index 0 is QC, 1 is RR and 3 is F.
        w.optLocation[3]->click();
        w.cmdSave->click();
    });
    EXPECT_TRUE(w.Valid);
    // After the type and the request come the eight used counts in grid order, so the 4 typed in
    // row 2 is the second of them.
    EXPECT_EQ(used(), QStringList{"1|R1| 2| 4| 1| 0| 0| 0| 0| 0"});
    // The eighth spoiled count last, after the done time; the acting user in 12.
    EXPECT_EQ(spoiled(), QStringList{"1|R1|XR001| 0| 1| 0| 0| 0| 0|-1|FOGGED, O'BRIEN'S ROOM|E1|F|T1|"
                                     "2/1/2024 08:00:00 AM| 2"});
    // The window still holds the saved counts as 16-bit numbers after it has closed.
    EXPECT_EQ((std::array{w.Film2, w.WasteFilm7, w.WasteFilm8}), (std::array<qint16, 3>{4, -1, 2}));
    EXPECT_EQ(w.Code, "XR001");
    EXPECT_EQ(w.Location, "F");
    // The done time is written back with a two-digit hour, although the stored stamp read "8:00:00
    // AM".
    EXPECT_EQ(w.XrayDateTime, "2/1/2024 08:00:00 AM");
    // A successful save closes the window too, which is why the exit is logged without a click on
    // Close.
    EXPECT_EQ(calls("radiology.sp_Radio_UpdateLogRemarks"),
              (QStringList{"E1|Open Film Inventory Form; |0", "E1|Click Save and Exit Film Inventory Form; |0",
                           "E1|Exit Film Inventory Form; |0"}));

    // Reopened, the window shows what was saved.
    open("R1", [](frmFilmInventory &w) {
        EXPECT_EQ(column(w, 2).mid(1, 3), (QStringList{"2", "4", "1"}));
        EXPECT_EQ(column(w, 3).mid(7), (QStringList{"-1", "2"}));
        EXPECT_EQ(w.txtRemarks->text(), "FOGGED, O'BRIEN'S ROOM");
        EXPECT_TRUE(w.optLocation[3]->isChecked());
        EXPECT_FALSE(w.optLocation[0]->isChecked());
        w.cmdClose->click();
    });
    // w is the same window as in the second opening, which was closed without saving, so Valid has
    // gone back to false.
    EXPECT_FALSE(w.Valid);
}

TEST_F(DbFilmInventory, TheGridIsLaidOutPerSection)
{
    struct Case { const char *site, *section; QStringList sizes; };
    // A grid row means a film size only together with the site: row 6 is 15x30 at DEMO but 17x24
    // at KELDOS, which also ends with 12x12 in place of SCF. The CT layout has a single row below
    // the heading.
    const Case cases[] = {
        {"DEMO", "XRAY", {"Film Size", "8x10", "10x12", "11x14", "14x14", "14x17", "15x30", "17x24", "SCF"}},
        {"KELDOS", "XRAY", {"Film Size", "8x10", "10x12", "11x14", "14x14", "14x17", "17x24", "15x30", "12x12"}},
        {"ZUB", "XRAY", {"Film Size", "8x10", "10x12", "11x14", "14x14", "14x17", "15x30", "17x24", "SCF"}},
        {"DEMO", "CTSCAN", {"Film Used", "KODAK DRYFILM"}},
        // A section of no layout of its own counts as X-ray does.
        {"DEMO", "MRI", {"Film Size", "8x10", "10x12", "11x14", "14x14", "14x17", "15x30", "17x24", "SCF"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.site, c.section).toStdString());
        // Site and section are set before the window opens, since the layout is chosen from them.
        // R2 has no film record, so the layout alone is under test.
        core::state().hospital.SiteCode = QLatin1String(c.site);
        core::state().department.CurrentDepartmentForm = QLatin1String(c.section);
        open("R2", [&](frmFilmInventory &w) {
            EXPECT_EQ(w.grdTable->Cols(), 4);
            EXPECT_EQ(w.grdTable->FixedCols(), 2);
            EXPECT_EQ(w.grdTable->TextMatrix(0, 0), "Film Code");
            EXPECT_EQ(column(w, 1), c.sizes);
            w.cmdClose->click();
        });
    }
}

TEST_F(DbFilmInventory, TheCtSectionCountsOneDryFilm)
{
    inDepartment("2", "CT", "CTSCAN");
    open("C1", [](frmFilmInventory &w) {
        EXPECT_EQ(column(w, 2), (QStringList{"Used", "3"}));
        EXPECT_EQ(column(w, 3), (QStringList{"Spoiled", "1"}));
        EXPECT_EQ(w.txtRadCode->text(), "T1");                  // the technologist, as in X-ray
        EXPECT_EQ(w.dtTimeDone->time(), QTime(14, 15));
        type(w, 1, 3, "2");
        w.cmdSave->click();
    });
    // The calls take eight counts in this section as well; the seven that have no row in the CT
    // grid are sent as 0.
    EXPECT_EQ(used(), QStringList{"2|C1| 3| 0| 0| 0| 0| 0| 0| 0"});
    EXPECT_EQ(spoiled(), QStringList{"2|C1|CT001| 2| 0| 0| 0| 0| 0| 0||E1||T1|2/2/2024 02:15:00 PM| 0"});
}

TEST_F(DbFilmInventory, WhatTheRecordLacksOpensEmptyAndSavesSo)
{
    struct Case
    {
        const char *name;
        const char *request;
        const char *change;            // a statement on the stored record, or none
        // Runs on the loaded window before Save is clicked, so it sees what loading made of the
        // record.
        std::function<void(frmFilmInventory &)> check;
        const char *usedSent, *spoiledSent;
    };
    const Case cases[] = {
        {"a location of no option", "R1",
         "UPDATE radiology.tbRadioFilmsWaste SET Location = 'ZZ'",
         [](frmFilmInventory &w) {
             // An unknown code ticks no option, and the save then sends an empty location, so "ZZ"
             // is not written back.
             for (QRadioButton *option : w.optLocation)
                 EXPECT_FALSE(option->isChecked());
         },
         "1|R1| 2| 0| 1| 0| 0| 0| 0| 0", "1|R1|XR001| 0| 1| 0| 0| 0| 0| 0|FOGGED|E1||T1|2/1/2024 08:00:00 AM| 2"},
        {"no done stamp: the request's time", "R1",
         "UPDATE radiology.tbRadioFilmsWaste SET XrayDateTime = ''",
         [](frmFilmInventory &w) {
             // Without a done stamp the window falls back on the request's own time, and saving
             // records that as the done time: 1/31/2024 04:45:00 PM.
             EXPECT_EQ(w.dtDateDone->date(), QDate(2024, 1, 31));
             EXPECT_EQ(w.dtTimeDone->time(), QTime(16, 45));
         },
         "1|R1| 2| 0| 1| 0| 0| 0| 0| 0", "1|R1|XR001| 0| 1| 0| 0| 0| 0| 0|FOGGED|E1|QC|T1|1/31/2024 04:45:00 PM| 2"},
        {"counts stored as NULL", "R1",
         "UPDATE radiology.tbRadioFilmsWaste SET WasteFilm2 = NULL, WasteFilm8 = NULL",
         [](frmFilmInventory &w) { EXPECT_EQ(column(w, 3), (QStringList{"Spoiled", "0", "0", "0", "0", "0", "0", "0", "0"})); },
         "1|R1| 2| 0| 1| 0| 0| 0| 0| 0", "1|R1|XR001| 0| 0| 0| 0| 0| 0| 0|FOGGED|E1|QC|T1|2/1/2024 08:00:00 AM| 0"},
        {"no used films recorded", "R2", nullptr,
         [](frmFilmInventory &w) {
             // Nothing recorded: the counts show empty under their captions.
             EXPECT_EQ(column(w, 2), (QStringList{"Used", "", "", "", "", "", "", "", ""}));
             // The heading has to be there even when no counts were loaded. The empty cells below
             // it are saved as 0.
             EXPECT_EQ(w.grdTable->TextMatrix(0, 3), "Spoiled");
             EXPECT_EQ(w.txtRadCode->text(), "");
             EXPECT_EQ(w.lblRadTech->text(), "");
             // No spoilage record either: the request's time.
             EXPECT_EQ(w.dtDateDone->date(), QDate(2024, 1, 31));
         },
         "1|R2| 0| 0| 0| 0| 0| 0| 0| 0", "1|R2|XR001| 0| 0| 0| 0| 0| 0| 0||E1|||1/31/2024 04:45:00 PM| 0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The spoilage row is built anew for each case because the save in the case before has
        // changed it; after the first case, for example, its location is empty. The used counts
        // need no reset, since each R1 case sends the same 2, 0 and 1.
        savedElsewhere(db(), "radiology.tbRadioFilmsWaste", "DELETE FROM radiology.tbRadioFilmsWaste WHERE RequestNum = 'R1'");
        insert("radiology.tbRadioFilmsWaste",
               {{"Gtype", "1"}, {"RequestNum", "R1"}, {"Code", "XR001"}, {"WasteFilm2", 1}, {"WasteFilm8", 2},
                {"Remarks", "FOGGED"}, {"Location", "QC"}, {"RadTech", "T1"},
                {"XrayDateTime", "2/1/2024 8:00:00 AM"}});
        if (c.change)
            savedElsewhere(db(), "radiology.tbRadioFilmsWaste", QLatin1String(c.change));
        // Earlier cases' calls have to go, because the checks below expect exactly one used call
        // and one spoiled call.
        db().clearCalls();
        open(QLatin1String(c.request), [&](frmFilmInventory &w) {
            c.check(w);
            w.cmdSave->click();
        });
        EXPECT_EQ(used(), QStringList{QLatin1String(c.usedSent)});
        EXPECT_EQ(spoiled(), QStringList{QLatin1String(c.spoiledSent)});
    }
}

TEST_F(DbFilmInventory, ATechnologistCodeTypedByHandIsSavedAsTyped)
{
    auto &w = open("R1", [](frmFilmInventory &w) {
        w.txtRadCode->clear();
        QTest::keyClicks(w.txtRadCode, "T9");
        EXPECT_EQ(w.lblRadTech->text(), "AQUINO, RAMIL");     // no look-up
        w.cmdSave->click();
    });
    EXPECT_EQ(w.RadTech, "T9");
    // Counted from 0, the fields are type, request, exam code, seven counts (3 to 9), remarks
    // (10), acting user (11), location (12), technologist (13), done time (14) and the eighth
    // count (15).
    EXPECT_EQ(spoiled().value(0).split('|').value(13), "T9");
}

TEST_F(DbFilmInventory, AnApprovingAdministratorIsTheActingUser)
{
    staff::addEmployee(db(), "A1", "pw", "IMG");
    staff::grantRight(db(), "A1", "A");
    // With this setting on, Save asks for a department login before it writes. The shared DeptUser
    // object is created here for that login to work with.
    core::state().setup.SetupLoginID = true;
    components::globals().DeptUser = std::make_unique<components::DeptUser>();
    // The login comes up inside the inventory's own Save, so its callback has to be in place
    // before the inventory opens.
    frame().windows.onShow<frmDeptUserLogin>([](frmDeptUserLogin &d) {
        QTest::keyClicks(d.txtEmployeeCode, "A1");
        QTest::keyClicks(d.txtPassword, "pw");
        d.cmdOK->click();
    });
    open("R1", [](frmFilmInventory &w) { w.cmdSave->click(); });
    // E1 is still the session's user, yet the call carries the code of the administrator who
    // approved.
    EXPECT_EQ(spoiled().value(0).split('|').value(11), "A1");
}

// Two workstations on R1's inventory: A saves the cause "FOGGED A"; B, whose window loaded
// before, ticks the reading room and saves. B is refused naming A and the time, keeps what it
// typed, and A's cause stands; opened again, B saves its location over A's record.
TEST_F(DbFilmInventory, ASaveOverWhatAnotherWorkstationSavedIsRefused)
{
    // B is built directly because open() uses the shared window for A, and two windows have to
    // exist at once. Form_Load is called by hand, after the request number is set, so that B loads
    // the record before A saves.
    frmFilmInventory b;
    b.RequestNum = "R1";
    b.Form_Load();
    b.show();
    open("R1", [](frmFilmInventory &a) {
        a.txtRemarks->setFocus();
        // Moves the cursor to the end without selecting, so the typed " A" is added to FOGGED and
        // does not replace it.
        a.txtRemarks->end(false);
        QTest::keyClicks(a.txtRemarks, " A");
        a.cmdSave->click();
    });
    // The user changes only after A has saved, so A's record carries E1 and the refusal has a
    // different user to name.
    core::state().session.CurrentUser.employeecode = "E2";
    core::state().session.UserEmployeeCode = "E2";
    // Reads the stored row itself, so the result does not depend on what either window shows.
    const auto storedRecord = [this] {
        const db::Recordset rs = db().query("SELECT Remarks, Location, EmployeeCode, WasteFilm2 FROM "
                                            "radiology.tbRadioFilmsWaste WHERE RequestNum = 'R1'");
        return QStringList{rs.text(0, "Remarks"), rs.text(0, "Location"), rs.text(0, "EmployeeCode"),
                           rs.text(0, "WasteFilm2")};
    };
    ASSERT_EQ(storedRecord(), (QStringList{"FOGGED A", "QC", "E1", "1"}));
    db().clearCalls();
    QTest::mouseClick(b.optLocation[1], Qt::LeftButton);
    // A count typed before the refused save shows below that the grid keeps its entries too.
    type(b, 2, 3, "5");
    refusedAfterE1sSpoilage(b);
    EXPECT_TRUE(b.optLocation[1]->isChecked());
    EXPECT_EQ(b.txtRemarks->text(), "FOGGED");
    EXPECT_EQ(column(b, 3).value(2), "5");
    EXPECT_EQ(storedRecord(), (QStringList{"FOGGED A", "QC", "E1", "1"}));

    // Loading again makes A's record the new starting point, so the next save is accepted. It also
    // drops B's typed 5: the last check finds WasteFilm2 still at 1.
    b.Form_Load();
    EXPECT_EQ(b.txtRemarks->text(), "FOGGED A");
    QTest::mouseClick(b.optLocation[1], Qt::LeftButton);
    b.cmdSave->click();
    EXPECT_TRUE(b.Valid);
    EXPECT_EQ(storedRecord(), (QStringList{"FOGGED A", "RR", "E2", "1"}));
}

// The films wasted entry on another workstation saves R1's spoilage after this inventory loaded it:
// the inventory's save is refused in the window's own words (its spoiled films, not the waste
// entry's wasted ones), naming who saved and when; the waste entry's counts stand.
TEST_F(DbFilmInventory, SpoilageSavedInTheWasteEntryRefusesTheInventoryInItsOwnWords)
{
    // As above, the inventory loads before the other window saves; its copy of the record must be
    // the older one for the refusal to arise.
    frmFilmInventory b;
    b.RequestNum = "R1";
    b.Form_Load();
    b.show();
    auto &waste = ui::form<frmFilmsWasteEntry>();
    waste.RequestNum = "R1";
    frame().windows.onShow<frmFilmsWasteEntry>([](frmFilmsWasteEntry &a) {
        // The same steps as type(), which accepts only an inventory window. In this grid column 2
        // holds the wasted count, so the 4 in row 1 is stored as WasteFilm1.
        a.grdTable->setRow(1);
        a.grdTable->setCol(2);
        a.grdTable_Click();
        QTest::keyClicks(a.txtEntry, "4");
        a.cmdSave->click();
    });
    ui::showModal(waste);
    // Stops the test here if the waste entry did not save, since there would then be nothing for
    // the inventory to collide with.
    ASSERT_TRUE(waste.Valid);
    const auto firstWasted = [this] {
        return db().query("SELECT WasteFilm1 FROM radiology.tbRadioFilmsWaste WHERE RequestNum = 'R1'").text(0, "WasteFilm1");
    };
    ASSERT_EQ(firstWasted(), "4");
    core::state().session.CurrentUser.employeecode = "E2";
    core::state().session.UserEmployeeCode = "E2";
    type(b, 2, 3, "5");
    refusedAfterE1sSpoilage(b);
    EXPECT_EQ(column(b, 3).value(2), "5");
    EXPECT_EQ(firstWasted(), "4");
}

// Nothing is written, Valid stays false and the window stays for another try.
TEST_F(DbFilmInventory, RefusedSaves)
{
    // col picks the used (2) or spoiled (3) column; expect announces the message and prepares
    // whatever else the case needs.
    struct Case { const char *name; const char *request; int col; const char *typed; std::function<void()> expect; };
    // 40000 is above 32767, the largest value a 16-bit count can hold. The administrator case
    // stands last because it turns SetupLoginID on and nothing in the loop turns it off again; a
    // case after it would be asked for a login as well.
    const Case cases[] = {
        {"unknown request", "R9", 2, "1", [] { frame().messages.expect("Request R9 was not found. Nothing was saved."); }},
        {"spoiled count too large", "R1", 3, "40000", [] { frame().messages.expect("Film count too large: 40000."); }},
        {"administrator refused", "R1", 2, "1",
         [] {
             core::state().setup.SetupLoginID = true;
             components::globals().DeptUser = std::make_unique<components::DeptUser>();
             frame().windows.onShow<frmDeptUserLogin>([](frmDeptUserLogin &d) { d.cmdCancel->click(); });
             frame().messages.expect("Access denied!");
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto &w = open(QLatin1String(c.request), [&](frmFilmInventory &w) {
            // With no row for R9 the labels show their captions, and the done time is the fixed
            // current time because there is no request time to fall back on.
            if (QLatin1String(c.request) == QLatin1String("R9")) {
                EXPECT_EQ(w.lblLastName->text(), "LAST NAME");
                EXPECT_EQ(w.lblExamID->text(), "99999");
                EXPECT_EQ(QDateTime(w.dtDateDone->date(), w.dtTimeDone->time()), TestDatabase::FixedNow);
            }
            type(w, 1, c.col, QLatin1String(c.typed));
            c.expect();
            w.cmdSave->click();
            EXPECT_TRUE(w.isVisible());
            // A refused save leaves the window open, so the test has to close it for the modal
            // call to return.
            w.cmdClose->click();
        });
        EXPECT_FALSE(w.Valid);
        EXPECT_TRUE(used().isEmpty());
        EXPECT_TRUE(spoiled().isEmpty());
    }
}

// The used counts and the spoilage stand or fall together.
TEST_F(DbFilmInventory, AFailingSpoilageStatementWritesNothing)
{
    // Only inserts into the spoilage table are refused; the table of used counts still takes
    // writes. Film1 staying at 2, not the typed 7, therefore shows that both belong to one
    // transaction.
    refuseWrites(database(), "radiology", "tbRadioFilmsWaste", "INSERT");
    auto &w = open("R1", [](frmFilmInventory &w) {
        type(w, 1, 2, "7");
        frame().messages.expect("refused");
        w.cmdSave->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(w.Valid);
        w.cmdClose->click();
    });
    EXPECT_FALSE(w.Valid);
    EXPECT_EQ(db().query("SELECT Film1 FROM radiology.tbRadioFilmsUsed WHERE RequestNum = 'R1'").integer(0, "Film1"), 2);
    EXPECT_EQ(db().query("SELECT Remarks FROM radiology.tbRadioFilmsWaste WHERE RequestNum = 'R1'").text(0, "Remarks"),
              "FOGGED");
}

// A save that fails says so once, in the save's words, with neither the statement nor the
// driver's words; the diagnostic log gets the failure's one line, with them.
TEST_F(DbFilmInventory, AFailedSaveIsToldOnceInTheSavesWordsAndLoggedOnce)
{
    struct Case
    {
        const char *name;
        bool cut;             // the server gone, else a statement refused
        const char *told;
    };
    const Case cases[] = {
        {"the server gone", true, "The connection to the database server was lost. The film inventory was not saved."},
        {"a statement refused", false, "The film inventory was not saved."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The refusal is set up in the second case and nothing in the loop lifts it, so the case
        // with the server gone has to come first.
        if (!c.cut)
            refuseWrites(database(), "radiology", "tbRadioFilmsWaste", "INSERT");
        open("R1", [&](frmFilmInventory &w) {
            type(w, 1, 2, "7");
            // The cut starts only after the window has loaded and a count is typed, so that the
            // save is what fails. It is ended before Close is clicked, because closing logs the
            // exit and the query after it needs the connection too.
            std::unique_ptr<ConnectionCut> cut;
            if (c.cut)
                cut = std::make_unique<ConnectionCut>(database());
            expectFailureToldOnce([&] { w.cmdSave->click(); }, QLatin1String(c.told), "frmFilmInventory", !c.cut);
            EXPECT_TRUE(w.isVisible());
            cut.reset();
            w.cmdClose->click();
        });
        EXPECT_EQ(db().query("SELECT Film1 FROM radiology.tbRadioFilmsUsed WHERE RequestNum = 'R1'").integer(0, "Film1"), 2);
    }
}
