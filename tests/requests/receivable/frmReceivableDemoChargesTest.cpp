#include "requests/receivable/frmReceivableEntry.h"
#include "requests/receivable/frmReceivableSearch.h"

#include "pricing/ChargeLineLayout.h"
#include "pricing/PricingEngine.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridEditor.h"
#include "shell/MainPanels.h"
#include "support/windows/DemoProgram.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using F = pricing::ChargeField;

namespace {

// The demo hospital as its administrator meets it: the program started and logged in as 1001,
// "Receivable Entry" on the main window, CRUZADO LINDA (24702OP, her own account, class A)
// found by surname and selected, and a chest PA typed on the first line. X-ray's settings:
// limit +250, beyond hours +100 (17:00 to 07:00), STAT +200, portable x0.5, ER patient +150,
// holiday +100.
class DbDemoReceivableCharges : public DbDemoProgram
{
protected:
    DbDemoReceivableCharges()
    {
        m_demoCharges = db().query("SELECT COALESCE(MAX(ChargeID), 0) AS n FROM billing.tbPatientCharges").integer(0, "n");
    }

    // The button at the given time of the server's clock, the patient selected from the list;
    // `script` runs while the entry window is shown, and the list is closed after it.
    void openEntryAt(const QDateTime &now, std::function<void(frmReceivableEntry &)> script)
    {
        core::db().setFixedNow(now);
        frmMain &main = ui::form<frmMain>();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        frame().windows.onShow<frmReceivableSearch>([script](frmReceivableSearch &list) {
            QTest::keyClicks(list.txtSearch, QStringLiteral("CRUZADO"));
            QTest::keyClick(list.txtSearch, Qt::Key_Return);
            list.grdTable->setRow(1);
            frame().windows.onShow<frmReceivableEntry>([script](frmReceivableEntry &e) { script(e); });
            QTest::mouseClick(list.cmdSelect, Qt::LeftButton);
            QTest::mouseClick(list.cmdClose, Qt::LeftButton);
        });
        main.Panels->cmdReceivableEntry->click();
        frame().windows.verify();
    }

    // XR001 on the first line, its department filled by the click on the cell; from the second
    // case on, the warning that she was charged a chest PA before is answered. The clerk then
    // clicks the line's department cell: the film button leaves, the total is shown.
    static void typeChestPA(frmReceivableEntry &w, bool chargedBefore)
    {
        ASSERT_EQ(w.txtOPDNo->text(), "24702OP");
        // No attending doctor on file: "0".
        w.txtDoctorID->setFocus();
        QTest::keyClicks(w.txtDoctorID, QStringLiteral("0"));
        w.grdTable->setRow(1);
        w.grdTable->setCol(1);
        w.grdTable_EnterCell();
        ASSERT_EQ(cell(w, 1, F::Department), "XR");
        type(w, QStringLiteral("XR"));
        if (chargedBefore)
            frame().messages.expect(QStringLiteral("Patient was already charged with (XR001) CHEST PA at "));
        type(w, QStringLiteral("XR001"));
        frame().messages.verify();
        ASSERT_EQ(cell(w, 1, F::Price), "450.00");
        w.grdTable->setCol(1);
        w.grdTable_EnterCell();
    }

