/*
 * Runs report launches against one demo database shared by the suite and returns the printed lines
 * for comparison. A code is resolved to its row, the row's preparation runs, and the resulting
 * launch is opened through the program's global state, titled and handed to the PDF step. Launches
 * by name skip the global hand-over and go straight to that step. The fixture's constructor points
 * the global session at the shared database, so the suite set-up must have run first.
 */
#include "support/windows/ReportTable.h"

#include "core/State.h"
#include "database/Database.h"
#include "database/DemoData.h"
#include "platform/db/Recordset.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/Report.h"
#include "reports/DateRangeDispatch.h"
#include "reports/ReportLauncher.h"
#include "support/ReportText.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>

std::unique_ptr<TestDatabase> DbReportTable::s_database;
const QDateTime DbReportTable::DemoNow(QDate(2024, 2, 15), QTime(10, 0));

void DbReportTable::SetUpTestSuite()
{
    s_database = std::make_unique<TestDatabase>(database::catalog());
    // The clock is fixed before the fill, so anything the fill takes from the server's time is the
    // same on each run.
    s_database->db().setFixedNow(DemoNow);
    demo::fill(s_database->db());
}

void DbReportTable::TearDownTestSuite()
{
    // Released here rather than at program exit, when other static objects may already be gone.
    s_database.reset();
}

DbReportTable::DbReportTable()
{
    db::Connection &db = s_database->db();
    core::state().session.CurrentUser.SQLConnection = &db;
    m_previousPath = ModFunc::setAppPath(QStringLiteral(TEST_SOURCE_DIR));
    const db::Recordset rs = db.query("SELECT Company, Address1, ClientName FROM patient_data.tbHospitalInfo");
    // Without a hospital row the state keeps the values it had.
    if (!rs.empty()) {
        core::Hospital &h = core::state().hospital;
        h.HospitalName = rs.text(0, "Company");
        h.HospitalAddress = rs.text(0, "Address1");
        h.SiteCode = rs.text(0, "ClientName");
    }
}

// Runs after each test, since googletest builds a new fixture for each; clearing the pointer keeps
// the session from holding a connection that the suite's tear-down destroys.
DbReportTable::~DbReportTable()
{
    ModFunc::setAppPath(m_previousPath);
    core::state().session.CurrentUser.SQLConnection = nullptr;
}

reports::DateRangeInputs DbReportTable::february(const QString &site)
{
    // Starts from the program's state, then overrides the period and the site. The period is held
    // twice, as text and as dates, and both forms must name the same days; 2024 is a leap year,
    // hence the 29th.
    reports::DateRangeInputs in = reports::DateRangeInputs::fromState();
    in.beginText = QStringLiteral("02/01/2024");
    in.endText = QStringLiteral("02/29/2024");
    in.begin = QDate(2024, 2, 1);
    in.end = QDate(2024, 2, 29);
    in.SiteCode = site;
    return in;
}

reports::DateRangeInputs DbReportTable::january(const reports::DateRangeInputs &february)
{
    reports::DateRangeInputs in = february;
    in.beginText = QStringLiteral("01/01/2024");
    in.endText = QStringLiteral("01/31/2024");
    in.begin = QDate(2024, 1, 1);
    in.end = QDate(2024, 1, 31);
    return in;
}

QStringList DbReportTable::reportLines(const QString &code, const reports::DateRangeInputs &inputs)
{
    const reports::DateRangeRow *row = reports::findDateRangeRow(code);
    if (!row) {
        // ADD_FAILURE marks the test failed but carries on, as the ASSERT macros cannot be used in
        // a function that returns a value; the empty list lets the caller finish.
        ADD_FAILURE() << "no report row for " << code.toStdString();
        return {};
    }
    // Preparation is optional for a row and comes before the template is opened, so the report
    // reads the data it leaves behind.
    if (row->prepare)
        row->prepare(s_database->db(), inputs);
    return launchLines(row->launch(inputs));
}

QStringList DbReportTable::launchLines(const reports::ReportLaunch &launch)
{
    const QString path = reports::reportPath(launch.templateName);
    ModFunc::OpenReport(path, launch.database, launch.values);
    core::HandOver &h = core::state().handover;
    if (!h.ReportOpened || !h.CurrentReport) {
        ADD_FAILURE() << "the template " << launch.templateName.toStdString() << " did not open";
        return {};
    }
    for (const reports::SubreportValues &sub : launch.subreports)
        ModFunc::OpenSubreport(sub.name, launch.database, sub.values);
    // As each kind of launch titles the report: the typed launch with the hospital, the classes
    // component with the row's title.
    if (launch.kind == reports::LaunchKind::Typed) {
        h.CurrentReport->setTitle(core::state().hospital.HospitalName);
        h.CurrentReport->setComments(core::state().hospital.HospitalAddress);
    } else if (launch.kind == reports::LaunchKind::Classes) {
        h.CurrentReport->setTitle(launch.title);
    }
    // The lines are taken before the reset, because the report is owned by the hand-over; the
    // reset then keeps it from being mistaken for the next launch's report.
    const QStringList lines = pdfLines(*h.CurrentReport);
    h.CurrentReport.reset();
    return lines;
}

QStringList DbReportTable::namedLines(const reports::NamedLaunch &launch)
{
    return pdfLines(*reports::openNamed(launch));
}

db::Connection &DbReportTable::demoDatabase()
{
    return s_database->db();
}

// Compares whole lines, so leading spaces count. With lines A, B, A, wanted A, A matches at 0 and
// 2, while wanted B, B fails. An empty wanted list passes.
bool DbReportTable::inOrder(const QStringList &lines, const QStringList &wanted)
{
    qsizetype at = 0;
    for (const QString &w : wanted) {
        at = lines.indexOf(w, at);
        if (at < 0)
            return false;
        // Moves past the match, so that a line wanted twice must also be printed twice.
        ++at;
    }
    return true;
}

QStringList DbReportTable::pdfLines(const report::Report &opened)
{
    // The folder and its PDF are deleted on return, so the text is read before that. Blank lines
    // are kept by the split.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    report::writePdf(opened.run(s_database->db()), pdf);
    return reporttext::pdfText(pdf).split(QLatin1Char('\n'));
}
