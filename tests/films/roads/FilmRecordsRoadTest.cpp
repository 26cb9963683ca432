// The film records of the demo as the administrator walks them: "Film Inventory" on the main
// window, RAMOS found in "Requests Master File" and her SKULL APL XR-240002 chosen, its used and
// spoiled films shown, the radiographer changed through "Search Radiographer" and saved; then her
// released XR-240006 opened from the worklist and its "Films Released" shown: received by ANA
// RAMOS, its release time locked (in CT her CT-240002 shows its three dry films). "Film Adjustment" opens her chest film's films used with the
// stored counts (Yes) or her skull series' spoiled films (No); a count changed is saved.
#include "films/frmFilmInventory.h"
#include "films/frmFilmsReleased.h"
#include "films/frmFilmsUsedEntry.h"
#include "films/frmFilmsWasteEntry.h"
#include "lookups/frmRequestFile.h"
#include "lookups/frmRequestMaster.h"
#include "lookups/frmSearchRadTech.h"
#include "shell/MainPanels.h"
#include "support/windows/DemoProgram.h"
#include "support/windows/WorklistLineOpening.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QTimeEdit>
#include <gtest/gtest.h>

namespace {

// Helpers for walks that start at the main window. pickRamosRequest opens nothing by itself: it
// queues what the user will do in the two pick lists, and the test then queues the window that
// follows before it presses the button that sets the whole chain going.
class DbFilmRecordsRoad : public DbDemoProgram
{
protected:
    // "RAM" and Enter in the patients' list, RAMOS chosen; then her request of that number.
    static void pickRamosRequest(const QString &request)
    {
        frame().windows.onShow<frmRequestMaster>([](frmRequestMaster &w) {
            typeInto(w.txtSearch, QStringLiteral("RAM"));
            QTest::keyClick(w.txtSearch, Qt::Key_Return);
            // A fatal check inside a callback leaves just that callback, so without the patient in
            // the list the Select button is not pressed.
            ASSERT_GE(w.grdTable->Rows(), 2);
            // rowsShown puts the grid rows on separate lines, so section 1 is the first row below
            // the heading, the one clicked next.
            ASSERT_TRUE(QString::fromStdString(rowsShown(*w.grdTable)).section('\n', 1, 1).contains(QStringLiteral("RAMOS")))
                << rowsShown(*w.grdTable);
            clickRow(*w.grdTable, 1);
            press(w.cmdSelect);
        });
        // The request is captured by value because the callback runs after this function has
        // returned, when the parameter may no longer exist.
        frame().windows.onShow<frmRequestFile>([request](frmRequestFile &w) {
            ASSERT_NO_FATAL_FAILURE(clickRowShowing(*w.grdTable, request));
            press(w.cmdSelect);
        });
    }
    // The size rows of a film window's grid, "description used spoiled" each.
    template<class W>
    static QStringList counts(W &w)
    {
        QStringList rows;
        // Starts below the heading and drops the sizes where both the used and the spoiled count
        // read "0". One 10x12 used and one spoiled gives a row ending in " 1 1", so the size of
        // the list tells how many sizes have a count.
        for (int row = 1; row < w.grdTable->Rows(); ++row)
            if (w.grdTable->TextMatrix(row, 2) != "0" || w.grdTable->TextMatrix(row, 3) != "0")
                rows << w.grdTable->TextMatrix(row, 1).trimmed() + " " + w.grdTable->TextMatrix(row, 2) + " "
                            + w.grdTable->TextMatrix(row, 3);
        return rows;
    }
};

TEST_F(DbFilmRecordsRoad, TheSkullSeriesFilmsShownAndItsRadiographerChanged)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    // Reads the stored row straight from the database, independently of the windows. Unless
    // exactly one row matches it answers the number of rows, so a missing or duplicated record
    // shows up in the comparison as "0 rows" or "2 rows".
    const auto waste = [this] {
        const db::Recordset rs = db().query("SELECT RadTech, WasteFilm2, Remarks, Location FROM radiology.tbRadioFilmsWaste "
                                            "WHERE Gtype = '1' AND RequestNum = 'XR-240002'");
        return rs.count() == 1 ? rs.text(0, "RadTech") + " " + rs.text(0, "WasteFilm2") + " " + rs.text(0, "Remarks") + " "
                                     + rs.text(0, "Location")
                               : QString::number(rs.count()) + " rows";
    };
    // Pins the starting radiographer; without this the later check for 4002 could pass although
    // nothing had been changed.
    ASSERT_EQ(waste(), "4001 1 FOGGED QC");

