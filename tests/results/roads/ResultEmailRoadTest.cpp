// The result e-mail on the demo, walked from the main window as the administrator: the worklist's
// "Email" on MERCADO's verified chest film XR-240007 (her two addresses, an e-mail charge) on a
// workstation whose connection.ini has no [mail] says that no mail server is set up, and the line
// stays as it was stored.
#include "support/windows/DemoProgram.h"
#include "support/windows/TemplateFolder.h"
#include "support/windows/WorklistLineOpening.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using DbResultEmailRoad = DbDemoProgram;

TEST_F(DbResultEmailRoad, EmailWithoutAMailServerSaysSoAndMarksNothing)
{
    TemplateFolder program;
    {
        QFile shipped(QStringLiteral(TEST_SOURCE_DIR "/reports/RadioResultx1.rpt"));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        program.write(QStringLiteral("RadioResultx1.rpt"), QString::fromUtf8(shipped.readAll()));
    }
    // What the demo holds for the line: two addresses, an e-mail charge, a verified result.
    EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM radiology.tbRISPatientEmailAddresses "
                                        "WHERE HospNum = '100103'"))
                  .integer(0, "n"),
              2);
    const auto line = [this] {
        const db::Recordset rs = db().query(
            QStringLiteral("SELECT COALESCE(isReleased, '') AS r FROM radiology.tbXRResult WHERE RequestNum = 'XR-240007'"));
        return rs.empty() ? QStringLiteral("(none)") : rs.text(0, "r");
    };
    const QString before = line();
    ASSERT_NE(before, "(none)");

    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    QTest::mouseClick(ui::form<frmMain>().Panels->cmdMain[0], Qt::LeftButton);
    frmStatusPatientList &worklist = ui::form<frmStatusPatientList>();
    ASSERT_TRUE(worklist.isVisible());
    ASSERT_TRUE(worklist.cmdESend->isVisible() && worklist.cmdESend->isEnabled()) << "the worklist offers no Email";
    EXPECT_EQ(worklist.cmdESend->text(), "Email");
    if (!worklist.chkAllDates->isChecked())
        clickBox(worklist.chkAllDates);
    if (!worklist.chkAllExams->isChecked())
        clickBox(worklist.chkAllExams);
    typeInto(worklist.txtAccession, QStringLiteral("XR-240007"));
    press(worklist.cmdSearchPatients);
    ASSERT_EQ(worklist.grdRequest->Rows(), 2) << rowsShown(*worklist.grdRequest);
    ASSERT_NO_FATAL_FAILURE(clickRow(*worklist.grdRequest, 1));
    EXPECT_EQ(worklist.grdRequest->TextMatrix(1, worklist::Col::RequestNum), "XR-240007");

    frame().messages.answerUnexpected(true);
    const std::size_t shownBefore = frame().messages.shown().size();
    press(worklist.cmdESend);
    QStringList told;
    for (std::size_t i = shownBefore; i < frame().messages.shown().size(); ++i)
        told << frame().messages.shown()[i].text;
    frame().messages.answerUnexpected(false);
    ASSERT_EQ(told.size(), 1) << told.join(" / ").toStdString();
    EXPECT_TRUE(told[0].contains(QStringLiteral("No mail server is set up"))) << told[0].toStdString();
    EXPECT_EQ(line(), before);
}

} // namespace
