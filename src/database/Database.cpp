/*
 * Turns connection settings into an open hospital database, and carries out the command-line jobs
 * that create one or store a password. `open` first checks the embedded file on disk, then
 * connects with the shared catalog, asks whether the tables are there, and either brings them up
 * to date or, for a file it has just made, creates and fills them. A driver failure on that path
 * is logged and rethrown as a `db::Error` in plain words. The creating and password jobs do their
 * writing inside one `db::Transaction` and commit as the last step, so a throw before that leaves
 * the database as it was.
 */
#include "database/Database.h"
#include "database/AddedSettings.h"
#include "database/DemoData.h"
#include "database/FileNumbers.h"
#include "database/StartNotices.h"
#include "database/procedures/Procedures.h"
#include "database/schema/Schema.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/errors/DiagnosticLog.h"
#include "platform/files/PatientFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace database {

// The database names are set before the tables and procedures are added. They are the prefixes the
// SQL uses, as in `password.tbPasswordMain`, so a table in a new database needs its name here too.
static db::Catalog build()
{
    db::Catalog c;
    c.version = schema::Version;
    c.databases = {QStringLiteral("radiology"),  QStringLiteral("build_file"), QStringLiteral("patient_data"),
                   QStringLiteral("station"),    QStringLiteral("billing"),    QStringLiteral("inventory"),
                   QStringLiteral("password"),   QStringLiteral("laboratory"), QStringLiteral("clinical_area"),
                   QStringLiteral("cardio"),     QStringLiteral("prepaid"),    QStringLiteral("register"),
                   QStringLiteral("nuclear")};
    schema::define(c);
    procedures::registerAll(c);
    return c;
}

const db::Catalog &catalog()
{
    // Built on the first call and only once, even if two threads arrive together; the reference
    // stays good until the program ends.
    static const db::Catalog c = build();
    return c;
}

namespace {

// For text the user reads only: file operations keep the path as the settings give it. On Windows
// `C:/data/x.db` is shown as `C:\data\x.db`.
QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Returns the error, so callers write `throw refusal(...)`. Refusals on the way to an open
// connection share the kind ConnectionLost, while the creating and password jobs below throw
// Kind::Sql for their own tests.
db::Error refusal(const QString &message)
{
    return db::Error(db::Error::Kind::ConnectionLost, message);
}

// Added to messages whose advice may not be enough by itself. `connect` and `holdsSchema` log the
// driver's text before they build the message that points to it.
QString seeLog()
{
    return QStringLiteral("The details are in the diagnostic log (%1).").arg(shown(errors::logPath()));
}

// Where the refused password is corrected: where the program read it.
QString correctPassword(const db::Settings &s, const QString &ini)
{
    // `ini` arrives already passed through `shown`, so only the password file's path is converted
    // here. A source that is neither the environment nor a file leaves the switch and gets the
    // general advice at the end.
    switch (s.passwordFrom) {
    case db::Settings::PasswordFrom::Environment:
        // With a password file configured as well, there are two ways out, correcting the variable
        // or unsetting it, so the message must name the file; without one only the first makes
        // sense.
        if (s.passwordFile.isEmpty())
            return QStringLiteral("The password was taken from the environment variable IMAGING_DB_PASSWORD: "
                                  "correct it.");
        return QStringLiteral("The password was taken from the environment variable IMAGING_DB_PASSWORD, which "
                              "comes before the password file %1: correct the variable, or unset it so that the "
                              "file is read.")
            .arg(shown(s.passwordFile));
    case db::Settings::PasswordFrom::File:
        return QStringLiteral("The password was read from the password file %1 (password_file in %2): correct it "
                              "there.")
            .arg(shown(s.passwordFile), ini);
    case db::Settings::PasswordFrom::Nowhere:
        break;
    }
    return QStringLiteral("Write the password in the file that password_file names in %1 (or set "
                          "IMAGING_DB_PASSWORD).")
        .arg(ini);
}

} // namespace

