#include "requests/assessment/frmAssess.h"

#include "films/frmFilms.h"
#include "lookups/frmPatientList.h"
#include "pricing/ChargeLineLayout.h"
#include "pricing/PricingEngine.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridEditor.h"
#include "support/WindowSystemInput.h"
#include "support/windows/DemoProgram.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using F = pricing::ChargeField;

namespace {

// The demo hospital as its administrator meets it: the program started and logged in as 1001,
// F6 on the main window, the walk-in CASTILLO found by surname and a chest PA typed on the first
// line. X-ray's settings: limit +250, beyond hours +100 (17:00 to 07:00), STAT +200, portable
// x0.5, ER patient +150, holiday +100; walk-ins pay the exam's rate G.
class DbDemoAssessmentCharges : public DbDemoProgram
{
protected:
    DbDemoAssessmentCharges()
    {
        m_demoLines = db().query("SELECT COALESCE(MAX(ID), 0) AS n FROM billing.tbCashAssessment").integer(0, "n");
    }

    void pressF6At(const QDateTime &now, std::function<void(frmAssess &)> script)
    {
        pressAt<frmAssess>(now, Qt::Key_F6, std::move(script));
    }

    // CASTILLO by surname, then XR001 on the first line (the department is filled).
    static void typeChestPA(frmAssess &w)
    {
        QTest::mouseClick(w.optWalkin, Qt::LeftButton, {}, QPoint(6, w.optWalkin->height() / 2));
        ASSERT_TRUE(w.optWalkin->isChecked());
        // The walk-ins by that surname are listed: she is the first.
        frame().windows.onShow<frmPatientList>([](frmPatientList &list) {
            list.flexMSHList->setRow(1);
            QTest::mouseClick(list.cmdOK, Qt::LeftButton);
        });
        w.txtSname->setFocus();
        QTest::keyClicks(w.txtSname, QStringLiteral("CASTILLO"));
        QTest::keyClick(w.txtSname, Qt::Key_Return);
        ASSERT_EQ(w.txtHospNum->text(), "100601");
        w.grdTable->setRow(1);
        w.grdTable->setCol(w.engine().layout().column(F::Code));
        w.grdTable_EnterCell();
        type(w, QStringLiteral("XR001"));
        ASSERT_EQ(cell(w, 1, F::Price), "590.00");
        // No requesting doctor on file: the clerk names an outside one.
        w.txtDoctorID->setText(QStringLiteral("0"));
        w.txtDoctor->setText(QStringLiteral("OUTSIDE DOCTOR"));
    }

    // The assessment lines saved since the demo was made.
    db::Recordset savedLines()
    {
        return db().query("SELECT HospNum, ItemID, Quantity, Amount FROM billing.tbCashAssessment WHERE ID > :demo "
                          "ORDER BY ID",
                          {{":demo", m_demoLines}});
    }

private:
    qint64 m_demoLines = 0;
};

// A weekday morning: regular hours, no holiday. A weekday evening: beyond regular hours.
const QDateTime AssessmentDemoMorning(QDate(2026, 12, 16), QTime(10, 0));
const QDateTime AssessmentDemoEvening(QDate(2026, 12, 16), QTime(20, 0));

// Each condition ticked on a typed exam line gives the department's surcharge by the cash
// assessment's rules, on the line, in the gross total and in the saved assessment line.
TEST_F(DbDemoAssessmentCharges, ATypedExamLineTakesTheSurchargesOfTheTickedConditions)
{
    struct Case
    {
        const char *name;
        QDateTime now;
        std::vector<QCheckBox *frmAssess::*> ticked;
        const char *amount;
    };
    const Case cases[] = {
        {"no condition", AssessmentDemoMorning, {}, "590.00"},
        {"STAT", AssessmentDemoMorning, {&frmAssess::chkStat}, "790.00"},
        // The department's portable mark-up (x0.5) once: the price stays 590.00.
        {"Portable", AssessmentDemoMorning, {&frmAssess::chkPortable}, "885.00"},
        // Alone, the ER and holiday surcharges reach an assessment line; beyond hours does not.
        {"ER patient", AssessmentDemoMorning, {&frmAssess::chkERPatient}, "740.00"},
        {"holiday", AssessmentDemoMorning, {&frmAssess::chkHoliday}, "690.00"},
        {"beyond hours", AssessmentDemoEvening, {}, "590.00"},
        {"ER patient and holiday, up to the limit", AssessmentDemoMorning,
         {&frmAssess::chkERPatient, &frmAssess::chkHoliday}, "840.00"},
        {"STAT beyond hours, up to the limit", AssessmentDemoEvening, {&frmAssess::chkStat}, "840.00"},
        {"STAT and Portable, up to the limit", AssessmentDemoMorning, {&frmAssess::chkStat, &frmAssess::chkPortable},
         "840.00"},
    };
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    int saved = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        pressF6At(c.now, [&](frmAssess &w) {
            ASSERT_NO_FATAL_FAILURE(typeChestPA(w));
            // The user clicks the box itself, at the left of its caption.
            for (QCheckBox *frmAssess::*box : c.ticked)
                QTest::mouseClick(w.*box, Qt::LeftButton, {}, QPoint(6, (w.*box)->height() / 2));
            EXPECT_EQ(cell(w, 1, F::Amount), c.amount);
            EXPECT_EQ(w.txtGross->text(), c.amount);
            QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        });
        const db::Recordset lines = savedLines();
        ASSERT_EQ(lines.count(), ++saved);
        EXPECT_EQ(lines.text(saved - 1, "HospNum"), "100601");
        EXPECT_EQ(lines.text(saved - 1, "ItemID"), "XR001");
        EXPECT_EQ(lines.money(saved - 1, "Amount"), *Money::parse(QString::fromLatin1(c.amount)));
    }
}

