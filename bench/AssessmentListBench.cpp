// The assessment status list over 200,000 assessment lines of six departments and three years,
// on both backends: today's lines of one department by a surname prefix, and every day's. The
// server runs only when IMAGING_PG_STATE names a test server's state file; scripts/bench starts
// one.
#include "database/Database.h"
#include "requests/assessment/AssessmentList.h"
#include "platform/db/Connection.h"
#include "platform/types/Money.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QDateTime Now(QDate(2024, 2, 3), QTime(10, 15));

struct Target
{
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<db::Connection> connection;
    QString failure;

    static Target *get(bool server)
    {
        static std::unique_ptr<Target> targets[2];
        std::unique_ptr<Target> &t = targets[server ? 1 : 0];
        if (t)
            return t.get();
        t = std::make_unique<Target>();
        if (server && !qEnvironmentVariableIsSet("IMAGING_PG_STATE")) {
            t->failure = QStringLiteral("IMAGING_PG_STATE is not set (scripts/bench starts a server)");
            return t.get();
        }
        db::Settings settings;
        if (server) {
            t->database = std::make_unique<TestDatabase>(database::catalog());
            settings = t->database->settings();
        } else {
            t->dir = std::make_unique<QTemporaryDir>();
            settings = db::Settings::embedded(t->dir->filePath(QStringLiteral("list.sqlite")));
        }
        t->connection = std::make_unique<db::Connection>(settings, database::catalog());
        t->connection->ensureSchema();
        db::Connection &c = *t->connection;
        c.setFixedNow(Now);
        // Line n: department n % 6, a surname of 400, a day of the last three years (today's
        // lines among them), every fifth paid.
        db::Transaction tx(c);
        for (int n = 0; n < 200000; ++n) {
            static const char *const Departments[] = {"XR", "CT", "US", "MM", "RI", "NU"};
            const QString department = QLatin1String(Departments[n % 6]);
            c.execute("INSERT INTO billing.tbCashAssessment (AssessNum, RefNum, RevenueID, DepartmentID, ItemID, "
                      "PatientName, Amount, RecordStatus, ORNumber, TransDate, HospNum, IDNum) VALUES (:number, "
                      ":number, :department, :department, :item, :name, :amount, :status, :receipt, :when, :hosp, 'CASH')",
                      {{":number", department + QString::number(n / 2)}, {":department", department},
                       {":item", department + QStringLiteral("001")},
                       {":name", QStringLiteral("SURNAME%1, GIVEN").arg(n % 400, 3, 10, QLatin1Char('0'))},
                       {":amount", QVariant::fromValue(Money::fromCents(45000))}, {":status", n % 5 == 0 ? "1" : ""},
                       {":receipt", n % 5 == 0 ? QStringLiteral("OR%1").arg(n) : QString()},
                       {":when", Now.addSecs(-qint64(n % 1096) * 86400 - 60)}, {":hosp", QString::number(n % 9000)}});
        }
        tx.commit();
        return t.get();
    }
};

void assessmentList(benchmark::State &state, bool server, bool previous)
{
    Target *t = Target::get(server);
    if (!t->connection) {
        state.SkipWithError(t->failure.toStdString().c_str());
        return;
    }
    assessment::ListSearch search;
    search.revenueID = "XR";
    search.text = "SURNAME01";
    search.showPrevious = previous;
    int rows = 0;
    for (auto _ : state)
        rows = assessment::listAssessments(*t->connection, search).count();
    state.counters["rows"] = rows;
}

[[maybe_unused]] const bool registered = [] {
    for (const bool server : {false, true})
        for (const bool previous : {false, true})
            benchmark::RegisterBenchmark(QStringLiteral("AssessmentList%1/%2")
                                             .arg(previous ? "EveryDay" : "Today", server ? "postgres" : "sqlite")
                                             .toStdString(),
                                         assessmentList, server, previous)
                ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
