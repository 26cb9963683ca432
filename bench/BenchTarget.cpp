/*
 * Makes and fills one database per backend on first request, then runs list cases on it in three
 * ways and prints query plans. target() keeps its result in the caller's slot, so later cases work
 * on the same rows; without a configured server the kept target holds a failure text and no
 * connection. listCase() turns that into a skipped benchmark, and printPlan() returns without
 * output. Floor cases take only the target's settings, while the layer cases run on its open
 * connection.
 */
#include "BenchTarget.h"

#include "StatementFloors.h"
#include "database/Database.h"
#include "platform/ui/FlexGrid.h"

#include <QApplication>

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace bench {

Target &target(std::unique_ptr<Target> (&slot)[2], bool server, const QString &fileName,
               const std::function<void(db::Connection &, bool server)> &fill, const char *what)
{
    std::unique_ptr<Target> &t = slot[server ? 1 : 0];
    // A target whose server was missing is returned here too, so its failure is found once and
    // then repeated.
    if (t)
        return *t;
    t = std::make_unique<Target>();
    t->server = server;
    if (server && !qEnvironmentVariableIsSet("IMAGING_PG_STATE")) {
        t->failure = QStringLiteral("IMAGING_PG_STATE is not set (scripts/bench starts a server)");
        return *t;
    }
    QElapsedTimer timer;
    timer.start();
    if (server) {
        t->database = std::make_unique<TestDatabase>(database::catalog());
        t->settings = t->database->settings();
    } else {
        // The directory is deleted with the target, so the file lasts as long as the slot holds
        // it.
        t->dir = std::make_unique<QTemporaryDir>();
        t->settings = db::Settings::embedded(t->dir->filePath(fileName));
    }
    t->connection = std::make_unique<db::Connection>(t->settings, database::catalog());
    t->connection->ensureSchema();
    // VACUUM cannot run inside a transaction, so fill must have committed its own by the time it
    // returns.
    fill(*t->connection, server);
    if (server) {
        // The server settled as a day's work finds it: the new rows vacuumed (their pages marked
        // all-visible, which index-only reads need) and written out, so that neither autovacuum
        // nor the checkpoint of the fill runs beside the cases. A server that refuses the
        // checkpoint to this user is measured as it is.
        t->connection->execute(QStringLiteral("VACUUM"));
        try {
            t->connection->execute(QStringLiteral("CHECKPOINT"));
        } catch (const std::exception &e) {
            std::fprintf(stderr, "no checkpoint after the fill: %s\n", e.what());
        }
    }
    // The time covers schema and fill and, on the server, vacuum and checkpoint.
    std::fprintf(stderr, "%s: %s made in %.1f s\n", server ? "postgres" : "sqlite", what,
                 double(timer.elapsed()) / 1000);
    return *t;
}

void listCase(benchmark::State &state, Target &t, Way way, const QString &sql, const db::Params &params,
              const QString &procedure, const db::Arguments &arguments)
{
    if (!t.connection) {
        state.SkipWithError(t.failure.toStdString().c_str());
        return;
    }
    if (way == Way::Floor) {
        if (t.server)
            postgresFloor(state, t.settings, sql, params);
        else
            sqliteFloor(state, t.settings, sql, params);
        return;
    }
    // A plain QCoreApplication cannot carry widgets; with no application at all the cast gives
    // null as well.
    if (way == Way::LayerAndGrid && !qobject_cast<QApplication *>(QCoreApplication::instance())) {
        state.SkipWithError("the grid needs a QApplication");
        return;
    }
    // Made once outside the loop, so only binding is timed, not the grid's construction.
    std::unique_ptr<FlexGrid> grid(way == Way::LayerAndGrid ? new FlexGrid : nullptr);
    qint64 rows = 0;
    for (auto _ : state) {
        const db::Recordset rs = t.connection->call(procedure, arguments);
        if (grid) {
            grid->setRedraw(false);
            grid->bindRecordset(rs);
            grid->setRedraw(true);
        } else {
            for (int r = 0; r < rs.count(); ++r)
                for (int col = 0; col < int(rs.columns().size()); ++col)
                    benchmark::DoNotOptimize(rs.text(r, col));
        }
        rows = rs.count();
    }
    state.counters["rows"] = double(rows);
}

void printPlan(Target &t, const std::string &name, const QString &sql, const db::Params &params)
{
    if (!qEnvironmentVariableIsSet("IMAGING_BENCH_PLANS") || !t.connection)
        return;
    // ANALYZE really executes the statement on the server; SQLite only describes its plan.
    const db::Recordset rs = t.connection->query(
        (t.server ? QStringLiteral("EXPLAIN (ANALYZE, BUFFERS) ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + sql, params);
    QString plan;
    // PostgreSQL returns the plan in a single column, SQLite puts its description in the last one.
    for (int r = 0; r < rs.count(); ++r)
        plan += QLatin1String("  ") + rs.text(r, t.server ? 0 : int(rs.columns().size()) - 1) + QLatin1Char('\n');
    QStringList values;
    for (const auto &[parameter, value] : params)
        values << parameter + QLatin1Char('=') + value.toString();
    std::fprintf(stderr, "statement of %s: %s\nvalues: %s\nplan:\n%s", name.c_str(), sql.toUtf8().constData(),
                 values.join(QStringLiteral(", ")).toUtf8().constData(), plan.toUtf8().constData());
}

// Sorts its own copy. 1, 2, 3, 10 give (2 + 3) / 2 = 2.5, and no values give 0.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace bench
