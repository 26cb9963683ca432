// The charge-account request as the demo clerk walks it: "&Receivable Entry", the billed patient
// found by surname and chosen from the list, a chest PA with its film counts and a radiologist's
// professional fee typed into the grid, and Save; then what was shown and what was written.

#include "requests/receivable/frmReceivableEntry.h"
#include "requests/receivable/frmReceivableSearch.h"

#include "films/frmFilms.h"
#include "platform/types/Money.h"
#include "shell/MainPanels.h"
#include "support/windows/ChargeAccountRoad.h"

#include <QApplication>
#include <QPushButton>
#include <gtest/gtest.h>

using F = pricing::ChargeField;

namespace {

const QDateTime ReceivableRoadMorning(QDate(2026, 12, 16), QTime(10, 0));

class DbReceivableRoad : public DbChargeAccountRoad
{
protected:
    // The cursor stands on the film button of the exam line: Enter opens "Films Entry", the
    // count is typed in the size's row and "&OK" writes it into the line.
    static void enterFilms(frmReceivableEntry &w, int sizeRow, const QString &count)
    {
        ASSERT_EQ(QApplication::focusWidget(), w.cmdFilm) << focusName();
        frame().windows.onShow<frmFilms>([&](frmFilms &films) {
            ASSERT_NO_FATAL_FAILURE(activate(films));
            clickCell(*films.grdTable, sizeRow, 2);
            typeWhereFocused(count);
            press(films.cmdSave);
            EXPECT_FALSE(films.isVisible());
        });
        QTest::keyClick(w.cmdFilm, Qt::Key_Return);
        frame().windows.verify();
        // The entry window comes back to the front with the cursor on the next line.
        ASSERT_NO_FATAL_FAILURE(activate(w));
        ASSERT_EQ(w.grdTable->Row(), 2);
        ASSERT_EQ(QApplication::focusWidget(), w.txtEntry) << focusName();
    }
};

// CRUZ DANILO (2470002, admitted, his own account, attending GARCIA D0601): a chest PA/lateral
// with two 14x17 films and the radiologist GARCIA's fee of 1500.00.
TEST_F(DbReceivableRoad, ABilledPatientsExamFilmsAndFeeAreCharged)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1002"), QStringLiteral("clerk123")));
    core::db().setFixedNow(ReceivableRoadMorning);
    const qint64 lastCharge = db().query("SELECT COALESCE(MAX(ChargeID), 0) AS n FROM billing.tbPatientCharges").integer(0, "n");
    openChargeAccount(QStringLiteral("cruz"), QStringLiteral("2470002"), [&](frmReceivableEntry &w) {
        EXPECT_EQ(w.txtSname->text(), "CRUZ");
        EXPECT_EQ(w.txtDoctorID->text(), "D0601");
        clickCell(*w.grdTable, 1, 1);
        typeWhereFocused(QStringLiteral("XR"));
        typeWhereFocused(QStringLiteral("XR002"));
        EXPECT_EQ(cell(w, 1, F::Amount), "750.00");
        ASSERT_NO_FATAL_FAILURE(enterFilms(w, 5, QStringLiteral("2")));
        typeWhereFocused(QStringLiteral("RD"));
        typeWhereFocused(QStringLiteral("D0601"));
        EXPECT_EQ(cell(w, 2, F::Description), "PROF. FEE: DR. GARCIA, ANTONIO");
        ASSERT_EQ(w.grdTable->Col(), w.engine().layout().column(F::Price));
        typeWhereFocused(QStringLiteral("1500"));
        typeWhereFocused(QString());   // the quantity as proposed
        EXPECT_EQ(cell(w, 2, F::Amount), "1500.00");
        EXPECT_EQ(w.txtTotal->text(), "2250.00");
        frame().messages.expect("Requests have been saved.");
        press(w.cmdSave);
        frame().messages.verify();
        EXPECT_FALSE(w.isVisible());
    });

