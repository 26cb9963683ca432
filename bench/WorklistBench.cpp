// The worklist's search over 1,000,000 request lines (nine tables, eight years, a result for
// every line past "X"), on both backends, each case beside its floor: the same statement, with
// the same values, through the SQLite C API and prepared through libpq. The layer's figure is
// the statement run and every value read as text; the floor reads every value into a
// std::string. Beside the searches, what else reads the lines over and over: the worklist's
// search on opening and after each saved result, the main window's poll of the ward requests
// (over a ward request line for every admission line), the request status window's day and the
// report windows' month. Apart, the grid's texts of a busy day (worklist::rowsOf). The lines are
// made once per backend, at the first case that needs them. The server runs only when
// IMAGING_PG_STATE names a test server's state file; scripts/bench starts one. With
// IMAGING_BENCH_PLANS set, each case first writes its statement's plan to standard error.
#include "BenchTarget.h"
#include "StatementFloors.h"
#include "support/ManyRequestLines.h"
#include "platform/db/Connection.h"
#include "worklists/RequestStatusList.h"
#include "worklists/WorklistSearch.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int Lines = 1000000;
const QDate Today(2026, 3, 10);
using requestlines::Unified;

void fill(db::Connection &c, bool server)
{
    requestlines::fill(c, server, Lines, Today);
}

// One database of a million lines, made at first use.
bench::Target *target(bool server)
{
    static std::unique_ptr<bench::Target> slot[2];
    return &bench::target(slot, server, QStringLiteral("worklist.sqlite"), fill, "the lines");
}

// The cases: the window's default, the unified sections, the name, the accession number, a week
// with a result text, the newest 100 of all dates.
worklist::WorklistQuery baseQuery()
{
    worklist::WorklistQuery q;
    q.serverDate = Today;
    q.startDate = Today;
    q.endDate = Today;
    q.currentRevenueId = QStringLiteral("XR");
    q.allExamStatus = true;
    return q;
}

// The worklist's search on opening and after each saved result: the department's day, the
// lines still pending, by a workstation that may see only the current lines.
worklist::WorklistQuery autoRefreshQuery()
{
    worklist::WorklistQuery q = baseQuery();
    q.allExamStatus = false;
    q.pending = true;
    q.currentLinesOnly = true;
    return q;
}

struct Case
{
    const char *name;
    requestlines::Sent (*statement)(db::Connection &);
    // Run as a report runs its statement, planned for its values at every run.
    bool forValues = false;
};

template <worklist::WorklistQuery (*query)()>
requestlines::Sent searchOf(db::Connection &c)
{
    const worklist::WorklistStatement statement = worklist::buildStatement(c, query());
    return {statement.sql, statement.params};
}

worklist::WorklistQuery oneDayOneSection()
{
    return baseQuery();
}
worklist::WorklistQuery oneDayElevenSections()
{
    worklist::WorklistQuery q = baseQuery();
    q.unifiedSections = true;
    for (const char *code : Unified)
        q.sections.emplace_back(QString::fromLatin1(code), true);
    return q;
}
worklist::WorklistQuery lastNameAllDates()
{
    worklist::WorklistQuery q = baseQuery();
    q.allDates = true;
    q.patient = QStringLiteral("L1234");
    return q;
}
worklist::WorklistQuery accessionAllDates()
{
    worklist::WorklistQuery q = baseQuery();
    q.allDates = true;
    q.accession = QStringLiteral("R123457");
    return q;
}
worklist::WorklistQuery weekResultText()
{
    worklist::WorklistQuery q = baseQuery();
    q.startDate = Today.addDays(-6);
    q.byInterpretation = true;
    q.reportBody = QStringLiteral("fracture");
    return q;
}
worklist::WorklistQuery top100AllDates()
{
    worklist::WorklistQuery q = baseQuery();
    q.allDates = true;
    q.selectAll = QStringLiteral("C");
    return q;
}

