// The demo clerk's in-patient request with a doctor's fee beside its examination: F4 on the main
// window, VILLANUEVA found by surname, XR and XR001 typed, then MD, D0004 and his fee of 500.00 on
// the next line, and Save. The fee is charged to the admission under the request's slip beside the
// exam; it is a line of the request but no examination, so the worklist that "Results" opens and
// the "Request Status" list show the slip's exam alone, never a pending line without procedure.

#include "requests/inpatient/frmInPatient.h"

#include "films/frmFilms.h"
#include "platform/types/Money.h"
#include "shell/MainPanels.h"
#include "support/windows/DemoProgram.h"
#include "support/windows/WorklistLineOpening.h"
#include "worklists/RequestStatusList.h"
#include "worklists/WorklistSearch.h"
#include "worklists/frmRequestStatus.h"
#include "worklists/frmStatusPatientList.h"

#include <QApplication>
#include <gtest/gtest.h>

using F = pricing::ChargeField;

namespace {

const QDateTime DoctorsFeeMorning(QDate(2026, 12, 16), QTime(10, 0));

class DbDoctorsFeeRoad : public DbDemoProgram
{
protected:
    // The cells of `column` of the rows of `grid` whose `refColumn` holds the slip.
    static QStringList listedUnder(FlexGrid &grid, int refColumn, const QString &slip, int column)
    {
        QStringList cells;
        for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
            if (grid.TextMatrix(row, refColumn).trimmed() == slip)
                cells << grid.TextMatrix(row, column);
        return cells;
    }
};

TEST_F(DbDoctorsFeeRoad, TheFeeIsChargedBesideTheExamAndListedNowhereAsAnExamination)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    const qint64 lastCharge =
        db().query("SELECT COALESCE(MAX(ChargeID), 0) AS n FROM billing.tbPatientCharges").integer(0, "n");

    pressAt<frmInPatient>(DoctorsFeeMorning, Qt::Key_F4, [&](frmInPatient &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        typeInto(w.txtSname, QStringLiteral("VILLANUEVA"));
        QTest::keyClick(w.txtSname, Qt::Key_Return);
        ASSERT_EQ(w.txtAdmNo->text(), "2400501");
        ASSERT_EQ(QApplication::focusWidget(), w.txtEntry) << focusName();

        // The chest PA, charged to her before (the window tells it), priced for her room's class.
        typeWhereFocused(QStringLiteral("XR"));
        frame().messages.expect(QStringLiteral("Patient was already charged with (XR001) CHEST PA at "));
        typeWhereFocused(QStringLiteral("XR001"));
        frame().messages.verify();
        EXPECT_EQ(cell(w, 1, F::Amount), "520.00");
        EXPECT_EQ(w.txtTotal->text(), "520.00");
        typeWhereFocused(QString());   // the price as found
        typeWhereFocused(QString());   // the quantity as proposed
        ASSERT_EQ(QApplication::focusWidget(), w.cmdFilm) << focusName();
        frame().windows.onShow<frmFilms>([](frmFilms &films) { press(films.cmdClose); });
        QTest::keyClick(w.cmdFilm, Qt::Key_Return);
        frame().windows.verify();

        // The doctor's fee on the next line: priced at once, the total following it.
        ASSERT_EQ(w.grdTable->Row(), 2) << rowsShown(*w.grdTable);
        ASSERT_EQ(w.grdTable->Col(), w.engine().layout().column(F::Department)) << focusName();
        typeWhereFocused(QStringLiteral("MD"));
        typeWhereFocused(QStringLiteral("D0004"));
        ASSERT_EQ(w.grdTable->Col(), w.engine().layout().column(F::Price)) << rowsShown(*w.grdTable);
        typeWhereFocused(QStringLiteral("500"));
        EXPECT_EQ(cell(w, 2, F::Code), "D0004");
        EXPECT_EQ(cell(w, 2, F::Amount), "500.00");
        EXPECT_EQ(w.txtTotal->text(), "1020.00");
        press(w.cmdSave);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(lastAudit(), "SAVE IN-PATIENT REQUEST; HOSPNUM:100501; IDNUM:2400501");

    // The exam's charge and the doctor's, under one slip.
    const db::Recordset charges = db().query(
        "SELECT RevenueID, ItemID, Amount, RefNum FROM billing.tbPatientCharges WHERE ChargeID > :last ORDER BY ChargeID",
        {{":last", lastCharge}});
    ASSERT_EQ(charges.count(), 2);
    const QString slip = charges.text(0, "RefNum");
    EXPECT_EQ(charges.text(1, "RefNum"), slip);
    EXPECT_EQ(charges.text(0, "RevenueID") + " " + charges.text(0, "ItemID"), "XR XR001");
    EXPECT_EQ(charges.money(0, "Amount"), Money::fromCents(52000));
    EXPECT_EQ(charges.text(1, "RevenueID") + " " + charges.text(1, "ItemID"), "MD D0004");
    EXPECT_EQ(charges.money(1, "Amount"), Money::fromCents(50000));
    // The request holds both lines: the exam under X-ray, the fee under its own code.
    const db::Recordset lines = db().query(
        "SELECT RevenueID, ItemID FROM radiology.tbXRRequest WHERE RefNum = :slip ORDER BY RequestNum", {{":slip", slip}});
    ASSERT_EQ(lines.count(), 2);
    EXPECT_EQ(lines.text(0, "RevenueID") + " " + lines.text(0, "ItemID"), "XR XR001");
    EXPECT_EQ(lines.text(1, "RevenueID") + " " + lines.text(1, "ItemID"), "MD D0004");

    // "Results": the worklist's pending lines of the slip are the chest PA alone.
    core::db().setFixedNow(DoctorsFeeMorning);
    frmMain &main = ui::form<frmMain>();
    ASSERT_NO_FATAL_FAILURE(activate(main));
    frmStatusPatientList &list = worklistSearchedOverAllDates();
    EXPECT_EQ(listedUnder(*list.grdRequest, 15, slip, worklist::Col::ProcedureName), QStringList{"CHEST PA"})
        << rowsShown(*list.grdRequest);
    EXPECT_EQ(listedUnder(*list.grdRequest, 15, slip, worklist::Col::Caption), QStringList{"Pending"});
    list.close();

    // "Request Status", TODAY: the slip's line is the chest PA alone.
    ASSERT_NO_FATAL_FAILURE(activate(main));
    if (!main.Panels->btnRequestStat->isVisible())
        press(main.Panels->cmdMain[1]);
    ASSERT_TRUE(main.Panels->btnRequestStat->isVisible());
    frame().windows.onShow<frmRequestStatus>([&](frmRequestStatus &status) {
        press(status.CmdToday);
        FlexGrid &grid = *status.grdRequest;
        EXPECT_EQ(listedUnder(grid, requeststatus::Col::RefNum, slip, requeststatus::Col::ItemCode), QStringList{"XR001"})
            << rowsShown(grid);
        EXPECT_EQ(listedUnder(grid, requeststatus::Col::RefNum, slip, requeststatus::Col::Description),
                  QStringList{"CHEST PA"});
        press(status.cmdClose);
    });
    press(main.Panels->btnRequestStat);
    frame().windows.verify();
}

} // namespace
