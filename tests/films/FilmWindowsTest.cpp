/*
 * Drives the films used and films wasted windows against a test database and checks what they
 * show, save, log and post to stock. A test picks the site, section and user through core::state()
 * and opens a window with open(), which blocks until the window closes. Inside, type() enters
 * counts and Save or Close ends the visit. Afterwards calls() gives the arguments that were sent,
 * while stored() and postings() read what stayed in the tables, so a save that was sent and then
 * undone can be told from one not sent.
 */
#include "films/frmFilmsUsedEntry.h"
#include "films/frmFilmsWasteEntry.h"
#include "core/State.h"
#include "platform/components/Components.h"
#include "platform/components/DeptUser.h"
#include "platform/components/frmDeptUserLogin.h"
#include "support/RefusedWrites.h"
#include "platform/types/Convert.h"
#include "support/Rows.h"
#include "support/SavedElsewhere.h"
#include "support/SessionDatabase.h"
#include "support/Staff.h"
#include "support/TestFrame.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridEditor.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// X-ray (Gtype 1) with RAMOS's chest film R1, which used two 8x10 films and one 11x14 and
// spoiled one 10x12 ("FOGGED" in the darkroom QC, technologist T1), and request R2 with no film
// record. The logged-in user is E1.
class DbFilmWindows : public DbSessionTest
{
protected:
    DbFilmWindows()
    {
        rows::addDepartment(db(), {.gtype = 1, .revenueId = "XR", .form = "XRAY"});
        for (const char *request : {"R1", "R2"})
            rows::addRequestLine(db(), {.requestNum = request, .hospNum = "H1", .idNum = "2400001", .itemId = "XR001",
                                        .more = {{"RefNum", "XR-9"}, {"LastName", "RAMOS"}, {"FirstName", "ANA"},
                                                 {"MiddleName", "CRUZ"}, {"Description", "CHEST PA"}}});
        insert("radiology.tbRadioFilmsUsed", {{"Gtype", "1"}, {"RequestNum", "R1"}, {"Film1", 2}, {"Film3", 1}});
        // The record carries employee E0 although E1 is logged in, so a save shows whether it
        // keeps the stored user or writes its own.
        insert("radiology.tbRadioFilmsWaste",
               {{"Gtype", "1"}, {"RequestNum", "R1"}, {"Code", "XR001"}, {"WasteFilm2", 1}, {"Remarks", "FOGGED"},
                {"Location", "QC"}, {"RadTech", "T1"}, {"XrayDateTime", "2/1/2024 8:00:00 AM"}, {"EmployeeCode", "E0"}});
        core::State &s = core::state();
        s.department.CurrentDepartmentGtype = "1";
        s.department.CurrentDepartmentForm = "XRAY";
        s.department.CurrentRevenueID = "XR";
        s.hospital.SiteCode = "DEMO";
        s.session.CurrentUser.employeecode = "E1";
        s.session.UserEmployeeCode = "E1";
        db().setRecordCalls(true);
    }
    // Runs before the base class takes its part down, so the windows are gone while the session
    // they use still stands.
    ~DbFilmWindows() override { ui::windows().clear(); }

    // Shows the window of class W for a request and returns it after it has closed, so a test can
    // still read Valid and the film fields. The action is registered before showModal, which comes
    // back once the window is closed; it therefore has to end with a save that succeeds or with
    // Close.
    template <class W> W &open(const QString &request, const std::function<void(W &)> &act)
    {
        auto &w = ui::form<W>();
        w.RequestNum = request;
        frame().windows.onShow<W>(act);
        ui::showModal(w);
        return w;
    }
    // Enters a count as a user does, through the entry box after a click on the cell. The text
    // replaces the old count: 3 typed over 2 is saved as 3, not 23. No key leaves the box
    // afterwards, so a save must still take in the last text typed.
    static void type(films::FilmCountWindow &w, int row, const QString &text)
    {
        w.grdTable->setRow(row);
        w.grdTable->setCol(2);
        w.grdTable_Click();
        QTest::keyClicks(w.txtEntry, text);
    }
    static QStringList counts(const films::FilmCountWindow &w)
    {
        QStringList texts;
        for (int row = 1; row < w.grdTable->Rows(); ++row)
            texts << w.grdTable->TextMatrix(row, 2);
        return texts;
    }
    QStringList calls(const QString &procedure)
    {
        QStringList found;
        for (const db::ProcedureCall &call : db().calls()) {
            if (call.name != procedure)
                continue;
            QStringList values;
            for (const QVariant &v : call.arguments)
                values << v.toString();
            found << values.join(QLatin1Char('|'));
        }
        return found;
    }
    // Reads the eight count columns of a request's first record, or gives an empty list when it
    // has none. The table name is put into the statement because a name cannot be bound as a
    // parameter; the request number is bound.
    std::vector<qint64> stored(const QString &table, const QString &prefix, const QString &request = "R1")
    {
        const db::Recordset rs = db().query(QStringLiteral("SELECT * FROM %1 WHERE RequestNum = :r").arg(table),
                                            {{":r", request}});
        std::vector<qint64> values;
        for (int i = 1; i <= 8 && !rs.empty(); ++i)
            values.push_back(rs.integerOrZero(0, prefix + QString::number(i)));
        return values;
    }
    int postings() { return db().query("SELECT ID FROM radiology.tbInvXRFilmStocks").count(); }

