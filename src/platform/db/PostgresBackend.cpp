#include "platform/db/Backend.h"
#include "platform/db/Connection.h"

#include "platform/db/DateText.h"
#include "platform/db/TextCheck.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <libpq-fe.h>

#include <cstring>
#include <functional>

namespace db {

namespace {

// The hospital's server. Each named database is a schema, so radiology.tbX is already the
// server's own spelling; text columns are citext, so text compares without regard to case as
// it does on the embedded file. Unquoted names fold to lower case on the server, which the
// layer undoes for result columns.
class PostgresBackend final : public Backend
{
public:
    ~PostgresBackend() override { close(); }

    void open(const Settings &settings) override;
    void close() noexcept override
    {
        if (m_conn) {
            PQfinish(m_conn);
            m_conn = nullptr;
        }
    }
    bool lost() override;

    void setUp(Connection &connection, const Catalog &catalog) override
    {
        m_catalog = &catalog;
        // The server's clock is read in the server's zone.
        connection.executeRaw(QStringLiteral("RESET TIME ZONE"));
    }

    std::unique_ptr<Prepared> prepare(const QString &sql) override;
    std::unique_ptr<Prepared> prepareForValues(const QString &sql) override;
    Result run(Prepared &statement, const QString &sql, const std::vector<QVariant> &values) override;
    void forgetPrepared() noexcept override
    {
        if (m_conn && PQstatus(m_conn) == CONNECTION_OK && PQtransactionStatus(m_conn) != PQTRANS_INERROR)
            PQclear(PQexec(m_conn, "DEALLOCATE ALL"));
    }

    QString translate(const QString &sql) const override;
    QStringList columnNames(const QString &sql, const QStringList &names) const override;
    QString columnName(const QString &sql, const QString &name, const QHash<QString, QString> &aliases,
                       const QHash<QString, QString> &words) const;
    QString followUp(const QString &sql) const override;

    QString beginSql() const override { return QStringLiteral("BEGIN"); }
    QString nowSql() const override { return QStringLiteral("SELECT LOCALTIMESTAMP(3) AS now"); }

