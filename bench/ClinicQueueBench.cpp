// The clinics' request queue over 100,000 requests of one department, nine in ten of them
// printed, on both backends: the whole queue as the window loads it, and a one-letter search by
// last name (every keystroke runs one). Each two ways: the procedure through the layer with the
// rows put into the window's grid, and its floor, the procedure's statement with the same values
// through the SQLite C API and prepared through libpq.
#include "BenchTarget.h"
#include "StatementFloors.h"
#include "database/procedures/RequestFormProcedures.h"
#include "platform/ui/FlexGrid.h"

#include <QApplication>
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

void run(benchmark::State &state, bool server, const Case *c, bool floor)
{
    bench::Target &t = target(server);
    if (!t.connection) {
        state.SkipWithError(t.failure.toStdString().c_str());
        return;
    }
    if (floor) {
        const procedures::ClinicQueueStatement statement = procedures::clinicQueue(
            *t.connection, QLatin1String(c->mode), QStringLiteral("XR"), QLatin1String(c->text));
        if (server)
            bench::postgresFloor(state, t.settings, statement.sql, statement.params);
        else
            bench::sqliteFloor(state, t.settings, statement.sql, statement.params);
        return;
    }
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        state.SkipWithError("the grid needs a QApplication");
        return;
    }
    FlexGrid grid;
    qint64 rows = 0;
    for (auto _ : state) {
        grid.setRedraw(false);
        const db::Recordset rs = t.connection->call(QStringLiteral("radiology.spRadio_OPDRequestPrinting"),
                                                    {QLatin1String(c->mode), QStringLiteral("XR"), QLatin1String(c->text)});
        grid.bindRecordset(rs);
        grid.setRedraw(true);
        rows = rs.count();
    }
    state.counters["rows"] = double(rows);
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
