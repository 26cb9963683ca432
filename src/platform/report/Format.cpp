#include "platform/report/Format.h"
#include "platform/report/ValueKind.h"
#include "platform/types/Money.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace report {

namespace {

bool isDateLike(const QString &format)
{
    for (const QChar c : format) {
        const QChar l = c.toLower();
        if (l == QLatin1Char('0') || l == QLatin1Char('#'))
            return false;
    }
    for (const QChar c : format) {
        const QChar l = c.toLower();
        if (l == QLatin1Char('d') || l == QLatin1Char('m') || l == QLatin1Char('y') || l == QLatin1Char('h')
            || l == QLatin1Char('n') || l == QLatin1Char('s'))
            return true;
    }
    return false;
}

bool isNumberLike(const QString &format)
{
    return format.contains(QLatin1Char('0')) || format.contains(QLatin1Char('#'));
}

int runLength(const QString &f, qsizetype i)
{
    const QChar c = f[i].toLower();
    int n = 0;
    while (i + n < f.size() && f[i + n].toLower() == c)
        ++n;
    return n;
}

QString twoDigits(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// The old runtime's date tokens, read case-insensitively: d dd ddd dddd, m mm mmm mmmm,
// yy yyyy, h hh, n nn, s ss, AM/PM am/pm A/P; "m" right after an hour is the minute.
QString formatDateTime(const QDateTime &when, const QString &f)
{
    const QLocale c = QLocale::c();
    const QDate date = when.date();
    const QTime time = when.time();
    const bool twelveHour = f.contains(QLatin1String("am/pm"), Qt::CaseInsensitive)
                            || f.contains(QLatin1String("a/p"), Qt::CaseInsensitive);
    QString out;
    bool afterHour = false;
    for (qsizetype i = 0; i < f.size();) {
        const QChar ch = f[i];
        const QChar l = ch.toLower();
        if (ch == QLatin1Char('"')) {
            const qsizetype end = f.indexOf(QLatin1Char('"'), i + 1);
            out += f.mid(i + 1, (end < 0 ? f.size() : end) - i - 1);
            i = end < 0 ? f.size() : end + 1;
            continue;
        }
        if (ch == QLatin1Char('\\') && i + 1 < f.size()) {
            out += f[i + 1];
            i += 2;
            continue;
        }
        if (f.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            const bool pm = time.hour() >= 12;
            QString marker = pm ? QStringLiteral("PM") : QStringLiteral("AM");
            out += ch.isLower() ? marker.toLower() : marker;
            i += 5;
            continue;
        }
        if (f.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
            const bool pm = time.hour() >= 12;
            const QString marker = pm ? QStringLiteral("P") : QStringLiteral("A");
            out += ch.isLower() ? marker.toLower() : marker;
            i += 3;
            continue;
        }
        const int n = runLength(f, i);
        if (l == QLatin1Char('d')) {
            const int d = date.day();
            out += n == 1 ? QString::number(d) : n == 2 ? twoDigits(d)
                 : n == 3 ? c.dayName(date.dayOfWeek(), QLocale::ShortFormat)
                          : c.dayName(date.dayOfWeek(), QLocale::LongFormat);
            afterHour = false;
        } else if (l == QLatin1Char('m') && afterHour && n <= 2) {
            const int m = time.minute();
            out += n == 1 ? QString::number(m) : twoDigits(m);
            afterHour = false;
        } else if (l == QLatin1Char('m')) {
            const int m = date.month();
            out += n == 1 ? QString::number(m) : n == 2 ? twoDigits(m)
                 : n == 3 ? c.monthName(m, QLocale::ShortFormat) : c.monthName(m, QLocale::LongFormat);
        } else if (l == QLatin1Char('y')) {
            const int y = date.year();
            out += n <= 2 ? twoDigits(y % 100) : QString::number(y);
        } else if (l == QLatin1Char('h')) {
            int h = time.hour();
            if (twelveHour)
                h = h % 12 == 0 ? 12 : h % 12;
            out += n == 1 ? QString::number(h) : twoDigits(h);
            afterHour = true;
            i += n;
            continue;
        } else if (l == QLatin1Char('n')) {
            const int m = time.minute();
            out += n == 1 ? QString::number(m) : twoDigits(m);
        } else if (l == QLatin1Char('s')) {
            const int s = time.second();
            out += n == 1 ? QString::number(s) : twoDigits(s);
        } else {
            // Separators keep an hour's claim on a following "mm" ("hh:mm").
            out += f.mid(i, n);
            i += n;
            continue;
        }
        afterHour = false;
        i += n;
    }
    return out;
}

// A number as its digits: |value| * 10^scale as an integer text, and the sign.
struct Decimal
{
    QString digits;  // no sign, no point; the last `scale` digits are the fraction
    int scale = 0;
    bool negative = false;
};

Decimal rounded(const QVariant &value, int decimals, bool percent)
{
    Decimal d;
    d.scale = decimals;
    if (value.metaType() == QMetaType::fromType<Money>() && !percent) {
        qint64 raw = value.value<Money>().raw();
        d.negative = raw < 0;
        raw = raw < 0 ? -raw : raw;
        if (decimals <= 4) {
            qint64 q = 1;
            for (int i = decimals; i < 4; ++i)
                q *= 10;
            d.digits = QString::number((raw + q / 2) / q);
        } else {
            d.digits = QString::number(raw) + QString(decimals - 4, QLatin1Char('0'));
        }
    } else if ((value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int) && !percent) {
        const qint64 v = value.toLongLong();
        d.negative = v < 0;
        d.digits = QString::number(v < 0 ? -v : v) + QString(decimals, QLatin1Char('0'));
    } else {
        double v = value.metaType() == QMetaType::fromType<Money>() ? value.value<Money>().toDouble() : value.toDouble();
        if (percent)
            v *= 100;
        d.negative = v < 0;
        const long double scaled = std::fabs(static_cast<long double>(v)) * std::pow(10.0L, decimals);
        if (scaled < 9e17L)
            d.digits = QString::number(qint64(std::llround(static_cast<double>(scaled))));
        else
            d.digits = QString::number(std::fabs(v), 'f', decimals).remove(QLatin1Char('.'));
    }
    if (d.digits.size() <= d.scale)
        d.digits = QString(d.scale - d.digits.size() + 1, QLatin1Char('0')) + d.digits;
    if (d.digits.count(QLatin1Char('0')) == d.digits.size())
        d.negative = false;
    return d;
}

QString literalText(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('"')) {
            const qsizetype end = text.indexOf(QLatin1Char('"'), i + 1);
            out += text.mid(i + 1, (end < 0 ? text.size() : end) - i - 1);
            i = end < 0 ? text.size() : end;
        } else if (text[i] == QLatin1Char('\\') && i + 1 < text.size()) {
            out += text[++i];
        } else {
            out += text[i];
        }
    }
    return out;
}