    ASSERT_NO_FATAL_FAILURE(pickRamosRequest(QStringLiteral("XR-240002")));
    frame().windows.onShow<frmFilmInventory>([&](frmFilmInventory &w) {
        EXPECT_EQ(w.windowTitle(), "Film Inventory ");
        EXPECT_EQ(w.lblRequest->text(), "XR-240002");
        EXPECT_EQ(w.lblLastName->text(), "RAMOS");
        EXPECT_EQ(w.lblExam->text(), "SKULL APL");
        EXPECT_EQ(counts(w).size(), 1) << counts(w).join(" | ").toStdString();
        // Looks for "10" and the closing counts rather than the whole text, so the check does not
        // depend on how the size is spelled in full.
        EXPECT_TRUE(counts(w).value(0).contains(QStringLiteral("10")) && counts(w).value(0).endsWith(" 1 1"))
            << counts(w).join(" | ").toStdString() << ": one 10x12 used, one spoiled";
        EXPECT_EQ(w.txtRemarks->text(), "FOGGED");
        EXPECT_EQ(w.txtRadCode->text(), "4001");
        EXPECT_TRUE(w.optLocation[0]->isChecked()) << "QC - Quality Control";
        EXPECT_EQ(w.dtDateDone->date(), QDate(2026, 12, 1));
        EXPECT_EQ(w.dtTimeDone->time(), QTime(9, 30));

        // Enter in the radiographer's box: both radiographers listed; Grace O'Brien chosen.
        frame().windows.onShow<frmSearchRadTech>([](frmSearchRadTech &pick) {
            EXPECT_EQ(pick.windowTitle(), "Search Radiographer");
            // Empties the box of whatever it was opened with, so that the search can list both
            // radiographers and not only matches for that text.
            QTest::keyClick(pick.txtSearch, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(pick.txtSearch, Qt::Key_Backspace);
            press(pick.cmdSearch);
            // Row 0 is the heading, hence a row above 0 is what counts as found.
            EXPECT_GT(rowOf(*pick.grdSelect, 1, QStringLiteral("4001")), 0) << rowsShown(*pick.grdSelect);
            const int row = rowOf(*pick.grdSelect, 1, QStringLiteral("4002"));
            ASSERT_GT(row, 0) << rowsShown(*pick.grdSelect);
            EXPECT_TRUE(pick.grdSelect->TextMatrix(row, 2).contains(QStringLiteral("O'BRIEN"), Qt::CaseInsensitive))
                << pick.grdSelect->TextMatrix(row, 2).toStdString();
            // No Select button follows: this click has to choose the row and close the list.
            clickRow(*pick.grdSelect, row, true);
        });
        // "4" is the beginning of both codes and equal to neither, so Enter has to bring up the
        // list. The list opens and closes within the key press, which is why the chosen code can
        // be checked directly after it.
        typeInto(w.txtRadCode, QStringLiteral("4"));
        QTest::keyClick(w.txtRadCode, Qt::Key_Return);
        EXPECT_EQ(w.txtRadCode->text(), "4002");
        EXPECT_TRUE(w.lblRadTech->text().contains(QStringLiteral("O'Brien"), Qt::CaseInsensitive))
            << w.lblRadTech->text().toStdString();
        press(w.cmdSave);
    });
    // The patient list, the request list and the inventory window all run inside this press, in
    // the order they were queued.
    press(ui::form<frmMain>().Panels->btnWaste);
    // Checks inside a callback cannot fail if its window did not open, so the windows are verified
    // right after the press.
    frame().windows.verify();
    // Only the radiographer differs from the row read at the start; the spoiled count, the remark
    // and the location must survive the save.
    EXPECT_EQ(waste(), "4002 1 FOGGED QC");

    // The next opening shows what was saved.
    ASSERT_NO_FATAL_FAILURE(pickRamosRequest(QStringLiteral("XR-240002")));
    frame().windows.onShow<frmFilmInventory>([](frmFilmInventory &w) {
        EXPECT_EQ(w.txtRadCode->text(), "4002");
        press(w.cmdClose);
    });
    press(ui::form<frmMain>().Panels->btnWaste);
    frame().windows.verify();

    // In CT, her CT-240002 used three dry films.
    ASSERT_NO_FATAL_FAILURE(switchDepartment(QStringLiteral("CT")));
    ASSERT_NO_FATAL_FAILURE(pickRamosRequest(QStringLiteral("CT-240002")));
    frame().windows.onShow<frmFilmInventory>([](frmFilmInventory &w) {
        EXPECT_EQ(w.lblRequest->text(), "CT-240002");
        // Row 1 is the first film size and column 2 its used count.
        EXPECT_EQ(w.grdTable->TextMatrix(1, 2), "3") << counts(w).join(" | ").toStdString();
        press(w.cmdClose);
    });
    press(ui::form<frmMain>().Panels->btnWaste);
    frame().windows.verify();
}

TEST_F(DbFilmRecordsRoad, TheReleasedResultNamesWhoReceivedItAndLocksItsTime)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    // A QPointer turns null if the window is destroyed, so the assertion below stops the test
    // before the button is reached through a dead pointer.
    const QPointer<frmResultEntry> result = openLineFromTheWorklist(QStringLiteral("XR-240006"));
    ASSERT_TRUE(result);
    frame().windows.onShow<frmFilmsReleased>([](frmFilmsReleased &w) {
        EXPECT_EQ(w.lblRequest->text(), "XR-240006");
        EXPECT_EQ(w.lblLastName->text(), "RAMOS");
        EXPECT_EQ(w.txtReceivedBy->text(), "ANA RAMOS");
        EXPECT_TRUE(w.chkFilmResult->isChecked());
        EXPECT_FALSE(w.chkFilmOnly->isChecked());
        EXPECT_FALSE(w.chkResultOnly->isChecked());
        // Joins the two editors into one moment, so that a wrong date or a wrong time fails the
        // same comparison.
        EXPECT_EQ(QDateTime(w.dtFilmsDate->date(), w.dtFilmsTime->time()), QDateTime(QDate(2026, 12, 3), QTime(10, 15)));
        EXPECT_FALSE(w.dtFilmsDate->isEnabled());
        EXPECT_FALSE(w.dtFilmsTime->isEnabled());
        press(w.cmdClose);
    });
    // The button sits on the result window, not on the main window, so that window must still be
    // open here.
    press(result->cmdFilmsReleased);
    frame().windows.verify();
}

