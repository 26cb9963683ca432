// The clinics' request queue over 100,000 requests of one department, nine in ten of them
// printed, on both backends: the whole queue as the window loads it, and a one-letter search by
// last name (every keystroke runs one). Each two ways: the procedure through the layer with the
// rows put into the window's grid, and its floor, the procedure's statement with the same values
// through the SQLite C API and prepared through libpq.
#include "BenchTarget.h"
#include "database/procedures/RequestFormProcedures.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Requests = 100000;
constexpr int Patients = 10000;

// Patients with surnames of two letters and a word; each request a line of one of them, every
// tenth unprinted, every fifth another department's.
void fill(db::Connection &c, bool)
{
    db::Transaction tx(c);
    c.execute(QStringLiteral(
                  "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                  "INSERT INTO patient_data.tbMaster (HospNum, LastName, FirstName, MiddleName) "
                  "SELECT 'H' || (100000 + n.i), "
                  "SUBSTR('ABCDEFGHIJKLMNOPQRSTUVWXYZ', 1 + n.i % 26, 1) || "
                  "SUBSTR('ABCDEFGHIJKLMNOPQRSTUVWXYZ', 1 + (n.i / 26) % 26, 1) || 'SON', 'ANA', 'CRUZ' FROM n")
                  .arg(Patients - 1));
    c.execute(QStringLiteral(
                  "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                  "INSERT INTO patient_data.tbOPDCommunicationFile (IdNum, HospNum, RequestNum, RevenueID, ItemID, "
                  "Description, Quantity, Amount, Printed) "
                  "SELECT 'A' || (200000 + n.i), 'H' || (100000 + n.i % %2), 'R' || (300000 + n.i), "
                  "CASE WHEN n.i % 5 = 4 THEN 'CT' ELSE 'XR' END, 'XR001', 'CHEST PA', 1, 350, "
                  "CASE WHEN n.i % 10 = 0 THEN '' ELSE 'Y' END FROM n")
                  .arg(Requests - 1)
                  .arg(Patients));
    tx.commit();
    c.execute(QStringLiteral("ANALYZE"));
}

bench::Target &target(bool server)
{
    static std::unique_ptr<bench::Target> slot[2];
    return bench::target(slot, server, QStringLiteral("clinic.sqlite"), fill, "100,000 clinic requests");
}

struct Case
{
    const char *name, *mode, *text;
};
const Case Cases[] = {{"ClinicQueueLoad", "0", ""}, {"ClinicQueueSearch1Letter", "1", "B"}};

void run(benchmark::State &state, bool server, const Case *c, bench::Way way)
{
    bench::Target &t = target(server);
    const procedures::ClinicQueueStatement statement =
        t.connection ? procedures::clinicQueue(*t.connection, QLatin1String(c->mode), QStringLiteral("XR"),
                                               QLatin1String(c->text))
                     : procedures::ClinicQueueStatement{};
    bench::listCase(state, t, way, statement.sql, statement.params, QStringLiteral("radiology.spRadio_OPDRequestPrinting"),
                    {QLatin1String(c->mode), QStringLiteral("XR"), QLatin1String(c->text)});
}

[[maybe_unused]] const bool registered = [] {
    using bench::Way;
    for (const Case &c : Cases)
        for (const bool server : {false, true}) {
            const std::string name = std::string(c.name) + (server ? "/postgres" : "/sqlite");
            for (const auto &[suffix, way] : {std::pair{"", Way::Layer}, {"/grid", Way::LayerAndGrid}, {"/floor", Way::Floor}})
                benchmark::RegisterBenchmark((name + suffix).c_str(), run, server, &c, way)->Unit(benchmark::kMillisecond);
        }
    return true;
}();

} // namespace
