#include "platform/db/Backend.h"
#include "platform/db/Connection.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace db {

namespace {

// The hospital's server. Each named database is a schema, so radiology.tbX is already the
// server's own spelling; text columns are citext, so text compares without regard to case as
// it does on the embedded file. Unquoted names fold to lower case on the server, which the
// layer undoes for result columns.
class PostgresBackend final : public Backend
{
public:
    QString driverName() const override { return QStringLiteral("QPSQL"); }

    void configure(QSqlDatabase &handle, const Settings &settings) const override
    {
        handle.setHostName(settings.host);
        handle.setPort(settings.port);
        handle.setDatabaseName(settings.database);
        handle.setUserName(settings.user);
        handle.setPassword(settings.password);
        // A workstation that cannot reach the server says so instead of hanging for minutes.
        QStringList options = settings.options.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        if (!settings.options.contains(QLatin1String("connect_timeout")))
            options << QStringLiteral("connect_timeout=15");
        if (!settings.options.contains(QLatin1String("application_name")))
            options << QStringLiteral("application_name=imaging-client");
        // The server's notices ("already exists, skipping") are not for the user's terminal.
        if (!settings.options.contains(QLatin1String("options")))
            options << QStringLiteral("options='-c client_min_messages=warning'");
        handle.setConnectOptions(options.join(QLatin1Char(';')));
        // Numeric columns arrive as exact text, so money never passes through a binary double.
        handle.setNumericalPrecisionPolicy(QSql::HighPrecision);
    }

    void prepare(Connection &connection, const Catalog &catalog) override
    {
        m_catalog = &catalog;
        // Some Qt versions set the session to UTC; the server's clock is read in the server's zone.
        connection.executeRaw(QStringLiteral("RESET TIME ZONE"));
    }

    QString translate(const QString &sql) const override;
    std::optional<QString> withValues(const QString &sql, const QHash<QString, QVariant> &values) const override;

    QVariant readable(const QVariant &value, QMetaType declared) const override
    {
        if (value.isNull())
            return value;
        // Integers, truth values and whole numbers come back as the embedded file gives them.
        switch (value.typeId()) {
        case QMetaType::ULongLong:
            return qint64(value.toULongLong());
        case QMetaType::Int:
            return qint64(value.toInt());
        case QMetaType::Bool:
            return qint64(value.toBool() ? 1 : 0);
        case QMetaType::QDateTime: {
            // A timestamp without zone is the wall-clock time it was written with (some Qt
            // versions read it as UTC). Each local date-time costs a look at the system's zone.
            const QDateTime dt = value.toDateTime();
            return dt.timeSpec() == Qt::LocalTime ? value : QVariant(QDateTime(dt.date(), dt.time()));
        }
        case QMetaType::QString:
            if (declared.id() == QMetaType::Double)
                return exactNumber(value.toString());
            return value;
        default:
            return value;
        }
    }

    QString columnName(const QString &sql, const QString &name) const override;
    QString followUp(const QString &sql) const override;

    QString beginSql() const override { return QStringLiteral("BEGIN"); }
    QString nowSql() const override { return QStringLiteral("SELECT LOCALTIMESTAMP(3) AS now"); }

