#include "requests/inpatient/frmInPatient.h"

#include "pricing/ChargeLineLayout.h"
#include "pricing/PricingEngine.h"
#include "core/ChargeBounds.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridEditor.h"
#include "support/windows/DemoProgram.h"

#include <QCheckBox>
#include <functional>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using F = pricing::ChargeField;

namespace {

// The demo hospital as its administrator meets it: the program started and logged in as 1001,
// F4 on the main window, the admitted patient found by surname and a chest PA typed on the first
// line; the warning that she was charged a chest PA before is answered. X-ray's settings: limit +250, beyond hours +100 (17:00 to 07:00), STAT +200, portable
// x0.5, ER patient +150, holiday +100.
class DbDemoInPatientCharges : public DbDemoProgram
{
protected:
    DbDemoInPatientCharges()
    {
        m_demoCharges = db().query("SELECT COALESCE(MAX(ChargeID), 0) AS n FROM billing.tbPatientCharges").integer(0, "n");
        m_demoRequests = requestLines();
    }

    void pressF4At(const QDateTime &now, std::function<void(frmInPatient &)> script)
    {
        pressAt<frmInPatient>(now, Qt::Key_F4, std::move(script));
    }

    // VILLANUEVA by surname; the editor on the first line's department.
    static void findVillanueva(frmInPatient &w)
    {
        w.txtSname->setFocus();
        QTest::keyClicks(w.txtSname, QStringLiteral("VILLANUEVA"));
        QTest::keyClick(w.txtSname, Qt::Key_Return);
        ASSERT_EQ(w.txtAdmNo->text(), "2400501");
        w.grdTable->setRow(1);
        w.grdTable->setCol(1);
        w.grdTable_EnterCell();
    }
    // VILLANUEVA by surname, then XR, XR001 at its price and the quantity on the first line.
    static void typeChestPA(frmInPatient &w, const QString &quantity = QStringLiteral("1"))
    {
        ASSERT_NO_FATAL_FAILURE(typeChestPAToQuantity(w));
        type(w, quantity);
    }
    // As far as the quantity cell; `beforeExam` runs once the patient is found.
    static void typeChestPAToQuantity(frmInPatient &w, const std::function<void()> &beforeExam = {})
    {
        ASSERT_NO_FATAL_FAILURE(findVillanueva(w));
        if (beforeExam)
            beforeExam();
        type(w, QStringLiteral("XR"));
        // VILLANUEVA's chest PA of the demo (and of each earlier case) is told, not refused.
        frame().messages.expect(QStringLiteral("Patient was already charged with (XR001) CHEST PA at "));
        type(w, QStringLiteral("XR001"));
        frame().messages.verify();
        ASSERT_EQ(cell(w, 1, F::Price), "520.00");
        type(w, QString());   // the price as found
    }

    // VILLANUEVA, then a doctor's fee line (MD, D0004) with the cursor on its Price.
    static void typeDoctorLine(frmInPatient &w)
    {
        ASSERT_NO_FATAL_FAILURE(findVillanueva(w));
        type(w, QStringLiteral("MD"));
        type(w, QStringLiteral("D0004"));
        ASSERT_EQ(w.grdTable->Col(), w.engine().layout().column(F::Price));
    }
    // The fee typed into the Price cell and left there without Enter.
    static void typeFeeWithoutEnter(frmInPatient &w, const QString &fee)
    {
        ASSERT_NO_FATAL_FAILURE(typeDoctorLine(w));
        pasteInto(w.txtEntry, fee);
        ASSERT_EQ(cell(w, 1, F::Price), fee);
    }

