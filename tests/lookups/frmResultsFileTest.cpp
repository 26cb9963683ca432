/*
 * Two windows that list one patient's results and requests are opened modally and worked from
 * callbacks. The results come from a scripted procedure that turns the global list of statuses
 * into lines, so a test can set a status directly and look at the colour it gives. The requests
 * come from rows in the test database. A test must therefore set the statuses before it opens the
 * results window, as the lines are fetched during opening.
 */
#include "lookups/frmRequestFile.h"
#include "lookups/frmResultsFile.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include "core/State.h"
#include "database/procedures/Procedures.h"
#include "database/schema/Schema.h"
#include "platform/db/Catalog.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// The statuses the results list gets, one line each ("RQ1", "RQ2", ...), whatever the patient.
QStringList g_statuses;

// The catalog is built once, on the first call, and then shared by the tests. The scripted
// procedure reads g_statuses each time it runs, so changing the list needs no new catalog.
const db::Catalog &catalogWithScriptedResults()
{
    static const db::Catalog catalog = [] {
        db::Catalog c;
        c.version = schema::Version;
        schema::define(c);
        // The arguments are ignored, so any patient gets the same lines. The tests count on this
        // procedure staying in force after registerAll adds the others.
        c.procedure("radiology.spRadio_ResultFile", [](db::Connection &, const db::Arguments &) {
            QStringList columns;
            for (int col = 1; col <= 13; ++col)
                columns << QStringLiteral("c%1").arg(col);
            std::vector<QVariantList> rows;
            for (int i = 0; i < g_statuses.size(); ++i) {
                QVariantList row;
                // The first column is the request and the eleventh the status; the rest are
                // filler. Statuses "1" and "2" give RQ1 with "1" and RQ2 with "2".
                for (int col = 1; col <= 13; ++col)
                    row << (col == 1 ? QStringLiteral("RQ%1").arg(i + 1) : col == 11 ? g_statuses[i] : QStringLiteral("x"));
                rows.push_back(row);
            }
            return db::Recordset(columns, rows);
        });
        procedures::registerAll(c);
        return c;
    }();
    return catalog;
}

class DbPatientFiles : public DbSessionTest
{
protected:
    DbPatientFiles() : DbSessionTest(catalogWithScriptedResults())
    {
        rows::addDepartment(db(), {.gtype = 1, .revenueId = "XR", .form = "XRAY", .sectionName = "X-RAY"});
        for (const char *request : {"R1", "R2"})
            rows::addRequestLine(db(), {.requestNum = request, .hospNum = "H1", .more = {{"Description", "CHEST PA"}}});
        core::state().department.CurrentRevenueID = QStringLiteral("XR");
        core::state().department.CurrentDepartmentForm = QStringLiteral("XRAY");
        // The list is global and outlives a test, so each test starts again from these two lines.
        g_statuses = {QStringLiteral("1"), QStringLiteral("2")};
        db().setRecordCalls(true);
    }
    ~DbPatientFiles() override { ui::windows().clear(); }

    // Serves both windows, which share the fields HospNum and PatientName. These are set before
    // the window is shown, because it loads its list for that patient as it opens.
    template <class W> W &open(const QString &hospNum, const std::function<void(W &)> &act)
    {
        auto &w = ui::form<W>();
        w.HospNum = hospNum;
        w.PatientName = QStringLiteral("RAMOS, JOSEFINA");
        frame().windows.onShow<W>(act);
        ui::showModal(w);
        return w;
    }
    // The grid gives the colour of its current cell only, so reading one moves the current row and
    // column. A Select after this would take the row last looked at.
    static QColor back(FlexGrid &grid, int row, int col)
    {
        grid.setRow(row);
        grid.setCol(col);
        return grid.CellBackColor();
    }
    static QColor fore(FlexGrid &grid, int row, int col)
    {
        grid.setRow(row);
        grid.setCol(col);
        return grid.CellForeColor();
    }
};

TEST_F(DbPatientFiles, ResultLinesAreColouredByTheirStatus)
{
    // A default QColor is invalid, and here it stands for a cell whose colour was never set.
    const QColor none;
    // The status is read as a number, with blanks around it allowed. 1 and 2 match exactly, so 1.5
    // gets no colour, while from 3 upwards the line is white on black, as 3.5 shows.
    const struct { const char *status; QColor back, fore; } cases[] = {
        {"1", QColor(0xFF, 0xE0, 0xC0), none},
        {"2", QColor(0xFF, 0x80, 0x00), none},
        {"3", Qt::black, Qt::white},
        {"3.5", Qt::black, Qt::white},     // released or beyond
        {"0", none, none},
        {" 1.5 ", none, none},             // neither draft nor verified
    };
    g_statuses.clear();
    for (const auto &c : cases)
        g_statuses << QString::fromLatin1(c.status);
    open<frmResultsFile>("H1", [&](frmResultsFile &w) {
        EXPECT_EQ(w.lblName->text(), "RAMOS, JOSEFINA");
        EXPECT_EQ(w.windowTitle(), "Results File");
        FlexGrid &grid = *w.grdTable;
        for (int i = 0; i < int(std::size(cases)); ++i) {
            SCOPED_TRACE(cases[i].status);
            // First, middle and last column stand for the whole line; the fixed column 0 keeps its
            // own look.
            for (const int col : {1, 7, 13}) {
                EXPECT_EQ(back(grid, i + 1, col), cases[i].back);
                EXPECT_EQ(fore(grid, i + 1, col), cases[i].fore);
            }
            EXPECT_EQ(back(grid, i + 1, 0), none);
        }
        w.cmdClose->click();
    });
}

