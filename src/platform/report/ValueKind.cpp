#include "platform/report/ValueKind.h"
#include "platform/db/Recordset.h"
#include "platform/types/Money.h"

#include <QDateTime>
#include <QLocale>
#include <array>

namespace report {

namespace {

struct KindName
{
    ValueKind kind;
    const char *name;
};

constexpr std::array<KindName, 8> kindNames{{
    {ValueKind::Text, "text"},
    {ValueKind::Number, "number"},
    {ValueKind::Money, "money"},
    {ValueKind::Date, "date"},
    {ValueKind::DateTime, "datetime"},
    {ValueKind::DateTime, "date-time"},
    {ValueKind::Boolean, "boolean"},
    {ValueKind::Image, "image"},
}};

bool isNumeric(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

std::optional<QVariant> toNumber(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<Money>())
        return v;
    if (v.typeId() == QMetaType::Bool)
        return QVariant(qint64(v.toBool() ? 1 : 0));
    if (isNumeric(v))
        return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float ? QVariant(v.toDouble())
                                                                                 : QVariant(v.toLongLong());
    QString text = v.toString().trimmed();
    text.remove(QLatin1Char(','));
    bool ok = false;
    const qint64 whole = text.toLongLong(&ok);
    if (ok)
        return QVariant(whole);
    const double d = QLocale::c().toDouble(text, &ok);
    if (ok)
        return QVariant(d);
    return std::nullopt;
}

std::optional<QVariant> toMoney(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<Money>())
        return v;
    if (isNumeric(v))
        return QVariant::fromValue(db::Recordset::toMoney(v));
    if (const auto m = Money::parse(v.toString()))
        return QVariant::fromValue(*m);
    return std::nullopt;
}

std::optional<QVariant> toBoolean(const QVariant &v)
{
    if (v.typeId() == QMetaType::Bool)
        return v;
    if (isNumeric(v))
        return QVariant(v.toDouble() != 0);
    const QString s = v.toString().trimmed().toLower();
    if (s == QLatin1String("true") || s == QLatin1String("yes") || s == QLatin1String("y"))
        return QVariant(true);
    if (s == QLatin1String("false") || s == QLatin1String("no") || s == QLatin1String("n"))
        return QVariant(false);
    bool ok = false;
    const double d = s.toDouble(&ok);
    if (ok)
        return QVariant(d != 0);
    return std::nullopt;
}

} // namespace

std::optional<ValueKind> valueKindFromName(QStringView name)
{
    for (const KindName &k : kindNames)
        if (name.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0)
            return k.kind;
    return std::nullopt;
}

QString valueKindName(ValueKind kind)
{
    for (const KindName &k : kindNames)
        if (k.kind == kind)
            return QLatin1String(k.name);
    return {};
}

QDateTime parseDateTime(const QString &input)
{
    const QString text = input.simplified();
    static const char *const forms[] = {
        "MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd",
        "MM/dd/yyyy HH:mm", "MM/dd/yyyy HH:mm:ss", "M/d/yyyy H:mm", "M/d/yyyy H:mm:ss",
        "M/d/yyyy h:mm AP", "M/d/yyyy h:mm:ss AP", "MM/dd/yyyy hh:mm AP", "MM/dd/yyyy hh:mm:ss AP",
        "yyyy-MM-dd HH:mm", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz",
        "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-ddTHH:mm:ss.zzz",
    };
    for (const char *form : forms) {
        const QString f = QLatin1String(form);
        if (f.contains(QLatin1Char('H')) || f.contains(QLatin1Char('h'))) {
            const QDateTime dt = QDateTime::fromString(text, f);
            if (dt.isValid())
                return dt;
        } else {
            const QDate d = QDate::fromString(text, f);
            if (d.isValid())
                return d.startOfDay();
        }
    }
    return {};
}

std::optional<QVariant> toValueKind(const QVariant &value, ValueKind kind)
{
    if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()
                           && kind != ValueKind::Text))
        return QVariant();
    switch (kind) {
    case ValueKind::Text:
        if (value.metaType() == QMetaType::fromType<Money>())
            return QVariant(value.value<Money>().toString());
        if (value.typeId() == QMetaType::QDate)
            return QVariant(value.toDate().toString(QStringLiteral("MM/dd/yyyy")));
        if (value.typeId() == QMetaType::QDateTime)
            return QVariant(value.toDateTime().toString(QStringLiteral("MM/dd/yyyy HH:mm:ss")));
        return QVariant(db::Recordset::toText(value));
    case ValueKind::Number:
        return toNumber(value);
    case ValueKind::Money:
        return toMoney(value);
    case ValueKind::Date:
    case ValueKind::DateTime: {
        QDateTime dt;
        if (value.typeId() == QMetaType::QDateTime)
            dt = value.toDateTime();
        else if (value.typeId() == QMetaType::QDate)
            dt = value.toDate().startOfDay();
        else
            dt = parseDateTime(value.toString());
        if (!dt.isValid())
            return std::nullopt;
        return kind == ValueKind::Date ? QVariant(dt.date()) : QVariant(dt);
    }
    case ValueKind::Boolean:
        return toBoolean(value);
    case ValueKind::Image:
        if (value.typeId() == QMetaType::QByteArray)
            return value;
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace report
