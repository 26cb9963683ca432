// The cancellation road on the demo: the administrator (who holds the command's right 15 and the
// cancelling right 29) presses F8, finds VILLAREAL's in-patient X-ray slip XR-260901 by its
// number, ticks both exams, clicks the skull series in "Request Cancellation - Per Item" and
// cancels it with a reason; then, from "&Request" > "Credit Memo", NAVARRO's receipt OR-55901
// gives its cancelled X-ray a credit memo. At the end, the messages shown and what the database
// holds: the reversal, the revoke record, the line's cancel mark, the advice and the audit rows.
#include "billing/frmCancellation.h"
#include "billing/frmCreditMemo.h"
#include "lookups/frmSearchRequest.h"
#include "reports/frmReport.h"
#include "support/windows/DemoProgram.h"
#include "support/windows/TemplateFolder.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class DbCancellationRoad : public DbDemoProgram
{
protected:
    // The program's folder, with the refund form the credit memo previews.
    void programFolderWithRefundForm()
    {
        QFile shipped(QStringLiteral(TEST_SOURCE_DIR "/reports/RadFormRefund.rpt"));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        m_program.write(QStringLiteral("RadFormRefund.rpt"), QString::fromUtf8(shipped.readAll()));
    }
    // A command of the main window's menu bar, clicked in its menu.
    static void clickMenu(QMenu *menu, QAction *command)
    {
        QMenuBar *bar = ui::form<frmMain>().menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(command).center());
    }
    QStringList audits(const QString &like)
    {
        QStringList found;
        const db::Recordset rs = db().query("SELECT EmployeeID, Action FROM build_file.tbLogUserUpdate WHERE Action LIKE :like "
                                            "ORDER BY LogID",
                                            {{":like", like}});
        for (int i = 0; i < rs.count(); ++i)
            found << rs.text(i, "EmployeeID") + " " + rs.text(i, "Action");
        return found;
    }
    QStringList charges(const QString &slip)
    {
        QStringList found;
        const db::Recordset rs = db().query("SELECT ItemID, Quantity, Amount, IDNum FROM billing.tbPatientCharges "
                                            "WHERE RefNum = :slip ORDER BY ChargeID",
                                            {{":slip", slip}});
        for (int i = 0; i < rs.count(); ++i)
            found << rs.text(i, "ItemID") + " " + QString::number(rs.number(i, "Quantity")) + " "
                         + rs.money(i, "Amount").toString() + " " + rs.text(i, "IDNum");
        return found;
    }

    TemplateFolder m_program;
};

