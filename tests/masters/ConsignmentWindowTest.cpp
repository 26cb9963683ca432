/*
 * Exercises the two windows that add consignment items, the department's frmInvConsign and the
 * laboratory's frmCathLabCon, against a database filled anew for each test. open() registers an
 * action and shows the window modally; the action types into Text1 and Text2, clicks cmdSave,
 * compares the grid and closes the window. stored() then reads the table itself, so what is
 * displayed and what is saved are checked separately. The add tests run lists of AddCase entries
 * and put the table back to its starting rows before each one.
 */
#include "masters/frmCathLabCon.h"
#include "masters/frmInvConsign.h"
#include "core/State.h"
#include "platform/errors/ErrorReport.h"
#include "support/AdministratorLogIn.h"
#include "support/RefusedWrites.h"
#include "support/SessionDatabase.h"
#include "support/Staff.h"
#include "support/TestFrame.h"

#include "platform/ui/FlexGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The department's list holds the contrast syringes; the laboratory's the guide wires (an item
// of the inventory) and a sheath the inventory does not know. E1 is logged in; A1 is an
// administrator.
class DbConsignmentWindows : public DbSessionTest
{
protected:
    DbConsignmentWindows()
    {
        staff::addEmployee(db(), "E1", "pw", "IMG");
        staff::addEmployee(db(), "A1", "pw", "IMG");
        staff::grantRight(db(), "A1", "A");
        insert("inventory.tbInvMaster", {{"ItemID", "59001"}, {"ItemName", "GUIDE WIRE 0.035"}, {"Unrestricted", "0"}});
        // In the inventory but on neither list, so the laboratory's tests can add it and see its
        // name appear in the grid.
        insert("inventory.tbInvMaster", {{"ItemID", "59009"}, {"ItemName", "BALLOON CATHETER"}, {"Unrestricted", "0"}});
        insert("radiology.tbInvConsignList", {{"ItemCode", "40002"}, {"Description", "Contrast syringe"}});
        insert("radiology.tbInvCathLabConsignList", {{"ItemCode", "59001"}, {"Supplier", "CARDIO CORP."}, {"Userid", "1001"}});
        // 59002 is deliberately not put into the inventory; it is the sheath that must be listed
        // without a name.
        insert("radiology.tbInvCathLabConsignList", {{"ItemCode", "59002"}, {"Supplier", "CARDIO CORP."}, {"Userid", "1001"}});
        core::State &s = core::state();
        s.session.CurrentUser.employeecode = "E1";
        s.session.UserEmployeeCode = "E1";
    }
    // Runs before the base class is torn down, so the windows are cleared while the session's
    // database still exists. It also keeps typed text from reaching the next test.
    ~DbConsignmentWindows() override { ui::windows().clear(); }

