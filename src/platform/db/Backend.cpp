/*
 * Builds the SQL that both backends share and scans statements for the parts that may be
 * rewritten. The schema methods assemble their text from the virtual pieces a backend supplies,
 * such as its table names and column types. The scanning methods stack up: skipQuoted finds quoted
 * text and comments, mapUnquoted passes on what lies between them, and replaceParameters and
 * parameterNames work on those plain pieces.
 */
#include "platform/db/Backend.h"
#include "platform/types/Money.h"

#include <QDateTime>

namespace db {

std::unique_ptr<Backend> makeSqliteBackend();
std::unique_ptr<Backend> makePostgresBackend();

// Any kind other than Postgres gets the embedded SQLite backend.
std::unique_ptr<Backend> Backend::make(Settings::Backend kind)
{
    return kind == Settings::Backend::Postgres ? makePostgresBackend() : makeSqliteBackend();
}

// Only whole numbers, doubles and truth values are written bare. Everything else becomes quoted
// text with its apostrophes doubled, so O'Brien is written 'O''Brien'.
QString Backend::literal(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default: {
        QString s = value.toString();
        s.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + s + QLatin1Char('\'');
    }
    }
}

// An invalid date or time becomes a null of text type, not an empty string. Milliseconds are
// written only when they are not zero; the shorter text sorts before longer ones of the same
// second, so text order remains time order.
QVariant Backend::bindable(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!dt.isValid())
            return QVariant(QMetaType::fromType<QString>());
        return dt.time().msec() ? dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                                : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        return d.isValid() ? QVariant(d.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant(QMetaType::fromType<QString>());
    }
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    default:
        if (value.metaType() == QMetaType::fromType<Money>())
            return value.value<Money>().toDbText();
        return value;
    }
}

// The suffix keeps a prefix or newest-first index apart from a plain one on the same columns: a
// prefix index on radiology.tbX's Code is ix_radiology_tbx_code_prefix. Lower case matches how
// Existing lists names.
QString Backend::indexName(const Table &table, const Index &index) const
{
    const QString name = QStringLiteral("ix_%1_%2_%3").arg(table.database, table.name, index.columns.join(QLatin1Char('_')));
    const QString kind = index.prefix ? QStringLiteral("_prefix") : index.newestFirst ? QStringLiteral("_newest") : QString();
    return (name + kind).toLower();
}

QString Backend::indexedColumns(const Index &index) const
{
    QStringList columns = index.columns;
    // Only the leading column is turned round; the columns after it keep the default order.
    if (index.newestFirst && !columns.isEmpty())
        columns.first() += QLatin1Char(' ') + descendingEmptiesLast();
    return columns.join(QStringLiteral(", "));
}

QString Backend::columnSql(const Column &c) const
{
    // For these two kinds the backend writes the whole declaration, so a NOT NULL or default set
    // on the column is not added here.
    if (c.identity)
        return identityColumn(c);
    if (c.creationOrder)
        return creationOrderColumn(c);
    QString sql = c.name + QLatin1Char(' ') + columnType(c.type);
    if (c.notNull)
        sql += QStringLiteral(" NOT NULL");
    if (c.defaultValue.isValid())
        sql += QStringLiteral(" DEFAULT ") + literal(c.defaultValue);
    return sql;
}

QStringList Backend::createTable(const Table &t) const
{
    QStringList parts;
    bool identity = false;
    for (const Column &c : t.columns) {
        parts << columnSql(c);
        identity = identity || c.identity;
    }
    // A table with an identity column gets no separate key clause, because the backend's
    // identityColumn already declares the key.
    if (!t.primaryKey.isEmpty() && !identity)
        parts << QStringLiteral("PRIMARY KEY (%1)").arg(t.primaryKey.join(QStringLiteral(", ")));
    QStringList sql{QStringLiteral("CREATE TABLE %1 (%2)").arg(tableName(t), parts.join(QStringLiteral(", ")))};
    // The numbering statements come after CREATE TABLE in the list, since they need the table to
    // exist; callers must run the list in order.
    for (const Column &c : t.columns)
        if (c.creationOrder)
            sql << numberRows(t, c, false);
    return sql;
}

QStringList Backend::addColumn(const Table &t, const Column &c) const
{
    // Neither backend can add a NOT NULL column without a default to a table that has rows.
    Column added = c;
    // Only the copy is loosened, so a column added this way accepts NULL although the catalog
    // still marks it as NOT NULL.
    if (added.notNull && !added.defaultValue.isValid())
        added.notNull = false;
    QStringList sql{QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(tableName(t), columnSql(added))};
    if (c.creationOrder)
        sql << numberRows(t, c, true);
    return sql;
}

QString Backend::createIndex(const Table &t, const Index &i) const
{
    return QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
        .arg(i.unique ? QStringLiteral("UNIQUE ") : QString(), indexName(t, i), tableName(t), indexedColumns(i));
}

QString Backend::createView(const View &v) const
{
    return QStringLiteral("CREATE VIEW %1 AS %2").arg(viewName(v), translate(v.select));
}

QString Backend::dropView(const View &v) const
{
    return QStringLiteral("DROP VIEW IF EXISTS %1").arg(viewName(v));
}

static bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Where the quoted text, quoted name or comment that starts at `i` ends (one past it), or `i`
// when none starts there. An unterminated one runs to the end of the statement.
static qsizetype skipQuoted(const QString &sql, qsizetype i)
{
    const qsizetype n = sql.size();
    const QChar c = sql[i];
    // An E or $ that directly follows a name character or a $ belongs to that name and opens
    // nothing: the last letter of a name ending in E does not start an escape text.
    const auto previousIsName = [&] {
        return i > 0 && (isNameChar(sql[i - 1]) || sql[i - 1] == QLatin1Char('$'));
    };
    if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
        // The line break itself is not part of the comment, so it stays in the plain text that
        // follows.
        const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
        return end < 0 ? n : end;
    }
    if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
        int depth = 0;
        qsizetype j = i;
        while (j < n) {
            if (sql[j] == QLatin1Char('/') && j + 1 < n && sql[j + 1] == QLatin1Char('*')) {
                ++depth;
                j += 2;
            } else if (sql[j] == QLatin1Char('*') && j + 1 < n && sql[j + 1] == QLatin1Char('/')) {
                j += 2;
                if (--depth == 0)
                    return j;
            } else {
                ++j;
            }
        }
        return n;
    }
    // E'...' reads a backslash as an escape, so E'\'' is one quote and the text goes on.
    const bool escaped = (c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < n && sql[i + 1] == QLatin1Char('\'')
                         && !previousIsName();
    if (c == QLatin1Char('\'') || c == QLatin1Char('"') || escaped) {
        const QChar mark = escaped ? QLatin1Char('\'') : c;
        qsizetype j = escaped ? i + 2 : i + 1;
        while (j < n) {
            if (escaped && sql[j] == QLatin1Char('\\')) {
                // The character after a backslash is skipped unread. This may step past the end,
                // which simply ends the loop as an unterminated text.
                j += 2;
                continue;
            }
            if (sql[j] == mark) {
                // A doubled quote inside quoted text is the quote itself, not the end.
                if (j + 1 < n && sql[j + 1] == mark) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    }
    if (c == QLatin1Char('$') && !previousIsName()) {
        // $tag$ ... $tag$, the tag empty or a name; $1 is a parameter, not a quote.
        qsizetype j = i + 1;
        if (j < n && (sql[j].isLetter() || sql[j] == QLatin1Char('_')))
            while (j < n && isNameChar(sql[j]))
                ++j;
        if (j >= n || sql[j] != QLatin1Char('$'))
            return i;
        const QString tag = sql.mid(i, j - i + 1);
        // The search starts behind the opening tag, so the tag cannot match itself, and only the
        // identical tag closes the text.
        const qsizetype close = sql.indexOf(tag, j + 1);
        return close < 0 ? n : close + tag.size();
    }
    return i;
}

// `from` marks where the current plain piece began and `i` scans ahead. For a = 'x' AND b, `plain`
// receives "a = " and " AND b", and 'x' is copied unchanged. A piece can be empty, for instance
// when the statement starts with a quote, so `plain` must accept that.
QString Backend::mapUnquoted(const QString &sql, const std::function<QString(const QString &)> &plain)
{
    QString out;
    out.reserve(sql.size() + 16);
    qsizetype from = 0;
    qsizetype i = 0;
    while (i < sql.size()) {
        const qsizetype end = skipQuoted(sql, i);
        if (end == i) {
            ++i;
            continue;
        }
        out += plain(sql.mid(from, i - from));
        out += QStringView(sql).mid(i, end - i);
        from = i = end;
    }
    out += plain(sql.mid(from));
    return out;
}

QString Backend::replaceParameters(const QString &sql, const std::function<QString(const QString &)> &replace)
{
    return mapUnquoted(sql, [&replace](const QString &plain) {
        QString out;
        out.reserve(plain.size());
        qsizetype i = 0;
        while (i < plain.size()) {
            const QChar c = plain[i];
            // In x::int the first colon is followed by no letter and the second is preceded by a
            // colon, so neither starts a parameter. A colon after a name character, as in a:b, or
            // before a digit, as in 12:30, is left alone too.
            const bool starts = c == QLatin1Char(':') && i + 1 < plain.size()
                                && (plain[i + 1].isLetter() || plain[i + 1] == QLatin1Char('_'))
                                && (i == 0 || (plain[i - 1] != QLatin1Char(':') && !isNameChar(plain[i - 1])));
            if (!starts) {
                out += c;
                ++i;
                continue;
            }
            qsizetype end = i + 1;
            while (end < plain.size() && isNameChar(plain[end]))
                ++end;
            out += replace(plain.mid(i, end - i));
            i = end;
        }
        return out;
    });
}

// Uses replaceParameters only to visit the names and drops the text it returns. Names keep their
// colon and are compared by case: ":a, :b, :a" gives :a and :b, while :A would be a third.
QStringList Backend::parameterNames(const QString &sql)
{
    QStringList names;
    replaceParameters(sql, [&names](const QString &name) {
        if (!names.contains(name))
            names << name;
        return name;
    });
    return names;
}

} // namespace db
