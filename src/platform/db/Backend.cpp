#include "platform/db/Backend.h"

namespace db {

std::unique_ptr<Backend> makeSqliteBackend();
std::unique_ptr<Backend> makePostgresBackend();

std::unique_ptr<Backend> Backend::make(Settings::Backend kind)
{
    return kind == Settings::Backend::Postgres ? makePostgresBackend() : makeSqliteBackend();
}

QString Backend::literal(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default: {
        QString s = value.toString();
        s.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + s + QLatin1Char('\'');
    }
    }
}

QString Backend::indexName(const Table &table, const Index &index)
{
    return QStringLiteral("ix_%1_%2_%3").arg(table.database, table.name, index.columns.join(QLatin1Char('_'))).toLower();
}

} // namespace db
