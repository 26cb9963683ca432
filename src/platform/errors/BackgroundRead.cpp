/*
 * Runs a read and turns its outcome into log lines only when its state changes. A lost connection
 * is kept in one flag shared by all the reads, any other failure in a flag of the read's own, and
 * a read that finishes clears both. The shared flag is a plain bool without a lock.
 */
#include "platform/errors/BackgroundRead.h"

#include "platform/db/Error.h"
#include "platform/errors/DiagnosticLog.h"
#include "platform/errors/ErrorReport.h"

namespace errors {

namespace {

// Whether a background read met the session's connection lost and none has finished since.
bool connectionLost = false;

// Lets a name stand in mid-sentence: "The worklist's count" becomes "the worklist's count".
QString lowerFirst(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

// The driver's words end in a full stop, so a sentence can follow them.
QString sentence(QString text)
{
    // Trimmed before the test, so that "bad row." followed by a line end does not get a second
    // full stop.
    text = text.simplified();
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

} // namespace

void forgetLostConnection()
{
    connectionLost = false;
}

BackgroundRead::BackgroundRead(QString name) : m_name(std::move(name)) {}

void BackgroundRead::reset()
{
    m_failure.clear();
    m_failing = false;
}

bool BackgroundRead::run(const std::function<void()> &read)
{
    try {
        read();
    } catch (const std::exception &e) {
        // Kept at every failure, even one that is not logged, so failure() holds the latest text.
        m_failure = description(e);
        const auto *dbError = dynamic_cast<const db::Error *>(&e);
        if (dbError && dbError->kind() == db::Error::Kind::ConnectionLost) {
            if (!connectionLost) {
                connectionLost = true;
                logLine(QStringLiteral("%1 failed: the connection to the database was lost (%2). A read writes "
                                       "nothing, so this one lost nothing; the reads on timers go on trying, and this "
                                       "log says when the connection is back.")
                            .arg(m_name, dbError->reason().simplified()));
            }
            // Leaves m_failing as it was: a read that was failing of its own before the loss still
            // logs its recovery later.
            return false;
        }
        if (!m_failing) {
            m_failing = true;
            QString line = QStringLiteral("%1 failed: %2 It is tried again at every tick, and this log says when it "
                                          "reads again.")
                               .arg(m_name, sentence(dbError ? dbError->reason() : m_failure));
            if (dbError && !dbError->statement().isEmpty())
                line += QStringLiteral(" Statement: ") + dbError->statement();
            logLine(line);
        }
        return false;
    } catch (...) {
        m_failure = QStringLiteral("unknown error");
        if (!m_failing) {
            m_failing = true;
            logLine(QStringLiteral("%1 failed: unknown error. It is tried again at every tick, and this log says "
                                   "when it reads again.")
                        .arg(m_name));
        }
        return false;
    }
    m_failure.clear();
    // Both lines can be written by one run, when this read was failing of its own and the
    // connection was then lost. Whichever read finishes first announces the connection, not
    // necessarily the one that logged the loss.
    if (connectionLost) {
        connectionLost = false;
        logLine(QStringLiteral("The connection to the database is back: %1 reads again.").arg(lowerFirst(m_name)));
    }
    if (m_failing) {
        m_failing = false;
        logLine(QStringLiteral("%1 reads again.").arg(m_name));
    }
    return true;
}

} // namespace errors