    // The charges saved since the demo was made.
    db::Recordset savedCharges()
    {
        return db().query("SELECT IDNum, RevenueID, ItemID, Amount FROM billing.tbPatientCharges WHERE ChargeID > :demo "
                          "AND RevenueID = 'XR' ORDER BY ChargeID",
                          {{":demo", m_demoCharges}});
    }

private:
    qint64 m_demoCharges = 0;
};

// A weekday morning: regular hours, no holiday. A weekday evening: beyond regular hours.
const QDateTime ReceivableDemoMorning(QDate(2026, 12, 16), QTime(10, 0));
const QDateTime ReceivableDemoEvening(QDate(2026, 12, 16), QTime(20, 0));

// Each condition ticked on a typed exam line gives the department's surcharge by the charge
// account's rules, on the line, in the total and in the saved charge.
TEST_F(DbDemoReceivableCharges, ATypedExamLineTakesTheSurchargesOfTheTickedConditions)
{
    struct Case
    {
        const char *name;
        QDateTime now;
        std::vector<QCheckBox *frmReceivableEntry::*> ticked;
        const char *amount;
    };
    const Case cases[] = {
        {"no condition", ReceivableDemoMorning, {}, "450.00"},
        {"STAT", ReceivableDemoMorning, {&frmReceivableEntry::chkStat}, "650.00"},
        {"Portable", ReceivableDemoMorning, {&frmReceivableEntry::chkPortable}, "675.00"},
        // Every ticked surcharge reaches a charge-account line, alone too.
        {"ER patient", ReceivableDemoMorning, {&frmReceivableEntry::chkERPatient}, "600.00"},
        {"holiday", ReceivableDemoMorning, {&frmReceivableEntry::chkHoliday}, "550.00"},
        // A condition in force at the opening reaches a line typed afterwards, no box clicked.
        {"beyond hours", ReceivableDemoEvening, {}, "550.00"},
        {"ER patient and holiday, up to the limit", ReceivableDemoMorning,
         {&frmReceivableEntry::chkERPatient, &frmReceivableEntry::chkHoliday}, "700.00"},
        {"STAT beyond hours, up to the limit", ReceivableDemoEvening, {&frmReceivableEntry::chkStat}, "700.00"},
        {"STAT and Portable, up to the limit", ReceivableDemoMorning,
         {&frmReceivableEntry::chkStat, &frmReceivableEntry::chkPortable}, "700.00"},
    };
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    int saved = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openEntryAt(c.now, [&](frmReceivableEntry &w) {
            ASSERT_NO_FATAL_FAILURE(typeChestPA(w, saved > 0));
            // The user clicks the box itself, at the left of its caption.
            for (QCheckBox *frmReceivableEntry::*box : c.ticked)
                QTest::mouseClick(w.*box, Qt::LeftButton, {}, QPoint(6, (w.*box)->height() / 2));
            EXPECT_EQ(cell(w, 1, F::Amount), c.amount);
            EXPECT_EQ(w.txtTotal->text(), c.amount);
            frame().messages.expect(QStringLiteral("Requests have been saved."));
            QTest::mouseClick(w.cmdSave, Qt::LeftButton);
            frame().messages.verify();
        });
        const db::Recordset charges = savedCharges();
        ASSERT_EQ(charges.count(), ++saved);
        EXPECT_EQ(charges.text(saved - 1, "IDNum"), "24702OP");
        EXPECT_EQ(charges.text(saved - 1, "ItemID"), "XR001");
        EXPECT_EQ(charges.money(saved - 1, "Amount"), *Money::parse(QString::fromLatin1(c.amount)));
    }
}

// CRUZADO's chest PA (450.00) and a doctor's fee of 300 open the Amount cells; an amount typed on
// the exam line, which the save prices from its price and quantity, is replaced at Enter with a
// message, so the total shown (750.00) is what the save charges. An amount that is no amount is
// refused at Enter, naming the line and the cell.
TEST_F(DbDemoReceivableCharges, TheTotalShownIsWhatTheSaveCharges)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    const qint64 demo = db().query("SELECT COALESCE(MAX(ChargeID), 0) AS n FROM billing.tbPatientCharges").integer(0, "n");
    openEntryAt(ReceivableDemoMorning, [&](frmReceivableEntry &w) {
        ASSERT_EQ(w.txtOPDNo->text(), "24702OP");
        w.txtDoctorID->setFocus();
        QTest::keyClicks(w.txtDoctorID, QStringLiteral("0"));
        w.grdTable->setRow(1);
        w.grdTable->setCol(1);
        w.grdTable_EnterCell();
        // The doctor's line: its fee typed as the Price, its quantity; Amount stays open.
        type(w, QStringLiteral("MD"));
        type(w, QStringLiteral("D0004"));
        ASSERT_EQ(w.grdTable->Col(), w.engine().layout().column(F::Price)) << rowsShown(*w.grdTable);
        type(w, QStringLiteral("300"));
        if (w.grdTable->Col() == w.engine().layout().column(F::Quantity))
            type(w, QStringLiteral("1"));
        EXPECT_EQ(cell(w, 1, F::Amount), "300.00");
        if (w.grdTable->Col() == w.engine().layout().column(F::Amount))
            type(w, QString());
        ASSERT_EQ(w.grdTable->Row(), 2) << rowsShown(*w.grdTable);
        type(w, QStringLiteral("XR"));
        type(w, QStringLiteral("XR001"));
        ASSERT_EQ(cell(w, 2, F::Price), "450.00");
        EXPECT_EQ(w.txtTotal->text(), "750.00");

        clickCell(*w.grdTable, 2, w.engine().layout().column(F::Amount));
        ASSERT_FALSE(w.txtEntry->isHidden());
        ASSERT_EQ(w.grdTable->Col(), w.engine().layout().column(F::Amount));
        frame().messages.expect("Line 2, Amount: \"$1\" is not an amount that can be charged.");
        pasteInto(w.txtEntry, QStringLiteral("$1"));
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
        frame().messages.verify();
        EXPECT_EQ(cell(w, 2, F::Amount), "450.00");
        frame().messages.expect("Line 2, Amount: CHEST PA is charged at its price and quantity, 450.00; its amount "
                                "cannot be typed.");
        type(w, QStringLiteral("1"));
        frame().messages.verify();
        EXPECT_EQ(cell(w, 2, F::Amount), "450.00");
        EXPECT_EQ(w.txtTotal->text(), "750.00");

        frame().messages.expect(QStringLiteral("Requests have been saved."));
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        frame().messages.verify();
    });
    const db::Recordset charges = db().query(
        "SELECT ItemID, Amount FROM billing.tbPatientCharges WHERE ChargeID > :demo ORDER BY ItemID", {{":demo", demo}});
    ASSERT_EQ(charges.count(), 2);
    EXPECT_EQ(charges.text(0, "ItemID"), "D0004");
    EXPECT_EQ(charges.money(0, "Amount"), Money::fromCents(30000));
    EXPECT_EQ(charges.text(1, "ItemID"), "XR001");
    EXPECT_EQ(charges.money(1, "Amount"), Money::fromCents(45000));
}

} // namespace