// libpq's messages are matched by the phrases it has used for many versions.
QString plainConnectFailure(const db::Settings &s, const QString &driverText)
{
    // Finds a phrase anywhere in the driver's text, whatever its case. A text that holds none of
    // the phrases, such as one in another language, falls through to the general message at the
    // end.
    const auto says = [&driverText](const char *phrase) { return driverText.contains(QLatin1String(phrase), Qt::CaseInsensitive); };
    // SQLite is settled completely in this block, since host, port and the libpq phrases below
    // mean nothing for a file. "file is not a database" and "database disk image is malformed"
    // give the damage message; anything else is taken as a file that cannot be opened.
    if (s.backend == db::Settings::Backend::Sqlite) {
        if (says("not a database") || says("malformed") || says("corrupt"))
            return QStringLiteral("The database file %1 is damaged or is not a database of this program, so it "
                                  "was not opened. Restore it from the last backup, or ask the IT department.")
                .arg(shown(s.path));
        return QStringLiteral("The database file %1 cannot be opened. Check that it exists and that you may read and "
                              "write it and its folder. %2")
            .arg(shown(s.path), seeLog());
    }
    const QString server = QStringLiteral("%1:%2").arg(s.host).arg(s.port);
    const QString ini = shown(db::Settings::defaultIniPath());
    // The tests run from here in order and the first match wins, so a narrow phrase has to stand
    // above a wider one that the same text also contains. A missing password is kept apart from a
    // refused one because there is no source to correct yet.
    if (says("no password supplied"))
        return QStringLiteral("The database server %1 asks for a password, and none was given. Write the password "
                              "of the user %2 in the file that password_file names in %3 (or set "
                              "IMAGING_DB_PASSWORD), then start the program again.")
            .arg(server, s.user, ini);
    if (says("password authentication failed"))
        return QStringLiteral("The database server %1 refused the password of the user %2. %3 Then start the program "
                              "again.")
            .arg(server, s.user, correctPassword(s, ini));
    if (says("does not match host name")) {
        // libpq names the first name the certificate gives: server certificate for "NAME" (and N
        // other names) does not match host name "HOST".
        static const QRegularExpression named(QStringLiteral("server certificate for \"([^\"]+)\"( \\(and \\d+ other names?\\))?"));
        // For `server certificate for "db1" (and 2 other names) does not match host name
        // "dbserver"`, group 1 is `db1` and group 2 is ` (and 2 other names)`, so the user is told
        // to write host=db1 or another name the certificate gives. With a single name group 2 is
        // empty and that addition is dropped.
        const QRegularExpressionMatch match = named.match(driverText);
        if (match.hasMatch() && !match.captured(1).trimmed().isEmpty())
            return QStringLiteral("The certificate of the database server %1 was issued for the name %2, not for %3 as "
                                  "connection.ini names the server. Write host=%2 in %4%5 (the name must lead this "
                                  "workstation to the server: the hospital's DNS or /etc/hosts), then start the "
                                  "program again.")
                .arg(server, match.captured(1), s.host, ini,
                     match.captured(2).isEmpty() ? QString() : QStringLiteral(", or another name the certificate gives"));
        // Reached when no usable name could be read from the text, so the user is sent to the IT
        // department for it.
        return QStringLiteral("The certificate of the database server %1 does not name %2 as connection.ini names the "
                              "server. Write in host= of %3 the name the server's certificate was issued for (the IT "
                              "department knows it), then start the program again. %4")
            .arg(server, s.host, ini, seeLog());
    }
    // This text also contains "server certificate", so it must be tested before the general
    // certificate test below, which would blame the issuing authority.
    if (says("could not get server's host name from server certificate"))
        return QStringLiteral("The certificate of the database server %1 names no server. Ask the IT department for a "
                              "certificate issued for the name the workstations give in connection.ini. %2")
            .arg(server, seeLog());
    // "root certificate file" alone does not tell a missing file from other trouble with it, hence
    // the second phrase. It too must precede the general test, which matches any "root
    // certificate".
    if (says("root certificate file") && (says("does not exist") || says("could not read")))
        return QStringLiteral("This workstation does not hold the certificate of the hospital's certificate authority, "
                              "against which the database server %1 is checked. Install the certificate the IT "
                              "department gives as ~/.postgresql/root.crt, then start the program again. %2")
            .arg(server, seeLog());
    // The catch-all for certificates: its last two phrases match nearly every certificate message,
    // so a new, more exact case belongs above it.
    if (says("certificate verify failed") || says("certificate has expired") || says("self-signed certificate")
        || says("unable to get local issuer certificate") || says("root certificate") || says("server certificate"))
        return QStringLiteral("The certificate of the database server %1 was not issued by the certificate authority "
                              "this workstation holds (~/.postgresql/root.crt), or it has expired. Install the "
                              "certificate of the authority that issued the server's as ~/.postgresql/root.crt (the "
                              "IT department gives it), then start the program again. %2")
            .arg(server, seeLog());
    if (says("does not support SSL") || says("SSL off"))
        return QStringLiteral("The database server %1 does not offer an encrypted connection. Ask the IT department "
                              "to turn on ssl on the server, or, on a trusted network only, write "
                              "options=sslmode=disable in %2.")
            .arg(server, ini);
    // Both phrases are needed, because "does not exist" is also said of a role and of the root
    // certificate file. The quote after `database` ties the match to a named database.
    if (says("database \"") && says("does not exist"))
        return QStringLiteral("The database server %1 has no database %2. Correct database= in %3.")
            .arg(server, s.database, ini);
    if (says("role \"") && says("does not exist"))
        return QStringLiteral("The database server %1 has no user %2. Correct user= in %3.").arg(server, s.user, ini);
    if (says("Connection refused") || says("could not connect") || says("timeout expired") || says("translate host name")
        || says("No route to host") || says("Network is unreachable") || says("server closed the connection"))
        return QStringLiteral("The database server %1 cannot be reached. Check that the server is running and that "
                              "this workstation's network reaches it, then start the program again.")
            .arg(server);
    return QStringLiteral("The program cannot connect to the database server %1. %2").arg(server, seeLog());
}

