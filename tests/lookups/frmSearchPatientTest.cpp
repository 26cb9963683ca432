/*
 * Runs the patient search window and the pick list it opens for text that is not a number, against
 * a few registered patients. `find` types into the search, presses Return and closes it, then
 * returns the window so that its boxes can be read. When the pick list is expected, its function
 * must be registered before `find`, because the list opens during that key press. Other tests show
 * the list directly, setting the option and search text that the search window would otherwise
 * supply.
 */
#include "lookups/clsAssessInfo.h"
#include "lookups/frmPatientListRad.h"
#include "lookups/frmSearchPatient.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include "platform/ui/FlexGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Two admissions of SANTOS and SANTIAGO (one without a clearance row), an out-patient.
class DbPatientSearch : public DbSessionTest
{
protected:
    // A1 gets a row in `tbPatient2` and A2 gets none, so picking A2 shows that the missing row
    // does not hide a registered patient.
    DbPatientSearch()
    {
        rows::addPatient(db(), {.hospNum = "H1", .lastName = "SANTOS", .firstName = "ANA", .middleName = "CRUZ"});
        rows::addPatient(db(), {.hospNum = "H2", .lastName = "SANTIAGO", .firstName = "BEN"});
        rows::addPatient(db(), {.hospNum = "H3", .lastName = "REYES", .firstName = "CARLA"});
        rows::addAdmission(db(), {.idNum = "A1", .hospNum = "H1"});
        rows::addAdmission(db(), {.idNum = "A2", .hospNum = "H2"});
        insert("patient_data.tbPatient2", {{"IDNum", "A1"}, {"OkeyXRay", 0}});
        rows::addOutPatient(db(), {.idNum = "O1", .hospNum = "H3"});
        // This object is shared by the whole program and would carry a patient from one test into
        // the next, so it starts out blank.
        clsAssessInfo::shared() = clsAssessInfo{};
    }
    ~DbPatientSearch() override { ui::windows().clear(); }

    // The code is the index in the patient code box, 0 being the in-patient choice. The returned
    // reference is good until the fixture's destructor clears the windows.
    frmSearchPatient &find(const QString &number, int code = 0)
    {
        auto &search = ui::form<frmSearchPatient>();
        frame().windows.onShow<frmSearchPatient>([&](frmSearchPatient &w) {
            w.cmbPatientCode->setCurrentIndex(code);
            w.txtIDNum->setText(number);
            QTest::keyClick(w.txtIDNum, Qt::Key_Return);
            w.cmdClose->click();
        });
        ui::showModal(search);
        return search;
    }
    static void pickRow(frmPatientListRad &list, int row)
    {
        list.flexMSHList->setRow(row);
        list.cmdOK->click();
    }
};

TEST_F(DbPatientSearch, ANumberOfOnePatientIsFoundAtOnce)
{
    // The blanks around the number are dropped, both for the search and in the box afterwards.
    const frmSearchPatient &search = find("  A1 ");
    EXPECT_EQ(search.txtHospNum->text(), "H1");
    EXPECT_EQ(search.txtPatientName->text(), "SANTOS, ANA CRUZ");
    EXPECT_EQ(search.txtIDNum->text(), "A1");
}

// "SANT" is no number: the list opens with it, and the patient picked there is found. SANTIAGO
// has no clearance row and is still registered.
TEST_F(DbPatientSearch, ThePickListFindsThePatientByName)
{
    // Typed as "sant", the text reaches the list in capitals. Three rows are the header and the
    // two matches.
    frame().windows.onShow<frmPatientListRad>([](frmPatientListRad &list) {
        EXPECT_EQ(list.windowTitle(), "In Patient");
        EXPECT_EQ(list.ListOption, 6);
        EXPECT_EQ(list.txtSearch->text(), "SANT");
        ASSERT_EQ(list.flexMSHList->Rows(), 3);
        EXPECT_EQ(list.flexMSHList->TextMatrix(1, 0), "A2");   // SANTIAGO before SANTOS
        // Its columns share the width the list shows with, as a search pressed later shares it.
        const int opened = list.flexMSHList->ColWidth(0);
        // Clicking a disabled button does nothing in Qt, so the button is enabled first to make
        // sure that the search runs again.
        list.cmdSearch->setEnabled(true);
        list.cmdSearch->click();
        EXPECT_EQ(opened, list.flexMSHList->ColWidth(0));
        pickRow(list, 1);
    });
    const frmSearchPatient &search = find("sant");
    EXPECT_EQ(search.txtHospNum->text(), "H2");
    // The blank at the end is the separator before a middle name, which this patient does not
    // have.
    EXPECT_EQ(search.txtPatientName->text(), "SANTIAGO, BEN ");
    EXPECT_EQ(search.txtIDNum->text(), "A2");
}

// Cancelling keeps the typed text, fills in no hospital number and leaves `SearchNow` false.
TEST_F(DbPatientSearch, ACancelledListLeavesTheBoxes)
{
    frame().windows.onShow<frmPatientListRad>([](frmPatientListRad &list) { list.cmdCancel->click(); });
    const frmSearchPatient &search = find("SANT");
    EXPECT_EQ(search.txtHospNum->text(), "");
    EXPECT_EQ(search.txtIDNum->text(), "SANT");
    EXPECT_FALSE(search.SearchNow);
}

