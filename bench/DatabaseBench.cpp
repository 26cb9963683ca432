// The database layer's costs on both backends: one query's round trip, reading 1,000 rows, and
// taking numbers from one counter with one and with eight connections (workstations) at once.
// The server runs only when IMAGING_PG_STATE names a test server's state file; scripts/bench
// starts one.
#include "platform/db/Connection.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const db::Catalog &benchCatalog()
{
    static const db::Catalog c = [] {
        db::Catalog c;
        c.table("radiology", "tbBenchRow")
            .identity("ID")
            .text("Code", 10)
            .text("Name", 100)
            .money("Amount")
            .dateTime("Stamp")
            .index({"Code"}, true);
        c.table("radiology", "tbCounter").text("Name", 20).integer("Counter").key({"Name"});
        return c;
    }();
    return c;
}

constexpr int Rows = 1000;

// One database to measure: its settings, and what keeps it alive.
struct Target
{
    db::Settings settings;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TestDatabase> server;
    std::unique_ptr<db::Connection> connect() const { return std::make_unique<db::Connection>(settings, benchCatalog()); }
};

void fill(db::Connection &c)
{
    db::Transaction tx(c);
    for (int i = 0; i < Rows; ++i)
        c.execute("INSERT INTO radiology.tbBenchRow (Code, Name, Amount, Stamp) VALUES (:code, :name, :amount, :stamp)",
                  {{":code", QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0'))},
                   {":name", QStringLiteral("Examination number %1").arg(i)},
                   {":amount", QVariant::fromValue(Money::fromCents(i * 125))},
                   {":stamp", QDateTime(QDate(2024, 1, 1), QTime(8, 0)).addSecs(i * 60)}});
    c.execute("INSERT INTO radiology.tbCounter (Name, Counter) VALUES ('slip', 1)");
    tx.commit();
}

void roundTrip(benchmark::State &state, const Target *target)
{
    const auto c = target->connect();
    int i = 0;
    for (auto _ : state) {
        const db::Recordset rs = c->query("SELECT Name FROM radiology.tbBenchRow WHERE Code = :code",
                                          {{":code", QStringLiteral("C%1").arg(i++ % Rows, 4, 10, QLatin1Char('0'))}});
        benchmark::DoNotOptimize(rs.count());
    }
    state.SetItemsProcessed(state.iterations());
}

void read1000Rows(benchmark::State &state, const Target *target)
{
    const auto c = target->connect();
    for (auto _ : state) {
        const db::Recordset rs = c->query("SELECT ID, Code, Name, Amount, Stamp FROM radiology.tbBenchRow ORDER BY ID");
        if (rs.count() != Rows)
            state.SkipWithError("the table does not hold 1,000 rows");
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

// Each thread is a workstation with its own connection; the figure is numbers per second in all.
void counter(benchmark::State &state, const Target *target)
{
    const auto c = target->connect();
    for (auto _ : state)
        benchmark::DoNotOptimize(c->takeCounter("radiology.tbCounter", "Counter", "Name = 'slip'"));
    state.SetItemsProcessed(state.iterations());
}

void registerAll(const char *backend, const Target *target)
{
    const auto name = [backend](const char *what) { return std::string(what) + "/" + backend; };
    benchmark::RegisterBenchmark(name("RoundTrip").c_str(), roundTrip, target);
    benchmark::RegisterBenchmark(name("Read1000Rows").c_str(), read1000Rows, target);
    benchmark::RegisterBenchmark(name("Counter").c_str(), counter, target)->Threads(1)->Threads(8)->UseRealTime();
}

} // namespace

int main(int argc, char **argv)
{
    // The report benchmarks lay out text and write PDF pages, which need a GUI application;
    // offscreen, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    Target embedded;
    embedded.dir = std::make_unique<QTemporaryDir>();
    embedded.settings = db::Settings::embedded(embedded.dir->filePath(QStringLiteral("bench.sqlite")));
    {
        const auto c = embedded.connect();
        c->ensureSchema();
        fill(*c);
    }
    registerAll("sqlite", &embedded);

    Target server;
    if (qEnvironmentVariableIsSet("IMAGING_PG_STATE")) {
        server.server = std::make_unique<TestDatabase>(benchCatalog());
        server.settings = server.server->settings();
        fill(server.server->db());
        registerAll("postgres", &server);
    } else {
        std::fputs("IMAGING_PG_STATE is not set: measuring the embedded database only (scripts/bench starts a server).\n",
                   stderr);
    }

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
