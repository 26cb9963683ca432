#pragma once
#include "platform/db/Connection.h"

#include <QStringList>

// Each recorded call of one procedure (the connection records calls while setRecordCalls is on),
// as its argument values joined by "|", in the order they were sent.
inline QStringList recordedCalls(const db::Connection &c, const QString &procedure)
{
    QStringList found;
    for (const db::ProcedureCall &call : c.calls()) {
        if (call.name != procedure)
            continue;
        QStringList values;
        for (const QVariant &v : call.arguments)
            values << v.toString();
        found << values.join(QLatin1Char('|'));
    }
    return found;
}
