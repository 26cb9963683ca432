/*
 * Drives the real cancellation command for two employees and then checks the database for what it
 * did. A test logs in, queues what the user will do in the search window and then in the
 * cancellation window, and only after that clicks the button, because the handlers must be waiting
 * when the windows open. The clerk's path must leave the slip's charges as they were, and the
 * administrator's must add one reversing charge.
 */
#include "billing/frmCancellation.h"
#include "core/State.h"
#include "database/Database.h"
#include "lookups/frmSearchRequest.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/ui/FlexGrid.h"
#include "shell/Main.h"
#include "shell/MainPanels.h"
#include "shell/frmMain.h"
#include "support/Staff.h"
#include "support/TestDatabase.h"
#include "support/TestFrame.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLockFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The demo hospital as its users meet it: a log-in through the program's start, then the main
// window's "Request Cancellation" on X-ray's in-patient slip XR-260901 (two exams, cancelled per
// item).
class DbDemoCancellationRights : public DbTest
{
protected:
    DbDemoCancellationRights()
        : DbTest(TestDatabase::Contents::Demo)
    {
        // The log-in opens its own connection through this connector, so it is pointed at the test
        // database's settings. The lambda holds this fixture's address, so the destructor has to
        // put the previous connector back.
        m_previous = clsCurrentUser::setConnector([this] { return database::open(database().settings()); });
    }
    ~DbDemoCancellationRights() override
    {
        ui::windows().clear();
        core::resetState();
        clsCurrentUser::setConnector(m_previous);
    }

    void logIn(const QString &code, const QString &password)
    {
        staff::logInWith(code, password);
        ASSERT_TRUE(shell::Main(m_lock));
        ASSERT_EQ(core::state().session.CurrentUser.employeecode, code);
        ASSERT_EQ(core::state().department.CurrentRevenueID, QStringLiteral("XR"));
    }

    // The user finds the slip by its number and ticks its first line.
    static void pickTheSlip()
    {
        frame().windows.onShow<frmSearchRequest>([](frmSearchRequest &w) {
            w.cmbSearch->setCurrentIndex(1);
            QTest::keyClicks(w.txtSearch, QStringLiteral("XR-260901"));
            QTest::mouseClick(w.cmdSearch, Qt::LeftButton);
            // The click below goes to row 1, so a grid with row 0 alone would give it nothing to
            // hit.
            ASSERT_GE(w.grdTable->Rows(), 2);
            auto *table = w.grdTable->findChild<QTableWidget *>();
            ASSERT_TRUE(table);
            // A table takes its mouse events on its viewport, while cellRect() answers in the
            // grid's coordinates. The centre of row 1, column 2 is therefore mapped from the grid
            // to the viewport before the click.
            const QPoint cell = table->viewport()->mapFrom(w.grdTable, w.grdTable->cellRect(1, 2).center());
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell);
            QTest::mouseClick(w.cmdSelect, Qt::LeftButton);
        });
    }

    void openCancellation() { QTest::mouseClick(ui::form<frmMain>().Panels->btnCancellation, Qt::LeftButton); }

    // A cancelled charge shows as a row with a negative amount under the same slip number, so
    // counting those rows counts the reversals.
    int reversals()
    {
        return int(db().query("SELECT COUNT(*) AS n FROM billing.tbPatientCharges WHERE RefNum = 'XR-260901' "
                              "AND Amount < 0")
                       .integer(0, "n"));
    }
    int cancelledLines()
    {
        return int(db().query("SELECT COUNT(*) AS n FROM radiology.tbXRRequest WHERE RefNum = 'XR-260901' "
                              "AND (swfin = 'C' OR Status = 'R')")
                       .integer(0, "n"));
    }

private:
    QTemporaryDir m_dir;
    // Declared after m_dir because its path is built from it; the lock is also destroyed first,
    // while its directory still exists.
    QLockFile m_lock{m_dir.filePath(QStringLiteral("imaging.lock"))};
    clsCurrentUser::Connector m_previous;
};

// The charge clerk holds right 15, which gives him the command, but not 29: the window opens
// on the slip, says why he cannot cancel, and nothing he does there cancels a charge.
TEST_F(DbDemoCancellationRights, TheChargeClerkSeesTheSlipButMayNotCancelIt)
{
    logIn(QStringLiteral("1004"), QStringLiteral("cashier123"));
    const int before = reversals();
    pickTheSlip();
    frame().windows.onShow<frmCancellation>([](frmCancellation &w) {
        EXPECT_EQ(w.txtCSlip->text(), QStringLiteral("XR-260901"));
        EXPECT_EQ(w.txtSname->text(), QStringLiteral("VILLAREAL"));
        EXPECT_GE(w.lineCount(), 1);
        // The button is off, so the click two lines below must do nothing; the counts after the
        // window closes confirm it. The typed reason is what makes closing raise the question,
        // whose answer has to be queued before the click on cmdClose.
        EXPECT_FALSE(w.cmdSave->isEnabled());
        QTest::keyClicks(w.txtReason, QStringLiteral("wrong exam"));
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        frame().messages.expect(QStringLiteral("Abandon current entry?"), ui::Answer::Yes);
        QTest::mouseClick(w.cmdClose, Qt::LeftButton);
    });
    frame().messages.expect(QStringLiteral("You do not have right to cancel request! Please notify IT Department."));
    openCancellation();
    frame().messages.verify();
    frame().windows.verify();
    // The refusal must be the first message, ahead of the question asked on closing.
    const ui::Message &refusal = frame().messages.shown().front();
    EXPECT_EQ(refusal.icon(), ui::Critical);
    EXPECT_EQ(reversals(), before);
    EXPECT_EQ(cancelledLines(), 0);
}

// The administrator holds both rights: the same slip may be cancelled.
TEST_F(DbDemoCancellationRights, TheAdministratorMayCancelTheSameSlip)
{
    logIn(QStringLiteral("1001"), QStringLiteral("admin123"));
    pickTheSlip();
    frame().windows.onShow<frmCancellation>([](frmCancellation &w) {
        EXPECT_TRUE(w.cmdSave->isEnabled());
        QTest::keyClicks(w.txtReason, QStringLiteral("wrong exam"));
        frame().messages.expect(QStringLiteral("Record Successfully Cancelled."));
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    });
    openCancellation();
    frame().messages.verify();
    frame().windows.verify();
    // Exactly one: the slip has two exams, but pickTheSlip() ticked its first line alone.
    EXPECT_EQ(reversals(), 1);
}

} // namespace
