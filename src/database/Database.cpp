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
    if (settings.backend == db::Settings::Backend::Postgres && !connection->holdsSchema())
        throw db::Error(db::Error::Kind::Sql,
                        QStringLiteral("The %1 holds no hospital database yet. Create it once with "
                                       "\"imaging --create-server-database\" (see the README).")
                            .arg(settings.describe()));
    // The demo joins the schema's transaction: a start that fails half-way leaves no schema
    // without its demo hospital behind.
    db::Transaction tx(*connection);
    if (connection->ensureSchema())
        createDemo(*connection);
    tx.commit();
    return connection;
}

void createServerDatabase(const db::Settings &settings, bool withDemo)
{
    db::Connection connection(settings, catalog());
    db::Transaction tx(connection);
    if (!connection.ensureSchema())
        throw db::Error(db::Error::Kind::Sql,
                        QStringLiteral("The %1 already holds the hospital's tables; nothing was changed.")
                            .arg(settings.describe()));
    if (withDemo)
        demo::fill(connection);
    tx.commit();
}

void createDemo(db::Connection &connection)
{
    db::Transaction tx(connection);
    demo::fill(connection);
    tx.commit();
}

} // namespace database
