// The worklist's search over 1,000,000 request lines (nine tables, eight years, a result for
// every line past "X"), on both backends, each case beside its floor: the same statement, with
// the same values, through the SQLite C API and prepared through libpq. The layer's figure is
// the statement run and every value read as text; the floor reads every value into a
// std::string. Apart, the grid's texts of a busy day (worklist::rowsOf). The lines are made once
// per backend, at the first case that needs them. The server runs only when IMAGING_PG_STATE
// names a test server's state file; scripts/bench starts one.
#include "BenchTarget.h"
#include "StatementFloors.h"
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
const QDate FirstDay = Today.addYears(-8);

// The nine tables' shares of the lines, and the departments filed in them.
struct Share
{
    const char *table, *cancelMark, *result;
    int percent;
    const char *revenues[3];
};
const Share Shares[] = {
    {"tbXRRequest", "swfin", "tbXRResult", 40, {"XR"}},        {"tbCTRequest", "swfin", "tbCTResult", 15, {"CT"}},
    {"tbULRequest", "swfin", "tbULResult", 15, {"US"}},        {"tbMRIRequest", "swfin", "tbMRIResult", 4, {"RI"}},
    {"tbMRIRequest1", "swfin", "tbMRIResult", 1, {"RI"}},      {"tbOBULRequest", "swfin", "tbOBULResult", 8, {"WH"}},
    {"tbMammoMaster", "swmrk", "tbMammoResult", 5, {"MM"}},    {"tbNucMaster", "RequestStatus", "tbNucLogBook", 5, {"NU"}},
    {"tbRequestMaster", "swfin", "tbResultMaster", 7, {"C1", "P4", "R1"}},
};
const char *const Unified[] = {"XR", "CT", "US", "RI", "WH", "MM", "NU", "C1", "P4", "R1", "MS"};

// Seconds from FirstDay to a line, spread over the eight years in order of its number.
QString stampSql(bool server, const QString &seconds)
{
    return server ? QStringLiteral("(TIMESTAMP '%1 00:00:00' + (%2) * INTERVAL '1 second')").arg(FirstDay.toString(Qt::ISODate), seconds)
                  : QStringLiteral("datetime('%1', '+' || (%2) || ' seconds')").arg(FirstDay.toString(Qt::ISODate), seconds);
}

// Makes the lines with a few statements that generate them inside the database.
void fill(db::Connection &c, bool server)
{
    const qint64 span = qint64(FirstDay.daysTo(Today) + 1) * 86400;
    db::Transaction tx(c);
    int first = 0;
    for (const Share &s : Shares) {
        const int count = Lines / 100 * s.percent;
        int revenues = 0;
        while (revenues < 3 && s.revenues[revenues])
            ++revenues;
        QStringList revenueCase;
        for (int r = 0; r < revenues; ++r)
            revenueCase << QStringLiteral("WHEN %1 THEN '%2'").arg(r).arg(QLatin1String(s.revenues[r]));
        // Each table's lines are spread over the eight years; the newest lines are still open.
        const QString at = QStringLiteral("(CAST(n.i - %1 AS BIGINT) * %2 / %3)").arg(first).arg(span).arg(count);
        const QString sql = QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
            "INSERT INTO radiology.%3 (RequestNum, HospNum, IDNum, RevenueID, TransDate, Status, %4, LastName, "
            "FirstName, MiddleName, ItemID, Description, RoomID, RadCode, isStat, issupply, verifydate, ResultDate, "
            "RequestDoctorCode) "
            "SELECT 'R' || n.i, 'H' || (n.i % 90001), CASE WHEN n.i % 3 = 0 THEN 'A' || n.i ELSE n.i || 'OP' END, "
            "CASE n.i % %5 %6 END, %7, "
            "CASE WHEN %8 > %9 - 86400 * 2 AND n.i % 4 = 0 THEN 'X' WHEN %8 > %9 - 86400 * 2 AND n.i % 4 = 1 THEN 'Y' "
            "WHEN n.i % 50 = 0 THEN 'X' ELSE 'V' END, "
            "CASE WHEN n.i % 97 = 0 THEN 'C' END, 'L' || ((CAST(n.i AS BIGINT) * 7919) % 30011), 'F' || (n.i % 701), 'M', "
            "'E' || (n.i % 120), 'EXAMINATION ' || (n.i % 120), CASE WHEN n.i % 3 = 0 THEN 'W' || (n.i % 40) ELSE 'OPD' END, "
            "'D' || (n.i % 12), CASE WHEN n.i % 10 = 0 THEN '1' ELSE '0' END, '0', "
            "CASE WHEN NOT (%8 > %9 - 86400 * 2 AND n.i % 4 < 2) AND n.i % 50 <> 0 THEN %10 END, "
            "CASE WHEN NOT (%8 > %9 - 86400 * 2 AND n.i % 4 = 0) AND n.i % 50 <> 0 THEN %10 END, 'D' || (n.i % 300) "
            "FROM n")
                                .arg(first)
                                .arg(first + count - 1)
                                .arg(QLatin1String(s.table), QLatin1String(s.cancelMark))
                                .arg(revenues)
                                .arg(revenueCase.join(QLatin1Char(' ')))
                                .arg(stampSql(server, at), at)
                                .arg(span)
                                .arg(stampSql(server, at + QStringLiteral(" + 1800")));
        c.execute(sql);
        first += count;
    }
    // A result for every line past "X"; a fraction released, the text searched by the week case.
    QStringList done;
    for (const Share &s : Shares) {
        if (done.contains(QLatin1String(s.table)))
            continue;
        const bool shared = QLatin1String(s.result) == QLatin1String("tbResultMaster");
        QStringList tables{QLatin1String(s.table)};
        if (QLatin1String(s.result) == QLatin1String("tbMRIResult"))
            tables << QStringLiteral("tbMRIRequest1");
        for (const QString &table : tables) {
            done << table;
            c.execute(QStringLiteral("INSERT INTO radiology.%1 (RequestNum, %2IDNum, HospNum, ItemCode, Interpretation, "
                                     "isReleased) SELECT RequestNum, %3IDNum, HospNum, ItemID, "
                                     "CASE WHEN substr(RequestNum, length(RequestNum) - 1, 2) = '07' "
                                     "THEN 'Linear fracture of the radius.' ELSE 'No significant findings.' END, "
                                     "CASE WHEN Status = 'V' AND substr(RequestNum, length(RequestNum), 1) IN ('1', '2', '3') "
                                     "THEN '1' END "
                                     "FROM radiology.%4 WHERE Status <> 'X'")
                          .arg(QLatin1String(s.result), shared ? QStringLiteral("RevenueID, ") : QString(),
                               shared ? QStringLiteral("RevenueID, ") : QString(), table));
        }
    }
    tx.commit();
    c.execute(QStringLiteral("ANALYZE"));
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

