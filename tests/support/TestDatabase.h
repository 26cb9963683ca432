#pragma once
#include "platform/db/Connection.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A fresh database of the given catalog for one test: a new SQLite file in a temporary folder,
// or, when IMAGING_PG_STATE names the state file of the run's test server, a new database on
// that server, cloned from a template built once per run and dropped afterwards. The clock is
// pinned, so stamps are known.
class TestDatabase
{
public:
    // Schema: the catalog's tables, functions and version, no rows. Nothing: an empty database
    // as an administrator hands it to the program, with no connection open yet. Demo: the
    // program's schema holding the demo hospital (only with the program's catalog).
    enum class Contents { Schema, Nothing, Demo };

    explicit TestDatabase(const db::Catalog &catalog, Contents contents = Contents::Schema);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    db::Connection &db();
    const db::Settings &settings() const { return m_settings; }
    // A second connection to the same database, as another workstation would open it.
    std::unique_ptr<db::Connection> connectAgain() const;
    bool onServer() const { return m_settings.backend == db::Settings::Backend::Postgres; }

    static const QDateTime FixedNow;

private:
    const db::Catalog &m_catalog;
    QTemporaryDir m_dir;
    db::Settings m_settings;
    std::unique_ptr<db::Connection> m_admin;        // on the server: creates and drops the database
    std::unique_ptr<db::Connection> m_connection;
};

// The fixture of database tests: `db()` is a fresh database with the program's whole schema.
class DbTest : public ::testing::Test
{
protected:
    DbTest();
    // The program's schema with procedures of the test's own standing in for some.
    explicit DbTest(const db::Catalog &catalog);
    // The program's schema with the given contents: Contents::Demo starts from the demo hospital.
    explicit DbTest(TestDatabase::Contents contents);
    db::Connection &db() { return m_database.db(); }
    TestDatabase &database() { return m_database; }

private:
    TestDatabase m_database;
};
