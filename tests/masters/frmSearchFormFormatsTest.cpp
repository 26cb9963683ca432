/*
 * Drives a modal search window against a session database and checks what it lists and what it
 * hands back. The fixture stores forms and films and sets the current department; open() then
 * writes the window's inputs, registers an action and shows the window. The action runs while the
 * window is up and has to close it by Select, Cancel or a double click, after which the test reads
 * FormatID and FormatName from the same form object. Those fields are both input and result, so a
 * value left unchanged means that nothing was chosen.
 */
#include "masters/frmSearchFormFormats.h"
#include "core/State.h"
#include "support/SessionDatabase.h"
#include "support/Staff.h"
#include "support/TestFrame.h"
#include "support/windows/GridCaptions.h"

#include "platform/ui/FlexGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// X-ray ("XR", section XRAY) has the chest form (active) and the bone form (inactive) and two
// film sizes; CT has a head form of its own.
class DbSearchFormFormats : public DbSessionTest
{
protected:
    DbSearchFormFormats()
    {
        staff::addDepartment(db(), {1, "XR", "XRAY", "X-RAY"});
        // With XR current, the expected list of forms is XRCHEST alone: XRBONE fails on Active and
        // CTHEAD on its department.
        const struct { const char *code, *name, *active, *department; } formats[] = {
            {"XRCHEST", "CHEST FORM", "1", "XR"}, {"XRBONE", "BONE FORM", "0", "XR"}, {"CTHEAD", "HEAD FORM", "1", "CT"}};
        for (const auto &f : formats)
            insert("radiology.tbRadioFormFormats", {{"FormType", f.code}, {"FormDescription", f.name},
                                                    {"Active", f.active}, {"DepartmentID", f.department}});
        // Both films carry revenue XR and are active, so a search for films lists codes 1 and 2,
        // described as SIZE 1 and SIZE 2.
        for (const char *code : {"1", "2"})
            insert("radiology.tbBuildFilms", {{"GType", "1"}, {"Code", code},
                                              {"Description", QStringLiteral("SIZE %1").arg(code)}, {"Active", 1},
                                              {"revenue", "XR"}});
        core::state().department.CurrentRevenueID = "XR";
        core::state().department.CurrentDepartmentForm = "XRAY";
        core::state().hospital.HospitalName = "SAINT TEST HOSPITAL";
    }
    // A form keeps its field values after it closes, so the windows are cleared to keep one test's
    // values out of the next.
    ~DbSearchFormFormats() override { ui::windows().clear(); }

    frmSearchFormFormats &open(const QString &criteria, const QString &id, const QString &name,
                               const std::function<void(frmSearchFormFormats &)> &act)
    {
        auto &w = ui::form<frmSearchFormFormats>();
        w.Criteria = criteria;
        w.FormatID = id;
        w.FormatName = name;
        // The action must be registered before showModal, which returns only once the window has
        // been closed.
        frame().windows.onShow<frmSearchFormFormats>(act);
        ui::showModal(w);
        return w;
    }
    static QStringList codes(const frmSearchFormFormats &w)
    {
        QStringList texts;
        // Row 0 holds the captions, so reading starts at 1; a list without matches has Rows() of 1
        // and gives an empty result.
        for (int row = 1; row < w.grdDispWindow->Rows(); ++row)
            texts << w.grdDispWindow->TextMatrix(row, 2);
        return texts;
    }
};

} // namespace

