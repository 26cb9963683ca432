#pragma once
#include "platform/db/Connection.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A fresh, empty database of the given catalog for one test: a new SQLite file in a
// temporary folder, or (with IMAGING_PG_STATE set) a new database on the test server.
// The clock is pinned, so stamps are known.
class TestDatabase
{
public:
    explicit TestDatabase(const db::Catalog &catalog);
    ~TestDatabase();

    db::Connection &db() { return *m_connection; }
    const db::Settings &settings() const { return m_settings; }
    // A second connection to the same database, as another workstation would open it.
    std::unique_ptr<db::Connection> connectAgain() const;
    bool onServer() const { return m_settings.backend == db::Settings::Backend::Postgres; }

    static const QDateTime FixedNow;

private:
    const db::Catalog &m_catalog;
    QTemporaryDir m_dir;
    db::Settings m_settings;
    std::unique_ptr<db::Connection> m_connection;
};

// The fixture of database tests: `db()` is a fresh database with the program's whole schema.
class DbTest : public ::testing::Test
{
protected:
    DbTest();
    db::Connection &db() { return m_database.db(); }
    TestDatabase &database() { return m_database; }

private:
    TestDatabase m_database;
};
