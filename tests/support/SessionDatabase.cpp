/*
 * Lends the test's own database to the session for the life of the fixture. The base class has
 * opened it before a constructor body here takes its address, and the destructor clears the
 * pointer before the base closes the database.
 */
#include "support/SessionDatabase.h"

#include "core/State.h"

DbSessionTest::DbSessionTest()
{
    core::state().session.CurrentUser.SQLConnection = &db();
}

DbSessionTest::DbSessionTest(const db::Catalog &catalog)
    : DbTest(catalog)
{
    core::state().session.CurrentUser.SQLConnection = &db();
}

DbSessionTest::DbSessionTest(TestDatabase::Contents contents)
    : DbTest(contents)
{
    // With Contents::Nothing no connection is open, and db() throws std::logic_error here.
    core::state().session.CurrentUser.SQLConnection = &db();
}

DbSessionTest::~DbSessionTest()
{
    core::state().session.CurrentUser.SQLConnection = nullptr;
}
