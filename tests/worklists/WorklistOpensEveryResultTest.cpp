#include "worklists/frmStatusPatientList.h"
#include "worklists/WorklistSearch.h"

#include "core/DepartmentSwitch.h"
#include "core/State.h"
#include "database/Database.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Windows.h"
#include "results/entry/frmResultEntry.h"
#include "security/DepartmentSetup.h"
#include "shell/MainPanels.h"
#include "shell/frmMain.h"
#include "support/SessionDatabase.h"
#include "support/Staff.h"
#include "support/TestFrame.h"
#include "support/windows/WorklistLineOpening.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace {

// The sites whose result window differs, each a client name of the hospital record; the demo's
// own first.
const char *const ResultWindowSites[] = {nullptr, "GIRPE", "JQ", "QOVA", "ZERBU", "TYX", "BIRNOX", "KELDOS", "ZIVE", "PYV"};

struct WorklistLine
{
    QString revenue;
    QString request;
};

// The demo as the radiologist meets it after a real start: the site comes from the hospital
// record the start reads, the result windows open from the worklist.
class DbWorklistOpensEveryResult : public DbSessionTest
{
protected:
    DbWorklistOpensEveryResult()
        : DbSessionTest(TestDatabase::Contents::Demo)
    {
        m_previous = clsCurrentUser::setConnector([this] { return database().connectAgain(); });
    }
    ~DbWorklistOpensEveryResult() override
    {
        ui::windows().clear();
        core::resetState();
        clsCurrentUser::setConnector(m_previous);
    }

    // One pending or drafted line of each section of the demo, by its request table.
    std::vector<WorklistLine> oneLineOfEachSection()
    {
        std::vector<WorklistLine> lines;
        const db::Recordset sections =
            db().query("SELECT RevenueID, RequestTableName FROM radiology.tbRadiologyRevenues ORDER BY Gtype");
        for (int i = 0; i < sections.count(); ++i) {
            const QString revenue = sections.text(i, "RevenueID");
            // The table's name is the demo's own, never a value typed in.
            const db::Recordset line = db().query(
                QStringLiteral("SELECT RequestNum FROM radiology.%1 WHERE RevenueID = :revenue "
                               "AND Status IN ('X', 'Y', 'V') ORDER BY RequestNum LIMIT 1")
                    .arg(sections.text(i, "RequestTableName")),
                {{":revenue", revenue}});
            if (!line.empty())
                lines.push_back({revenue, line.text(0, "RequestNum")});
        }
        return lines;
    }

    // The program's start, the demo radiologist (or another user) logging in.
    void start(const char *site, const QString &user = QStringLiteral("1003"),
               const QString &password = QStringLiteral("radio123"))
    {
        ui::windows().clear();
        core::resetState();
        if (site)
            db().execute("UPDATE patient_data.tbHospitalInfo SET ClientName = :site", {{":site", QString::fromLatin1(site)}});
        staff::logInWith(user, password);
        ui::show(ui::form<frmMain>());
    }

    // The worklist opened from the main window with the given state boxes, over all dates,
    // searched; the grid's row of the line (0 when it is not listed).
    int listed(const WorklistLine &line, bool drafts, bool allStates)
    {
        StoredProcs::SetCurrentDepartment(line.revenue);
        StoredProcs::LoadDepartmentSetup(core::state().department.CurrentRevenueID);
        if (!ui::isLoaded<frmStatusPatientList>() || !ui::form<frmStatusPatientList>().isVisible())
            QTest::mouseClick(ui::form<frmMain>().Panels->cmdMain[0], Qt::LeftButton);
        frmStatusPatientList &worklist = ui::form<frmStatusPatientList>();
        if (!worklist.chkAllDates->isChecked())
            QTest::mouseClick(worklist.chkAllDates, Qt::LeftButton);
        if (worklist.chkAllExams->isChecked() != allStates)
            QTest::mouseClick(worklist.chkAllExams, Qt::LeftButton);
        worklist.optDrafts->setChecked(drafts);
        worklist.txtAccession->clear();
        QTest::mouseClick(worklist.cmdSearchPatients, Qt::LeftButton);
        for (int row = 1; row < worklist.grdRequest->Rows(); ++row)
            if (worklist.grdRequest->TextMatrix(row, worklist::Col::RequestNum) == line.request)
                return row;
        return 0;
    }

