/*
 * Runs a statement written for the database layer straight through each backend's C library, to
 * show what the backend alone costs. The SQL is respelled and the values are turned into text
 * before the timed loop; an iteration then covers execution and the copying of every cell. The
 * values are handed over as pointers into a local vector, which must stay unchanged until the loop
 * ends. Each call opens its own connection and closes it.
 */
#include "StatementFloors.h"

#include "platform/db/Backend.h"

#include <QRegularExpression>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <string>
#include <vector>

namespace bench {

namespace {

std::string valueText(const QVariant &value)
{
    const QVariant v = db::Backend::bindable(value);
    return v.isNull() ? std::string() : v.toString().toStdString();
}

// The layer's statement in the backend's own spelling: names of the one file, or $n.
std::string sqliteSpelling(const QString &sql)
{
    QString s = sql;
    // Turns build_file.Dictionary into build_file__Dictionary. The lookahead wants a letter or
    // underscore after the dot but leaves it in place, and only the listed names are touched, so
    // an alias such as d.word stays as it is.
    static const QRegularExpression names(QStringLiteral(
        "\\b(billing|build_file|cardio|clinical_area|inventory|password|patient_data|radiology|register|station)"
        "\\.(?=[A-Za-z_])"));
    s.replace(names, QStringLiteral("\\1__"));
    return s.toStdString();
}

std::string postgresSpelling(const QString &sql, const db::Params &params)
{
    QString s = sql;
    // The highest numbers first, so :p1 does not eat the start of :p12.
    for (int i = int(params.size()) - 1; i >= 0; --i)
        s.replace(params[size_t(i)].first, QStringLiteral("$%1").arg(i + 1));
    return s.toStdString();
}

} // namespace

void sqliteFloor(benchmark::State &state, const db::Settings &settings, const QString &sql, const db::Params &params)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(settings.path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sqliteSpelling(sql).c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    std::vector<std::string> values;
    for (const auto &[name, value] : params)
        values.push_back(valueText(value));
    qint64 rows = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < values.size(); ++i) {
            // Looked up by name, as SQLite numbers named parameters by their first appearance in
            // the SQL, which need not be the order of params.
            const int index = sqlite3_bind_parameter_index(stmt, params[i].first.toUtf8().constData());
            sqlite3_bind_text(stmt, index, values[i].c_str(), int(values[i].size()), SQLITE_STATIC);
        }
        std::vector<std::string> cells;
        const int columns = sqlite3_column_count(stmt);
        // Set back in each iteration, so that the counter shows the rows of one run and not their
        // sum.
        rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++rows;
            for (int col = 0; col < columns; ++col) {
                // Null for an SQL NULL, which is stored as an empty cell. The text is fetched
                // before its byte count, because the count refers to the converted form.
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, col));
                cells.emplace_back(text ? text : "", text ? size_t(sqlite3_column_bytes(stmt, col)) : 0);
            }
        }
        sqlite3_reset(stmt);
        benchmark::DoNotOptimize(cells);
    }
    state.counters["rows"] = double(rows);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

void postgresFloor(benchmark::State &state, const db::Settings &s, const QString &sql, const db::Params &params,
                   bool forValues)
{
    const std::string conninfo = "host=" + s.host.toStdString() + " port=" + std::to_string(s.port)
                                 + " dbname=" + s.database.toStdString() + " user=" + s.user.toStdString();
    PGconn *conn = PQconnectdb(conninfo.c_str());
    // Timestamps with a time zone are turned into text in the session's zone, so it is fixed here.
    PQclear(PQexec(conn, "SET TIME ZONE 'UTC'"));
    const std::string text = postgresSpelling(sql, params);
    // With forValues there is nothing to prepare; the trivial query lets the check below catch a
    // failed connection in that case too.
    PGresult *prepared = forValues ? PQexec(conn, "SELECT 1")
                                   : PQprepare(conn, "floor", text.c_str(), int(params.size()), nullptr);
    if (PQresultStatus(prepared) != (forValues ? PGRES_TUPLES_OK : PGRES_COMMAND_OK)) {
        state.SkipWithError(PQerrorMessage(conn));
        PQclear(prepared);
        PQfinish(conn);
        return;
    }
    PQclear(prepared);
    std::vector<std::string> values;
    for (const auto &[name, value] : params)
        values.push_back(valueText(value));
    // Gathered only once values is complete, since a growing vector may move its strings and leave
    // the pointers dangling.
    std::vector<const char *> pointers;
    for (const std::string &v : values)
        pointers.push_back(v.c_str());
    qint64 rows = 0;
    for (auto _ : state) {
        PGresult *res = forValues ? PQexecParams(conn, text.c_str(), int(pointers.size()), nullptr, pointers.data(),
                                                 nullptr, nullptr, 0)
                                  : PQexecPrepared(conn, "floor", int(pointers.size()), pointers.data(), nullptr, nullptr, 0);
        std::vector<std::string> cells;
        rows = PQntuples(res);
        const int columns = PQnfields(res);
        cells.reserve(size_t(rows * columns));
        for (int r = 0; r < rows; ++r)
            for (int col = 0; col < columns; ++col)
                cells.emplace_back(PQgetvalue(res, r, col), size_t(PQgetlength(res, r, col)));
        // Freed only after the copying, because PQgetvalue points into the result itself.
        PQclear(res);
        benchmark::DoNotOptimize(cells);
    }
    state.counters["rows"] = double(rows);
    PQfinish(conn);
}

} // namespace bench
