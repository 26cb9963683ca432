// The request grids as a clerk meets them on the demo hospital: the first click on a line's cell,
// and the out-patient totals after every key.

#include "lookups/frmPatientList.h"
#include "lookups/frmPatientListOPD.h"
#include "requests/assessment/frmAssess.h"
#include "requests/inpatient/frmInPatient.h"
#include "requests/outpatient/frmOutPatient.h"
#include "scheduling/frmScheduling.h"
#include "support/windows/DemoProgram.h"

#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>

using F = pricing::ChargeField;

namespace {

const QDateTime Morning(QDate(2026, 12, 16), QTime(10, 0));

class DbGridEntryRoad : public DbDemoProgram
{
protected:
    // One click on the first line's Department cell, where the cursor stands with no editor
    // over it, then Enter, XR002, Enter, each where the keyboard is: the line is chest PA/lateral.
    template <class W>
    static void clickThenType(W &w, bool keysChecked = true)
    {
        const int department = w.engine().layout().column(F::Department);
        ASSERT_EQ(w.grdTable->Row(), 1);
        ASSERT_EQ(w.grdTable->Col(), department);
        ASSERT_TRUE(w.txtEntry->isHidden()) << "the click is the clerk's first on the grid";
        clickCell(*w.grdTable, 1, department);
        ASSERT_FALSE(w.txtEntry->isHidden()) << "the click laid no editor over the cell";
        if (!keysChecked)
            return;
        if (w.grdTable->Col() == department)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("XR002"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(cell(w, 1, F::Department), "XR") << rowsShown(*w.grdTable);
        EXPECT_EQ(cell(w, 1, F::Code), "XR002") << rowsShown(*w.grdTable);
        EXPECT_FALSE(cell(w, 1, F::Description).isEmpty()) << rowsShown(*w.grdTable);
    }
};

} // namespace

// The cash assessment (NAVARRO's visit 24601OP picked from the list) and the in-patient request,
// each after its patient is found: a single click on the Department cell opens the editor there,
// the keys typed after it fill the line, and the assessment's Save stores it.
TEST_F(DbGridEntryRoad, AClickOnTheCurrentCellOpensItsEditor)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    pressAt<frmAssess>(Morning, Qt::Key_F6, [](frmAssess &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        frame().windows.onShow<frmPatientList>([](frmPatientList &list) {
            clickRow(*list.flexMSHList, rowOf(*list.flexMSHList, 0, QStringLiteral("24601OP")));
            press(list.cmdOK);
        });
        typeInto(w.txtSname, QStringLiteral("NAVARRO"));
        QTest::keyClick(w.txtSname, Qt::Key_Return);
        frame().windows.verify();
        ASSERT_EQ(w.txtIDNum->text(), "24601OP");
        ASSERT_NO_FATAL_FAILURE(clickThenType(w));
        EXPECT_EQ(cell(w, 1, F::Amount), "650.00") << rowsShown(*w.grdTable);
        frame().windows.closeUnexpected(true);
        frame().messages.answerUnexpected(true);
        press(w.cmdSave);
        frame().windows.closeUnexpected(false);
        frame().messages.answerUnexpected(false);
        if (w.isVisible())
            static_cast<QDialog &>(w).done(QDialog::Rejected);
    });
    const db::Recordset assessed =
        db().query("SELECT ItemID, Amount FROM billing.tbCashAssessment WHERE IDNum = '24601OP' AND ItemID = 'XR002'");
    ASSERT_EQ(assessed.count(), 1);
    EXPECT_EQ(assessed.text(0, "ItemID"), "XR002");
    EXPECT_EQ(assessed.money(0, "Amount"), Money::fromCents(65000));
    pressAt<frmInPatient>(Morning, Qt::Key_F4, [](frmInPatient &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        typeInto(w.txtSname, QStringLiteral("VILLANUEVA"));
        QTest::keyClick(w.txtSname, Qt::Key_Return);
        ASSERT_FALSE(w.txtAdmNo->text().isEmpty());
        w.grdTable_LeaveCell();    // the keyboard went to the doctor's box; no editor waits
        ASSERT_NO_FATAL_FAILURE(clickThenType(w));
        frame().messages.answerUnexpected(true);
        static_cast<QDialog &>(w).done(QDialog::Rejected);
        frame().messages.answerUnexpected(false);
    });
}

