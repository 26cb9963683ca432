#include "platform/db/Connection.h"
#include "platform/report/Template.h"
#include "support/SessionDatabase.h"
#include "support/ShippedTemplates.h"

#include <gtest/gtest.h>
#include <set>
#include <stdexcept>

namespace {

void forEachTemplate(const report::Template &report, const std::function<void(const report::Template &)> &visit)
{
    visit(report);
    for (const auto &subreport : report.subreports)
        forEachTemplate(*subreport, visit);
}

// Runs the template's SQL on the database with every parameter NULL and no row asked for, or
// finds its procedure: a table, column or procedure the schema does not have fails here, on each
// backend, the day the template lands rather than the day a user first opens it.
void prepare(db::Connection &db, const report::DataSource &data)
{
    const db::Transaction nothingStays(db);
    switch (data.type) {
    case report::DataSource::Type::None:
    case report::DataSource::Type::Given:   // the program hands the rows
        break;
    case report::DataSource::Type::Sql: {
        std::set<QString> names;
        db::Params params;
        for (const auto &[name, field] : data.bindings)
            if (names.insert(name).second)
                params.emplace_back(name, QVariant());
        db.query(QStringLiteral("SELECT * FROM (%1) AS shipped LIMIT 0").arg(data.sql), params);
        break;
    }
    case report::DataSource::Type::Procedure:
        // A procedure checks its own arguments (NULLs are refused), so it is looked up, not run.
        if (!db.catalog().findProcedure(data.procedure))
            throw std::runtime_error("no procedure " + data.procedure.toStdString());
        break;
    }
}

class DbShippedTemplates : public DbSessionTest
{
};

TEST_F(DbShippedTemplates, EveryTemplateOpensAndItsDataPrepares)
{
    const QStringList paths = shippedTemplates();
    ASSERT_FALSE(paths.isEmpty());
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        std::shared_ptr<const report::Template> shipped;
        ASSERT_NO_THROW(shipped = report::Template::load(path));
        forEachTemplate(*shipped, [this](const report::Template &report) {
            SCOPED_TRACE(report.name.toStdString());
            EXPECT_NO_THROW(prepare(db(), report.data));
        });
    }
}

// The check itself: a data source the schema cannot serve must fail it.
TEST_F(DbShippedTemplates, ADataSourceTheSchemaCannotServeFailsToPrepare)
{
    struct Case { const char *data; bool prepares; };
    const Case cases[] = {
        {"<sql>SELECT RevenueID FROM radiology.tbRadiologyRevenues WHERE RevenueID = :Code</sql>", true},
        {"<sql>SELECT RevenueID FROM radiology.tbNoSuchTable WHERE RevenueID = :Code</sql>", false},
        {"<sql>SELECT NoSuchColumn FROM radiology.tbRadiologyRevenues WHERE RevenueID = :Code</sql>", false},
        {"<sql>SELECT RevenueID FROM radiology.tbRadiologyRevenues WHERE RevenueID = :Code AND :Code &lt;&gt; ''</sql>", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.data);
        const QString xml = QStringLiteral("<report><parameters><parameter name=\"Code\"/></parameters><data>%1</data>"
                                           "<detail height=\"5mm\"/></report>")
                                .arg(QLatin1String(c.data));
        const auto report = report::Template::parse(xml, QStringLiteral("check"));
        if (c.prepares)
            EXPECT_NO_THROW(prepare(db(), report->data));
        else
            EXPECT_ANY_THROW(prepare(db(), report->data));
    }
    report::DataSource unknown;
    unknown.type = report::DataSource::Type::Procedure;
    unknown.procedure = QStringLiteral("radiology.spNoSuchProcedure");
    EXPECT_ANY_THROW(prepare(db(), unknown));
}

} // namespace