    template <class W> void open(const std::function<void(W &)> &act)
    {
        auto &w = ui::form<W>();
        frame().windows.onShow<W>(act);
        ui::showModal(w);
    }
    // The grid's rows, cells joined by "|", the header row first.
    static QStringList grid(const ConsignmentWindow &w)
    {
        QStringList rows;
        for (int row = 0; row < w.grdDetails->Rows(); ++row) {
            QStringList cells;
            // Starts at column 1, so column 0 is left out of the joined text; its width is checked
            // separately.
            for (int col = 1; col < w.grdDetails->Cols(); ++col)
                cells << w.grdDetails->TextMatrix(row, col);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
    QStringList stored(bool cathLab)
    {
        // Sorted by code, so the result can be compared with a fixed list whatever the order of
        // insertion.
        const db::Recordset rs = db().query(cathLab ? "SELECT ItemCode, Supplier, Userid FROM radiology.tbInvCathLabConsignList ORDER BY ItemCode"
                                                    : "SELECT ItemCode, Description FROM radiology.tbInvConsignList ORDER BY ItemCode");
        QStringList rows;
        for (int i = 0; i < rs.count(); ++i) {
            QStringList cells;
            for (int k = 0; k < int(rs.columns().size()); ++k)
                cells << rs.text(i, k);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
};

// What one "ADD ITEM" does in either window.
struct AddCase
{
    const char *name;
    const char *code, *second;
    // Runs just before the click on cmdSave and announces the message, or answers the
    // administrator log-in, that the click will bring up.
    std::function<void()> expect;
    QStringList stored;            // the list afterwards
    // Read only by the laboratory's test, whose window empties its boxes after a successful add.
    // The department's test expects the text to stay in each case.
    bool boxesKept;
};

} // namespace

TEST_F(DbConsignmentWindows, EachWindowShowsItsList)
{
    open<frmInvConsign>([](frmInvConsign &w) {
        EXPECT_EQ(w.windowTitle(), "Inventory Add Consignment");
        EXPECT_EQ(grid(w), (QStringList{"ItemCode|Description", "40002|Contrast syringe"}));
        EXPECT_EQ(w.grdDetails->ColWidth(0), 2100);
        EXPECT_EQ(w.grdDetails->ColWidth(1), 3500);
        w.close();
    });
    open<frmCathLabCon>([](frmCathLabCon &w) {
        EXPECT_EQ(w.windowTitle(), "Add Consignment Items");
        // The sheath has no item in the inventory: listed without a name.
        EXPECT_EQ(grid(w), (QStringList{"Itemcode|Supplier|Description", "59001|CARDIO CORP.|GUIDE WIRE 0.035",
                                        "59002|CARDIO CORP.|"}));
        const int widths[] = {2100, 3500, 3500};
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ(w.grdDetails->ColWidth(col), widths[col]);
        w.close();
    });
    // With an empty table the grid is left with a single row, and even the heading "ItemCode" is
    // gone from it.
    db().execute("DELETE FROM radiology.tbInvConsignList");
    open<frmInvConsign>([](frmInvConsign &w) {
        EXPECT_EQ(w.grdDetails->Rows(), 1);
        EXPECT_EQ(w.grdDetails->TextMatrix(0, 1), "");
        w.close();
    });
}

TEST_F(DbConsignmentWindows, TheDepartmentsListAddsTheDescriptionAsTyped)
{
    const QStringList before{"40002|Contrast syringe"};
    const AddCase cases[] = {
        {"a new item", " 40001 ", " Surgical gauze ", [] { frame().messages.expect("Data Successfully Added."); },
         {"40001|Surgical gauze", "40002|Contrast syringe"}, true},
        {"an apostrophe", "40003", "Children's apron", [] { frame().messages.expect("Data Successfully Added."); },
         {"40002|Contrast syringe", "40003|Children's apron"}, true},
        {"a blank code", "   ", "ANY", [] {}, before, true},
        // The code is compared as it is stored, so blanks around it are no new item.
        {"a listed code with a blank", " 40002", "AGAIN", [] { frame().messages.expect("Format Already Exist."); },
         before, true},
        {"a refused administrator", "40001", "GAUZE", [] { answerAdministratorLogIn(false); }, before, true},
    };
    for (const AddCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves only the starting row, so an item added by one case cannot make the next one a
        // duplicate.
        db().execute("DELETE FROM radiology.tbInvConsignList WHERE ItemCode <> '40002'");
        // Reset along with the table, so that each case begins with the same log-in state.
        core::state().setup.SetupLoginID = false;
        open<frmInvConsign>([&](frmInvConsign &w) {
            w.Text1->setText(QLatin1String(c.code));
            w.Text2->setText(QLatin1String(c.second));
            c.expect();
            w.cmdSave->click();
            // mid(1) drops the heading row. The rest can be compared with c.stored directly,
            // because this window shows the same two columns that the table query returns. For "
            // 40001 " and " Surgical gauze " both give "40001|Surgical gauze", without the outer
            // blanks.
            EXPECT_EQ(grid(w).mid(1), c.stored);
            EXPECT_EQ(w.Text1->text(), QLatin1String(c.code));      // the boxes keep their text
            EXPECT_EQ(w.Text2->text(), QLatin1String(c.second));
            w.close();
        });
        // Read after the window has closed, to show that the table agrees with the grid.
        EXPECT_EQ(stored(false), c.stored);
    }
    // front() is the message of the first case, a successful add. The refusal of a listed code has
    // its title in capitals instead.
    EXPECT_EQ(frame().messages.shown().front().title, "Message");
}

TEST_F(DbConsignmentWindows, TheLaboratorysListAddsTheSupplierInCapitalsUnderTheLoggedInUser)
{
    const QStringList before{"59001|CARDIO CORP.|1001", "59002|CARDIO CORP.|1001"};
    const AddCase cases[] = {
        {"a new item", " 59009 ", " heartline medical ", [] { frame().messages.expect("Data Successfully Added."); },
         {"59001|CARDIO CORP.|1001", "59002|CARDIO CORP.|1001", "59009|HEARTLINE MEDICAL|E1"}, false},
        // Approved by A1, still recorded as added by E1.
        {"an approved administrator", "59009", "O'Neil & Sons",
         [] { answerAdministratorLogIn(true); frame().messages.expect("Data Successfully Added."); },
         {"59001|CARDIO CORP.|1001", "59002|CARDIO CORP.|1001", "59009|O'NEIL & SONS|E1"}, false},
        {"a listed code", "59001", "OTHER", [] { frame().messages.expect("Format Already Exist."); }, before, true},
        {"a refused administrator", "59009", "HEARTLINE", [] { answerAdministratorLogIn(false); }, before, true},
    };
    for (const AddCase &c : cases) {
        SCOPED_TRACE(c.name);
        // 59009 is the one code these cases add, so removing it restores the two starting rows.
        db().execute("DELETE FROM radiology.tbInvCathLabConsignList WHERE ItemCode = '59009'");
        core::state().setup.SetupLoginID = false;
        open<frmCathLabCon>([&](frmCathLabCon &w) {
            w.Text1->setText(QLatin1String(c.code));
            w.Text2->setText(QLatin1String(c.second));
            c.expect();
            w.cmdSave->click();
            // The boxes are emptied after an add and kept after a refusal, so that the user can
            // correct the entry.
            EXPECT_EQ(w.Text1->text(), c.boxesKept ? QLatin1String(c.code) : QString());
            EXPECT_EQ(w.Text2->text(), c.boxesKept ? QLatin1String(c.second) : QString());
            // Builds the expected row from the typed supplier: " heartline medical " gives
            // "59009|HEARTLINE MEDICAL|BALLOON CATHETER", with the name taken from the inventory.
            // The row must be there exactly when the boxes were emptied, since both mark a
            // successful add.
            EXPECT_EQ(grid(w).contains("59009|" + QString::fromLatin1(c.second).trimmed().toUpper() + "|BALLOON CATHETER"),
                      !c.boxesKept);
            w.close();
        });
        EXPECT_EQ(stored(true), c.stored);
    }
}

TEST_F(DbConsignmentWindows, TheDepartmentsLastCodeStaysAndIsRefusedTheSecondTime)
{
    open<frmInvConsign>([](frmInvConsign &w) {
        w.Text1->setText("40001");
        frame().messages.expect("Data Successfully Added.");
        w.cmdSave->click();
        frame().messages.expect("Format Already Exist.");
        // Nothing is typed between the clicks: the code left in the box is sent again and is now
        // on the list.
        w.cmdSave->click();
        w.close();
    });
    EXPECT_EQ(frame().messages.shown().back().title, "MESSAGE");
    EXPECT_EQ(frame().messages.shown().back().icon(), ui::Information);
    // One row for 40001 despite two clicks, saved with a blank description because Text2 was never
    // filled.
    EXPECT_EQ(stored(false), (QStringList{"40001|", "40002|Contrast syringe"}));
}

TEST_F(DbConsignmentWindows, AFailingInsertIsShownAndTheListStaysAsItWas)
{
    struct Case { const char *table; std::function<void()> act; };
    const Case cases[] = {
        {"tbInvConsignList",
         [this] {
             open<frmInvConsign>([](frmInvConsign &w) {
                 w.Text1->setText("40001");
                 w.cmdSave->click();
                 EXPECT_EQ(grid(w), (QStringList{"ItemCode|Description", "40002|Contrast syringe"}));
                 w.close();
             });
         }},
        {"tbInvCathLabConsignList",
         [this] {
             open<frmCathLabCon>([](frmCathLabCon &w) {
                 w.Text1->setText("59009");
                 w.Text2->setText("HEARTLINE");
                 w.cmdSave->click();
                 EXPECT_EQ(w.Text1->text(), "59009");             // kept for another try
                 // The heading and the two starting rows; the refused item was not added to the
                 // display.
                 EXPECT_EQ(grid(w).size(), 3);
                 w.close();
             });
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        // Makes inserts into this one table fail with the text "refused", which the window's
        // message must repeat below its own sentence.
        refuseWrites(database(), "radiology", QLatin1String(c.table), "INSERT");
        frame().messages.expect("The entry was not added.\n\nrefused");
        c.act();
        EXPECT_EQ(frame().messages.shown().back().style, ui::Ok | ui::Critical);
        EXPECT_EQ(frame().messages.shown().back().title, errors::ErrorTitle);
    }
    // Both tables are read once more at the end, to show that neither failed insert left a row
    // behind.
    EXPECT_EQ(stored(false), QStringList{"40002|Contrast syringe"});
    EXPECT_EQ(stored(true), (QStringList{"59001|CARDIO CORP.|1001", "59002|CARDIO CORP.|1001"}));
}
