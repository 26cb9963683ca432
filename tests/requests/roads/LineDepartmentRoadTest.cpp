// The department cell of a priced exam line, as a clerk overtypes it: a line's department changes
// only by choosing the line again there, so an exam code is never left under a stocked department
// and posted to a stock card, nor a save refused over a department that goes back. F4 on the
// demo: VILLANUEVA, XR002 at 750.00.

#include "requests/inpatient/frmInPatient.h"

#include "platform/types/Money.h"
#include "support/windows/DemoProgram.h"

#include <QApplication>
#include <gtest/gtest.h>

using F = pricing::ChargeField;

namespace {

const QDateTime LineDepartmentMorning(QDate(2026, 12, 16), QTime(10, 0));

class DbLineDepartmentRoad : public DbDemoProgram
{
protected:
    static QStringList lineShown(frmInPatient &w, int row)
    {
        QStringList cells;
        for (int col = 0; col < w.grdTable->Cols(); ++col)
            cells << w.grdTable->TextMatrix(row, col);
        return cells;
    }
};

TEST_F(DbLineDepartmentRoad, AnExamLineIsNeverMadeASupplyByItsDepartmentCell)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    const qint64 lastCharge =
        db().query("SELECT COALESCE(MAX(ChargeID), 0) AS n FROM billing.tbPatientCharges").integer(0, "n");
    const qint64 lastCard =
        db().query("SELECT COALESCE(MAX(StockCardID), 0) AS n FROM inventory.tbInvStockCard").integer(0, "n");
    pressAt<frmInPatient>(LineDepartmentMorning, Qt::Key_F4, [&](frmInPatient &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        typeInto(w.txtSname, QStringLiteral("VILLANUEVA"));
        QTest::keyClick(w.txtSname, Qt::Key_Return);
        ASSERT_EQ(w.txtAdmNo->text(), "2400501");
        typeWhereFocused(QStringLiteral("XR"));
        typeWhereFocused(QStringLiteral("XR002"));
        ASSERT_EQ(cell(w, 1, F::Price), "750.00") << rowsShown(*w.grdTable);
        typeWhereFocused(QString());
        typeWhereFocused(QString());
        ASSERT_EQ(cell(w, 1, F::Amount), "750.00") << rowsShown(*w.grdTable);
        const QStringList priced = lineShown(w, 1);
        const int department = w.engine().layout().column(F::Department);

        struct Case
        {
            const char *name;
            std::function<void()> act;
        };
        const Case cases[] = {
            // A stocked department that holds no item XR002, nor could: "Invalid Code".
            {"C2 and Enter",
             [] {
                 frame().messages.expect(QStringLiteral("Invalid Code"));
                 typeWhereFocused(QStringLiteral("C2"));
             }},
            {"the supply room and Enter",
             [] {
                 frame().messages.expect(QStringLiteral("Invalid Code"));
                 typeWhereFocused(QStringLiteral("SP"));
             }},
            // Typed over and left without Enter: the department as it was.
            {"C2 typed, another cell clicked",
             [&w] {
                 QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("C2"));
                 clickCell(*w.grdTable, 1, w.engine().layout().column(F::Description));
             }},
            {"Delete, another cell clicked",
             [&w] {
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
                 clickCell(*w.grdTable, 1, w.engine().layout().column(F::Description));
             }},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            clickCell(*w.grdTable, 1, w.engine().layout().column(F::Description));
            clickCell(*w.grdTable, 1, department);
            ASSERT_EQ(QApplication::focusWidget(), w.txtEntry) << focusName();
            c.act();
            frame().messages.verify();
            EXPECT_EQ(lineShown(w, 1), priced) << rowsShown(*w.grdTable);
        }
        // C2 typed and Save pressed without Enter: the save ends the cell as its Enter does, which
        // refuses C2 and leaves the line as it was, and stops there; Save again stores XR002 of
        // the department as it was.
        clickCell(*w.grdTable, 1, w.engine().layout().column(F::Description));
        clickCell(*w.grdTable, 1, department);
        ASSERT_EQ(QApplication::focusWidget(), w.txtEntry) << focusName();
        QTest::keyClicks(w.txtEntry, QStringLiteral("C2"));
        ASSERT_EQ(cell(w, 1, F::Department), "C2");
        frame().messages.expect(QStringLiteral("Invalid Code"));
        press(w.cmdSave);
        frame().messages.verify();
        ASSERT_TRUE(w.isVisible()) << "the save stops at the refused department";
        EXPECT_EQ(lineShown(w, 1), priced) << rowsShown(*w.grdTable);
        press(w.cmdSave);
        EXPECT_FALSE(w.isVisible()) << rowsShown(*w.grdTable);
    });
    // XR002 is charged as the exam it is, at its price; nothing went to a stock card.
    const db::Recordset charges = db().query(
        "SELECT ItemID, Amount FROM billing.tbPatientCharges WHERE ChargeID > :last", {{":last", lastCharge}});
    ASSERT_EQ(charges.count(), 1);
    EXPECT_EQ(charges.text(0, "ItemID"), "XR002");
    EXPECT_EQ(charges.money(0, "Amount"), Money::fromCents(75000));
    EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM inventory.tbInvStockCard WHERE StockCardID > :last",
                         {{":last", lastCard}})
                  .integer(0, "n"),
              0);
}

} // namespace
