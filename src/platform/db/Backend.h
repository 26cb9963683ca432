#pragma once
#include "platform/db/Catalog.h"
#include "platform/db/Cells.h"
#include "platform/db/Error.h"
#include "platform/db/Settings.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace db {

class Connection;

// What a database holds of the schema, read in a few queries so that opening an up-to-date
// database writes nothing. Names are lower case; tables are keyed database.table.
struct Existing
{
    bool prerequisites = true;                  // extensions the backend's column types need
    bool versionTable = false;
    QSet<QString> databases;
    QHash<QString, QSet<QString>> columns;      // table -> its columns
    QSet<QString> indexes;
    QSet<QString> statistics;                   // database.name of the expression statistics
    QSet<QString> views;                        // database.view
    QHash<QString, QString> functions;          // database.function -> its stored definition
};

// Everything that differs between the embedded file and the server. Nothing outside
// platform/db knows which backend it runs on.
class Backend
{
public:
    virtual ~Backend() = default;

    static std::unique_ptr<Backend> make(Settings::Backend kind);

    // A statement as the backend holds it once prepared on this connection.
    struct Prepared
    {
        virtual ~Prepared() = default;
        QStringList parameters;          // the :names whose values it takes, in order
    };
    // What one statement gave back: its columns as the backend names them, and all its rows.
    struct Result
    {
        QStringList columns;
        Cells values;                    // row after row, one per column
        qint64 affected = 0;
    };

    // Opens the file or the server connection; throws Error (ConnectionLost) with the reason.
    virtual void open(const Settings &settings) = 0;
    virtual void close() noexcept = 0;
    // Runs once the connection is open: session settings, per-connection functions.
    virtual void setUp(Connection &connection, const Catalog &catalog) = 0;
    // True when the connection is known to be gone (the server closed it), before sending anything.
    virtual bool lost() { return false; }

    // Prepares `sql` once for this connection; throws Error when the backend refuses it.
    virtual std::unique_ptr<Prepared> prepare(const QString &sql) = 0;
    // A statement run once with its values (a report's date range), which the backend plans for
    // those values at every run instead of keeping one plan for all: the server would otherwise
    // settle, after a few runs, on a plan made without the values. Not kept on the connection.
    virtual std::unique_ptr<Prepared> prepareForValues(const QString &sql) { return prepare(sql); }
    // Runs a prepared statement with one value per parameter, in the order of its parameters.
    virtual Result run(Prepared &statement, const QString &sql, const std::vector<QVariant> &values) = 0;
    // How long a writer waits for another connection's write lock (the embedded file only).
    virtual void setBusyTimeout(int milliseconds) { Q_UNUSED(milliseconds); }
    // Forgets every prepared statement (the tables they were planned on may have changed).
    virtual void forgetPrepared() noexcept {}

    // Our SQL names tables database.table; a backend may need another spelling.
    virtual QString translate(const QString &sql) const = 0;
    // A value as both backends store it: dates as ISO text (which sorts as the dates do), truth
    // values as 1 and 0, money as its exact text.
    static QVariant bindable(const QVariant &value);
    // The names a caller sees for the result columns the driver named `names`, in their order.
    virtual QStringList columnNames(const QString &sql, const QStringList &names) const
    {
        Q_UNUSED(sql);
        return names;
    }
    // A statement to run after `sql` succeeded, or nothing (the server numbers rows from a
    // sequence that an insert with explicit keys does not advance).
    virtual QString followUp(const QString &sql) const
    {
        Q_UNUSED(sql);
        return {};
    }
    virtual QString beginSql() const = 0;
    virtual QString nowSql() const = 0;

    // Schema. ensureSchema runs these inside one transaction, after lockSchema().
    virtual QStringList lockSchema() const = 0;
    virtual QString versionTable() const = 0;
    virtual Existing inspect(Connection &connection) const = 0;
    virtual QStringList createPrerequisites() const = 0;
    virtual QStringList createDatabase(const QString &database) const = 0;
    // How the backend names a table, spells a column type and declares a key it numbers.
    virtual QString tableName(const Table &table) const = 0;
    virtual QString columnType(Type type) const = 0;
    virtual QString identityColumn(const Column &column) const = 0;
    // A column the database numbers in the order rows are made, beside the table's own key: its
    // declaration, and what must follow the table's creation (`existingRows` false) or the
    // column's addition to a table that may hold rows (true).
    virtual QString creationOrderColumn(const Column &column) const = 0;
    virtual QStringList numberRows(const Table &table, const Column &column, bool existingRows) const = 0;
    virtual QString indexName(const Table &table, const Index &index) const;
    // What an index is made on: its columns, or for a prefix index what startsWith compares.
    virtual QString indexedColumns(const Index &index) const;
    // How an index orders a column from the largest value down with the empty ones last.
    virtual QString descendingEmptiesLast() const { return QStringLiteral("DESC NULLS LAST"); }
    // A condition that `column` begins with the text of `parameter` without regard to case, in
    // the form the backend finds through the column's prefix index. The parameter is bound to
    // prefixPattern(text).
    virtual QString startsWith(const QString &column, const QString &parameter) const = 0;
    // A condition that `column` holds the text of `parameter` without regard to case, in the form
    // the backend finds through the column's prefix index whatever the value.
    virtual QString equalsIgnoringCase(const QString &column, const QString &parameter) const = 0;
    QStringList createTable(const Table &table) const;
    QStringList addColumn(const Table &table, const Column &column) const;
    QString createIndex(const Table &table, const Index &index) const;
    // Statements that make the expression statistics and, on a table that may hold rows
    // (`existingRows`), gather them; none where the backend's planner keeps no such figures.
    virtual QStringList createStatistics(const Table &table, const ExpressionStatistics &statistics,
                                         bool existingRows) const
    {
        Q_UNUSED(table);
        Q_UNUSED(statistics);
        Q_UNUSED(existingRows);
        return {};
    }
    // A view is named as a table of its database is.
    virtual QString viewName(const View &view) const = 0;
    QString createView(const View &view) const;
    QString dropView(const View &view) const;
    // Statements that create or replace the function; none when `existing` holds it as it is.
    virtual QStringList createFunction(const SqlFunction &function, const Existing &existing) const = 0;

    // Shared by both: a default value as an SQL literal (a constant of ours, never input).
    static QString literal(const QVariant &value);
    QString columnSql(const Column &column) const;
    // Applies `plain` to the parts of `sql` outside quoted text, quoted names and comments. Quoted
    // text is '...' (a doubled quote inside), E'...' (backslash escapes too) and $tag$...$tag$;
    // comments are -- to the end of the line and /* */, which may nest.
    static QString mapUnquoted(const QString &sql, const std::function<QString(const QString &)> &plain);
    // Replaces each :name outside quoted text and comments with replace(":name"); casts (x::int)
    // stay.
    static QString replaceParameters(const QString &sql, const std::function<QString(const QString &)> &replace);
    // The statement's parameter names in order of first use.
    static QStringList parameterNames(const QString &sql);
};

} // namespace db
