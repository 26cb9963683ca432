// One exam code typed on an in-patient line and on an out-patient one, from Enter to the priced
// line, on both backends, beside its floor: the statements that entry sends, recorded once and replayed
// in the same order on the same connection. What the pricing engine, the code search and the
// look-ups add to those round trips is the difference.
#include "pricing/ChargeLine.h"
#include "pricing/DatabasePorts.h"
#include "pricing/MemoryChargeGrid.h"
#include "pricing/PricingEngine.h"
#include "pricing/PricingVariant.h"
#include "core/State.h"
#include "core/UserDepartments.h"
#include "database/Database.h"
#include "platform/components/CodeSearch.h"
#include "platform/db/StatementObserver.h"
#include "support/Rows.h"
#include "support/TestDatabase.h"
#include "support/windows/RecordingPricingHost.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using F = pricing::ChargeField;

// An X-ray department with its setup row, an employee working in it, a class C room's patient,
// an out-patient visit and a chest X-ray on the price list and in the master (the out-patient
// chain reads the master's rate A): what one typed exam code reads.
void fill(db::Connection &c)
{
    rows::addDepartment(c, {.gtype = 2, .revenueId = "XR", .form = "XRAY"});
    rows::addRevenueCode(c, {.revenueId = "XR", .name = "X-RAY", .departmentCode = "XR",
                             .more = {{"RecordStatus", "A"}, {"risactive", "1"}}});
    rows::addEmployee(c, {.code = "E1"});
    demo::insertRow(c, "build_file.tbCoRoom", {{"RoomID", "S301"}, {"RoomClassID", "C"}, {"stationID", "3S"}});
    rows::addAdmission(c, {.idNum = "1001", .roomId = "S301"});
    rows::addPatient(c, {.hospNum = "H1", .lastName = "DELA CRUZ", .firstName = "JUAN"});
    rows::addOutPatient(c, {.idNum = "24301OP", .hospNum = "H1", .accountNum = "H1"});
    demo::insertRow(c, "build_file.tbCoXrayExam", {{"XrayExamID", "XR001"}, {"XrayExam", "CHEST PA"},
                                                   {"RateA", QVariant::fromValue(Money::fromCents(49500))}});
    rows::addExam(c, {.itemId = "XR001", .description = "CHEST PA",
                      .rates = {{'C', QVariant::fromValue(Money::fromCents(49500))}},
                      .more = {{"OpenQuantity", "1"}, {"FixRate", "N"}}});
}

// One backend's database and a grid of the window's variant priced over it.
struct Desk
{
    Desk(bool server, const pricing::PricingVariant &variant) : variant(variant)
    {
        if (server) {
            database = std::make_unique<TestDatabase>(database::catalog());
            connection = &database->db();
        } else {
            own = std::make_unique<db::Connection>(
                db::Settings::embedded(dir.filePath(QStringLiteral("bench.sqlite"))), database::catalog());
            own->ensureSchema();
            connection = own.get();
        }
        fill(*connection);
        search.Connection = components::ConnectionSource(connection);
        const bool outPatient = &variant == &pricing::outPatientVariant();
        host.admission = outPatient ? "24301OP" : "1001";
        host.room = "S301";
        enter();
        db::statementObserver() = [this](const QString &sql, const db::Params &params) {
            sent.emplace_back(sql, params);
        };
        enter();
        db::statementObserver() = nullptr;
    }

    // The session as the log-in leaves it, then the code typed on line 1 and Enter.
    void enter()
    {
        core::State &s = core::state();
        s.session.CurrentUser.SQLConnection = connection;
        s.session.CurrentUser.employeecode = "E1";
        if (s.department.CurrentRevenueID.isEmpty())
            ModFunc::LoadUserDepartments(true);
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentForm = "XRAY";
        s.handover.PendingRequestRevenueID = "XR";
        pricing::ChargeLine line(grid, engine.layout(), 1);
        line.setText(F::Department, "XR");
        line.setText(F::Code, QString());
        grid.setCurrent(1, engine.layout().column(F::Code));
        QString criteria = QStringLiteral("XR001");
        QString department = QStringLiteral("XR");
        engine.EnterGridCode(criteria, department);
    }

    pricing::PricingPorts withSearch()
    {
        pricing::PricingPorts p = ports.ports();
        p.codeSearch = &search;
        return p;
    }

    QTemporaryDir dir;
    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<db::Connection> own;
    db::Connection *connection = nullptr;
    Searchlet::CodeSearch search;
    pricing::DatabasePorts ports;
    RecordingPricingHost host;
    const pricing::PricingVariant &variant;
    pricing::MemoryChargeGrid grid{2, pricing::ChargeLineLayout(variant.layout, {}).cols()};
    pricing::PricingEngine engine{variant, host, grid, withSearch()};
    std::vector<std::pair<QString, db::Params>> sent;
};

Desk &desk(bool server, bool outPatient)
{
    static std::unique_ptr<Desk> desks[2][2];
    std::unique_ptr<Desk> &d = desks[outPatient ? 1 : 0][server ? 1 : 0];
    if (!d)
        d = std::make_unique<Desk>(server, outPatient ? pricing::outPatientVariant() : pricing::inPatientVariant());
    return *d;
}

void enterExamCode(benchmark::State &state, bool server, bool outPatient)
{
    Desk &d = desk(server, outPatient);
    const pricing::ChargeLine line(d.grid, d.engine.layout(), 1);
    for (auto _ : state) {
        d.enter();
        benchmark::DoNotOptimize(line.text(F::Amount));
    }
    if (line.text(F::Amount) != QLatin1String("495.00"))
        state.SkipWithError("the exam was not priced");
    state.counters["statements"] = double(d.sent.size());
}

void replayStatements(benchmark::State &state, bool server, bool outPatient)
{
    Desk &d = desk(server, outPatient);
    for (auto _ : state) {
        for (const auto &[sql, params] : d.sent)
            benchmark::DoNotOptimize(d.connection->queryRaw(sql, params).count());
    }
    state.counters["statements"] = double(d.sent.size());
}

[[maybe_unused]] const bool registered = [] {
    const bool pg = qEnvironmentVariableIsSet("IMAGING_PG_STATE");
    for (const bool outPatient : {false, true}) {
        const std::string name = outPatient ? "EnterOutPatientExamCode" : "EnterExamCode";
        for (const bool server : {false, true}) {
            if (server && !pg)
                continue;
            const std::string run = name + (server ? "/postgres" : "/sqlite");
            benchmark::RegisterBenchmark(run.c_str(), enterExamCode, server, outPatient)->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark((run + "/floor").c_str(), replayStatements, server, outPatient)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    return true;
}();

} // namespace
