/*
 * Drives the borrowed-film window end to end against a seeded database and checks what it shows
 * and which stored procedures it calls. A fixture fills the tables and the shared core::state(),
 * then a test registers a handler for the window's appearance and shows the window modally. The
 * handler does the clicking and checking while the window is up, and the window has to be closed
 * before control returns to the test. Because closing writes a log entry too, the complete log is
 * compared after that return.
 */
#include "films/frmBorrowedFilmStatus.h"

#include "core/State.h"
#include "database/Database.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ListView.h"
#include "support/FilmLoanRows.h"
#include "support/RecordedCalls.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Recorded calls read "revenue|kind|text". The opening list, the searches and the details of a
// double-clicked loan all go through this one procedure, told apart by the kind.
const QString Procedure = QStringLiteral("radiology.spRadio_BorrowedFilmStatus");

// The lending history of rows::addLendingHistory, seen from X-ray by E1.
class DbBorrowedFilmStatus : public DbSessionTest
{
protected:
    // Recording is switched on last, so the seeding cannot turn up among the calls that the tests
    // compare.
    DbBorrowedFilmStatus()
    {
        rows::addLendingHistory(db());
        core::State &s = core::state();
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentForm = "XRAY";
        s.session.UserEmployeeCode = "E1";
        db().setRecordCalls(true);
    }
    ~DbBorrowedFilmStatus() override { ui::windows().clear(); }

    // The handler is registered before showModal, which does not return until the window closes,
    // so act runs inside that call. The handler holds act by reference and therefore must run
    // before open returns.
    void open(const std::function<void(frmBorrowedFilmStatus &)> &act)
    {
        frame().windows.onShow<frmBorrowedFilmStatus>([&act](frmBorrowedFilmStatus &w) {
            act(w);
            // An act may close the window itself, as the panel test does; a second click would
            // then come after the exit. Otherwise this click is what ends the modal call.
            if (w.isVisible())
                w.cmdCloseA->click();
        });
        ui::showModal(ui::form<frmBorrowedFilmStatus>());
    }
    // Each item as "request:icon:user".
    static QStringList items(const frmBorrowedFilmStatus &w)
    {
        // Entries keep the list's own order, so comparing them checks the sorting as well as the
        // contents.
        QStringList found;
        for (int i = 0; i < w.lvwBorrowed->listItemCount(); ++i)
            found << w.lvwBorrowed->subItem(i, 0) + ":" + w.lvwBorrowed->smallIconKey(i) + ":" +
                         w.lvwBorrowed->subItem(i, frmBorrowedFilmStatus::User);
        return found;
    }
    // The choice and the text must be in place before Return is pressed, since the key press
    // starts the search. The text goes in untrimmed, which lets a test see what the window does
    // with blanks.
    static void search(frmBorrowedFilmStatus &w, const QString &choice, const QString &text)
    {
        w.cmbSearch->setEditText(choice);
        w.txtSearch->setText(text);
        QTest::keyClick(w.txtSearch, Qt::Key_Return);
    }
    // Selects the row by request number and calls the handler directly, without a mouse event. If
    // the request is not listed, nothing is selected here and the handler runs on whatever
    // selection there already was.
    static void doubleClick(frmBorrowedFilmStatus &w, const QString &request)
    {
        for (int i = 0; i < w.lvwBorrowed->listItemCount(); ++i)
            if (w.lvwBorrowed->subItem(i, 0) == request)
                w.lvwBorrowed->selectItem(i);
        w.lvwBorrowed_DblClick();
    }
    // The folder grid's rows as "request:flag:picture shown".
    static QStringList folder(const frmBorrowedFilmStatus &w)
    {
        // Counting starts at 1 to leave out the grid's heading row. An exam with flag and picture
        // reads "R2:Y:pic", one with neither "R1::-".
        QStringList found;
        for (int row = 1; row < w.grdFolder->Rows(); ++row)
            found << w.grdFolder->TextMatrix(row, frmBorrowedFilmStatus::ExamRequest) + ":" +
                         w.grdFolder->TextMatrix(row, frmBorrowedFilmStatus::ExamFlag) + ":" +
                         (w.grdFolder->TextMatrix(row, frmBorrowedFilmStatus::MarkPicture).isEmpty() ? "-" : "pic");
        return found;
    }
    QStringList logs() { return recordedCalls(db(), "radiology.sp_Radio_UpdateLogRemarks"); }
};

} // namespace

