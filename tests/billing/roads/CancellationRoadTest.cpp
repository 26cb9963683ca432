// The cancellation road on the demo: the administrator (who holds the command's right 15 and the
// cancelling right 29) presses F8, finds VILLAREAL's in-patient X-ray slip XR-260901 by its
// number, ticks both exams, clicks the skull series in "Request Cancellation - Per Item" and
// cancels it with a reason; then, from "&Request" > "Credit Memo", NAVARRO's receipt OR-55901
// gives its cancelled X-ray a credit memo. At the end, the messages shown and what the database
// holds: the reversal, the revoke record, the line's cancel mark, the advice and the audit rows.
// DIZON's slip XR-260902, whose admission billing closed yesterday, is refused at the gate. In
// CT, VILLAREAL's fund-paid slip CT-260901 is cancelled whole: each charge, stock posting and fund
// payment nets to nothing and every line is marked.
#include "billing/frmCancellation.h"
#include "billing/frmCreditMemo.h"
#include "lookups/frmSearchRequest.h"
#include "reports/frmReport.h"
#include "support/windows/DemoProgram.h"
#include "support/windows/TemplateFolder.h"
#include "support/windows/WorklistLineOpening.h"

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

    // F8 on the main window: the scripted search and cancellation windows run, and each message
    // `told` shows, in order.
    static void pressF8(std::initializer_list<const char *> told)
    {
        for (const char *message : told)
            frame().messages.expect(QLatin1String(message));
        activate(ui::form<frmMain>());
        QTest::keyClick(&ui::form<frmMain>(), Qt::Key_F8);
        frame().windows.verify();
        frame().messages.verify();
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
        // Her address's town and province read as the in-patient window shows her admission's.
        EXPECT_EQ(w.txtTown->text(), "MALOLOS, BULACAN");
        ASSERT_TRUE(w.cmdSave->isEnabled());
        EXPECT_EQ(rowOf(*w.grdExams, 1, QStringLiteral("XR001")), 1) << rowsShown(*w.grdExams);
        const int row = rowOf(*w.grdExams, 1, QStringLiteral("XR003"));
        ASSERT_GT(row, 1) << rowsShown(*w.grdExams);
        clickRow(*w.grdExams, row);
        typeInto(w.txtReason, QStringLiteral("wrong exam requested"));
        press(w.cmdSave);
    });
    ASSERT_NO_FATAL_FAILURE(pressF8({"Record Successfully Cancelled."}));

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

    // F11: the skull series is listed as cancelled, and only it.
    {
        frmStatusPatientList &list = cancelledLinesOf(QStringLiteral("VILLAREAL"));
        EXPECT_EQ(rowOf(*list.grdRequest, worklist::Col::RequestNum, chest), -1) << rowsShown(*list.grdRequest);
        const int row = rowOf(*list.grdRequest, worklist::Col::RequestNum, skull);
        ASSERT_GT(row, 0) << rowsShown(*list.grdRequest);
        EXPECT_EQ(list.grdRequest->TextMatrix(row, worklist::Col::Caption), "Cancelled");
        list.close();
    }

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
    EXPECT_EQ(frame().messages.shown().back().title, "Duplicate ORNum");
    EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM billing.tbCashCreditAdvise").integer(0, "n"), 1);
    EXPECT_EQ(db().query("SELECT CMAdvisenum FROM billing.tbAssessmentNum").integer(0, "CMAdvisenum"), 16);
}

// DIZON found by his last name: the gate refuses his billed admission before any window opens,
// and nothing of his slip changes.
TEST_F(DbCancellationRoad, ABilledAdmissionIsRefusedAtTheGate)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1001"), QStringLiteral("admin123")));
    const QStringList before = charges("XR-260902");
    ASSERT_EQ(before, QStringList({"XR001 1 450.00 2400509"}));

    frame().windows.onShow<frmSearchRequest>([&](frmSearchRequest &w) {
        ASSERT_EQ(w.cmbSearch->currentText(), "Last Name");
        typeInto(w.txtSearch, QStringLiteral("DIZON"));
        QTest::keyClick(w.txtSearch, Qt::Key_Return);
        ASSERT_EQ(w.grdTable->Rows(), 2) << rowsShown(*w.grdTable);
        ASSERT_EQ(rowOf(*w.grdTable, 2, QStringLiteral("XR-260902")), 1) << rowsShown(*w.grdTable);
        clickCell(*w.grdTable, 1, 2);
        press(w.cmdSelect);
    });
    ASSERT_NO_FATAL_FAILURE(pressF8({"Cannot be cancelled patient is already billed/discharged"}));
    EXPECT_EQ(frame().messages.shown().back().icon(), ui::Critical);
    EXPECT_EQ(frame().windows.shown().count(QStringLiteral("frmCancellation")), 0);

    EXPECT_EQ(charges("XR-260902"), before);
    EXPECT_NE(db().query("SELECT swfin FROM radiology.tbXRRequest WHERE RefNum = 'XR-260902'").text(0, "swfin"), "C");
    EXPECT_EQ(rowsIn("radiology.tbRadioRevokeCharges"), 0);
}

