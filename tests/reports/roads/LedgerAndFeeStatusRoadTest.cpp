// The patient's ledger and the professional fee status on the demo, walked from the main window:
// VILLANUEVA's X-ray ledger with December's charges, the cancelled skull series, the reader's fee
// and the cashier's payment; RAMOS's fee lines of the day with the payment entered by hand; a
// payment under MERCADO's cashier's receipt OR-0081502 asked about before it is written.
#include "reports/frmLedger.h"
#include "reports/frmPFStat.h"
#include "reports/frmReport.h"
#include "lookups/frmPatientList.h"
#include "lookups/frmSearch.h"
#include "platform/ui/ListView.h"
#include "security/frmDeletePassword.h"
#include "shell/MainPanels.h"
#include "support/windows/DemoProgram.h"
#include "support/windows/ListViewRows.h"
#include "support/windows/PrintedReports.h"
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
    // The clock at ten on the day DOMINGO's reading of RAMOS's chest film was charged.
    void onRamosChestFilmDay(QDateTime &charged)
    {
        charged = db().query(QStringLiteral("SELECT DateCharge FROM billing.tbProfessionalFees "
                                            "WHERE RequestNum = 'XR-240001' AND DoctorID = 'D0003'"))
                      .dateTime(0, "DateCharge");
        ASSERT_TRUE(charged.isValid());
        core::db().setFixedNow(QDateTime(charged.date(), QTime(10, 0)));
    }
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
    QDateTime charged;
    ASSERT_NO_FATAL_FAILURE(onRamosChestFilmDay(charged));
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