// A status that is no number stops the colouring with the error's text; what was coloured stays
// and the list stays open.
TEST_F(DbPatientFiles, AStatusThatIsNoNumberStopsTheColouring)
{
    // Row 1 is coloured before "DONE" stops the run, and row 3 stays plain although its status is
    // a valid 2.
    g_statuses = {QStringLiteral("2"), QStringLiteral("DONE"), QStringLiteral("2")};
    // Expected before opening, because the colouring runs as the list loads, ahead of the
    // callback.
    frame().messages.expect("Type mismatch");
    open<frmResultsFile>("H1", [](frmResultsFile &w) {
        EXPECT_EQ(back(*w.grdTable, 1, 5), QColor(0xFF, 0x80, 0x00));
        EXPECT_EQ(back(*w.grdTable, 3, 5), QColor());
        EXPECT_TRUE(w.cmdSelect->isEnabled());
        w.cmdClose->click();
    });
}

TEST_F(DbPatientFiles, TheStatusColumnIsHiddenAndUltrasoundHidesTheFilmColumns)
{
    for (const char *form : {"XRAY", "ULTRA"}) {
        SCOPED_TRACE(form);
        core::state().department.CurrentDepartmentForm = QString::fromLatin1(form);
        const bool ultra = QLatin1String(form) == QLatin1String("ULTRA");
        open<frmResultsFile>("H1", [&](frmResultsFile &w) {
            // A width of 0 hides a column. The status has to stay in the grid because the
            // colouring depends on it.
            EXPECT_EQ(w.grdTable->ColWidth(11), 0);
            EXPECT_EQ(w.grdTable->ColWidth(6), ultra ? 0 : 950);
            EXPECT_EQ(w.grdTable->ColWidth(7), ultra ? 0 : 3000);
            // The neighbouring column keeps its width for both forms, so only 6 and 7 depend on
            // ultrasound.
            EXPECT_EQ(w.grdTable->ColWidth(5), 950);
            w.cmdClose->click();
        });
    }
}

// Select right after opening takes the last result and the first request.
TEST_F(DbPatientFiles, SelectAtOnceTakesTheLastResultAndTheFirstRequest)
{
    // No row is set here, so the result is the one the window selects by itself: RQ2, the last of
    // the two default lines.
    auto &results = open<frmResultsFile>("H1", [](frmResultsFile &w) { w.cmdSelect->click(); });
    EXPECT_TRUE(results.Valid);
    EXPECT_EQ(results.ResultCode, "RQ2");
    auto &requests = open<frmRequestFile>("H1", [](frmRequestFile &w) {
        EXPECT_EQ(w.windowTitle(), "Requests File");
        w.cmdSelect->click();
    });
    EXPECT_TRUE(requests.Valid);
    EXPECT_EQ(requests.ResultCode, "R1");
    ASSERT_FALSE(db().calls().empty());
    // The request list is asked for by hospital number first and the current department second.
    EXPECT_EQ(db().calls().back().arguments, (std::vector<QVariant>{"H1", "XR"}));
}

TEST_F(DbPatientFiles, AnEmptyListChoosesNothing)
{
    // The script gives lines to any patient, so H9 has no results only once the statuses are gone.
    // For requests H9 is enough, as no line was added for it.
    g_statuses.clear();
    // A generic lambda, so both windows face the same attempts. The double click and Enter bypass
    // the disabled button and must be refused on their own.
    const auto tryEveryWay = [](auto &w) {
        EXPECT_FALSE(w.cmdSelect->isEnabled());
        Q_EMIT w.grdTable->DblClick();
        QTest::keyClick(w.grdTable->focusProxy(), Qt::Key_Return);
        EXPECT_TRUE(w.isVisible());
        w.cmdClose->click();
    };
    EXPECT_FALSE(open<frmResultsFile>("H9", tryEveryWay).Valid);
    EXPECT_FALSE(open<frmRequestFile>("H9", tryEveryWay).Valid);
}

// Each opening forgets the earlier choice, so the title bar's close box reads as no choice.
TEST_F(DbPatientFiles, ACloseBoxAfterAnEarlierChoiceReadsAsNoChoice)
{
    // The first opening must really choose something, or the empty result after the second would
    // prove nothing; hence ASSERT and not EXPECT.
    ASSERT_TRUE(open<frmRequestFile>("H1", [](frmRequestFile &w) { w.cmdSelect->click(); }).Valid);
    auto &requests = open<frmRequestFile>("H1", [](frmRequestFile &w) { w.close(); });
    EXPECT_FALSE(requests.Valid);
    EXPECT_EQ(requests.ResultCode, "");
    ASSERT_TRUE(open<frmResultsFile>("H1", [](frmResultsFile &w) { w.cmdSelect->click(); }).Valid);
    EXPECT_FALSE(open<frmResultsFile>("H1", [](frmResultsFile &w) { w.close(); }).Valid);
}

} // namespace
