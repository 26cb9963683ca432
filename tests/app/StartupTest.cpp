#include "core/State.h"
#include "database/Database.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/db/Settings.h"
#include "platform/ui/Windows.h"
#include "shell/Main.h"
#include "support/Staff.h"
#include "support/TestDatabase.h"
#include "support/TestFrame.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <arpa/inet.h>
#include <functional>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The program's start-up as main runs it, on settings of the test's own.
class DbStartupAsTheProgramRunsIt : public ::testing::Test
{
protected:
    ~DbStartupAsTheProgramRunsIt() override
    {
        ui::windows().clear();
        core::resetState();
        clsCurrentUser::setConnector(m_previous);
    }

    // True when the program went on into its event loop.
    bool start(const db::Settings &settings)
    {
        clsCurrentUser::setConnector([settings] { return database::open(settings); });
        QLockFile lock(m_dir.filePath(QStringLiteral("imaging.lock")));
        const bool running = shell::Main(lock);
        ui::windows().clear();
        core::resetState();
        return running;
    }

    // A start that cannot open its database: it ends with exit code 1 after its one message,
    // whose text this returns.
    QString failedStart(const db::Settings &settings)
    {
        frame().messages.expect(QStringLiteral("Cannot open the database."));
        QuitRecorder quit;
        ui::setQuitService(&quit);
        EXPECT_FALSE(start(settings));
        ui::setQuitService(&frame().quit);
        EXPECT_EQ(quit.exitCode(), 1);
        return frame().messages.shown().empty() ? QString() : frame().messages.shown().back().text;
    }

    QTemporaryDir m_dir;

private:
    clsCurrentUser::Connector m_previous = clsCurrentUser::setConnector({});
};

// A port on this machine where no server listens.
int closedPort()
{
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    bind(probe, reinterpret_cast<sockaddr *>(&address), size);
    getsockname(probe, reinterpret_cast<sockaddr *>(&address), &size);
    close(probe);
    return ntohs(address.sin_port);
}

// Each start that cannot open its database says in plain words what is wrong, naming the file
// or the server and what to do, keeps the driver's text for the diagnostic log, and ends with
// exit code 1. The server's cases run in the PostgreSQL run only.
TEST_F(DbStartupAsTheProgramRunsIt, AFailedStartSaysWhatToDoAndEndsWithExitCodeOne)
{
    TestDatabase server(database::catalog(), TestDatabase::Contents::Nothing);
    db::Settings down;
    down.backend = db::Settings::Backend::Postgres;
    down.host = QStringLiteral("127.0.0.1");
    down.port = closedPort();
    down.database = QStringLiteral("imaging");
    down.user = QStringLiteral("clerk");
    down.options = QStringLiteral("sslmode=disable");

    const QString damagedPath = m_dir.filePath(QStringLiteral("imaging.sqlite"));
    {
        QFile damaged(damagedPath);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(4096, 'x'));
    }

    struct Case
    {
        const char *name;
        bool serverOnly;
        std::function<db::Settings()> settings;
        QStringList shown;           // parts of the message
        const char *driverText;      // in the diagnostic log, never in the message
    };
    const QString role = QStringLiteral("pw_") + server.settings().database;
    const Case cases[] = {
        {"damaged file", false, [&] { return db::Settings::embedded(damagedPath); },
         {QDir::toNativeSeparators(damagedPath), QStringLiteral("is damaged"), QStringLiteral("backup")},
         "file is not a database"},
        {"server down", false, [&] { return down; },
         {QStringLiteral("127.0.0.1:%1").arg(down.port), QStringLiteral("cannot be reached"),
          QStringLiteral("Check that the server is running")},
         "refused"},
        {"missing password", true,
         [&] {
             db::Connection admin(server.settings(), db::Catalog::empty());
             admin.executeRaw(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'secret' IN ROLE password_required").arg(role));
             db::Settings s = server.settings();
             s.user = role;
             return s;
         },
         {QStringLiteral("asks for a password"), QStringLiteral("password_file")}, "no password supplied"},
        {"empty server database", true, [&] { return server.settings(); },
         {server.settings().database, QStringLiteral("\n    imaging --create-server-database\n")}, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.serverOnly && !server.onServer())
            continue;
        const db::Settings settings = c.settings();
        const QString shown = failedStart(settings);
        for (const QString &part : c.shown)
            EXPECT_TRUE(shown.contains(part)) << shown.toStdString();
        EXPECT_FALSE(shown.contains(QLatin1Char('\t'))) << shown.toStdString();
        if (c.driverText) {
            EXPECT_FALSE(shown.contains(QLatin1String(c.driverText))) << shown.toStdString();
            EXPECT_TRUE(frame().diagnostics().contains(QLatin1String(c.driverText)));
        }
    }
}

