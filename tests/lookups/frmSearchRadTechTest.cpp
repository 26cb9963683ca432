/*
 * Runs the pick list of radiographers, both on its own and opened from the film inventory. The
 * caller puts a search text and an indicator into the shared window before showing it; the chosen
 * code and name are then written into the window that the indicator stands for. The tests act on
 * the list while it is shown and read the target window after it has closed.
 */
#include "lookups/frmSearchRadTech.h"
#include "films/frmFilmInventory.h"
#include "films/frmFilmsReleased.h"
#include "results/entry/frmResultEntry.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include "platform/ui/FlexGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Radiographers AQUINO (T1) and O'BRIEN ("T2 ", a code with a trailing blank), and an employee
// without the mark who shares AQUINO's name.
class DbRadiographers : public DbSessionTest
{
protected:
    DbRadiographers()
    {
        const struct { const char *code, *last, *mark; } employees[] = {
            {"T1", "AQUINO", "Y"}, {"T2 ", "O'BRIEN", "Y"}, {"E9", "AQUINO", ""}};
        // An empty mark is stored as NULL, so E9 differs from T1 in the mark and the code but has
        // the same name.
        for (const auto &e : employees)
            insert("password.tbPasswordMain", {{"EmployeeID", e.code}, {"LastName", e.last}, {"FirstName", "ANA"},
                                               {"RadTech", *e.mark ? QVariant(e.mark) : QVariant()}});
        db().setRecordCalls(true);
    }
    ~DbRadiographers() override { ui::windows().clear(); }

    // Text and indicator must be in place before the window is shown, because the opening search
    // already uses the text.
    void open(const QString &text, const QString &indicator, const std::function<void(frmSearchRadTech &)> &act)
    {
        auto &pick = ui::form<frmSearchRadTech>();
        pick.SearchText = text;
        pick.lblIndicator->setText(indicator);
        frame().windows.onShow<frmSearchRadTech>(act);
        ui::showModal(pick);
    }
    // Codes are compared as they stand in column 1, so the blank at the end of "T2 " must survive
    // the listing.
    static QStringList codes(const frmSearchRadTech &w)
    {
        QStringList listed;
        for (int row = 1; row < w.grdSelect->Rows(); ++row)
            listed << w.grdSelect->TextMatrix(row, 1);
        return listed;
    }
};

TEST_F(DbRadiographers, OnlyMarkedEmployeesAreListed)
{
    open("", "", [this](frmSearchRadTech &w) {
        // Opening with no text still runs a search, which lists both marked employees.
        EXPECT_EQ(db().calls().back().arguments, (std::vector<QVariant>{""}));
        EXPECT_EQ(codes(w), (QStringList{"T1", "T2 "}));
        EXPECT_EQ(w.lblTotal->text(), "Total Records Listed :  2");
        EXPECT_EQ(w.grdSelect->TextMatrix(0, 2), " Name ");
        // The match ignores case, and the apostrophe is taken as part of the name.
        w.txtSearch->setText(QStringLiteral("o'b"));
        QTest::keyClick(w.txtSearch, Qt::Key_Return);
        EXPECT_EQ(codes(w), QStringList{"T2 "});
        EXPECT_EQ(w.lblTotal->text(), "Total Records Listed :  1");
        // A miss keeps the list and its total.
        w.txtSearch->setText(QStringLiteral("NOBODY"));
        w.cmdSearch->click();
        EXPECT_EQ(codes(w), QStringList{"T2 "});
        EXPECT_EQ(w.lblTotal->text(), "Total Records Listed :  1");
        w.cmdClose->click();
    });
}

// The indicator names the window the pick lands in; the code goes untrimmed.
TEST_F(DbRadiographers, ThePickLandsInTheWindowTheIndicatorNames)
{
    // `landed` reads the code and name from the target window once the list has closed. The two
    // film windows also keep the code in `RadTech`, which must agree with the box. An empty
    // indicator leads to the film inventory.
    const struct { const char *indicator; std::function<std::pair<QString, QString>()> landed; } cases[] = {
        {"frmResultEntry",
         [] {
             auto &w = ui::form<frmResultEntry>();
             return std::pair{w.txtRadTechID->text(), w.txtRadTech->text()};
         }},
        {"frmFilmsReleased",
         [] {
             auto &w = ui::form<frmFilmsReleased>();
             EXPECT_EQ(w.RadTech, w.txtRadCode->text());
             return std::pair{w.txtRadCode->text(), w.lblRadTech->text()};
         }},
        {"",
         [] {
             auto &w = ui::form<frmFilmInventory>();
             EXPECT_EQ(w.RadTech, w.txtRadCode->text());
             return std::pair{w.txtRadCode->text(), w.lblRadTech->text()};
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.indicator);
        // New windows for each case, so that a value written by the previous one cannot satisfy
        // the check.
        ui::windows().clear();
        // "BRIEN" is found inside "O'BRIEN", which makes T2 the one row to pick.
        open("BRIEN", QString::fromLatin1(c.indicator), [](frmSearchRadTech &w) {
            w.grdSelect->setRow(1);
            QTest::keyClick(w.grdSelect->focusProxy(), Qt::Key_Return);
        });
        EXPECT_EQ(c.landed(), (std::pair<QString, QString>{"T2 ", "O'BRIEN, ANA"}));
        EXPECT_EQ(ui::form<frmSearchRadTech>().lblIndicator->text(), "");   // forgotten for the next use
    }
}

// Neither closing the list nor pressing Select with no rows may touch the code already in the
// inventory. Setting the box also sets `RadTech`, so both read "OLD" at the end.
TEST_F(DbRadiographers, CloseAndAnEmptyListWriteNothing)
{
    auto &inventory = ui::form<frmFilmInventory>();
    inventory.txtRadCode->setText(QStringLiteral("OLD"));
    open("T1", "", [](frmSearchRadTech &w) { w.cmdClose->click(); });
    open("NOBODY", "", [](frmSearchRadTech &w) {
        // A search without a match at opening has no earlier list to keep, so the total is 0.
        EXPECT_EQ(w.lblTotal->text(), "Total Records Listed :  0");
        w.cmdSelect->click();
        EXPECT_TRUE(w.isVisible());
        w.cmdClose->click();
    });
    EXPECT_EQ(inventory.txtRadCode->text(), "OLD");
    EXPECT_EQ(inventory.RadTech, "OLD");
}

// Enter in the film inventory's code box opens the list with the trimmed code; the pick comes
// back into that box.
TEST_F(DbRadiographers, TheFilmInventoryOpensTheListWithItsCode)
{
    auto &inventory = ui::form<frmFilmInventory>();
    // Registered before the key press that opens the list. The blanks around "AQU" are gone both
    // in the search box and in the bound argument.
    frame().windows.onShow<frmSearchRadTech>([this](frmSearchRadTech &w) {
        EXPECT_EQ(w.txtSearch->text(), "AQU");
        EXPECT_EQ(db().calls().back().arguments, (std::vector<QVariant>{"AQU"}));
        // The unmarked employee of the same name is not listed, so row 1 is T1.
        w.grdSelect->setRow(1);
        w.cmdSelect->click();
    });
    inventory.txtRadCode->setText(QStringLiteral(" AQU "));
    QTest::keyClick(inventory.txtRadCode, Qt::Key_Return);
    EXPECT_EQ(inventory.txtRadCode->text(), "T1");
    EXPECT_EQ(inventory.lblRadTech->text(), "AQUINO, ANA");
    EXPECT_EQ(inventory.RadTech, "T1");
}

} // namespace
