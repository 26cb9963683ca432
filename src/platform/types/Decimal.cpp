/*
 * Keeps a decimal number as a sign, a run of ASCII digits and a power of ten, so rounding works on
 * the digits as written and not on a binary fraction. Doubles, scaled integers and text each come
 * in through their own builder, and each builder ends in normalise, which gives a value one single
 * form. The output side relies on that form: toScaled rounds first and then builds an integer,
 * while integerDigits and fractionDigits cut the digits at the point and leave the sign to the
 * caller.
 */
#include "platform/types/Decimal.h"

#include <QList>
#include <QString>

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// Accepts ASCII digits only, where QChar::isDigit also takes other scripts; the narrowing to char
// and the subtraction of '0' in parse depend on this.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

} // namespace

// Leading zeros go without touching the exponent; each trailing zero dropped raises it by one, so
// 0500 with exponent -2 becomes 5 with exponent 0. Zero ends as no digits, exponent 0 and no minus
// sign.
void Decimal::normalise()
{
    qsizetype lead = 0;
    while (lead < digits.size() && digits[lead] == '0')
        ++lead;
    digits.remove(0, lead);
    qsizetype end = digits.size();
    while (end > 0 && digits[end - 1] == '0')
        --end;
    exponent += int(digits.size() - end);
    digits.truncate(end);
    if (digits.isEmpty()) {
        negative = false;
        exponent = 0;
    }
}

Decimal Decimal::fromDouble(double value)
{
    if (!std::isfinite(value))
        throw std::domain_error("not a finite number");
    char buffer[32];
    // Precision 14 puts 14 digits after the point, 15 significant in all, which hides binary
    // noise: 0.1 comes out as 1 with exponent -1.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const QByteArray text(buffer, result.ptr - buffer);      // "-1.23450000000000e-05"
    Decimal d;
    qsizetype i = 0;
    if (text[i] == '-') {
        d.negative = true;
        ++i;
    }
    const qsizetype e = text.indexOf('e');
    d.digits = text.mid(i, e - i);
    d.digits.remove(1, 1);                                      // the point after the first digit
    // The digits now read as a whole number, so the exponent drops by the digits that stood after
    // the point: 1250.5 has 3 - 14 = -11, and normalise brings it to 12505 with exponent -1.
    d.exponent = text.mid(e + 1).toInt() - int(d.digits.size() - 1);
    d.normalise();
    return d;
}

Decimal Decimal::fromScaled(qint64 count, int decimals)
{
    Decimal d;
    d.negative = count < 0;
    // Negating after the cast to unsigned is well defined even for the lowest qint64, whose
    // magnitude has no signed counterpart.
    const quint64 magnitude = count < 0 ? 0 - quint64(count) : quint64(count);
    d.digits = QByteArray::number(magnitude);
    d.exponent = -decimals;
    d.normalise();
    return d;
}

// The whole text must be the number: no blanks, no grouping. "5." and ".5" pass, "." does not.
// "1.25e3" gives digits 125 and exponent 3 - 2 = 1.
std::optional<Decimal> Decimal::parse(QStringView text)
{
    Decimal d;
    qsizetype i = 0;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        d.negative = text[i++] == QLatin1Char('-');
    int fractionDigits = 0;
    bool anyDigit = false;
    for (; i < text.size() && isDigit(text[i]); ++i, anyDigit = true)
        d.digits += char(text[i].unicode());
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        for (++i; i < text.size() && isDigit(text[i]); ++i, anyDigit = true, ++fractionDigits)
            d.digits += char(text[i].unicode());
    }
    if (!anyDigit)
        return std::nullopt;
    int exponent = 0;
    if (i < text.size() && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
            negativeExponent = text[i++] == QLatin1Char('-');
        const qsizetype start = i;
        for (; i < text.size() && isDigit(text[i]); ++i) {
            // The limit counts leading zeros too, and it keeps the int from overflowing.
            if (i - start >= 6)
                return std::nullopt;                         // far beyond any value we hold
            exponent = exponent * 10 + (text[i].unicode() - '0');
        }
        if (i == start)
            return std::nullopt;
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != text.size())
        return std::nullopt;
    d.exponent = exponent - fractionDigits;
    d.normalise();
    return d;
}