    static Error::Kind classify(const QString &state)
    {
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
    QString viewName(const View &v) const override { return v.qualified(); }
    // The planner matches a condition to the statistics by the expression's form, so the figures
    // serve only a condition written as the expression is. They are gathered at once on a table
    // that may hold rows: the server's own gathering may not come round to a big table for days.
    QStringList createStatistics(const Table &t, const ExpressionStatistics &s, bool existingRows) const override
    {
        QStringList sql{QStringLiteral("CREATE STATISTICS IF NOT EXISTS %1.%2 ON (%3) FROM %4")
                            .arg(t.database, s.name, s.expression, tableName(t))};
        if (existingRows)
            sql << QStringLiteral("ANALYZE %1").arg(tableName(t));
        return sql;
    }
    // A LIKE on citext uses no b-tree index: the prefix is compared in lower case against an
    // index of the lower-case text in the byte order that LIKE's prefix needs.
    QString indexedColumns(const Index &index) const override
    {
        if (!index.prefix)
            return Backend::indexedColumns(index);
        return QStringLiteral("(lower(%1::text)) text_pattern_ops").arg(index.columns.value(0));
    }
    QString startsWith(const QString &column, const QString &parameter) const override
    {
        return QStringLiteral("lower(%1::text) LIKE lower(%2::text) ESCAPE '\\'").arg(column, parameter);
    }
    QString equalsIgnoringCase(const QString &column, const QString &parameter) const override
    {
        return QStringLiteral("lower(%1::text) = lower(%2::text)").arg(column, parameter);
    }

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

    // Adding an identity column numbers the rows already there, then each new row in turn.
    QString creationOrderColumn(const Column &c) const override
    {
        return c.name + QStringLiteral(" bigint GENERATED BY DEFAULT AS IDENTITY");
    }

    QStringList numberRows(const Table &, const Column &, bool) const override { return {}; }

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
    struct Statement;
    [[noreturn]] void fail(const PGresult *result, const QString &sql) const;
    Result read(const PGresult *result) const;
    // The statement with its parameters numbered as the server takes them ($1, $2, ...).
    static std::unique_ptr<Statement> numbered(const QString &sql);
    PGresult *exec(const Statement &st, const QString &sql, const std::vector<QVariant> &values);
    // Runs `attempt`; inside a transaction on a savepoint, taken back when `refused` says so, so a
    // refusal the caller answers itself does not fail the caller's transaction.
    PGresult *onSavepoint(const std::function<PGresult *()> &attempt, const std::function<bool(const PGresult *)> &refused);
    QString withValues(const QString &sql, const QStringList &names, const std::vector<QVariant> &values) const;

    // "12.1000" -> "12.1" as exact text, "-3.0000" -> -3 as an integer: what the embedded file
    // gives for the same value, without a binary double in between.
    const Catalog *m_catalog = nullptr;
    PGconn *m_conn = nullptr;
    quint64 m_statements = 0;
    bool m_ended = false;               // the server said it ends this session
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

// Statements go to the server prepared, their values apart from the text: the server parses
// and plans each once per connection. A parameter whose type the statement leaves open stays
// untyped, so the server reads it as its context needs, as the embedded file does (a number
// compared with a text column, a text given for a date). Where the server finds no type at all
// (":code IS NULL" alone, a value in the select list) the statement runs with its values
// written into the text as escaped literals of no type yet, in one place (withValues).
struct PostgresBackend::Statement final : Backend::Prepared
{
    QByteArray name;                 // empty: not prepared, sent as text
    QString text;                    // what the server runs, :names as $n
    bool escaped = false;            // the server could not type a parameter
    bool forValues = false;          // sent with its values, planned for them at each run
};

static QString firstWord(const QString &sql)
{
    QString word;
    Backend::mapUnquoted(sql, [&word](const QString &plain) {
        if (word.isEmpty()) {
            static const QRegularExpression first(QStringLiteral("[A-Za-z]+"));
            word = first.match(plain).captured(0).toUpper();
        }
        return QString();
    });
    return word;
}

void PostgresBackend::open(const Settings &settings)
{
    close();
    // Each value quoted as libpq reads a connection string; the site's own options go in as
    // they are written, after ours, so a site can set each of them itself.
    const auto quoted = [](const QString &value) {
        QString v = value;
        v.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        v.replace(QLatin1Char('\''), QLatin1String("\\'"));
        return QLatin1Char('\'') + v + QLatin1Char('\'');
    };
    QStringList parts;
    if (!settings.host.isEmpty())
        parts << QStringLiteral("host=") + quoted(settings.host);
    parts << QStringLiteral("port=%1").arg(settings.port);
    if (!settings.database.isEmpty())
        parts << QStringLiteral("dbname=") + quoted(settings.database);
    if (!settings.user.isEmpty())
        parts << QStringLiteral("user=") + quoted(settings.user);
    if (!settings.password.isEmpty())
        parts << QStringLiteral("password=") + quoted(settings.password);
    // A workstation that cannot reach the server says so instead of hanging for minutes.
    if (!settings.options.contains(QLatin1String("connect_timeout")))
        parts << QStringLiteral("connect_timeout=15");
    if (!settings.options.contains(QLatin1String("application_name")))
        parts << QStringLiteral("application_name=imaging-client");
    // The server's notices ("already exists, skipping") are not for the user's terminal.
    if (!settings.options.contains(QLatin1String("options")))
        parts << QStringLiteral("options='-c client_min_messages=warning'");
    parts << QStringLiteral("client_encoding=UTF8");
    QString options = settings.options;
    parts << options.replace(QLatin1Char(';'), QLatin1Char(' '));
    QByteArray conninfo = parts.join(QLatin1Char(' ')).toUtf8();
    m_conn = PQconnectdb(conninfo.constData());
    conninfo.fill('\0');
    if (PQstatus(m_conn) != CONNECTION_OK) {
        const QString message = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
        close();
        throw Error(Error::Kind::ConnectionLost, QStringLiteral("Cannot open the %1: %2").arg(settings.describe(), message));
    }
    m_statements = 0;
    m_ended = false;
    // The server's word that it ends the session arrives between statements as a notice.
    PQsetNoticeProcessor(
        m_conn,
        [](void *self, const char *message) {
            if (std::strncmp(message, "FATAL", 5) == 0)
                static_cast<PostgresBackend *>(self)->m_ended = true;
            else
                qWarning("%s", message);
        },
        this);
}

bool PostgresBackend::lost()
{
    if (!m_conn)
        return true;
    // A server that ended the session (a restart, an administrator) has said so on the socket
    // already; reading it here finds out before a statement is sent into the void.
    // PQisBusy parses what arrived, which hands the server's last word to the notice processor.
    if (PQstatus(m_conn) == CONNECTION_OK && PQconsumeInput(m_conn))
        PQisBusy(m_conn);
    return m_ended || PQstatus(m_conn) != CONNECTION_OK;
}

void PostgresBackend::fail(const PGresult *result, const QString &sql) const
{
    const QString state = result ? QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE)) : QString();
    QString message = QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(m_conn)).trimmed();
    if (message.isEmpty())
        message = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
    if (!state.isEmpty())
        message += QStringLiteral(" (%1)").arg(state);
    const Error::Kind kind = PQstatus(m_conn) != CONNECTION_OK ? Error::Kind::ConnectionLost : classify(state);
    // A lost server's words become the driver's text where the connection tells the loss in its
    // own sentence (Error::lost).
    if (kind == Error::Kind::ConnectionLost)
        throw Error(kind, message, sql);
    // The server's report ("ERROR:", its context: the function and line that raised it, a key's
    // detail, the state) is the driver's text, for the diagnostic log; the message keeps the
    // server's sentence alone, as the embedded database gives it.
    const QString primary =
        result ? QString::fromUtf8(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY)).trimmed() : QString();
    throw Error(kind, primary.isEmpty() ? message : primary, sql, message);
}