    // The charges saved since the demo was made.
    db::Recordset savedCharges()
    {
        return db().query("SELECT IDNum, RevenueID, ItemID, Amount FROM billing.tbPatientCharges WHERE ChargeID > :demo "
                          "ORDER BY ChargeID",
                          {{":demo", m_demoCharges}});
    }
    qint64 requestLines()
    {
        return db().query("SELECT COUNT(*) AS n FROM radiology.tbXRRequest").integer(0, "n");
    }
    qint64 m_demoRequests = 0;

private:
    qint64 m_demoCharges = 0;
};

// A weekday morning: regular hours, no holiday. A weekday evening: beyond regular hours.
const QDateTime InPatientDemoMorning(QDate(2026, 12, 16), QTime(10, 0));
const QDateTime InPatientDemoEvening(QDate(2026, 12, 16), QTime(20, 0));

// Each condition ticked on a typed exam line gives the department's surcharge by the in-patient
// rules, on the line, in the total and in the saved charge.
TEST_F(DbDemoInPatientCharges, ATypedExamLineTakesTheSurchargesOfTheTickedConditions)
{
    struct Case
    {
        const char *name;
        QDateTime now;
        std::vector<QCheckBox *frmInPatient::*> ticked;
        const char *amount;
    };
    const Case cases[] = {
        {"no condition", InPatientDemoMorning, {}, "520.00"},
        {"STAT", InPatientDemoMorning, {&frmInPatient::chkStat}, "720.00"},
        {"Portable", InPatientDemoMorning, {&frmInPatient::chkPortable}, "780.00"},
        // Alone, the ER, holiday and beyond-hours surcharges stay out of an in-patient line's
        // amount: they reach it with STAT or Portable, or as the limit of two conditions.
        {"ER patient", InPatientDemoMorning, {&frmInPatient::chkERPatient}, "520.00"},
        {"holiday", InPatientDemoMorning, {&frmInPatient::chkHoliday}, "520.00"},
        {"beyond hours", InPatientDemoEvening, {}, "520.00"},
        {"ER patient and holiday, up to the limit", InPatientDemoMorning,
         {&frmInPatient::chkERPatient, &frmInPatient::chkHoliday}, "770.00"},
        {"STAT beyond hours, up to the limit", InPatientDemoEvening, {&frmInPatient::chkStat}, "770.00"},
        {"STAT and Portable, up to the limit", InPatientDemoMorning, {&frmInPatient::chkStat, &frmInPatient::chkPortable},
         "770.00"},
    };
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    int saved = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        pressF4At(c.now, [&](frmInPatient &w) {
            ASSERT_NO_FATAL_FAILURE(typeChestPA(w));
            // The user clicks the box itself, at the left of its caption.
            for (QCheckBox *frmInPatient::*box : c.ticked)
                QTest::mouseClick(w.*box, Qt::LeftButton, {}, QPoint(6, (w.*box)->height() / 2));
            EXPECT_EQ(cell(w, 1, F::Amount), c.amount);
            EXPECT_EQ(w.txtTotal->text(), c.amount);
            QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        });
        const db::Recordset charges = savedCharges();
        ASSERT_EQ(charges.count(), ++saved);
        EXPECT_EQ(charges.text(saved - 1, "IDNum"), "2400501");
        EXPECT_EQ(charges.text(saved - 1, "ItemID"), "XR001");
        EXPECT_EQ(charges.money(saved - 1, "Amount"), *Money::parse(QString::fromLatin1(c.amount)));
    }
}

