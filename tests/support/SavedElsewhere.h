#pragma once
#include "core/LoadedRecord.h"

// A statement over rows that windows load as records (db::Table::loadedAsRecords), run as
// another workstation's save runs it: compared with the rows it loaded a moment before, and
// stamped, so the connection lets it rewrite them. Its employee is the one a refusal names.
inline void savedElsewhere(db::Connection &c, const QString &table, const QString &sql,
                           const QString &employee = QStringLiteral("E9"))
{
    records::LoadedRecord record;
    record.load(c, {QStringLiteral("the rows of %1").arg(table), {{table, QStringLiteral("1 = 1")}}});
    record.save(c, {employee, QStringLiteral("XRAY")}, [&] { c.execute(sql); });
}
