#include "platform/db/Error.h"

namespace db {

static std::string describe(const QString &message, const QString &statement)
{
    if (statement.isEmpty())
        return message.toStdString();
    return (message + QLatin1String("\nStatement: ") + statement).toStdString();
}

QString Error::busyText()
{
    return QStringLiteral("Another workstation is saving. Try again.");
}

QString Error::lostText()
{
    return QStringLiteral("The connection to the database server was lost. The last action was not saved.");
}

Error::Error(Kind kind, const QString &message, const QString &statement)
    : std::runtime_error(describe(message, statement))
    , m_kind(kind)
    , m_message(message)
    , m_statement(statement)
{
}

} // namespace db
