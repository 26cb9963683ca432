/*
 * Holds the session's database connection and the employee logged in over it. ShowMain forgets the
 * last employee, opens the connection through the installed connector and shows the dialog, which
 * calls logIn for each attempt it lets through; logIn fills in the employee and sets Connected.
 * The rights checks then rely on Connected, employeecode and PasswordDeptCode together. open and
 * openQuietly share connect and differ only in how a failure is told.
 */
#include "platform/components/clsCurrentUser.h"

#include "platform/components/frmUserLogin.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/db/Connection.h"
#include "platform/errors/DiagnosticLog.h"
#include "platform/errors/ErrorReport.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Windows.h"

#include <QFileInfo>
#include <QStringList>

namespace {

// A function-local static is built on first use, so a connector can be installed even while other
// static objects are being set up.
clsCurrentUser::Connector &installedConnector()
{
    static clsCurrentUser::Connector connector;
    return connector;
}

// A code that names nobody, or an account without a password, is checked against this hash (of a password nobody has, at the cost
// real ones are stored with), so the time a refusal takes does not tell which half was wrong.
const char StubHash[] = "$argon2id$v=19$m=65536,t=2,p=1$GihlqDc2J79ay9+OOSTiPA$o7Z8jFztQHOrW2CTeMcHg5Z8IUfsh8mG4iPtovTIpiM";

} // namespace

clsCurrentUser::Connector clsCurrentUser::setConnector(Connector connector)
{
    // The moved-from function is left in an unspecified state until the next line assigns it.
    Connector previous = std::move(installedConnector());
    installedConnector() = std::move(connector);
    return previous;
}

// These are defaulted here and not in the header because unique_ptr needs the complete
// db::Connection to destroy it.
clsCurrentUser::clsCurrentUser() = default;
clsCurrentUser::~clsCurrentUser() = default;
clsCurrentUser::clsCurrentUser(clsCurrentUser &&other) noexcept = default;
clsCurrentUser &clsCurrentUser::operator=(clsCurrentUser &&other) noexcept = default;

db::Connection &clsCurrentUser::db() const
{
    if (!SQLConnection)
        // Nothing was sent: whatever the action, nothing was changed.
        throw db::Error::lost(db::Error(db::Error::Kind::ConnectionLost, QStringLiteral("Not connected to the database.")),
                              false);
    return *SQLConnection;
}

bool clsCurrentUser::open()
{
    try {
        connect();
    } catch (const std::exception &e) {
        ui::msgBox(QStringLiteral("Cannot open the database.\n\n")
                       + errors::logged(QStringLiteral("log-in, opening the database"), e),
                   ui::Ok | ui::Critical, QString::fromLatin1(errors::ErrorTitle));
        return false;
    }
    return true;
}

bool clsCurrentUser::openQuietly(QString &why)
{
    try {
        connect();
    } catch (const std::exception &e) {
        // The caller writes the one line of the log, with what it did about it.
        why = errors::description(e);
        return false;
    }
    return true;
}

void clsCurrentUser::connect()
{
    // A connection already set, the session's own or one a caller brought, is kept, and
    // ServerName, Database and UserID then stay as they are.
    if (SQLConnection)
        return;
    if (!installedConnector())
        throw db::Error(db::Error::Kind::ConnectionLost, QStringLiteral("No database is set up for this program."));
    // When the connector throws, SQLConnection is still null, so a later open() tries again.
    m_connection = installedConnector()();
    SQLConnection = m_connection.get();
    const db::Settings &settings = SQLConnection->settings();
    if (settings.backend == db::Settings::Backend::Postgres) {
        ServerName = settings.host;
        Database = settings.database;
        UserID = settings.user;
    } else {
        ServerName = QStringLiteral("local");
        // Only the file name is shown: a path of "/data/img.db" gives "img.db".
        Database = QFileInfo(settings.path).fileName();
        UserID.clear();
    }
}

void clsCurrentUser::close()
{
    Connected = false;
    // Cleared before the reset, so the pointer does not outlast the connection it names. For a
    // connection a caller brought, m_connection is empty and only the pointer is dropped.
    SQLConnection = nullptr;
    m_connection.reset();
}

void clsCurrentUser::forgetEmployee()
{
    Connected = false;
    employeecode.clear();
    employeename.clear();
    Initial.clear();
}

void clsCurrentUser::ShowMain()
{
    forgetEmployee();
    if (!open())
        return;
    frmUserLogin &dialog = ui::form<frmUserLogin>();
    dialog.User = this;
    // Runs on every way out, also when showModal throws, so the dialog keeps no pointer to a
    // session that may be gone.
    struct Release
    {
        frmUserLogin &dialog;
        ~Release() { dialog.User = nullptr; }
    } release{dialog};
    ui::showModal(dialog);
}

bool clsCurrentUser::logIn(const QString &code, const QString &password)
{
    // Done before the query, so a refusal or a database error leaves nobody logged in.
    forgetEmployee();
    const QString wanted = code.trimmed();
    // A blank code sends no query; the empty recordset takes the same path as an unknown code.
    const db::Recordset rs =
        wanted.isEmpty() ? db::Recordset()
                         : db().query("SELECT EmployeeID, LastName, FirstName, MiddleName, Initial, PasswordHash "
                                      "FROM password.tbPasswordMain WHERE EmployeeID = :code",
                                      {{":code", wanted}});
    // An unknown code and an account without a password cost the same check as a real one.
    const QString stored = rs.empty() ? QString() : rs.text(0, "PasswordHash");
    if (stored.isEmpty()) {
        // The answer is dropped: even a match with the stub hash is refused.
        crypto::verifyPassword(QString::fromLatin1(StubHash), password);
        return false;
    }
    if (!crypto::verifyPassword(stored, password))
        return false;

    const QString last = rs.text(0, "LastName").trimmed();
    const QString first = rs.text(0, "FirstName").trimmed();
    const QString middle = rs.text(0, "MiddleName").trimmed();
    employeecode = rs.text(0, "EmployeeID").trimmed();
    // Empty parts are removed before joining, so "Ana" and "Cruz" give "Ana Cruz", and a missing
    // first name gives "Cruz" without a leading blank.
    QStringList name{first, last};
    name.removeAll(QString());
    employeename = name.join(QLatin1Char(' '));
    Initial = rs.text(0, "Initial").trimmed();
    // Without stored initials they are built from the name: "Ana", no middle name, "Cruz" gives
    // "AC".
    if (Initial.isEmpty())
        for (const QString &part : {first, middle, last})
            Initial += part.left(1).toUpper();
    Connected = true;
    return true;
}

bool clsCurrentUser::HAVE_RIGHTS(const QString &rightCode) const
{
    // Answers false before db() could throw for a missing connection; an error of the query itself
    // still reaches the caller.
    if (!Connected || !SQLConnection || rightCode.trimmed().isEmpty())
        return false;
    return !db().query("SELECT RightCode FROM password.tbPasswordRights "
                       "WHERE EmployeeID = :employee AND DeptCode = :department AND RightCode = :right",
                       {{":employee", employeecode}, {":department", PasswordDeptCode}, {":right", rightCode.trimmed()}})
                .empty();
}

bool clsCurrentUser::CheckUserSettings() const
{
    return HAVE_RIGHTS(QStringLiteral("A"));
}
