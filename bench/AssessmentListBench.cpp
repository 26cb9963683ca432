// The assessment status list over 200,000 assessment lines of six departments and three years,
// on both backends: today's lines of one department by a surname prefix, and every day's, each
// beside its floor (the list's statement through the C library directly). The
// server runs only when IMAGING_PG_STATE names a test server's state file; scripts/bench starts
// one.
#include "BenchTarget.h"
#include "requests/assessment/AssessmentList.h"
#include "platform/db/Connection.h"
#include "platform/types/Money.h"
#include "StatementFloors.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QDateTime Now(QDate(2024, 2, 3), QTime(10, 15));

void fill(db::Connection &c, bool)
{
    c.setFixedNow(Now);
    // Line n: department n % 6, a surname of 400, a day of the last three years (today's
    // lines among them), every fifth paid.
    db::Transaction tx(c);
    static const char *const Departments[] = {"XR", "CT", "US", "MM", "RI", "NU"};
    const int Batch = 200;
    for (int first = 0; first < 200000; first += Batch) {
        QString sql = QStringLiteral("INSERT INTO billing.tbCashAssessment (AssessNum, RefNum, RevenueID, "
                                     "DepartmentID, ItemID, PatientName, Amount, RecordStatus, ORNumber, TransDate, "
                                     "HospNum, IDNum) VALUES ");
        db::Params params;
        for (int n = first; n < first + Batch; ++n) {
            const QString k = QStringLiteral("%1").arg(n - first, 3, 10, QLatin1Char('0'));
            const QString department = QLatin1String(Departments[n % 6]);
            sql += QStringLiteral("%1(:n%2, :n%2, :d%2, :d%2, :i%2, :p%2, :a%2, :s%2, :o%2, :w%2, :h%2, 'CASH')")
                       .arg(n == first ? "" : ", ", k);
            params.emplace_back(":n" + k, department + QString::number(n / 2));
            params.emplace_back(":d" + k, department);
            params.emplace_back(":i" + k, department + QStringLiteral("001"));
            params.emplace_back(":p" + k, QStringLiteral("SURNAME%1, GIVEN").arg(n % 400, 3, 10, QLatin1Char('0')));
            params.emplace_back(":a" + k, QVariant::fromValue(Money::fromCents(45000)));
            params.emplace_back(":s" + k, n % 5 == 0 ? "1" : "");
            params.emplace_back(":o" + k, n % 5 == 0 ? QStringLiteral("OR%1").arg(n) : QString());
            params.emplace_back(":w" + k, Now.addSecs(-qint64(n % 1096) * 86400 - 60));
            params.emplace_back(":h" + k, QString::number(n % 9000));
        }
        c.execute(sql, params);
    }
    tx.commit();
}

bench::Target *target(bool server)
{
    static std::unique_ptr<bench::Target> slot[2];
    return &bench::target(slot, server, QStringLiteral("list.sqlite"), fill, "200,000 assessment lines");
}

void assessmentList(benchmark::State &state, bool server, bool previous, bool floor)
{
    bench::Target *t = target(server);
    if (!t->connection) {
        state.SkipWithError(t->failure.toStdString().c_str());
        return;
    }
    assessment::ListSearch search;
    search.revenueID = "XR";
    search.text = "SURNAME01";
    search.showPrevious = previous;
    if (floor) {
        // The same statement and values through the C library directly.
        const assessment::ListStatement statement = assessment::listStatement(*t->connection, search);
        if (server)
            bench::postgresFloor(state, t->settings, statement.sql, statement.params);
        else
            bench::sqliteFloor(state, t->settings, statement.sql, statement.params);
        return;
    }
    int rows = 0;
    for (auto _ : state)
        rows = assessment::listAssessments(*t->connection, search).count();
    state.counters["rows"] = rows;
}

[[maybe_unused]] const bool registered = [] {
    for (const bool server : {false, true})
        for (const bool previous : {false, true}) {
            for (const bool floor : {false, true}) {
                const std::string name = QStringLiteral("AssessmentList%1/%2%3")
                                             .arg(previous ? "EveryDay" : "Today", server ? "postgres" : "sqlite",
                                                  floor ? "/floor" : "")
                                             .toStdString();
                benchmark::RegisterBenchmark(name.c_str(), assessmentList, server, previous, floor)
                    ->Unit(benchmark::kMillisecond);
            }
        }
    return true;
}();

} // namespace