struct Case
{
    const char *name;
    worklist::WorklistQuery (*query)();
};
const Case Cases[] = {
    {"WorklistOneDayOneSection", [] { return baseQuery(); }},
    {"WorklistOneDayElevenSections",
     [] {
         worklist::WorklistQuery q = baseQuery();
         q.unifiedSections = true;
         for (const char *code : Unified)
             q.sections.emplace_back(QString::fromLatin1(code), true);
         return q;
     }},
    {"WorklistLastNameAllDates",
     [] {
         worklist::WorklistQuery q = baseQuery();
         q.allDates = true;
         q.patient = QStringLiteral("L1234");
         return q;
     }},
    {"WorklistAccessionAllDates",
     [] {
         worklist::WorklistQuery q = baseQuery();
         q.allDates = true;
         q.accession = QStringLiteral("R123457");
         return q;
     }},
    {"WorklistWeekResultText",
     [] {
         worklist::WorklistQuery q = baseQuery();
         q.startDate = Today.addDays(-6);
         q.byInterpretation = true;
         q.reportBody = QStringLiteral("fracture");
         return q;
     }},
    {"WorklistTop100AllDates",
     [] {
         worklist::WorklistQuery q = baseQuery();
         q.allDates = true;
         q.selectAll = QStringLiteral("C");
         return q;
     }},
};

void layer(benchmark::State &state, bool server, const Case *c)
{
    bench::Target *t = target(server);
    if (!t->connection) {
        state.SkipWithError(t->failure.toStdString().c_str());
        return;
    }
    const worklist::WorklistStatement statement = worklist::buildStatement(*t->connection, c->query());
    qint64 rows = 0;
    for (auto _ : state) {
        const db::Recordset rs = t->connection->query(statement.sql, statement.params);
        for (int r = 0; r < rs.count(); ++r)
            for (int col = 0; col < rs.columns().size(); ++col)
                benchmark::DoNotOptimize(rs.text(r, col));
        rows = rs.count();
    }
    state.counters["rows"] = double(rows);
}

void sqliteFloor(benchmark::State &state, const Case *c)
{
    bench::Target *t = target(false);
    const worklist::WorklistStatement statement = worklist::buildStatement(*t->connection, c->query());
    bench::sqliteFloor(state, t->settings, statement.sql, statement.params);
}

void postgresFloor(benchmark::State &state, const Case *c)
{
    bench::Target *t = target(true);
    if (!t->connection) {
        state.SkipWithError(t->failure.toStdString().c_str());
        return;
    }
    const worklist::WorklistStatement statement = worklist::buildStatement(*t->connection, c->query());
    bench::postgresFloor(state, t->settings, statement.sql, statement.params);
}

// The grid's texts of a busy day of every section: dates, ages and names formatted in C++.
void gridFill(benchmark::State &state, bool server)
{
    bench::Target *t = target(server);
    if (!t->connection) {
        state.SkipWithError(t->failure.toStdString().c_str());
        return;
    }
    worklist::WorklistQuery q = Cases[1].query();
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
    if (t->connection->query("SELECT RevenueID FROM radiology.tbRadiologyRevenues WHERE RevenueID = 'XR'").empty())
        t->connection->execute("INSERT INTO radiology.tbRadiologyRevenues (Gtype, RevenueID) VALUES (1, 'XR')");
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
            if (server)
                benchmark::RegisterBenchmark((name + "/floor").c_str(), postgresFloor, &c)->Unit(benchmark::kMillisecond);
            else
                benchmark::RegisterBenchmark((name + "/floor").c_str(), sqliteFloor, &c)->Unit(benchmark::kMillisecond);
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
