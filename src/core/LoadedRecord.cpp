/*
 * Finds out whether a record's rows changed between a form's load and its save by comparing text
 * images of them. Loading keeps the image and the version of the record's stamp; in the save's
 * transaction the check takes hold of the stamp row and reads the rows again, and after the writes
 * the stamp's version goes up by one. The image decides whether there was a change, and the stamp
 * only tells who made it.
 */
#include "core/LoadedRecord.h"

#include "platform/db/LoadedRows.h"
#include "platform/types/Convert.h"

#include <algorithm>

namespace records {

namespace {

const QString Stamps = QStringLiteral("build_file.tbLogRecordChange");

// The set lasts for the whole run and only grows: forgetting a record does not take its tables
// out.
std::set<QString> &tablesLoaded()
{
    static std::set<QString> tables;
    return tables;
}

} // namespace

const std::set<QString> &guardedTables()
{
    return tablesLoaded();
}

std::optional<Change> lastChange(db::Connection &c, const QString &name)
{
    const db::Recordset rs = c.query(QStringLiteral("SELECT EmployeeID, DepartmentCode, LogDate, Version FROM %1 "
                                                    "WHERE RecordName = :name")
                                         .arg(Stamps),
                                     {{":name", name}});
    // A stamp row that check has just made has Version 0 and no LogDate; until stamp fills it in,
    // it counts as no known change.
    if (rs.empty() || rs.isNull(0, "LogDate"))
        return std::nullopt;
    return Change{rs.text(0, "EmployeeID"), rs.text(0, "DepartmentCode"), rs.dateTime(0, "LogDate"),
                  rs.integerOrZero(0, "Version")};
}

QString changedText(const QString &name, const std::optional<Change> &change)
{
    const QString who = change ? QStringLiteral("%1 changed %2 on %3").arg(change->employee, name, rt::GeneralDate(change->when))
                               : QStringLiteral("Another workstation changed %1").arg(name);
    return who + QStringLiteral(", after this window loaded it. Nothing was saved; what you typed is still in the "
                                "window. Open the record again to see the change, then make yours.");
}

void LoadedRecord::load(db::Connection &c, Record record)
{
    // Only the saves of a table the catalog marks are held to the comparison: rows of any other
    // table would load here and then be overwritten by whichever road writes them, unchecked.
    for (const Rows &rows : record.rows) {
        // Every table is tested before a member is assigned, so a refusal leaves the record loaded
        // earlier as it was.
        const db::Table *t = c.catalog().findTable(rows.table);
        if (!t || !db::isLoadedAsRecords(*t))
            throw db::Error(db::Error::Kind::Sql,
                            QStringLiteral("%1 is loaded as a record, but the database does not hold its saves to a "
                                           "comparison: its table is not marked as loaded by windows.")
                                .arg(rows.table));
    }
    m_name = std::move(record.name);
    // The fallback reads m_name because record.name has already been moved from.
    m_shownAs = record.shownAs.isEmpty() ? m_name : std::move(record.shownAs);
    m_rows = std::move(record.rows);
    for (const Rows &rows : m_rows)
        tablesLoaded().insert(rows.table.toLower());
    m_image = read(c);
    m_version = lastVersion(c);
}

void LoadedRecord::forget()
{
    m_name.clear();
    m_shownAs.clear();
    m_rows.clear();
    m_image.clear();
    m_version = 0;
}

// Each row becomes its table name followed by "column=value" texts, for example "itemid=XR001".
// Column names are put in lower case, so their spelling in the result cannot make a difference.
LoadedRecord::Image LoadedRecord::read(db::Connection &c) const
{
    Image image;
    for (const Rows &rows : m_rows) {
        // Table and condition go into the statement as text; only the values in params are bound.
        const db::Recordset rs = c.query(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(rows.table, rows.where), rows.params);
        // The rows as a set: the backends need not give them in one order.
        std::vector<QStringList> found;
        for (int row = 0; row < rs.count(); ++row) {
            QStringList values{rows.table};
            for (int column = 0; column < rs.columns().size(); ++column)
                if (!rows.ignored.contains(rs.columns()[column], Qt::CaseInsensitive))
                    values << rs.columns()[column].toLower() + QLatin1Char('=') + rs.text(row, column);
            found.push_back(values);
        }
        // Sorting is done within one table's rows, so the tables keep the order in which the
        // record lists them.
        std::sort(found.begin(), found.end());
        image.insert(image.end(), found.begin(), found.end());
        // A table without rows still leaves an entry, its name alone, so a first row added later
        // shows as a difference.
        if (found.empty())
            image.push_back({rows.table});
    }
    return image;
}

qint64 LoadedRecord::lastVersion(db::Connection &c) const
{
    const auto change = lastChange(c, m_name);
    return change ? change->version : 0;
}

void LoadedRecord::check(db::Connection &c) const
{
    if (!loaded())
        return;
    // The record's stamp row, made on its first save, is held until this save ends: a save of the
    // record on another workstation waits here for this one, then reads what it stored.
    c.execute(QStringLiteral("INSERT INTO %1 (RecordName, Version) VALUES (:name, 0) ON CONFLICT (RecordName) DO NOTHING")
                  .arg(Stamps),
              {{":name", m_name}});
    // This changes no value: it is there for the lock on the row, since the INSERT does nothing
    // when the row already exists.
    c.execute(QStringLiteral("UPDATE %1 SET Version = Version WHERE RecordName = :name").arg(Stamps), {{":name", m_name}});
    if (read(c) == m_image) {
        // The connection is told of each compared table, because it refuses to rewrite rows of a
        // marked table without a comparison in the same transaction.
        for (const Rows &rows : m_rows)
            db::compared(c, rows.table);
        return;
    }
    // With version 4 at load, a stamp now at 5 names its employee in the message; one still at 4
    // gives the wording without a name.
    const auto change = lastChange(c, m_name);
    // A stamp older than the load did not make the difference: another road did.
    throw RecordChanged(changedText(m_shownAs, change && change->version != m_version ? change : std::nullopt));
}

void LoadedRecord::stamp(db::Connection &c, const audit::Actor &actor) const
{
    if (!loaded())
        return;
    c.execute(QStringLiteral("INSERT INTO %1 (RecordName, Version) VALUES (:name, 0) ON CONFLICT (RecordName) DO NOTHING")
                  .arg(Stamps),
              {{":name", m_name}});
    // Raising the version lets other windows that loaded this record recognise the stamp as newer
    // than their load.
    c.execute(QStringLiteral("UPDATE %1 SET EmployeeID = :employee, DepartmentCode = :department, LogDate = :now, "
                             "Version = Version + 1 WHERE RecordName = :name")
                  .arg(Stamps),
              {{":employee", actor.employee}, {":department", actor.department}, {":now", c.serverNow()}, {":name", m_name}});
}

} // namespace records