    // The exam as an in-patient charge and the fee as a doctor charge, under one slip; the exam's
    // request line; billing's receivable update of the stay; the audit record.
    const db::Recordset charges = db().query(
        "SELECT IDNum, RevenueID, ItemID, Quantity, Amount, RefNum FROM billing.tbPatientCharges WHERE ChargeID > :last "
        "ORDER BY ChargeID",
        {{":last", lastCharge}});
    ASSERT_EQ(charges.count(), 2);
    EXPECT_EQ(charges.text(0, "RevenueID") + " " + charges.text(0, "ItemID"), "XR XR002");
    EXPECT_EQ(charges.money(0, "Amount"), Money::fromCents(75000));
    EXPECT_EQ(charges.text(1, "RevenueID") + " " + charges.text(1, "ItemID"), "RD D0601");
    EXPECT_EQ(charges.money(1, "Amount"), Money::fromCents(150000));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(charges.text(i, "IDNum"), "2470002");
        EXPECT_EQ(charges.text(i, "RefNum"), "C1X");
    }
    const db::Recordset lines = db().query("SELECT ItemID FROM radiology.tbXRRequest WHERE IDNum = '2470002' AND RefNum = 'C1X'");
    ASSERT_EQ(lines.count(), 1);
    EXPECT_EQ(lines.text(0, "ItemID"), "XR002");
    EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM billing.tbReceivableUpdate WHERE IDNum = '2470002'").integer(0, "n"), 1);
    EXPECT_EQ(lastAudit(), "SAVE OPD REQUEST; HOSPNUM:100706; IDNUM:2470002");
}

// CRUZADO LINDA (24702OP, her own account, no attending doctor on file: "0") on a weekday
// evening, beyond the department's hours: "RD" and D0601 give "PROF. FEE: DR. GARCIA, ANTONIO",
// 150 typed as its Price shows 250.00 at its Enter, as every line of the account takes the
// surcharge in force, and "Total:" takes it; the fee is charged as shown.
TEST_F(DbReceivableRoad, AFeeTypedBeyondHoursShowsWhatIsCharged)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1002"), QStringLiteral("clerk123")));
    core::db().setFixedNow(QDateTime(QDate(2026, 12, 16), QTime(20, 0)));
    const qint64 lastCharge = db().query("SELECT COALESCE(MAX(ChargeID), 0) AS n FROM billing.tbPatientCharges").integer(0, "n");
    openChargeAccount(QStringLiteral("cruzado"), QStringLiteral("24702OP"), [&](frmReceivableEntry &w) {
        typeInto(w.txtDoctorID, QStringLiteral("0"));
        clickCell(*w.grdTable, 1, w.engine().layout().column(F::Department));
        EXPECT_EQ(cell(w, 1, F::Department), "XR") << "the click fills the current department";
        typeWhereFocused(QStringLiteral("RD"));
        typeWhereFocused(QStringLiteral("D0601"));
        EXPECT_EQ(cell(w, 1, F::Description), "PROF. FEE: DR. GARCIA, ANTONIO");
        ASSERT_EQ(w.grdTable->Col(), w.engine().layout().column(F::Price));
        typeWhereFocused(QStringLiteral("150"));
        EXPECT_EQ(cell(w, 1, F::Amount), "250.00") << rowsShown(*w.grdTable);
        EXPECT_EQ(w.txtTotal->text(), "250.00");
        frame().messages.expect("Requests have been saved.");
        press(w.cmdSave);
        frame().messages.verify();
        EXPECT_FALSE(w.isVisible());
    });
    const db::Recordset charges = db().query(
        "SELECT ItemID, Amount FROM billing.tbPatientCharges WHERE ChargeID > :last ORDER BY ChargeID", {{":last", lastCharge}});
    ASSERT_EQ(charges.count(), 1);
    EXPECT_EQ(charges.text(0, "ItemID"), "D0601");
    EXPECT_EQ(charges.money(0, "Amount"), Money::fromCents(25000));
}

} // namespace
