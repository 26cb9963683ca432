#pragma once
#include "core/State.h"
#include "database/Database.h"
#include "support/TestDatabase.h"

// A fresh database with the program's schema as the session's connection while the object
// lives, for a test that is not a database test but opens a window reading the server (its
// clock, say).
class ScopedSessionDatabase
{
public:
    ScopedSessionDatabase() { core::state().session.CurrentUser.SQLConnection = &m_database.db(); }
    ~ScopedSessionDatabase() { core::state().session.CurrentUser.SQLConnection = nullptr; }
    ScopedSessionDatabase(const ScopedSessionDatabase &) = delete;
    ScopedSessionDatabase &operator=(const ScopedSessionDatabase &) = delete;

private:
    TestDatabase m_database{database::catalog()};
};
