// File > "Consolidated Patient Search" on the demo: today's emergency-room requests of BAUTISTA
// (STAT, 1234.50) and NAVARRO, both admitted afterwards.
#include "lookups/frmAdmittedER.h"
#include "support/windows/DemoProgram.h"
#include "support/windows/MenuClicks.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class DbConsolidatedSearchRoad : public DbDemoProgram
{
};

TEST_F(DbConsolidatedSearchRoad, TodaysEmergencyRequestsOfTheAdmittedPatients)
{
    // The helper's own assertions end only the helper; the wrapper ends the test too, so no menu
    // is clicked in a program that did not start.
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    // The program's server clock is the demo's.
    core::db().setFixedNow(db().serverNow());
    // Registered ahead of the menu click that opens the window. The checks run in here while the
    // window is open, and closing it at the end lets the click return.
    frame().windows.onShow<frmAdmittedER>([](frmAdmittedER &w) {
        QStringList patients;
        const QTreeWidgetItem *bautista = nullptr;
        for (int row = 0; row < w.lvwRequest->topLevelItemCount(); ++row) {
            const QTreeWidgetItem *line = w.lvwRequest->topLevelItem(row);
            patients << line->text(0);
            if (line->text(0).startsWith(QStringLiteral("BAUTISTA")))
                bautista = line;
        }
        EXPECT_EQ(patients.size(), 2) << patients.join(" | ").toStdString();
        EXPECT_EQ(patients.filter(QStringLiteral("NAVARRO")).size(), 1) << patients.join(" | ").toStdString();
        ASSERT_NE(bautista, nullptr) << patients.join(" | ").toStdString();
        // Gathers the whole line, so the checks for price and STAT do not depend on which column
        // shows them.
        QStringList cells;
        for (int col = 0; col < w.lvwRequest->columnCount(); ++col)
            cells << bautista->text(col);
        EXPECT_TRUE(cells.contains(QStringLiteral("1234.50"))) << cells.join(" | ").toStdString();
        EXPECT_TRUE(cells.contains(QStringLiteral("STAT"))) << cells.join(" | ").toStdString();
        w.close();
    });
    frmMain &main = ui::form<frmMain>();
    // Takes the road a user takes, through the File menu of the main window, rather than opening
    // the form directly.
    ASSERT_NO_FATAL_FAILURE(clickMenuItem(main, main.mnuFileMaintanance, main.mnuConsolidated));
    frame().windows.verify();
}

} // namespace
