#pragma once
#include "platform/db/Connection.h"
#include "platform/db/LoadedRows.h"

// A fixture's rows, put in place before the windows under test load them: a statement that
// rewrites rows windows load as records (db::loadedAsRecords) runs without their comparison, as
// no save of the program may.
inline int putInPlace(db::Connection &c, const QString &sql, const db::Params &params = {})
{
    const db::RowsPutInPlace inPlace(c);
    return c.execute(sql, params);
}

// A save procedure's test runs it as its window's save does: after the comparison of the rows it
// rewrites with what the window loaded (each window's tests see that comparison made). While the
// object lives, the connection's statements rewrite those rows without one.
class AsItsWindowSaves
{
public:
    explicit AsItsWindowSaves(db::Connection &c) : m_compared(c) {}

private:
    db::RowsPutInPlace m_compared;
};
