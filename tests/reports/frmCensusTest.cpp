/*
 * Clicks through the census window on a test database and checks which procedure it calls, what
 * the report window then shows, and that a failure leaves the window open. The fixture's view()
 * queues handlers for the windows to come and only then opens the census window, whose handler
 * runs the test's action and closes it. Recorded calls pile up until cleared, so a test clears
 * them before it counts them or reads the first.
 */
#include "reports/frmCensus.h"

#include "core/State.h"
#include "core/WorkstationClock.h"
#include "platform/report/Document.h"
#include "reports/frmReport.h"
#include "support/RefusedWrites.h"
#include "support/ReportText.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"
#include "support/windows/TemplateFolder.h"

#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// The server's day is 15 February 2024; the workstation's clock, on 3 March, plays no part.
class DbCensusWindow : public DbSessionTest
{
protected:
    DbCensusWindow()
    {
        db().setFixedNow(QDateTime(QDate(2024, 2, 15), QTime(23, 50)));
        // The clock is shared by the whole program, so the one replaced here is kept and the
        // destructor puts it back for the tests that follow.
        previousClock = core::setWorkstationClock([] { return QDateTime(QDate(2024, 3, 3), QTime(9, 0)); });
        folder.writeSlip("CensusStation.rpt", {"P1"});
        folder.writeSlip("GrandCensus_ULW.rpt", {"P1"});
        db().setRecordCalls(true);
    }
    ~DbCensusWindow() override { core::setWorkstationClock(previousClock); }

    // Opens the window, runs `act`, closes it; the report windows' captions and lines are kept.
    QStringList view(const std::function<void(frmCensus &)> &act, bool reportShown = true)
    {
        QStringList lines;
        // Without a handler a report window would be an unexpected one and fail the test, which is
        // how the failure cases show that nothing was previewed.
        if (reportShown) {
            frame().windows.onShow<frmReport>([&lines](frmReport &w) {
                lines << w.windowTitle();
                if (w.document())
                    for (const QString &line : reporttext::documentLines(*w.document()))
                        if (!line.startsWith("--- page"))
                            lines << line;
                w.cmdClose->click();
            });
        }
        frame().windows.onShow<frmCensus>([&](frmCensus &w) {
            act(w);
            EXPECT_TRUE(w.isVisible());
            w.cmdClose->click();
        });
        // The handlers must be in place first: this call returns once they have closed the window,
        // and lines is filled by then.
        ui::showModal(ui::form<frmCensus>());
        return lines;
    }

    TemplateFolder folder;
    std::function<QDateTime()> previousClock;
};

TEST_F(DbCensusWindow, ViewPreparesTheServersDayAndPreviewsIt)
{
    struct Case
    {
        const char *name;
        int option;         // -1: left as the window opens
        const char *call;
        QStringList lines;
    };
    const Case cases[] = {
        {"as it opens", -1, "patient_data.sp_adm_censusallpatient 2024/02/15|", {"InPatient Census", "P1=2024/02/15"}},
        {"by station", 1, "patient_data.sp_adm_censusbystation 2024/02/15|", {"Census Report", "P1=2024/02/15"}},
        {"alphabetical again", 0, "patient_data.sp_adm_censusallpatient 2024/02/15|", {"InPatient Census", "P1=2024/02/15"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().clearCalls();
        const QStringList lines = view([&c](frmCensus &w) {
            EXPECT_EQ(w.windowTitle(), "Inpatient Census");
            // The sign is tested before the cast below, as -1 would turn into a huge index.
            if (c.option < 0) {
                EXPECT_TRUE(w.optCensus[0]->isChecked());
            } else {
                w.optCensus[size_t(c.option)]->click();
            }
            w.cmdView->click();
        });
        EXPECT_EQ(lines.join('\n'), c.lines.join('\n'));
        ASSERT_FALSE(db().calls().empty());
        // The first call: the report window's log entry comes after it.
        QStringList arguments;
        for (const QVariant &v : db().calls().front().arguments)
            arguments << v.toString();
        EXPECT_EQ(db().calls().front().name + " " + arguments.join('|'), c.call);
    }
}

// With neither copy of the template the launcher says so after the census ran; a failing census
// is told by its description and nothing is previewed.
TEST_F(DbCensusWindow, AFailureIsToldAndTheWindowStays)
{
    QFile::remove(folder.folder.filePath("reports/CensusStation.rpt"));
    frame().messages.expect("not exists. Please contact IT Department.");
    db().clearCalls();
    EXPECT_TRUE(view(
                    [](frmCensus &w) {
                        w.optCensus[1]->click();
                        w.cmdView->click();
                    },
                    false)
                    .isEmpty());
    // The one call is the census itself, made before the template was looked for; no report window
    // came to add its log entry.
    EXPECT_EQ(db().calls().size(), 1u);

    // The patient admitted on 10 February gives the census a row to insert, so that the refusal is
    // met. The alphabetical template is still in place, so the failure comes from the procedure
    // and not from a missing file.
    rows::addAdmission(db(), {.admDate = QDateTime(QDate(2024, 2, 10), QTime(9, 0))});
    refuseWrites(database(), "patient_data", "tbRptCensus", "INSERT");
    frame().messages.expect("refused");
    EXPECT_TRUE(view([](frmCensus &w) { w.cmdView->click(); }, false).isEmpty());
    EXPECT_EQ(frame().messages.shown().back().icon(), ui::Critical);
}

} // namespace