// The server found no type for a parameter (42P18, or 42P08 where only a NULL test uses it
// before its other uses).
static bool untyped(QLatin1String state)
{
    return state == QLatin1String("42P18") || state == QLatin1String("42P08");
}

std::unique_ptr<PostgresBackend::Statement> PostgresBackend::numbered(const QString &sql)
{
    auto st = std::make_unique<Statement>();
    st->parameters = parameterNames(sql);
    st->text = replaceParameters(sql, [&st](const QString &name) {
        return QLatin1Char('$') + QString::number(st->parameters.indexOf(name) + 1);
    });
    return st;
}

PGresult *PostgresBackend::onSavepoint(const std::function<PGresult *()> &attempt,
                                       const std::function<bool(const PGresult *)> &refused)
{
    const bool inTransaction = PQtransactionStatus(m_conn) == PQTRANS_INTRANS;
    if (inTransaction)
        PQclear(PQexec(m_conn, "SAVEPOINT imaging_attempt"));
    PGresult *result = attempt();
    if (inTransaction)
        PQclear(PQexec(m_conn, refused(result) ? "ROLLBACK TO SAVEPOINT imaging_attempt; RELEASE SAVEPOINT imaging_attempt"
                                               : "RELEASE SAVEPOINT imaging_attempt"));
    return result;
}

std::unique_ptr<Backend::Prepared> PostgresBackend::prepare(const QString &sql)
{
    std::unique_ptr<Statement> st = numbered(sql);
    // Statements that only steer the session (BEGIN, SET, a schema change) run as text; the
    // queries and changes of rows are prepared.
    static const QSet<QString> preparable{QStringLiteral("SELECT"), QStringLiteral("INSERT"), QStringLiteral("UPDATE"),
                                          QStringLiteral("DELETE"), QStringLiteral("WITH"), QStringLiteral("VALUES")};
    if (st->parameters.isEmpty() && !preparable.contains(firstWord(sql)))
        return st;
    const QByteArray name = "s" + QByteArray::number(++m_statements);
    const QByteArray text = st->text.toUtf8();
    // A refused PREPARE would fail the caller's transaction; inside one it is tried on a savepoint.
    PGresult *result = onSavepoint([&] { return PQprepare(m_conn, name.constData(), text.constData(), 0, nullptr); },
                                   [](const PGresult *r) { return PQresultStatus(r) != PGRES_COMMAND_OK; });
    struct Clear
    {
        PGresult *r;
        ~Clear() { PQclear(r); }
    } clear{result};
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    if (ok)
        st->name = name;
    else if (untyped(QLatin1String(PQresultErrorField(result, PG_DIAG_SQLSTATE))))
        st->escaped = true;
    else
        fail(result, sql);
    return st;
}

