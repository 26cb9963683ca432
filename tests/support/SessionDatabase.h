#pragma once
#include "support/TestDatabase.h"

#include "database/demo/Rows.h"
#include "platform/types/Money.h"

// A database test whose fresh database is also the session's connection, the one the shared
// procedures use. The state is fresh for every test (the test frame resets it).
class DbSessionTest : public DbTest
{
protected:
    DbSessionTest();
    explicit DbSessionTest(const db::Catalog &catalog);
    explicit DbSessionTest(TestDatabase::Contents contents);
    ~DbSessionTest() override;

    void insert(const QString &table, const demo::Row &row) { demo::insertRow(db(), table, row); }
};

// An amount of money as a value to insert.
inline QVariant pesos(double amount)
{
    return QVariant::fromValue(Money::fromDouble(amount));
}
