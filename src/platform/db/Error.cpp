#include "platform/db/Error.h"

namespace db {

QString Error::busyText()
{
    return QStringLiteral("Another workstation is saving. Try again.");
}

QString Error::lostText()
{
    return QStringLiteral("The connection to the database server was lost. The last action was not saved.");
}

QString Error::unreachableText()
{
    return QStringLiteral("The database server cannot be reached. Nothing was changed; try again when it is back.");
}

Error Error::lost(const Error &driver, bool saving)
{
    const QString words = !driver.driverText().isEmpty() ? driver.driverText() : driver.message();
    return Error(Kind::ConnectionLost, saving ? lostText() : unreachableText(), driver.statement(), words);
}

QString Error::reason() const
{
    if (!m_driverText.isEmpty())
        return m_driverText;
    if (m_message == unreachableText())
        return QStringLiteral("The connection to the database server was lost.");
    if (!m_message.startsWith(lostText()))
        return m_message;
    const QString rest = m_message.mid(lostText().size()).trimmed();
    return rest.isEmpty() ? QStringLiteral("The connection to the database server was lost.") : rest;
}

Error::Error(Kind kind, const QString &message, const QString &statement, const QString &driverText)
    // what() is the message alone: the statement (and the driver's words) are for the diagnostic
    // log, which reads them from statement() and driverText(), never for a box.
    : std::runtime_error(message.toStdString())
    , m_kind(kind)
    , m_message(message)
    , m_statement(statement)
    , m_driverText(driverText)
{
}

} // namespace db
