#pragma once
#include <QMetaType>
#include <QString>
#include <QStringView>
#include <compare>
#include <concepts>
#include <optional>

// An amount of money: a 64-bit count of ten-thousandths, as the hospital's billing has always
// kept it. Never goes through a binary double on its way to a sum or a printout.
// Arithmetic is exact where it can be and otherwise rounds half away from zero to a
// ten-thousandth; a result beyond the 64-bit range throws std::overflow_error, a division by
// zero std::domain_error (both reach the error boundary instead of wrapping round silently).
class Money
{
public:
    static constexpr qint64 Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromRaw(qint64 tenThousandths) { Money m; m.m_raw = tenThousandths; return m; }
    static constexpr Money fromCents(qint64 cents) { return fromRaw(cents * 100); }
    // A double as the 15 significant digits the old runtime printed for it, rounded half away
    // from zero to a ten-thousandth: 0.12345 is 0.1235 although its binary value lies below.
    // For values a driver hands back as doubles. NaN or infinity: std::domain_error.
    static Money fromDouble(double value);
    // Typed or stored text: "1250", "-12.5", " 1,250.00 ", "12.34567" (rounded), "1.5e3"; commas
    // only between groups of three, as IsNumeric takes them. Anything else (",5", "5,"), or an
    // amount out of range: none.
    static std::optional<Money> parse(QStringView text);

    constexpr qint64 raw() const { return m_raw; }
    // Rounded half away from zero to cents, "0.00" form, no grouping.
    QString toString() const;
    // Full precision, for binding to SQL: "12.3400".
    QString toDbText() const;
    double toDouble() const { return double(m_raw) / Scale; }
    // Half away from zero to whole cents: what the old code got by formatting an amount
    // "0.00" and reading the text back.
    Money roundedToCents() const;

    constexpr Money operator+(Money o) const
    {
        qint64 sum = 0;
        if (__builtin_add_overflow(m_raw, o.m_raw, &sum))
            overflow();
        return fromRaw(sum);
    }
    constexpr Money operator-(Money o) const
    {
        qint64 difference = 0;
        if (__builtin_sub_overflow(m_raw, o.m_raw, &difference))
            overflow();
        return fromRaw(difference);
    }
    constexpr Money operator-() const { return Money() - *this; }
    Money &operator+=(Money o) { return *this = *this + o; }
    Money &operator-=(Money o) { return *this = *this - o; }

    // By a whole quantity: exact.
    template<std::integral I>
    Money operator*(I quantity) const { return timesWhole(qint64(quantity)); }
    // By a quantity or factor held as a double, taken at its 15 significant digits (so 1.15 is
    // exactly 1.15), then rounded half away from zero.
    Money operator*(double factor) const;
    // By a rate held as money (four decimals): exact product, rounded half away from zero.
    Money operator*(Money rate) const;
    template<std::integral I>
    Money operator/(I divisor) const { return dividedByWhole(qint64(divisor)); }
    Money operator/(double divisor) const;

    constexpr auto operator<=>(const Money &) const = default;

private:
    [[noreturn]] static void overflow();
    Money timesWhole(qint64 quantity) const;
    Money dividedByWhole(qint64 divisor) const;

    qint64 m_raw = 0;
};

Q_DECLARE_METATYPE(Money)