// A quantity beyond the bounds of a line is refused as Enter takes it, naming the line and the
// cell, and the line is put back as it was (quantity 1 at 520.00, the total with it): left so,
// nothing is saved; saved, the window charges what it shows. The largest itself is charged.
TEST_F(DbDemoInPatientCharges, ARefusedQuantityPutsTheLineBackAndTheSaveChargesWhatIsShown)
{
    struct Case
    {
        const char *quantity;
        bool refused;
        bool saved;   // Save after the quantity (else the window is abandoned)
        const char *amount;   // the line's amount after the quantity, and what the save charges
    };
    const Case cases[] = {
        {"5000000", true, false, "520.00"},   {"1000", true, false, "520.00"},
        {"100000000", true, false, "520.00"}, {"1.5", true, false, "520.00"},
        {"5000000", true, true, "520.00"},    {"999", false, true, "519480.00"},
    };
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    EXPECT_EQ(core::largestQuantity(db()), 999);
    int saved = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.quantity) + (c.saved ? ", saved" : ", abandoned"));
        pressF4At(InPatientDemoMorning, [&](frmInPatient &w) {
            ASSERT_NO_FATAL_FAILURE(typeChestPAToQuantity(w));
            if (c.refused)
                frame().messages.expect("Line 1, Quantity: the quantity must be a whole number from 1 to 999.");
            type(w, QLatin1String(c.quantity));
            frame().messages.verify();
            EXPECT_EQ(cell(w, 1, F::Quantity), c.refused ? "1" : c.quantity);
            EXPECT_EQ(cell(w, 1, F::Amount), c.amount);
            EXPECT_EQ(w.txtTotal->text(), c.amount);
            if (c.saved) {
                QTest::mouseClick(w.cmdSave, Qt::LeftButton);
                EXPECT_FALSE(w.loaded());
            } else {
                frame().messages.expect("Data is not saved. Abandon current entry?", ui::Answer::Yes);
                QTest::mouseClick(w.cmdClose, Qt::LeftButton);
            }
        });
        const db::Recordset charges = savedCharges();
        ASSERT_EQ(charges.count(), saved += c.saved ? 1 : 0);
        if (c.saved) {
            EXPECT_EQ(charges.money(saved - 1, "Amount"), *Money::parse(QString::fromLatin1(c.amount)));
        }
    }
    EXPECT_EQ(requestLines(), m_demoRequests + 2);
}

// A line beyond its bounds that reaches the save (a quantity typed without Enter, so never
// priced; a doctor's fee past the largest price or fee, 1,000,000.00 in the demo) is refused,
// naming the line and the cell, and nothing is written.
TEST_F(DbDemoInPatientCharges, ALineBeyondItsBoundsIsRefusedByTheSave)
{
    struct Case
    {
        const char *name;
        std::function<void(frmInPatient &)> typeLine;
        const char *refusal;
    };
    const Case cases[] = {
        {"a quantity left without Enter",
         [](frmInPatient &w) {
             ASSERT_NO_FATAL_FAILURE(typeChestPAToQuantity(w));
             w.txtEntry->selectAll();
             QTest::keyClicks(w.txtEntry, QStringLiteral("100000000"));
             EXPECT_EQ(cell(w, 1, F::Quantity), "100000000");
         },
         "Line 1, Quantity: the quantity must be a whole number from 1 to 999."},
        {"a doctor's fee past the largest, left without Enter",
         [](frmInPatient &w) { ASSERT_NO_FATAL_FAILURE(typeFeeWithoutEnter(w, QStringLiteral("99999999999"))); },
         "Line 1, Price: 99999999999 is more than the largest price or fee, 1000000.00."},
        // What Enter in the cell refuses, the save refuses in the same words.
        {"a doctor's fee that is no amount, left without Enter",
         [](frmInPatient &w) { ASSERT_NO_FATAL_FAILURE(typeFeeWithoutEnter(w, QString::fromUtf8("₱1,500.00"))); },
         "Line 1, Price: \"₱1,500.00\" is not an amount that can be charged."},
        {"a doctor's fee with a trailing minus, left without Enter",
         [](frmInPatient &w) { ASSERT_NO_FATAL_FAILURE(typeFeeWithoutEnter(w, QStringLiteral("1500-"))); },
         "Line 1, Price: \"1500-\" is not an amount that can be charged."},
    };
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    EXPECT_EQ(core::largestPrice(db()), Money::fromCents(100'000'000));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        pressF4At(InPatientDemoMorning, [&](frmInPatient &w) {
            ASSERT_NO_FATAL_FAILURE(c.typeLine(w));
            frame().messages.expect(QString::fromUtf8(c.refusal));
            QTest::mouseClick(w.cmdSave, Qt::LeftButton);
            frame().messages.verify();
            EXPECT_TRUE(w.loaded());
            frame().messages.expect("Data is not saved. Abandon current entry?", ui::Answer::Yes);
            QTest::mouseClick(w.cmdClose, Qt::LeftButton);
        });
        EXPECT_EQ(savedCharges().count(), 0);
        EXPECT_EQ(requestLines(), m_demoRequests);
    }
}

