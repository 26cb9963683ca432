/*
 * Builds a trigger that raises an error before the write, in the syntax of the backend in use.
 */
#include "support/RefusedWrites.h"

#include "support/TestDatabase.h"

void refuseWrites(TestDatabase &database, const QString &schema, const QString &table, const QString &event,
                  const QString &when)
{
    db::Connection &db = database.db();
    // Table "Requests" with "INSERT" gives refuse_requests_insert; a second refusal for the same
    // pair would clash with this name.
    const QString trigger = QStringLiteral("refuse_%1_%2").arg(table, event).toLower();
    if (database.onServer()) {
        // A PostgreSQL trigger can only call a function, so the function must exist first.
        db.executeRaw(QStringLiteral("CREATE FUNCTION %1.%2() RETURNS trigger LANGUAGE plpgsql AS "
                                     "$$ BEGIN RAISE EXCEPTION 'refused'; END $$")
                          .arg(schema, trigger));
        const QString condition = when.isEmpty() ? QString() : QStringLiteral(" WHEN (%1)").arg(when);
        db.executeRaw(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3.%4 FOR EACH ROW%5 EXECUTE FUNCTION %3.%1()")
                          .arg(trigger, event, schema, table.toLower(), condition));
    } else {
        const QString condition = when.isEmpty() ? QString() : QStringLiteral(" WHEN %1").arg(when);
        // ABORT undoes the refused statement but leaves the transaction open for the caller to
        // roll back.
        db.executeRaw(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3__%4%5 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                          .arg(trigger, event, schema, table, condition));
    }
}
