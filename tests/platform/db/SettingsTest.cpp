#include "platform/db/Connection.h"
#include "platform/db/Settings.h"
#include "platform/db/ArchiveLogin.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// A connection.ini and a password file in a temporary folder, and IMAGING_DB_PASSWORD as the
// test sets it; the variable is restored afterwards. The user's data folder is the temporary
// folder too, so an embedded database the user really has does not change what "the default file
// does not exist yet" means here.
class ConnectionSettings : public ::testing::Test
{
protected:
    ConnectionSettings()
        : m_saved(qgetenv("IMAGING_DB_PASSWORD"))
        , m_hadPassword(qEnvironmentVariableIsSet("IMAGING_DB_PASSWORD"))
        , m_savedData(qgetenv("XDG_DATA_HOME"))
        , m_hadData(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
    {
        qunsetenv("IMAGING_DB_PASSWORD");
        qputenv("XDG_DATA_HOME", m_dir.path().toLocal8Bit());
    }
    ~ConnectionSettings() override
    {
        restore("IMAGING_DB_PASSWORD", m_hadPassword, m_saved);
        restore("XDG_DATA_HOME", m_hadData, m_savedData);
    }
    static void restore(const char *name, bool had, const QByteArray &value)
    {
        if (had)
            qputenv(name, value);
        else
            qunsetenv(name);
    }

    QString write(const QString &name, const QByteArray &text, QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text);
        f.close();
        f.setPermissions(permissions);
        return path;
    }

    QString serverIni(const QByteArray &extra = {})
    {
        return write("connection.ini", "[database]\nbackend=postgres\nhost=db.example\nport=6543\ndatabase=imaging\n"
                                       "user=clerk\n" + extra);
    }

    QTemporaryDir m_dir;

private:
    QByteArray m_saved;
    bool m_hadPassword;
    QByteArray m_savedData;
    bool m_hadData;
};

TEST_F(ConnectionSettings, NoFileMeansTheEmbeddedDatabase)
{
    const db::Settings s = db::Settings::load(m_dir.filePath("missing.ini"));
    EXPECT_EQ(s.backend, db::Settings::Backend::Sqlite);
    EXPECT_EQ(s.path, db::Settings::defaultDatabasePath());
    EXPECT_TRUE(s.problem.isEmpty());
}

TEST_F(ConnectionSettings, ServerIsReadFromTheFile)
{
    const db::Settings s = db::Settings::load(serverIni("options=\"sslmode=require;connect_timeout=5\"\n"));
    EXPECT_EQ(s.backend, db::Settings::Backend::Postgres);
    EXPECT_EQ(s.host, "db.example");
    EXPECT_EQ(s.port, 6543);
    EXPECT_EQ(s.database, "imaging");
    EXPECT_EQ(s.user, "clerk");
    EXPECT_EQ(s.options, "sslmode=require;connect_timeout=5");
    EXPECT_EQ(s.describe(), "server db.example:6543/imaging as clerk");
    EXPECT_TRUE(s.problem.isEmpty());
}

// Every connection.ini that cannot be used is refused with its own path and what is wrong,
// never read as "no file" (which would make a new demo database).
TEST_F(ConnectionSettings, BrokenFilesAreRefusedWithTheirPathAndWhatIsWrong)
{
    struct Case
    {
        const char *name;
        QByteArray text;
        const char *problem;
    };
    const Case cases[] = {
        {"empty", "", "no [database] section"},
        {"no section", "backend=postgres\nhost=db.example\n", "outside its [database] section"},
        {"section in capitals", "[Database]\nbackend=postgres\n", "[Database]"},
        {"key in capitals", "[database]\nBackend=postgres\n", "unknown key 'Backend'"},
        {"mistyped key", "[database]\nbackend=postgres\npasword_file=/x\n", "unknown key 'pasword_file'"},
        {"junk", QByteArray("\x7f\x45\x4c\x46\x02\x01\x01\0\0\xff\xfe=\n[\n", 16), "[database]"},
        {"unknown backend", "[database]\nbackend=postgress\n", "backend 'postgress'"},
        {"port not a number", "[database]\nbackend=postgres\nport=5432x\n", "port '5432x'"},
        {"unmounted folder", "[database]\nbackend=sqlite\npath=/media/no-such-drive/imaging.sqlite\n",
         "/media/no-such-drive/imaging.sqlite, which does not exist"},
        {"relative file", "[database]\npath=imaging.sqlite\n", "not an absolute path"},
        {"embedded file not made yet", "[database]\nbackend=sqlite\n", "does not exist"},
        {"relative password file", "[database]\nbackend=postgres\npassword_file=db-password\n", "not an absolute path"},
        {"empty cipher key", "[database]\nbackend=postgres\ncipher_key=\n", "empty cipher_key"},
    };
    // Each case has a file of its own: Qt keeps what it read of an ini file until the file's time or
    // size changes, and two cases of one size written within a second would read as the first.
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString ini = write(QStringLiteral("connection-%1.ini").arg(++n), c.text);
        const db::Settings s = db::Settings::load(ini);
        EXPECT_TRUE(s.problem.contains(c.problem)) << s.problem.toStdString();
        EXPECT_TRUE(s.problem.startsWith(ini)) << s.problem.toStdString();
        EXPECT_FALSE(s.createNew);
    }
}