std::unique_ptr<Backend::Prepared> PostgresBackend::prepareForValues(const QString &sql)
{
    std::unique_ptr<Statement> st = numbered(sql);
    st->forValues = true;
    return st;
}

QString PostgresBackend::withValues(const QString &sql, const QStringList &names, const std::vector<QVariant> &values) const
{
    return replaceParameters(sql, [&](const QString &name) {
        const QVariant value = bindable(values[size_t(names.indexOf(name))]);
        if (value.isNull())
            return QStringLiteral("NULL");
        if (value.typeId() == QMetaType::QByteArray)
            return QStringLiteral("decode('%1', 'hex')").arg(QString::fromLatin1(value.toByteArray().toHex()));
        QString text = value.toString();
        storableUtf8(text, name, sql, false);
        // An E'' literal reads the same whatever the server's standard_conforming_strings says.
        text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        text.replace(QLatin1Char('\''), QLatin1String("''"));
        return QStringLiteral("E'") + text + QLatin1Char('\'');
    });
}

PGresult *PostgresBackend::exec(const Statement &st, const QString &sql, const std::vector<QVariant> &values)
{
    // The values written into the text, for a statement whose parameter the server cannot type.
    const auto escaped = [&] {
        const QByteArray text = withValues(sql, st.parameters, values).toUtf8();
        return PQexec(m_conn, text.constData());
    };
    if (st.escaped)
        return escaped();
    if (st.name.isEmpty() && !st.forValues) {
        const QByteArray text = st.text.toUtf8();
        return PQexec(m_conn, text.constData());
    }
    const int n = int(values.size());
    std::vector<QByteArray> texts(values.size());
    std::vector<const char *> pointers(values.size(), nullptr);
    std::vector<int> lengths(values.size(), 0), formats(values.size(), 0);
    for (int i = 0; i < n; ++i) {
        const QVariant value = bindable(values[size_t(i)]);
        if (value.isNull())
            continue;
        if (value.typeId() == QMetaType::QByteArray) {
            // Bytes go as they are, in binary; the server reads them as bytea.
            texts[size_t(i)] = value.toByteArray();
            formats[size_t(i)] = 1;
        } else if (value.typeId() == QMetaType::Double) {
            texts[size_t(i)] = QByteArray::number(value.toDouble(), 'g', 17);
        } else {
            texts[size_t(i)] = storableUtf8(value.toString(), st.parameters.value(i), sql, false);
        }
        pointers[size_t(i)] = texts[size_t(i)].constData();
        lengths[size_t(i)] = int(texts[size_t(i)].size());
    }
    if (st.forValues) {
        // The unnamed statement: the server plans it with these values. One whose parameter
        // the server cannot type goes as text, as a prepared one would; inside a transaction the
        // refusal is taken back on a savepoint.
        const QByteArray text = st.text.toUtf8();
        const auto refused = [](const PGresult *r) {
            return PQresultStatus(r) == PGRES_FATAL_ERROR && untyped(QLatin1String(PQresultErrorField(r, PG_DIAG_SQLSTATE)));
        };
        PGresult *result = onSavepoint(
            [&] {
                return PQexecParams(m_conn, text.constData(), n, nullptr, pointers.data(), lengths.data(), formats.data(), 0);
            },
            refused);
        if (!refused(result))
            return result;
        PQclear(result);
        return escaped();
    }
    return PQexecPrepared(m_conn, st.name.constData(), n, pointers.data(), lengths.data(), formats.data(), 0);
}

