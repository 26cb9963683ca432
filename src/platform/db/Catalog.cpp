/*
 * Collects the description of the schema and looks tables and procedures up by name. Table's
 * methods return the table itself so that declarations can be chained, and the Catalog methods
 * append in the order they are called. Lookups ignore case, walk the lists from the front and
 * return the first match or null.
 */
#include "platform/db/Catalog.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

namespace db {

const Column *Table::column(const QString &n) const
{
    for (const Column &c : columns)
        if (c.name.compare(n, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

static Table &add(Table &t, const QString &name, Type type, int length = 0)
{
    Column c;
    c.name = name;
    c.type = type;
    c.length = length;
    t.columns.push_back(c);
    return t;
}

Table &Table::text(const QString &n, int length) { return add(*this, n, Type::Text, length); }
Table &Table::integer(const QString &n) { return add(*this, n, Type::Integer); }
Table &Table::money(const QString &n) { return add(*this, n, Type::Money); }
Table &Table::real(const QString &n) { return add(*this, n, Type::Real); }
Table &Table::date(const QString &n) { return add(*this, n, Type::Date); }
Table &Table::dateTime(const QString &n) { return add(*this, n, Type::DateTime); }
Table &Table::blob(const QString &n) { return add(*this, n, Type::Blob); }

// Also makes this column the whole primary key, replacing one set earlier; a later key() call
// would replace it in turn.
Table &Table::identity(const QString &n)
{
    add(*this, n, Type::Integer);
    columns.back().identity = true;
    columns.back().notNull = true;
    primaryKey = {n};
    return *this;
}

Table &Table::creationOrder(const QString &n)
{
    add(*this, n, Type::Integer);
    columns.back().creationOrder = true;
    return *this;
}

// Like defaultsTo and counter, this changes the column added last, so it must directly follow that
// column's declaration. On a table without columns there is nothing for back() to refer to.
Table &Table::notNull()
{
    columns.back().notNull = true;
    return *this;
}

Table &Table::defaultsTo(const QVariant &value)
{
    columns.back().defaultValue = value;
    return *this;
}

Table &Table::counter()
{
    columns.back().counter = true;
    return *this;
}

Table &Table::key(const QStringList &cols)
{
    primaryKey = cols;
    return *this;
}

Table &Table::index(const QStringList &cols, bool unique)
{
    indexes.push_back(Index{cols, unique, false, false});
    return *this;
}

Table &Table::prefixIndex(const QString &column)
{
    indexes.push_back(Index{{column}, false, true, false});
    return *this;
}

Table &Table::newestFirstIndex(const QStringList &cols)
{
    indexes.push_back(Index{cols, false, false, true});
    return *this;
}

// The name is stored in lower case, the form in which Existing lists the statistics a database
// already has.
Table &Table::statisticsOn(const QString &name, const QString &expression)
{
    expressionStatistics.push_back(ExpressionStatistics{name.toLower(), expression});
    return *this;
}

// "RADIOLOGY..tbX", "radiology.dbo.tbX", "radiology.tbX" -> {"radiology", "tbX"}.
static std::pair<QString, QString> splitName(const QString &name)
{
    QStringList parts = name.trimmed().split(QLatin1Char('.'));
    parts.removeAll(QString());
    if (parts.size() == 3 && parts[1].compare(QLatin1String("dbo"), Qt::CaseInsensitive) == 0)
        parts.removeAt(1);
    // A bare "tbX" or a name with too many parts gives two empty strings, which findTable takes as
    // not found. The parts keep their case, so callers compare them without regard to it.
    if (parts.size() != 2)
        return {};
    return {parts[0], parts[1]};
}

// The database is listed once however its case varies and is stored in lower case, while the table
// name keeps its spelling. Declaring the same table twice adds a second entry, and findTable would
// go on returning the first.
Table &Catalog::table(const QString &database, const QString &name)
{
    if (!databases.contains(database, Qt::CaseInsensitive))
        databases << database.toLower();
    m_tables.push_back(Table{database.toLower(), name, {}, {}, {}, {}});
    return m_tables.back();
}

void Catalog::view(const QString &database, const QString &name, const QString &select)
{
    if (!databases.contains(database, Qt::CaseInsensitive))
        databases << database.toLower();
    m_views.push_back(View{database.toLower(), name, select});
}

void Catalog::procedure(const QString &qualifiedName, Procedure p)
{
    m_procedures.emplace_back(qualifiedName, std::move(p));
}

void Catalog::upgrade(int toVersion, std::function<void(Connection &)> apply)
{
    m_upgrades.push_back(Upgrade{toVersion, std::move(apply)});
}

// The static is made on the first call and lives until the program ends, so the reference may be
// kept.
const Catalog &Catalog::empty()
{
    static const Catalog none;
    return none;
}

// Call this after the tables are declared, because it marks only the columns that exist by then. A
// text column counts as a name when its length is 0 or above LongestCode and holdsName agrees;
// shorter ones are left out as codes. The single = in the condition is meant: it stores the flag
// and tests it.
void Catalog::names(const QStringList &labels)
{
    for (const QString &label : labels)
        m_nameLabels.insert(label.toLower());
    for (Table &t : m_tables)
        for (Column &c : t.columns)
            if ((c.isName = c.type == Type::Text && (c.length == 0 || c.length > LongestCode) && holdsName(c.name)))
                m_nameColumns.insert(c.name.toLower());
}

const Table *Catalog::findTable(const QString &name) const
{
    const auto [database, table] = splitName(name);
    if (database.isEmpty())
        return nullptr;
    for (const Table &t : m_tables)
        if (t.database.compare(database, Qt::CaseInsensitive) == 0 && t.name.compare(table, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QStringList Catalog::procedureNames() const
{
    QStringList names;
    for (const auto &entry : m_procedures)
        names << entry.first;
    return names;
}

// Both names are split before comparing, so "RADIOLOGY..prX" finds a procedure registered as
// "radiology.dbo.prX".
const Procedure *Catalog::findProcedure(const QString &name) const
{
    const auto [database, proc] = splitName(name);
    for (const auto &[registered, p] : m_procedures) {
        const auto [rdb, rproc] = splitName(registered);
        if (rdb.compare(database, Qt::CaseInsensitive) == 0 && rproc.compare(proc, Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}

} // namespace db