    Error::Kind classify(const QSqlError &error) const override
    {
        const QString state = error.nativeErrorCode();
        // A statement the server answered always has a state; none means no answer came.
        if (state.isEmpty() || state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P")))
            return Error::Kind::ConnectionLost;
        if (state == QLatin1String("40001") || state == QLatin1String("40P01") || state == QLatin1String("55P03"))
            return Error::Kind::Serialization;
        if (state.startsWith(QLatin1String("23")))
            return Error::Kind::Constraint;
        return Error::Kind::Sql;
    }

    // Schema.
    QStringList lockSchema() const override
    {
        // Workstations starting at once against a new or older database change it one at a time.
        return {QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('imaging-client schema'))")};
    }
    QString versionTable() const override { return QStringLiteral("public.schema_info"); }
    QStringList createPrerequisites() const override
    {
        return {QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext WITH SCHEMA public")};
    }
    Existing inspect(Connection &connection) const override;

    QStringList createDatabase(const QString &database) const override
    {
        return {QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(database)};
    }

    QString tableName(const Table &t) const override { return t.qualified(); }

    static QString typeSql(Type type)
    {
        switch (type) {
        case Type::Text: return QStringLiteral("public.citext");
        case Type::Integer: return QStringLiteral("bigint");
        case Type::Money: return QStringLiteral("numeric(19,4)");
        case Type::Real: return QStringLiteral("double precision");
        case Type::Date: return QStringLiteral("date");
        case Type::DateTime: return QStringLiteral("timestamp(3)");
        case Type::Blob: return QStringLiteral("bytea");
        }
        return {};
    }
    QString columnType(Type type) const override { return typeSql(type); }

    QString identityColumn(const Column &c) const override
    {
        return c.name + QStringLiteral(" bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
    }

    QString indexName(const Table &table, const Index &index) const override
    {
        // The server cuts names at 63 bytes; a long name keeps a hash of the whole, so two long
        // names stay apart and the name found in the database is the name asked for.
        const QString name = Backend::indexName(table, index);
        if (name.toUtf8().size() <= 63)
            return name;
        const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5).toHex().left(8);
        return name.left(54) + QLatin1Char('_') + QString::fromLatin1(hash);
    }

    // A function's arguments and result take no precision.
    static QString functionType(Type type)
    {
        return type == Type::DateTime ? QStringLiteral("timestamp") : typeSql(type);
    }

    static QString functionBody(const SqlFunction &f)
    {
        const QString body = f.body.trimmed();
        return body.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) ? body : QStringLiteral("SELECT ") + body;
    }

    QStringList createFunction(const SqlFunction &f, const Existing &existing) const override
    {
        const QString body = functionBody(f);
        if (existing.functions.value(f.qualified().toLower()) == body)
            return {};
        QStringList arguments;
        for (const Type t : f.arguments)
            arguments << functionType(t);
        return {QStringLiteral("CREATE OR REPLACE FUNCTION %1(%2) RETURNS %3 LANGUAGE sql STABLE AS $body$%4$body$")
                    .arg(f.qualified(), arguments.join(QStringLiteral(", ")), functionType(f.result), body)};
    }

private:
    // "12.1000" -> "12.1" as exact text, "-3.0000" -> -3 as an integer: what the embedded file
    // gives for the same value, without a binary double in between.
    static QVariant exactNumber(QString text)
    {
        if (text.contains(QLatin1Char('.'))) {
            while (text.endsWith(QLatin1Char('0')))
                text.chop(1);
            if (text.endsWith(QLatin1Char('.')))
                text.chop(1);
        }
        bool whole = false;
        const qint64 n = text.toLongLong(&whole);
        return whole ? QVariant(n) : QVariant(text);
    }

    const Catalog *m_catalog = nullptr;
};

// The server takes radiology.tbX as it is; only the dbo between database and table goes.
QString PostgresBackend::translate(const QString &sql) const
{
    static const QRegularExpression dbo(QStringLiteral("\\b([A-Za-z_]\\w*)\\s*\\.\\s*dbo\\s*\\.\\s*(?=[A-Za-z_])"),
                                        QRegularExpression::CaseInsensitiveOption);
    return mapUnquoted(sql, [](const QString &plain) {
        QString out = plain;
        out.replace(dbo, QStringLiteral("\\1."));
        return out;
    });
}

// Qt's driver has no parameters on the wire either: it prepares the statement and sends the
// values as quoted literals (EXECUTE s('x', 7)). Sending them in the statement itself instead, as
// literals of no type yet, lets the server read each one as its context needs, as the embedded
// file does: the same :code in ":code IS NULL OR Code = :code" (a prepared statement finds no one
// type for it), a number compared with a text column, a text given for a date. Every value is
// quoted and escaped here, in one place; the caller still only binds.
std::optional<QString> PostgresBackend::withValues(const QString &sql, const QHash<QString, QVariant> &values) const
{
    return replaceParameters(sql, [this, &values](const QString &name) {
        const QVariant value = bindable(values.value(name));
        if (value.isNull())
            return QStringLiteral("NULL");
        if (value.typeId() == QMetaType::QByteArray)
            return QStringLiteral("decode('%1', 'hex')").arg(QString::fromLatin1(value.toByteArray().toHex()));
        QString text = value.toString();
        if (text.contains(QChar(0)))
            throw Error(Error::Kind::Sql, QStringLiteral("The value of %1 holds a NUL character, which the server cannot store.").arg(name));
        // An E'' literal reads the same whatever the server's standard_conforming_strings says.
        text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        text.replace(QLatin1Char('\''), QLatin1String("''"));
        return QStringLiteral("E'") + text + QLatin1Char('\'');
    });
}

// The server names an unquoted column in lower case: the caller gets the spelling the
// statement used (SELECT ExamCode, COUNT(*) AS Notes), else the catalog's (SELECT *).
QString PostgresBackend::columnName(const QString &sql, const QString &name) const
{
    if (name != name.toLower())
        return name;
    const QString escaped = QRegularExpression::escape(name);
    const QRegularExpression alias(QStringLiteral("\\bAS\\s+(%1)(?!\\w)").arg(escaped), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression word(QStringLiteral("(?<![\\w$])%1(?!\\w)").arg(escaped),
                                  QRegularExpression::CaseInsensitiveOption);
    for (const QRegularExpression *pattern : {&alias, &word}) {
        QString found;
        mapUnquoted(sql, [&](const QString &plain) {
            const QRegularExpressionMatch m = pattern->match(plain);
            if (found.isEmpty() && m.hasMatch())
                found = m.captured(pattern == &alias ? 1 : 0);
            return QString();
        });
        if (!found.isEmpty())
            return found;
    }
    if (m_catalog)
        for (const Table &t : m_catalog->tables())
            if (const Column *c = t.column(name))
                return c->name;
    return name;
}

// An insert that gives the identity column its value leaves the table's sequence behind, and
// the next insert without one would repeat a key. The embedded file numbers after the highest
// key; here the sequence is moved up to the highest key after such an insert.
QString PostgresBackend::followUp(const QString &sql) const
{
    if (!m_catalog)
        return {};
    static const QRegularExpression insert(
        QStringLiteral("^\\s*INSERT\\s+INTO\\s+([A-Za-z_]\\w*\\s*\\.\\s*[A-Za-z_]\\w*)\\s*(\\(([^)]*)\\))?"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = insert.match(sql);
    if (!m.hasMatch())
        return {};
    const Table *t = m_catalog->findTable(m.captured(1).remove(QLatin1Char(' ')));
    if (!t)
        return {};
    const Column *identity = nullptr;
    for (const Column &c : t->columns)
        if (c.identity)
            identity = &c;
    if (!identity)
        return {};
    if (m.capturedLength(2) > 0) {
        bool named = false;
        for (const QString &column : m.captured(3).split(QLatin1Char(',')))
            named = named || column.trimmed().compare(identity->name, Qt::CaseInsensitive) == 0;
        if (!named)
            return {};
    }
    const QString sequence = QStringLiteral("pg_get_serial_sequence('%1', '%2')").arg(t->qualified().toLower(), identity->name.toLower());
    return QStringLiteral("SELECT setval(%1, top.n) FROM (SELECT MAX(%2) AS n FROM %3) top "
                          "WHERE top.n > COALESCE((SELECT last_value FROM pg_sequences "
                          "WHERE schemaname || '.' || sequencename = %1 AND last_value IS NOT NULL), 0)")
        .arg(sequence, identity->name, t->qualified());
}

Existing PostgresBackend::inspect(Connection &connection) const
{
    Existing e;
    e.prerequisites = !connection.queryRaw(QStringLiteral("SELECT 1 AS found FROM pg_extension WHERE extname = 'citext'")).empty();
    const QString ours = QStringLiteral("n.nspname NOT IN ('pg_catalog', 'information_schema') AND n.nspname NOT LIKE 'pg\\_%'");

    const Recordset schemas = connection.queryRaw(QStringLiteral("SELECT n.nspname AS name FROM pg_namespace n WHERE ") + ours);
    for (int r = 0; r < schemas.count(); ++r)
        e.databases.insert(schemas.text(r, QStringLiteral("name")).toLower());

    const Recordset relations = connection.queryRaw(
        QStringLiteral("SELECT n.nspname AS db, c.relname AS name, c.relkind AS kind, a.attname AS col FROM pg_class c "
                       "JOIN pg_namespace n ON n.oid = c.relnamespace "
                       "LEFT JOIN pg_attribute a ON a.attrelid = c.oid AND c.relkind IN ('r', 'p') "
                       "AND a.attnum > 0 AND NOT a.attisdropped "
                       "WHERE c.relkind IN ('r', 'p', 'i') AND ") + ours);
    for (int r = 0; r < relations.count(); ++r) {
        const QString name = relations.text(r, QStringLiteral("name")).toLower();
        if (relations.text(r, QStringLiteral("kind")) == QLatin1String("i")) {
            e.indexes.insert(name);
            continue;
        }
        const QString key = relations.text(r, QStringLiteral("db")).toLower() + QLatin1Char('.') + name;
        if (key == QLatin1String("public.schema_info"))
            e.versionTable = true;
        e.columns[key].insert(relations.text(r, QStringLiteral("col")).toLower());
    }

    const Recordset functions = connection.queryRaw(
        QStringLiteral("SELECT n.nspname AS db, p.proname AS name, p.prosrc AS body FROM pg_proc p "
                       "JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname <> 'public' AND ") + ours);
    for (int r = 0; r < functions.count(); ++r)
        e.functions.insert(functions.text(r, QStringLiteral("db")).toLower() + QLatin1Char('.')
                               + functions.text(r, QStringLiteral("name")).toLower(),
                           functions.text(r, QStringLiteral("body")));
    return e;
}

} // namespace

std::unique_ptr<Backend> makePostgresBackend()
{
    return std::make_unique<PostgresBackend>();
}

} // namespace db
