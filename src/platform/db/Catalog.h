#pragma once
#include <QSet>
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
    // A person's or a company's name (Catalog::names): kept with every apostrophe a backtick,
    // as names::stored makes it. The connection writes it so and reads it back as typed.
    bool isName = false;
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
    // A catalog of nothing, for a connection that only runs statements of its own (an
    // administrator's, a probe's): a connection keeps the catalog it is given.
    static const Catalog &empty();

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

    // The labels of the texts that hold a person's or a company's name: a table's columns and
    // the names a view, a function or a query gives a value (PatientName, DoctorName). Declared
    // once, after the tables: every text column so labelled that is longer than a code (a flag
    // or a doctor's code may share a label) becomes a name column (Column::name).
    void names(const QStringList &labels);
    // A result column so labelled holds a name: the connection gives its values as typed.
    bool holdsName(const QString &label) const { return m_nameLabels.contains(label.toLower()); }
    // A table column so labelled is a name column of its table.
    bool isNameColumn(const QString &label) const { return m_nameColumns.contains(label.toLower()); }
    bool hasNameColumns() const { return !m_nameColumns.isEmpty(); }
    // The longest a code is kept; a text column longer than this can hold a name.
    static constexpr int LongestCode = 20;

private:
    std::vector<Table> m_tables;
    std::vector<SqlFunction> m_functions;
    std::vector<View> m_views;
    std::vector<std::pair<QString, Procedure>> m_procedures;
    std::vector<Upgrade> m_upgrades;
    QSet<QString> m_nameLabels;                 // lower case
    QSet<QString> m_nameColumns;                // the labels of the name columns, lower case
};

} // namespace db
