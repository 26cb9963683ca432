// The save of a 20-line in-patient request (18 exams, every other one with a reader's fee, and two
// doctor's-fee lines) on both backends, with the number of procedure calls it sends: the slip
// number, the lines, the fees and the audit record in one transaction. The server runs only when
// IMAGING_PG_STATE names a test server's state file; scripts/bench starts one.
#include "database/Database.h"
#include "requests/inpatient/InPatientSave.h"
#include "core/State.h"
#include "platform/db/Connection.h"
#include "support/Rows.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using F = pricing::ChargeField;

// One backend's database with its open connection. Either dir or database is filled, depending on
// the backend. Members are destroyed in reverse order, so the connection goes before the database
// or the directory that holds its file; keep it declared after both.
struct Target
{
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<db::Connection> connection;
    QString failure;

    static Target *get(bool server)
    {
        // Slot 0 is SQLite, slot 1 the server. A slot is filled once and kept until the program
        // ends, so the library's repeated runs of a case share one database, and the rows below
        // are added only once. A failed slot is kept too.
        static std::unique_ptr<Target> targets[2];
        std::unique_ptr<Target> &t = targets[server ? 1 : 0];
        if (t)
            return t.get();
        t = std::make_unique<Target>();
        if (server && !qEnvironmentVariableIsSet("IMAGING_PG_STATE")) {
            // The connection stays null here, which is how inPatientSave knows to skip the case
            // and show this text.
            t->failure = QStringLiteral("IMAGING_PG_STATE is not set (scripts/bench starts a server)");
            return t.get();
        }
        db::Settings settings;
        if (server) {
            t->database = std::make_unique<TestDatabase>(database::catalog());
            settings = t->database->settings();
        } else {
            t->dir = std::make_unique<QTemporaryDir>();
            settings = db::Settings::embedded(t->dir->filePath(QStringLiteral("save.sqlite")));
        }
        t->connection = std::make_unique<db::Connection>(settings, database::catalog());
        t->connection->ensureSchema();
        db::Connection &c = *t->connection;
        rows::addDepartment(c, {.gtype = 2, .revenueId = "XR", .form = "XRAY"});
        rows::addPatient(c, {.hospNum = "H1", .lastName = "DELA ROSA", .firstName = "JUAN"});
        rows::addAdmission(c, {.idNum = "1001", .hospNum = "H1", .roomId = "S301"});
        c.execute("INSERT INTO radiology.tbXROpd (CSlip) VALUES (1)");
        c.execute("INSERT INTO radiology.tbRequestNumCounter (RequestNum) VALUES (1)");
        return t.get();
    }
};

std::vector<inpatient::Line> twentyLines()
{
    std::vector<inpatient::Line> lines;
    for (int row = 1; row <= 20; ++row) {
        inpatient::Line l;
        l.row = row;
        const bool fee = row > 18;
        l[F::Department] = fee ? "MD" : "XR";
        // Row 7 gives XR007 and row 19 gives D19.
        l[F::Code] = fee ? QStringLiteral("D%1").arg(row) : QStringLiteral("XR%1").arg(row, 3, 10, QLatin1Char('0'));
        l[F::Description] = QStringLiteral("LINE %1").arg(row);
        l[F::Quantity] = "1";
        l[F::Amount] = "495.00";
        l[F::RequestType] = "Routine";
        // Even rows 2 to 18 carry a reader's fee, nine lines in all. Row 20 is even too, but it is
        // a doctor's-fee line and gets none.
        if (!fee && row % 2 == 0) {
            l[F::ReaderCode] = "R1";
            l[F::ReaderFee] = "150";
        }
        lines.push_back(l);
    }
    return lines;
}

void inPatientSave(benchmark::State &state, bool server)
{
    Target *t = Target::get(server);
    if (!t->connection) {
        state.SkipWithError(t->failure.toStdString().c_str());
        return;
    }
    // The state is shared, so it is reset before the values for this case are set.
    core::resetState();
    core::State &s = core::state();
    // A borrowed pointer: the Target keeps ownership, and the pointer is set back to null after
    // the loop so the shared state does not hold it beyond this run.
    s.session.CurrentUser.SQLConnection = t->connection.get();
    s.session.CurrentUser.employeecode = "E1";
    s.department.CurrentRevenueID = "XR";
    s.department.CurrentDepartmentForm = "XRAY";
    s.department.CurrentDepartmentGtype = "2";
    s.setup.SetupItemReader = true;
    inpatient::RequestValues request;
    request.admNo = "1001";
    request.hospNo = "H1";
    request.doctorID = "0";
    request.doctor = "OUTSIDE DOCTOR";
    const std::vector<inpatient::Line> lines = twentyLines();
    t->connection->setRecordCalls(true);
    std::size_t calls = 0;
    for (auto _ : state) {
        // Clearing before each save makes the counter show the calls of one save, the last, rather
        // than a sum that grows with the iterations. The clearing and the recording fall within
        // the measured time.
        t->connection->clearCalls();
        inpatient::save(*t->connection, request, lines, {"E1", "E1"}, inpatient::AuditAction::Save, {});
        calls = t->connection->calls().size();
    }
    t->connection->setRecordCalls(false);
    s.session.CurrentUser.SQLConnection = nullptr;
    state.counters["procedure calls"] = double(calls);
}

// The initializer runs before main, so both cases are registered by the time the library looks for
// them; the value itself is not read.
[[maybe_unused]] const bool registered = [] {
    for (const bool server : {false, true})
        benchmark::RegisterBenchmark(server ? "InPatientSave20Lines/postgres" : "InPatientSave20Lines/sqlite",
                                     inPatientSave, server)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
