#pragma once
#include <QMetaType>
#include <QString>
#include <QStringView>
#include <compare>
#include <optional>

// An amount of money: a 64-bit count of ten-thousandths, as the hospital's billing has always
// kept it. Never goes through a binary double on its way to a sum or a printout.
class Money
{
public:
    static constexpr qint64 Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromRaw(qint64 tenThousandths) { Money m; m.m_raw = tenThousandths; return m; }
    static constexpr Money fromCents(qint64 cents) { return fromRaw(cents * 100); }
    // Rounds half away from zero to a ten-thousandth; for values a driver hands back as doubles.
    static Money fromDouble(double value);
    // Typed or stored text: "1250", "-12.5", " 1,250.00 ", "12.34567" (rounded). Anything else: none.
    static std::optional<Money> parse(QStringView text);

    constexpr qint64 raw() const { return m_raw; }
    // Rounded half away from zero to cents, "0.00" form, no grouping.
    QString toString() const;
    // Full precision, for binding to SQL: "12.3400".
    QString toDbText() const;
    double toDouble() const { return double(m_raw) / Scale; }

    constexpr Money operator+(Money o) const { return fromRaw(m_raw + o.m_raw); }
    constexpr Money operator-(Money o) const { return fromRaw(m_raw - o.m_raw); }
    constexpr Money operator-() const { return fromRaw(-m_raw); }
    Money &operator+=(Money o) { m_raw += o.m_raw; return *this; }
    Money &operator-=(Money o) { m_raw -= o.m_raw; return *this; }
    // Multiplying by a quantity or a rate, and dividing, round half away from zero.
    Money operator*(double factor) const;
    Money operator/(double divisor) const;
    constexpr auto operator<=>(const Money &) const = default;

private:
    qint64 m_raw = 0;
};

Q_DECLARE_METATYPE(Money)
