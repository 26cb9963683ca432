// The file numbers inquiry over 300,000 issued film file numbers of two departments (X-ray and
// CT, half each), on both backends: the recent issuances, every number by file number, and the
// searches by number and by patient. Each case three ways: the procedure through the layer with
// every value read as text; the same with the rows bound into the window's grid; and its floor,
// the procedure's statement with the same values through the SQLite C API and prepared through
// libpq. The numbers are made once per backend, at the first case that needs them. The server
// runs only when IMAGING_PG_STATE names a test server's state file; scripts/bench starts one.
#include "BenchTarget.h"
#include "database/procedures/FilmFileProcedures.h"
#include "platform/db/Connection.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Numbers = 300000;

// Numbers alternate between the departments; "XR-100042" style, the counter rising with them.
void fill(db::Connection &c)
{
    db::Transaction tx(c);
    c.execute("INSERT INTO radiology.tbRadiologyRevenues (Gtype, RevenueID) VALUES (1, 'XR')");
    c.execute("INSERT INTO radiology.tbRadiologyRevenues (Gtype, RevenueID) VALUES (2, 'CT')");
    c.execute(QStringLiteral(
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                  "INSERT INTO radiology.tbRadioFileNumbers (RevenueID, FileNum, HospNum, LastName, FirstName, "
                  "MiddleName, ControlNum) "
                  "SELECT CASE WHEN n.i % 2 = 0 THEN 'XR' ELSE 'CT' END, "
                  "CASE WHEN n.i % 2 = 0 THEN 'XR-' ELSE 'CT-' END || (100000 + n.i / 2), 'H' || (n.i % 90001), "
                  "'L' || ((CAST(n.i AS BIGINT) * 7919) % 30011), 'F' || (n.i % 701), 'M', n.i / 2 FROM n")
                  .arg(Numbers));
    tx.commit();
    c.execute(QStringLiteral("ANALYZE"));
}

bench::Target *target(bool server)
{
    static std::unique_ptr<bench::Target> slot[2];
    return &bench::target(slot, server, QStringLiteral("filenumbers.sqlite"), [](db::Connection &c, bool) { fill(c); }, "the file numbers");
}

// X-ray's lists, as the window's four display types send them.
struct Case
{
    const char *name, *display, *text;
};
const Case Cases[] = {
    {"FileNumbersRecentIssuance", "0", ""},
    {"FileNumbersSortedByFileNumber", "1", ""},
    {"FileNumbersSearchByFileNumber", "2", "XR-1234"},
    {"FileNumbersSearchByPatient", "3", "L1234"},
};

using bench::Way;

void run(benchmark::State &state, bool server, const Case *c, Way way)
{
    bench::Target *t = target(server);
    const procedures::FileNumberStatement statement =
        t->connection ? procedures::fileNumberList(*t->connection, 1, QLatin1String(c->display), QLatin1String(c->text))
                      : procedures::FileNumberStatement{};
    bench::listCase(state, *t, way, statement.sql, statement.params, QStringLiteral("radiology.spRadio_ListFileNum"),
                    {QStringLiteral("1"), QLatin1String(c->display), QLatin1String(c->text)});
}

[[maybe_unused]] const bool registered = [] {
    for (const Case &c : Cases)
        for (const bool server : {false, true}) {
            const std::string name = std::string(c.name) + (server ? "/postgres" : "/sqlite");
            for (const auto &[suffix, way] : {std::pair{"", Way::Layer}, {"/grid", Way::LayerAndGrid}, {"/floor", Way::Floor}})
                benchmark::RegisterBenchmark((name + suffix).c_str(), run, server, &c, way)->Unit(benchmark::kMillisecond);
        }
    return true;
}();

} // namespace
