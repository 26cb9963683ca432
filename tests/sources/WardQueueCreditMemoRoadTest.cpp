// DELA CRUZ's credit memo XR240602 as the demo's clerk meets it: F7, every pending line loaded,
// the memo clicked. "&Process" is disabled, and Enter on its row, or a double click on it, says
// what the line is and opens no request entry; "Recognize Credit Memo" acknowledges it.

#include "sources/WardRequestQueue.h"
#include "sources/frmNursingRequest.h"
#include "support/windows/DemoProgram.h"

#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

class DbWardQueueCreditMemoRoad : public DbDemoProgram
{
};

} // namespace

TEST_F(DbWardQueueCreditMemoRoad, TheMemoIsRecognizedAndNeverTakenIntoRequestEntry)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1002"), QStringLiteral("clerk123")));
    const auto processDate = [&] {
        return db().query(
            "SELECT ProcessDate, Revoke_UserID FROM station.tbNurseCommunicationFile WHERE RequestNum = 'XR240602'");
    };
    frame().windows.onShow<frmNursingRequest>([&](frmNursingRequest &queue) {
        ASSERT_NO_FATAL_FAILURE(activate(queue));
        frame().messages.expect("You want to load all pending requests?", ui::Answer::Yes);
        press(queue.cmdFind);
        const int row = rowOf(*queue.grdRequest, wardqueue::Col::RequestNum, QStringLiteral("XR240602"));
        ASSERT_GT(row, 0) << rowsShown(*queue.grdRequest);
        clickRow(*queue.grdRequest, row);
        EXPECT_FALSE(queue.cmdProcess->isEnabled());
        EXPECT_TRUE(queue.cmdAccept->isVisible());

        const QString told = wardqueue::refusal(wardqueue::LineCommand::Process);
        frame().messages.expect(told);
        QTest::keyClick(queue.grdRequest->findChild<QTableWidget *>(), Qt::Key_Return);
        frame().messages.verify();
        frame().messages.expect(told);
        clickRow(*queue.grdRequest, row, true);
        frame().messages.verify();
        EXPECT_TRUE(queue.isVisible()) << "the queue stays open";
        EXPECT_TRUE(processDate().isNull(0, "ProcessDate"));

        frame().messages.expect("Credit memo is successfully recognized!");
        press(queue.cmdAccept);
        frame().messages.verify();
        EXPECT_FALSE(processDate().isNull(0, "ProcessDate"));
        EXPECT_EQ(processDate().text(0, "Revoke_UserID"), "1002") << "the line names the clerk who took it up";
        press(queue.cmdClose);
    });
    frmMain &main = ui::form<frmMain>();
    ASSERT_NO_FATAL_FAILURE(activate(main));
    QTest::keyClick(&main, Qt::Key_F7);
    frame().windows.verify();
    EXPECT_FALSE(frame().windows.shown().contains("frmInPatient"));
}
