// The billed-patient search over 100,000 stays (50,000 admissions and 50,000 out-patient
// registrations of 100,000 patients, nine in ten charged to an account) for a surname prefix, on
// both backends: the procedure called and every value read as text. The stays are made once per
// backend, at the first case that needs them. The server runs only when IMAGING_PG_STATE names a
// test server's state file; scripts/bench starts one.
#include "BenchTarget.h"
#include "platform/db/Connection.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Stays = 100000;

// Surnames "S0" to "S2999" (about 33 patients each), so "S12" begins 11 surnames.
void fill(db::Connection &c)
{
    db::Transaction tx(c);
    const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ")
                                .arg(Stays);
    c.execute(numbers + QStringLiteral(
                  "INSERT INTO patient_data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, CivilStatus, Town) "
                  "SELECT 'H' || n.i, 'S' || ((n.i * 7919) % 3000), 'F' || (n.i % 500), 'M', "
                  "CASE WHEN n.i % 2 = 0 THEN 'M' ELSE 'F' END, '1', 'TOWN' FROM n"));
    c.execute(QStringLiteral("INSERT INTO build_file.tbCoCompany (CompanyID, Company, CompanyClassID) "
                             "VALUES ('C1', 'DEMO HMO', 'P'), ('C2', 'ACME CORP.', 'C')"));
    const QString account = QStringLiteral(
        "CASE WHEN n.i % 10 = 0 THEN NULL WHEN n.i % 3 = 0 THEN 'H' || n.i WHEN n.i % 3 = 1 THEN 'C1' ELSE 'C2' END");
    c.execute(numbers + QStringLiteral("INSERT INTO patient_data.tbPatient (IDNum, HospNum, RoomID, AccountNum) "
                                       "SELECT '24' || n.i, 'H' || n.i, 'R' || (n.i % 200), %1 FROM n WHERE n.i % 2 = 0")
                            .arg(account));
    c.execute(numbers + QStringLiteral("INSERT INTO patient_data.tbOutPatient (IDNum, HospNum, AccountNum) "
                                       "SELECT n.i || 'OP', 'H' || n.i, %1 FROM n WHERE n.i % 2 = 1")
                            .arg(account));
    tx.commit();
    c.execute(QStringLiteral("ANALYZE"));
}

bench::Target *target(bool server)
{
    static std::unique_ptr<bench::Target> slot[2];
    return &bench::target(slot, server, QStringLiteral("billed.sqlite"), [](db::Connection &c, bool) { fill(c); },
                          "the stays");
}

void billedPatients(benchmark::State &state, bool server)
{
    bench::Target *t = target(server);
    if (!t->connection) {
        state.SkipWithError(t->failure.toStdString().c_str());
        return;
    }
    qint64 rows = 0;
    for (auto _ : state) {
        const db::Recordset rs = t->connection->call(QStringLiteral("radiology.spGlobal_BilledPatients"),
                                                     {QStringLiteral("S12")});
        for (int r = 0; r < rs.count(); ++r)
            for (int col = 0; col < rs.columns().size(); ++col)
                benchmark::DoNotOptimize(rs.text(r, col));
        rows = rs.count();
    }
    state.counters["rows"] = double(rows);
}

[[maybe_unused]] const bool registered = [] {
    for (const bool server : {false, true})
        benchmark::RegisterBenchmark(server ? "BilledPatientsSurnamePrefix/postgres" : "BilledPatientsSurnamePrefix/sqlite",
                                     billedPatients, server)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
