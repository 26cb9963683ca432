/*
 * Takes the session's connection away on construction and gives it back once, through back() or
 * else the destructor. On the server a second connection, m_admin, does the work and is kept for
 * the whole cut, since back() needs it to open the test's database again. Where m_admin is empty,
 * back() knows that it has the embedded case to undo.
 */
#include "support/ConnectionCut.h"

#include "core/State.h"

#include <QThread>
#include <gtest/gtest.h>

namespace {

QString allowConnections(const QString &database, bool allow)
{
    // A database's name cannot be a bound value; the test's own is made of safe characters.
    return QStringLiteral("ALTER DATABASE \"%1\" WITH ALLOW_CONNECTIONS %2").arg(database, QLatin1String(allow ? "true" : "false"));
}

} // namespace

ConnectionCut::ConnectionCut(TestDatabase &database) : m_database(database)
{
    m_session = &core::db();
    m_loggedIn = core::state().session.CurrentUser.Connected;
    if (!database.onServer()) {
        core::state().session.CurrentUser.SQLConnection = nullptr;
        m_connector = clsCurrentUser::setConnector([]() -> std::unique_ptr<db::Connection> {
            throw db::Error(db::Error::Kind::ConnectionLost, QStringLiteral("unable to open database file"));
        });
        return;
    }
    const qint64 pid = m_session->queryRaw(QStringLiteral("SELECT pg_backend_pid() AS pid")).integer(0, "pid");
    // A database stops taking connections only at the word of a connection to another one.
    db::Settings elsewhere = database.settings();
    elsewhere.database = QStringLiteral("postgres");
    m_admin = std::make_unique<db::Connection>(elsewhere, db::Catalog::empty());
    // New connections are refused before the session is ended; the other way round it could
    // connect again in between.
    m_admin->executeRaw(allowConnections(database.settings().database, false));
    m_admin->queryRaw(QStringLiteral("SELECT pg_terminate_backend(:pid) AS ended"), {{QStringLiteral(":pid"), pid}});
    // pg_terminate_backend() only signals the process, so this waits until pg_stat_activity no
    // longer lists it: 500 waits of 10 ms, about 5 seconds, before the test fails.
    for (int i = 0; i < 500; ++i) {
        if (m_admin->queryRaw(QStringLiteral("SELECT COUNT(*) AS n FROM pg_stat_activity WHERE pid = :pid"),
                              {{QStringLiteral(":pid"), pid}})
                .integer(0, "n")
            == 0)
            return;
        QThread::msleep(10);
    }
    ADD_FAILURE() << "the session did not end";
}

ConnectionCut::~ConnectionCut()
{
    back();
}

void ConnectionCut::back()
{
    if (!m_cut)
        return;
    m_cut = false;
    if (m_admin)
        m_admin->executeRaw(allowConnections(m_database.settings().database, true));
    else {
        clsCurrentUser &user = core::state().session.CurrentUser;
        // The old connection returns only if no other has taken its place and the log-in state is
        // what it was before the cut.
        if (!user.SQLConnection && user.Connected == m_loggedIn)
            user.SQLConnection = m_session;
        clsCurrentUser::setConnector(m_connector);
    }
}
