/*
 * Checks the window of used file numbers against rows the fixture stores for two departments. The
 * constructor also sets the current department in the shared core state and turns call recording
 * on, so a test can compare what the grid shows with the list calls that were sent. The checks run
 * in a callback while the window is shown modally, and the callback ends by closing the window,
 * which gives control back to the test.
 */
#include "films/frmFileNumbers.h"
#include "core/State.h"
#include "support/SessionDatabase.h"
#include "support/Staff.h"
#include "support/TestFrame.h"

#include "platform/ui/FlexGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// X-ray (type 1) issued XR-0002 to RAMOS and XR-0010 to MERCADO, the latest; CT has its own.
class DbFileNumbers : public DbSessionTest
{
protected:
    DbFileNumbers()
    {
        staff::addDepartment(db(), {1, "XR", "XRAY", "X-RAY"});
        staff::addDepartment(db(), {2, "CT", "CTSCAN", "CT SCAN"});
        // Control numbers 2 and 10 tell a numeric order from a text order: compared as text, "10"
        // sorts before "2" and XR-0002 would come out as the last number.
        addNumber("XR", "XR-0002", 2, "H1", "RAMOS", "ANA");
        addNumber("XR", "XR-0010", 10, "H2", "MERCADO", "ALMA");
        addNumber("CT", "CT-0001", 1, "H1", "RAMOS", "ANA");
        core::state().department.CurrentRevenueID = "XR";
        core::state().department.CurrentDepartmentGtype = "1";
        db().setRecordCalls(true);
    }
    ~DbFileNumbers() override { ui::windows().clear(); }

    void addNumber(const char *revenue, const char *number, int control, const char *hospNum, const char *last,
                   const char *first)
    {
        insert("radiology.tbRadioFileNumbers", {{"RevenueID", revenue}, {"FileNum", number}, {"ControlNum", control},
                                                {"HospNum", hospNum}, {"LastName", last}, {"FirstName", first}});
    }
    // The callback is registered first because the modal call holds control until the window
    // closes.
    void open(const std::function<void(frmFileNumbers &)> &act)
    {
        frame().windows.onShow<frmFileNumbers>(act);
        ui::showModal(ui::form<frmFileNumbers>());
    }
    // Gives each list call as "display type:search text", such as "2:XR-000", in the order sent.
    QStringList lists()
    {
        QStringList found;
        for (const db::ProcedureCall &call : db().calls())
            if (call.name == QLatin1String("radiology.spRadio_ListFileNum"))
                found << call.arguments[1].toString() + ":" + call.arguments[2].toString();
        return found;
    }
    // Starts at row 1 because row 0 holds the headings, so a grid without numbers gives an empty
    // list.
    static QStringList numbers(const frmFileNumbers &w)
    {
        QStringList texts;
        for (int row = 1; row < w.grdTable->Rows(); ++row)
            texts << w.grdTable->TextMatrix(row, 1);
        return texts;
    }
};

} // namespace

TEST_F(DbFileNumbers, OpensWithTheLastNumberAndTheRecentIssuances)
{
    open([this](frmFileNumbers &w) {
        EXPECT_EQ(w.windowTitle(), "File Numbers Used");
        EXPECT_EQ(w.lblLastNumber->text(), "XR-0010");
        EXPECT_EQ(w.cmbDisplay->count(), 4);
        EXPECT_EQ(w.cmbDisplay->itemText(3), "Search by Patient");
        EXPECT_FALSE(w.txtSearch->isEnabled());
        // Opening sends one list call by itself, with display type 0 and no search text.
        EXPECT_EQ(lists(), QStringList{"0:"});
        EXPECT_EQ(numbers(w), (QStringList{"XR-0010", "XR-0002"}));
        EXPECT_EQ(w.grdTable->TextMatrix(1, 3), "MERCADO, ALMA");
        const int widths[] = {200, 1500, 1500, 5500};
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(w.grdTable->ColWidth(col), widths[col]);
        w.cmdClose->click();
    });
    // With no number issued, the last number is blank and just the heading row is left.
    db().execute("DELETE FROM radiology.tbRadioFileNumbers");
    open([](frmFileNumbers &w) {
        EXPECT_EQ(w.lblLastNumber->text(), "");
        EXPECT_EQ(w.grdTable->Rows(), 1);
        w.cmdClose->click();
    });
}

TEST_F(DbFileNumbers, EachDisplayTypeListsAtOnceOrOnEnter)
{
    struct Case { int display; const char *typed; bool searchable; QStringList sent; QStringList listed; };
    // Typed text goes out in capitals: "xr-000" is sent as "XR-000", which matches the start of
    // XR-0002 but not of XR-0010. Display type 1 lists in ascending order, the reverse of the
    // opening list.
    const Case cases[] = {
        {1, "", false, {"1:"}, {"XR-0002", "XR-0010"}},
        {2, "xr-000", true, {"2:XR-000"}, {"XR-0002"}},
        {3, "merc", true, {"3:MERC"}, {"XR-0010"}},
        {3, "ramos, a", true, {"3:RAMOS, A"}, {"XR-0002"}},
        {2, "ZZ", true, {"2:ZZ"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.display).arg(c.typed).toStdString());
        open([&](frmFileNumbers &w) {
            // Drops the list call made by opening, so that lists() holds just what the chosen
            // display type causes.
            db().clearCalls();
            w.cmbDisplay->setCurrentIndex(c.display);
            EXPECT_EQ(w.txtSearch->isEnabled(), c.searchable);
            if (c.searchable) {
                EXPECT_TRUE(lists().isEmpty());     // a search waits for Enter
                w.txtSearch->clear();
                QTest::keyClicks(w.txtSearch, QLatin1String(c.typed));
                QTest::keyClick(w.txtSearch, Qt::Key_Return);
            }
            EXPECT_EQ(lists(), c.sent);
            EXPECT_EQ(numbers(w), c.listed);
            w.cmdClose->click();
        });
    }
}
