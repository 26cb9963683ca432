#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace db {

class Arguments;
class Connection;
class Recordset;

enum class Type { Text, Integer, Money, Real, Date, DateTime, Blob };

struct Column
{
    QString name;
    Type type = Type::Text;
    int length = 0;            // text only; 0 is unbounded
    bool notNull = false;
    bool identity = false;     // an integer key the database numbers
    bool creationOrder = false; // numbered by the database in the order the rows are made
    QVariant defaultValue;     // a constant of the program's, never user input
    // A counter: the row's value gives the next number of something the program numbers
    // (a registration, a charge slip, a request line). Connection::takeCounter advances only
    // these, so every counter the program keeps is named in its schema.
    bool counter = false;
};

struct Index
{
    QStringList columns;
    bool unique = false;
    // One text column found by the start of its text without regard to case, through
    // Connection::startsWith: a plain index cannot serve that on every backend.
    bool prefix = false;
    // The first column (a date) in descending order with the rows without one last, as
    // ORDER BY column DESC NULLS LAST asks on every backend: a list of the newest rows first
    // reads its first page off the index instead of sorting the table.
    bool newestFirst = false;
};

// Figures the server's planner keeps of an expression over one table's columns, so that a
// condition on it (a view's computed column, such as a request line's cancelled flag) is
// estimated from the rows instead of guessed. The embedded file's planner has no use for them.
struct ExpressionStatistics
{
    QString name;              // unique in the table's database
    QString expression;        // over the table's own columns, written exactly as the views write it
};

// One table of one named database, described once and created on every backend.
struct Table
{
    QString database;          // radiology, build_file, patient_data, ...
    QString name;              // tbRadioSetup
    std::vector<Column> columns;
    QStringList primaryKey;
    std::vector<Index> indexes;
    std::vector<ExpressionStatistics> expressionStatistics;

    QString qualified() const { return database + QLatin1Char('.') + name; }
    const Column *column(const QString &name) const;

    // Builder, in the order the columns are written.
    Table &text(const QString &name, int length = 0);
    Table &integer(const QString &name);
    Table &money(const QString &name);
    Table &real(const QString &name);
    Table &date(const QString &name);
    Table &dateTime(const QString &name);
    Table &blob(const QString &name);
    Table &identity(const QString &name);                   // integer key numbered by the database
    Table &creationOrder(const QString &name);              // not a key: rows numbered as made
    Table &notNull();                                       // applies to the last column
    Table &defaultsTo(const QVariant &value);               // applies to the last column
    Table &counter();                                       // applies to the last column
    Table &key(const QStringList &columns);
    Table &index(const QStringList &columns, bool unique = false);
    Table &prefixIndex(const QString &column);
    Table &newestFirstIndex(const QStringList &columns);
    Table &statisticsOn(const QString &name, const QString &expression);
};

// A database function called inside a SELECT (radiology.fn_GetDoctorsName(...)). The body is one
// SELECT or expression over $1..$n, written once: it becomes an SQL function in its schema on
// PostgreSQL and a function registered on each connection on SQLite.
struct SqlFunction
{
    QString database;
    QString name;
    std::vector<Type> arguments;
    Type result = Type::Text;
    QString body;
    QString qualified() const { return database + QLatin1Char('.') + name; }
};

// A view: a name and one SELECT over the catalog's tables, in the portable SQL of every query
// (database.table names). Nothing writes to it. It is made after the tables and functions, and
// made again whenever the schema version rises, so its SELECT may read what a newer schema adds.
struct View
{
    QString database;
    QString name;
    QString select;
    QString qualified() const { return database + QLatin1Char('.') + name; }
};

// A stored procedure: positional arguments in, rows with named columns out. It runs on the
// caller's connection, so inside the caller's transaction.
using Procedure = std::function<Recordset(Connection &, const Arguments &)>;

// A step for a change that adding tables, columns and indexes cannot make.
struct Upgrade
{
    int toVersion;
    std::function<void(Connection &)> apply;
};

// Everything a database holds: tables, views, functions and procedures, and the schema version.
class Catalog
{
public:
    // Raise this whenever the schema changes, so an older program refuses a newer database.
    int version = 1;
    QStringList databases;

    Table &table(const QString &database, const QString &name);
    void function(SqlFunction f) { m_functions.push_back(std::move(f)); }
    void view(const QString &database, const QString &name, const QString &select);
    void procedure(const QString &qualifiedName, Procedure p);
    void upgrade(int toVersion, std::function<void(Connection &)> apply);

    const std::vector<Table> &tables() const { return m_tables; }
    const std::vector<SqlFunction> &functions() const { return m_functions; }
    const std::vector<View> &views() const { return m_views; }
    const std::vector<Upgrade> &upgrades() const { return m_upgrades; }
    // Accepts radiology.tbX, RADIOLOGY..tbX, radiology.dbo.tbX, in any case.
    const Table *findTable(const QString &name) const;
    const Procedure *findProcedure(const QString &name) const;
    // Every procedure's name as it was registered.
    QStringList procedureNames() const;

private:
    std::vector<Table> m_tables;
    std::vector<SqlFunction> m_functions;
    std::vector<View> m_views;
    std::vector<std::pair<QString, Procedure>> m_procedures;
    std::vector<Upgrade> m_upgrades;
};

} // namespace db
