/*
 * Runs the request search dialog in its two modes, cancellation and result entry, over request
 * lines of two departments. `open` fills in what a caller must supply, shows the dialog and
 * returns it, so that the results can be read after it has closed. In between, a test lists lines,
 * clicks them to mark them and presses Select, which checks the lines and hands back their
 * numbers. Marks live in the grid itself: column 10 holds the flag and column 0 the matching
 * picture. Departments and setup are read from the program's shared state, which the fixture fills
 * first.
 */
#include "lookups/frmSearchRequest.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/Staff.h"
#include "support/SetupRows.h"
#include "support/TestFrame.h"

#include "core/State.h"
#include "platform/ui/FlexGrid.h"
#include "support/RowsInPlace.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// X-ray lines of RAMOS: R1 and R2 on the charge slip C100, R3 on C200, R4 paid with OR12345
// and R5 with the hand-typed receipt or12345; and the CT line R9 of C900.
class DbRequestSearchDialog : public DbSessionTest
{
protected:
    DbRequestSearchDialog()
    {
        staff::addDepartment(db(), {.gtype = 1, .revenue = "XR", .form = "XRAY", .sectionName = "X-RAY"});
        staff::addDepartment(db(), {.gtype = 2, .revenue = "CT", .form = "CTSCAN", .sectionName = "CT SCAN"});
        // Each department's lines are in a table of their own, and this column tells which. The CT
        // line R9 can therefore appear only once the department has been switched.
        putInPlace(db(), "UPDATE radiology.tbRadiologyRevenues SET RequestTableName = CASE RevenueID WHEN 'XR' "
                     "THEN 'tbXRRequest' ELSE 'tbCTRequest' END");
        // `RefNum` takes either a charge slip number or a receipt number. R4 and R5 differ in the
        // case of the letters "OR", which the refusal of paid lines must ignore.
        const struct { const char *table, *request, *slip, *last; } lines[] = {
            {"radiology.tbXRRequest", "R1", "C100", "RAMOS"}, {"radiology.tbXRRequest", "R2", "C100", "RAMOS"},
            {"radiology.tbXRRequest", "R3", "C200", "RAMOS"}, {"radiology.tbXRRequest", "R4", "OR12345", "RAMOS"},
            {"radiology.tbXRRequest", "R5", "or12345", "RAMOS"}, {"radiology.tbXRRequest", "R6", "C300", "O'NEIL"},
            {"radiology.tbCTRequest", "R9", "C900", "RAMOS"},
        };
        for (const auto &l : lines)
            rows::addRequestLine(db(), {.table = l.table, .requestNum = l.request, .hospNum = "H1", .itemId = "E1",
                                        .status = "X", .more = {{"RefNum", l.slip}, {"LastName", l.last}}});
        demo::insertRow(db(), "password.tbPasswordMain", {{"EmployeeID", "E1"}, {"OriginalDepartment", "IMG"}});
        core::State &s = core::state();
        s.session.CurrentUser.employeecode = QStringLiteral("E1");
        s.department.CurrentRevenueID = QStringLiteral("XR");
        s.department.CurrentDepartmentGtype = QStringLiteral("1");
        s.department.CurrentDepartmentForm = QStringLiteral("XRAY");
        // Switched on last, so the recorded calls are those made by the dialog and a test can
        // expect none before the first search.
        db().setRecordCalls(true);
    }

    // Opens the dialog as the request search does, and acts on it.
    frmSearchRequest &open(const QString &criteria, bool cancelMode, const std::function<void(frmSearchRequest &)> &act)
    {
        // Each mode searches with its own procedure, which is why some tests run through both.
        const QString procedure = cancelMode ? QStringLiteral("radiology.spRadio_SearchRequestCancel_New")
                                             : QStringLiteral("radiology.spRadio_SearchRequest");
        auto &dialog = ui::form<frmSearchRequest>();
        dialog.CancelMode = cancelMode;
        dialog.FormTitle = cancelMode ? QStringLiteral("Request Cancellation") : QStringLiteral("Request for Result Entry");
        dialog.Criteria = criteria;
        // Two arguments are places filled in when a search runs; the department is fixed here. A
        // search for O'N goes out as "1", "XR", "O'N".
        dialog.Query = lookups::ListQuery(procedure, {lookups::ListQuery::place(frmSearchRequest::SearchField),
                                                      QVariant("XR"), lookups::ListQuery::place(lookups::ListQuery::Criteria)});
        // Given besides the query, because a search after a change of department cannot use the
        // fixed "XR" above.
        dialog.SP = procedure;
        frame().windows.onShow<frmSearchRequest>(act);
        ui::showModal(dialog);
        return dialog;
    }

