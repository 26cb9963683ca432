#include "BenchTarget.h"

#include "database/Database.h"

#include <QElapsedTimer>

#include <cstdio>

namespace bench {

Target &target(std::unique_ptr<Target> (&slot)[2], bool server, const QString &fileName,
               const std::function<void(db::Connection &, bool server)> &fill, const char *what)
{
    std::unique_ptr<Target> &t = slot[server ? 1 : 0];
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
        t->dir = std::make_unique<QTemporaryDir>();
        t->settings = db::Settings::embedded(t->dir->filePath(fileName));
    }
    t->connection = std::make_unique<db::Connection>(t->settings, database::catalog());
    t->connection->ensureSchema();
    fill(*t->connection, server);
    std::fprintf(stderr, "%s: %s made in %.1f s\n", server ? "postgres" : "sqlite", what,
                 double(timer.elapsed()) / 1000);
    return *t;
}

} // namespace bench
