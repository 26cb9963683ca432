#include "requests/outpatient/frmOutPatient.h"

#include "lookups/frmPatientListOPD.h"
#include "pricing/ChargeLineLayout.h"
#include "pricing/PricingEngine.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridEditor.h"
#include "support/windows/DemoProgram.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using F = pricing::ChargeField;

namespace {

// The demo hospital as its administrator meets it: the program started and logged in as 1001,
// F5 on the main window, NAVARRO's visit 24601OP (her own account) picked from the patient list
// by surname and a chest PA typed on the first line. X-ray's settings: limit +250, beyond hours
// +100 (17:00 to 07:00), STAT +200, portable x0.5, ER patient +150, holiday +100.
class DbDemoOutPatientCharges : public DbDemoProgram
{
protected:
    DbDemoOutPatientCharges()
    {
        m_demoCharges = db().query("SELECT COALESCE(MAX(ChargeID), 0) AS n FROM billing.tbPatientCharges").integer(0, "n");
    }

    // F5, the visit picked from the patient list, then `script` while the request window is shown.
    void pressF5At(const QDateTime &now, std::function<void(frmOutPatient &)> script,
                   const QString &surname = QStringLiteral("NAVARRO"), const QString &visit = QStringLiteral("24601OP"))
    {
        frame().windows.onShow<frmPatientListOPD>([surname, visit](frmPatientListOPD &list) {
            QTest::keyClicks(list.txtSearch, surname);
            QTest::keyClick(list.txtSearch, Qt::Key_Return);
            int row = 1;
            for (int r = 1; r < list.grdTable->Rows(); ++r) {
                if (list.grdTable->TextMatrix(r, 1) == visit)
                    row = r;
            }
            list.grdTable->setRow(row);
            QTest::mouseClick(list.cmdSelect, Qt::LeftButton);
        });
        pressAt<frmOutPatient>(now, Qt::Key_F5, std::move(script));
    }

