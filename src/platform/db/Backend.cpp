#include "platform/db/Backend.h"
#include "platform/types/Money.h"

#include <QDateTime>

namespace db {

std::unique_ptr<Backend> makeSqliteBackend();
std::unique_ptr<Backend> makePostgresBackend();

std::unique_ptr<Backend> Backend::make(Settings::Backend kind)
{
    return kind == Settings::Backend::Postgres ? makePostgresBackend() : makeSqliteBackend();
}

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

QString Backend::indexName(const Table &table, const Index &index) const
{
    return QStringLiteral("ix_%1_%2_%3").arg(table.database, table.name, index.columns.join(QLatin1Char('_'))).toLower();
}

QString Backend::columnSql(const Column &c) const
{
    if (c.identity)
        return identityColumn(c);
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
    if (!t.primaryKey.isEmpty() && !identity)
        parts << QStringLiteral("PRIMARY KEY (%1)").arg(t.primaryKey.join(QStringLiteral(", ")));
    return {QStringLiteral("CREATE TABLE %1 (%2)").arg(tableName(t), parts.join(QStringLiteral(", ")))};
}

QString Backend::addColumn(const Table &t, const Column &c) const
{
    // Neither backend can add a NOT NULL column without a default to a table that has rows.
    Column added = c;
    if (added.notNull && !added.defaultValue.isValid())
        added.notNull = false;
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(tableName(t), columnSql(added));
}

QString Backend::createIndex(const Table &t, const Index &i) const
{
    return QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
        .arg(i.unique ? QStringLiteral("UNIQUE ") : QString(), indexName(t, i), tableName(t),
             i.columns.join(QStringLiteral(", ")));
}

QString Backend::mapUnquoted(const QString &sql, const std::function<QString(const QString &)> &plain)
{
    QString out;
    out.reserve(sql.size() + 16);
    qsizetype i = 0;
    while (i < sql.size()) {
        qsizetype quote = i;
        while (quote < sql.size() && sql[quote] != QLatin1Char('\'') && sql[quote] != QLatin1Char('"'))
            ++quote;
        out += plain(sql.mid(i, quote - i));
        if (quote >= sql.size())
            break;
        // A doubled quote inside quoted text is the quote itself, not the end.
        const QChar mark = sql[quote];
        qsizetype end = quote + 1;
        while (end < sql.size()) {
            if (sql[end] == mark) {
                if (end + 1 < sql.size() && sql[end + 1] == mark) {
                    end += 2;
                    continue;
                }
                break;
            }
            ++end;
        }
        out += sql.mid(quote, end - quote + 1);
        i = end + 1;
    }
    return out;
}

static bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

QString Backend::replaceParameters(const QString &sql, const std::function<QString(const QString &)> &replace)
{
    return mapUnquoted(sql, [&replace](const QString &plain) {
        QString out;
        out.reserve(plain.size());
        qsizetype i = 0;
        while (i < plain.size()) {
            const QChar c = plain[i];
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