TEST_F(DbBorrowedFilmStatus, OpeningListsEveryLoanWithItsState)
{
    open([this](frmBorrowedFilmStatus &w) {
        EXPECT_EQ(w.windowTitle(), "Borrowed Film Status");
        EXPECT_EQ(recordedCalls(db(), Procedure), QStringList{"XR|1|"});
        QStringList headers;
        for (int i = 0; i < w.lvwBorrowed->columnHeaderCount(); ++i)
            headers << w.lvwBorrowed->columnHeaderText(i);
        EXPECT_EQ(headers, (QStringList{"RequestNum", "HospNum", "PatientName", "Code", "Exam", "Borrowed By",
                                        "Borrowed Date", "Location", "Returned By", "Returned Date", "User"}));
        EXPECT_EQ(w.lvwBorrowed->columnHeaderWidth(0), 1200);
        // Loans still out come before the returned one, so R2 is last although its number is lower
        // than R3 and R4. The last part is a name for some loans and a bare code such as E2 for
        // others.
        EXPECT_EQ(items(w), (QStringList{"R1:Due:SANTOS, MARIA", "R3:UnReturned:E2", "R4:UnReturned:SANTOS, MARIA",
                                         "R2:Returned:E2"}));
        // Holds columns 1 to 9 of item 3, hence the index sub - 1. The request and the user at
        // either end were already compared through items().
        const QStringList r2{"H1", "RAMOS, ANA CRUZ", "XR002", "KNEE", "DR. REYES", "1/20/2024 10:00:00 AM", "ICU",
                             "NURSE BELLO", "1/25/2024 4:00:00 PM"};
        for (int sub = 1; sub <= 9; ++sub)
            EXPECT_EQ(w.lvwBorrowed->subItem(3, sub), r2[sub - 1]) << sub;
        EXPECT_EQ(w.lvwBorrowed->subItem(0, frmBorrowedFilmStatus::ReturnedDate), "");   // still out
        EXPECT_TRUE(w.frmList->isEnabled());
        // isVisibleTo asks whether the panel would show if the window did, so the answer does not
        // depend on the window itself being on screen.
        EXPECT_FALSE(w.fmeBorrowedFilm->isVisibleTo(&w));
        for (const QLabel *legend : {w.imgReturned, w.imgUnReturned, w.imgDue})
            EXPECT_FALSE(legend->pixmap().isNull());
    });
    EXPECT_EQ(logs(), (QStringList{"E1|Open Borrowed Films Status; |0", "E1|Exit Borrowed Films Status; |0"}));
}

TEST_F(DbBorrowedFilmStatus, ASearchSendsTheKindOfTheChoiceAndLeavesTheUserOut)
{
    // Kinds 2, 3 and 4 belong to Borrower, PatientName and RequestNum; an empty choice or "Exam"
    // falls back to kind 1. The text is sent trimmed, so " cruz " becomes "XR|2|cruz". Kind 1
    // still filters by its text: "lim" finds R3 alone, while an empty text brings all four loans.
    // The entries end in a colon because a search leaves the user column blank.
    struct Case { const char *choice, *typed, *sent; QStringList found; };
    const Case cases[] = {
        {"Borrower", " cruz ", "XR|2|cruz", {"R1:Due:"}},
        {"PatientName", "mercado", "XR|3|mercado", {"R3:UnReturned:"}},
        {"RequestNum", "  R2 ", "XR|4|R2", {"R2:Returned:"}},
        {"", "lim", "XR|1|lim", {"R3:UnReturned:"}},
        {"Exam", "", "XR|1|", {"R1:Due:", "R3:UnReturned:", "R4:UnReturned:", "R2:Returned:"}},
        {"Borrower", "NOBODY", "XR|2|NOBODY", {}},       // nothing found empties the list
    };
    open([&](frmBorrowedFilmStatus &w) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.choice) + " '" + c.typed + "'");
            // Without this the opening call and those of earlier cases would stand in the list
            // beside the one expected.
            db().clearCalls();
            search(w, QLatin1String(c.choice), QLatin1String(c.typed));
            EXPECT_EQ(recordedCalls(db(), Procedure), QStringList{QLatin1String(c.sent)});
            EXPECT_EQ(items(w), c.found);
            // The headings must not be added again when the list is refilled; a second set would
            // make 22.
            EXPECT_EQ(w.lvwBorrowed->columnHeaderCount(), 11);
        }
    });
}