// Portable ticked for the out-patient NAVARRO: XR002 keeps its price (650.00) and the department's
// portable mark-up (x0.5) is charged once, as the in-patient window charges it (520.00 becomes
// 780.00 there): 975.00 on the line, in the gross total and in the saved assessment line.
TEST_F(DbDemoAssessmentCharges, PortableChargesTheDepartmentsSurchargeOnce)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    pressF6At(AssessmentDemoMorning, [&](frmAssess &w) {
        pickListed<frmPatientList>(w.txtSname, QStringLiteral("NAVARRO"), QStringLiteral("24601OP"));
        ASSERT_NO_FATAL_FAILURE(activate(w));
        ASSERT_EQ(w.txtIDNum->text(), "24601OP");
        clickBox(w.chkPortable);
        ASSERT_TRUE(w.chkPortable->isChecked());
        clickCell(*w.grdTable, 1, w.engine().layout().column(F::Code));
        typeWhereFocused(QStringLiteral("XR002"));
        EXPECT_EQ(cell(w, 1, F::Price), "650.00");
        EXPECT_EQ(cell(w, 1, F::Amount), "975.00");
        EXPECT_EQ(w.txtGross->text(), "975.00");
        w.txtDoctorID->setText(QStringLiteral("0"));
        w.txtDoctor->setText(QStringLiteral("OUTSIDE DOCTOR"));
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    });
    const db::Recordset lines = savedLines();
    ASSERT_EQ(lines.count(), 1);
    EXPECT_EQ(lines.text(0, "ItemID"), "XR002");
    EXPECT_EQ(lines.money(0, "Amount"), Money::fromCents(97500));
}

// NAVARRO's doctor's fee typed with a thousands comma is shown and assessed as written; a fee that
// is no amount is refused at Enter, naming the line and the cell, and the cell is put back, so the
// fee typed next is the one assessed.
TEST_F(DbDemoAssessmentCharges, ADoctorsFeeIsAssessedAsTypedOrRefusedAtEnter)
{
    struct Case
    {
        const char *typed;     // UTF-8
        const char *refusal;   // nullptr: taken
        const char *assessed;  // the Amount shown, the gross total and the saved line
    };
    const Case cases[] = {
        {"1,500.00", nullptr, "1500.00"},
        {"1,500", nullptr, "1500.00"},
        {"PHP 1500", "Line 1, Price: \"PHP 1500\" is not an amount that can be charged.", "300.00"},
        {"1,500.005", "Line 1, Price: \"1,500.005\" is not an amount that can be charged.", "300.00"},
        {"1 500", "Line 1, Price: \"1 500\" is not an amount that can be charged.", "300.00"},
    };
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    int saved = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        pressF6At(AssessmentDemoMorning, [&](frmAssess &w) {
            pickListed<frmPatientList>(w.txtSname, QStringLiteral("NAVARRO"), QStringLiteral("24601OP"));
            ASSERT_NO_FATAL_FAILURE(activate(w));
            ASSERT_EQ(w.txtIDNum->text(), "24601OP");
            // The department of the first line, as the cursor enters it.
            w.grdTable->setRow(1);
            w.grdTable->setCol(w.engine().layout().column(F::Department));
            w.grdTable_EnterCell();
            type(w, QStringLiteral("MD"));
            type(w, QStringLiteral("D0004"));
            ASSERT_EQ(w.grdTable->Col(), w.engine().layout().column(F::Price)) << rowsShown(*w.grdTable);
            ASSERT_NO_FATAL_FAILURE(enterPastedPrice(w, QString::fromUtf8(c.typed), c.refusal));
            EXPECT_EQ(cell(w, 1, F::Price), c.assessed);
            ASSERT_EQ(w.grdTable->Col(), w.engine().layout().column(F::Quantity));
            type(w, QStringLiteral("1"));
            EXPECT_EQ(cell(w, 1, F::Amount), c.assessed);
            EXPECT_EQ(w.txtGross->text(), c.assessed);
            w.txtDoctorID->setText(QStringLiteral("0"));
            w.txtDoctor->setText(QStringLiteral("OUTSIDE DOCTOR"));
            QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        });
        const db::Recordset lines = savedLines();
        ASSERT_EQ(lines.count(), ++saved);
        EXPECT_EQ(lines.text(saved - 1, "ItemID"), "D0004");
        EXPECT_EQ(lines.money(saved - 1, "Amount"), *Money::parse(QString::fromLatin1(c.assessed)));
    }
}