TEST_F(ConnectionSettings, AFolderOrAnUnreadableFileIsRefused)
{
    const QString folder = m_dir.filePath("connection.ini");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(db::Settings::load(folder).problem.contains("is not a file"));
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads any file";
    const QString locked = write("locked.ini", "[database]\nbackend=postgres\n", {});
    EXPECT_TRUE(db::Settings::load(locked).problem.contains("cannot be read"));
}

// Only the default file, with no connection.ini at all, may be made new.
TEST_F(ConnectionSettings, OnlyTheDefaultFileWithoutIniIsMadeNew)
{
    EXPECT_TRUE(db::Settings::load(m_dir.filePath("missing.ini")).createNew);
    const QString existing = write("imaging.sqlite", "");
    const db::Settings named = db::Settings::load(write("connection.ini", "[database]\npath=" + existing.toUtf8() + "\n"));
    EXPECT_TRUE(named.problem.isEmpty()) << named.problem.toStdString();
    EXPECT_EQ(named.path, existing);
    EXPECT_FALSE(named.createNew);
    EXPECT_FALSE(db::Settings::embedded(existing).createNew);
}

// A connection.ini that sets only the mail server names no database: the embedded default file,
// made new when it is not there yet, exactly as without a file. A bad key in [mail] still refuses it.
TEST_F(ConnectionSettings, AFileWithOnlyTheMailServerMeansTheEmbeddedDefault)
{
    const db::Settings none = db::Settings::load(m_dir.filePath("missing.ini"));
    const db::Settings mail =
        db::Settings::load(write("mail.ini", "[mail]\nurl=smtps://mail.hospital.example:465\nuser=radiology\n"));
    EXPECT_TRUE(mail.problem.isEmpty()) << mail.problem.toStdString();
    EXPECT_EQ(mail.backend, db::Settings::Backend::Sqlite);
    EXPECT_EQ(mail.path, none.path);
    EXPECT_EQ(mail.path, db::Settings::defaultDatabasePath());
    EXPECT_TRUE(mail.createNew);
    EXPECT_EQ(mail.cipherKey, none.cipherKey);
    const db::Settings mistyped = db::Settings::load(write("mistyped.ini", "[mail]\nulr=smtps://mail.hospital.example:465\n"));
    EXPECT_TRUE(mistyped.problem.contains("unknown key 'ulr'")) << mistyped.problem.toStdString();
    EXPECT_FALSE(mistyped.createNew);
}

// The password cipher's key is the program's own unless the site names another.
TEST_F(ConnectionSettings, TheCipherKeyIsTheDefaultUnlessTheFileNamesOne)
{
    EXPECT_EQ(db::Settings::load(m_dir.filePath("missing.ini")).cipherKey, "ZEPHYRQUANTOL");
    EXPECT_EQ(db::Settings::load(serverIni()).cipherKey, "ZEPHYRQUANTOL");
    const db::Settings named = db::Settings::load(serverIni("cipher_key=HOSPITALKEY\n"));
    EXPECT_TRUE(named.problem.isEmpty()) << named.problem.toStdString();
    EXPECT_EQ(named.cipherKey, "HOSPITALKEY");
}

