#pragma once
#include <QString>
#include <functional>
#include <memory>

class QWidget;
namespace db { class Connection; }

// The session component: who is logged in, and the program's one database connection. The
// program makes one at start-up and a new one at every log-off. ShowMain shows the log-in dialog,
// which checks the employee's code and password against the hospital's employee table
// (password.tbPasswordMain, salted slow hashes only); the rights the program asks about come from
// password.tbPasswordRights for the department code of the log-in.
class clsCurrentUser
{
public:
    // Opens the hospital database; throws when it cannot. The program installs its own at its
    // start, tests theirs. Returns the one it replaces.
    using Connector = std::function<std::unique_ptr<db::Connection>()>;
    static Connector setConnector(Connector connector);

    clsCurrentUser();
    ~clsCurrentUser();
    clsCurrentUser(clsCurrentUser &&other) noexcept;
    clsCurrentUser &operator=(clsCurrentUser &&other) noexcept;

    // Written by the caller before ShowMain: the department the log-in is for ("IMG" for the
    // program's own log-in), and the window that owns the dialog.
    QString PasswordDeptCode;
    QWidget *hwndParentForm = nullptr;

    // Opens the connection when it is not open yet, then shows the modal log-in dialog. On
    // return Connected and employeecode tell the outcome: a cancelled or refused log-in leaves
    // Connected false and no employee. A database that cannot be opened is reported here.
    void ShowMain();
    bool Connected = false;

    // The one connection: the session's own once open() succeeded. A caller that brings its
    // own connection (tests) may set it; the session then does not own it.
    db::Connection *SQLConnection = nullptr;
    // True when the connection is open, or could be opened; otherwise says why and is false.
    bool open();
    // The same, for an opening nobody waits at the screen for (the idle log-off's): nothing is
    // shown or logged, and `why` says what failed.
    bool openQuietly(QString &why);
    // Closes the session's own connection; the session is then not connected.
    void close();
    // The session's connection; throws db::Error (ConnectionLost) when there is none.
    db::Connection &db() const;
    // The connection handed on to the components that want one: the same as SQLConnection.
    db::Connection *Connection() const { return SQLConnection; }

    // The logged-in employee.
    QString employeecode;
    QString employeename;
    QString Initial;

    // Where the connection goes, for labels and reports. The server's password stays inside
    // the connection: serverpassword is always empty, and nothing the program shows or prints
    // needs it, since reports are filled over the session's own connection.
    QString ServerName;
    QString Database;
    QString UserID;
    QString serverpassword() const { return {}; }

    // True when the employee may open the administration windows: he holds right "A".
    bool CheckUserSettings() const;
    // True when the employee holds the right letter for the department code of this log-in.
    bool HAVE_RIGHTS(const QString &rightCode) const;

    // The dialog's check: true, with the employee filled in and Connected set, when the code
    // and password match a stored employee. Never says which of the two was wrong.
    bool logIn(const QString &code, const QString &password);

private:
    void forgetEmployee();
    // Opens the session's connection when it has none; throws what the opening met.
    void connect();

    std::unique_ptr<db::Connection> m_connection;
};