Backend::Result PostgresBackend::run(Prepared &prepared, const QString &sql, const std::vector<QVariant> &values)
{
    auto &st = static_cast<Statement &>(prepared);
    PGresult *result = exec(st, sql, values);
    struct Clear
    {
        PGresult *r;
        ~Clear() { PQclear(r); }
    } clear{result};
    const ExecStatusType status = PQresultStatus(result);
    if (!result || (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK && status != PGRES_EMPTY_QUERY))
        fail(result, sql);
    return read(result);
}

// Values come back as text and are kept here in the kinds the embedded file gives for the same
// column: integers and truth values as whole numbers, reals as doubles, bytes decoded; numeric,
// dates and times stay the server's text, read when a caller asks (see Cells::variant).
Backend::Result PostgresBackend::read(const PGresult *result) const
{
    Result out;
    const char *affected = PQcmdTuples(const_cast<PGresult *>(result));
    out.affected = affected && *affected ? std::strtoll(affected, nullptr, 10) : 0;
    if (PQresultStatus(result) != PGRES_TUPLES_OK)
        return out;
    enum class Read { Integer, Truth, Number, Real, Date, Time, Timestamp, Bytes, Text };
    const int columns = PQnfields(result);
    std::vector<Read> kinds(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        out.columns << QString::fromUtf8(PQfname(result, c));
        switch (PQftype(result, c)) {
        case 20: case 21: case 23: case 26: kinds[size_t(c)] = Read::Integer; break;       // int8, int2, int4, oid
        case 16: kinds[size_t(c)] = Read::Truth; break;                                    // bool
        case 1700: kinds[size_t(c)] = Read::Number; break;                                 // numeric
        case 700: case 701: kinds[size_t(c)] = Read::Real; break;                          // float4, float8
        case 1082: kinds[size_t(c)] = Read::Date; break;                                   // date
        case 1083: kinds[size_t(c)] = Read::Time; break;                                   // time
        case 1114: case 1184: kinds[size_t(c)] = Read::Timestamp; break;                   // timestamp, timestamptz
        case 17: kinds[size_t(c)] = Read::Bytes; break;                                    // bytea
        default: kinds[size_t(c)] = Read::Text; break;
        }
    }
    const int rows = PQntuples(result);
    // The texts' room is reserved at once: a large result then copies each text once.
    size_t bytes = 0;
    for (int c = 0; c < columns; ++c)
        if (kinds[size_t(c)] != Read::Integer && kinds[size_t(c)] != Read::Truth && kinds[size_t(c)] != Read::Real)
            for (int r = 0; r < rows; ++r)
                bytes += size_t(PQgetlength(result, r, c));
    out.values.reserve(size_t(rows) * size_t(columns), bytes);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (PQgetisnull(result, r, c)) {
                out.values.addNull();
                continue;
            }
            const char *text = PQgetvalue(result, r, c);
            const int size = PQgetlength(result, r, c);
            switch (kinds[size_t(c)]) {
            case Read::Integer:
                out.values.addInteger(qint64(std::strtoll(text, nullptr, 10)));
                break;
            case Read::Truth:
                out.values.addInteger(qint64(text[0] == 't' ? 1 : 0));
                break;
            case Read::Number:
                out.values.addBytes(Cells::Kind::Number, text, size);
                break;
            case Read::Real:
                out.values.addReal(QByteArray::fromRawData(text, size).toDouble());
                break;
            case Read::Date:
                out.values.addBytes(Cells::Kind::Date, text, size);
                break;
            case Read::Time:
                out.values.addBytes(Cells::Kind::Time, text, size);
                break;
            case Read::Timestamp:
                out.values.addBytes(Cells::Kind::Timestamp, text, size);
                break;
            case Read::Bytes: {
                // The server's hex form, \\x0a1b...
                const QByteArray hex = size >= 2 && text[0] == '\\' && text[1] == 'x' ? QByteArray(text + 2, size - 2) : QByteArray();
                const QByteArray bytes = QByteArray::fromHex(hex);
                out.values.addBytes(Cells::Kind::Bytes, bytes.constData(), bytes.size());
                break;
            }
            case Read::Text:
                out.values.addBytes(Cells::Kind::Text, text, size);
                break;
            }
        }
    }
    return out;
}