TEST_F(DbFilmRecordsRoad, FilmAdjustmentShowsTheStoredCountsAndSavesAChange)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    // Takes the type both entry windows can be passed as, so that one helper reads the used and
    // the spoiled counts. The heading is skipped: index 0 is row 1, and index 4 is row 5.
    const auto column = [](const films::FilmCountWindow &w) {
        QStringList texts;
        for (int row = 1; row < w.grdTable->Rows(); ++row)
            texts << w.grdTable->TextMatrix(row, 2);
        return texts;
    };
    // Reads three of the stored counts, with a null counted as 0. Film1 and Film5 are the columns
    // behind rows 1 and 5 of the window, and Film2 is there to show that a size without films
    // stays at 0.
    const auto used = [this] {
        const db::Recordset rs = db().query("SELECT COALESCE(Film1, 0) AS Film1, COALESCE(Film2, 0) AS Film2, COALESCE(Film5, 0) AS Film5 "
                                            "FROM radiology.tbRadioFilmsUsed "
                                            "WHERE Gtype = '1' AND RequestNum = 'XR-240001'");
        return rs.text(0, "Film1") + " " + rs.text(0, "Film2") + " " + rs.text(0, "Film5");
    };
    ASSERT_EQ(used().toStdString(), "2 0 1");

    // Yes: the chest film's films used, two 8x10 and one 14x17; the 8x10 typed over with 3.
    ASSERT_NO_FATAL_FAILURE(pickRamosRequest(QStringLiteral("XR-240001")));
    // The answer decides which window opens, films used for Yes and spoiled films for No, so it is
    // queued before the button is pressed.
    frame().messages.expect(QStringLiteral("Adjust Films Used?"), ui::Answer::Yes);
    frame().windows.onShow<frmFilmsUsedEntry>([&](frmFilmsUsedEntry &w) {
        // The typing below goes to the widget that has the focus, so the window has to be active
        // first.
        ASSERT_NO_FATAL_FAILURE(activate(w));
        EXPECT_EQ(w.windowTitle(), "Films Used Editing");
        EXPECT_EQ(w.lblRequest->text(), "XR-240001");
        EXPECT_EQ(w.lblExam->text(), "CHEST PA");
        EXPECT_EQ(column(w), (QStringList{"2", "0", "0", "0", "1", "0", "0", "0"}));
        EXPECT_TRUE(w.grdTable->TextMatrix(1, 1).contains(QStringLiteral("8")) && w.grdTable->TextMatrix(5, 1).contains(QStringLiteral("14")))
            << w.grdTable->TextMatrix(1, 1).toStdString() << " / " << w.grdTable->TextMatrix(5, 1).toStdString();
        // The click must move the focus to this cell's entry; the 3 then replaces the 2 instead of
        // being added to it.
        clickCell(*w.grdTable, 1, 2);
        typeWhereFocused(QStringLiteral("3"));
        EXPECT_EQ(w.grdTable->TextMatrix(1, 2), "3");
        press(w.cmdSave);
    });
    press(ui::form<frmMain>().Panels->btnAdjust);
    frame().windows.verify();
    frame().messages.verify();
    // The first count goes from 2 to 3, and the other two must come through the save unchanged.
    EXPECT_EQ(used().toStdString(), "3 0 1");

    // No: the skull series' spoiled films, one 10x12.
    ASSERT_NO_FATAL_FAILURE(pickRamosRequest(QStringLiteral("XR-240002")));
    frame().messages.expect(QStringLiteral("Adjust Films Used?"), ui::Answer::No);
    frame().windows.onShow<frmFilmsWasteEntry>([&](frmFilmsWasteEntry &w) {
        EXPECT_EQ(w.lblRequest->text(), "XR-240002");
        EXPECT_EQ(column(w), (QStringList{"0", "1", "0", "0", "0", "0", "0", "0"}));
        // Closed without saving, as the spoiled counts are just looked at here.
        press(w.cmdClose);
    });
    press(ui::form<frmMain>().Panels->btnAdjust);
    frame().windows.verify();
    frame().messages.verify();
}

} // namespace
