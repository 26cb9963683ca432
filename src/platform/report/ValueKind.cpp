/*
 * Turns loosely typed values, such as database fields or text, into the kind a report declares,
 * and maps kinds to and from their written names. toValueKind settles null and blank input first,
 * then hands the value to one converter by kind. Its result has three outcomes: a converted value,
 * a null QVariant for "no value", and nullopt for "cannot be read as this kind". Dates go through
 * parseDateTime, which tries the fixed ISO layout before the general reader, and come out through
 * wallClock, so they all carry the same time spec. Nothing here keeps state between calls.
 */
#include "platform/report/ValueKind.h"
#include "platform/db/Recordset.h"
#include "platform/types/Convert.h"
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

// Order matters where a kind has two names: both spellings are read, but valueKindName returns the
// first match, so DateTime is written as "datetime".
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

// Bool is left out on purpose of the callers' order: toNumber and toBoolean test for it themselves
// before asking here.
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
    // Money stays Money instead of becoming a double, so a Number result may hold a Money, a
    // qint64 or a double.
    if (v.metaType() == QMetaType::fromType<Money>())
        return v;
    if (v.typeId() == QMetaType::Bool)
        return QVariant(qint64(v.toBool() ? 1 : 0));
    if (isNumeric(v))
        return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float ? QVariant(v.toDouble())
                                                                                 : QVariant(v.toLongLong());
    QString text = v.toString().trimmed();
    // Commas go wherever they stand, so "1,234" reads as 1234.
    text.remove(QLatin1Char(','));
    bool ok = false;
    // Whole numbers are tried first because a double cannot hold every integer above 2^53; "12.50"
    // fails here and becomes the double 12.5 below.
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
    // Text that is none of the words counts by its number: "0" is false, "-1" is true, and "maybe"
    // gives nullopt.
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

// Keeps the clock reading as it stands and only labels it UTC; nothing is shifted. In local time
// an hour skipped by daylight saving would not exist. An invalid time becomes midnight.
QDateTime wallClock(const QDate &date, const QTime &time)
{
    return QDateTime(date, time.isValid() ? time : QTime(0, 0), Qt::UTC);
}

namespace {

// `count` digits at `at` as a number; -1 when they are not all there.
int digitsAt(QStringView text, qsizetype at, int count)
{
    // Checked before any character is read, so callers may ask past the end. Signs and blanks are
    // refused too, which leaves -1 free to mean failure.
    if (at + count > text.size())
        return -1;
    int v = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

// The ISO forms the database layer writes: "2024-01-31", then " " or "T" and "13:05",
// "13:05:00" or "13:05:00.250". Read by hand: a report reads them by the ten thousand.
std::optional<QDateTime> isoDateTime(QStringView text)
{
    if (text.size() < 10 || text[4] != u'-' || text[7] != u'-')
        return std::nullopt;
    const QDate date(digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2));
    // The year needs its own test: QDate accepts year -1 (1 BC), so "abcd-01-31" would otherwise
    // pass as a date.
    if (!date.isValid() || digitsAt(text, 0, 4) < 0)
        return std::nullopt;
    if (text.size() == 10)
        return wallClock(date, QTime(0, 0));
    if ((text[10] != u' ' && text[10] != u'T') || text.size() < 16 || text[13] != u':')
        return std::nullopt;
    int second = 0, ms = 0;
    // Only lengths 16, 19 and 23 get through. A fraction needs exactly three digits, so
    // "13:05:00.25" is left to the general reader.
    if (text.size() >= 19) {
        if (text[16] != u':' || (text.size() != 19 && (text.size() != 23 || text[19] != u'.')))
            return std::nullopt;
        second = digitsAt(text, 17, 2);
        if (text.size() == 23)
            ms = digitsAt(text, 20, 3);
    } else if (text.size() != 16) {
        return std::nullopt;
    }
    const int hour = digitsAt(text, 11, 2), minute = digitsAt(text, 14, 2);
    if (hour < 0 || minute < 0 || second < 0 || ms < 0)
        return std::nullopt;
    const QTime time(hour, minute, second, ms);
    if (!time.isValid())
        return std::nullopt;
    return wallClock(date, time);
}

} // namespace

QDateTime parseDateTime(const QString &input)
{
    // Rows of the embedded database hold ISO text ("2024-01-31 13:05:00"): read here, so a
    // column of ten thousand dates never reaches the zone database.
    const QString text = input.trimmed();
    if (const auto iso = isoDateTime(text))
        return *iso;
    // Anything else as the program reads dates everywhere ("01/31/2024", "1/31/2024 1:05 PM").
    if (const std::optional<QDateTime> dt = rt::ToDate(text))
        return wallClock(dt->date(), dt->time());
    return {};
}

std::optional<QVariant> toValueKind(const QVariant &value, ValueKind kind)
{
    // Must come before the switch, or a blank text would reach toNumber and count as unreadable.
    // The null QVariant fills the optional, unlike nullopt. Blank text asked for as Text keeps its
    // blanks.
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
        // A QDateTime in another zone keeps its own date and hour: 23:30 stays 23:30 on the same
        // day.
        QDateTime dt;
        if (value.typeId() == QMetaType::QDateTime)
            dt = wallClock(value.toDateTime().date(), value.toDateTime().time());
        else if (value.typeId() == QMetaType::QDate)
            dt = wallClock(value.toDate(), QTime(0, 0));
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
