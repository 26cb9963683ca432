#include "database/Database.h"
#include "database/AddedSettings.h"
#include "database/ChargeLimits.h"
#include "platform/crypto/PasswordHash.h"
#include "support/Staff.h"
#include "support/TestDatabase.h"
#include "support/RowsInPlace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

int hospitals(db::Connection &db)
{
    return int(db.query("SELECT COUNT(*) AS n FROM patient_data.tbHospitalInfo").integer(0, "n"));
}

// The first start on the default file, as Settings::load gives it when there is no connection.ini.
db::Settings firstStart(const TestDatabase &blank)
{
    db::Settings settings = blank.settings();
    settings.createNew = true;
    return settings;
}

QString versionTable(const TestDatabase &database)
{
    return database.onServer() ? QStringLiteral("public.schema_info") : QStringLiteral("schema_info");
}

// The program's own start-up on the demo hospital, on both backends, so broken demo data fails
// here. On the server the demo comes the way `imaging --create-server-database --with-demo`
// makes it. The second start opens what the first left.
TEST(DbStartup, OpensTheDemoHospital)
{
    TestDatabase blank(database::catalog(), TestDatabase::Contents::Nothing);
    if (blank.onServer())
        database::createServerDatabase(blank.settings(), true);
    for (const char *start : {"first start", "second start"}) {
        SCOPED_TRACE(start);
        const auto db = database::open(firstStart(blank));
        EXPECT_EQ(db->schemaVersion(), database::catalog().version);
        const db::Recordset info = db->query("SELECT Company, IsAllowWalkInEntry FROM patient_data.tbHospitalInfo");
        ASSERT_EQ(info.count(), 1);
        EXPECT_FALSE(info.text(0, "Company").isEmpty());
    }
}

TEST(DbCreateServerDatabase, RefusesADatabaseThatHoldsTheHospitalAlready)
{
    TestDatabase blank(database::catalog(), TestDatabase::Contents::Nothing);
    database::createServerDatabase(blank.settings(), true);
    try {
        database::createServerDatabase(blank.settings(), true);
        FAIL() << "the demo was added a second time";
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.message().contains("nothing was changed")) << e.what();
    }
    EXPECT_EQ(hospitals(*database::open(blank.settings())), 1);
}

// The demo's administrator has a published password: a real server gets it only when asked.
TEST(DbCreateServerDatabase, WritesTheDemoOnlyWhenAsked)
{
    TestDatabase blank(database::catalog(), TestDatabase::Contents::Nothing);
    database::createServerDatabase(blank.settings());
    const auto db = database::open(blank.settings());
    EXPECT_EQ(hospitals(*db), 0);
    EXPECT_EQ(db->query("SELECT COUNT(*) AS n FROM password.tbPasswordMain").integer(0, "n"), 0);
}

// A workstation pointed at an empty server database does not make it a hospital database of
// its own accord: that is the administrator's command, once.
TEST(DbStartup, EmptyServerDatabaseIsRefusedUntilCreated)
{
    TestDatabase blank(database::catalog(), TestDatabase::Contents::Nothing);
    if (!blank.onServer())
        GTEST_SKIP() << "the embedded file is created with the demo on first start";
    try {
        database::open(firstStart(blank));
        FAIL() << "an empty server database was opened";
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.message().contains("\n    imaging --create-server-database\n")) << e.what();
    }
    db::Connection c(blank.settings(), database::catalog());
    EXPECT_FALSE(c.holdsSchema());
}