namespace {

// CRUZADO on a weekday evening (beyond hours, +100): a reader's fee on an "RD" line for D0601,
// typed as 150 or as a clerk's "1,50" (the Price cell's key filter drops the comma) and Enter,
// then the chest PA (550.00). The fee's Amount cell shows at Enter what the save charges (its
// price with the surcharge in force, as every line of the account takes it), the total includes
// it, and the charges stored are the lines shown, line by line, and add up to the total shown.
TEST_F(DbDemoReceivableCharges, AFeeLineShowsWhatTheSaveCharges)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    int saved = 0;
    for (const char *typed : {"150", "1,50"}) {
        SCOPED_TRACE(typed);
        const qint64 demo =
            db().query("SELECT COALESCE(MAX(ChargeID), 0) AS n FROM billing.tbPatientCharges").integer(0, "n");
        QString feeShown, examShown, totalShown;
        openEntryAt(ReceivableDemoEvening, [&](frmReceivableEntry &w) {
            ASSERT_EQ(w.txtOPDNo->text(), "24702OP");
            w.txtDoctorID->setFocus();
            QTest::keyClicks(w.txtDoctorID, QStringLiteral("0"));
            clickCell(*w.grdTable, 1, w.engine().layout().column(F::Department));
            type(w, QStringLiteral("RD"));
            type(w, QStringLiteral("D0601"));
            ASSERT_EQ(cell(w, 1, F::Code), "D0601") << rowsShown(*w.grdTable);
            ASSERT_EQ(w.grdTable->Col(), w.engine().layout().column(F::Price)) << rowsShown(*w.grdTable);
            type(w, QString::fromLatin1(typed));
            EXPECT_EQ(cell(w, 1, F::Price), "150.00");
            EXPECT_EQ(cell(w, 1, F::Amount), "250.00") << rowsShown(*w.grdTable);
            EXPECT_EQ(w.txtTotal->text(), "250.00");
            // Enter on the cells the fee line opens keeps what they show.
            for (int presses = 0; presses < 3 && w.grdTable->Row() == 1; ++presses)
                QTest::keyClick(w.txtEntry, Qt::Key_Return);
            ASSERT_EQ(w.grdTable->Row(), 2) << rowsShown(*w.grdTable);
            EXPECT_EQ(cell(w, 1, F::Amount), "250.00");
            type(w, QStringLiteral("XR"));
            if (saved > 0)
                frame().messages.expect(QStringLiteral("Patient was already charged with (XR001) CHEST PA at "));
            type(w, QStringLiteral("XR001"));
            frame().messages.verify();
            EXPECT_EQ(cell(w, 2, F::Amount), "550.00");
            EXPECT_EQ(w.txtTotal->text(), "800.00");
            feeShown = cell(w, 1, F::Amount);
            examShown = cell(w, 2, F::Amount);
            totalShown = w.txtTotal->text();
            frame().messages.expect(QStringLiteral("Requests have been saved."));
            QTest::mouseClick(w.cmdSave, Qt::LeftButton);
            frame().messages.verify();
        });
        ++saved;
        const db::Recordset charges = db().query(
            "SELECT ItemID, Amount FROM billing.tbPatientCharges WHERE ChargeID > :demo ORDER BY ChargeID", {{":demo", demo}});
        ASSERT_EQ(charges.count(), 2);
        EXPECT_EQ(charges.text(0, "ItemID"), "D0601");
        EXPECT_EQ(charges.money(0, "Amount"), *Money::parse(feeShown));
        EXPECT_EQ(charges.text(1, "ItemID"), "XR001");
        EXPECT_EQ(charges.money(1, "Amount"), *Money::parse(examShown));
        EXPECT_EQ(charges.money(0, "Amount") + charges.money(1, "Amount"), *Money::parse(totalShown));
    }
}

} // namespace
