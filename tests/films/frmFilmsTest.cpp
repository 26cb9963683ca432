/*
 * Drives the film count dialog through its real grid and buttons, against a database seeded with
 * film sizes. A test hands eight counts to the form, queues a callback that acts on the window
 * once it is shown, and compares the counts left in the form after it has closed. The department
 * in the shared core state selects the sizes that load, and the site code selects the rule for
 * closing, so both are set before the dialog opens. Expected messages are likewise queued ahead of
 * the action that raises them.
 */
#include "films/frmFilms.h"
#include "core/State.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridEditor.h"

#include <QPushButton>
#include <QTest>

namespace {

// Three X-ray film sizes, filed with codes "2", "10" and "9" (the last one no longer stocked),
// and a CT size the X-ray dialog never shows.
class DbFilmsEntry : public DbSessionTest
{
protected:
    DbFilmsEntry()
    {
        // Filed out of order on purpose: as text "10" would sort before "2", as numbers the X-ray
        // codes come out 2, 9, 10. The inactive "9" still belongs in the grid.
        const struct { const char *code, *description; int active; const char *revenue; } sizes[] = {
            {"2", "10x12", 1, "XR"}, {"10", "14x17", 1, "XR"}, {"9", "11x14", 0, "XR"}, {"1", "DRYFILM", 1, "CT"}};
        for (const auto &s : sizes)
            insert("radiology.tbBuildFilms", {{"GType", s.revenue}, {"Code", s.code}, {"Description", s.description},
                                              {"Active", s.active}, {"revenue", s.revenue}});
        core::state().department.CurrentRevenueID = QStringLiteral("XR");
    }
    ~DbFilmsEntry() override { ui::windows().clear(); }

    // Opens the dialog with the line's counts, acts on it, and returns what it hands back.
    std::array<qint16, 8> open(std::array<qint16, 8> line, const std::function<void(frmFilms &)> &act)
    {
        // The form is held by reference, so the counts set here and those read after showModal
        // belong to the same object.
        auto &films = ui::form<frmFilms>();
        films.Film = line;
        // Must be queued before showModal, which returns only after the dialog has closed; the
        // callback therefore does the closing itself.
        frame().windows.onShow<frmFilms>(act);
        ui::showModal(films);
        return films.Film;
    }
    // Puts the cursor on the count column, calls the click handler directly and sends the keys to
    // the entry box. No Enter follows: the next click or button has to take the text over. Typing
    // again in the same row replaces the earlier text, as 40 over 40000 shows further down.
    static void type(frmFilms &w, int row, const QString &text)
    {
        w.grdTable->setRow(row);
        w.grdTable->setCol(2);
        w.grdTable_Click();
        QTest::keyClicks(w.txtEntry, text);
    }
    static QStringList column(const frmFilms &w, int col)
    {
        QStringList texts;
        for (int row = 0; row < w.grdTable->Rows(); ++row)
            texts << w.grdTable->TextMatrix(row, col);
        return texts;
    }
};

} // namespace

TEST_F(DbFilmsEntry, SizesByCodeAsANumberWithTheLinesCounts)
{
    // Element i belongs to row i + 1: the 5 at index 6 shows in row 7. The 9 at index 7 shows as a
    // blank in row 8 and so comes back as 0.
    const auto back = open({1, 0, 3, 0, 0, 0, 5, 9}, [](frmFilms &w) {
        EXPECT_EQ(w.windowTitle(), "Films Entry");
        // The heading plus eight count rows, however few sizes are filed; the three X-ray sizes
        // fill rows 1 to 3.
        EXPECT_EQ(w.grdTable->Rows(), 9);
        EXPECT_EQ(w.grdTable->FixedCols(), 2);
        EXPECT_EQ(column(w, 0), (QStringList{"Code", "2", "9", "10", "", "", "", "", ""}));
        EXPECT_EQ(column(w, 1), (QStringList{"Description", "10x12", "11x14", "14x17", "", "", "", "", ""}));
        // The caller's Film8 is not shown: row 8 carries no size.
        EXPECT_EQ(column(w, 2), (QStringList{"Films Used", "1", "0", "3", "0", "0", "0", "5", ""}));
        EXPECT_TRUE(w.cmdSave->isEnabled());
        w.cmdSave->click();
    });
    EXPECT_EQ(back, (std::array<qint16, 8>{1, 0, 3, 0, 0, 0, 5, 0}));
}

// Rows without a size count like the others; row 8 alone satisfies OK.
TEST_F(DbFilmsEntry, OkHandsBackEveryRowsCountByTheCellRule)
{
    const auto back = open({}, [](frmFilms &w) {
        // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Rounding halves up
        // would fail on this row, cutting off the fraction on the next.
        type(w, 1, QStringLiteral("2.5"));
        type(w, 2, QStringLiteral("3.5"));
        // Text without a leading number counts as 0, while "2 films" in row 6 gives its leading 2.
        type(w, 3, QStringLiteral("abc"));
        type(w, 4, QStringLiteral("-1"));
        type(w, 6, QStringLiteral("2 films"));
        w.cmdSave->click();
    });
    EXPECT_EQ(back, (std::array<qint16, 8>{2, 4, 0, -1, 0, 2, 0, 0}));

    const auto row8 = open({}, [](frmFilms &w) {
        type(w, 8, QStringLiteral("1"));
        w.cmdSave->click();
    });
    EXPECT_EQ(row8, (std::array<qint16, 8>{0, 0, 0, 0, 0, 0, 0, 1}));
}