    // The listed line chosen and opened with Select; the result window it opened, if any.
    QPointer<frmResultEntry> select(const WorklistLine &line, int row)
    {
        frmStatusPatientList &worklist = ui::form<frmStatusPatientList>();
        worklist.grdRequest->setRow(row);
        worklist.grdRequest->setRowSel(row);
        QTest::mouseClick(worklist.cmdSelectPatient, Qt::LeftButton);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *result = qobject_cast<frmResultEntry *>(w); result && result->propRequestnum == line.request)
                return result;
        return nullptr;
    }

    QString mark(const WorklistLine &line)
    {
        return db().query("SELECT COALESCE(isResultOngoing, '') AS m FROM radiology.tbXRRequest WHERE RequestNum = :r",
                          {{":r", line.request}})
            .text(0, "m");
    }

    // The line's section made current, as the department options do, and the line opened from
    // the worklist. The result window it opened, if any.
    QPointer<frmResultEntry> openFromTheWorklist(const WorklistLine &line)
    {
        StoredProcs::SetCurrentDepartment(line.revenue);
        StoredProcs::LoadDepartmentSetup(core::state().department.CurrentRevenueID);
        return openLineFromTheWorklist(line.request);
    }

private:
    clsCurrentUser::Connector m_previous;
};

// Every section's result window opens from the worklist at every site: its captions and fields
// differ by both.
TEST_F(DbWorklistOpensEveryResult, EverySectionsLineOpensAtEverySite)
{
    const std::vector<WorklistLine> lines = oneLineOfEachSection();
    for (const char *revenue : {"NU", "P4", "C1"}) {
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const WorklistLine &l) { return l.revenue == revenue; }))
            << revenue;
    }
    for (const char *site : ResultWindowSites) {
        SCOPED_TRACE(site ? site : "the demo's own site");
        start(site);
        ASSERT_TRUE(ui::isLoaded<frmMain>());
        if (site) {
            ASSERT_EQ(core::state().hospital.SiteCode, QLatin1String(site));
        }
        for (const WorklistLine &line : lines) {
            SCOPED_TRACE(line.request.toStdString());
            const QPointer<frmResultEntry> window = openFromTheWorklist(line);
            ASSERT_TRUE(window);
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(window->propRevenueID, line.revenue);
            window->close();
            EXPECT_FALSE(window && window->isVisible());
            ui::form<frmStatusPatientList>().close();
        }
        frame().messages.verify();
    }
}

// A drafted line still marked by the radiologist whose program ended with its result window
// open (a crash): it is listed under "Drafts" with who holds it; the clerk opens and closes it and
// the mark stays the radiologist's; the radiologist opens it again, takes it and gives it back on
// closing, and the line is a plain draft again.
TEST_F(DbWorklistOpensEveryResult, ALineLeftMarkedByAProgramThatEndedIsListedAndItsHolderFreesIt)
{
    const WorklistLine line{"XR", "XR-240006"};
    db().execute("UPDATE radiology.tbXRRequest SET isResultOngoing = '1003' WHERE RequestNum = :r", {{":r", line.request}});
    const QString held = QStringLiteral("ONGOING: Dela Cruz, Maria (1003)");

    start(nullptr, QStringLiteral("1002"), QStringLiteral("clerk123"));
    core::state().ris.RisResultOngoing = true;
    int row = listed(line, true, false);
    ASSERT_GT(row, 0) << "a held draft is listed under Drafts";
    frmStatusPatientList &clerks = ui::form<frmStatusPatientList>();
    EXPECT_EQ(clerks.grdRequest->TextMatrix(row, worklist::Col::Caption), held);
    EXPECT_EQ(clerks.grdRequest->TextMatrix(row, worklist::Col::Status), "ONGOING");
    {
        const QPointer<frmResultEntry> window = select(line, row);
        ASSERT_TRUE(window);
        EXPECT_EQ(mark(line), "1003");
        window->close();
    }
    EXPECT_EQ(mark(line), "1003");
    row = listed(line, false, true);
    ASSERT_GT(row, 0);
    EXPECT_EQ(ui::form<frmStatusPatientList>().grdRequest->TextMatrix(row, worklist::Col::Caption), held);
    frame().messages.verify();

    start(nullptr);
    core::state().ris.RisResultOngoing = true;
    row = listed(line, true, false);
    ASSERT_GT(row, 0);
    EXPECT_EQ(ui::form<frmStatusPatientList>().grdRequest->TextMatrix(row, worklist::Col::Caption), held);
    frame().messages.expect("Warning!\r\n\r\nYou have a current entry ongoing.\r\nOverwrite?", ui::Answer::Yes);
    {
        const QPointer<frmResultEntry> window = select(line, row);
        ASSERT_TRUE(window);
        EXPECT_EQ(mark(line), "1003");
        window->close();
    }
    EXPECT_EQ(mark(line), "");
    row = listed(line, true, false);
    ASSERT_GT(row, 0);
    EXPECT_EQ(ui::form<frmStatusPatientList>().grdRequest->TextMatrix(row, worklist::Col::Caption), "Draft");
    frame().messages.verify();
}

} // namespace