// An empty opening list disables its frame; a later search fills it but leaves it disabled.
TEST_F(DbBorrowedFilmStatus, AnEmptyOpeningListCannotBeUsed)
{
    // Set before the window opens, because the opening call reads it; no loan is listed for US.
    core::state().department.CurrentRevenueID = "US";
    open([](frmBorrowedFilmStatus &w) {
        EXPECT_EQ(w.lvwBorrowed->listItemCount(), 0);
        EXPECT_FALSE(w.frmList->isEnabled());
        // Changed while the window is up: the search reads the revenue ID when it runs, so it
        // finds the four XR loans.
        core::state().department.CurrentRevenueID = "XR";
        search(w, "Borrower", "");
        EXPECT_EQ(w.lvwBorrowed->listItemCount(), 4);
        EXPECT_FALSE(w.frmList->isEnabled());
    });
}

TEST_F(DbBorrowedFilmStatus, ADoubleClickShowsTheLoanAndTheExamsOfItsFolder)
{
    open([this](frmBorrowedFilmStatus &w) {
        db().clearCalls();
        w.lvwBorrowed_DblClick();                        // nothing selected: nothing happens
        EXPECT_FALSE(w.fmeBorrowedFilm->isVisibleTo(&w));
        EXPECT_TRUE(recordedCalls(db(), Procedure).isEmpty());

        doubleClick(w, "R4");
        EXPECT_TRUE(w.fmeBorrowedFilm->isVisibleTo(&w));
        // The details are read afresh with kind 4 and the request number, the same call a
        // RequestNum search makes, instead of being copied from the list.
        EXPECT_EQ(recordedCalls(db(), Procedure), QStringList{"XR|4|R4"});
        EXPECT_EQ(recordedCalls(db(), "radiology.spRadio_GetExamsPerFolder"), QStringList{"R4|XR"});
        const QStringList shown{w.lblFileNumber->text(), w.txtHospNum->text(), w.txtPatientName->text(),
                                w.txtRequestNum->text(), w.txtProcedure->text(), w.txtBorrowedBy->text(),
                                w.txtBorrowedDate->text(), w.txtReturnedBy->text(), w.txtReturnedDate->text()};
        EXPECT_EQ(shown, (QStringList{"File No. : XR-0007", "H1", "RAMOS, ANA CRUZ", "R4", "SKULL", "DR. ABAD",
                                      "2/3/2024 10:00:00 AM", "", ""}));
        // RAMOS's folder: the folder loan took R2 and R4.
        EXPECT_EQ(folder(w), (QStringList{"R1::-", "R2:Y:pic", "R4:Y:pic"}));
        // Column 1 is kept in the grid but hidden by its zero width.
        EXPECT_EQ(w.grdFolder->ColWidth(3), 2000);
        EXPECT_EQ(w.grdFolder->ColWidth(1), 0);

        // Shows a returned loan replacing R4's empty return boxes, and leaves R2 as the last loan
        // shown for the check on R3 below.
        doubleClick(w, "R2");
        EXPECT_EQ(w.txtBorrowedBy->text() + "/" + w.txtReturnedBy->text(), "DR. REYES/NURSE BELLO");
        EXPECT_EQ(w.txtReturnedDate->text(), "1/25/2024 4:00:00 PM");

        // A loan gone from the database since the list was read: the boxes keep the last loan,
        // the folder still comes, here MERCADO's, none of it out.
        db().execute("DELETE FROM radiology.tbRadioFilmLoans WHERE RequestNum = 'R3'");
        doubleClick(w, "R3");
        EXPECT_EQ(w.txtRequestNum->text(), "R2");
        // MERCADO's folder has two exams under one request number; each keeps its own row.
        EXPECT_EQ(folder(w), (QStringList{"R3::-", "R3::-"}));
    });
}

