/*
 * Fills setup rows from the catalog's own column list, so a column added to the table gets its
 * default without a change here, and overwrites single columns of a stored row.
 */
#include "support/RowsInPlace.h"
#include "support/SetupRows.h"

#include "platform/db/Connection.h"

#include <algorithm>

void addSetupRow(db::Connection &db, const QString &department, const demo::Row &values)
{
    // The connection's catalog must contain radiology.tbRadioSetup: the result of findTable() is
    // used unchecked.
    demo::Row row{{QStringLiteral("Department"), department}};
    for (const db::Column &column : db.catalog().findTable(QStringLiteral("radiology.tbRadioSetup"))->columns) {
        // Compared without regard to case, so a value given as "department_x" still replaces the
        // default of "Department_X" and the column is not named twice in the insert.
        const bool given = std::any_of(values.begin(), values.end(), [&](const auto &v) {
            return v.first.compare(column.name, Qt::CaseInsensitive) == 0;
        });
        if (given || column.name == QLatin1String("Department"))
            continue;
        // A date column that was not given matches neither branch and is left out of the row.
        if (column.type == db::Type::Text)
            row.emplace_back(column.name, QStringLiteral("0"));
        else if (column.type != db::Type::DateTime)
            row.emplace_back(column.name, 0);
    }
    row.insert(row.end(), values.begin(), values.end());
    demo::insertRow(db, QStringLiteral("radiology.tbRadioSetup"), row);
}

void setSetupColumns(db::Connection &db, const QString &department, const demo::Row &values)
{
    // The column names are the test's own; the values are bound.
    for (const auto &[column, value] : values)
        putInPlace(db, QStringLiteral("UPDATE radiology.tbRadioSetup SET %1 = :value WHERE Department = :department").arg(column),
                       {{":value", value}, {":department", department}});
}
