#include "platform/types/Money.h"
#include "platform/types/Decimal.h"

#include <limits>
#include <stdexcept>

namespace {

using Wide = __int128;
// numeric_limits knows no __int128 in standard (non-GNU) mode.
constexpr Wide WideMax = Wide(~static_cast<unsigned __int128>(0) >> 1);

constexpr Wide powerOfTen(int n)
{
    Wide p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// Largest power of ten an __int128 holds.
constexpr int MaxPower = 38;

Wide magnitude(Wide v) { return v < 0 ? -v : v; }

// n / d rounded half away from zero; d is not zero.
Wide divideRounded(Wide n, Wide d)
{
    Wide q = n / d;
    const Wide r = magnitude(n % d);
    if (r >= magnitude(d) - r)
        q += (n < 0) == (d < 0) ? 1 : -1;
    return q;
}

Money fromWide(Wide v)
{
    if (v > std::numeric_limits<qint64>::max() || v < std::numeric_limits<qint64>::min())
        throw std::overflow_error("amount out of range");
    return Money::fromRaw(qint64(v));
}

// A double factor as an exact whole mantissa (at most 15 digits) and a power of ten.
struct Factor
{
    Wide mantissa = 0;
    int exponent = 0;
};

Factor factorOf(double value)
{
    const Decimal d = Decimal::fromDouble(value);
    Factor f;
    for (const char c : d.digits)
        f.mantissa = f.mantissa * 10 + (c - '0');
    if (d.negative)
        f.mantissa = -f.mantissa;
    f.exponent = d.exponent;
    return f;
}

// n x 10^exponent, rounded half away from zero to a whole number of ten-thousandths.
Money scaled(Wide n, int exponent)
{
    if (n == 0)
        return {};
    if (exponent < 0)
        return -exponent > MaxPower ? Money() : fromWide(divideRounded(n, powerOfTen(-exponent)));
    for (int i = 0; i < exponent; ++i) {
        if (magnitude(n) > std::numeric_limits<qint64>::max())
            break;
        n *= 10;
    }
    return fromWide(n);
}

} // namespace

void Money::overflow()
{
    throw std::overflow_error("amount out of range");
}

Money Money::fromDouble(double value)
{
    const std::optional<qint64> raw = Decimal::fromDouble(value).toScaled(4);
    if (!raw)
        overflow();
    return fromRaw(*raw);
}

std::optional<Money> Money::parse(QStringView text)
{
    const std::optional<Decimal> d = Decimal::parseTyped(text);
    if (!d)
        return std::nullopt;
    const std::optional<qint64> raw = d->toScaled(4);
    if (!raw)
        return std::nullopt;
    return fromRaw(*raw);
}

QString Money::toString() const
{
    const Decimal cents = Decimal::fromScaled(m_raw, 4).rounded(2);
    const QByteArray whole = cents.integerDigits();
    const QString text = QString::fromLatin1((whole.isEmpty() ? QByteArray("0") : whole) + '.' + cents.fractionDigits(2));
    return cents.negative ? QLatin1Char('-') + text : text;
}

QString Money::toDbText() const
{
    const Decimal d = Decimal::fromScaled(m_raw, 4);
    const QByteArray whole = d.integerDigits();
    const QString text = QString::fromLatin1((whole.isEmpty() ? QByteArray("0") : whole) + '.' + d.fractionDigits(4));
    return d.negative ? QLatin1Char('-') + text : text;
}

Money Money::roundedToCents() const
{
    return fromWide(divideRounded(m_raw, 100) * 100);
}

Money Money::timesWhole(qint64 quantity) const
{
    return fromWide(Wide(m_raw) * quantity);
}

Money Money::dividedByWhole(qint64 divisor) const
{
    if (divisor == 0)
        throw std::domain_error("division by zero");
    return fromWide(divideRounded(m_raw, divisor));
}

Money Money::operator*(double factor) const
{
    const Factor f = factorOf(factor);
    return scaled(Wide(m_raw) * f.mantissa, f.exponent);
}

Money Money::operator*(Money rate) const
{
    return fromWide(divideRounded(Wide(m_raw) * rate.m_raw, Scale));
}

Money Money::operator/(double divisor) const
{
    const Factor f = factorOf(divisor);
    if (f.mantissa == 0)
        throw std::domain_error("division by zero");
    // m / (mantissa x 10^e): scale the dividend up by 10^-e (or the divisor by 10^e) first,
    // so the one division that rounds sees the exact quotient.
    Wide n = m_raw;
    Wide d = f.mantissa;
    for (int e = f.exponent; e < 0; ++e) {
        if (magnitude(n) > WideMax / 10)
            overflow();
        n *= 10;
    }
    for (int e = f.exponent; e > 0; --e) {
        if (magnitude(d) > WideMax / 10)
            return {};                                   // the quotient rounds to nothing
        d *= 10;
    }
    return fromWide(divideRounded(n, d));
}
