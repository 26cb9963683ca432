#pragma once
#include <QByteArray>
#include <QStringView>
#include <optional>

// An exact decimal number: a sign, a run of digits and a power of ten. Money arithmetic and the
// old runtime's number formatting work on it, so that a double is taken as the 15 significant
// digits the old runtime printed for it, and typed text exactly as typed.
struct Decimal
{
    bool negative = false;
    QByteArray digits;     // '0'..'9', no leading or trailing zeros; empty for zero
    int exponent = 0;      // the value is digits x 10^exponent

    // A finite double at 15 significant digits (SQLite keeps a NUMERIC as a double only when
    // its first 15 digits give it back, so a stored amount survives exactly).
    static Decimal fromDouble(double value);
    static Decimal fromScaled(qint64 count, int decimals);
    // Plain number text: optional sign, digits with an optional point, an optional exponent
    // ("e" or "E", optional sign, digits). No blanks, no grouping: callers strip those.
    static std::optional<Decimal> parse(QStringView text);
    // A number as a user types it: plain number text with blanks around it, and "," grouping
    // the whole part in threes ("1,250.50", "12,345,678"). A comma anywhere else (",5", "5,",
    // "1,2,3", "1,2345") makes it no number, so what reads as an amount is what IsNumeric
    // accepts.
    static std::optional<Decimal> parseTyped(QStringView text);

    bool isZero() const { return digits.isEmpty(); }
    // Rounded half away from zero to that many decimals (0 for a whole number).
    Decimal rounded(int decimals) const;
    // The value as a count of 10^-decimals, rounded half away from zero; none when it does not
    // fit in 64 bits.
    std::optional<qint64> toScaled(int decimals) const;
    // The digits before the point, without leading zeros ("" for a value below one).
    QByteArray integerDigits() const;
    // Exactly `count` digits after the point, padded with zeros (no rounding: round first).
    QByteArray fractionDigits(int count) const;

private:
    void normalise();
};
