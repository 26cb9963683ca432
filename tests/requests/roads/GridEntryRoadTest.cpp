// The request grids as a clerk meets them on the demo hospital: the first click on a line's cell,
// and the out-patient totals after every key.

#include "lookups/frmPatientList.h"
#include "lookups/frmPatientListOPD.h"
#include "requests/assessment/frmAssess.h"
#include "requests/inpatient/frmInPatient.h"
#include "requests/outpatient/frmOutPatient.h"
#include "support/windows/DemoProgram.h"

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

// The cash assessment and the in-patient request, each after its patient is found: a single
// click on the Department cell opens the editor there, and the keys typed after it fill the line.
TEST_F(DbGridEntryRoad, AClickOnTheCurrentCellOpensItsEditor)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    pressAt<frmAssess>(Morning, Qt::Key_F6, [](frmAssess &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        clickBox(w.optConfined);
        frame().windows.onShow<frmPatientList>([](frmPatientList &list) {
            clickRow(*list.flexMSHList, rowOf(*list.flexMSHList, 2, QStringLiteral("AQUINO")));
            press(list.cmdOK);
        });
        typeInto(w.txtSname, QStringLiteral("AQ"));
        QTest::keyClick(w.txtSname, Qt::Key_Return);
        frame().windows.verify();
        ASSERT_FALSE(w.txtIDNum->text().isEmpty());
        // The keys after it are not checked here: the assessment's keyboard goes to its Close.
        ASSERT_NO_FATAL_FAILURE(clickThenType(w, false));
        static_cast<QDialog &>(w).done(QDialog::Rejected);
    });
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