    // Workstation B opens R1's films, then A opens them, types `first` in row `firstRow` and saves;
    // B, still showing what it loaded, types `second` in row `secondRow` and presses Save.
    template <class W>
    void twoWorkstations(int firstRow, const char *first, int secondRow, const char *second, const QString &refusal,
                         const QString &table, const QString &prefix, const std::vector<qint64> &kept)
    {
        // B is built directly rather than through ui::form, so that it can stay open beside A,
        // which open() takes from there. Without showModal the test goes on at once, and Form_Load
        // is called by hand.
        W b;
        b.RequestNum = "R1";
        b.Form_Load();
        b.show();
        open<W>("R1", [&](W &a) {
            type(a, firstRow, QLatin1String(first));
            a.cmdSave->click();
        });
        // A saved as E1, so a refusal that names E1 must have read the user from the stored record
        // and not from the session.
        core::state().session.CurrentUser.employeecode = "E2";
        core::state().session.UserEmployeeCode = "E2";
        db().clearCalls();
        const int posted = postings();
        type(b, secondRow, QLatin1String(second));
        frame().messages.expect(refusal.arg(rt::GeneralDate(TestDatabase::FixedNow)));
        b.cmdSave->click();
        EXPECT_TRUE(b.isVisible());
        EXPECT_FALSE(b.Valid);
        EXPECT_EQ(counts(b).value(secondRow - 1), QLatin1String(second));     // what was typed is still there
        EXPECT_EQ(stored(table, prefix), kept);
        EXPECT_EQ(postings(), posted);

        // Opened again, B shows A's counts and saves its own over them.
        b.Form_Load();
        EXPECT_EQ(counts(b).value(firstRow - 1), QLatin1String(first));
        type(b, secondRow, QLatin1String(second));
        b.cmdSave->click();
        EXPECT_TRUE(b.Valid);
        std::vector<qint64> both = kept;
        // With films used, A left {3, 0, 1, ...} and B's 1 in row 2 goes to index 1, so {3, 1, 1,
        // ...} is wanted.
        both[std::size_t(secondRow - 1)] = QByteArray(second).toInt();
        EXPECT_EQ(stored(table, prefix), both);
        b.close();
    }
};

TEST_F(DbFilmWindows, FilmsUsedOpensWithTheRequestAndItsStoredCounts)
{
    open<frmFilmsUsedEntry>("R1", [](frmFilmsUsedEntry &w) {
        EXPECT_EQ(w.windowTitle(), "Films Used Editing");
        EXPECT_EQ(w.Label6->text().trimmed(), "Films Used Editing");
        EXPECT_EQ(w.lblLastName->text(), "RAMOS");
        EXPECT_EQ(w.lblMiddleName->text(), "CRUZ");
        EXPECT_EQ(w.lblRequest->text(), "R1");
        EXPECT_EQ(w.lblHospital->text(), "H1");
        EXPECT_EQ(w.lblAdmission->text(), "2400001");
        EXPECT_EQ(w.lblChargeslip->text(), "XR-9");
        EXPECT_EQ(w.lblExamID->text(), "XR001");
        EXPECT_EQ(w.lblExam->text(), "CHEST PA");
        EXPECT_EQ(w.grdTable->TextMatrix(8, 1), "SCF");
        EXPECT_EQ(counts(w), (QStringList{"2", "0", "1", "0", "0", "0", "0", "0"}));
        w.cmdSave->click();
    });
    // An unedited save keeps the stored counts.
    EXPECT_EQ(calls("radiology.spRadio_UpdateFilmsUsed"), QStringList{"1|R1| 2| 0| 1| 0| 0| 0| 0| 0"});
    EXPECT_EQ(stored("radiology.tbRadioFilmsUsed", "Film"), (std::vector<qint64>{2, 0, 1, 0, 0, 0, 0, 0}));
}

