// The patient's ledger and the professional fee status on the demo, walked from the main window:
// VILLANUEVA's X-ray ledger with December's charges, the cancelled skull series, the reader's fee
// and the cashier's payment; RAMOS's fee lines of the day with the payment entered by hand; a
// payment under MERCADO's cashier's receipt OR-0081502 asked about before it is written.
#include "reports/frmLedger.h"
#include "reports/frmPFStat.h"
#include "reports/frmReport.h"
#include "lookups/frmPatientList.h"
#include "platform/ui/ListView.h"
#include "security/frmDeletePassword.h"
#include "shell/MainPanels.h"
#include "support/windows/DemoProgram.h"
#include "support/windows/ListViewRows.h"
#include "support/windows/TemplateFolder.h"

#include <QDateEdit>
#include <QFile>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

namespace {

class DbLedgerAndFeeStatusRoad : public DbDemoProgram
{
protected:
    std::string stored(const QString &sql, const db::Params &params = {})
    {
        const db::Recordset rs = db().query(sql, params);
        return rs.empty() ? std::string() : rs.value(0, 0).toString().toStdString();
    }
    // "Professional Fee Status" from the main window's menu, the user's password typed again;
    // `script` runs in the window it opens.
    void openFeeStatus(const std::function<void(frmPFStat &)> &script)
    {
        frame().windows.onShow<frmDeletePassword>([](frmDeletePassword &password) {
            ASSERT_NO_FATAL_FAILURE(activate(password));
            typeInto(password.txtUserID, QStringLiteral("1001"));
            typeInto(password.txtPassword, QStringLiteral("admin123"));
            press(password.cmdEnter);
        });
        frame().windows.onShow<frmPFStat>([script](frmPFStat &w) {
            ASSERT_NO_FATAL_FAILURE(activate(w));
            script(w);
            w.close();
        });
        ui::form<frmMain>().mnuPFStat->trigger();
        frame().windows.verify();
    }
    // A surname typed into the criterion and SEARCH; the line of the request number, clicked.
    static int searchAndClick(frmPFStat &w, const QString &surname, const QString &column1, const QString &refNum = {})
    {
        typeInto(w.txtCriteria, surname);
        press(w.cmdSearch);
        for (int i = 0; i < w.lvwRequest->listItemCount(); ++i)
            if (w.lvwRequest->subItem(i, 1) == column1 && (refNum.isEmpty() || w.lvwRequest->subItem(i, 5) == refNum)) {
                QTreeWidgetItem *item = w.lvwRequest->topLevelItem(i);
                w.lvwRequest->scrollToItem(item);
                QTest::mouseClick(w.lvwRequest->viewport(), Qt::LeftButton, {}, w.lvwRequest->visualItemRect(item).center());
                return i;
            }
        return -1;
    }
    static QStringList rowsOf(const ui::ListView &list) { return listViewRows(list); }
};

// "Patient's Ledger", VILLANUEVA and Enter, his admission 2400501 picked: the name, room and
// the room's rate show; "View Ledger" writes the department's ledger for the user (the charges,
// the cancelled skull series, the reader's fee and the cashier's payment, each with the balance
// after it) and shows "PATIENT'S LEDGER" in the window's place.
TEST_F(DbLedgerAndFeeStatusRoad, VillanuevasLedgerHoldsHisChargesCancellationFeeAndPayment)
{
    TemplateFolder program;
    {
        QFile shipped(QStringLiteral(TEST_SOURCE_DIR "/reports/RadioLedger.rpt"));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        program.write(QStringLiteral("RadioLedger.rpt"), QString::fromUtf8(shipped.readAll()));
    }
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    frmMain &main = ui::form<frmMain>();
    QString reportTitle;
    frame().windows.onShow<frmLedger>([&](frmLedger &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        ASSERT_NO_FATAL_FAILURE(pickListed<frmPatientList>(w.txtSearch, QStringLiteral("VILLANUEVA"), QStringLiteral("2400501")));
        EXPECT_EQ(w.txtIDNum->text(), "2400501");
        EXPECT_EQ(w.txtName->text().left(10), "VILLANUEVA") << w.txtName->text().toStdString();
        const std::string room = stored(QStringLiteral("SELECT RoomID FROM patient_data.tbPatient WHERE IDNum = '2400501'"));
        EXPECT_EQ(w.txtRoom->text().toStdString(), room);
        const db::Recordset rate = db().query(
            QStringLiteral("SELECT R.RoomRate FROM build_file.tbCoRoom R JOIN patient_data.tbPatient P "
                           "ON P.RoomID = R.RoomID WHERE P.IDNum = '2400501'"));
        ASSERT_FALSE(rate.empty());
        EXPECT_EQ(w.txtRoomRate->text().remove(QLatin1Char(',')).toDouble(), rate.money(0, "RoomRate").toDouble())
            << w.txtRoomRate->text().toStdString();
        frame().windows.onShow<frmReport>([&](frmReport &report) {
            reportTitle = report.windowTitle();
            press(report.cmdClose);
        });
        press(w.cmdView);
    });
    press(main.Panels->cmdLedger);
    frame().windows.verify();
    frame().messages.verify();
    EXPECT_EQ(reportTitle, "PATIENT'S LEDGER");

    // The ledger's lines as written for user 1001, in their order.
    const db::Recordset lines = db().query(QStringLiteral(
        "SELECT RefNum, Charges, Payments, Balance FROM radiology.tbRptLedger WHERE UserID = '1001' "
        "AND IDNum = '2400501' ORDER BY LineOrder"));
    QStringList refs;
    double charged = 0, paid = 0, balance = 0;
    bool cancellation = false, fee = false, payment = false;
    for (int i = 0; i < lines.count(); ++i) {
        const double c = lines.money(i, "Charges").toDouble();
        const double p = lines.money(i, "Payments").toDouble();
        charged += c;
        paid += p;
        refs << lines.value(i, "RefNum").toString();
        cancellation |= lines.value(i, "RefNum").toString() == QLatin1String("C0000702X") && c == -700;
        fee |= c == 150;
        payment |= lines.value(i, "RefNum").toString() == QLatin1String("OR-0071001") && p == 450;
        // Each line's balance is the running one.
        EXPECT_DOUBLE_EQ(lines.money(i, "Balance").toDouble(), charged - paid) << refs.join(' ').toStdString();
        balance = charged - paid;
    }
    EXPECT_TRUE(cancellation) << refs.join(' ').toStdString();
    EXPECT_TRUE(fee) << refs.join(' ').toStdString();
    EXPECT_TRUE(payment) << refs.join(' ').toStdString();
    // The charges, the cancellation and the doctors' fees, less the cashier's payments: as the
    // database holds them.
    const auto sum = [this](const char *sql) {
        return db().query(QString::fromLatin1(sql), {{":id", QStringLiteral("2400501")}}).money(0, "A").toDouble();
    };
    const double expected =
        sum("SELECT COALESCE(SUM(Amount), 0) AS A FROM billing.tbPatientCharges WHERE IDNum = :id AND RevenueID = 'XR'")
        + sum("SELECT COALESCE(SUM(Amount), 0) AS A FROM billing.tbProfessionalFees WHERE IDNum = :id AND RevenueID = 'XR'")
        - sum("SELECT COALESCE(SUM(Amount), 0) AS A FROM billing.tbBillDailyBill WHERE IDNum = :id AND RevenueID = 'XR'");
    EXPECT_DOUBLE_EQ(balance, expected) << refs.join(' ').toStdString();
}

// "Professional Fee Status" on the day of RAMOS's chest film: RAMOS and SEARCH list her fee lines
// of the department (DOMINGO's reading paid with PF-D-0001); her details list the payment
// entered by hand, OR-0081001 of 140.00.
TEST_F(DbLedgerAndFeeStatusRoad, RamosFeeLinesAndHerManualPaymentShow)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    const QDateTime charged = db().query(QStringLiteral("SELECT DateCharge FROM billing.tbProfessionalFees "
                                                        "WHERE RequestNum = 'XR-240001' AND DoctorID = 'D0003'"))
                                  .dateTime(0, "DateCharge");
    ASSERT_TRUE(charged.isValid());
    core::db().setFixedNow(QDateTime(charged.date(), QTime(10, 0)));
    ASSERT_NO_FATAL_FAILURE(openFeeStatus([&](frmPFStat &w) {
        EXPECT_EQ(w.dtStart->date(), charged.date());
        const int line = searchAndClick(w, QStringLiteral("RAMOS"), QStringLiteral("2410001"), QStringLiteral("PF-D-0001"));
        ASSERT_GE(line, 0) << rowsOf(*w.lvwRequest).join('\n').toStdString();
        EXPECT_TRUE(w.lvwRequest->subItem(line, 2).contains(QStringLiteral("DOMINGO")))
            << w.lvwRequest->subItem(line, 2).toStdString();
        EXPECT_EQ(w.lvwRequest->subItem(line, 8), "150.00");
        EXPECT_EQ(w.lvwRequest->subItem(line, 10), "XRAY");
        // Every line listed is RAMOS's.
        for (int i = 0; i < w.lvwRequest->listItemCount(); ++i)
            EXPECT_TRUE(w.lvwRequest->subItem(i, 0).startsWith(QStringLiteral("RAMOS"))) << w.lvwRequest->subItem(i, 0).toStdString();
        press(w.cmdShowDetails);
        EXPECT_EQ(w.cmdShowDetails->text(), "Hide Detailed Transactions");
        bool manual = false;
        for (const QString &row : rowsOf(*w.lvwProfPayment))
            manual |= row.contains(QStringLiteral("|OR-0081001|140.00|"));
        EXPECT_TRUE(manual) << rowsOf(*w.lvwProfPayment).join('\n').toStdString();
        EXPECT_GE(w.lvwProfCharge->listItemCount(), 1);
    }));
}