    // Lists RAMOS's X-ray lines: R1, R2 (C100), R3 (C200), R4 (OR12345), R5 (or12345).
    static void listRamos(frmSearchRequest &dialog)
    {
        dialog.txtSearch->setText(QStringLiteral("RAMOS"));
        dialog.cmdSearch_Click();
    }
    // Gives -1 for a request that is not listed, so `click` needs a search that has already listed
    // its line.
    static int rowOf(frmSearchRequest &dialog, const QString &request)
    {
        for (int row = 1; row < dialog.grdTable->Rows(); ++row)
            if (dialog.grdTable->TextMatrix(row, 1) == request)
                return row;
        return -1;
    }
    static void click(frmSearchRequest &dialog, const QString &request)
    {
        // The handler works on the current row, so the row has to be set before it is called.
        dialog.grdTable->setRow(rowOf(dialog, request));
        dialog.grdTable_Click();
    }
    // The requests come in the order of the rows, not in the order of the clicks.
    static QStringList marked(frmSearchRequest &dialog)
    {
        QStringList requests;
        for (int row = 1; row < dialog.grdTable->Rows(); ++row)
            if (dialog.grdTable->TextMatrix(row, 10) == QLatin1String("1"))
                requests << dialog.grdTable->TextMatrix(row, 1);
        return requests;
    }
};

