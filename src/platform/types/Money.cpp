#include "platform/types/Money.h"

#include <cmath>

Money Money::fromDouble(double value)
{
    return fromRaw(qint64(std::llround(value * Scale)));
}

std::optional<Money> Money::parse(QStringView text)
{
    QString t = text.trimmed().toString();
    t.remove(QLatin1Char(','));
    if (t.isEmpty())
        return std::nullopt;
    bool negative = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.startsWith(QLatin1Char('-'));
        t.remove(0, 1);
    }
    const qsizetype dot = t.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? t : t.left(dot);
    const QString frac = dot < 0 ? QString() : t.mid(dot + 1);
    if (whole.isEmpty() && frac.isEmpty())
        return std::nullopt;
    for (const QChar c : whole + frac)
        if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
    if (whole.size() > 14)
        return std::nullopt;
    qint64 raw = whole.isEmpty() ? 0 : whole.toLongLong() * Scale;
    qint64 digitValue = Scale / 10;
    for (qsizetype i = 0; i < frac.size() && i < 4; ++i, digitValue /= 10)
        raw += (frac[i].unicode() - '0') * digitValue;
    if (frac.size() > 4 && frac[4].unicode() >= '5')
        raw += 1;
    return fromRaw(negative ? -raw : raw);
}

QString Money::toString() const
{
    const qint64 magnitude = m_raw < 0 ? -m_raw : m_raw;
    const qint64 cents = (magnitude + 50) / 100;
    const QString text = QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
    return m_raw < 0 && cents != 0 ? QLatin1Char('-') + text : text;
}

QString Money::toDbText() const
{
    const qint64 magnitude = m_raw < 0 ? -m_raw : m_raw;
    const QString text = QStringLiteral("%1.%2").arg(magnitude / Scale).arg(magnitude % Scale, 4, 10, QLatin1Char('0'));
    return m_raw < 0 ? QLatin1Char('-') + text : text;
}

Money Money::operator*(double factor) const
{
    return fromRaw(qint64(std::llround(double(m_raw) * factor)));
}

Money Money::operator/(double divisor) const
{
    return fromRaw(qint64(std::llround(double(m_raw) / divisor)));
}
