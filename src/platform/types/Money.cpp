#include "platform/types/Money.h"
#include "platform/types/Decimal.h"

#include <cmath>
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

// Most stored amounts are well inside a billion and not near a half ten-thousandth: for them
// scaling the double gives what the decimal reading gives, without building its digits. The
// margin covers both the product's rounding and the fifteen-digit reading of the double.
std::optional<qint64> quickScaled(double value)
{
    const double size = std::fabs(value);
    if (!(size < 1e9))
        return std::nullopt;
    const double scaled = size * 10000.0;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) < 0.01)
        return std::nullopt;
    const qint64 raw = qint64(whole) + (fraction > 0.5 ? 1 : 0);
    return value < 0 ? -raw : raw;
}

// A plain "-1234.5678": a sign, digits and a point, eighteen digits at most once scaled. Rounded
// half away from zero on the first digit past the fourth decimal, as the decimal reading rounds.
std::optional<qint64> quickParsed(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    quint64 magnitude = 0;
    int digits = 0, decimals = 0, dropped = 0;
    bool point = false, roundUp = false;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        if (point && decimals == 4) {
            if (dropped++ == 0)
                roundUp = c >= u'5';
            continue;
        }
        magnitude = magnitude * 10 + quint64(c - u'0');
        ++digits;
        if (point)
            ++decimals;
    }
    if (digits == 0 || digits + (4 - decimals) > 18)
        return std::nullopt;
    for (int k = decimals; k < 4; ++k)
        magnitude *= 10;
    const qint64 raw = qint64(magnitude) + (roundUp ? 1 : 0);
    return negative ? -raw : raw;
}

} // namespace

void Money::overflow()
{
    throw std::overflow_error("amount out of range");
}

Money Money::fromDouble(double value)
{
    if (const std::optional<qint64> raw = quickScaled(value))
        return fromRaw(*raw);
    const std::optional<qint64> raw = Decimal::fromDouble(value).toScaled(4);
    if (!raw)
        overflow();
    return fromRaw(*raw);
}

std::optional<Money> Money::parse(QStringView text)
{
    if (const std::optional<qint64> raw = quickParsed(text.trimmed()))
        return fromRaw(*raw);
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