TEST_F(DbFilmsEntry, OkWithoutACountAboveZeroStaysOpen)
{
    const auto back = open({}, [](frmFilms &w) {
        // A negative count is kept as a value but does not meet the demand for a count.
        type(w, 1, QStringLiteral("-1"));
        frame().messages.expect("You have to enter the film sizes.");
        w.cmdSave->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(frame().messages.shown().back().style, ui::Ok | ui::Critical);
        // The -1 stays in row 1, so the accepted counts add up to 0: the check must look for a
        // single count above zero, not at the total.
        type(w, 2, QStringLiteral("1"));
        w.cmdSave->click();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(back[0], -1);
    EXPECT_EQ(back[1], 1);
}

// Cancel hands the edits back too; only at TOLAK does it, and every closing, demand a count.
TEST_F(DbFilmsEntry, CancelAndTheCloseBox)
{
    struct Case { const char *site; bool closeBox; };
    for (const Case c : {Case{"DEMO", false}, Case{"DEMO", true}, Case{"TOLAK", false}, Case{"TOLAK", true}}) {
        SCOPED_TRACE(std::string(c.site) + (c.closeBox ? " close box" : " Cancel"));
        core::state().hospital.SiteCode = QLatin1String(c.site);
        const bool demanding = c.site == std::string("TOLAK");
        const auto back = open({}, [&](frmFilms &w) {
            if (demanding) {
                type(w, 3, QStringLiteral("0"));
                frame().messages.expect("You have to enter the film sizes.");
                // close() returns a bool and click() nothing, so the cast gives both branches of
                // the conditional the same type.
                c.closeBox ? void(w.close()) : w.cmdClose->click();
                EXPECT_TRUE(w.isVisible());
            }
            type(w, 3, QStringLiteral("4"));
            c.closeBox ? void(w.close()) : w.cmdClose->click();
            EXPECT_FALSE(w.isVisible());
        });
        EXPECT_EQ(back, (std::array<qint16, 8>{0, 0, 4, 0, 0, 0, 0, 0}));
    }
}

TEST_F(DbFilmsEntry, ACountTooLargeIsRefusedAndTheDialogStays)
{
    // The 1 in the first row already meets the demand for a count, so the refusal can come only
    // from 40000, which is beyond the 32767 a qint16 holds. Cancel refuses it as well, because it
    // hands the edits back too.
    const auto back = open({1}, [](frmFilms &w) {
        type(w, 2, QStringLiteral("40000"));
        frame().messages.expect("Film count too large: 40000.");
        w.cmdSave->click();
        EXPECT_TRUE(w.isVisible());
        frame().messages.expect("Film count too large: 40000.");
        w.cmdClose->click();
        EXPECT_TRUE(w.isVisible());
        type(w, 2, QStringLiteral("40"));
        w.cmdClose->click();
    });
    EXPECT_EQ(back[1], 40);
}

// Without film sizes OK is off and every closing gives the line its own counts back; at TOLAK
// Cancel still wants a count in the empty grid.
TEST_F(DbFilmsEntry, ADepartmentWithoutFilmSizes)
{
    core::state().department.CurrentRevenueID = QStringLiteral("US");
    for (const char *site : {"DEMO", "TOLAK"}) {
        SCOPED_TRACE(site);
        core::state().hospital.SiteCode = QLatin1String(site);
        frame().messages.expect("Error loading film build file. Unable to proceed.");
        const auto back = open({2, 1}, [&](frmFilms &w) {
            EXPECT_EQ(frame().messages.shown().back().style, ui::Ok);
            EXPECT_FALSE(w.cmdSave->isEnabled());
            EXPECT_EQ(w.grdTable->TextMatrix(0, 2), "");
            if (site == std::string("TOLAK")) {
                // The line's own 2 and 1 do not meet the demand here, since they were not loaded
                // into the grid.
                frame().messages.expect("You have to enter the film sizes.");
                w.cmdClose->click();
                EXPECT_TRUE(w.isVisible());
            }
            // The 7 satisfies the check at TOLAK and lets the dialog close, yet it is not handed
            // back: the result is still 2 and 1.
            type(w, 1, QStringLiteral("7"));
            w.cmdClose->click();
            EXPECT_FALSE(w.isVisible());
        });
        EXPECT_EQ(back, (std::array<qint16, 8>{2, 1, 0, 0, 0, 0, 0, 0}));
    }
}

TEST_F(DbFilmsEntry, AFailingQueryIsReportedAndTheLineKeepsItsCounts)
{
    // The film report view reads the sizes: the server drops it along.
    db().execute(database().onServer() ? "DROP TABLE radiology.tbBuildFilms CASCADE" : "DROP TABLE radiology.tbBuildFilms");
    frame().messages.expect("");
    const auto back = open({3}, [](frmFilms &w) {
        EXPECT_FALSE(w.cmdSave->isEnabled());
        w.cmdClose->click();
    });
    EXPECT_EQ(back[0], 3);
    // One message in total: the failed query must not be followed by the one for a department
    // without sizes.
    EXPECT_EQ(frame().messages.shown().size(), 1u);
}

// A showing after one without sizes starts with OK on again.
TEST_F(DbFilmsEntry, EachShowingLoadsAfresh)
{
    core::state().department.CurrentRevenueID = QStringLiteral("US");
    frame().messages.expect("Error loading film build file.");
    open({}, [](frmFilms &w) { w.cmdClose->click(); });
    core::state().department.CurrentRevenueID = QStringLiteral("CT");
    open({}, [](frmFilms &w) {
        EXPECT_TRUE(w.cmdSave->isEnabled());
        // The one CT size fills row 1 and row 2 is blank, so nothing is left over from another
        // department.
        EXPECT_EQ(column(w, 1).mid(0, 3), (QStringList{"Description", "DRYFILM", ""}));
        EXPECT_FALSE(w.txtEntry->isVisible());
        w.cmdClose->click();
    });
}
