#pragma once
#include <QString>

class TestDatabase;

// Makes the database refuse every `event` ("INSERT", "UPDATE" or "DELETE") on one table with the
// error "refused", on either backend: a failure injected in the middle of a save, to see that
// the save's transaction leaves nothing behind. With `when` (a condition on NEW or OLD, column
// names in lower case: "NEW.requestnum = 'R2'") only the rows it holds for are refused, so the
// failure can come after a first row was written.
void refuseWrites(TestDatabase &database, const QString &schema, const QString &table, const QString &event,
                  const QString &when = {});
