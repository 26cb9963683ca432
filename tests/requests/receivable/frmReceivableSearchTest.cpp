/*
 * Drives the list of billed patients and the entry window it opens against a session database
 * seeded by the fixture. A test either searches by keyboard through search(), or fills a grid row
 * by hand with oneRow() and selects it. The entry window is examined inside an onShow handler,
 * registered before the step that opens it, and the handler closes the window through
 * closeEntry(). The windows come from ui::form, so list() reaches the same list throughout a test
 * and state carries over between steps.
 */
#include "requests/receivable/frmReceivableSearch.h"
#include "requests/receivable/frmReceivableEntry.h"

#include "lookups/clsVodorAzivoz.h"
#include "core/State.h"
#include "platform/components/Components.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// X-ray with its setup row; billed: CRUZ ROBERTO (admitted on an HMO, class P401 "E"), CRUZ
// TERESA (registered on a firm) and CRUZADO LINDA (her own account, no birth date).
class DbReceivableSearch : public DbSessionTest
{
protected:
    DbReceivableSearch()
    {
        // The age cases below count from this day: a birth date of 12/14/2000 gives 26, one of
        // 12/15/2000 still gives 25.
        db().setFixedNow(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
        rows::addDepartment(db(), {.gtype = 2, .revenueId = "XR", .form = "XRAY"});
        insert("build_file.tbCoRoom", {{"RoomID", "P401"}, {"RoomClassID", "E"}, {"stationID", "4P"}});
        insert("build_file.tbCoCompany", {{"CompanyID", "C1"}, {"Company", "DEMO HMO"}, {"CompanyClassID", "P"}});
        insert("build_file.tbCoCompany", {{"CompanyID", "C3"}, {"Company", "ACME CORP."}, {"CompanyClassID", "C"}});
        const struct { const char *hospNum, *last, *first, *sex, *civil; QVariant born; } people[] = {
            {"H1", "CRUZ", "ROBERTO", "M", "2", QDate(1975, 4, 2)},
            {"H2", "CRUZ", "TERESA", "F", "1", QDate(1988, 10, 21)},
            {"H3", "CRUZADO", "LINDA", "F", "", QVariant()},
        };
        for (const auto &p : people)
            rows::addPatient(db(), {.hospNum = p.hospNum, .lastName = p.last, .firstName = p.first, .middleName = "M",
                                    .birthDate = p.born,
                                    .more = {{"Sex", p.sex}, {"CivilStatus", p.civil}, {"Town", "Antipolo"},
                                             {"Province", "Rizal"}}});
        // One admission time serves all three. The account number sets them apart: C1 and C3 are
        // companies, while H3 is the patient's own hospital number.
        const QDateTime admitted(QDate(2026, 12, 10), QTime(8, 0));
        rows::addAdmission(db(), {.idNum = "2470001", .hospNum = "H1", .roomId = "P401", .accountNum = "C1",
                                  .admDate = admitted});
        rows::addOutPatient(db(), {.idNum = "24701OP", .hospNum = "H2", .accountNum = "C3", .more = {{"AdmDate", admitted}}});
        rows::addOutPatient(db(), {.idNum = "24702OP", .hospNum = "H3", .accountNum = "H3", .more = {{"AdmDate", admitted}}});

        // The searcher gets its classes and its connection before it is moved into the globals,
        // which own it from then on. The local pointer is empty after the move.
        auto searcher = std::make_unique<clsVodorAzivoz>();
        searcher->Initialize_Classes();
        searcher->InitConnection = &db();
        components::globals().Searcher = std::move(searcher);
        core::State &s = core::state();
        s.session.UserEmployeeCode = "E1";
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentGtype = "2";
        s.department.CurrentDepartmentForm = "XRAY";
        // Recording starts last, so the seeding above stays out of the calls a test looks through.
        db().setRecordCalls(true);
    }
    // A derived destructor runs before its base's, so the windows are gone before the base fixture
    // is taken down.
    ~DbReceivableSearch() override { ui::windows().clear(); }

    frmReceivableSearch &list() { return ui::form<frmReceivableSearch>(); }
    void search(const char *typed)
    {
        // The form is loaded before typing because these tests never show the list here; Return is
        // what starts the search.
        list().Form_Load();
        QTest::keyClicks(list().txtSearch, typed);
        QTest::keyClick(list().txtSearch, Qt::Key_Return);
    }
    // The list with one patient row, as a search leaves it, to choose from.
    void oneRow(const QStringList &cells)
    {
        frmReceivableSearch &w = list();
        w.Form_Load();
        w.InitPatientGrid();
        // Row 0 holds the captions, so two rows make room for one patient. Cells go in from column
        // 1: cells[0] lands in column 1 and a list of 19 ends in column 19, the last of the 20.
        w.grdTable->setRows(2);
        for (int col = 1; col <= cells.size(); ++col)
            w.grdTable->setTextMatrix(1, col, cells[col - 1]);
    }
    void closeEntry(frmReceivableEntry &entry)
    {
        // The question comes up during the click, so its answer has to be waiting beforehand.
        frame().messages.expect("Data is not saved. Abandon current entry?", ui::Answer::Yes);
        entry.cmdClose->click();
    }
};

TEST_F(DbReceivableSearch, TypedTextIsSearchedInUpperCaseAndRowsLandInTheirColumns)
{
    search("cruz");
    frmReceivableSearch &w = list();
    EXPECT_EQ(w.txtSearch->text(), "CRUZ");
    // Without this flag the loop would pass unnoticed if the procedure had never been called.
    bool searched = false;
    for (const auto &call : db().calls())
        if (call.name.endsWith(QLatin1String("spGlobal_BilledPatients"), Qt::CaseInsensitive)) {
            searched = true;
            EXPECT_EQ(call.arguments.at(0).toString(), "CRUZ");
        }
    EXPECT_TRUE(searched);
    // The caption row and three patients: CRUZADO is found too, since the typed text only has to
    // begin the surname. It is an assertion because the cell checks below need these rows.
    ASSERT_EQ(w.grdTable->Rows(), 4);
    ASSERT_EQ(w.grdTable->Cols(), 20);
    EXPECT_EQ(w.grdTable->TextMatrix(0, 3), "Last Name");
    EXPECT_EQ(w.grdTable->TextMatrix(1, 1), "H1");
    EXPECT_EQ(w.grdTable->TextMatrix(1, 2), "2470001");
    // The account's code and the company's name share one cell; the company's class follows in a
    // column of its own.
    EXPECT_EQ(w.grdTable->TextMatrix(1, 18), "C1 DEMO HMO");
    EXPECT_EQ(w.grdTable->TextMatrix(1, 19), "P");
    EXPECT_EQ(w.grdTable->TextMatrix(3, 3), "CRUZADO");
    // Column 9 is hidden by a zero width but remains in the grid, so the columns after it keep
    // their numbers.
    EXPECT_EQ(w.grdTable->ColWidth(9), 0);
    EXPECT_EQ(w.grdTable->ColWidth(8), 2000);
    EXPECT_TRUE(w.cmdSelect->isEnabled());
    // The face of the list does not change the search.
    w.cmbSearch->setCurrentIndex(1);
    // The box still holds CRUZ, so the same three patients must come back under the other choice.
    QTest::keyClick(w.txtSearch, Qt::Key_Return);
    EXPECT_EQ(w.grdTable->Rows(), 4);
}

// Before a search, and after one that found nothing, nothing can be chosen: no window opens.
TEST_F(DbReceivableSearch, NothingToChooseOpensNothing)
{
    // No onShow handler is registered in this test, as no window is expected. With the caption row
    // alone, both the button's handler and the double click must do nothing.
    frmReceivableSearch &w = list();
    w.Form_Load();
    EXPECT_EQ(w.grdTable->Cols(), 20) << "the columns' captions show before a search";
    EXPECT_EQ(w.grdTable->Rows(), 1);
    w.cmdSelect_Click();
    w.grdTable->DblClick();

    search("NOBODY");
    EXPECT_EQ(w.grdTable->Rows(), 1);
    EXPECT_EQ(w.grdTable->Cols(), 20);
    EXPECT_FALSE(w.cmdSelect->isEnabled());
    w.grdTable->DblClick();
    // Row 1 does not exist in a grid of one row, so the selection itself has to check the row, not
    // just the disabled button.
    w.SelectPatient(1);
    // The list of shown windows covers the whole test, so this also answers for the two attempts
    // made before the search.
    EXPECT_TRUE(frame().windows.shown().isEmpty());
}

TEST_F(DbReceivableSearch, SelectionCopiesTheRowIntoTheEntryWindow)
{
    // The first members are grid cells, the others what the entry window must show. The options
    // are indexes into optSex and optCivil, and -1 means that no civil status is checked.
    struct Case
    {
        const char *age, *birth, *sex, *civil, *town, *province;
        const char *ageShown, *townShown;
        int sexOption, civilOption;
    };
    // Only M checks sex option 0; F and the unknown X both give 1. Town and province are joined by
    // a comma only when both are there. Civil status 9 lies outside the six options and checks
    // none.
    const Case cases[] = {
        {"51", "04/02/1975", "M", "2", "Antipolo", "Rizal", "51", "Antipolo, Rizal", 0, 2},
        // Age 0: from the birth date on the server's day; none without a date.
        {"0", "12/14/2000", "F", "", "Antipolo", "", "26", "Antipolo", 1, 0},
        {"0", "", "X", "9", "", "Rizal", "0", "Rizal", 1, -1},
        // An age that is no number is 0; a civil status that is no number is code 0.
        {"abc", "12/15/2000", "M", "x", "", "", "25", "", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.age) + " " + c.civil);
        // The hospital number carries spaces to show that it is trimmed on the way. Cells count
        // from column 1, so the civil status is column 10 and the age column 13.
        oneRow({" H1 ", "24701OP", "CRUZ", "TERESA", "M", "", "", "", "O", c.civil, c.sex, c.birth, c.age,
                "7 Acacia Rd.", "Bagong Silang", c.town, c.province, "C3 ACME CORP.", "C"});
        // The entry window is shared by the cases, so text left in it must be cleared by the next
        // selection.
        ui::form<frmReceivableEntry>().txtDoctorID->setText("LEFT OVER");
        frame().windows.onShow<frmReceivableEntry>([&](frmReceivableEntry &e) {
            EXPECT_EQ(e.txtHospNo->text(), "H1");
            EXPECT_EQ(e.txtOPDNo->text(), "24701OP");
            EXPECT_EQ(e.txtAdmNo->text(), "24701OP");
            EXPECT_EQ(e.txtAge->text(), c.ageShown);
            EXPECT_EQ(e.txtTown->text(), c.townShown);
            EXPECT_TRUE(e.optSex[c.sexOption]->isChecked());
            // All six options are looked at, so one still checked from the case before would show.
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(e.optCivil[i]->isChecked(), i == c.civilOption) << "option " << i;
            EXPECT_EQ(e.Account(), "C3 ACME CORP.");
            EXPECT_EQ(e.CompanyClassID(), "C");
            EXPECT_EQ(e.RoomClass(), "H");
            EXPECT_TRUE(e.txtDoctorID->text().isEmpty());
            closeEntry(e);
        });
        list().SelectPatient(1);
    }
}