TEST_F(DbFilmWindows, AtTheItemSiteTheSectionChoosesTheRows)
{
    struct Case { const char *section; QStringList shown; const char *typed; const char *sent; };
    // A size without a row in this section is sent as 0. For CTSCAN the one row gives 3, and the 1
    // stored in Film3 goes out as 0; for XRAY the third row is shown and keeps its 1.
    const Case cases[] = {
        {"XRAY", {"2", "0", "1", "0", "0"}, "2a", "1|R1| 0| 0| 1| 0| 0| 0| 0| 0"},
        {"CTSCAN", {"2"}, "3", "1|R1| 3| 0| 0| 0| 0| 0| 0| 0"},
    };
    core::state().hospital.SiteCode = "ZUB";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.section);
        db().clearCalls();
        // The case before saved its own counts over the record, so it is put back to 2 and 1
        // before the window loads it.
        savedElsewhere(db(), "radiology.tbRadioFilmsUsed", "DELETE FROM radiology.tbRadioFilmsUsed");
        insert("radiology.tbRadioFilmsUsed", {{"Gtype", "1"}, {"RequestNum", "R1"}, {"Film1", 2}, {"Film3", 1}});
        core::state().department.CurrentDepartmentForm = QLatin1String(c.section);
        open<frmFilmsUsedEntry>("R1", [&](frmFilmsUsedEntry &w) {
            EXPECT_EQ(counts(w), c.shown);
            type(w, 1, QLatin1String(c.typed));     // a cell not ending in a digit counts 0
            w.cmdSave->click();
        });
        EXPECT_EQ(calls("radiology.spRadio_UpdateFilmsUsed"), QStringList{QLatin1String(c.sent)});
    }
}

TEST_F(DbFilmWindows, SavingHandsTheCountsBackAndLogs)
{
    // R2 has no film record, so the window opens with zeros. The texts typed next show how a count
    // is read: at this site 2.5 gives 2, x gives 0, -1 stays negative and "3 films" gives 3, where
    // the ZUB site turned 2a into 0.
    auto &w = open<frmFilmsUsedEntry>("R2", [](frmFilmsUsedEntry &w) {
        EXPECT_EQ(counts(w), (QStringList{"0", "0", "0", "0", "0", "0", "0", "0"}));
        type(w, 1, "2.5");
        type(w, 2, "x");
        type(w, 4, "-1");
        type(w, 8, "3 films");
        w.cmdSave->click();
    });
    EXPECT_TRUE(w.Valid);
    EXPECT_EQ((std::array{w.Film1, w.Film2, w.Film4, w.Film8}), (std::array<qint16, 4>{2, 0, -1, 3}));
    // Counts go out padded to two characters, so 2 is sent with a blank before it while -1 fills
    // the width.
    EXPECT_EQ(calls("radiology.spRadio_UpdateFilmsUsed"), QStringList{"1|R2| 2| 0| 0|-1| 0| 0| 0| 3"});
    EXPECT_EQ(calls("radiology.sp_Radio_UpdateLogRemarks"),
              (QStringList{"E1|Open Films Used Entry Form; |0", "E1|Click Save and Exit Films Used Entry Form; |0",
                           "E1|Exit Films Used Entry Form; |0"}));
    EXPECT_EQ(postings(), 0);     // not the stock-card site
}

TEST_F(DbFilmWindows, CloseLogsTheExitTwiceAndSavesNothing)
{
    auto &w = open<frmFilmsWasteEntry>("R1", [](frmFilmsWasteEntry &w) {
        type(w, 1, "5");
        w.cmdClose->click();
    });
    EXPECT_FALSE(w.Valid);
    // The last exit line is written after a save too, where the line before it names the Save
    // click; here that line is an exit of its own.
    EXPECT_EQ(calls("radiology.sp_Radio_UpdateLogRemarks"),
              (QStringList{"E1|Open Films Waste Entry Form; |0", "E1|Exit Films Waste Entry Form; |0",
                           "E1|Exit Films Waste Entry Form; |0"}));
    EXPECT_TRUE(calls("radiology.spRadio_UpdateFilmsUsed_Waste").isEmpty());
}