// In ultrasound, where MERCADO's visit 24101OP has readers' fees: a payment for her fee line under
// her cashier's receipt OR-0081502 asks whether it is a new one; Yes writes it. A receipt she does
// not hold is written without a question.
TEST_F(DbLedgerAndFeeStatusRoad, AReceiptThePatientHoldsIsAskedAbout)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    ASSERT_NO_FATAL_FAILURE(switchDepartment(QStringLiteral("US")));
    const db::Recordset fee = db().query(QStringLiteral("SELECT DateCharge, RequestNum FROM billing.tbProfessionalFees "
                                                        "WHERE IDNum = '24101OP' AND RevenueID = 'US' ORDER BY DateCharge"));
    ASSERT_FALSE(fee.empty());
    core::db().setFixedNow(QDateTime(fee.dateTime(0, "DateCharge").date(), QTime(10, 0)));
    struct Payment
    {
        const char *orNum;
        bool asked;
    };
    for (const Payment &p : {Payment{"OR-0081502", true}, Payment{"OR-0089901", false}}) {
        SCOPED_TRACE(p.orNum);
        ASSERT_NO_FATAL_FAILURE(openFeeStatus([&](frmPFStat &w) {
            const int line = searchAndClick(w, QStringLiteral("MERCADO"), QStringLiteral("24101OP"));
            ASSERT_GE(line, 0) << rowsOf(*w.lvwRequest).join('\n').toStdString();
            press(w.cmdInsertOR);
            EXPECT_EQ(w.txtIDNum->text(), "24101OP");
            typeInto(w.txtDoctorID, QStringLiteral("D0001"));
            typeInto(w.txtAmount, QStringLiteral("100"));
            typeInto(w.txtORNum, QString::fromLatin1(p.orNum));
            if (p.asked)
                frame().messages.expect("IDNum and ORNum exist in the database. Insert new?", ui::Answer::Yes);
            frame().messages.expect("Database updated.");
            press(w.lblUpdatePF);
            frame().messages.verify();
        }));
        EXPECT_EQ(stored(QStringLiteral("SELECT IDNum || '|' || DoctorID || '|' || CAST(Amount AS INTEGER) FROM "
                                        "radiology.tbRadManualBill WHERE RefNum = :ref"),
                         {{":ref", QString::fromLatin1(p.orNum)}}),
                  "24101OP|D0001|100");
    }
}

} // namespace
