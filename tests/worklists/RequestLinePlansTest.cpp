// The statements that read the request lines over and over (the worklist's searches, its search
// on opening, the ward request poll, the request status window's day, the report windows'
// month, what a result window and a request window read as they open) each reach their lines
// through an index: on tables big enough for the planner to
// prefer reading them whole when no index serves, none of them reads a request table, a result
// table or the ward request lines whole.
#include "core/State.h"
#include "database/schema/RequestSections.h"
#include "pricing/DatabasePorts.h"
#include "support/ManyRequestLines.h"
#include "support/TestDatabase.h"
#include "worklists/RequestStatusList.h"
#include "worklists/WorklistSearch.h"

#include <QRegularExpression>

#include <functional>

namespace {

const QDate PlansToday(2026, 3, 10);

class DbRequestLinePlans : public DbTest
{
protected:
    DbRequestLinePlans() { requestlines::fill(db(), database().onServer(), 40000, PlansToday); }

    // The plan of a statement as the backend would run it, one line per step.
    QString planOf(const requestlines::Sent &sent)
    {
        const bool server = database().onServer();
        const db::Recordset rs = db().query((server ? "EXPLAIN " : "EXPLAIN QUERY PLAN ") + sent.sql, sent.params);
        QString plan;
        for (int r = 0; r < rs.count(); ++r)
            plan += rs.text(r, server ? 0 : int(rs.columns().size()) - 1) + '\n';
        return plan;
    }
};

worklist::WorklistQuery plannedSearch(const std::function<void(worklist::WorklistQuery &)> &change)
{
    worklist::WorklistQuery q;
    q.serverDate = PlansToday;
    q.startDate = PlansToday;
    q.endDate = PlansToday;
    q.currentRevenueId = "XR";
    q.allExamStatus = true;
    change(q);
    return q;
}

// The tables of lines: every section's request and result table, the ward request lines, and
// the admissions and registrations (one a line).
QStringList tablesOfLines()
{
    QStringList tables{QStringLiteral("tbNurseCommunicationFile"), QStringLiteral("tbPatient"), QStringLiteral("tbOutPatient")};
    for (const schema::RequestSection &s : schema::requestSections)
        tables << QLatin1String(s.table) << QLatin1String(s.resultTable);
    tables.removeDuplicates();
    return tables;
}

// The whole reads of a table of lines in a plan: a sequential scan on the server; on the file a
// SCAN, or a SEARCH (a MAX read row by row), without an index of such a table, named in full or by
// the alias the combined view and the result text search give it (A, T). A SCAN of a subquery's rows (the view's) is no whole read:
// its rows came through the indexes below it.
QStringList wholeReads(const QString &plan, bool server)
{
    const QString tables = tablesOfLines().join(QLatin1Char('|'));
    const QRegularExpression scan(server ? QStringLiteral("Seq Scan on (%1)\\b").arg(tables)
                                         : QStringLiteral("^\\s*(?:SCAN|SEARCH) (A|T|(radiology|station|patient_data)__(%1))$").arg(tables),
                                  QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    QStringList found;
    auto it = scan.globalMatch(plan);
    while (it.hasNext())
        found << it.next().captured(1);
    return found;
}

TEST_F(DbRequestLinePlans, EveryListedStatementReadsTheLinesThroughAnIndex)
{
    using Work = std::function<std::vector<requestlines::Sent>(db::Connection &)>;
    const auto search = [](std::function<void(worklist::WorklistQuery &)> change) -> Work {
        return [change](db::Connection &c) {
            const worklist::WorklistStatement st = worklist::buildStatement(c, plannedSearch(change));
            return std::vector<requestlines::Sent>{{st.sql, st.params}};
        };
    };
    const auto call = [](const char *procedure, db::Arguments arguments) -> Work {
        return [procedure, arguments](db::Connection &c) {
            return requestlines::sentBy([&] { c.call(QLatin1String(procedure), arguments); });
        };
    };
    const auto report = [](const char *file) -> Work {
        return [file](db::Connection &) {
            return std::vector<requestlines::Sent>{
                requestlines::monthReport(QLatin1String(file), "XR", PlansToday.addMonths(-1))};
        };
    };
    const struct
    {
        const char *note;
        Work work;
    } cases[] = {
        {"a day of one section", search([](worklist::WorklistQuery &) {})},
        {"a day of eleven sections",
         search([](worklist::WorklistQuery &q) {
             q.unifiedSections = true;
             for (const char *code : requestlines::Unified)
                 q.sections.emplace_back(QString::fromLatin1(code), true);
         })},
        {"a last name, all dates",
         search([](worklist::WorklistQuery &q) {
             q.allDates = true;
             q.patient = "L1234";
         })},
        {"an accession number, all dates",
         search([](worklist::WorklistQuery &q) {
             q.allDates = true;
             q.accession = "R12345";
         })},
        {"a week's results mentioning a word",
         search([](worklist::WorklistQuery &q) {
             q.startDate = PlansToday.addDays(-6);
             q.byInterpretation = true;
             q.reportBody = "fracture";
         })},
        {"the newest 100 of all dates",
         search([](worklist::WorklistQuery &q) {
             q.allDates = true;
             q.selectAll = "C";
         })},
        {"the search on opening: pending current lines of the day",
         search([](worklist::WorklistQuery &q) {
             q.allExamStatus = false;
             q.pending = true;
             q.currentLinesOnly = true;
         })},
        {"the ward request poll", call("radiology.spRadio_CheckPending", {"XR"})},
        {"the ward request poll of every section", call("radiology.spRadio_CheckPending_AllSecs", {})},
        {"the request status window's day",
         [](db::Connection &c) {
             return requestlines::sentBy([&c] {
                 requeststatus::list(c, {.from = PlansToday, .to = PlansToday, .gtype = "1", .today = PlansToday});
             });
         }},
        {"the census report's month", report("OutpatientList.rpt")},
        {"the logbook report's month", report("LogbookReport.rpt")},
        // With the department's highest control number.
        {"a result window's line", call("radiology.spRadio_LoadRequest", {1, "R12345"})},
        // A patient's admissions and registrations, by his last name.
        {"the in-patient look-up", call("radiology.spLookupra_Inpatients", {"1", "", "", "L1234"})},
        {"the out-patient look-up", call("radiology.spLookupra_Outpatients", {"1", "", "", "L1234"})},
        // The lists of registrations, newest first: all of them, and those of a last name.
        {"the out-patient list", call("radiology.spLookupra_Outpatients", {"0", "0", "0", ""})},
        {"the out-patient list of a name", call("radiology.spLookupra_Outpatients", {"0", "0", "0", "L1234"})},
        {"the registered out-patients", call("radiology.spGlobal_RegisteredOPD", {"0", "0", ""})},
        {"the registered out-patients of a name", call("radiology.spGlobal_RegisteredOPD", {"0", "0", "L1234"})},
        {"a request window's ward line",
         [](db::Connection &c) {
             core::state().session.CurrentUser.SQLConnection = &c;
             std::vector<requestlines::Sent> sent =
                 requestlines::sentBy([] { pricing::DatabasePorts().wardRequest("WR12345"); });
             core::state().session.CurrentUser.SQLConnection = nullptr;
             return sent;
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.note);
        const std::vector<requestlines::Sent> sent = c.work(db());
        ASSERT_FALSE(sent.empty());
        for (const requestlines::Sent &s : sent) {
            const QString plan = planOf(s);
            const QStringList whole = wholeReads(plan, database().onServer());
            EXPECT_TRUE(whole.isEmpty()) << whole.join(", ").toStdString() << " read whole:\n" << plan.toStdString();
        }
    }
}

// The lists of registrations read their first 500, the newest, off the registrations' index:
// ordered otherwise, every registration there is was joined to its patient and sorted for each
// list (a second at a site with eight years of them).
TEST_F(DbRequestLinePlans, TheListsOfRegistrationsSortNothing)
{
    const struct
    {
        const char *procedure;
        db::Arguments arguments;
    } cases[] = {
        {"radiology.spLookupra_Outpatients", {"0", "0", "0", ""}},
        {"radiology.spLookupra_Outpatients", {"0", "1", "0", ""}},
        {"radiology.spGlobal_RegisteredOPD", {"0", "0", ""}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.procedure);
        const std::vector<requestlines::Sent> sent =
            requestlines::sentBy([&] { db().call(QLatin1String(c.procedure), c.arguments); });
        ASSERT_FALSE(sent.empty());
        const QString plan = planOf(sent.back());
        EXPECT_FALSE(plan.contains(database().onServer() ? QStringLiteral("Sort") : QStringLiteral("TEMP B-TREE")))
            << plan.toStdString();
    }
}

// The server estimates a month's report lines near their count. "Cancelled = 'N'" is a condition
// on a computed flag: without the statistics kept of it the server guessed that one line in two
// hundred passed it, and planned the month for a handful of lines.
TEST_F(DbRequestLinePlans, TheServerEstimatesAMonthsReportLinesNearTheirCount)
{
    if (!database().onServer())
        GTEST_SKIP() << "the embedded file's plans carry no estimate of rows";
    for (const char *file : {"OutpatientList.rpt", "LogbookReport.rpt"}) {
        SCOPED_TRACE(file);
        const requestlines::Sent sent = requestlines::monthReport(QLatin1String(file), "XR", PlansToday.addMonths(-1));
        const int lines = db().query(sent.sql, sent.params).count();
        ASSERT_GT(lines, 50);
        const QString top = db().query("EXPLAIN " + sent.sql, sent.params).text(0, 0);
        const QRegularExpressionMatch estimate = QRegularExpression(QStringLiteral("rows=(\\d+)")).match(top);
        ASSERT_TRUE(estimate.hasMatch()) << top.toStdString();
        EXPECT_GT(estimate.captured(1).toInt(), lines / 3) << top.toStdString();
        EXPECT_LT(estimate.captured(1).toInt(), lines * 3) << top.toStdString();
    }
}

// A line's file number, the patient's latest in the line's department, is read at the end of the
// patient's own numbers. The embedded file keeps no statistics at a site (nothing gathers them
// there): with only the department's index before the number, it walked back through the
// department's numbers, patient after patient, for every line of the logbook.
using DbFileNumberPlans = DbTest;

TEST_F(DbFileNumberPlans, ALinesFileNumberIsReadByDepartmentAndPatient)
{
    if (database().onServer())
        GTEST_SKIP() << "the server plans from the statistics it gathers itself";
    const requestlines::Sent sent = requestlines::monthReport("LogbookReport.rpt", "XR", PlansToday.addMonths(-1));
    const db::Recordset rs = db().query("EXPLAIN QUERY PLAN " + sent.sql, sent.params);
    int searches = 0;
    for (int r = 0; r < rs.count(); ++r) {
        const QString step = rs.text(r, int(rs.columns().size()) - 1);
        if (!step.startsWith("SEARCH N "))
            continue;
        ++searches;
        EXPECT_TRUE(step.contains("(RevenueID=? AND HospNum=?)")) << step.toStdString();
    }
    EXPECT_GT(searches, 0);
}

} // namespace