// The first start on a workstation: its connection.ini, if any, names no database (there is none,
// or it sets only the mail server). The program makes the embedded demo database where it keeps
// it without a file, starts, and the demo's staff logs in.
TEST_F(DbStartupAsTheProgramRunsIt, AConnectionIniWithoutADatabaseSectionStartsOnANewDemoDatabase)
{
    struct Case
    {
        const char *name;
        const char *ini;   // nullptr: no connection.ini
    };
    const Case cases[] = {
        {"no connection.ini", nullptr},
        {"only the mail server", "[mail]\nurl=smtps://mail.hospital.example:465\nuser=radiology\n"},
    };
    // The user's own folders come back however the test ends.
    struct Folders
    {
        const QByteArray config = qgetenv("XDG_CONFIG_HOME");
        const QByteArray data = qgetenv("XDG_DATA_HOME");
        ~Folders()
        {
            for (const auto &[name, value] : {std::pair{"XDG_CONFIG_HOME", config}, std::pair{"XDG_DATA_HOME", data}})
                value.isEmpty() ? void(qunsetenv(name)) : void(qputenv(name, value));
        }
    } const folders;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QTemporaryDir home;
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
        if (c.ini) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(db::Settings::defaultIniPath()).path()));
            QFile ini(db::Settings::defaultIniPath());
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Text));
            ini.write(c.ini);
        }
        const QString file = db::Settings::defaultDatabasePath();
        ASSERT_TRUE(file.startsWith(home.path()));
        ASSERT_FALSE(QFileInfo::exists(file));
        // As the program's main connects.
        clsCurrentUser::setConnector([] { return database::open(db::Settings::load()); });
        staff::logInWith(QStringLiteral("1001"), QStringLiteral("admin123"));
        QLockFile lock(m_dir.filePath(QStringLiteral("imaging.lock")));
        const bool running = shell::Main(lock);
        const QString user = core::state().session.CurrentUser.employeecode;
        ui::windows().clear();
        core::resetState();
        EXPECT_TRUE(running) << frame().messages.shown().size();
        EXPECT_EQ(user, QStringLiteral("1001"));
        EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
    }
}

