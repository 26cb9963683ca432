#pragma once
#include "platform/types/Money.h"

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <concepts>
#include <optional>

// The old runtime's conversions, each written once with the meaning the windows rely on.
// Nothing here reads the machine's locale: dates, times and numbers come out the same on every
// workstation.
namespace rt {

// The number a text begins with. Blanks, tabs and line feeds are skipped wherever they stand;
// then an optional sign, digits, one decimal point and an exponent ("E" or "D", a sign, digits)
// are read, up to the first character that cannot continue the number. "12abc" is 12, "1,250"
// is 1, " 1 2.5x" is 12.5, "1e3" is 1000, "" and "abc" are 0. "&H" and "&O" read hexadecimal and
// octal as 16- or 32-bit whole numbers ("&HFF" is 255, "&HFFFF" is -1). A number too large to
// hold throws std::overflow_error.
double Val(QStringView text);
// The same leading number, exactly, as money (rounded half away from zero to a
// ten-thousandth), for sums of grid cells. A number beyond the money range throws
// std::overflow_error.
Money ValMoney(QStringView text);

// A whole text read as a number: blanks around it, "," grouping the whole part in threes and an
// exponent are allowed ("1,250.50", " -3 ", "1e3"); "", "12abc", "-", ".", "1,2" and a number
// beyond the range of a double ("1e400") are none.
std::optional<double> ToNumber(QStringView text);
bool IsNumeric(QStringView text);

// Text to Boolean: "True" and "False" in any case, or any number (0 is False, every other
// number True). Anything else, "" included, is no value: each caller decides what that means.
std::optional<bool> ToBoolean(QStringView text);

// Text to a date and time, for the forms the program writes and users type: "M/d/yyyy" (a
// two-digit year is 1930 to 2029) with an optional time ("h:mm", "h:mm:ss", 24-hour or with
// AM/PM), "yyyy-MM-dd" or "yyyy/MM/dd" with an optional time, "mmmm d, yyyy", or a time alone
// (on 12/30/1899, the old runtime's day zero). Anything else, or an impossible date, is none.
std::optional<QDateTime> ToDate(QStringView text);
bool IsDate(QStringView text);
// The old runtime's day zero: the date a time alone carries.
QDate DayZero();

// A number as text without formatting: 15 significant digits, no grouping, no trailing zeros
// ("1500", "1250.5", "0.25", "-3").
QString CStr(double value);
// The old number-to-text function: as CStr, but a blank stands for the sign of a number that is
// not negative and no zero stands before the point (" 1500", " .25", "-.5").
QString Str(double value);

// The fixed forms that stand where the old windows used the workstation's regional forms.
QString ShortDate(const QDate &date);            // "2/3/2024"
QString LongTime(const QTime &time);             // "2:05:09 PM"
// ShortDate, a blank and LongTime; the date alone at midnight, the time alone on day zero.
QString GeneralDate(const QDateTime &value);

// Format with the old runtime's patterns.
// Numbers: "0" and "#" digit placeholders ("0" shows a zero, "#" nothing), "." the point, ","
// between digit placeholders groups thousands, anything else (or text in double quotes, or a
// character after "\") stands as it is. Rounds half away from zero at the last placeholder; a
// minus sign leads the whole text unless the rounded value is zero.
//   Format(1234.565, "0.00") "1234.57"   Format(0.5, "#####.00") ".50"   Format(41, "0000") "0041"
// Dates and times, letters in either case: d dd ddd dddd, m mm mmm mmmm, yy yyyy, h hh, n nn,
// s ss, AM/PM am/pm A/P a/p AMPM, "/" and ":" as they are. "m" and "mm" are the minute right
// after an hour ("hh:mm", "hh.mm") and the month anywhere else; "h" and "hh" count 1 to 12 when
// the pattern has an AM/PM marker, 0 to 23 otherwise. Names are English.
// Number patterns take up to three sections, "positive;negative;zero": a negative section writes
// its own sign ("0.00;(0.00)"), an empty one stands for the first. "%" multiplies by 100; "E+"
// and "E-" write an exponent ("0.00E+00").
// The named forms, in fixed locale-free shapes: General Date (GeneralDate), Long Date ("Saturday,
// February 3, 2024"), Medium Date ("03-Feb-24"), Short Date (ShortDate), Long Time (LongTime),
// Medium Time ("02:05 PM"), Short Time ("14:05"); General Number (CStr), Currency ("1,234.50",
// "(1,234.50)", no currency sign), Fixed ("1234.50"), Standard ("1,234.50"), Percent ("12.50%"),
// Scientific ("1.23E+03"), Yes/No, True/False, On/Off (zero is No, False, Off). An empty pattern
// gives CStr or GeneralDate.
QString Format(double value, const QString &pattern);
QString Format(qint64 value, const QString &pattern);
template<std::integral I>
QString Format(I value, const QString &pattern) { return Format(qint64(value), pattern); }
QString Format(const Money &value, const QString &pattern);
QString Format(const QDateTime &value, const QString &pattern);   // invalid: ""
QString Format(const QDate &value, const QString &pattern);
QString Format(const QTime &value, const QString &pattern);
// Text as the old runtime formatted a text: numeric text (exactly as written, not through a
// double) with a number pattern, date text with a date pattern; any other text, or a pattern
// of the other kind, comes back unchanged ("" stays "").
QString Format(const QString &text, const QString &pattern);

// The old runtime's whole-number conversions: half to even (2.5 is 2, 3.5 is 4, -2.5 is -2),
// std::overflow_error outside the 16-bit (CInt) or 32-bit (CLng) range.
qint16 CInt(double value);
qint32 CLng(double value);
// CInt for a value read from a setting or a row, where out of range is the caller's to say.
std::optional<qint16> TryCInt(double value);

} // namespace rt
