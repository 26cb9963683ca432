#pragma once
#include "platform/db/Catalog.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace db {

class Connection;

// Rows windows load as a record and save back. A table is marked so as the catalog describes it; from then
// on a statement that updates or deletes its rows, on any connection, changes them only inside a
// transaction that compared the rows a window loaded with the rows as they stand (compared()):
// without that comparison, a statement that would change one of its rows throws Error and
// changes nothing. A statement that moves only the table's counters (Column::counter) is no
// save of the record: other saves move them while a window shows it.
void loadedAsRecords(const Table &table);
bool isLoadedAsRecords(const Table &table);

// Inside a save's transaction: the rows of `table` a window loaded were compared with the rows
// as they stand, so statements may rewrite them until the transaction ends. Said by
// records::LoadedRecord's comparison alone.
void compared(Connection &c, const QString &table);

// Rows put in place where no window has loaded any: a database as it is made (its demo hospital)
// and a test's fixture. While one is open on a connection, that connection's statements rewrite
// rows windows load as records without their comparison. No save opens one: the statement
// catalog's test refuses a source of the program that names it outside the demo hospital.
class RowsPutInPlace
{
public:
    explicit RowsPutInPlace(Connection &c);
    ~RowsPutInPlace();
    RowsPutInPlace(const RowsPutInPlace &) = delete;
    RowsPutInPlace &operator=(const RowsPutInPlace &) = delete;

private:
    Connection &m_connection;
};

// What an UPDATE or DELETE rewrites: the table as the statement names it and the columns an
// UPDATE's SET assigns (a column assigned to itself only holds its row, and is left out). None
// for any other statement.
struct Overwrite
{
    QString table;
    QStringList columns;
    bool deletes = false;
};
std::optional<Overwrite> overwriteOf(const QString &sql);

} // namespace db
