#include "database/Database.h"
#include "database/DemoData.h"
#include "database/procedures/Procedures.h"
#include "database/schema/Schema.h"

#include <QDir>
#include <QFileInfo>

namespace database {

static db::Catalog build()
{
    db::Catalog c;
    c.version = schema::Version;
    c.databases = {QStringLiteral("radiology"),  QStringLiteral("build_file"), QStringLiteral("patient_data"),
                   QStringLiteral("station"),    QStringLiteral("billing"),    QStringLiteral("inventory"),
                   QStringLiteral("password"),   QStringLiteral("laboratory"), QStringLiteral("clinical_area"),
                   QStringLiteral("cardio"),     QStringLiteral("prepaid"),    QStringLiteral("register"),
                   QStringLiteral("nuclear")};
    schema::define(c);
    procedures::registerAll(c);
    return c;
}

const db::Catalog &catalog()
{
    static const db::Catalog c = build();
    return c;
}

std::unique_ptr<db::Connection> open(const db::Settings &settings)
{
    if (settings.backend == db::Settings::Backend::Sqlite)
        QDir().mkpath(QFileInfo(settings.path).absolutePath());
    auto connection = std::make_unique<db::Connection>(settings, catalog());
    const bool fresh = connection->ensureSchema();
    if (fresh && settings.backend == db::Settings::Backend::Sqlite)
        createDemo(*connection);
    return connection;
}

void createDemo(db::Connection &connection)
{
    db::Transaction tx(connection);
    demo::fill(connection);
    tx.commit();
}

} // namespace database