TEST_F(DbSearchFormFormats, OnlyFilmsInCapitalsListsFilms)
{
    struct Case { const char *criteria; QStringList listed; const char *heading, *nameHeading; };
    const Case cases[] = {
        {"FILMS", {"1", "2"}, "Films", "Film"},
        {"films", {"XRCHEST"}, "Result Form Formats", "Format"},         // the test is exact: formats
        {"FORMATS", {"XRCHEST"}, "Result Form Formats", "Format"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.criteria);
        open(QLatin1String(c.criteria), "", "", [&](frmSearchFormFormats &w) {
            EXPECT_EQ(w.windowTitle(), "Search List");
            EXPECT_EQ(w.lblSTitle->text(), c.heading);
            EXPECT_EQ(w.lblHospital->text(), "SAINT TEST HOSPITAL");
            EXPECT_EQ(codes(w), c.listed);
            // The total leaves out the caption row: 2 for the films, 1 for the forms.
            EXPECT_EQ(w.lblTotal->text(), QString::number(c.listed.size()));
            EXPECT_EQ(w.grdDispWindow->TextMatrix(0, 2), "Code");
            EXPECT_EQ(w.grdDispWindow->TextMatrix(0, 3), c.nameHeading);
            // Only active rows are listed: their Active column is not shown.
            const int widths[] = {100, 0, 1000, 3000, 0};
            // A width of 0 hides a column, so only the code and name captions in columns 2 and 3
            // are seen.
            for (int col = 0; col < 5; ++col)
                EXPECT_EQ(w.grdDispWindow->ColWidth(col), widths[col]);
            w.cmdCancel->click();
        });
    }
}

TEST_F(DbSearchFormFormats, AChosenRowReplacesBothValuesAndCancelKeepsThem)
{
    struct Case { const char *name; std::function<void(frmSearchFormFormats &)> act; const char *id, *formatName; };
    // Grid row 2 is the second film because the captions take row 0, hence code 2 and SIZE 2.
    const Case cases[] = {
        {"select", [](frmSearchFormFormats &w) { w.grdDispWindow->setRow(2); w.cmdSelect->click(); }, "2", "SIZE 2"},
        {"double click", [](frmSearchFormFormats &w) { w.grdDispWindow->setRow(1); Q_EMIT w.grdDispWindow->DblClick(); },
         "1", "SIZE 1"},
        {"cancel", [](frmSearchFormFormats &w) { w.cmdCancel->click(); }, "", "AS PASSED"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto &w = open("FILMS", "", "AS PASSED", c.act);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.FormatID, c.id);
        EXPECT_EQ(w.FormatName, c.formatName);
    }
}

TEST_F(DbSearchFormFormats, TheCallersCodeFiltersTheListAndTheValuesOutliveTheWindow)
{
    // XRCH is only the start of a code: it fills the search box, narrows the list to XRCHEST, and
    // Select replaces it with the full code.
    open("FORMATS", "XRCH", "OLD NAME", [](frmSearchFormFormats &w) {
        EXPECT_EQ(w.txtSearchStr->text(), "XRCH");
        EXPECT_EQ(codes(w), QStringList{"XRCHEST"});
        w.cmdSelect->click();
    });
    // The form is fetched directly because open() would overwrite the values under test. The
    // search box must now show XRCHEST, the code left by the first showing.
    auto &w = ui::form<frmSearchFormFormats>();
    frame().windows.onShow<frmSearchFormFormats>([](frmSearchFormFormats &w) {
        EXPECT_EQ(w.txtSearchStr->text(), "XRCHEST");
        w.cmdCancel->click();
    });
    ui::showModal(w);
    EXPECT_EQ(w.FormatID, "XRCHEST");
    EXPECT_EQ(w.FormatName, "CHEST FORM");
    EXPECT_EQ(w.Criteria, "FORMATS");
}

// A code that matches nothing lists no line under the list's captions; Select then keeps the values.
TEST_F(DbSearchFormFormats, SelectOnAnEmptyListKeepsTheValues)
{
    // Both kinds of list are tried, since the name column's caption differs between them.
    for (const auto &c : {std::pair{"FORMATS", QStringList{"Code", "Format"}},
                          std::pair{"FILMS", QStringList{"Code", "Film"}}}) {
        SCOPED_TRACE(c.first);
        const QStringList captions = c.second;
        const auto &w = open(QLatin1String(c.first), "NOSUCH", "AS PASSED", [&](frmSearchFormFormats &w) {
            // The one remaining row is the captions, so Select has no line to take values from.
            EXPECT_EQ(w.grdDispWindow->Rows(), 1);
            EXPECT_EQ(shownCaptions(*w.grdDispWindow), captions);
            EXPECT_EQ(w.lblTotal->text(), "0");
            w.cmdSelect->click();
        });
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.FormatID, "NOSUCH");
        EXPECT_EQ(w.FormatName, "AS PASSED");
    }
}