TEST_F(DbFilmWindows, FilmsWastedReplacesTheCountsAndKeepsTheRecord)
{
    auto &w = open<frmFilmsWasteEntry>("R1", [](frmFilmsWasteEntry &w) {
        EXPECT_EQ(w.windowTitle(), "Films Wasted Entry");
        EXPECT_EQ(w.grdTable->TextMatrix(0, 2), "Wasted");
        EXPECT_EQ(w.lblChargeSlip->text(), "XR-9");
        EXPECT_EQ(counts(w), (QStringList{"0", "1", "0", "0", "0", "0", "0", "0"}));
        type(w, 3, "2");
        type(w, 8, "1");
        w.cmdSave->click();
    });
    EXPECT_TRUE(w.Valid);
    EXPECT_EQ((std::array{w.Film2, w.Film3, w.Film8}), (std::array<qint16, 3>{1, 2, 1}));
    // The eighth count comes last, after the date, and not beside the other seven. Remark,
    // location, technologist and date are the stored ones, while the employee E0 of the record is
    // replaced by E1.
    EXPECT_EQ(calls("radiology.spRadio_UpdateFilmsUsed_Waste"),
              QStringList{"1|R1|XR001| 0| 1| 2| 0| 0| 0| 0|FOGGED|E1|QC|T1|2/1/2024 8:00:00 AM| 1"});
    EXPECT_EQ(stored("radiology.tbRadioFilmsWaste", "WasteFilm"), (std::vector<qint64>{0, 1, 2, 0, 0, 0, 0, 1}));
}

// Two workstations on one request's films: the second save, over counts the first saved after
// the second window loaded them, is refused in the masters' words, naming who and when; the
// first's counts stand, and nothing of the second is written (no stock posting either).
TEST_F(DbFilmWindows, ASaveOverCountsAnotherWorkstationSavedIsRefused)
{
    core::state().hospital.SiteCode = "KOF";
    {
        SCOPED_TRACE("films used: 8x10 set to 3 by A, 10x12 to 1 by B");
        twoWorkstations<frmFilmsUsedEntry>(1, "3", 2, "1",
                                           "E1 changed the films used of request R1 on %1, after this window loaded "
                                           "it. Nothing was saved; what you typed is still in the window.",
                                           "radiology.tbRadioFilmsUsed", "Film", {3, 0, 1, 0, 0, 0, 0, 0});
    }
    // The helper leaves E2 logged in, and the refusal below has to name E1 again.
    core::state().session.CurrentUser.employeecode = "E1";
    core::state().session.UserEmployeeCode = "E1";
    {
        SCOPED_TRACE("films wasted: two 8x10 by A, 10x12 to 3 by B");
        // From the stored {0, 1, 0, ...} A's 2 makes {2, 1, 0, ...}; B's later save then gives {2,
        // 3, 0, ...}.
        twoWorkstations<frmFilmsWasteEntry>(1, "2", 2, "3",
                                            "E1 changed the films wasted of request R1 on %1, after this window loaded "
                                            "it. Nothing was saved; what you typed is still in the window.",
                                            "radiology.tbRadioFilmsWaste", "WasteFilm", {2, 1, 0, 0, 0, 0, 0, 0});
    }
}

