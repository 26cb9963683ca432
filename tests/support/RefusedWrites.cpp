#include "support/RefusedWrites.h"

#include "support/TestDatabase.h"

void refuseWrites(TestDatabase &database, const QString &schema, const QString &table, const QString &event)
{
    db::Connection &db = database.db();
    const QString trigger = QStringLiteral("refuse_%1_%2").arg(table, event).toLower();
    if (database.onServer()) {
        db.executeRaw(QStringLiteral("CREATE FUNCTION %1.%2() RETURNS trigger LANGUAGE plpgsql AS "
                                     "$$ BEGIN RAISE EXCEPTION 'refused'; END $$")
                          .arg(schema, trigger));
        db.executeRaw(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3.%4 FOR EACH ROW EXECUTE FUNCTION %3.%1()")
                          .arg(trigger, event, schema, table.toLower()));
    } else {
        db.executeRaw(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3__%4 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                          .arg(trigger, event, schema, table));
    }
}