    // XR, then XR001 at its price on the first line.
    static void typeChestPA(frmOutPatient &w, bool chargedBefore)
    {
        ASSERT_EQ(w.txtOPDNo->text(), "24601OP");
        w.grdTable->setRow(1);
        w.grdTable->setCol(1);
        w.grdTable_EnterCell();
        type(w, QStringLiteral("XR"));
        if (chargedBefore)
            frame().messages.expect(QStringLiteral("Patient was already charged with (XR001) CHEST PA at "));
        type(w, QStringLiteral("XR001"));
        frame().messages.verify();
        ASSERT_EQ(cell(w, 1, F::Price), "450.00");
        type(w, QString());   // the price as found
        if (!w.txtEntry->isHidden() && w.grdTable->Row() == 1 && w.grdTable->Col() == w.engine().layout().column(F::Quantity))
            type(w, QStringLiteral("1"));
        // No attending doctor on file: the clerk names an outside one.
        w.txtDoctorID->setText(QStringLiteral("0"));
        w.txtDoctor->setText(QStringLiteral("OUTSIDE DOCTOR"));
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
const QDateTime OutPatientDemoMorning(QDate(2026, 12, 16), QTime(10, 0));
const QDateTime OutPatientDemoEvening(QDate(2026, 12, 16), QTime(20, 0));

// Each condition ticked on a typed exam line gives the department's surcharge by the
// out-patient rules, on the line, in the total and in the saved charge.
TEST_F(DbDemoOutPatientCharges, ATypedExamLineTakesTheSurchargesOfTheTickedConditions)
{
    struct Case
    {
        const char *name;
        QDateTime now;
        std::vector<QCheckBox *frmOutPatient::*> ticked;
        const char *amount;
        // The exam's reader's fee (90.00) and doctor's fee (112.50) show on the line, but name no
        // doctor: the save charges neither, and the total is the line's amount.
        const char *total;
    };
    const Case cases[] = {
        {"no condition", OutPatientDemoMorning, {}, "450.00", "450.00"},
        {"STAT", OutPatientDemoMorning, {&frmOutPatient::chkStat}, "650.00", "650.00"},
        {"Portable", OutPatientDemoMorning, {&frmOutPatient::chkPortable}, "675.00", "675.00"},
        // As on an in-patient line, a lone ER, holiday or beyond-hours surcharge stays out of the
        // amount; with a second condition the limit takes their place.
        {"ER patient", OutPatientDemoMorning, {&frmOutPatient::chkERPatient}, "450.00", "450.00"},
        {"holiday", OutPatientDemoMorning, {&frmOutPatient::chkHoliday}, "450.00", "450.00"},
        {"beyond hours", OutPatientDemoEvening, {}, "450.00", "450.00"},
        {"ER patient and holiday, up to the limit", OutPatientDemoMorning,
         {&frmOutPatient::chkERPatient, &frmOutPatient::chkHoliday}, "700.00", "700.00"},
        {"STAT beyond hours, up to the limit", OutPatientDemoEvening, {&frmOutPatient::chkStat}, "700.00", "700.00"},
        {"STAT and Portable, up to the limit", OutPatientDemoMorning,
         {&frmOutPatient::chkStat, &frmOutPatient::chkPortable}, "700.00", "700.00"},
    };
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    int saved = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        pressF5At(c.now, [&](frmOutPatient &w) {
            ASSERT_NO_FATAL_FAILURE(typeChestPA(w, saved > 0));
            // The user clicks the box itself, at the left of its caption.
            for (QCheckBox *frmOutPatient::*box : c.ticked)
                QTest::mouseClick(w.*box, Qt::LeftButton, {}, QPoint(6, (w.*box)->height() / 2));
            EXPECT_EQ(cell(w, 1, F::Amount), c.amount);
            EXPECT_EQ(w.txtTotal->text(), c.total);
            QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        });
        const db::Recordset charges = savedCharges();
        ASSERT_EQ(charges.count(), ++saved);
        EXPECT_EQ(charges.text(saved - 1, "IDNum"), "24601OP");
        EXPECT_EQ(charges.text(saved - 1, "ItemID"), "XR001");
        EXPECT_EQ(charges.money(saved - 1, "Amount"), *Money::parse(QString::fromLatin1(c.amount)));
    }
}

// A condition ticked before the exam is typed prices the line as one ticked after it does.
TEST_F(DbDemoOutPatientCharges, ABoxTickedBeforeTheExamPricesTheLine)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    pressF5At(OutPatientDemoMorning, [&](frmOutPatient &w) {
        QTest::mouseClick(w.chkStat, Qt::LeftButton, {}, QPoint(6, w.chkStat->height() / 2));
        ASSERT_TRUE(w.chkStat->isChecked());
        ASSERT_NO_FATAL_FAILURE(typeChestPA(w, false));
        EXPECT_EQ(cell(w, 1, F::Amount), "650.00");
        EXPECT_EQ(w.txtTotal->text(), "650.00") << "the exam's fees name no doctor: not charged, not in the total";
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    });
    const db::Recordset charges = savedCharges();
    ASSERT_EQ(charges.count(), 1);
    EXPECT_EQ(charges.money(0, "Amount"), Money::fromCents(65000));
}

// A doctor's fee typed with a thousands comma on MERCADO's visit is shown and charged as written;
// a fee that is no amount is refused at Enter, naming the line and the cell, and the cell is put
// back, so the fee typed next is the one charged.
TEST_F(DbDemoOutPatientCharges, ADoctorsFeeIsChargedAsTypedOrRefusedAtEnter)
{
    struct Case
    {
        const char *typed;     // UTF-8
        const char *refusal;   // nullptr: taken
        const char *charged;   // the Price and Amount shown, the total and the charge
    };
    const Case cases[] = {
        {"1,500.00", nullptr, "1500.00"},
        {"1,500", nullptr, "1500.00"},
        {"₱1,500.00", "Line 1, Price: \"₱1,500.00\" is not an amount that can be charged.", "300.00"},
        {"1,500.005", "Line 1, Price: \"1,500.005\" is not an amount that can be charged.", "300.00"},
        {"1500-", "Line 1, Price: \"1500-\" is not an amount that can be charged.", "300.00"},
    };
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    const qint64 demo = db().query("SELECT COALESCE(MAX(ChargeID), 0) AS n FROM billing.tbPatientCharges").integer(0, "n");
    int saved = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        pressF5At(
            OutPatientDemoMorning,
            [&](frmOutPatient &w) {
                ASSERT_EQ(w.txtOPDNo->text(), "24101OP");
                w.grdTable->setRow(1);
                w.grdTable->setCol(1);
                w.grdTable_EnterCell();
                type(w, QStringLiteral("MD"));
                type(w, QStringLiteral("D0004"));
                ASSERT_NO_FATAL_FAILURE(enterPastedPrice(w, QString::fromUtf8(c.typed), c.refusal));
                EXPECT_EQ(cell(w, 1, F::Price), c.charged);
                EXPECT_EQ(cell(w, 1, F::Amount), c.charged);
                EXPECT_EQ(w.txtTotal->text(), c.charged);
                w.txtDoctorID->setText(QStringLiteral("0"));
                w.txtDoctor->setText(QStringLiteral("OUTSIDE DOCTOR"));
                QTest::mouseClick(w.cmdSave, Qt::LeftButton);
                EXPECT_FALSE(w.isVisible());
            },
            QStringLiteral("MERCADO"), QStringLiteral("24101OP"));
        const db::Recordset charges = db().query(
            "SELECT IDNum, Amount FROM billing.tbPatientCharges WHERE ChargeID > :demo AND ItemID = 'D0004' ORDER BY ChargeID",
            {{":demo", demo}});
        ASSERT_EQ(charges.count(), ++saved);
        EXPECT_EQ(charges.text(saved - 1, "IDNum"), "24101OP");
        EXPECT_EQ(charges.money(saved - 1, "Amount"), *Money::parse(QString::fromLatin1(c.charged)));
    }
}

} // namespace
