#pragma once
#include "platform/db/Arguments.h"
#include "platform/db/Catalog.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/Settings.h"

#include <QDateTime>
#include <QHash>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace db {

class Backend;
struct Existing;

// Values always travel as bound parameters: {{":hospnum", hospNum}}.
using Params = std::vector<std::pair<QString, QVariant>>;

// A statement that changed rows: its text in the backend's spelling, its values, and how many
// rows it changed.
struct StatementWritten
{
    QString sql;
    Params params;
    qint64 rows = 0;
};

struct ProcedureCall
{
    QString name;
    std::vector<QVariant> arguments;
};

// One connection to the hospital database. Every statement names its tables database.table;
// values are bound, never spliced into the text. Used from the thread that opened it.
// Inside a transaction a failed statement fails the whole transaction, on every backend: later
// statements are refused and the commit rolls back and throws, so a save is never half-written.
class Connection
{
public:
    // Opens the database the settings name; throws Error (ConnectionLost) when it cannot.
    // A server connection that was lost while no transaction was open is opened again at the
    // next statement, once; lost inside a transaction, the transaction fails with ConnectionLost
    // (Error::lostText()) and the connection is opened again after it.
    Connection(const Settings &settings, const Catalog &catalog);
    // The catalog is kept, not copied: a temporary one would be gone at the first statement.
    Connection(const Settings &settings, Catalog &&catalog) = delete;
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    const Settings &settings() const { return m_settings; }
    const Catalog &catalog() const { return m_catalog; }

    Recordset query(const QString &sql, const Params &params = {});
    // A query whose best plan depends on its values (a report over a date range the user
    // chose): the server plans it for the values given at every run. query() keeps one prepared
    // statement per text, which the server may come to run with a plan made for any values.
    Recordset queryForValues(const QString &sql, const Params &params = {});
    // Returns the number of rows the statement changed.
    int execute(const QString &sql, const Params &params = {});
    // Calls a stored procedure by its name (radiology.spRadio_SaveInCharge).
    Recordset call(const QString &procedure, const Arguments &arguments = {});
    // The database server's clock: every record stamp and office-hour test uses it.
    QDateTime serverNow();
    // The longest a statement may run before the server cancels it, in seconds (0: no limit).
    // Only the server has such a limit; on the embedded file a writer waits for the file's lock
    // for the busy time-out instead.
    void setCommandTimeout(int seconds);
    int commandTimeout() const { return m_commandTimeout; }
    // How long a save on the embedded file waits for another workstation's save before it fails
    // as busy (Error::Kind::Busy); 30 seconds unless set.
    void setBusyTimeout(int milliseconds);
    // Pins serverNow() for tests; an invalid value goes back to the server's clock.
    void setFixedNow(const QDateTime &now) { m_fixedNow = now; }

    // A condition, as SQL text, that `column` begins with the text bound to `parameter`
    // (":name"), without regard to case and through the column's prefix index
    // (Table::prefixIndex). Bind prefixPattern(text): its wildcards are plain characters.
    QString startsWith(const QString &column, const QString &parameter) const;
    static QString prefixPattern(const QString &text);
    // A condition that `column` holds the text bound to `parameter` (as written, no pattern)
    // without regard to case, through the column's prefix index. A statement kept prepared
    // finds its rows through the index with any value, where the column's own comparison may be
    // planned for no index once the server stops planning each run for its value.
    QString equalsIgnoringCase(const QString &column, const QString &parameter) const;

    // A table name that came from data (a department row names its request table). Returns
    // the name as database.table when it is a table of ours; throws Error otherwise.
    QString checkedTable(const QString &name) const;

    // Hands out the counter's value and stores the value plus one in one statement, so two
    // workstations never receive the same number. A NULL counter reads as 1. None when no
    // row matches. `where` is SQL text of the program's own with bound parameters. Only a column
    // the schema declares a counter (Table::counter) is taken; any other throws Error.
    std::optional<qint64> takeCounter(const QString &table, const QString &column, const QString &where,
                                      const Params &params = {});

    // Creates what is missing of the catalog's schema in one transaction. True when the
    // database was new: none of the catalog's tables existed. Refuses a database made by a newer
    // program, and one that holds tables without a readable version. An up-to-date database
    // is only read, so workstations without the right to change the schema open it too.
    bool ensureSchema();
    int schemaVersion();
    // False for a database no program has created a schema in yet.
    bool holdsSchema();

    bool inTransaction() const { return m_depth > 0; }

    // Tests can see which procedures were called with which arguments.
    void setRecordCalls(bool on) { m_recordCalls = on; }
    const std::vector<ProcedureCall> &calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

    // For the backends: statements in the backend's own spelling, no name translation.
    Recordset queryRaw(const QString &sql, const Params &params = {});
    int executeRaw(const QString &sql, const Params &params = {});

private:
    friend class Transaction;
    friend class ReadOnlyScope;
    void open();
    void close() noexcept;
    void reconnectIfLost();
    bool saving() const;
    QStringList schemaChanges(const Existing &existing) const;
    QStringList viewChanges(const Existing &existing) const;
    void refuseNewer(int stored) const;
    struct Statement;
    void begin();
    void commit();
    void rollback() noexcept;
    QString translated(const QString &sql);
    Statement &statement(const QString &sql);
    void clearStatements();
    // The version an existing schema records; throws when it cannot be read.
    int storedVersion(bool versionTable);
    int versionOf(const Existing &existing);
    Recordset run(const QString &sql, const Params &params, int *affected, bool forValues = false);
    Recordset send(const QString &sql, const Params &params, int *affected);
    Recordset send(Statement &st, const Params &params, int *affected);

    Settings m_settings;
    const Catalog &m_catalog;
    std::unique_ptr<Backend> m_backend;
    QHash<QString, QString> m_translated;
    // Statements by their final text, each prepared once on this connection.
    std::unordered_map<QString, std::unique_ptr<Statement>> m_statements;
    QDateTime m_fixedNow;
    int m_commandTimeout = 0;
    int m_depth = 0;
    bool m_rollbackOnly = false;                      // an inner transaction rolled back
    std::optional<Error::Kind> m_failed;              // a statement of this transaction failed
    bool m_running = false;                           // a statement is under way (waiting for a busy file)
    bool m_readOnly = false;                          // a read-only scope holds the transaction
    bool m_recordCalls = false;
    std::vector<ProcedureCall> m_calls;
    // What the open transaction changed so far, for a WriteRecorder: it stands once the
    // transaction commits.
    std::vector<StatementWritten> m_uncommitted;
};

// A scoped transaction: commit() makes it stand, leaving the scope without commit() rolls it
// back. One opened inside another joins it; the outer one decides, and an inner one that
// rolled back makes the outer commit fail.
class Transaction
{
public:
    explicit Transaction(Connection &connection);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    Connection &m_connection;
    bool m_done = false;
};

} // namespace db