// A doctor's fee typed as a clerk types it is read at Enter as the save reads it: an amount with
// at most two decimals and commas between thousands is shown and charged as written; anything
// else is refused at Enter, naming the line and the cell, and the cell is put back as it was, so
// a fee of 300 typed next is what is charged.
TEST_F(DbDemoInPatientCharges, ADoctorsFeeIsChargedAsTypedOrRefusedAtEnter)
{
    struct Case
    {
        const char *typed;   // UTF-8
        const char *refusal;   // nullptr: taken
        const char *shown;     // the Price and Amount cells after Enter, and the total
    };
    const Case cases[] = {
        {"1,500.00", nullptr, "1500.00"},
        {"1,500", nullptr, "1500.00"},
        {" 1500.5 ", nullptr, "1500.50"},
        {"1,000,000.00", nullptr, "1000000.00"},
        {"₱1,500.00", "Line 1, Price: \"₱1,500.00\" is not an amount that can be charged.", nullptr},
        {"$1500", "Line 1, Price: \"$1500\" is not an amount that can be charged.", nullptr},
        {"PHP 1500", "Line 1, Price: \"PHP 1500\" is not an amount that can be charged.", nullptr},
        {"(1500)", "Line 1, Price: \"(1500)\" is not an amount that can be charged.", nullptr},
        {"1.500,00", "Line 1, Price: \"1.500,00\" is not an amount that can be charged.", nullptr},
        {"1,500.005", "Line 1, Price: \"1,500.005\" is not an amount that can be charged.", nullptr},
        {"1,50", "Line 1, Price: \"1,50\" is not an amount that can be charged.", nullptr},
        {"1500-", "Line 1, Price: \"1500-\" is not an amount that can be charged.", nullptr},
        {"1 500", "Line 1, Price: \"1 500\" is not an amount that can be charged.", nullptr},
        {"１５００", "Line 1, Price: \"１５００\" is not an amount that can be charged.", nullptr},
        {"-0", "Line 1, Price: an amount cannot be below 0.", nullptr},
        {"1,000,000.01", "Line 1, Price: 1,000,000.01 is more than the largest price or fee, 1000000.00.", nullptr},
    };
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    int saved = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromUtf8(c.typed);
        pressF4At(InPatientDemoMorning, [&](frmInPatient &w) {
            ASSERT_NO_FATAL_FAILURE(typeDoctorLine(w));
            // Pasted, so that every character reaches the cell whatever keys the cell drops; a
            // refused fee leaves the cell as it was, and the fee typed next is charged.
            ASSERT_NO_FATAL_FAILURE(enterPastedPrice(w, typed, c.refusal));
            const QString shown = c.shown ? QLatin1String(c.shown) : QStringLiteral("300.00");
            EXPECT_EQ(cell(w, 1, F::Price), shown);
            EXPECT_EQ(cell(w, 1, F::Amount), shown);
            EXPECT_EQ(w.txtTotal->text(), shown);
            QTest::mouseClick(w.cmdSave, Qt::LeftButton);
            EXPECT_FALSE(w.loaded());
        });
        const db::Recordset charges = savedCharges();
        ASSERT_EQ(charges.count(), ++saved);
        EXPECT_EQ(charges.text(saved - 1, "ItemID"), "D0004");
        EXPECT_EQ(charges.money(saved - 1, "Amount"),
                  c.shown ? *Money::parse(QString::fromLatin1(c.shown)) : Money::fromCents(30000));
    }
}