// FLORES (2410002), who gave his street and barangay only: "View Ledger" prints his address as
// he gave it, without an empty town line; "Include Payment" ticked previews his statement of
// account over the ledger window, which stays.
TEST_F(DbLedgerAndFeeStatusRoad, FloresLedgerAndStatementOfAccount)
{
    TemplateFolder program;
    ASSERT_NO_FATAL_FAILURE(printedreports::ship(program, {"RadioLedger.rpt", "StatementOfAccountPatientsLedgerByDepartment.rpt"}));
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    frmMain &main = ui::form<frmMain>();
    QTemporaryDir out;
    const QString ledgerPdf = out.filePath(QStringLiteral("ledger.pdf"));
    bool stayed = false;
    QString statementTitle;
    for (const bool withPayments : {true, false}) {
        SCOPED_TRACE(withPayments ? "Include Payment" : "ledger");
        frame().windows.onShow<frmLedger>([&](frmLedger &w) {
            ASSERT_NO_FATAL_FAILURE(activate(w));
            // The surname and "Search": his admission picked from the list.
            typeInto(w.txtSearch, QStringLiteral("FLORES"));
            frame().windows.onShow<frmPatientList>([](frmPatientList &list) {
                ASSERT_NO_FATAL_FAILURE(clickRowShowing(*list.flexMSHList, QStringLiteral("2410002")));
                press(list.cmdOK);
            });
            press(w.cmdSearch);
            frame().windows.verify();
            EXPECT_EQ(w.txtIDNum->text(), "2410002");
            // His own account: the company box shows his hospital number.
            EXPECT_EQ(w.txtHospNum->text(), "100102");
            EXPECT_EQ(w.txtCompany->text(), "100102");
            EXPECT_TRUE(w.txtName->text().startsWith(QStringLiteral("FLORES"))) << w.txtName->text().toStdString();
            if (withPayments) {
                clickBox(w.chkPayment);
                ASSERT_TRUE(w.chkPayment->isChecked());
                frame().windows.onShow<frmReport>([&](frmReport &report) {
                    statementTitle = report.windowTitle();
                    press(report.cmdClose);
                });
                press(w.cmdView);
                frame().windows.verify();
                stayed = w.isVisible();
                press(w.cmdClose);
            } else {
                frame().windows.onShow<frmReport>([&](frmReport &report) { printedreports::printToPdf(report, ledgerPdf); });
                press(w.cmdView);
                EXPECT_FALSE(w.isVisible()) << "the ledger takes the window's place";
            }
        });
        press(main.Panels->cmdLedger);
        frame().windows.verify();
        frame().messages.verify();
    }
    EXPECT_TRUE(stayed) << "the statement previews over the ledger window";
    EXPECT_FALSE(statementTitle.isEmpty());
    const QString page = printedreports::pdfText(ledgerPdf);
    EXPECT_TRUE(page.contains(QStringLiteral("3 Luna St."))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Poblacion"))) << page.toStdString();
    for (const QString &line : page.split(QLatin1Char('\n')))
        EXPECT_FALSE(line.trimmed() == QLatin1String(",") || line.contains(QStringLiteral(", ,"))) << line.toStdString();
}

// A payment entered by hand on RAMOS's fee line, as "PF Fees" takes it: with no line chosen
// "Insert" names the missing line and writes nothing; the line's name and number take no typing;
// an amount of nothing or beyond the largest price is refused by the "Amount Paid" box; then
// written, listed among the details, and deleted from the double click's options after the
// question: no longer listed, the deleted payment is kept in the table, marked "D".
TEST_F(DbLedgerAndFeeStatusRoad, AManualPaymentIsInsertedRefusedAndDeleted)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    QDateTime charged;
    ASSERT_NO_FATAL_FAILURE(onRamosChestFilmDay(charged));
    const qint64 manualBefore = rowsIn("radiology.tbRadManualBill");
    ASSERT_NO_FATAL_FAILURE(openFeeStatus([&](frmPFStat &w) {
        EXPECT_EQ(w.windowTitle(), "Professional Fee Status");
        typeInto(w.txtCriteria, QStringLiteral("RAMOS"));
        press(w.cmdSearch);
        ASSERT_GT(w.lvwRequest->listItemCount(), 0);
        // No line chosen yet.
        press(w.cmdInsertOR);
        ASSERT_TRUE(w.fraManualBill->isVisible());
        typeInto(w.txtDoctorID, QStringLiteral("D0001"));
        typeInto(w.txtAmount, QStringLiteral("100"));
        typeInto(w.txtORNum, QStringLiteral("OR-0089911"));
        frame().messages.expect("No request line is selected. Please select one first.");
        press(w.lblUpdatePF);
        frame().messages.verify();
        EXPECT_EQ(rowsIn("radiology.tbRadManualBill"), manualBefore);
        frame().messages.expect("Do you want to exit?", ui::Answer::Yes);
        press(w.Label2);
        frame().messages.verify();

        const int line = searchAndClick(w, QStringLiteral("RAMOS"), QStringLiteral("2410001"), QStringLiteral("PF-D-0001"));
        ASSERT_GE(line, 0) << rowsOf(*w.lvwRequest).join('\n').toStdString();
        press(w.cmdInsertOR);
        ASSERT_TRUE(w.fraManualBill->isVisible());
        EXPECT_EQ(w.txtIDNum->text(), "2410001");
        EXPECT_TRUE(w.txtName->text().startsWith(QStringLiteral("RAMOS"))) << w.txtName->text().toStdString();
        // The name and the number take no typing.
        for (QLineEdit *box : {w.txtName, w.txtIDNum}) {
            const QString before = box->text();
            QTest::mouseClick(box, Qt::LeftButton);
            QTest::keyClicks(box, QStringLiteral("X9"));
            EXPECT_EQ(box->text(), before);
        }
        typeInto(w.txtDoctorID, QStringLiteral("D0001"));
        typeInto(w.txtORNum, QStringLiteral("OR-0089911"));
        for (const char *refused : {"0", "999999999"}) {
            SCOPED_TRACE(refused);
            typeInto(w.txtAmount, QString::fromLatin1(refused));
            frame().messages.expect("Amount Paid: ");
            press(w.lblUpdatePF);
            frame().messages.verify();
            EXPECT_EQ(QApplication::focusWidget(), w.txtAmount) << focusName();
            EXPECT_EQ(rowsIn("radiology.tbRadManualBill"), manualBefore);
        }
        // Enter in the doctor's code box lists the radiologists; the pick fills code and name.
        frame().windows.onShow<frmSearch>([](frmSearch &list) {
            ASSERT_NO_FATAL_FAILURE(activate(list));
            ASSERT_NO_FATAL_FAILURE(clickRowShowing(*list.grdDispWindow, QStringLiteral("D0001")));
            press(list.cmdSelect);
        });
        typeInto(w.txtDoctorID, QString());
        QTest::keyClick(w.txtDoctorID, Qt::Key_Return);
        frame().windows.verify();
        EXPECT_EQ(w.txtDoctorID->text(), "D0001");
        EXPECT_TRUE(w.txtDoctorName->text().contains(QStringLiteral("VILLANUEVA"), Qt::CaseInsensitive))
            << w.txtDoctorName->text().toStdString();
        typeInto(w.txtAmount, QStringLiteral("100"));
        frame().messages.expect("Database updated.");
        press(w.lblUpdatePF);
        frame().messages.verify();
        EXPECT_EQ(rowsIn("radiology.tbRadManualBill"), manualBefore + 1);

        // A double click on the line shows its details, the payment among them; a double click on
        // the payment offers Update and Delete.
        QTreeWidgetItem *lineItem = w.lvwRequest->topLevelItem(line);
        QTest::mouseDClick(w.lvwRequest->viewport(), Qt::LeftButton, {}, w.lvwRequest->visualItemRect(lineItem).center());
        EXPECT_EQ(w.cmdShowDetails->text(), "Hide Detailed Transactions");
        int payment = -1;
        for (int i = 0; i < w.lvwProfPayment->listItemCount(); ++i)
            if (rowsOf(*w.lvwProfPayment).value(i).contains(QStringLiteral("|OR-0089911|")))
                payment = i;
        ASSERT_GE(payment, 0) << rowsOf(*w.lvwProfPayment).join('\n').toStdString();
        QTreeWidgetItem *item = w.lvwProfPayment->topLevelItem(payment);
        w.lvwProfPayment->scrollToItem(item);
        QTest::mouseDClick(w.lvwProfPayment->viewport(), Qt::LeftButton, {}, w.lvwProfPayment->visualItemRect(item).center());
        ASSERT_TRUE(w.fraOROptions->isVisible());
        EXPECT_TRUE(w.lblUpd->isVisible());
        EXPECT_TRUE(w.lblDel->isVisible());
        // Delete asks first: No keeps it.
        frame().messages.expect("Do you want to delete this payment?", ui::Answer::No);
        press(w.lblDel);
        frame().messages.verify();
        EXPECT_EQ(stored(QStringLiteral("SELECT COALESCE(Status, '') FROM radiology.tbRadManualBill WHERE RefNum = 'OR-0089911'")), "");
        w.lvwProfPayment->scrollToItem(item);
        QTest::mouseDClick(w.lvwProfPayment->viewport(), Qt::LeftButton, {}, w.lvwProfPayment->visualItemRect(item).center());
        frame().messages.expect("Do you want to delete this payment?", ui::Answer::Yes);
        frame().messages.expect("Database updated.");
        press(w.lblDel);
        frame().messages.verify();
        // No longer listed among the payments.
        for (const QString &row : rowsOf(*w.lvwProfPayment))
            EXPECT_FALSE(row.contains(QStringLiteral("|OR-0089911|"))) << row.toStdString();
    }));
    EXPECT_EQ(rowsIn("radiology.tbRadManualBill"), manualBefore + 1) << "the deleted payment is kept";
    EXPECT_EQ(stored(QStringLiteral("SELECT Status FROM radiology.tbRadManualBill WHERE RefNum = 'OR-0089911'")), "D");
}

} // namespace
