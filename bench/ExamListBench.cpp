// The examination master's exam list over a price list of 100,000 exams, 20,000 of them X-ray's,
// on both backends: one refresh per typed letter (searches of one to four letters, and the
// inactive list), each two ways: the procedure through the layer with the rows bound into the
// window's grid, and its floor, the procedure's statement with the same values through the
// SQLite C API and prepared through libpq. The exams are made once per backend, at the first case
// that needs them. The server runs only when IMAGING_PG_STATE names a test server's state file;
// scripts/bench starts one.
#include "BenchTarget.h"
#include "database/procedures/MasterProcedures.h"
#include "platform/db/Connection.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Exams = 100000;

// Five departments of 20,000 exams each; names from 26 x 26 x 30 words, every tenth inactive.
void fill(db::Connection &c)
{
    db::Transaction tx(c);
    c.execute(QStringLiteral(
                  "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                  "INSERT INTO radiology.tbBillExamListing (RevenueID, ItemID, Description, SectionID, Status, "
                  "Classification, RateA, RateB, RateC, RateD) "
                  "SELECT CASE n.i % 5 WHEN 0 THEN 'XR' WHEN 1 THEN 'CT' WHEN 2 THEN 'US' WHEN 3 THEN 'RI' ELSE 'NU' END, "
                  "CASE n.i % 5 WHEN 0 THEN 'XR' WHEN 1 THEN 'CT' WHEN 2 THEN 'US' WHEN 3 THEN 'RI' ELSE 'NU' END "
                  "|| (100000 + n.i / 5), "
                  "SUBSTR('ABCDEFGHIJKLMNOPQRSTUVWXYZ', 1 + (n.i / 5) % 26, 1) || "
                  "SUBSTR('ABCDEFGHIJKLMNOPQRSTUVWXYZ', 1 + (n.i / 130) % 26, 1) || 'X VIEW ' || ((n.i / 5) % 30), "
                  "'GEN', CASE WHEN n.i % 10 = 0 THEN 'I' ELSE 'A' END, 'A', 450, 500, 550, 600 FROM n")
                  .arg(Exams - 1));
    tx.commit();
    c.execute(QStringLiteral("ANALYZE"));
}

bench::Target *target(bool server)
{
    static std::unique_ptr<bench::Target> slot[2];
    return &bench::target(slot, server, QStringLiteral("exams.sqlite"), [](db::Connection &c, bool) { fill(c); }, "100,000 exams");
}

// X-ray's list as the search box grows letter by letter, and the inactive list.
struct Case
{
    const char *name, *status, *text;
};
const Case Cases[] = {
    {"ExamList1Letter", "A", "B"},      {"ExamList2Letters", "A", "BC"}, {"ExamList3Letters", "A", "BCX"},
    {"ExamList4Letters", "A", "BCX "}, {"ExamListInactive", "I", ""},
};

void run(benchmark::State &state, bool server, const Case *c, bool floor)
{
    bench::Target *t = target(server);
    const procedures::ExamListStatement statement =
        t->connection ? procedures::examList(*t->connection, QStringLiteral("XR"), QLatin1String(c->status),
                                             QLatin1String(c->text))
                      : procedures::ExamListStatement{};
    bench::listCase(state, *t, floor ? bench::Way::Floor : bench::Way::LayerAndGrid, statement.sql, statement.params,
                    QStringLiteral("radiology.spRadio_ViewExams"),
                    {QStringLiteral("XR"), QLatin1String(c->status), QLatin1String(c->text)});
}

[[maybe_unused]] const bool registered = [] {
    for (const Case &c : Cases)
        for (const bool server : {false, true}) {
            const std::string name = std::string(c.name) + (server ? "/postgres" : "/sqlite");
            benchmark::RegisterBenchmark(name.c_str(), run, server, &c, false)->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark((name + "/floor").c_str(), run, server, &c, true)->Unit(benchmark::kMillisecond);
        }
    return true;
}();

} // namespace