// The road of one request's opening: the list, a search, a double click on an in-patient, the
// entry window with the admission's header and its room's rate class, Close, and the list again
// with its rows and its current row.
TEST_F(DbReceivableSearch, ListOpensTheEntryWindowAndIsThereAfterIt)
{
    // The handlers are nested as the windows are: the outer one runs once the list is shown, and
    // the inner one is registered there before the double click that needs it.
    frame().windows.onShow<frmReceivableSearch>([&](frmReceivableSearch &w) {
        QTest::keyClicks(w.txtSearch, "cruz");
        QTest::keyClick(w.txtSearch, Qt::Key_Return);
        // DblClick takes no row; the current row decides which patient is opened.
        w.grdTable->setRow(1);
        frame().windows.onShow<frmReceivableEntry>([&](frmReceivableEntry &e) {
            EXPECT_EQ(e.txtSname->text(), "CRUZ");
            EXPECT_EQ(e.txtRoomNo->text(), "P401");
            EXPECT_EQ(e.RoomClass(), "E");
            EXPECT_EQ(e.Account(), "C1 DEMO HMO");
            EXPECT_EQ(e.txtDoctorID->text(), "0");
            closeEntry(e);
        });
        w.grdTable->DblClick();
        // These lines run after the entry window has closed, so they see the list as the user
        // returns to it.
        EXPECT_EQ(w.grdTable->Rows(), 4);
        EXPECT_EQ(w.grdTable->Row(), 1);
        w.cmdClose->click();
    });
    ui::showModal(list());
    EXPECT_EQ(frame().windows.shown(), QStringList({"frmReceivableSearch", "frmReceivableEntry"}));
}

TEST_F(DbReceivableSearch, LateChargesAreOpenOnlyWhileTheFlagIsSetAndFalse)
{
    // The in-patient's flag is in one table and the out-patient's in another, so both are set.
    // 24702OP is left alone to stand for a row without a flag.
    db().execute("UPDATE patient_data.tbPatient SET Latecharges = :flag WHERE IDNum = :idnum",
                 {{":flag", 0}, {":idnum", "2470001"}});
    db().execute("UPDATE patient_data.tbOutPatient SET Latecharges = :flag WHERE IDNum = :idnum",
                 {{":flag", 1}, {":idnum", "24701OP"}});
    // Only a stored 0 opens late charges. A missing flag is not read as 0, and neither is a
    // missing row.
    EXPECT_TRUE(list().CheckLateCharges("2470001"));
    EXPECT_FALSE(list().CheckLateCharges("24701OP"));
    EXPECT_FALSE(list().CheckLateCharges("24702OP"));   // no flag
    EXPECT_FALSE(list().CheckLateCharges("2479999"));   // no row
}

} // namespace