const Case Cases[] = {
    {"WorklistOneDayOneSection", searchOf<oneDayOneSection>},
    {"WorklistOneDayElevenSections", searchOf<oneDayElevenSections>},
    {"WorklistLastNameAllDates", searchOf<lastNameAllDates>},
    {"WorklistAccessionAllDates", searchOf<accessionAllDates>},
    {"WorklistWeekResultText", searchOf<weekResultText>},
    {"WorklistTop100AllDates", searchOf<top100AllDates>},
    {"WorklistAutoRefresh", searchOf<autoRefreshQuery>},
    {"WardRequestPoll",
     [](db::Connection &c) {
         return requestlines::sentBy([&c] { c.call("radiology.spRadio_CheckPending", {QStringLiteral("XR")}); }).back();
     }},
    {"WardRequestPollAllSections",
     [](db::Connection &c) {
         return requestlines::sentBy([&c] { c.call("radiology.spRadio_CheckPending_AllSecs", {}); }).back();
     }},
    {"RequestStatusOneDayStatement",
     [](db::Connection &c) {
         return requestlines::sentBy([&c] {
                    requeststatus::list(c, {.from = Today, .to = Today, .gtype = QStringLiteral("1"), .today = Today});
                }).back();
     }},
    {"ReportCensusMonth",
     [](db::Connection &) { return requestlines::monthReport(QStringLiteral("OutpatientList.rpt"), QStringLiteral("XR"), Today.addMonths(-1)); },
     true},
    {"ReportLogbookMonth",
     [](db::Connection &) { return requestlines::monthReport(QStringLiteral("LogbookReport.rpt"), QStringLiteral("XR"), Today.addMonths(-1)); },
     true},
};

void layer(benchmark::State &state, bool server, const Case *c)
{
    bench::Target *t = target(server);
    if (!t->connection) {
        state.SkipWithError(t->failure.toStdString().c_str());
        return;
    }
    const requestlines::Sent statement = c->statement(*t->connection);
    bench::printPlan(*t, std::string(c->name) + (server ? "/postgres" : "/sqlite"), statement.sql, statement.params);
    qint64 rows = 0;
    for (auto _ : state) {
        const db::Recordset rs = c->forValues ? t->connection->queryForValues(statement.sql, statement.params)
                                              : t->connection->query(statement.sql, statement.params);
        for (int r = 0; r < rs.count(); ++r)
            for (int col = 0; col < rs.columns().size(); ++col)
                benchmark::DoNotOptimize(rs.text(r, col));
        rows = rs.count();
    }
    state.counters["rows"] = double(rows);
}

void floorCase(benchmark::State &state, bool server, const Case *c)
{
    bench::Target *t = target(server);
    if (!t->connection) {
        state.SkipWithError(t->failure.toStdString().c_str());
        return;
    }
    const requestlines::Sent statement = c->statement(*t->connection);
    if (server)
        bench::postgresFloor(state, t->settings, statement.sql, statement.params, c->forValues);
    else
        bench::sqliteFloor(state, t->settings, statement.sql, statement.params);
}

// The grid's texts of a busy day of every section: dates, ages and names formatted in C++.
void gridFill(benchmark::State &state, bool server)
{
    bench::Target *t = target(server);
    if (!t->connection) {
        state.SkipWithError(t->failure.toStdString().c_str());
        return;
    }
    worklist::WorklistQuery q = oneDayElevenSections();
    const worklist::WorklistStatement statement = worklist::buildStatement(*t->connection, q);
    const db::Recordset rs = t->connection->query(statement.sql, statement.params);
    for (auto _ : state)
        benchmark::DoNotOptimize(worklist::rowsOf(rs, q));
    state.counters["rows"] = double(rs.count());
}

// The request status window's list of one department's day (the X-ray lines of today), through
// the range on TransDate that its (RevenueID, TransDate) index serves.
void requestStatusDay(benchmark::State &state, bool server)
{
    bench::Target *t = target(server);
    if (!t->connection) {
        state.SkipWithError(t->failure.toStdString().c_str());
        return;
    }
    qint64 rows = 0;
    for (auto _ : state) {
        const db::Recordset rs =
            requeststatus::list(*t->connection, {.from = Today, .to = Today, .gtype = QStringLiteral("1"), .today = Today});
        rows = rs.count();
    }
    state.counters["rows"] = double(rows);
}

[[maybe_unused]] const bool registered = [] {
    for (const Case &c : Cases)
        for (const bool server : {false, true}) {
            const std::string name = std::string(c.name) + (server ? "/postgres" : "/sqlite");
            benchmark::RegisterBenchmark(name.c_str(), layer, server, &c)->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark((name + "/floor").c_str(), floorCase, server, &c)->Unit(benchmark::kMillisecond);
        }
    for (const bool server : {false, true})
        benchmark::RegisterBenchmark(server ? "WorklistGridFillBusyDay/postgres" : "WorklistGridFillBusyDay/sqlite",
                                     gridFill, server)
            ->Unit(benchmark::kMillisecond);
    for (const bool server : {false, true})
        benchmark::RegisterBenchmark(server ? "RequestStatusOneDay/postgres" : "RequestStatusOneDay/sqlite",
                                     requestStatusDay, server)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