TEST_F(DbCancellationRoad, ABilledLineCancelledAndAPaidOneCredited)
{
    ASSERT_NO_FATAL_FAILURE(programFolderWithRefundForm());
    ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1001"), QStringLiteral("admin123")));
    // The program's server clock is the demo's.
    core::db().setFixedNow(db().serverNow());
    const QStringList before = charges("XR-260901");
    ASSERT_EQ(before, QStringList({"XR001 1 450.00 2400502", "XR003 1 700.00 2400502"}));
    const db::Recordset lines = db().query("SELECT RequestNum, ItemID FROM radiology.tbXRRequest WHERE RefNum = 'XR-260901' "
                                           "ORDER BY ItemID");
    ASSERT_EQ(lines.count(), 2);
    const QString chest = lines.text(0, "RequestNum");
    const QString skull = lines.text(1, "RequestNum");

    // The slip found by its number; both exams ticked.
    frame().windows.onShow<frmSearchRequest>([&](frmSearchRequest &w) {
        w.cmbSearch->setFocus();
        QTest::keyClick(w.cmbSearch, Qt::Key_Down);
        ASSERT_EQ(w.cmbSearch->currentText(), "ChargeSlip #");
        typeInto(w.txtSearch, QStringLiteral("XR-260901"));
        QTest::keyClick(w.txtSearch, Qt::Key_Return);
        ASSERT_EQ(w.grdTable->Rows(), 3) << rowsShown(*w.grdTable);
        for (const QString &request : {chest, skull}) {
            int row = -1;
            for (int r = 1; r < w.grdTable->Rows() && row < 0; ++r)
                for (int c = 0; c < w.grdTable->Cols(); ++c)
                    if (w.grdTable->TextMatrix(r, c) == request)
                        row = r;
            ASSERT_GT(row, 0) << request.toStdString() << "\n" << rowsShown(*w.grdTable);
            clickCell(*w.grdTable, row, 2);
        }
        press(w.cmdSelect);
    });
    // The skull series (not the first line) clicked and cancelled with its reason.
    frame().windows.onShow<frmCancellation>([&](frmCancellation &w) {
        EXPECT_EQ(w.Label6->text(), "Request Cancellation - Per Item");
        EXPECT_EQ(w.Label3->text(), "Click on the item you want to cancel.");
        EXPECT_EQ(w.txtSname->text(), "VILLAREAL");
        EXPECT_EQ(w.txtAdmNo->text(), "2400502");
        EXPECT_EQ(w.txtCSlip->text(), "XR-260901");
        ASSERT_TRUE(w.cmdSave->isEnabled());
        EXPECT_EQ(rowOf(*w.grdExams, 1, QStringLiteral("XR001")), 1) << rowsShown(*w.grdExams);
        const int row = rowOf(*w.grdExams, 1, QStringLiteral("XR003"));
        ASSERT_GT(row, 1) << rowsShown(*w.grdExams);
        clickRow(*w.grdExams, row);
        typeInto(w.txtReason, QStringLiteral("wrong exam requested"));
        press(w.cmdSave);
    });
    frame().messages.expect(QStringLiteral("Record Successfully Cancelled."));
    activate(ui::form<frmMain>());
    QTest::keyClick(&ui::form<frmMain>(), Qt::Key_F8);
    frame().windows.verify();
    frame().messages.verify();

    // One reversal of the skull series; the chest film stands.
    EXPECT_EQ(charges("XR-260901"),
              QStringList({"XR001 1 450.00 2400502", "XR003 1 700.00 2400502", "XR003 -1 -700.00 2400502"}));
    const db::Recordset marks = db().query("SELECT RequestNum, swfin, CancelReason FROM radiology.tbXRRequest "
                                           "WHERE RefNum = 'XR-260901' ORDER BY ItemID");
    EXPECT_NE(marks.text(0, "swfin"), "C");
    EXPECT_EQ(marks.text(0, "CancelReason"), "");
    EXPECT_EQ(marks.text(1, "swfin"), "C");
    EXPECT_EQ(marks.text(1, "CancelReason"), "wrong exam requested");
    const db::Recordset revoked = db().query("SELECT RequestNum, UserID, Reason FROM radiology.tbRadioRevokeCharges "
                                             "WHERE RevenueID = 'XR'");
    ASSERT_EQ(revoked.count(), 1);
    EXPECT_EQ(revoked.text(0, "RequestNum"), skull);
    EXPECT_EQ(revoked.text(0, "UserID"), "1001");
    EXPECT_EQ(revoked.text(0, "Reason"), "wrong exam requested");
    EXPECT_EQ(audits("CANCEL%"), QStringList({"1001 CANCEL IPD REQUEST; IDNUM:2400502CSNO.:XR-260901"}));

    // NAVARRO's receipt: the cancelled X-ray marked with a double click and credited.
    frmMain &main = ui::form<frmMain>();
    frame().windows.onShow<frmCreditMemo>([&](frmCreditMemo &w) {
        typeInto(w.txtCSlip, QStringLiteral("OR-55901"));
        QTest::keyClick(w.txtCSlip, Qt::Key_Return);
        EXPECT_EQ(w.txtSname->text(), "NAVARRO");
        EXPECT_EQ(w.txtFname->text(), "MIGUEL");
        const int row = rowOf(*w.grdExams, 8, QStringLiteral("XR002"));
        ASSERT_GT(row, 0) << rowsShown(*w.grdExams);
        EXPECT_EQ(rowOf(*w.grdExams, 8, QStringLiteral("CT001")), -1) << "the CT exam stands";
        clickRow(*w.grdExams, row, true);
        press(w.cmdSave);
    });
    frame().windows.onShow<frmReport>([](frmReport &report) { press(report.cmdClose); });
    ASSERT_NO_FATAL_FAILURE(clickMenu(main.mnuCharging, main.mnuCreditMemo));
    frame().windows.verify();
    frame().messages.verify();

    const db::Recordset advice = db().query("SELECT AdviseNo, ItemID, Amount, ORNumber FROM billing.tbCashCreditAdvise");
    ASSERT_EQ(advice.count(), 1);
    EXPECT_EQ(advice.text(0, "AdviseNo"), "XR15");
    EXPECT_EQ(advice.text(0, "ItemID"), "XR002");
    EXPECT_EQ(advice.money(0, "Amount").toString(), "650.00");
    EXPECT_EQ(advice.text(0, "ORNumber"), "OR-55901");
    EXPECT_EQ(db().query("SELECT CMAdvisenum FROM billing.tbAssessmentNum").integer(0, "CMAdvisenum"), 16);
    EXPECT_EQ(audits("ISSUE CREDIT MEMO%"), QStringList({"1001 ISSUE CREDIT MEMO; ORNUM:OR-55901CMNO.:15"}));

    // Typed again, the receipt offers the reprint and refuses a second memo for the item.
    frame().windows.onShow<frmCreditMemo>([&](frmCreditMemo &w) {
        typeInto(w.txtCSlip, QStringLiteral("OR-55901"));
        QTest::keyClick(w.txtCSlip, Qt::Key_Return);
        EXPECT_FALSE(w.cmdReprint->isHidden());
        const int row = rowOf(*w.grdExams, 8, QStringLiteral("XR002"));
        ASSERT_GT(row, 0) << rowsShown(*w.grdExams);
        clickRow(*w.grdExams, row, true);
        frame().messages.expect(QStringLiteral("Credit Memo for Item XR002 already issued!"));
        press(w.cmdSave);
        press(w.cmdClose);
    });
    ASSERT_NO_FATAL_FAILURE(clickMenu(main.mnuCharging, main.mnuCreditMemo));
    frame().windows.verify();
    frame().messages.verify();
    EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM billing.tbCashCreditAdvise").integer(0, "n"), 1);
    EXPECT_EQ(db().query("SELECT CMAdvisenum FROM billing.tbAssessmentNum").integer(0, "CMAdvisenum"), 16);
}

} // namespace
