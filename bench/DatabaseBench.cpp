// The database layer's costs on both backends, each beside its floor: the same SQL through the
// SQLite C API and through libpq with statements prepared on the server, in the same process.
// Measured: one query's round trip, reading 1,000 and 100,000 rows, a save of ten rows in one
// transaction, and taking numbers from one counter with one and with eight connections
// (workstations) at once. At the end a table gives each path's time against its floor.
// The server runs only when IMAGING_PG_STATE names a test server's state file; scripts/bench
// starts one.
#include "StartUpBench.h"
#include "platform/db/Connection.h"
#include "platform/db/TimeZone.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <map>
#include <string>

namespace {

// Built on the first call and returned by reference afterwards. Both backends get their tables
// from this one description, so the layer and the floors work on the same columns.
const db::Catalog &benchCatalog()
{
    static const db::Catalog c = [] {
        db::Catalog c;
        c.table("radiology", "tbBenchRow")
            .identity("ID")
            .text("Code", 10)
            .text("Name", 100)
            .money("Amount")
            .dateTime("Stamp")
            .index({"Code"}, true);
        // There is no index on Code here, because save() inserts the same ten codes again in each
        // iteration.
        c.table("radiology", "tbBenchSave").identity("ID").text("Code", 10).money("Amount").dateTime("Stamp");
        c.table("radiology", "tbCounter").text("Name", 20).integer("Counter").key({"Name"});
        return c;
    }();
    return c;
}

// Must stay at least as large as PointRows and the 1,000 rows of Read1000Sql, or those cases would
// look for rows that fill() never made.
constexpr int Rows = 100000;
constexpr int PointRows = 1000;      // the point query looks among the first thousand codes
constexpr int SavedRows = 10;

const char *const PointSql = "SELECT Name FROM radiology.tbBenchRow WHERE Code = :code";
// The bound on ID gives 1,000 rows only while the identity starts at 1 and has no gaps, as after
// one fill of a new table. The readers check the count.
const char *const Read1000Sql = "SELECT ID, Code, Name, Amount, Stamp FROM radiology.tbBenchRow WHERE ID <= 1000 ORDER BY ID";
const char *const ReadAllSql = "SELECT ID, Code, Name, Amount, Stamp FROM radiology.tbBenchRow ORDER BY ID";
const char *const SaveSql = "INSERT INTO radiology.tbBenchSave (Code, Amount, Stamp) VALUES (:code, :amount, :stamp)";
// Stores the next number and returns the one taken: a Counter of 1 becomes 2 and 1 comes back. A
// null Counter counts as 1.
const char *const CounterSql = "UPDATE radiology.tbCounter SET Counter = COALESCE(Counter, 1) + 1 "
                               "WHERE Name = 'slip' RETURNING Counter - 1 AS counter";

// The same statements in each backend's own spelling, for the floor.
std::string sqliteSpelling(std::string sql)
{
    // The replacement has no dot, so searching on from the same position cannot find it again.
    for (size_t at = sql.find("radiology."); at != std::string::npos; at = sql.find("radiology.", at))
        sql.replace(at, 10, "radiology__");
    // SQLite numbers bare question marks from left to right, so callers bind 1, 2 and 3 in the
    // order of the text: code, amount, stamp in SaveSql.
    for (const char *name : {":code", ":amount", ":stamp"})
        for (size_t at = sql.find(name); at != std::string::npos; at = sql.find(name, at))
            sql.replace(at, std::strlen(name), 1, '?');
    return sql;
}

// Numbers the placeholders in the order of the list below, not of the text, so a statement has to
// name its values in that order to match the callers' arrays. SaveSql ends in VALUES ($1, $2, $3)
// and PointSql in Code = $1.
std::string postgresSpelling(std::string sql)
{
    int n = 0;
    for (const char *name : {":code", ":amount", ":stamp"})
        for (size_t at = sql.find(name); at != std::string::npos; at = sql.find(name, at))
            sql.replace(at, std::strlen(name), std::string("$").append(std::to_string(++n)));
    return sql;
}

// Pads to six digits, so 7 gives C000007 and the last row's 99999 gives C099999, within the ten
// characters of the Code column.
QString code(int i)
{
    return QStringLiteral("C%1").arg(i, 6, 10, QLatin1Char('0'));
}

// One database to measure: its settings, and what keeps it alive.
struct Target
{
    db::Settings settings;
    // Set for the SQLite file only, as server is for PostgreSQL only. The file or database goes
    // when the target does, so connections must be closed before that.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TestDatabase> server;
    // Opens a new connection on each call and hands it to the caller, so threads that share a
    // target never share a connection.
    std::unique_ptr<db::Connection> connect() const { return std::make_unique<db::Connection>(settings, benchCatalog()); }
};

// Needs the tables to exist and commits all rows together. Row i gets code(i), i * 125 cents and a
// stamp i minutes after 08:00, so row 2 holds C000002, 2.50 and 08:02.
void fill(db::Connection &c)
{
    db::Transaction tx(c);
    for (int i = 0; i < Rows; ++i)
        c.execute("INSERT INTO radiology.tbBenchRow (Code, Name, Amount, Stamp) VALUES (:code, :name, :amount, :stamp)",
                  {{":code", code(i)},
                   {":name", QStringLiteral("Examination number %1").arg(i)},
                   {":amount", QVariant::fromValue(Money::fromCents(i * 125))},
                   {":stamp", QDateTime(QDate(2024, 1, 1), QTime(8, 0)).addSecs(i * 60)}});
    // The single row that the counter cases update. Without it their UPDATE would match nothing
    // and return no number.
    c.execute("INSERT INTO radiology.tbCounter (Name, Counter) VALUES ('slip', 1)");
    tx.commit();
}

// --- The layer ---------------------------------------------------------------------------------

void roundTrip(benchmark::State &state, const Target *target)
{
    // Connecting comes before the timed loop, here and in the other cases, so it is not part of
    // the figure.
    const auto c = target->connect();
    int i = 0;
    for (auto _ : state) {
        // Walks from C000000 to C000999 and starts over, so successive queries ask for different
        // rows.
        const db::Recordset rs = c->query(PointSql, {{":code", code(i++ % PointRows)}});
        benchmark::DoNotOptimize(rs.text(0, QStringLiteral("Name")));
    }
    state.SetItemsProcessed(state.iterations());
}

// Every value is read as a caller reads it: through its getter.
void readRows(benchmark::State &state, const Target *target, const char *sql, int expected)
{
    const auto c = target->connect();
    for (auto _ : state) {
        const db::Recordset rs = c->query(sql);
        // A wrong count marks the run as failed, and RatioReporter leaves failed runs out of its
        // table.
        if (rs.count() != expected)
            state.SkipWithError("the table does not hold the rows expected");
        const QString id = QStringLiteral("ID"), codeColumn = QStringLiteral("Code"), name = QStringLiteral("Name"),
                      amount = QStringLiteral("Amount"), stamp = QStringLiteral("Stamp");
        for (int r = 0; r < rs.count(); ++r) {
            benchmark::DoNotOptimize(rs.integer(r, id));
            benchmark::DoNotOptimize(rs.text(r, codeColumn));
            benchmark::DoNotOptimize(rs.text(r, name));
            benchmark::DoNotOptimize(rs.money(r, amount));
            benchmark::DoNotOptimize(rs.dateTime(r, stamp));
        }
    }
    // Counts rows, not queries, so the reported rate is rows per second.
    state.SetItemsProcessed(state.iterations() * expected);
}

void read1000Rows(benchmark::State &state, const Target *target) { readRows(state, target, Read1000Sql, 1000); }
void read100000Rows(benchmark::State &state, const Target *target) { readRows(state, target, ReadAllSql, Rows); }

// One iteration is a whole transaction of ten inserts, so the rate is transactions per second, not
// rows. The rows are never deleted, and the table grows through the run.
void save(benchmark::State &state, const Target *target)
{
    const auto c = target->connect();
    const QDateTime stamp(QDate(2024, 1, 1), QTime(8, 0));
    for (auto _ : state) {
        db::Transaction tx(*c);
        for (int i = 0; i < SavedRows; ++i)
            c->execute(SaveSql, {{":code", code(i)}, {":amount", QVariant::fromValue(Money::fromCents(i))}, {":stamp", stamp}});
        tx.commit();
    }
    state.SetItemsProcessed(state.iterations());
}

// Each thread is a workstation with its own connection; the figure is numbers per second in all.
void counter(benchmark::State &state, const Target *target)
{
    // The library calls this function once on each thread, which is what gives each thread its own
    // connection.
    const auto c = target->connect();
    for (auto _ : state)
        benchmark::DoNotOptimize(c->takeCounter("radiology.tbCounter", "Counter", "Name = 'slip'"));
    state.SetItemsProcessed(state.iterations());
}

// --- The floor: the SQLite C API --------------------------------------------------------------

// Values read into plain C++ values of the kinds the layer's getters give, as a hand-written
// reader would keep them: the amount in ten-thousandths, the stamp as a local time through the
// C library (what the layer's local date-time costs too).
struct FloorRow
{
    long long id;
    std::string code, name;
    long long amount;
    time_t stamp;
};

// A double may lie slightly beside the decimal amount, so the product is rounded rather than cut:
// 1.25 becomes 12500.
long long floorAmount(double value) { return std::llround(value * 10000.0); }

// Checks neither the length nor that the characters are digits; floorStamp() checks the length
// first. In "2024-01-01 08:00:00", position 5 and count 2 give 0 * 10 + 1 = 1.
int digitsAt(const char *text, int at, int count)
{
    int v = 0;
    for (int i = 0; i < count; ++i)
        v = v * 10 + (text[at + i] - '0');
    return v;
}

// "yyyy-MM-dd HH:mm:ss"
time_t floorStamp(const char *text, size_t length)
{
    // Null or short text gives 0, the same value as the epoch itself. Anything after the 19th
    // character is ignored.
    if (!text || length < 19)
        return 0;
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0, so January 2024 is stored as 124 and 0.
    tm.tm_year = digitsAt(text, 0, 4) - 1900;
    tm.tm_mon = digitsAt(text, 5, 2) - 1;
    tm.tm_mday = digitsAt(text, 8, 2);
    tm.tm_hour = digitsAt(text, 11, 2);
    tm.tm_min = digitsAt(text, 14, 2);
    tm.tm_sec = digitsAt(text, 17, 2);
    // Makes mktime work out whether daylight saving applies on that date; the 0 left by the
    // initializer would declare that it does not.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

// A separate connection through the C API, with statements prepared once and kept until it closes.
// Each thread of a case builds its own, so the threaded counter case has eight connections
// competing for one file.
class SqliteFloor
{
public:
    explicit SqliteFloor(const Target &target)
    {
        sqlite3_open_v2(target.settings.path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        // A connection that finds the file locked keeps trying for up to 30 seconds instead of
        // getting SQLITE_BUSY at once, which the eight counter threads depend on.
        sqlite3_busy_timeout(m_db, 30000);
        // The layer's own settings of the file, so the floor syncs as often as the layer does.
        const auto layer = target.connect();
        // The synchronous setting belongs to a connection and not to the file, so it is read from
        // a layer connection and then set on this one.
        const std::string synchronous = "PRAGMA synchronous = "
            + layer->queryRaw(QStringLiteral("PRAGMA synchronous")).text(0, 0).toStdString();
        sqlite3_exec(m_db, synchronous.c_str(), nullptr, nullptr, nullptr);
    }
    ~SqliteFloor()
    {
        // Statements go first, since sqlite3_close refuses to close a connection that still has
        // some.
        for (auto &[sql, stmt] : m_statements)
            sqlite3_finalize(stmt);
        sqlite3_close(m_db);
    }
    sqlite3_stmt *statement(const char *sql)
    {
        // The key is the pointer, not the text, so a statement is found again only through the
        // same constant. The reference lets the prepare call store the handle straight into the
        // map.
        sqlite3_stmt *&stmt = m_statements[sql];
        if (!stmt)
            sqlite3_prepare_v2(m_db, sqliteSpelling(sql).c_str(), -1, &stmt, nullptr);
        return stmt;
    }
    void exec(const char *sql) { sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3 *m_db = nullptr;
    std::map<const char *, sqlite3_stmt *> m_statements;
};

// The text is fetched before its length, so the length is that of the UTF-8 form. The copy is
// needed because SQLite's pointer does not survive the next step or reset. NULL becomes an empty
// string.
std::string columnText(sqlite3_stmt *stmt, int i)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
    return text ? std::string(text, size_t(sqlite3_column_bytes(stmt, i))) : std::string();
}

void sqliteRoundTrip(benchmark::State &state, const Target *target)
{
    SqliteFloor f(*target);
    sqlite3_stmt *stmt = f.statement(PointSql);
    int i = 0;
    for (auto _ : state) {
        const QByteArray key = code(i++ % PointRows).toUtf8();
        sqlite3_bind_text(stmt, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        std::string name;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            name = columnText(stmt, 0);
        // A statement that has been stepped must be reset before it takes new values; otherwise
        // the next bind fails.
        sqlite3_reset(stmt);
        benchmark::DoNotOptimize(name);
    }
    state.SetItemsProcessed(state.iterations());
}

void sqliteReadRows(benchmark::State &state, const Target *target, const char *sql, int expected)
{
    SqliteFloor f(*target);
    sqlite3_stmt *stmt = f.statement(sql);
    for (auto _ : state) {
        // Grows as it goes, because SQLite does not tell the number of rows in advance;
        // pgReadRows() can reserve.
        std::vector<FloorRow> rows;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            rows.push_back({sqlite3_column_int64(stmt, 0), columnText(stmt, 1), columnText(stmt, 2),
                            floorAmount(sqlite3_column_double(stmt, 3)),
                            floorStamp(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 4)),
                                       size_t(sqlite3_column_bytes(stmt, 4)))});
        sqlite3_reset(stmt);
        if (int(rows.size()) != expected)
            state.SkipWithError("the table does not hold the rows expected");
    }
    state.SetItemsProcessed(state.iterations() * expected);
}

void sqliteRead1000Rows(benchmark::State &state, const Target *target) { sqliteReadRows(state, target, Read1000Sql, 1000); }
void sqliteRead100000Rows(benchmark::State &state, const Target *target) { sqliteReadRows(state, target, ReadAllSql, Rows); }

void sqliteSave(benchmark::State &state, const Target *target)
{
    SqliteFloor f(*target);
    sqlite3_stmt *stmt = f.statement(SaveSql);
    for (auto _ : state) {
        // IMMEDIATE takes the write lock here, where a plain BEGIN would take it only at the first
        // insert.
        f.exec("BEGIN IMMEDIATE");
        for (int i = 0; i < SavedRows; ++i) {
            const QByteArray key = code(i).toUtf8();
            sqlite3_bind_text(stmt, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
            // SQLITE_TRANSIENT makes SQLite copy the text, since this temporary string is gone
            // after the call. The literal below outlives the statement and needs no copy.
            sqlite3_bind_text(stmt, 2, std::to_string(i).c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(stmt, 3, "2024-01-01 08:00:00", -1, SQLITE_STATIC);
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
        }
        f.exec("COMMIT");
    }
    state.SetItemsProcessed(state.iterations());
}

void sqliteCounter(benchmark::State &state, const Target *target)
{
    SqliteFloor f(*target);
    sqlite3_stmt *stmt = f.statement(CounterSql);
    for (auto _ : state) {
        long long n = 0;
        // Outside a transaction the update commits when the statement has run to its end. Stepping
        // past the returned row therefore releases the write lock for the other threads.
        while (sqlite3_step(stmt) == SQLITE_ROW)
            n = sqlite3_column_int64(stmt, 0);
        sqlite3_reset(stmt);
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations());
}

// --- The floor: libpq, statements prepared on the server ---------------------------------------

class PostgresFloor
{
public:
    explicit PostgresFloor(const Target &target)
    {
        const db::Settings &s = target.settings;
        const std::string conninfo = "host=" + s.host.toStdString() + " port=" + std::to_string(s.port)
                                     + " dbname=" + s.database.toStdString() + " user=" + s.user.toStdString();
        // Waits until the connection is made or has failed. The object returned has to be freed
        // with PQfinish in both cases.
        m_conn = PQconnectdb(conninfo.c_str());
    }
    ~PostgresFloor() { PQfinish(m_conn); }
    // The statement's name on the server, prepared at first use.
    const char *statement(const char *sql)
    {
        std::string &name = m_statements[sql];
        if (name.empty()) {
            // The lookup above has already added the entry, so size() counts it: the first
            // statement is s1, the second s2.
            name = std::string("s").append(std::to_string(m_statements.size()));
            // No parameter types are given, so the server infers them. Statement names belong to
            // one connection, so each thread can have its own s1.
            PQclear(PQprepare(m_conn, name.c_str(), postgresSpelling(sql).c_str(), 0, nullptr));
        }
        return name.c_str();
    }
    // The caller owns the result and must pass it to PQclear. Values and results travel as text,
    // which is why the readers parse numbers. A statement's first run also prepares it.
    PGresult *run(const char *sql, int count = 0, const char *const *values = nullptr)
    {
        return PQexecPrepared(m_conn, statement(sql), count, values, nullptr, nullptr, 0);
    }
    void exec(const char *sql) { PQclear(PQexec(m_conn, sql)); }

private:
    PGconn *m_conn = nullptr;
    std::map<const char *, std::string> m_statements;
};

// Must be called before PQclear, which frees the memory that PQgetvalue points into. NULL gives an
// empty string, as in columnText().
std::string pgText(const PGresult *res, int row, int column)
{
    return std::string(PQgetvalue(res, row, column), size_t(PQgetlength(res, row, column)));
}

void pgRoundTrip(benchmark::State &state, const Target *target)
{
    PostgresFloor f(*target);
    int i = 0;
    for (auto _ : state) {
        const QByteArray key = code(i++ % PointRows).toUtf8();
        const char *values[] = {key.constData()};
        PGresult *res = f.run(PointSql, 1, values);
        // If no row matches, the name stays empty, as it does in sqliteRoundTrip().
        std::string name = PQntuples(res) > 0 ? pgText(res, 0, 0) : std::string();
        PQclear(res);
        benchmark::DoNotOptimize(name);
    }
    state.SetItemsProcessed(state.iterations());
}

void pgReadRows(benchmark::State &state, const Target *target, const char *sql, int expected)
{
    PostgresFloor f(*target);
    for (auto _ : state) {
        PGresult *res = f.run(sql);
        std::vector<FloorRow> rows;
        const int count = PQntuples(res);
        rows.reserve(size_t(count));
        for (int r = 0; r < count; ++r)
            rows.push_back({std::strtoll(PQgetvalue(res, r, 0), nullptr, 10), pgText(res, r, 1), pgText(res, r, 2),
                            floorAmount(std::strtod(PQgetvalue(res, r, 3), nullptr)),
                            floorStamp(PQgetvalue(res, r, 4), size_t(PQgetlength(res, r, 4)))});
        // The rows hold copies and converted values by now, so nothing points into the result.
        // Freeing it counts towards the timed work.
        PQclear(res);
        if (count != expected)
            state.SkipWithError("the table does not hold the rows expected");
    }
    state.SetItemsProcessed(state.iterations() * expected);
}

void pgRead1000Rows(benchmark::State &state, const Target *target) { pgReadRows(state, target, Read1000Sql, 1000); }
void pgRead100000Rows(benchmark::State &state, const Target *target) { pgReadRows(state, target, ReadAllSql, Rows); }

void pgSave(benchmark::State &state, const Target *target)
{
    PostgresFloor f(*target);
    for (auto _ : state) {
        f.exec("BEGIN");
        for (int i = 0; i < SavedRows; ++i) {
            // The values array only points into key and amount, so both have to live until run()
            // returns.
            const QByteArray key = code(i).toUtf8();
            const std::string amount = std::to_string(i);
            const char *values[] = {key.constData(), amount.c_str(), "2024-01-01 08:00:00"};
            PQclear(f.run(SaveSql, 3, values));
        }
        f.exec("COMMIT");
    }
    state.SetItemsProcessed(state.iterations());
}

void pgCounter(benchmark::State &state, const Target *target)
{
    PostgresFloor f(*target);
    for (auto _ : state) {
        PGresult *res = f.run(CounterSql);
        // The number is parsed from the result's text, so this has to come before PQclear.
        benchmark::DoNotOptimize(std::strtoll(PQgetvalue(res, 0, 0), nullptr, 10));
        PQclear(res);
    }
    state.SetItemsProcessed(state.iterations());
}

// --- Registration and the ratio table ---------------------------------------------------------

using Bench = void (*)(benchmark::State &, const Target *);

// One path with its three implementations. Each backend registers two of them: the layer and that
// backend's own floor.
struct Pair
{
    const char *name;
    Bench layer, sqlite, postgres;
    // Set for paths that also run on eight threads at once.
    bool threaded = false;
};

const Pair Pairs[] = {
    {"RoundTrip", roundTrip, sqliteRoundTrip, pgRoundTrip},
    {"Read1000Rows", read1000Rows, sqliteRead1000Rows, pgRead1000Rows},
    {"Read100000Rows", read100000Rows, sqliteRead100000Rows, pgRead100000Rows},
    {"Save10Rows", save, sqliteSave, pgSave},
    {"Counter", counter, sqliteCounter, pgCounter, true},
};

// Layer and floor are registered one after the other, so each pair runs under the same load.
void registerAll(const char *backend, const Target *target, bool server)
{
    for (const Pair &p : Pairs) {
        const std::string name = std::string(p.name) + "/" + backend;
        // Gives names such as RoundTrip/sqlite and RoundTrip/sqlite/floor. RatioReporter finds a
        // floor by this pattern, so the suffix must directly follow the backend.
        for (const auto &[suffix, fn] : {std::pair{"", p.layer}, std::pair{"/floor", server ? p.postgres : p.sqlite}}) {
            auto *b = benchmark::RegisterBenchmark((name + suffix).c_str(), fn, target);
            // Real time is used because a thread waiting for another's lock spends hardly any CPU
            // time. These options extend the name, for example to
            // Counter/sqlite/real_time/threads:8.
            if (p.threaded)
                b->Threads(1)->Threads(8)->UseRealTime();
        }
    }
}

// Prints the usual table, then each path's time per iteration against its floor's.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // Keeps one time per repetition and drops the library's own aggregates, such as mean and
        // deviation. Times are in each run's own unit, so a path and its floor need the same one
        // for a true ratio.
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_times[run.benchmark_name()].push_back(run.GetAdjustedRealTime());
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-44s %12s %12s %8s\n", "path", "layer", "floor", "ratio");
        // The map is sorted by name, so the rows come out alphabetically and not in the order they
        // ran.
        for (const auto &[name, times] : m_times) {
            const size_t cut = name.find("/floor");
            if (cut != std::string::npos)
                continue;
            std::string floorName = name;
            // Counter/sqlite/real_time/threads:8 has a third slash part, so the suffix goes before
            // it: Counter/sqlite/floor/real_time/threads:8. RoundTrip/sqlite has none, and the
            // suffix goes at the end.
            const size_t slash = name.find('/', name.find('/') + 1);    // after Path/backend
            floorName.insert(slash == std::string::npos ? name.size() : slash, "/floor");
            const auto floor = m_times.find(floorName);
            // A case with no floor, or whose floor failed or was filtered out, gets no row.
            if (floor == m_times.end())
                continue;
            const double layer = median(times), base = median(floor->second);
            // A ratio of 2.00 means the layer took twice the floor's time; a floor time of zero
            // prints 0.00.
            std::printf("%-44s %12.1f %12.1f %8.2f\n", name.c_str(), layer, base, base > 0 ? layer / base : 0.0);
        }
    }

private:
    // Of an even count this takes the upper of the two middle values, where bench::median() takes
    // their mean: 1, 2, 3, 10 give 3 here.
    static double median(std::vector<double> v)
    {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    }
    std::map<std::string, std::vector<double>> m_times;
};

} // namespace

int main(int argc, char **argv)
{
    // A start-up benchmark's child process runs only its start.
    if (const std::optional<int> exitCode = bench::startUpChild(argc, argv))
        return *exitCode;
    // As the program starts.
    db::pinProcessTimeZone();
    // The report benchmarks lay out text and write PDF pages, which need a GUI application;
    // offscreen, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt chooses its platform plugin in this constructor, so the variable has to be set before it.
    QApplication app(argc, argv);
    // Takes the library's own options out of argc and argv.
    benchmark::Initialize(&argc, argv);

    // The registered cases keep pointers to both targets, so these must stay in scope until the
    // benchmarks have run.
    Target embedded;
    embedded.dir = std::make_unique<QTemporaryDir>();
    embedded.settings = db::Settings::embedded(embedded.dir->filePath(QStringLiteral("bench.sqlite")));
    {
        // Closed at the end of this block, before any case opens a connection of its own.
        const auto c = embedded.connect();
        c->ensureSchema();
        fill(*c);
    }
    registerAll("sqlite", &embedded, false);

    Target server;
    if (qEnvironmentVariableIsSet("IMAGING_PG_STATE")) {
        server.server = std::make_unique<TestDatabase>(benchCatalog());
        server.settings = server.server->settings();
        fill(server.server->db());
        registerAll("postgres", &server, true);
    } else {
        std::fputs("IMAGING_PG_STATE is not set: measuring the embedded database only (scripts/bench starts a server).\n",
                   stderr);
    }

    RatioReporter reporter;
    // Also runs the cases that other benchmark files registered from their static initializers
    // before main began. Those with a floor join the ratio table.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