// A quantity that is no whole number as a typed amount reads (full-width "０３", a plus, an
// exponent, a half) is refused at Enter, never read as 1, 3, 100 or 2: typed where the Quantity
// cell's keys allow it, else pasted.
TEST_F(DbDemoInPatientCharges, AQuantityThatIsNoWholeNumberIsRefusedAtEnter)
{
    struct Case
    {
        const char *text;
        bool pasted;
    };
    const Case cases[] = {{"０３", true}, {"+3", false}, {"+3", true}, {"1e2", true}, {"1.5", false}, {"1 5", true}};
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    pressF4At(InPatientDemoMorning, [&](frmInPatient &w) {
        ASSERT_NO_FATAL_FAILURE(typeChestPAToQuantity(w));
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.text) + (c.pasted ? " pasted" : " typed"));
            ASSERT_EQ(w.grdTable->Col(), w.engine().layout().column(F::Quantity));
            const QString text = QString::fromUtf8(c.text);
            if (c.pasted) {
                pasteInto(w.txtEntry, text);
            } else {
                w.txtEntry->selectAll();
                QTest::keyClicks(w.txtEntry, text);
            }
            ASSERT_EQ(cell(w, 1, F::Quantity), text);
            frame().messages.expect("Line 1, Quantity: the quantity must be a whole number from 1 to 999.");
            QTest::keyClick(w.txtEntry, Qt::Key_Return);
            frame().messages.verify();
            EXPECT_EQ(cell(w, 1, F::Quantity), "1");
            EXPECT_EQ(cell(w, 1, F::Amount), "520.00");
        }
        frame().messages.expect("Data is not saved. Abandon current entry?", ui::Answer::Yes);
        QTest::mouseClick(w.cmdClose, Qt::LeftButton);
    });
    EXPECT_EQ(savedCharges().count(), 0);
}

// A quantity typed with blanks around it is taken at Enter as the whole number it charges, and
// the line's amount follows it.
TEST_F(DbDemoInPatientCharges, ATypedQuantityShowsTheWholeNumberItCharges)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    pressF4At(InPatientDemoMorning, [&](frmInPatient &w) {
        ASSERT_NO_FATAL_FAILURE(typeChestPAToQuantity(w));
        pasteInto(w.txtEntry, QStringLiteral(" 2 "));
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
        EXPECT_EQ(cell(w, 1, F::Quantity), "2");
        EXPECT_EQ(cell(w, 1, F::Amount), "1040.00");
        frame().messages.expect("Data is not saved. Abandon current entry?", ui::Answer::Yes);
        QTest::mouseClick(w.cmdClose, Qt::LeftButton);
    });
}

// A condition ticked before the exam is typed prices the line as one ticked after it does.
TEST_F(DbDemoInPatientCharges, ABoxTickedBeforeTheExamPricesTheLine)
{
    struct Case
    {
        const char *name;
        QCheckBox *frmInPatient::*box;
        const char *amount;
    };
    const Case cases[] = {
        {"STAT", &frmInPatient::chkStat, "720.00"},
        {"Portable", &frmInPatient::chkPortable, "780.00"},
    };
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    int saved = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        pressF4At(InPatientDemoMorning, [&](frmInPatient &w) {
            ASSERT_NO_FATAL_FAILURE(typeChestPAToQuantity(w, [&] {
                QTest::mouseClick(w.*c.box, Qt::LeftButton, {}, QPoint(6, (w.*c.box)->height() / 2));
                ASSERT_TRUE((w.*c.box)->isChecked());
            }));
            EXPECT_EQ(cell(w, 1, F::Amount), c.amount);
            type(w, QStringLiteral("1"));
            EXPECT_EQ(cell(w, 1, F::Amount), c.amount);
            EXPECT_EQ(w.txtTotal->text(), c.amount);
            QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        });
        const db::Recordset charges = savedCharges();
        ASSERT_EQ(charges.count(), ++saved);
        EXPECT_EQ(charges.money(saved - 1, "Amount"), *Money::parse(QString::fromLatin1(c.amount)));
    }
}

} // namespace