// The in-patient request opened from a booking: the scheduled exams, the demo's booking of
// 2400503 picked and Process pressed; a click on the first line's Department cell, then the keys
// fill and price the line.
TEST_F(DbGridEntryRoad, AClickOnTheCurrentCellOfABookingProcessedOpensItsEditor)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    core::db().setFixedNow(Morning);
    frame().windows.onShow<frmScheduling>([](frmScheduling &s) {
        ASSERT_NO_FATAL_FAILURE(activate(s));
        s.dtStart->setDate(QDate(2020, 1, 1));
        s.dtEnd->setDate(QDate(2030, 12, 31));
        press(s.cmdGo);
        const int booking = rowOf(*s.grdSchedule, 4, QStringLiteral("2400503"));
        ASSERT_GT(booking, 0) << rowsShown(*s.grdSchedule);
        clickRow(*s.grdSchedule, booking);
        ASSERT_TRUE(s.cmdProcess->isEnabled());
        frame().windows.onShow<frmInPatient>([](frmInPatient &w) {
            ASSERT_NO_FATAL_FAILURE(activate(w));
            ASSERT_EQ(w.txtAdmNo->text(), "2400503");
            if (w.grdTable->Row() != 1 || w.grdTable->Col() != w.engine().layout().column(F::Department)
                || !w.txtEntry->isHidden()) {
                w.grdTable_LeaveCell();
                w.grdTable->setRow(1);
                w.grdTable->setCol(w.engine().layout().column(F::Department));
            }
            ASSERT_NO_FATAL_FAILURE(clickThenType(w));
            EXPECT_GT(Money::parse(cell(w, 1, F::Amount)).value_or(Money()), Money()) << rowsShown(*w.grdTable);
            frame().messages.answerUnexpected(true);
            static_cast<QDialog &>(w).done(QDialog::Rejected);
            frame().messages.answerUnexpected(false);
        });
        press(s.cmdProcess);
        frame().windows.verify();
        static_cast<QDialog &>(s).done(QDialog::Rejected);
    });
    frmMain &main = ui::form<frmMain>();
    ASSERT_NO_FATAL_FAILURE(activate(main));
    press(main.findChild<QPushButton *>(QStringLiteral("cmdScheduledRequests")));
    frame().windows.verify();
}

// The out-patient window's Net Amount follows its lines after every key: a line without a net of
// its own nets its amount less its discount. NAVARRO's visit: chest PA (450.00) looked up, Enter
// on its price as found and on its quantity, then a doctor's fee line of 150.00 (D0004).
TEST_F(DbGridEntryRoad, TheOutPatientNetFollowsTheLinesAfterEveryKey)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    frame().windows.onShow<frmPatientListOPD>([](frmPatientListOPD &list) {
        QTest::keyClicks(list.txtSearch, QStringLiteral("NAVARRO"));
        QTest::keyClick(list.txtSearch, Qt::Key_Return);
        list.grdTable->setRow(rowOf(*list.grdTable, 1, QStringLiteral("24601OP")));
        press(list.cmdSelect);
    });
    pressAt<frmOutPatient>(Morning, Qt::Key_F5, [](frmOutPatient &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        ASSERT_EQ(w.txtOPDNo->text(), "24601OP");
        w.grdTable->setRow(1);
        w.grdTable->setCol(w.engine().layout().column(F::Department));
        w.grdTable_EnterCell();
        const auto netFollows = [&w](const std::string &after) {
            const Money total = Money::parse(w.txtTotal->text()).value_or(Money::fromCents(-1));
            const Money discount = Money::parse(w.txtDiscount->text()).value_or(Money());
            EXPECT_EQ(w.txtNetAmount->text(), (total - discount).toString())
                << "after " << after << ", total " << w.txtTotal->text().toStdString() << "\n"
                << rowsShown(*w.grdTable);
        };
        // Each key where the keyboard is, the net checked after it.
        const auto keys = [&](const QString &text) {
            for (const QChar c : text) {
                QTest::keyClicks(QApplication::focusWidget(), QString(c));
                netFollows(QString(c).toStdString());
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            netFollows(text.toStdString() + " Enter");
        };
        keys(QStringLiteral("XR"));
        keys(QStringLiteral("XR001"));
        EXPECT_EQ(w.txtNetAmount->text(), "450.00");
        keys(QString());    // the price as found
        EXPECT_EQ(w.txtNetAmount->text(), "450.00");
        for (int presses = 0; presses < 10 && w.grdTable->Row() == 1; ++presses) {
            if (QApplication::focusWidget() == w.cmdFilm)
                frame().windows.closeUnexpected(true);
            keys(QString());
            frame().windows.closeUnexpected(false);
        }
        ASSERT_EQ(w.grdTable->Row(), 2) << rowsShown(*w.grdTable);
        if (w.grdTable->Col() != w.engine().layout().column(F::Department)) {
            w.grdTable->setCol(w.engine().layout().column(F::Department));
            w.grdTable_EnterCell();
        }
        keys(QStringLiteral("MD"));
        keys(QStringLiteral("D0004"));
        keys(QStringLiteral("150"));
        EXPECT_EQ(w.txtTotal->text(), "600.00") << rowsShown(*w.grdTable);
        EXPECT_EQ(w.txtNetAmount->text(), "600.00");
        frame().messages.answerUnexpected(true);
        static_cast<QDialog &>(w).done(QDialog::Rejected);
        frame().messages.answerUnexpected(false);
    });
}