QString formatNumber(const QVariant &value, const QString &format)
{
    const QStringList sections = format.split(QLatin1Char(';'));
    QString section = sections.value(0);
    const Decimal probe = rounded(value, 4, false);
    bool useNegativeSection = probe.negative && sections.size() > 1 && !sections[1].isEmpty();
    if (useNegativeSection)
        section = sections[1];

    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (first < 0)
                first = i;
            last = i;
        } else if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && first >= 0) {
            last = i;
        } else if (c == QLatin1Char('.') && first < 0 && i + 1 < section.size()
                   && (section[i + 1] == QLatin1Char('0') || section[i + 1] == QLatin1Char('#'))) {
            first = i;
            last = i;
        }
    }
    if (first < 0)
        return literalText(section);
    const QString prefix = section.left(first);
    const QString pattern = section.mid(first, last - first + 1);
    const QString suffix = section.mid(last + 1);
    const bool percent = prefix.contains(QLatin1Char('%')) || suffix.contains(QLatin1Char('%'));

    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const QString intPattern = point < 0 ? pattern : pattern.left(point);
    const QString fracPattern = point < 0 ? QString() : pattern.mid(point + 1);
    const bool grouping = intPattern.contains(QLatin1Char(','));
    const int minInt = int(intPattern.count(QLatin1Char('0')));
    const int required = int(fracPattern.count(QLatin1Char('0')));
    const int decimals = required + int(fracPattern.count(QLatin1Char('#')));

    Decimal d = rounded(value, decimals, percent);
    QString whole = d.digits.left(d.digits.size() - d.scale);
    QString frac = d.digits.right(d.scale);
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    if (whole == QLatin1String("0") && minInt == 0)
        whole.clear();
    if (whole.size() < minInt)
        whole = QString(minInt - whole.size(), QLatin1Char('0')) + whole;
    if (grouping)
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, QLatin1Char(','));
    while (frac.size() > required && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);

    QString out = literalText(prefix) + whole;
    if (!frac.isEmpty())
        out += QLatin1Char('.') + frac;
    out += literalText(suffix);
    if (d.negative && !useNegativeSection)
        out.prepend(QLatin1Char('-'));
    return out;
}

QString defaultText(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<Money>())
        return value.value<Money>().toString();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("M/d/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (dt.time() == QTime(0, 0))
            return dt.toString(QStringLiteral("M/d/yyyy"));
        return formatDateTime(dt, QStringLiteral("m/d/yyyy h:nn:ss AM/PM"));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray:
        return {};
    default:
        return value.toString();
    }
}

} // namespace

QString formatValue(const QVariant &value, const QString &format)
{
    if (value.isNull() && value.typeId() != QMetaType::QString)
        return {};
    if (format.isEmpty())
        return defaultText(value);
    if (format == QLatin1String(">"))
        return defaultText(value).toUpper();
    if (format == QLatin1String("<"))
        return defaultText(value).toLower();

    switch (value.typeId()) {
    case QMetaType::QDate:
        return formatDateTime(wallClock(value.toDate(), QTime(0, 0)), format);
    case QMetaType::QDateTime:
        return formatDateTime(value.toDateTime(), format);
    case QMetaType::Bool:
        return defaultText(value);
    default:
        break;
    }
    const bool money = value.metaType() == QMetaType::fromType<Money>();
    if (money || value.canConvert<double>()) {
        if (isNumberLike(format)) {
            if (money || value.typeId() != QMetaType::QString)
                return formatNumber(value, format);
            if (const auto n = toValueKind(value, ValueKind::Number); n && !n->isNull())
                return formatNumber(*n, format);
        }
    }
    if (value.typeId() == QMetaType::QString && isDateLike(format)) {
        const QDateTime dt = parseDateTime(value.toString());
        if (dt.isValid())
            return formatDateTime(dt, format);
    }
    return defaultText(value);
}

} // namespace report
