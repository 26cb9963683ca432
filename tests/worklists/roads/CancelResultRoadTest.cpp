// A verified result written on the wrong request withdrawn as the demo's radiologist does it:
// "Cancel Result" on the main window, the second log-in of the administrator (1001), MERCADO's
// accession XR-240007 and hospital number 100103 typed, "&Retrieve" shows her, "&Cancel Result"
// with a reason after "Proceed on Result Cancellation?"; the text stays as a version with the
// reason, and the worklist lists the line pending again.

#include "worklists/frmRequestNumEntry.h"

#include "shell/MainPanels.h"
#include "support/windows/DemoProgram.h"
#include "support/windows/WorklistLineOpening.h"
#include "worklists/WorklistSearch.h"
#include "worklists/frmStatusPatientList.h"

#include <QMenu>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

using DbCancelResultRoad = DbDemoProgram;

TEST_F(DbCancelResultRoad, MercadosVerifiedResultIsWithdrawnAndHerLineIsPendingAgain)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1003"), QStringLiteral("radio123")));
    frmMain &main = ui::form<frmMain>();
    ASSERT_NO_FATAL_FAILURE(activate(main));

    staff::logInWith(QStringLiteral("1001"), QStringLiteral("admin123"));
    frame().windows.onShow<frmRequestNumEntry>([&](frmRequestNumEntry &w) {
        typeInto(w.txtRequestNum, QStringLiteral("XR-240007"));
        typeInto(w.txtHospNum, QStringLiteral("100103"));
        press(w.cmdRetrieve);
        EXPECT_EQ(w.txtPatientName->text(), "ALMA MERCADO");
        EXPECT_EQ(w.txtExam->text(), "CHEST PA/LATERAL");
        EXPECT_FALSE(w.txtAgeSex->text().trimmed().isEmpty());
        EXPECT_FALSE(w.txtDateVerified->text().trimmed().isEmpty());
        EXPECT_FALSE(w.txtRadiologist->text().trimmed().isEmpty());
        ASSERT_TRUE(w.cmdDelete->isEnabled());
        w.txtCancelReason->setFocus();
        QTest::keyClicks(w.txtCancelReason, QStringLiteral("Film of another patient"));
        frame().messages.expect("Proceed on Result Cancellation?", ui::Answer::Yes);
        frame().messages.expect("Request already updated. You can now enter new result.");
        press(w.cmdDelete);
        frame().messages.verify();
        EXPECT_FALSE(w.isVisible());
    });
    main.mnuCancelResult->trigger();
    frame().windows.verify();

    // The text is kept as a version of the result, with the reason; the result rows are gone.
    const db::Recordset version = db().query("SELECT Reason, Interpretation FROM radiology.tbXrResultHistory "
                                             "WHERE RequestNum = 'XR-240007' ORDER BY Version DESC LIMIT 1");
    ASSERT_EQ(version.count(), 1);
    EXPECT_EQ(version.text(0, "Reason"), "Film of another patient");
    EXPECT_TRUE(version.text(0, "Interpretation").contains("Right lower lobe opacity"));
    EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM radiology.tbXRResult WHERE RequestNum = 'XR-240007'").integer(0, "n"), 0);

    // "Results": the worklist's pending lines hold her chest film again.
    ASSERT_NO_FATAL_FAILURE(activate(main));
    frmStatusPatientList &list = worklistSearchedOverAllDates();
    const int row = rowOf(*list.grdRequest, worklist::Col::RequestNum, QStringLiteral("XR-240007"));
    ASSERT_GT(row, 0) << rowsShown(*list.grdRequest);
    EXPECT_EQ(list.grdRequest->TextMatrix(row, worklist::Col::Caption), "Pending");
    list.close();
}

// FLORES's cancelled chest film is found by "Cancelled Request" and shows as cancelled, not
// among his pending lines.
TEST_F(DbCancelResultRoad, FloresCancelledFilmIsListedAsCancelled)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1001"), QStringLiteral("admin123")));
    ASSERT_EQ(db().query("SELECT swfin FROM radiology.tbXRRequest WHERE RequestNum = 'XR-240105'").text(0, "swfin"), "C");
    ASSERT_NO_FATAL_FAILURE(activate(ui::form<frmMain>()));
    frmStatusPatientList &list = cancelledLinesOf(QStringLiteral("FLORES"));
    const int row = rowOf(*list.grdRequest, worklist::Col::RequestNum, QStringLiteral("XR-240105"));
    ASSERT_GT(row, 0) << rowsShown(*list.grdRequest);
    EXPECT_EQ(list.grdRequest->TextMatrix(row, worklist::Col::Caption), "Cancelled");

    QTest::mouseClick(list.optCancelled, Qt::LeftButton, {}, QPoint(6, list.optCancelled->height() / 2));
    QTest::mouseClick(list.optPending, Qt::LeftButton, {}, QPoint(6, list.optPending->height() / 2));
    QTest::mouseClick(list.cmdSearchPatients, Qt::LeftButton);
    EXPECT_EQ(rowOf(*list.grdRequest, worklist::Col::RequestNum, QStringLiteral("XR-240105")), -1)
        << rowsShown(*list.grdRequest);
    list.close();
}

} // namespace