namespace {

// A connection, or a plain refusal with the driver's text in the diagnostic log.
std::unique_ptr<db::Connection> connect(const db::Settings &settings)
{
    // `open` skips its work on the file when the settings have a problem and leaves the refusal to
    // this test, so nothing has been made on disk by then.
    if (!settings.problem.isEmpty())
        throw refusal(settings.problem);
    // Only `db::Error` is put into plain words; any other exception passes through unchanged.
    try {
        return std::make_unique<db::Connection>(settings, catalog());
    } catch (const db::Error &e) {
        errors::log(QStringLiteral("opening the %1").arg(settings.describe()), e.message());
        throw refusal(plainConnectFailure(settings, e.message()));
    }
}

// Whether the database holds our schema; a file that cannot even be read for that is damaged.
bool holdsSchema(db::Connection &connection)
{
    // SQLite can open a file that is not a database without complaint and fail only at the first
    // read, so the same translation is needed here as in `connect`.
    try {
        return connection.holdsSchema();
    } catch (const db::Error &e) {
        const db::Settings &settings = connection.settings();
        errors::log(QStringLiteral("reading the %1").arg(settings.describe()), e.message());
        throw refusal(plainConnectFailure(settings, e.message()));
    }
}

// The user's data folder and the file in it are the user's alone: the file holds the
// hospital's patients. Made before the driver opens it, so it never exists with wider rights.
void makeEmbeddedFile(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw refusal(QStringLiteral("The folder %1 cannot be made for the database file.").arg(shown(folder)));
    // `mkpath` also succeeds for a folder that is already there, so an existing folder is given
    // the owner-only rights too.
    QFile::setPermissions(folder, files::OwnerOnlyFolder);
    QFile file(path);
    // NewOnly makes the opening fail if the file has appeared since the caller looked, so an
    // existing database is never truncated. What remains is a file of zero bytes, which SQLite
    // accepts as a new database.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, files::OwnerOnlyFile))
        throw refusal(QStringLiteral("The database file %1 cannot be made: %2.").arg(shown(path), file.errorString()));
}

// SQLite may keep a write-ahead log, shared memory or a rollback journal beside the database. They
// go with it, so that none is left to be taken for part of a later file of the same name. One that
// does not exist is passed over.
void removeEmbeddedFile(const QString &path)
{
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

} // namespace

std::unique_ptr<db::Connection> open(const db::Settings &settings)
{
    const bool embedded = settings.backend == db::Settings::Backend::Sqlite;
    // Becomes true only after this call has created the file. It permits both the filling with the
    // demo and the removal on failure, so a file that was there before is neither filled nor
    // deleted.
    bool made = false;
    if (embedded && settings.problem.isEmpty()) {
        const QFileInfo file(settings.path);
        if (!file.exists()) {
            if (!settings.createNew)
                throw refusal(QStringLiteral("The database file %1 does not exist. Correct the path in %2 (is its "
                                             "drive mounted?).")
                                  .arg(shown(settings.path), shown(db::Settings::defaultIniPath())));
            makeEmbeddedFile(settings.path);
            made = true;
        } else if (file.size() == 0) {
            // A file just made is empty as well, but it took the branch above. Without this test
            // an older empty file would still be refused further down, only with the less exact
            // message that it holds no hospital database.
            throw refusal(QStringLiteral("The database file %1 is empty: it was cut short or never written, so it "
                                         "was not opened. Restore it from the last backup; delete it only to start "
                                         "over with a new demo hospital.")
                              .arg(shown(settings.path)));
        }
    }
    // Everything after the making of the file lies inside this block, so that any failure reaches
    // the removal below.
    try {
        std::unique_ptr<db::Connection> connection = connect(settings);
        if (holdsSchema(*connection)) {
            // The schema is brought up to date first, since the setting rows need their tables in
            // place.
            connection->ensureSchema();
            addMissingSettingRows(*connection);
            return connection;
        }
        if (!embedded)
            throw refusal(QStringLiteral("The database %1 on the server %2:%3 holds no hospital database yet. The "
                                         "administrator creates it once, from one workstation, with\n\n"
                                         "    imaging --create-server-database\n\n"
                                         "(see the README), then the program starts.")
                              .arg(settings.database, settings.host)
                              .arg(settings.port));
        // An embedded file that existed and is readable but lacks our tables, such as another
        // program's SQLite file, stops here before anything is written to it.
        if (!made)
            throw refusal(QStringLiteral("The database file %1 holds no hospital database, so it was not opened. "
                                         "Correct the path in %2, or restore the file from the last backup.")
                              .arg(shown(settings.path), shown(db::Settings::defaultIniPath())));
        // The demo joins the schema's transaction: a start that fails half-way leaves no schema
        // without its demo hospital behind.
        db::Transaction tx(*connection);
        // The order matters: the tables, then the demo rows, then the settings still missing once
        // the demo has written its own.
        connection->ensureSchema();
        demo::fill(*connection);
        addMissingSettingRows(*connection);
        tx.commit();
        return connection;
    } catch (...) {
        // The transaction and the connection were destroyed on leaving the try block, in that
        // order, so the file is closed by now; Windows would not delete it while open.
        if (made)
            removeEmbeddedFile(settings.path);
        throw;
    }
}

QStringList startNotices(db::Connection &connection)
{
    QStringList notices;
    // An empty text means there is nothing to report, so the list stays empty when all is in
    // order.
    if (const QString shared = fileNumbers::sharedNumbers(connection); !shared.isEmpty())
        notices << shared;
    return notices;
}

void createServerDatabase(const db::Settings &settings, bool withDemo)
{
    const std::unique_ptr<db::Connection> connection = connect(settings);
    db::Transaction tx(*connection);
    // `ensureSchema` answers false when the tables were already there. The throw then leaves the
    // transaction uncommitted.
    if (!connection->ensureSchema())
        throw db::Error(db::Error::Kind::Sql,
                        QStringLiteral("The %1 already holds the hospital's tables; nothing was changed.")
                            .arg(settings.describe()));
    // ANALYZE, unlike VACUUM, may run inside a PostgreSQL transaction, and it sees the demo rows
    // although they are not committed yet.
    if (withDemo) {
        demo::fill(*connection);
        // The server plans the first searches from statistics of the tables as filled (its
        // own tables only: the server's shared catalogs are its administrator's).
        for (const db::Table &table : connection->catalog().tables())
            connection->execute(QStringLiteral("ANALYZE ") + table.qualified());
    }
    addMissingSettingRows(*connection);
    tx.commit();
}

// The tables must exist already: no schema is created here, and no missing setting rows are added.
void createDemo(db::Connection &connection)
{
    db::Transaction tx(connection);
    demo::fill(connection);
    tx.commit();
}

void setPassword(db::Connection &connection, const QString &employeeId, const QString &password)
{
    // Only a password without any characters is refused. It is hashed as typed, blanks included,
    // while the employee's ID is trimmed: " E100 " changes the row of E100.
    if (password.isEmpty())
        throw db::Error(db::Error::Kind::Sql, QStringLiteral("An empty password is not set; nothing was changed."));
    // Hashing is slow on purpose, so it is done before the transaction begins and holds up no one
    // else's work on the table.
    const QString hash = crypto::hashPassword(password);
    db::Transaction tx(connection);
    const int changed = connection.execute("UPDATE password.tbPasswordMain SET PasswordHash = :hash WHERE EmployeeID = :id",
                                           {{":hash", hash}, {":id", employeeId.trimmed()}});
    // Zero rows means an unknown employee; more than one would also be refused and rolled back, so
    // one call never changes two people's passwords.
    if (changed != 1)
        throw db::Error(db::Error::Kind::Sql,
                        QStringLiteral("There is no employee %1 in password.tbPasswordMain; nothing was changed.")
                            .arg(employeeId.trimmed()));
    // Called before the commit, so a failure to write the audit line undoes the password change as
    // well.
    connection.call(QStringLiteral("build_file.spBuild_LogUserUpdate"),
                    {employeeId.trimmed(), QStringLiteral("IMG"), QStringLiteral("SET PASSWORD FROM THE COMMAND LINE")});
    tx.commit();
}

void setOutpatientPassword(db::Connection &connection, const QString &password)
{
    if (password.isEmpty())
        throw db::Error(db::Error::Kind::Sql, QStringLiteral("An empty password is not set; nothing was changed."));
    const QString hash = crypto::hashPassword(password);
    db::Transaction tx(connection);
    const int changed = connection.execute("UPDATE patient_data.tbHospitalInfo SET OPDPassword = :hash", {{":hash", hash}});
    // The UPDATE has no WHERE and sets the hash in every hospital row, so only the absence of any
    // row is an error here, unlike the exact count of one in `setPassword`.
    if (changed < 1)
        throw db::Error(db::Error::Kind::Sql, QStringLiteral("There is no hospital information row in "
                                                             "patient_data.tbHospitalInfo; nothing was changed."));
    // The password belongs to the hospital and not to an employee, so the audit line carries no
    // employee ID.
    connection.call(QStringLiteral("build_file.spBuild_LogUserUpdate"),
                    {QString(), QStringLiteral("IMG"), QStringLiteral("SET OUT-PATIENT PASSWORD FROM THE COMMAND LINE")});
    tx.commit();
}

} // namespace database