TEST_F(DbRequestSearchDialog, TheOpeningKeyChoosesTheSearchField)
{
    // The opening text decides the field. "C0012345A" has the form of a slip number and selects
    // index 1. "C12" lacks the letter at the end and "ABC" has no digits, so both stay at 0, as
    // does an empty text.
    const struct { const char *key; int field; } cases[] = {
        {"C0012345A", 1},   // a charge-slip number: digits between a letter or two and a letter
        {"ABCDE", 0}, {"ABC", 0}, {"C12", 0}, {"", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        open(c.key, true, [&](frmSearchRequest &dialog) {
            EXPECT_EQ(dialog.cmbSearch->currentIndex(), c.field);
            EXPECT_EQ(dialog.txtSearch->text(), c.key);
            EXPECT_EQ(dialog.Label6->text(), "XRAY   Request Cancellation");
            // One row is the header alone, since opening runs no search.
            EXPECT_EQ(dialog.grdTable->Rows(), 1);
            EXPECT_EQ(dialog.grdTable->TextMatrix(0, 2), "Slip #");
            // The request number is in the grid but hidden by a width of 0; the code and these
            // tests can still read it there.
            EXPECT_EQ(dialog.grdTable->ColWidth(1), 0);
            dialog.cmdClose->click();
        });
    }
    EXPECT_TRUE(db().calls().empty());   // no search runs at opening
}

// Clicks on lines: all marks share one charge slip; the boxes show the clicked line.
TEST_F(DbRequestSearchDialog, MarksAreForTheLinesOfOneChargeSlip)
{
    struct Case
    {
        const char *name;
        std::vector<const char *> clicks;
        QStringList marked;
        // What the two boxes hold after the last click.
        const char *refnum, *accession;
        bool refused;
    };
    // A refused click changes nothing: after R1 and R3 the boxes still show C100 and R1. An
    // unmarking click does count as the last one, so R1, R2, R2 leaves R1 marked but R2 in the
    // box. Once R1 is unmarked no slip is fixed any more, and R3 of C200 can be marked.
    const Case cases[] = {
        {"one line", {"R1"}, {"R1"}, "C100", "R1", false},
        {"two lines of one slip", {"R1", "R2"}, {"R1", "R2"}, "C100", "R2", false},
        {"a line of another slip", {"R1", "R3"}, {"R1"}, "C100", "R1", true},
        {"unmarking", {"R1", "R2", "R2"}, {"R1"}, "C100", "R2", false},
        {"unmarked, another slip", {"R1", "R1", "R3"}, {"R3"}, "C200", "R3", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        open("", true, [&](frmSearchRequest &dialog) {
            listRamos(dialog);
            if (c.refused)
                frame().messages.expect("Cannot Process with different Chargeslip Number.");
            for (const char *request : c.clicks)
                click(dialog, request);
            frame().messages.verify();
            if (c.refused) {
                EXPECT_EQ(frame().messages.shown().back().icon(), ui::Information);
                EXPECT_EQ(frame().messages.shown().back().title, "Vezarorizi Ruzader Azaduz");
            }
            EXPECT_EQ(marked(dialog), c.marked);
            EXPECT_EQ(dialog.txtRefnum->text(), c.refnum);
            EXPECT_EQ(dialog.txtAccession->text(), c.accession);
            // The picture must agree with the flag on every listed line, so that a refused or
            // unmarked line does not keep looking marked.
            for (int row = 1; row < dialog.grdTable->Rows(); ++row) {
                const bool isMarked = c.marked.contains(dialog.grdTable->TextMatrix(row, 1));
                EXPECT_EQ(dialog.grdTable->TextMatrix(row, 0),
                          isMarked ? frmSearchRequest::MarkedPicture : frmSearchRequest::UnmarkedPicture);
            }
            dialog.cmdClose->click();
        });
    }
}

// The list's date is the line's date and time as the program's lists write them, in either mode;
// a line without one shows none.
TEST_F(DbRequestSearchDialog, TheDateColumnShowsTheLinesDateAndTimeAsTheListsWriteThem)
{
    // The time has seconds and lies after noon, so the expected text shows the month first, a
    // 12-hour clock and no seconds: 14:07:31 becomes 02:07 PM.
    putInPlace(db(), "UPDATE radiology.tbXRRequest SET TransDate = :when WHERE RequestNum = 'R1'",
               {{":when", QDateTime(QDate(2024, 3, 5), QTime(14, 7, 31))}});
    // The modes use different procedures, and both have to deliver the date in the same column.
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancellation" : "result entry");
        open("", cancel, [](frmSearchRequest &dialog) {
            listRamos(dialog);
            EXPECT_EQ(dialog.grdTable->TextMatrix(0, 9), "Date");
            EXPECT_EQ(dialog.grdTable->TextMatrix(rowOf(dialog, "R1"), 9), "03/05/2024 02:07 PM");
            EXPECT_EQ(dialog.grdTable->TextMatrix(rowOf(dialog, "R2"), 9), "");
            dialog.cmdClose->click();
        });
    }
}

TEST_F(DbRequestSearchDialog, TheHeaderRowMarksAndSelectsNothing)
{
    open("", true, [](frmSearchRequest &dialog) {
        listRamos(dialog);
        click(dialog, "R3");
        // A click on row 0 must leave the mark on R3 alone. Select then looks at the current row
        // first and does nothing on the header, even though a line is marked.
        dialog.grdTable->setRow(0);
        dialog.grdTable_Click();
        EXPECT_EQ(marked(dialog), QStringList{"R3"});
        dialog.cmdSelect_Click();   // the header row is current: nothing happens
        EXPECT_TRUE(dialog.isVisible());
        dialog.cmdClose->click();
    });
}

// The click order is the reverse of the list order on purpose. `ResultCode` follows the clicks and
// is R1, the last one, while `RequestNumbers` joins the marked lines in list order as "R1|R2".
TEST_F(DbRequestSearchDialog, SelectHandsBackTheMarkedLinesAndTheLastClicked)
{
    const frmSearchRequest &dialog = open("", true, [](frmSearchRequest &dialog) {
        listRamos(dialog);
        click(dialog, "R2");
        click(dialog, "R1");
        dialog.cmdSelect->click();
    });
    EXPECT_TRUE(dialog.Valid);
    EXPECT_EQ(dialog.ResultCode, "R1");
    EXPECT_EQ(dialog.RequestNumbers, "R1|R2");
    // Select empties the box, so the slip number is not left for the next opening.
    EXPECT_EQ(dialog.txtRefnum->text(), "");
}

// Paid lines are refused for cancellation whatever the case of the receipt number, and taken
// for result entry.
TEST_F(DbRequestSearchDialog, APaidLineIsRefusedOnlyForCancellation)
{
    // R4 is tried in both modes to show that the mode decides. R3, on an ordinary slip, shows that
    // cancellation itself is allowed.
    const struct { const char *request; bool cancel; bool refused; } cases[] = {
        {"R4", true, true}, {"R5", true, true}, {"R4", false, false}, {"R3", true, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.request) + (c.cancel ? " cancel" : ""));
        const frmSearchRequest &dialog = open("", c.cancel, [&](frmSearchRequest &dialog) {
            listRamos(dialog);
            click(dialog, c.request);
            if (c.refused) {
                frame().messages.expect("You are not allowed to cancel paid transactions. Please coordinate to cashier "
                                        "for the cancellation/adjustment of OR.");
                dialog.cmdSelect_Click();
                EXPECT_TRUE(dialog.isVisible());
                // The refusal leaves the dialog open, so the test closes it, and `Valid` stays
                // false.
                dialog.close();
            } else {
                dialog.cmdSelect_Click();
            }
        });
        EXPECT_EQ(dialog.Valid, !c.refused);
    }
}

