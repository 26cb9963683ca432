#pragma once
#include "reports/DateRangeBuilders.h"
#include "reports/DateRangeLaunch.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

class TestDatabase;
namespace db { class Connection; }
namespace report { class Report; }

// The report table tests: each row is a code (or a template), a site and the lines its report
// must print. The demo database is made once per suite and backend, with the server's clock
// pinned at 15 February 2024, 10:00, and only read; the program folder is the repository, so the
// shipped templates are opened, and the hospital is the demo's.
class DbReportTable : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    DbReportTable();
    ~DbReportTable() override;

    static const QDateTime DemoNow;

    // The demo's February 2024, as the window would hand it over at the site.
    static reports::DateRangeInputs february(const QString &site = QStringLiteral("DEMO"));
    // The same inputs for January 2024, the demo's month before.
    static reports::DateRangeInputs january(const reports::DateRangeInputs &february);
    // The code's row launched for the inputs: its template opened as the launcher opens it
    // (look-up, log-on to the launch's database, values, sub-reports), written as a PDF, read
    // back with pdftotext. A code without a row fails the test.
    QStringList reportLines(const QString &code, const reports::DateRangeInputs &inputs);
    // The same for a launch given whole.
    QStringList launchLines(const reports::ReportLaunch &launch);
    // The same for a report the window builds by parameter name.
    QStringList namedLines(const reports::NamedLaunch &launch);

    // The report run on the demo database, written as a PDF and read back with pdftotext.
    static QStringList pdfLines(const report::Report &opened);
    // Whether `wanted` stand among `lines` in this order, others between them allowed.
    static bool inOrder(const QStringList &lines, const QStringList &wanted);
    // The demo database, for the procedures a report runs before its template.
    static db::Connection &demoDatabase();

private:
    static std::unique_ptr<TestDatabase> s_database;
    QString m_previousPath;
};