TEST_F(DbBorrowedFilmStatus, ThePanelsOpenAndCloseOnTheirButtons)
{
    open([](frmBorrowedFilmStatus &w) {
        doubleClick(w, "R4");
        // The clicks run View, Back, View, Close. Back writes no log entry, which is why the log
        // further down has two View lines in a row before "Close Folder".
        w.cmdView->click();
        EXPECT_TRUE(w.fmeFolder->isVisibleTo(&w));
        w.cmdBack->click();
        EXPECT_FALSE(w.fmeFolder->isVisibleTo(&w));
        EXPECT_TRUE(w.fmeBorrowedFilm->isVisibleTo(&w));
        w.cmdView->click();
        w.cmdClose->click();
        EXPECT_FALSE(w.fmeBorrowedFilm->isVisibleTo(&w));
        // The folder panel comes back with the details as it was left.
        doubleClick(w, "R1");
        EXPECT_TRUE(w.fmeFolder->isVisibleTo(&w));
        w.cmdCloseA->click();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(logs(), (QStringList{"E1|Open Borrowed Films Status; |0", "E1|Click View Folder; |0",
                                   "E1|Click View Folder; |0", "E1|Close Folder; |0",
                                   "E1|Exit Borrowed Films Status; |0"}));
    // Opened again, the window starts without a loan shown.
    open([](frmBorrowedFilmStatus &w) {
        // Both panels were showing when the window closed, and ui::windows() has not been cleared
        // in between, so this checks that their state does not carry over to the next opening.
        EXPECT_FALSE(w.fmeBorrowedFilm->isVisibleTo(&w));
        EXPECT_FALSE(w.fmeFolder->isVisibleTo(&w));
    });
}

// The demo's loans on 15 December 2026, as the tour in the README shows them.
class DbDemoBorrowedFilmStatus : public DbSessionTest
{
protected:
    DbDemoBorrowedFilmStatus()
    {
        // The clock is fixed before the demo is built, so whatever reads the database's time, then
        // or later, gets the same day and the states stay the same on any date.
        db().setFixedNow(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
        database::createDemo(db());
        core::state().department.CurrentRevenueID = "XR";
        core::state().session.UserEmployeeCode = "1001";
    }
    ~DbDemoBorrowedFilmStatus() override { ui::windows().clear(); }
};

TEST_F(DbDemoBorrowedFilmStatus, TheDemosLoansShowEveryState)
{
    // The handler has to reach its closing click or showModal would not return; the checks are
    // EXPECTs, which let it carry on after a failure.
    frame().windows.onShow<frmBorrowedFilmStatus>([](frmBorrowedFilmStatus &w) {
        QStringList shown;
        for (int i = 0; i < w.lvwBorrowed->listItemCount(); ++i)
            shown << w.lvwBorrowed->subItem(i, 0) + " " + w.lvwBorrowed->subItem(i, frmBorrowedFilmStatus::PatientName) +
                         " " + w.lvwBorrowed->smallIconKey(i);
        // The two loans of 4 December: the later recorded first.
        EXPECT_EQ(shown, (QStringList{"XR-240006 RAMOS, JOSEFINA Due", "XR-240003 MERCADO, ALMA REYES Due",
                                      "XR-240005 TOLENTINO, ROBERTO SALVADOR UnReturned",
                                      "XR-240004 DIAZ, MARISOL SANTIAGO Returned",
                                      "XR-240001 RAMOS, JOSEFINA CRUZ Returned"}))
            << shown.join('\n').toStdString();
        for (int i = 0; i < w.lvwBorrowed->listItemCount(); ++i)
            if (w.lvwBorrowed->subItem(i, 0) == "XR-240006")
                w.lvwBorrowed->selectItem(i);
        w.lvwBorrowed_DblClick();
        EXPECT_EQ(w.txtBorrowedBy->text(), "DR. PASCUAL, LOURDES");
        QStringList lent;
        for (int row = 1; row < w.grdFolder->Rows(); ++row)
            if (w.grdFolder->TextMatrix(row, frmBorrowedFilmStatus::ExamFlag) == "Y")
                lent << w.grdFolder->TextMatrix(row, frmBorrowedFilmStatus::ExamRequest);
        // The flags follow the folder loan, not the states in the list: XR-240001 is listed as
        // Returned and XR-240002 is not listed at all, yet both are flagged.
        EXPECT_EQ(lent, (QStringList{"XR-240001", "XR-240002", "XR-240006"}));
        w.cmdCloseA->click();
    });
    ui::showModal(ui::form<frmBorrowedFilmStatus>());
}