std::optional<Decimal> Decimal::parseTyped(QStringView text)
{
    const QStringView t = text.trimmed();
    qsizetype wholeEnd = 0;
    while (wholeEnd < t.size() && t[wholeEnd] != QLatin1Char('.') && t[wholeEnd] != QLatin1Char('e')
           && t[wholeEnd] != QLatin1Char('E'))
        ++wholeEnd;
    const QStringView whole = t.left(wholeEnd);
    // A comma after the point or in the exponent also lands here, and parse then refuses it.
    if (!whole.contains(QLatin1Char(',')))
        return parse(t);
    // The groups of three are counted from the point leftwards; the first may be shorter.
    const qsizetype signLength = !whole.isEmpty() && (whole[0] == QLatin1Char('-') || whole[0] == QLatin1Char('+')) ? 1 : 0;
    const QStringView digits = whole.mid(signLength);
    const QList<QStringView> groups = digits.split(QLatin1Char(','));
    for (qsizetype g = 0; g < groups.size(); ++g) {
        const qsizetype length = groups[g].size();
        if (length == 0 || length > 3 || (g > 0 && length != 3))
            return std::nullopt;
        for (const QChar c : groups[g])
            if (!isDigit(c))
                return std::nullopt;
    }
    QString plain = whole.toString();
    plain.remove(QLatin1Char(','));
    return parse(QString(plain + t.mid(wholeEnd).toString()));
}

// Rounds half away from zero: the sign is kept apart, so only the first dropped digit decides.
// 1234.565 to 2 places drops one digit, the 5, and 123456 becomes 123457.
Decimal Decimal::rounded(int decimals) const
{
    if (exponent >= -decimals)
        return *this;
    const qsizetype drop = qsizetype(-decimals) - exponent;
    Decimal r;
    r.negative = negative;
    r.exponent = -decimals;
    // The value is below a tenth of the last kept place, so it is zero. With drop equal to the
    // digit count nothing is kept, yet the first digit can still round up: 0.6 to 0 places gives
    // 1.
    if (drop > digits.size())
        return {};
    r.digits = digits.left(digits.size() - drop);
    if (digits[digits.size() - drop] >= '5') {
        // The carry runs left through nines; if it passes the first digit, a new 1 goes in front,
        // as when 9.96 to 1 place turns 99 into 100.
        qsizetype k = r.digits.size() - 1;
        for (; k >= 0 && r.digits[k] == '9'; --k)
            r.digits[k] = '0';
        if (k >= 0)
            r.digits[k] = char(r.digits[k] + 1);
        else
            r.digits.prepend('1');
    }
    r.normalise();
    return r;
}

std::optional<qint64> Decimal::toScaled(int decimals) const
{
    const Decimal r = rounded(decimals);
    if (r.isZero())
        return qint64(0);
    // Puts back the zeros normalise stripped: 12.5 at 4 decimals is 125 with three zeros, 125000.
    const qint64 zeros = qint64(r.exponent) + decimals;           // never negative after rounding
    // Nineteen digits always fit a quint64, so the loops below cannot wrap before the range check.
    if (r.digits.size() + zeros > 19)
        return std::nullopt;
    quint64 magnitude = 0;
    for (const char c : r.digits)
        magnitude = magnitude * 10 + quint64(c - '0');
    for (qint64 k = 0; k < zeros; ++k)
        magnitude *= 10;
    if (magnitude > quint64(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    return r.negative ? -qint64(magnitude) : qint64(magnitude);
}

// Empty, not "0", for zero and for any value below 1.
QByteArray Decimal::integerDigits() const
{
    if (isZero())
        return {};
    if (exponent >= 0)
        return digits + QByteArray(exponent, '0');
    const qsizetype whole = digits.size() + exponent;
    return whole > 0 ? digits.left(whole) : QByteArray();
}

// Cuts without rounding, so a caller wanting a rounded result calls rounded first. 0.05 is digit 5
// with exponent -2, so whole is -1 and one zero goes in front: "05", padded to "0500" for a count
// of 4.
QByteArray Decimal::fractionDigits(int count) const
{
    QByteArray fraction;
    if (exponent < 0) {
        const qsizetype whole = digits.size() + exponent;
        fraction = whole > 0 ? digits.mid(whole) : QByteArray(-whole, '0') + digits;
    }
    if (fraction.size() < count)
        fraction += QByteArray(count - fraction.size(), '0');
    return fraction.left(count);
}
