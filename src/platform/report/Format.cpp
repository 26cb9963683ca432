/*
 * Turns a value into the text a template prints: null and the upper or lower case patterns are
 * dealt with first, then Money, and then the value's type picks the overload of rt::Format.
 */
#include "platform/report/Format.h"
#include "platform/report/ValueKind.h"
#include "platform/types/Convert.h"
#include "platform/types/Money.h"

#include <QDateTime>

namespace report {

QString formatValue(const QVariant &value, const QString &format)
{
    // A null string goes on to the default case and its pattern, while other nulls print as
    // nothing at once.
    if (value.isNull() && value.typeId() != QMetaType::QString)
        return {};
    // The value is formatted without a pattern first, so an amount or a date takes its plain form
    // before the case changes.
    if (format == QLatin1String(">"))
        return formatValue(value).toUpper();
    if (format == QLatin1String("<"))
        return formatValue(value).toLower();
    if (value.metaType() == QMetaType::fromType<Money>()) {
        const Money m = value.value<Money>();
        return format.isEmpty() ? m.toString() : rt::Format(m, format);
    }
    switch (value.typeId()) {
    case QMetaType::QDate:
        // As a wall-clock reading: a local date-time would consult the zone database.
        return rt::Format(wallClock(value.toDate(), QTime(0, 0)), format);
    case QMetaType::QDateTime:
        return rt::Format(value.toDateTime(), format);
    case QMetaType::Double:
    case QMetaType::Float:
        return rt::Format(value.toDouble(), format);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return rt::Format(value.toLongLong(), format);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray:
        return {};
    default:
        return rt::Format(value.toString(), format);
    }
}

} // namespace report