// A database holding our tables without a version it can read is someone else's or damaged:
// it is refused and left as it was, never taken for new and filled with the demo.
TEST(DbStartup, ADatabaseWithoutAReadableVersionIsRefusedAndLeftAlone)
{
    struct Case
    {
        const char *name;
        const char *damage;   // %1: the version table
    };
    const Case cases[] = {
        {"version row gone", "DELETE FROM %1"},
        {"version not a number", "UPDATE %1 SET value = 'seven'"},
        {"version table gone", "DROP TABLE %1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestDatabase database(database::catalog());
        database.db().executeRaw(QString::fromLatin1(c.damage).arg(versionTable(database)));
        try {
            database::open(firstStart(database));
            ADD_FAILURE() << "opened";
        } catch (const db::Error &e) {
            EXPECT_TRUE(e.message().contains("readable schema version") || e.message().contains("holds no hospital"))
                << e.what();
        }
        EXPECT_EQ(hospitals(database.db()), 0);
    }
}

QString settingValue(db::Connection &db, int id)
{
    const db::Recordset rs = db.query("SELECT SettingValue FROM radiology.tbRisSettings WHERE SettingID = :id", {{":id", id}});
    return rs.empty() ? QStringLiteral("<no row>") : rs.text(0, "SettingValue");
}

// A database made without the demo (the server's command, or tables made by an earlier version
// that never had the rows) gets the rows of the settings a version added, with their defaults,
// when it is made or opened; until then a missing row reads as its default.
TEST(DbStartup, ADatabaseWithoutTheDemoGetsTheAddedSettingsWithTheirDefaults)
{
    const auto defaults = [](db::Connection &db) {
        EXPECT_EQ(settingValue(db, limits::LargestQuantitySetting), "999");
        EXPECT_EQ(settingValue(db, limits::LargestPriceSetting), "1000000.00");
    };
    {
        SCOPED_TRACE("made by the server's command without the demo");
        TestDatabase blank(database::catalog(), TestDatabase::Contents::Nothing);
        database::createServerDatabase(blank.settings());
        defaults(*database::open(blank.settings()));
    }
    {
        SCOPED_TRACE("tables without the rows, opened");
        TestDatabase old(database::catalog());
        ASSERT_EQ(settingValue(old.db(), limits::LargestPriceSetting), "<no row>");
        EXPECT_EQ(limits::largestPrice(old.db()), limits::DefaultLargestPrice);
        EXPECT_EQ(limits::largestQuantity(old.db()), limits::DefaultLargestQuantity);
        const auto db = database::open(old.settings());
        defaults(*db);
        putInPlace(*db, "UPDATE radiology.tbRisSettings SET SettingValue = '5000.00' WHERE SettingID = :id",
                    {{":id", limits::LargestPriceSetting}});
        EXPECT_EQ(limits::largestPrice(*db), Money::fromCents(500000));
        // Opened again, a value the site set stays.
        EXPECT_EQ(settingValue(*database::open(old.settings()), limits::LargestPriceSetting), "5000.00");
    }
}

class EmbeddedFile : public ::testing::Test
{
protected:
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

// The demo goes only into a file this start made; the file and its folder are the user's alone.
TEST_F(EmbeddedFile, TheFirstStartMakesAPrivateFileWithTheDemo)
{
    const QString path = m_dir.filePath(QStringLiteral("imaging-client/imaging.sqlite"));
    db::Settings settings = db::Settings::embedded(path);
    settings.createNew = true;
    EXPECT_EQ(hospitals(*database::open(settings)), 1);
    EXPECT_EQ(QFile::permissions(path) & 0x0fff, QFile::ReadUser | QFile::WriteUser);
    EXPECT_EQ(QFile::permissions(QFileInfo(path).absolutePath()) & 0x0fff,
              QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

// A file that exists is opened as it is or refused: never emptied, refilled or replaced.
TEST_F(EmbeddedFile, AnEmptyDamagedOrForeignFileIsRefusedAndLeftAsItWas)
{
    QByteArray foreign;
    {
        const QString path = m_dir.filePath(QStringLiteral("foreign.sqlite"));
        db::Connection c(db::Settings::embedded(path), db::Catalog::empty());
        c.executeRaw(QStringLiteral("CREATE TABLE notes (line TEXT)"));
    }
    struct Case
    {
        const char *name;
        QByteArray bytes;      // empty: the foreign file made above
        const char *message;
    };
    const Case cases[] = {
        {"cut to nothing", QByteArray(), "is empty"},
        {"not a database", QByteArray(8192, 'x'), "is damaged"},
        {"another program's database", QByteArray("foreign"), "holds no hospital database"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = c.bytes == "foreign" ? m_dir.filePath(QStringLiteral("foreign.sqlite"))
                                                  : write(QString::fromLatin1(c.name), c.bytes);
        const QByteArray before = read(path);
        db::Settings settings = db::Settings::embedded(path);
        settings.createNew = true;   // even at the default path a file that exists is not made anew
        try {
            database::open(settings);
            ADD_FAILURE() << "opened";
        } catch (const db::Error &e) {
            EXPECT_TRUE(e.message().contains(c.message)) << e.what();
            EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(path))) << e.what();
        }
        EXPECT_EQ(read(path), before);
    }
}

// A connection.ini that names a missing file, or cannot be used at all, makes no file anywhere.
TEST_F(EmbeddedFile, BrokenSettingsMakeNoFile)
{
    const bool defaultExisted = QFileInfo::exists(db::Settings::defaultDatabasePath());
    const QString missing = m_dir.filePath(QStringLiteral("unmounted/imaging.sqlite"));
    const QByteArray inis[] = {
        "[database]\npath=" + missing.toUtf8() + "\n",
        "[Database]\nbackend=sqlite\n",
        "",
        "[database]\nbackend=sqlight\n",
    };
    for (const QByteArray &text : inis) {
        SCOPED_TRACE(text.toStdString());
        const QString ini = write(QStringLiteral("connection.ini"), text);
        try {
            database::open(db::Settings::load(ini));
            ADD_FAILURE() << "opened";
        } catch (const db::Error &e) {
            EXPECT_TRUE(e.message().contains(ini)) << e.what();
        }
        EXPECT_FALSE(QFileInfo::exists(missing));
        EXPECT_EQ(QFileInfo::exists(db::Settings::defaultDatabasePath()), defaultExisted);
    }
}

class DbSetPassword : public DbTest
{
};

// How a site gives its first administrator a password: the hash of it, with an audit line.
TEST_F(DbSetPassword, StoresTheHashOfTheNewPasswordWithAnAuditLine)
{
    staff::addEmployee(db(), QStringLiteral("E1"), QStringLiteral("old"), QStringLiteral("IMG"));
    database::setPassword(db(), QStringLiteral(" e1 "), QStringLiteral("n3w pass"));
    const QString hash = db().query("SELECT PasswordHash FROM password.tbPasswordMain WHERE EmployeeID = 'E1'").text(0, "PasswordHash");
    EXPECT_TRUE(hash.startsWith(QLatin1String("$argon2id$")));
    EXPECT_TRUE(crypto::verifyPassword(hash, QStringLiteral("n3w pass")));
    const db::Recordset audit = db().query("SELECT EmployeeID, Action FROM build_file.tbLogUserUpdate");
    ASSERT_EQ(audit.count(), 1);
    EXPECT_EQ(audit.text(0, "EmployeeID"), QStringLiteral("e1"));
    EXPECT_FALSE(audit.text(0, "Action").contains(QLatin1String("n3w")));
}

TEST_F(DbSetPassword, AnUnknownEmployeeOrAnEmptyPasswordChangesNothing)
{
    staff::addEmployee(db(), QStringLiteral("E1"), QStringLiteral("old"), QStringLiteral("IMG"));
    for (const auto &[employee, password] : {std::pair{"E2", "n3w"}, std::pair{"E1", ""}}) {
        SCOPED_TRACE(employee);
        EXPECT_THROW(database::setPassword(db(), QString::fromLatin1(employee), QString::fromLatin1(password)), db::Error);
    }
    const QString hash = db().query("SELECT PasswordHash FROM password.tbPasswordMain WHERE EmployeeID = 'E1'").text(0, "PasswordHash");
    EXPECT_TRUE(crypto::verifyPassword(hash, QStringLiteral("old")));
    EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM build_file.tbLogUserUpdate").integer(0, "n"), 0);
}

} // namespace

// The start-up's message for each failure libpq reports of the server's certificate: the true
// cause and its mend, the name to write in connection.ini where the certificate gives one, and
// never the advice to turn encryption off; libpq's own words stay out of it.
TEST(ServerConnectFailure, CertificateFailuresSayTheirCauseAndMend)
{
    db::Settings s;
    s.backend = db::Settings::Backend::Postgres;
    s.host = QStringLiteral("192.168.10.5");
    s.port = 5433;
    struct Case
    {
        const char *name;
        const char *libpq;
        QStringList shown;
    };
    const Case cases[] = {
        {"name mismatch",
         "connection to server at \"192.168.10.5\", port 5433 failed: server certificate for \"db.hospital.example\" "
         "does not match host name \"192.168.10.5\"",
         {QStringLiteral("issued for the name db.hospital.example, not for 192.168.10.5"),
          QStringLiteral("Write host=db.hospital.example in")}},
        // The certificate gives several names; libpq names the first.
        {"name mismatch, several names",
         "server certificate for \"db.hospital.example\" (and 2 other names) does not match host name \"192.168.10.5\"",
         {QStringLiteral("Write host=db.hospital.example in"), QStringLiteral("or another name the certificate gives")}},
        {"name mismatch, name not told",
         "server certificate does not match host name \"192.168.10.5\"",
         {QStringLiteral("does not name 192.168.10.5"), QStringLiteral("the name the server's certificate was issued for")}},
        {"certificate without a name", "could not get server's host name from server certificate",
         {QStringLiteral("names no server")}},
        {"no root certificate",
         "root certificate file \"/home/clerk/.postgresql/root.crt\" does not exist\nEither provide the file or change "
         "sslmode to disable server certificate verification.",
         {QStringLiteral("does not hold the certificate of the hospital's certificate authority"),
          QStringLiteral("as ~/.postgresql/root.crt")}},
        {"unknown authority", "SSL error: certificate verify failed",
         {QStringLiteral("was not issued by the certificate authority"), QStringLiteral("as ~/.postgresql/root.crt")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString shown = database::plainConnectFailure(s, QString::fromUtf8(c.libpq));
        for (const QString &part : c.shown)
            EXPECT_TRUE(shown.contains(part)) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("192.168.10.5:5433"))) << shown.toStdString();
        EXPECT_FALSE(shown.contains(QStringLiteral("sslmode"))) << shown.toStdString();
        EXPECT_FALSE(shown.contains(QStringLiteral("does not match host name"))) << shown.toStdString();
    }
}
