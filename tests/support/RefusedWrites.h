#pragma once
#include <QString>

class TestDatabase;

// Makes the database refuse every `event` ("INSERT", "UPDATE" or "DELETE") on one table with the
// error "refused", on either backend: a failure injected in the middle of a save, to see that
// the save's transaction leaves nothing behind.
void refuseWrites(TestDatabase &database, const QString &schema, const QString &table, const QString &event);
