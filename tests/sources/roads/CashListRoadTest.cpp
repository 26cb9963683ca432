// "List of Cash Patient" on the demo, from the Request menu in X-ray: the department's paid cash
// items under their O.R. numbers, found by an O.R. number or the name's beginning and Enter.
// SALAZAR's OR-0051201 holds two X-rays, TOLENTINO's OR-0051202 and VILLANUEVA's OR-0051203 one
// each; MERCADO's OR-0051204 is a CT receipt and not X-ray's.

#include "sources/frmCashList.h"

#include "support/windows/DemoProgram.h"

#include <gtest/gtest.h>

namespace {

class DbCashListRoad : public DbDemoProgram
{
protected:
    // The lines listed: O.R. number, patient, item, amount.
    static QStringList listed(frmCashList &w)
    {
        QStringList out;
        FlexGrid &g = *w.grdResult;
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            if (!g.TextMatrix(r, 1).isEmpty())
                out << QStringList{g.TextMatrix(r, 1), g.TextMatrix(r, 2), g.TextMatrix(r, 3), g.TextMatrix(r, 5)}.join('|');
        out.sort();
        return out;
    }
};

TEST_F(DbCashListRoad, TheDepartmentsReceiptsByNumberAndByName)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    ASSERT_EQ(core::state().department.CurrentRevenueID, "XR");
    frame().windows.onShow<frmCashList>([](frmCashList &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        EXPECT_EQ(w.windowTitle(), "List of Cash Patient");
        // At its opening it lists every paid item of the department.
        QStringList numbers;
        for (const QString &line : listed(w))
            if (line.startsWith("OR-00512"))
                numbers << line.section('|', 0, 0);
        EXPECT_EQ(numbers, QStringList({"OR-0051201", "OR-0051201", "OR-0051202", "OR-0051203"})) << rowsShown(*w.grdResult);
        // An O.R. number and Enter.
        typeInto(w.txtSearch, QStringLiteral("OR-0051202"));
        QTest::keyClick(w.txtSearch, Qt::Key_Return);
        EXPECT_EQ(listed(w), QStringList({"OR-0051202|TOLENTINO, ROBERTO SALVADOR|XR002|650.00"})) << rowsShown(*w.grdResult);
        // The beginning of a name and Enter.
        typeInto(w.txtSearch, QStringLiteral("SALA"));
        QTest::keyClick(w.txtSearch, Qt::Key_Return);
        const QStringList salazar = listed(w);
        ASSERT_EQ(salazar.size(), 2) << rowsShown(*w.grdResult);
        for (const QString &line : salazar)
            EXPECT_TRUE(line.startsWith("OR-0051201|SALAZAR, MARIO DIAZ|")) << line.toStdString();
        // MERCADO's receipt is CT's.
        typeInto(w.txtSearch, QStringLiteral("OR-0051204"));
        QTest::keyClick(w.txtSearch, Qt::Key_Return);
        EXPECT_EQ(listed(w), QStringList()) << rowsShown(*w.grdResult);
        w.close();
    });
    ui::form<frmMain>().mnuCashList->trigger();
    frame().windows.verify();
}

} // namespace