// Nothing is written and the window stays for another try.
TEST_F(DbFilmWindows, RefusedSaves)
{
    struct Case { const char *name; const char *request; const char *typed; std::function<void()> expect; };
    const Case cases[] = {
        {"unknown request", "R9", "1", [] { frame().messages.expect("Request R9 was not found. Nothing was saved."); }},
        {"count too large", "R1", "40000", [] { frame().messages.expect("Film count too large: 40000."); }},
        {"administrator refused", "R1", "1",
         [] {
             // The setting makes a save ask for a department login, which is cancelled here. It
             // stays on for the rest of the test, so this case has to come last.
             core::state().setup.SetupLoginID = true;
             components::globals().DeptUser = std::make_unique<components::DeptUser>();
             frame().windows.onShow<frmDeptUserLogin>([](frmDeptUserLogin &d) { d.cmdCancel->click(); });
             frame().messages.expect("Access denied!");
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().clearCalls();
        auto &w = open<frmFilmsUsedEntry>(QLatin1String(c.request), [&](frmFilmsUsedEntry &w) {
            if (QLatin1String(c.request) == QLatin1String("R9")) {
                EXPECT_EQ(w.lblLastName->text(), "LAST NAME");
            }
            type(w, 1, QLatin1String(c.typed));
            c.expect();
            w.cmdSave->click();
            EXPECT_TRUE(w.isVisible());
            EXPECT_FALSE(w.Valid);
            w.cmdClose->click();
        });
        EXPECT_FALSE(w.Valid);
        EXPECT_TRUE(calls("radiology.spRadio_UpdateFilmsUsed").isEmpty());
        EXPECT_EQ(stored("radiology.tbRadioFilmsUsed", "Film"), (std::vector<qint64>{2, 0, 1, 0, 0, 0, 0, 0}));
    }
}

// A failing counts statement takes the stock postings back with it.
TEST_F(DbFilmWindows, AFailingSaveWritesNothing)
{
    core::state().hospital.SiteCode = "KOF";
    // R2 has no waste record, so its save has to insert one and meets the refusal.
    refuseWrites(database(), "radiology", "tbRadioFilmsWaste", "INSERT");
    auto &w = open<frmFilmsWasteEntry>("R2", [](frmFilmsWasteEntry &w) {
        frame().messages.expect("refused");
        type(w, 1, "2");
        w.cmdSave->click();
        EXPECT_TRUE(w.isVisible());
        w.cmdClose->click();
    });
    EXPECT_FALSE(w.Valid);
    // The posting was sent before the counts were refused, so the empty stock table below shows an
    // undo and not a posting that was left out.
    EXPECT_EQ(calls("radiology.sp_Inv_XRFilmStocks").size(), 1);
    EXPECT_EQ(postings(), 0);
}

// At the stock-card site each save posts per film size the change against what the request
// posted from that location before.
TEST_F(DbFilmWindows, StockPostingsAtTheStockCardSite)
{
    core::state().hospital.SiteCode = "KOF";
    struct Save { bool used; QStringList typed; QStringList posted; };
    // Traced for films used: 2 and 1 are posted first, the same counts post nothing, 3 and 0 post
    // 3 - 2 = 1 and 0 - 1 = -1, and 2.5, read as 2, posts 2 - 3 = -1. The base is what was posted,
    // not the stored record: R1 starts with 2 and 1 used and one 10x12 spoiled, yet the first save
    // of either window posts its counts in full.
    const Save saves[] = {
        {true, {"2", "0", "1"}, {"1:2", "3:1"}},
        {true, {"2", "0", "1"}, {}},
        {true, {"3", "0", "0"}, {"1:1", "3:-1"}},
        {true, {"2.5", "0", "0"}, {"1:-1"}},
        {false, {"1", "1", "0"}, {"1:1", "2:1"}},           // spoiled, from CC: apart from CS
        {true, {"2", "0", "0"}, {}},
    };
    int step = 0;
    for (const Save &s : saves) {
        SCOPED_TRACE(step++);
        db().clearCalls();
        auto act = [&s](films::FilmCountWindow &w) {
            for (int row = 1; row <= 3; ++row)
                type(w, row, s.typed[row - 1]);
            w.cmdSave->click();
        };
        if (s.used)
            open<frmFilmsUsedEntry>("R1", act);
        else
            open<frmFilmsWasteEntry>("R1", act);
        QStringList posted;
        for (const QString &call : calls("radiology.sp_Inv_XRFilmStocks")) {
            const QStringList v = call.split(QLatin1Char('|'));
            // Field 3 is the film size and field 7 the change, so "3:-1" gives back one 11x14.
            posted << v[3] + ":" + v[7];
        }
        EXPECT_EQ(posted, s.posted);
    }
}

TEST_F(DbFilmWindows, AStockPostingCarriesTheCardsValues)
{
    core::state().hospital.SiteCode = "KOF";
    for (const bool admin : {false, true}) {
        SCOPED_TRACE(admin);
        // Without this the second pass would post nothing, since its 4 equals the 4 posted by the
        // first.
        db().execute("DELETE FROM radiology.tbInvXRFilmStocks");
        db().clearCalls();
        if (admin) {
            // A1 gets a password and a right so that the login can succeed; the posting and the
            // counts then carry A1 as their user and not E1.
            staff::addEmployee(db(), "A1", "pw", "IMG");
            staff::grantRight(db(), "A1", "A");
            core::state().setup.SetupLoginID = true;
            components::globals().DeptUser = std::make_unique<components::DeptUser>();
            frame().windows.onShow<frmDeptUserLogin>([](frmDeptUserLogin &d) {
                QTest::keyClicks(d.txtEmployeeCode, "A1");
                QTest::keyClicks(d.txtPassword, "pw");
                d.cmdOK->click();
            });
        }
        open<frmFilmsWasteEntry>("R2", [](frmFilmsWasteEntry &w) {
            type(w, 2, "4");
            w.cmdSave->click();
        });
        EXPECT_EQ(calls("radiology.sp_Inv_XRFilmStocks"),
                  QStringList{QStringLiteral("CC|H1|2400001|2|2/3/2024 10:15:30 AM|CC|XR-9|4|0|0|0|165|%1|R2")
                                  .arg(admin ? "A1" : "E1")});
        // Field 11 is the employee, after the three keys, seven counts and the remark.
        EXPECT_EQ(calls("radiology.spRadio_UpdateFilmsUsed_Waste").value(0).section('|', 11, 11), admin ? "A1" : "E1");
    }
}

} // namespace
