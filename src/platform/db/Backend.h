#pragma once
#include "platform/db/Catalog.h"
#include "platform/db/Error.h"
#include "platform/db/Settings.h"

#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <memory>

namespace db {

class Connection;

// Everything that differs between the embedded file and the server. Nothing outside
// platform/db knows which backend it runs on.
class Backend
{
public:
    virtual ~Backend() = default;

    static std::unique_ptr<Backend> make(Settings::Backend kind);

    virtual QString driverName() const = 0;
    virtual void configure(QSqlDatabase &handle, const Settings &settings) const = 0;
    // Runs once the connection is open: pragmas, per-connection functions.
    virtual void prepare(Connection &connection, const Catalog &catalog) = 0;

    // Our SQL names tables database.table; a backend may need another spelling.
    virtual QString translate(const QString &sql) const = 0;
    virtual QVariant bindable(const QVariant &value) const = 0;
    virtual QString beginSql() const = 0;
    virtual QString nowSql() const = 0;
    virtual Error::Kind classify(const QSqlError &error) const = 0;

    // Schema.
    virtual QStringList createDatabase(const QString &database) const = 0;
    virtual QStringList createTable(const Table &table) const = 0;
    virtual QString addColumn(const Table &table, const Column &column) const = 0;
    virtual QString createIndex(const Table &table, const Index &index) const = 0;
    virtual QStringList createFunction(const SqlFunction &function) const = 0;
    virtual bool tableExists(Connection &connection, const Table &table) const = 0;
    virtual QSet<QString> columnNames(Connection &connection, const Table &table) const = 0;

    // Shared by both: a default value as an SQL literal (a constant of ours, never input).
    static QString literal(const QVariant &value);
    static QString indexName(const Table &table, const Index &index);
};

} // namespace db