// NAVARRO (24601OP): XR001 on line 1, its films closed with Escape, XR001 again on line 2, refused
// with "Exam already selected.". After the films and after the box, the window activated again as
// a desktop's window manager does, what is typed straight away goes into line 2 (the surname is left
// as it was): XR002 Enter fills it, and Save stores both exams at the out-patient's prices.
TEST_F(DbDemoAssessmentCharges, AfterARefusedCodeTheCodeTypedNextFillsTheLine)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    pressF6At(AssessmentDemoMorning, [&](frmAssess &w) {
        pickListed<frmPatientList>(w.txtSname, QStringLiteral("NAVARRO"), QStringLiteral("24601OP"));
        ASSERT_TRUE(windowsystem::activateAgain(w));
        ASSERT_EQ(w.txtIDNum->text(), "24601OP");
        clickCell(*w.grdTable, 1, w.engine().layout().column(F::Code));
        typeWhereFocused(QStringLiteral("XR001"));
        ASSERT_EQ(cell(w, 1, F::Amount), "450.00") << rowsShown(*w.grdTable);
        // The films of the line: Enter on the film button, the films dialog closed with Escape.
        ASSERT_EQ(QApplication::focusWidget(), w.cmdFilm) << focusName();
        frame().windows.onShow<frmFilms>([](frmFilms &films) {
            ASSERT_TRUE(windowsystem::activateAgain(films));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        QTest::keyClick(w.cmdFilm, Qt::Key_Return);
        frame().windows.verify();
        ASSERT_TRUE(windowsystem::activateAgain(w));
        ASSERT_EQ(w.grdTable->Row(), 2) << rowsShown(*w.grdTable);
        ASSERT_EQ(QApplication::focusWidget(), w.txtEntry) << focusName();
        if (w.grdTable->Col() == w.engine().layout().column(F::Department))
            typeWhereFocused(QStringLiteral("XR"));
        ASSERT_EQ(w.grdTable->Col(), w.engine().layout().column(F::Code)) << rowsShown(*w.grdTable);
        {
            windowsystem::BoxesTakeTheKeyboard boxes;
            frame().messages.expect(QStringLiteral("Exam already selected."));
            typeWhereFocused(QStringLiteral("XR001"));
            frame().messages.verify();
            ASSERT_TRUE(windowsystem::activateAgain(w));
            ASSERT_EQ(QApplication::focusWidget(), w.txtEntry) << focusName();
            typeWhereFocused(QStringLiteral("XR002"));
        }
        EXPECT_EQ(w.txtSname->text(), "NAVARRO");
        EXPECT_EQ(cell(w, 2, F::Code), "XR002") << rowsShown(*w.grdTable);
        EXPECT_EQ(cell(w, 2, F::Amount), "650.00") << rowsShown(*w.grdTable);
        w.txtDoctorID->setText(QStringLiteral("0"));
        w.txtDoctor->setText(QStringLiteral("OUTSIDE DOCTOR"));
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    });
    const db::Recordset lines = savedLines();
    ASSERT_EQ(lines.count(), 2);
    EXPECT_EQ(lines.text(0, "ItemID"), "XR001");
    EXPECT_EQ(lines.money(0, "Amount"), Money::fromCents(45000));
    EXPECT_EQ(lines.text(1, "ItemID"), "XR002");
    EXPECT_EQ(lines.money(1, "Amount"), Money::fromCents(65000));
}

} // namespace