// CT cancels per charge slip: the slip found by its number shows the patient, its three lines and
// the contrast exam's supplies; a reason and "&Proceed Cancel" reverse every line, its stock and
// its fund payment, and mark the lines cancelled.
TEST_F(DbCancellationRoad, AFundPaidSlipCancelledWhole)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1001"), QStringLiteral("admin123")));
    ASSERT_NO_FATAL_FAILURE(switchDepartment(QStringLiteral("CT")));
    core::db().setFixedNow(db().serverNow());
    const auto net = [this](const char *sql) {
        QStringList found;
        const db::Recordset rs = db().query(QLatin1String(sql), {{":slip", QStringLiteral("CT-260901")}});
        for (int i = 0; i < rs.count(); ++i)
            found << rs.text(i, "ItemID") + " " + rs.text(i, "Total");
        return found;
    };
    const char *chargesSql = "SELECT ItemID, SUM(Amount) AS Total FROM billing.tbPatientCharges WHERE RefNum = :slip "
                             "GROUP BY ItemID ORDER BY ItemID";
    const char *stockSql = "SELECT ItemID, SUM(Quantity) AS Total FROM inventory.tbInvStockCard WHERE RefNum = :slip "
                           "GROUP BY ItemID ORDER BY ItemID";
    const char *fundSql = "SELECT ItemID, SUM(CASE WHEN DrCr = 'C' THEN Amount ELSE -Amount END) AS Total "
                          "FROM billing.tbCompanyPayment WHERE RefNum = :slip GROUP BY ItemID ORDER BY ItemID";
    // The exam and the reader's fee are charges; the gauze is a stock posting of the supply room.
    ASSERT_EQ(net(chargesSql), QStringList({"CT002 12000", "D0601 1500"}));
    ASSERT_EQ(net(fundSql).size(), 3) << net(fundSql).join(" | ").toStdString();
    ASSERT_EQ(net(stockSql).size(), 3) << net(stockSql).join(" | ").toStdString();

    frame().windows.onShow<frmSearchRequest>([&](frmSearchRequest &w) {
        w.cmbSearch->setFocus();
        QTest::keyClick(w.cmbSearch, Qt::Key_Down);
        ASSERT_EQ(w.cmbSearch->currentText(), "ChargeSlip #");
        typeInto(w.txtSearch, QStringLiteral("CT-260901"));
        QTest::keyClick(w.txtSearch, Qt::Key_Return);
        ASSERT_GE(w.grdTable->Rows(), 2) << rowsShown(*w.grdTable);
        clickCell(*w.grdTable, 1, 2);
        press(w.cmdSelect);
    });
    frame().windows.onShow<frmCancellation>([&](frmCancellation &w) {
        EXPECT_EQ(w.Label6->text(), "Request Cancellation - Per Chargeslip (CT-260901)");
        EXPECT_EQ(w.txtSname->text(), "VILLAREAL");
        EXPECT_EQ(w.txtCSlip->text(), "CT-260901");
        EXPECT_EQ(w.lineCount(), 3) << rowsShown(*w.grdExams);
        for (const char *item : {"CT002", "D0601", "40001"})
            EXPECT_GT(rowOf(*w.grdExams, 1, QLatin1String(item)), 0) << item << "\n" << rowsShown(*w.grdExams);
        const QString supplies = QString::fromStdString(rowsShown(*w.grdSupplies));
        for (const char *item : {"10001", "10003"})
            EXPECT_TRUE(supplies.contains(QLatin1String(item))) << item << "\n" << supplies.toStdString();
        ASSERT_TRUE(w.cmdSave->isEnabled());
        typeInto(w.txtReason, QStringLiteral("patient refused contrast"));
        press(w.cmdSave);
    });
    ASSERT_NO_FATAL_FAILURE(pressF8({"Record Successfully Cancelled."}));

    // Every charge, stock posting and fund payment nets to nothing; every line is marked.
    for (const char *sql : {chargesSql, fundSql})
        for (const QString &item : net(sql))
            EXPECT_TRUE(item.endsWith(QStringLiteral(" 0")) || item.endsWith(QStringLiteral(" 0.00"))) << item.toStdString();
    for (const QString &item : net(stockSql))
        EXPECT_TRUE(item.endsWith(QStringLiteral(" 0"))) << item.toStdString();
    const db::Recordset marks = db().query("SELECT ItemID, swfin FROM radiology.tbCTRequest WHERE RefNum = 'CT-260901'");
    ASSERT_EQ(marks.count(), 3);
    for (int i = 0; i < marks.count(); ++i)
        EXPECT_EQ(marks.text(i, "swfin"), "C") << marks.text(i, "ItemID").toStdString();
    // The department's exam line carries the revoke record.
    const db::Recordset revoked = db().query("SELECT RequestNum, Reason FROM radiology.tbRadioRevokeCharges WHERE RevenueID = 'CT'");
    ASSERT_EQ(revoked.count(), 1);
    EXPECT_EQ(revoked.text(0, "Reason"), "patient refused contrast");
}

} // namespace