// The pick list's choices: a walk-in's hospital number twice, a registered number, and a number
// registered nowhere (no patient: the list reads cancelled and hands back nobody, nor the
// patient an earlier showing chose).
TEST_F(DbPatientSearch, ThePickListReturnsOnlyRegisteredPatients)
{
    struct Case { const char *number, *hospNum; bool cancel; const char *idnumber; };
    // A CASH row hands back its hospital number H9 in place of "CASH", although H9 has no patient
    // row. X9 comes after O1 on purpose: if the earlier choice were not cleared, O1 would still be
    // there.
    const Case cases[] = {{"CASH", "H9", false, "H9"}, {"O1", "H3", false, "O1"}, {"X9", "H8", true, ""}};
    auto &list = ui::form<frmPatientListRad>();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        frame().windows.onShow<frmPatientListRad>([&](frmPatientListRad &list) {
            // The row is written straight into the grid, as the search text "ZZZ" matches none of
            // the patients; what is tested is the handling of the picked row.
            list.flexMSHList->setRows(2);
            list.flexMSHList->setTextMatrix(1, 0, c.number);
            list.flexMSHList->setTextMatrix(1, 1, c.hospNum);
            pickRow(list, 1);
        });
        list.ListOption = 5;
        list.SearchString = QStringLiteral("ZZZ");
        ui::showModal(list);
        EXPECT_EQ(list.isCancel, c.cancel);
        EXPECT_EQ(list.Idnumber, c.idnumber);
    }
    frame().windows.onShow<frmPatientListRad>([](frmPatientListRad &list) {
        list.flexMSHList->setRows(2);
        list.flexMSHList->setTextMatrix(1, 0, QStringLiteral("O1"));
        list.flexMSHList->setTextMatrix(1, 1, QStringLiteral("H3"));
        pickRow(list, 1);
    });
    ui::showModal(list);
    // Makes sure there is a choice to forget before the next showing is cancelled with Escape,
    // which must blank both numbers.
    ASSERT_EQ(list.Idnumber, "O1");
    frame().windows.onShow<frmPatientListRad>([](frmPatientListRad &list) { QTest::keyClick(&list, Qt::Key_Escape); });
    ui::showModal(list);
    EXPECT_TRUE(list.isCancel);
    EXPECT_EQ(list.Idnumber, "");
    EXPECT_EQ(list.HospNumber, "");
}

// Up on the first row goes back to the search box: at once after a click there, at the second
// press after moving up from row 2.
TEST_F(DbPatientSearch, UpOnTheFirstRowGoesBackToTheSearchBox)
{
    frame().windows.onShow<frmPatientListRad>([](frmPatientListRad &list) {
        ASSERT_EQ(list.flexMSHList->Rows(), 3);
        // Clicks and keys are sent to the table inside the grid, since that is the widget that
        // handles them.
        QTableWidget *table = list.flexMSHList->findChild<QTableWidget *>();
        list.activateWindow();
        // The table's model does not count the header, so its row 0 is the grid's row 1.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(0, 1)).center());
        EXPECT_EQ(list.flexMSHList->Row(), 1);
        QTest::keyClick(table, Qt::Key_Up);
        EXPECT_EQ(list.focusWidget(), list.txtSearch);

        // From row 1, Down goes to row 2 and the first Up returns to row 1. The second Up is the
        // first press made on row 1 and keeps the focus in the table; the third moves it to the
        // search box.
        table->setFocus();
        QTest::keyClick(table, Qt::Key_Down);
        EXPECT_EQ(list.flexMSHList->Row(), 2);
        QTest::keyClick(table, Qt::Key_Up);
        QTest::keyClick(table, Qt::Key_Up);
        EXPECT_NE(list.focusWidget(), list.txtSearch);
        QTest::keyClick(table, Qt::Key_Up);
        EXPECT_EQ(list.focusWidget(), list.txtSearch);
        list.cmdCancel->click();
    });
    // Same option and text that the search window passes for in-patients, so the header and two
    // patients are listed.
    auto &list = ui::form<frmPatientListRad>();
    list.ListOption = 6;
    list.SearchString = QStringLiteral("SANT");
    ui::showModal(list);
}

TEST_F(DbPatientSearch, TheLettersIAndOChooseThePatientCode)
{
    auto &search = ui::form<frmSearchPatient>();
    frame().windows.onShow<frmSearchPatient>([](frmSearchPatient &w) {
        for (const auto &[key, index] : {std::pair{Qt::Key_O, 1}, {Qt::Key_I, 0}}) {
            QTest::keyClick(w.cmbPatientCode, key);
            EXPECT_EQ(w.cmbPatientCode->currentIndex(), index);
        }
        // The loop ends at index 0, so the small letter typed here has to move the box to 1 again.
        QTest::keyClicks(w.cmbPatientCode, QStringLiteral("o"));
        EXPECT_EQ(w.cmbPatientCode->currentIndex(), 1);
        w.cmdClose->click();
    });
    ui::showModal(search);
}

} // namespace
