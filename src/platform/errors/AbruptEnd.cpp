#include "platform/errors/AbruptEnd.h"

#include "platform/errors/DiagnosticLog.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdlib.h>
#include <unistd.h>

namespace errors {

namespace {

std::atomic<bool> watched{false};
std::atomic<bool> inOrder{false};
QtMessageHandler previousHandler = nullptr;
std::mutex lastWarningMutex;
// Plain storage: it must outlive every static destructor, since the end may come from any of them.
QString *lastWarning = nullptr;

void rememberWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg) {
        const std::lock_guard<std::mutex> lock(lastWarningMutex);
        *lastWarning = message;
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

void programEnds(int exitCode, void *)
{
    if (inOrder)
        return;
    QString cause;
    {
        const std::lock_guard<std::mutex> lock(lastWarningMutex);
        cause = *lastWarning;
    }
    logLine(QStringLiteral("The program ended with exit code %1 while its windows were open%2")
                .arg(exitCode)
                .arg(cause.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + cause));
    std::fflush(nullptr);
    _exit(exitCode);
}

} // namespace

void watchAbruptEnd()
{
    if (watched.exchange(true))
        return;
    lastWarning = new QString;
    previousHandler = qInstallMessageHandler(rememberWarning);
    // What the log's line needs of Qt is made now: Qt's own objects made after the handler below
    // are gone by the time it runs.
    static_cast<void>(QDateTime::currentDateTime().toString(Qt::ISODateWithMs));
    static_cast<void>(logPath());
    // on_exit, unlike atexit, is given the exit code.
    on_exit(programEnds, nullptr);
}

void endingInOrder()
{
    inOrder = true;
}

} // namespace errors