// A password the server refuses is to be corrected where the program read it: the environment
// variable, which comes before the password file, or the password file.
TEST_F(DbStartupAsTheProgramRunsIt, ARefusedPasswordNamesWhereItCameFrom)
{
    TestDatabase server(database::catalog(), TestDatabase::Contents::Nothing);
    if (!server.onServer())
        GTEST_SKIP() << "the embedded file has no passwords";
    const QString role = QStringLiteral("pw_") + server.settings().database;
    {
        db::Connection admin(server.settings(), db::Catalog::empty());
        admin.executeRaw(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'secret' IN ROLE password_required").arg(role));
    }
    const auto write = [this](const QString &name, const QByteArray &text) {
        QFile file(m_dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return file.fileName();
    };
    const db::Settings &s = server.settings();
    const QString ini = write(QStringLiteral("connection.ini"),
                              QStringLiteral("[database]\nbackend=postgres\nhost=%1\nport=%2\ndatabase=%3\nuser=%4\n"
                                             "options=sslmode=disable\npassword_file=%5\n")
                                  .arg(s.host)
                                  .arg(s.port)
                                  .arg(s.database, role, m_dir.filePath(QStringLiteral("db-password")))
                                  .toUtf8());
    const QByteArray saved = qgetenv("IMAGING_DB_PASSWORD");
    const bool had = qEnvironmentVariableIsSet("IMAGING_DB_PASSWORD");
    struct Case
    {
        const char *name;
        const char *environment;   // nullptr: not set
        const char *file;
        QStringList shown;
        QStringList notShown;
    };
    const QString passwordFile = QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("db-password")));
    const Case cases[] = {
        {"wrong in the environment, right in the file", "wrong", "secret",
         {QStringLiteral("refused the password of the user ") + role, QStringLiteral("environment variable IMAGING_DB_PASSWORD"),
          QStringLiteral("unset it"), passwordFile},
         {QStringLiteral("correct it there")}},
        {"wrong in the file", nullptr, "wrong",
         {QStringLiteral("refused the password of the user ") + role, QStringLiteral("password file ") + passwordFile,
          QStringLiteral("correct it there")},
         {QStringLiteral("IMAGING_DB_PASSWORD")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.environment)
            qputenv("IMAGING_DB_PASSWORD", c.environment);
        else
            qunsetenv("IMAGING_DB_PASSWORD");
        write(QStringLiteral("db-password"), c.file);
        const db::Settings settings = db::Settings::load(ini);
        ASSERT_TRUE(settings.problem.isEmpty()) << settings.problem.toStdString();
        const QString shown = failedStart(settings);
        for (const QString &part : c.shown)
            EXPECT_TRUE(shown.contains(part)) << shown.toStdString();
        for (const QString &part : c.notShown)
            EXPECT_FALSE(shown.contains(part)) << shown.toStdString();
    }
    if (had)
        qputenv("IMAGING_DB_PASSWORD", saved);
    else
        qunsetenv("IMAGING_DB_PASSWORD");
}

// openssl with its arguments, in the folder; false when it failed.
bool openssl(const QString &folder, const QStringList &arguments)
{
    QProcess run;
    run.setWorkingDirectory(folder);
    run.start(QStringLiteral("openssl"), arguments);
    return run.waitForFinished(30000) && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
}

// The test server turned to encryption with a certificate that the hospital's authority issued
// for db.hospital.example, as README's set-up makes it; back to none when it goes.
class EncryptedServer
{
public:
    explicit EncryptedServer(TestDatabase &server) : m_admin(server.settings(), db::Catalog::empty())
    {
        QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                                 | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        const QString dir = folder.path();
        made = openssl(dir, {"req", "-x509", "-new", "-nodes", "-days", "30", "-subj", "/CN=Hospital database authority",
                             "-keyout", "ca.key", "-out", "root.crt"})
               && openssl(dir, {"req", "-x509", "-new", "-nodes", "-days", "30", "-subj", "/CN=Another authority",
                                "-keyout", "other.key", "-out", "other.crt"})
               && openssl(dir, {"req", "-new", "-nodes", "-subj", "/CN=db.hospital.example", "-addext",
                                "subjectAltName=DNS:db.hospital.example", "-keyout", "server.key", "-out", "server.csr"})
               && openssl(dir, {"x509", "-req", "-in", "server.csr", "-CA", "root.crt", "-CAkey", "ca.key",
                                "-CAcreateserial", "-days", "30", "-copy_extensions", "copy", "-out", "server.crt"});
        if (!made)
            return;
        // The server reads its key only when the key is its own account's and no one else's.
        const QString key = folder.filePath(QStringLiteral("server.key"));
        QFile::setPermissions(key, QFile::ReadOwner | QFile::WriteOwner);
        if (geteuid() == 0)
            if (const passwd *owner = getpwnam("postgres"))
                made = chown(key.toLocal8Bit().constData(), owner->pw_uid, owner->pw_gid) == 0;
        // ALTER SYSTEM takes no parameters: the server quotes the paths into the statement.
        const db::Recordset files =
            m_admin.queryRaw(QStringLiteral("SELECT format('ALTER SYSTEM SET ssl_cert_file = %L', CAST(:cert AS text)) AS cert, "
                                            "format('ALTER SYSTEM SET ssl_key_file = %L', CAST(:key AS text)) AS key"),
                             {{QStringLiteral(":cert"), folder.filePath(QStringLiteral("server.crt"))},
                              {QStringLiteral(":key"), key}});
        m_admin.executeRaw(files.text(0, "cert"));
        m_admin.executeRaw(files.text(0, "key"));
        m_admin.executeRaw(QStringLiteral("ALTER SYSTEM SET ssl = on"));
        m_admin.executeRaw(QStringLiteral("SELECT pg_reload_conf()"));
        // The server takes the new settings a moment later: an encrypted connection tells.
        db::Settings encrypted = server.settings();
        encrypted.options = QStringLiteral("sslmode=require");
        for (int i = 0; i < 50; ++i) {
            try {
                db::Connection probe(encrypted, db::Catalog::empty());
                return;
            } catch (const db::Error &) {
                QThread::msleep(100);
            }
        }
        made = false;
    }
    ~EncryptedServer()
    {
        for (const char *setting : {"ssl", "ssl_cert_file", "ssl_key_file"})
            m_admin.executeRaw(QStringLiteral("ALTER SYSTEM RESET %1").arg(QLatin1String(setting)));
        m_admin.executeRaw(QStringLiteral("SELECT pg_reload_conf()"));
    }
    EncryptedServer(const EncryptedServer &) = delete;
    EncryptedServer &operator=(const EncryptedServer &) = delete;

    QTemporaryDir folder;
    bool made = false;

private:
    db::Connection m_admin;
};

// A server whose certificate names it db.hospital.example, reached by its address: the start-up
// says to write that name in connection.ini, not to turn encryption off; a workstation whose
// authority did not issue the certificate, or that holds none, is told to install it.
TEST_F(DbStartupAsTheProgramRunsIt, AServerCertificateForAnotherNameSaysTheNameToWrite)
{
    TestDatabase server(database::catalog(), TestDatabase::Contents::Nothing);
    if (!server.onServer())
        GTEST_SKIP() << "the embedded file has no certificate";
    EncryptedServer encrypted(server);
    ASSERT_TRUE(encrypted.made) << "the certificates were not made or the server did not take them";
    struct Case
    {
        const char *name;
        QString rootCertificate;
        QStringList shown;
    };
    const Case cases[] = {
        {"the hospital's authority, the server by its address", encrypted.folder.filePath("root.crt"),
         {QStringLiteral("issued for the name db.hospital.example"), QStringLiteral("Write host=db.hospital.example")}},
        {"another authority", encrypted.folder.filePath("other.crt"),
         {QStringLiteral("was not issued by the certificate authority"), QStringLiteral("~/.postgresql/root.crt")}},
        {"no authority", encrypted.folder.filePath("missing.crt"),
         {QStringLiteral("does not hold the certificate"), QStringLiteral("~/.postgresql/root.crt")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db::Settings s = server.settings();
        s.host = QStringLiteral("127.0.0.1");
        s.options = QStringLiteral("sslmode=verify-full;sslrootcert=") + c.rootCertificate;
        const QString shown = failedStart(s);
        for (const QString &part : c.shown)
            EXPECT_TRUE(shown.contains(part)) << shown.toStdString();
        EXPECT_FALSE(shown.contains(QStringLiteral("sslmode"))) << shown.toStdString();
    }
}

// The README's statements for a row-only account, with its own role and database.
QStringList readmeGrants(const QString &role, const QString &database)
{
    QFile readme(QStringLiteral(TEST_SOURCE_DIR "/README.md"));
    if (!readme.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QString text = QString::fromUtf8(readme.readAll());
    const QRegularExpression block(QStringLiteral("<!-- row-only grants -->\\s*```sql\\n(.*?)```"),
                                   QRegularExpression::DotMatchesEverythingOption);
    QString sql = block.match(text).captured(1);
    sql.replace(QStringLiteral("imaging_clerk"), role);
    sql.replace(QStringLiteral("DATABASE imaging "), QStringLiteral("DATABASE %1 ").arg(database));
    QStringList statements;
    for (const QString &statement : sql.split(QLatin1Char(';')))
        if (!statement.trimmed().isEmpty())
            statements << statement.trimmed();
    return statements;
}

// A workstation account with only the README's grants starts the program and logs in: it reads
// the schema's version without the right to change the schema and writes the log-in row.
TEST_F(DbStartupAsTheProgramRunsIt, TheReadmesRowOnlyAccountStartsAndLogsIn)
{
    TestDatabase owner(database::catalog());
    if (!owner.onServer())
        GTEST_SKIP() << "the embedded file has no accounts";
    database::createDemo(owner.db());
    const QString role = QStringLiteral("clerk_") + owner.settings().database;
    owner.db().executeRaw(QStringLiteral("CREATE ROLE %1 LOGIN").arg(role));
    const QStringList grants = readmeGrants(role, owner.settings().database);
    ASSERT_GE(grants.size(), 4) << "the README's grants were not found";
    for (const QString &grant : grants)
        owner.db().executeRaw(grant);

    const auto logIns = [&owner] {
        return owner.db().query("SELECT COUNT(*) AS n FROM radiology.tbRadiology_UserLogin").integer(0, "n");
    };
    const qint64 before = logIns();
    db::Settings clerk = owner.settings();
    clerk.user = role;
    staff::logInWith(QStringLiteral("1001"), QStringLiteral("admin123"));
    clsCurrentUser::setConnector([clerk] { return database::open(clerk); });
    QLockFile lock(m_dir.filePath(QStringLiteral("imaging.lock")));
    ASSERT_TRUE(shell::Main(lock));
    const clsCurrentUser &user = core::state().session.CurrentUser;
    EXPECT_EQ(user.employeecode, QStringLiteral("1001"));
    EXPECT_EQ(user.UserID, role);
    EXPECT_GT(logIns(), before);   // its log-in rows, written with the account's rights
}

} // namespace