// The opening text alone lists nothing, so there is no line to take. Select gives its message and
// stays open, and Escape then closes the dialog without a valid result.
TEST_F(DbRequestSearchDialog, SelectWithoutALineSaysSoAndStaysOpen)
{
    open("ABC", true, [](frmSearchRequest &dialog) {
        frame().messages.expect("There was a problem loading Item/Exam RequestNumber.");
        dialog.cmdSelect_Click();
        EXPECT_TRUE(dialog.isVisible());
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(ui::form<frmSearchRequest>().Valid);
}

TEST_F(DbRequestSearchDialog, SearchesAreBoundAndAnEmptyOneIsRefused)
{
    open("", false, [this](frmSearchRequest &dialog) {
        // Blanks count as an empty search: the message appears and no call reaches the database.
        dialog.txtSearch->setText(QStringLiteral("  "));
        frame().messages.expect("Invalid Search");
        dialog.cmdSearch_Click();
        frame().messages.verify();
        EXPECT_EQ(frame().messages.shown().back().title, ui::ProgramTitle);
        EXPECT_TRUE(db().calls().empty());

        // The blanks from the refused search are still in the box and would otherwise stand before
        // the typed letters.
        dialog.txtSearch->clear();
        QTest::keyClicks(dialog.txtSearch, QStringLiteral("o'n"));
        // Typed letters become capitals in the box, and the bound argument has them that way too.
        EXPECT_EQ(dialog.txtSearch->text(), "O'N");
        QTest::keyClick(dialog.txtSearch, Qt::Key_Return);
        ASSERT_EQ(db().calls().size(), 1u);
        EXPECT_EQ(db().calls()[0].arguments, (std::vector<QVariant>{QStringLiteral("1"), QStringLiteral("XR"),
                                                                     QStringLiteral("O'N")}));
        // The header and R6, the one line of O'NEIL.
        EXPECT_EQ(dialog.grdTable->Rows(), 2);
        EXPECT_EQ(dialog.grdTable->TextMatrix(1, 1), "R6");
        EXPECT_TRUE(dialog.cmdSelect->isEnabled());

        dialog.txtSearch->setText(QStringLiteral("NOBODY"));
        dialog.cmdSearch_Click();
        // A search without a match empties the list and disables Select, so no line of the earlier
        // search can be taken.
        EXPECT_EQ(dialog.grdTable->Rows(), 1);
        EXPECT_FALSE(dialog.cmdSelect->isEnabled());
        dialog.cmdClose->click();
    });
}

// With unified sections the user's departments are buttons; the current one is chosen at opening,
// and a choice switches the program's department, which the next search uses through SP.
TEST_F(DbRequestSearchDialog, UnifiedSectionsSwitchTheDepartment)
{
    // Both departments' setups unify the sections: a switch loads the one chosen.
    for (const char *department : {"XR", "CT"})
        addSetupRow(db(), department, {{"UnifiedSections", "1"}});
    // Has to be set before the dialog is opened, because the department buttons and the heading
    // are prepared at opening.
    core::state().setup.SetupUnifiedSections = true;
    open("", false, [this](frmSearchRequest &dialog) {
        QStringList shown;
        QRadioButton *ct = nullptr;
        // Buttons without a department are hidden, so the visible ones alone are collected,
        // starting from index 1.
        for (size_t i = 1; i < dialog.optDepartment.size(); ++i)
            if (dialog.optDepartment[i]->isVisible()) {
                shown << dialog.optDepartment[i]->text();
                if (dialog.optDepartment[i]->text() == QLatin1String("CT"))
                    ct = dialog.optDepartment[i];
            }
        EXPECT_EQ(shown, (QStringList{"XR", "CT"}));
        // With unified sections the heading reads "CREDIT MEMO" in place of the title that `open`
        // supplied.
        EXPECT_EQ(dialog.Label6->text(), "XRAY   CREDIT MEMO");
        EXPECT_EQ(dialog.strRevenueID, "XR");
        // A failed ASSERT leaves this function at once, so the null pointer is not used by the
        // click below.
        ASSERT_NE(ct, nullptr);
        ct->click();
        EXPECT_EQ(core::state().department.CurrentRevenueID, "CT");
        EXPECT_EQ(dialog.Label6->text(), "CTSCAN   CREDIT MEMO");
        // Drops whatever the switch itself called, so the last recorded call is the search for
        // RAMOS.
        db().clearCalls();
        listRamos(dialog);
        ASSERT_FALSE(db().calls().empty());
        // The query was built with "XR", yet the search goes out with "CT", and the same name now
        // finds R9 in the CT table.
        EXPECT_EQ(db().calls().back().arguments, (std::vector<QVariant>{QStringLiteral("1"), QStringLiteral("CT"),
                                                                         QStringLiteral("RAMOS")}));
        EXPECT_EQ(dialog.grdTable->TextMatrix(1, 1), "R9");
        dialog.cmdClose->click();
    });
    // The switch belongs to the program and not to the dialog, so it is still in force after
    // closing.
    EXPECT_EQ(core::state().department.CurrentRevenueID, "CT");
}

} // namespace