// The image archive's sign-in word is the site's, kept beside the connection: none without the
// file or the key, and the file with it is not refused for it.
TEST_F(ConnectionSettings, TheArchiveWordIsReadFromTheFileWhenItNamesOne)
{
    EXPECT_EQ(db::archiveLoginWord(m_dir.filePath("missing.ini")), "");
    EXPECT_EQ(db::archiveLoginWord(serverIni()), "");
    const QString ini = serverIni("archive_login= pacsword \n");
    EXPECT_TRUE(db::Settings::load(ini).problem.isEmpty()) << db::Settings::load(ini).problem.toStdString();
    EXPECT_EQ(db::archiveLoginWord(ini), "pacsword");
}

// Without sslmode the server connection is encrypted and the server's certificate checked; a
// site that trusts its network says so itself.
TEST_F(ConnectionSettings, ServerConnectionsCheckTheCertificateUnlessToldOtherwise)
{
    EXPECT_EQ(db::Settings::load(serverIni()).options, "sslmode=verify-full");
    EXPECT_EQ(db::Settings::load(serverIni("options=connect_timeout=5\n")).options, "connect_timeout=5;sslmode=verify-full");
    EXPECT_EQ(db::Settings::load(serverIni("options=sslmode=disable\n")).options, "sslmode=disable");
}

// The password comes from the environment, else from a file nobody else can read; a file others
// can read is refused rather than used, and the refusal never shows the password.
TEST_F(ConnectionSettings, PasswordComesFromTheEnvironmentOrAPrivateFile)
{
    const QFile::Permissions mine = QFile::ReadOwner | QFile::WriteOwner;
    struct Case
    {
        const char *name;
        const char *environment;           // nullptr: not set
        QFile::Permissions file;           // {}: no password_file line; ExeOther: named but missing
        const char *password;
        const char *problem;               // part of the problem, or nullptr for none
        db::Settings::PasswordFrom from;   // where a refused password is to be corrected
    };
    using From = db::Settings::PasswordFrom;
    const Case cases[] = {
        {"environment wins", "from env", mine, "from env", nullptr, From::Environment},
        {"private file", nullptr, mine, "s3cret 'x' ", nullptr, From::File},   // spaces are the password's own
        {"group can read", nullptr, mine | QFile::ReadGroup, "", "other users", From::Nowhere},
        {"anyone can read", nullptr, mine | QFile::ReadOther, "", "other users", From::Nowhere},
        {"missing file", nullptr, QFile::ExeOther, "", "does not exist", From::Nowhere},
        {"no password at all", nullptr, {}, "", nullptr, From::Nowhere},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.environment)
            qputenv("IMAGING_DB_PASSWORD", c.environment);
        else
            qunsetenv("IMAGING_DB_PASSWORD");
        QByteArray line;
        if (c.file == QFile::ExeOther)
            line = "password_file=" + m_dir.filePath("nowhere").toUtf8() + "\n";
        else if (c.file)
            line = "password_file=" + write("password", "s3cret 'x' \r\n", c.file).toUtf8() + "\n";
        const db::Settings s = db::Settings::load(serverIni(line));
        EXPECT_EQ(s.password, c.password);
        EXPECT_EQ(s.passwordFrom, c.from);
        if (c.problem)
            EXPECT_TRUE(s.problem.contains(c.problem)) << s.problem.toStdString();
        else
            EXPECT_TRUE(s.problem.isEmpty()) << s.problem.toStdString();
        EXPECT_FALSE(s.describe().contains("s3cret"));
        EXPECT_FALSE(s.problem.contains("s3cret"));
    }
}

TEST_F(ConnectionSettings, ConnectionRefusesSettingsWithAProblem)
{
    const QString password = write("password", "s3cret\n", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    const db::Settings s = db::Settings::load(serverIni("password_file=" + password.toUtf8() + "\n"));
    try {
        db::Connection c(s, db::Catalog::empty());
        FAIL() << "a connection was opened with an unsafe password file";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.kind(), db::Error::Kind::ConnectionLost);
        EXPECT_TRUE(e.message().contains("other users")) << e.what();
        EXPECT_FALSE(QString(e.what()).contains("s3cret"));
    }
}

} // namespace