namespace {

// As the patterns these replace read them: ASCII letters, digits and the underscore; ASCII white
// space.
bool isWordChar(QChar c)
{
    return c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char('_'));
}

bool isSpaceChar(QChar c)
{
    return c == QLatin1Char(' ') || (c >= QLatin1Char('\t') && c <= QLatin1Char('\r'));
}

// A name of word characters only, in lower case: one the statement's words are looked up for.
bool isPlainName(const QString &name)
{
    for (const QChar c : name)
        if (!isWordChar(c) || c.isUpper())
            return false;
    return !name.isEmpty();
}

} // namespace

// The server names an unquoted column in lower case: the caller gets the spelling the
// statement used (SELECT ExamCode, COUNT(*) AS Notes), else the catalog's (SELECT *). The
// statement's words outside quotes are read once for all its columns, each kept in the spelling
// of its first use: a pattern made and run over the statement for every column cost a statement
// with many columns milliseconds at its first run.
QStringList PostgresBackend::columnNames(const QString &sql, const QStringList &names) const
{
    QHash<QString, QString> aliases; // a word after AS
    QHash<QString, QString> words;   // any word but one right after a $
    mapUnquoted(sql, [&](const QString &plain) {
        bool afterAs = false;
        qsizetype i = 0;
        while (i < plain.size()) {
            if (!isWordChar(plain[i])) {
                if (!isSpaceChar(plain[i]))
                    afterAs = false;
                ++i;
                continue;
            }
            qsizetype end = i;
            while (end < plain.size() && isWordChar(plain[end]))
                ++end;
            const QString word = plain.mid(i, end - i);
            const QString key = word.toLower();
            if (afterAs && !aliases.contains(key))
                aliases.insert(key, word);
            if ((i == 0 || plain[i - 1] != QLatin1Char('$')) && !words.contains(key))
                words.insert(key, word);
            afterAs = key == QLatin1String("as") && end < plain.size() && isSpaceChar(plain[end]);
            i = end;
        }
        return QString();
    });
    QStringList out;
    out.reserve(names.size());
    for (const QString &name : names)
        out << columnName(sql, name, aliases, words);
    return out;
}

QString PostgresBackend::columnName(const QString &sql, const QString &name, const QHash<QString, QString> &aliases,
                                    const QHash<QString, QString> &words) const
{
    if (name != name.toLower())
        return name;
    if (isPlainName(name)) {
        if (const auto alias = aliases.constFind(name); alias != aliases.cend())
            return *alias;
        if (const auto word = words.constFind(name); word != words.cend())
            return *word;
    } else {
        // A name of other characters ("?column?") is sought as it stands.
        const QString escaped = QRegularExpression::escape(name);
        const QRegularExpression alias(QStringLiteral("\\bAS\\s+(%1)(?!\\w)").arg(escaped),
                                       QRegularExpression::CaseInsensitiveOption);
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
                       "WHERE c.relkind IN ('r', 'p', 'i', 'v') AND ") + ours);
    for (int r = 0; r < relations.count(); ++r) {
        const QString name = relations.text(r, QStringLiteral("name")).toLower();
        if (relations.text(r, QStringLiteral("kind")) == QLatin1String("i")) {
            e.indexes.insert(name);
            continue;
        }
        const QString key = relations.text(r, QStringLiteral("db")).toLower() + QLatin1Char('.') + name;
        if (relations.text(r, QStringLiteral("kind")) == QLatin1String("v")) {
            e.views.insert(key);
            continue;
        }
        if (key == QLatin1String("public.schema_info"))
            e.versionTable = true;
        e.columns[key].insert(relations.text(r, QStringLiteral("col")).toLower());
    }

    const Recordset statistics = connection.queryRaw(
        QStringLiteral("SELECT n.nspname AS db, s.stxname AS name FROM pg_statistic_ext s "
                       "JOIN pg_namespace n ON n.oid = s.stxnamespace WHERE ") + ours);
    for (int r = 0; r < statistics.count(); ++r)
        e.statistics.insert(statistics.text(r, QStringLiteral("db")).toLower() + QLatin1Char('.')
                            + statistics.text(r, QStringLiteral("name")).toLower());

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
