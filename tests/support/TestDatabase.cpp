#include "support/TestDatabase.h"

#include "database/Database.h"

const QDateTime TestDatabase::FixedNow(QDate(2024, 2, 3), QTime(10, 15, 30));

TestDatabase::TestDatabase(const db::Catalog &catalog)
    : m_catalog(catalog)
{
    m_settings = db::Settings::embedded(m_dir.filePath(QStringLiteral("test.sqlite")));
    m_connection = std::make_unique<db::Connection>(m_settings, m_catalog);
    m_connection->ensureSchema();
    m_connection->setFixedNow(FixedNow);
}

TestDatabase::~TestDatabase() = default;

std::unique_ptr<db::Connection> TestDatabase::connectAgain() const
{
    auto c = std::make_unique<db::Connection>(m_settings, m_catalog);
    c->setFixedNow(FixedNow);
    return c;
}

DbTest::DbTest()
    : m_database(database::catalog())
{
}
