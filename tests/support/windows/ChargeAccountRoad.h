#pragma once
// The charge account as the clerk opens it: "&Receivable Entry" on the main window, the patient
// searched for and the account double-clicked in the list. The entry closes over the list, which
// the clerk closes afterwards.

#include "requests/receivable/frmReceivableEntry.h"
#include "requests/receivable/frmReceivableSearch.h"
#include "shell/MainPanels.h"
#include "support/windows/DemoProgram.h"

#include <QPushButton>

class DbChargeAccountRoad : public DbDemoProgram
{
public:
    // `search` typed in the list (its letters become capitals), the row of `idNum` double-clicked;
    // `entry` runs while the entry window is shown.
    void openChargeAccount(const QString &search, const QString &idNum,
                           const std::function<void(frmReceivableEntry &)> &entry)
    {
        frame().windows.onShow<frmReceivableSearch>([&](frmReceivableSearch &list) {
            ASSERT_NO_FATAL_FAILURE(activate(list));
            typeInto(list.txtSearch, search);
            EXPECT_EQ(list.txtSearch->text(), search.toUpper()) << "typed letters become capitals";
            QTest::keyClick(list.txtSearch, Qt::Key_Return);
            const int row = rowOf(*list.grdTable, 2, idNum);
            ASSERT_GT(row, 0) << rowsShown(*list.grdTable);
            frame().windows.onShow<frmReceivableEntry>([&](frmReceivableEntry &w) {
                ASSERT_NO_FATAL_FAILURE(activate(w));
                ASSERT_EQ(w.txtOPDNo->text(), idNum);
                entry(w);
            });
            clickRow(*list.grdTable, row, true);
            frame().windows.verify();
            EXPECT_TRUE(list.isVisible()) << "the entry closes over the list";
            press(list.cmdClose);
        });
        press(ui::form<frmMain>().Panels->cmdReceivableEntry);
        frame().windows.verify();
    }
};
