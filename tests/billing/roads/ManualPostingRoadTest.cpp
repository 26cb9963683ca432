// Receipts written by hand on the demo: the main window's "Manual Posting" opens "Cash Assessment
// Back Log Entry"; CASTILLO's open XR1201 is looked up by its number and Tab, a receipt number and
// "Save Request(s)" write it on every line of the assessment with the audit record; her XR1190,
// paid under OR-55501, is refused.

#include "billing/frmBackLog.h"

#include "shell/MainPanels.h"
#include "support/windows/DemoProgram.h"

#include <gtest/gtest.h>

namespace {

class DbManualPostingRoad : public DbDemoProgram
{
protected:
    static void post(const char *assessment, const char *receipt, const char *said, const char *firstLineHolds)
    {
        frame().windows.onShow<frmBackLog>([&](frmBackLog &w) {
            ASSERT_NO_FATAL_FAILURE(activate(w));
            EXPECT_TRUE(w.windowTitle().startsWith("Cash Assessment Back Log Entry")) << w.windowTitle().toStdString();
            typeInto(w.txtChargeSlip, QString::fromLatin1(assessment));
            QTest::keyClick(w.txtChargeSlip, Qt::Key_Tab);
            ASSERT_TRUE(w.cmdSave->isEnabled()) << rowsShown(*w.grdDetails);
            EXPECT_NE(QString::fromStdString(rowsShown(*w.grdDetails)).indexOf(QString::fromLatin1(firstLineHolds)), -1)
                << rowsShown(*w.grdDetails);
            typeInto(w.txtORNum, QString::fromLatin1(receipt));
            frame().messages.expect(QString::fromLatin1(said));
            press(w.cmdSave);
            frame().messages.verify();
            if (w.isVisible())
                press(w.cmdClose);
        });
        press(ui::form<frmMain>().Panels->btnRequestEntry);
        frame().windows.verify();
    }
    QStringList receipts(const char *assessment)
    {
        const db::Recordset rs = db().query(
            "SELECT ItemID, COALESCE(ORNumber, '') AS o FROM billing.tbCashAssessment WHERE RefNum = :a ORDER BY ID",
            {{":a", QString::fromLatin1(assessment)}});
        QStringList out;
        for (int i = 0; i < rs.count(); ++i)
            out << rs.text(i, "ItemID") + ":" + rs.text(i, "o");
        return out;
    }
};

TEST_F(DbManualPostingRoad, AnOpenAssessmentTakesTheReceiptAPaidOneIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    ASSERT_FALSE(ui::form<frmMain>().Panels->btnRequestEntry->isHidden()) << "feature setting 6 and right 43";
    const QStringList paid = receipts("XR1190");
    ASSERT_EQ(paid.size(), 3);
    for (const QString &line : paid)
        EXPECT_TRUE(line.endsWith(":OR-55501")) << line.toStdString();
    const QStringList open = receipts("XR1201");
    ASSERT_FALSE(open.isEmpty());

    post("XR1201", "OR-77001", "Done.", "CASTILLO, ELENA MORALES");
    QStringList written = open;
    for (QString &line : written)
        line = line.section(':', 0, 0) + ":OR-77001";
    EXPECT_EQ(receipts("XR1201"), written);
    EXPECT_TRUE(lastAudit().startsWith("Back Log entry. Chargeslip : XR1201")) << lastAudit().toStdString();

    post("XR1190", "OR-77002", "Reference Number XR1190 already has OR Number OR-55501.", "CASTILLO, ELENA MORALES");
    EXPECT_EQ(receipts("XR1190"), paid);
}

} // namespace
