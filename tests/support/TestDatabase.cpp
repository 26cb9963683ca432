#include "support/TestDatabase.h"

#include "database/Database.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QFile>
#include <stdexcept>

const QDateTime TestDatabase::FixedNow(QDate(2024, 2, 3), QTime(10, 15, 30));

namespace {

const db::Catalog &noTables()
{
    static const db::Catalog c;
    return c;
}

// The run's test server, from the state file its fixture wrote; none when the tests run on SQLite.
std::optional<db::Settings> testServer()
{
    const QString state = qEnvironmentVariable("IMAGING_PG_STATE");
    if (state.isEmpty())
        return std::nullopt;
    QFile f(state);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("The test server's state file " + state.toStdString()
                                 + " cannot be read: did the pg.server.start fixture run?");
    db::Settings s;
    s.backend = db::Settings::Backend::Postgres;
    s.user = QStringLiteral("postgres");
    s.database = QStringLiteral("postgres");
    // The throwaway server listens on loopback only and has no certificate.
    s.options = QStringLiteral("sslmode=disable");
    for (const QByteArray &line : f.readAll().split('\n')) {
        const QString text = QString::fromUtf8(line).trimmed();
        if (text.startsWith(QLatin1String("host=")))
            s.host = text.mid(5);
        else if (text.startsWith(QLatin1String("port=")))
            s.port = text.mid(5).toInt();
    }
    return s;
}

db::Settings on(db::Settings server, const QString &database)
{
    server.database = database;
    return server;
}

// Two templates, built by the first test of the run that needs them: one with only the citext
// extension (for a test's own catalog) and one with the program's schema. Tests in other
// processes wait on the server's lock meanwhile. Each is built under a working name and renamed
// when complete, so a build that failed half-way is never cloned.
const QString EmptyTemplate = QStringLiteral("imaging_empty");
const QString ProgramTemplate = QStringLiteral("imaging_template");
const QString DemoTemplate = QStringLiteral("imaging_demo_template");

void buildTemplate(db::Connection &admin, const db::Settings &server, const QString &name,
                   const QString &from, const std::function<void(db::Connection &)> &fill, const db::Catalog &catalog)
{
    const QString building = name + QStringLiteral("_building");
    admin.executeRaw(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(building));
    admin.executeRaw(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 STRATEGY FILE_COPY").arg(building, from));
    {
        db::Connection c(on(server, building), catalog);
        c.setFixedNow(TestDatabase::FixedNow);
        fill(c);
    }
    admin.executeRaw(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(building, name));
}

// The templates a test's database is cloned from: the schema ones for every test, the demo
// hospital's only for a process whose tests ask for it.
void ensureTemplates(db::Connection &admin, const db::Settings &server, bool demo)
{
    static bool ready = false;
    static bool demoReady = false;
    if (ready && (demoReady || !demo))
        return;
    admin.executeRaw(QStringLiteral("SELECT pg_advisory_lock(hashtext('imaging-client test templates'))"));
    const db::Recordset present = admin.queryRaw(QStringLiteral("SELECT datname FROM pg_database"));
    QStringList names;
    for (int r = 0; r < present.count(); ++r)
        names << present.text(r, QStringLiteral("datname"));
    if (!names.contains(EmptyTemplate))
        buildTemplate(admin, server, EmptyTemplate, QStringLiteral("template1"), [](db::Connection &c) {
            c.executeRaw(QStringLiteral("CREATE EXTENSION citext WITH SCHEMA public"));
        }, noTables());
    if (!names.contains(ProgramTemplate))
        buildTemplate(admin, server, ProgramTemplate, EmptyTemplate, [](db::Connection &c) { c.ensureSchema(); },
                      database::catalog());
    if (demo && !names.contains(DemoTemplate))
        buildTemplate(admin, server, DemoTemplate, ProgramTemplate, database::createDemo, database::catalog());
    admin.executeRaw(QStringLiteral("SELECT pg_advisory_unlock(hashtext('imaging-client test templates'))"));
    ready = true;
    demoReady = demoReady || demo;
}

// The program's schema on SQLite, made once per test process; each test gets a copy of the file,
// which costs a fraction of creating every table again.
QString sqliteProgramTemplate()
{
    static QTemporaryDir dir;
    static QString path;
    if (path.isEmpty()) {
        const QString file = dir.filePath(QStringLiteral("template.sqlite"));
        {
            db::Connection c(db::Settings::embedded(file), database::catalog());
            c.ensureSchema();
        }
        path = file;
    }
    return path;
}

// The demo hospital on the program's schema, filled once per test process and copied for each
// test that starts from it.
QString sqliteDemoTemplate()
{
    static QTemporaryDir dir;
    static QString path;
    if (path.isEmpty()) {
        const QString file = dir.filePath(QStringLiteral("demo.sqlite"));
        if (!QFile::copy(sqliteProgramTemplate(), file))
            throw std::runtime_error("The schema template cannot be copied into " + file.toStdString());
        {
            db::Connection c(db::Settings::embedded(file), database::catalog());
            c.setFixedNow(TestDatabase::FixedNow);
            database::createDemo(c);
        }
        path = file;
    }
    return path;
}

QString newDatabaseName()
{
    static QAtomicInteger<int> counter;
    return QStringLiteral("test_%1_%2").arg(QCoreApplication::applicationPid()).arg(counter.fetchAndAddRelaxed(1));
}

} // namespace

TestDatabase::TestDatabase(const db::Catalog &catalog, Contents contents)
    : m_catalog(catalog)
{
    if (const std::optional<db::Settings> server = testServer()) {
        m_admin = std::make_unique<db::Connection>(*server, noTables());
        m_settings = on(*server, newDatabaseName());
        if (contents == Contents::Nothing) {
            m_admin->executeRaw(QStringLiteral("CREATE DATABASE %1 STRATEGY FILE_COPY").arg(m_settings.database));
            return;
        }
        const bool demo = contents == Contents::Demo;
        ensureTemplates(*m_admin, *server, demo);
        // The program's schema comes ready in its template; a test's own catalog starts from
        // the empty one, so its schema version is its own.
        const QString from = demo ? DemoTemplate : &catalog == &database::catalog() ? ProgramTemplate : EmptyTemplate;
        m_admin->executeRaw(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 STRATEGY FILE_COPY").arg(m_settings.database, from));
    } else {
        m_settings = db::Settings::embedded(m_dir.filePath(QStringLiteral("test.sqlite")));
        if (contents == Contents::Nothing)
            return;
        const QString from = contents == Contents::Demo ? sqliteDemoTemplate()
                             : &catalog == &database::catalog() ? sqliteProgramTemplate()
                                                                : QString();
        if (!from.isEmpty() && !QFile::copy(from, m_settings.path))
            throw std::runtime_error("The schema template cannot be copied into " + m_settings.path.toStdString());
    }
    m_connection = connectAgain();
    if (&catalog != &database::catalog() || !onServer())
        m_connection->ensureSchema();
}

TestDatabase::~TestDatabase()
{
    m_connection.reset();
    if (!m_admin)
        return;
    try {
        // FORCE: a connection a failed test left open does not keep the database alive.
        m_admin->executeRaw(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_settings.database));
    } catch (const std::exception &e) {
        qWarning("Cannot drop the test database: %s", e.what());
    }
}

db::Connection &TestDatabase::db()
{
    if (!m_connection)
        throw std::logic_error("This test database was made empty; open it with the program's own start-up.");
    return *m_connection;
}

std::unique_ptr<db::Connection> TestDatabase::connectAgain() const
{
    auto c = std::make_unique<db::Connection>(m_settings, m_catalog);
    c->setFixedNow(FixedNow);
    return c;
}

DbTest::DbTest()
    : m_database(database::catalog())
{
}

DbTest::DbTest(const db::Catalog &catalog)
    : m_database(catalog)
{
}

DbTest::DbTest(TestDatabase::Contents contents)
    : m_database(database::catalog(), contents)
{
}
