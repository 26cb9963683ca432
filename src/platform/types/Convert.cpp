/*
 * Converts text to numbers, dates, money and booleans, and formats such values by pattern. Text is
 * read into an exact Decimal or a QDateTime, and the Format overloads bring their value to one of
 * these two before the pattern is applied. A pattern is first looked up among the named forms,
 * otherwise split into tokens that are kept in a per-thread cache and then filled from the value.
 * Numbers and dates cross over through a day number counted from DayZero. Val, ValMoney, CInt and
 * CLng throw overflow_error for a number they cannot hold, while the functions returning an
 * optional give an empty one.
 */
#include "platform/types/Convert.h"
#include "platform/types/Decimal.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <limits>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

namespace rt {

namespace {

const char *const MonthNames[] = {"January", "February", "March", "April", "May", "June", "July",
                                  "August", "September", "October", "November", "December"};
const char *const DayNames[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// What a pattern was read into, by pattern: a report formats every value of a column with the
// same few patterns. Shared, so a caller keeps its reading while the cache is cleared under it
// (a long date form formats with another pattern).
template <typename T>
class PatternCache
{
public:
    template <typename Read>
    std::shared_ptr<const T> get(const QString &pattern, Read read)
    {
        if (const auto found = m_read.constFind(pattern); found != m_read.constEnd())
            return *found;
        // A full cache is dropped whole instead of entry by entry: with 64 patterns held, the next
        // new one empties it and becomes the first entry again. The key is the exact pattern text,
        // so two spellings of one form are two entries.
        if (m_read.size() >= MostPatterns)
            m_read.clear();
        auto made = std::make_shared<const T>(read(pattern));
        m_read.insert(pattern, made);
        return made;
    }

private:
    static constexpr qsizetype MostPatterns = 64;
    QHash<QString, std::shared_ptr<const T>> m_read;
};

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The leading number of Val as plain number text ("-12.5", "1e3", "" when there is none).
// The exponent (E or D, as the old runtime took both) belongs to the number only when digits
// follow it: "1e" is 1.
QByteArray leadingNumber(QStringView text)
{
    // Blanks, tabs and line feeds are skipped wherever they stand, even between digits, so "1 2 .5
    // kg" reads as "12.5". A sign counts only before the first digit or point, and a second point
    // ends the number: "1.2.3" gives "1.2".
    QByteArray number;
    bool signSeen = false;
    bool pointSeen = false;
    bool digitSeen = false;
    qsizetype i = 0;
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'); };
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (blank(c))
            continue;
        if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && !signSeen && !pointSeen && !digitSeen) {
            signSeen = true;
            number += char(c.unicode());
        } else if (c == QLatin1Char('.') && !pointSeen) {
            pointSeen = true;
            number += '.';
        } else if (isDigit(c)) {
            digitSeen = true;
            number += char(c.unicode());
        } else {
            break;
        }
    }
    // A lone sign or point is no number; leadingDecimal turns the empty result into zero.
    if (!digitSeen)
        return {};
    // The exponent is gathered apart from the number and joined to it only once a digit has been
    // seen. In "5 days" the "d" opens an exponent, the "a" ends it without a digit, and the result
    // stays "5". Whichever letter was typed, "e" is written, the form a parser knows.
    if (i < text.size() && QStringLiteral("eEdD").contains(text[i])) {
        QByteArray exponent = "e";
        bool exponentSigned = false;
        bool exponentDigit = false;
        for (++i; i < text.size(); ++i) {
            const QChar c = text[i];
            if (blank(c))
                continue;
            if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && !exponentSigned && !exponentDigit) {
                exponentSigned = true;
                exponent += char(c.unicode());
            } else if (isDigit(c)) {
                exponentDigit = true;
                exponent += char(c.unicode());
            } else {
                break;
            }
        }
        if (exponentDigit)
            number += exponent;
    }
    return number;
}

// "&H" hexadecimal and "&O" octal, as the old runtime read them: up to four hex digits (six
// octal) are a 16-bit whole number and up to eight (eleven) a 32-bit one, so "&HFFFF" is -1
// and "&H10000" 65536. None when the text is not one; overflow_error beyond 32 bits.
std::optional<double> radixNumber(QStringView text)
{
    QString t = text.toString();
    t.remove(QRegularExpression(QStringLiteral("[ \t\n]")));
    if (t.size() < 2 || t[0] != QLatin1Char('&'))
        return std::nullopt;
    const QChar marker = t[1].toUpper();
    if (marker != QLatin1Char('H') && marker != QLatin1Char('O'))
        return std::nullopt;
    const int base = marker == QLatin1Char('H') ? 16 : 8;
    quint64 value = 0;
    for (qsizetype i = 2; i < t.size(); ++i) {
        // toInt gives 0 both for "0" and for a character it cannot read, such as an accented
        // letter, so a zero counts only when the character really is "0". The first character that
        // is no digit of the base ends the number: "&H1G" is 1, and "&H" alone is 0.
        const int digit = t[i].isDigit() || t[i].isLetter() ? QString(t[i]).toInt(nullptr, 36) : -1;
        if (digit < 0 || digit >= base || (digit == 0 && t[i] != QLatin1Char('0')))
            break;
        value = value * base + quint64(digit);
        // Tested after each digit, so the value fits 32 bits before every multiplication and the
        // 64-bit accumulator cannot wrap, however long the text is.
        if (value > 0xFFFFFFFFull)
            throw std::overflow_error("Overflow");
    }
    // The width follows from the value and not from the count of digits typed, so "&H0000FFFF" is
    // -1 as well. Going through the unsigned type of that width takes the top bit as the sign:
    // "&H8000" becomes -32768.
    if (value <= 0xFFFF)
        return double(qint16(quint16(value)));
    return double(qint32(quint32(value)));
}

double toDouble(const Decimal &d);

// A whole text as an exact number: blanks around it, "," grouping in threes. A number beyond the
// range of a double is none: it cannot be held, so it is not numeric.
std::optional<Decimal> numericText(QStringView text)
{
    std::optional<Decimal> d = Decimal::parseTyped(text);
    // The double serves as a range test only; the Decimal is what goes back, so no digits are lost
    // here.
    if (d && !std::isfinite(toDouble(*d)))
        return std::nullopt;
    return d;
}

double toDouble(const Decimal &d)
{
    if (d.isZero())
        return 0;
    // A Decimal is its digits times ten to its exponent, so digits "125" with exponent -1 and the
    // negative flag become "-125e-1". from_chars reads this without regard to the locale. It
    // leaves value untouched when the number is out of range, so that case needs its own answer
    // below.
    const QByteArray text = (d.negative ? "-" : "") + d.digits + 'e' + QByteArray::number(d.exponent);
    double value = 0;
    const auto [end, error] = std::from_chars(text.constData(), text.constData() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Beyond the double range: infinity; below its smallest step: zero.
        if (d.digits.size() + d.exponent <= 0)
            return 0;
        return d.negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    return value;
}

// ---- numbers ----

QString plainText(const Decimal &d, bool blankForPlus, bool zeroBeforePoint)
{
    const qsizetype magnitude = d.digits.size() + d.exponent;     // digits before the point
    QByteArray body;
    // The switch comes at 16 whole digits: "1" with exponent 15 is written "1E+15". The mantissa
    // carries every stored digit, so nothing is rounded here.
    if (magnitude > 15) {
        // As the old runtime writes a number of more than 15 whole digits: "1.5E+20".
        body = d.digits.left(1);
        if (d.digits.size() > 1)
            body += '.' + d.digits.mid(1);
        body += "E+" + QByteArray::number(magnitude - 1);
    } else {
        body = d.integerDigits();
        // This is where CStr and Str part: 0.5 is "0.5" with zeroBeforePoint and ".5" without it.
        // A number with no fraction gets its "0" in both, or zero would come out as empty text.
        if (body.isEmpty() && (zeroBeforePoint || d.exponent >= 0))
            body = "0";
        if (d.exponent < 0)
            body += '.' + d.fractionDigits(-d.exponent);
    }
    const char *sign = d.negative ? "-" : blankForPlus ? " " : "";
    return QString::fromLatin1(sign + body);
}

struct NumberToken
{
    // Percent stands as a literal "%" and multiplies the value by 100; Exponent is "E+", "E-",
    // "e+" or "e-", its text the letter and sign.
    enum Kind { Zero, Hash, Point, Comma, Literal, Percent, Exponent } kind;
    QString text;
    bool isDigit() const { return kind == Zero || kind == Hash; }
    bool isLiteral() const { return kind == Literal || kind == Percent; }
};

std::vector<NumberToken> readNumberTokens(const QString &pattern)
{
    // Quotes and backslashes are resolved here, so the later steps see kinds only. A quoted run
    // becomes one literal, an unclosed quote takes the rest of the pattern, and a backslash at the
    // very end stands for itself.
    std::vector<NumberToken> tokens;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('"')) {
            const qsizetype end = pattern.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end;
            tokens.push_back({NumberToken::Literal, pattern.mid(i + 1, stop - i - 1)});
            i = stop;
        } else if (c == QLatin1Char('\\') && i + 1 < pattern.size()) {
            tokens.push_back({NumberToken::Literal, QString(pattern[++i])});
        } else if (c == QLatin1Char('0')) {
            tokens.push_back({NumberToken::Zero, {}});
        } else if (c == QLatin1Char('#')) {
            tokens.push_back({NumberToken::Hash, {}});
        } else if (c == QLatin1Char('.')) {
            tokens.push_back({NumberToken::Point, {}});
        } else if (c == QLatin1Char(',')) {
            tokens.push_back({NumberToken::Comma, {}});
        } else if (c == QLatin1Char('%')) {
            tokens.push_back({NumberToken::Percent, QStringLiteral("%")});
        } else if ((c == QLatin1Char('e') || c == QLatin1Char('E')) && i + 1 < pattern.size()
                   && (pattern[i + 1] == QLatin1Char('+') || pattern[i + 1] == QLatin1Char('-'))) {
            // An "e" is an exponent only when a sign follows it; otherwise it is a literal like
            // any other letter, as in an unquoted "Yes".
            tokens.push_back({NumberToken::Exponent, pattern.mid(i, 2)});
            ++i;
        } else {
            tokens.push_back({NumberToken::Literal, QString(c)});
        }
    }
    return tokens;
}

std::shared_ptr<const std::vector<NumberToken>> numberTokens(const QString &pattern)
{
    // Being thread_local, the cache needs no lock.
    thread_local PatternCache<std::vector<NumberToken>> cache;
    return cache.get(pattern, readNumberTokens);
}

bool isNumberPattern(const QString &pattern)
{
    // The text overload of Format uses this to tell number patterns from date patterns: "0.0" has
    // a digit place, "mm/dd/yyyy" has none.
    for (const NumberToken &t : *numberTokens(pattern))
        if (t.isDigit())
            return true;
    return false;
}

// One section of a pattern, without its exponent.
QString formatPlaces(const Decimal &value, const std::vector<NumberToken> &tokens)
{
    // The pattern is cut at its first point. With "#,##0.00", 1234.5 has the whole digits "1234"
    // and the fraction "50"; the whole digits are grouped to "1,234" and dealt to their places
    // from the right, the fraction digits to theirs from the left.
    const auto point = std::find_if(tokens.begin(), tokens.end(), [](const NumberToken &t) { return t.kind == NumberToken::Point; });
    const std::vector<NumberToken> whole(tokens.begin(), point);
    const std::vector<NumberToken> fraction(point == tokens.end() ? point : point + 1, tokens.end());

    std::vector<NumberToken::Kind> fractionPlaces;
    for (const NumberToken &t : fraction)
        if (t.isDigit())
            fractionPlaces.push_back(t.kind);
    // Rounding comes before the whole digits are taken, so that a carry reaches them: 9.996 with
    // "0.00" has to show 10.00.
    const Decimal rounded = value.rounded(int(fractionPlaces.size()));

    // Whole part: padded to its "0" places, grouped when a comma stands between its places.
    QByteArray digits = rounded.integerDigits();
    const auto zeros = std::count_if(whole.begin(), whole.end(), [](const NumberToken &t) { return t.kind == NumberToken::Zero; });
    if (digits.size() < zeros)
        digits.prepend(QByteArray(zeros - digits.size(), '0'));
    const auto firstPlace = std::find_if(whole.begin(), whole.end(), [](const NumberToken &t) { return t.isDigit(); });
    const auto lastPlace = std::find_if(whole.rbegin(), whole.rend(), [](const NumberToken &t) { return t.isDigit(); });
    // base() of the reverse iterator is the position just past the last place, so only commas
    // between the first and the last place are found. A comma after the last place groups nothing.
    const bool grouped = firstPlace != whole.end()
                         && std::any_of(firstPlace, lastPlace.base(), [](const NumberToken &t) { return t.kind == NumberToken::Comma; });
    QString wholeDigits = QString::fromLatin1(digits);
    // Working from the right keeps the offsets still to come valid: "1234567" becomes "1234,567"
    // and then "1,234,567".
    if (grouped)
        for (qsizetype k = wholeDigits.size() - 3; k > 0; k -= 3)
            wholeDigits.insert(k, QLatin1Char(','));

    // Fill the whole part's places from the right; the leftmost place takes what is left.
    QStringList pieces;
    qsizetype left = wholeDigits.size();
    for (auto t = whole.rbegin(); t != whole.rend(); ++t) {
        // Literals keep their position among the digits: 5551234 with "000-0000" gives "555-1234".
        if (t->isLiteral()) {
            pieces.prepend(t->text);
        } else if (t->isDigit()) {
            // Compared by address, because several places can have the same kind. The leftmost
            // place takes all remaining digits, so "0" shows 1234 in full and not just its last
            // digit.
            const bool leftmost = &*t == &*firstPlace;
            qsizetype take = leftmost ? left : std::min<qsizetype>(left, 1);
            if (!leftmost && take == 1 && left >= 2 && wholeDigits[left - 2] == QLatin1Char(','))
                take = 2;                                         // the group mark goes with its digit
            pieces.prepend(wholeDigits.mid(left - take, take));
            left -= take;
        }
    }
    QString text = pieces.join(QString());
    if (firstPlace == whole.end())
        text += wholeDigits;                                     // ".00": whole digits stand before the point

    if (point != tokens.end()) {
        // Only trailing zeros that fall on "#" places are dropped. With "0.0##", 2.5 starts as
        // "500" and loses two zeros, while 2 keeps the zero of its "0" place and shows "2.0".
        QByteArray shown = rounded.fractionDigits(int(fractionPlaces.size()));
        while (!shown.isEmpty() && fractionPlaces[shown.size() - 1] == NumberToken::Hash && shown.endsWith('0'))
            shown.chop(1);
        // The point is written even when no digit is left to follow it: 2 with "0.##" gives "2.".
        text += QLatin1Char('.');
        qsizetype next = 0;
        for (const NumberToken &t : fraction) {
            if (t.isLiteral())
                text += t.text;
            else if (t.isDigit() && next < shown.size())
                text += QLatin1Char(shown[next++]);
        }
    }
    // The sign goes before the whole text, literals included: -5 with "$0" gives "-$5".
    return rounded.negative ? QLatin1Char('-') + text : text;
}

// "0.00E+00": the mantissa takes as many whole digits as its pattern has whole places, the
// exponent as many digits as its "0" places ask for, at least.
QString formatScientific(const Decimal &value, const std::vector<NumberToken> &tokens)
{
    const auto marker = std::find_if(tokens.begin(), tokens.end(), [](const NumberToken &t) { return t.kind == NumberToken::Exponent; });
    const std::vector<NumberToken> mantissa(tokens.begin(), marker);
    const auto point = std::find_if(mantissa.begin(), mantissa.end(), [](const NumberToken &t) { return t.kind == NumberToken::Point; });
    const int wholePlaces = int(std::count_if(mantissa.begin(), point, [](const NumberToken &t) { return t.isDigit(); }));
    const int fractionPlaces = int(std::count_if(point, mantissa.end(), [](const NumberToken &t) { return t.isDigit(); }));

    int exponent = 0;
    Decimal scaled = value;
    if (!value.isZero()) {
        // The exponent is what moves the point behind the pattern's whole places. For 1234.5
        // (digits "12345", exponent -1) and one whole place it is 5 - 1 - 1 = 3, which leaves
        // 1.2345 as the mantissa.
        exponent = int(value.digits.size()) + value.exponent - wholePlaces;
        scaled.exponent -= exponent;
        // 9.999 shown with two decimals is 10.00: one more power of ten instead.
        const Decimal rounded = scaled.rounded(fractionPlaces);
        if (int(rounded.digits.size()) + rounded.exponent > wholePlaces) {
            // The unrounded mantissa is shifted and formatPlaces rounds it afresh: 9.999 becomes
            // 0.9999, shown as "1.00", and the result is "1.00E+01".
            ++exponent;
            scaled.exponent -= 1;
        }
    }
    QString text = formatPlaces(scaled, mantissa);

    // "E+" writes a sign in either case, "E-" only for a negative exponent: 1234.5 gives
    // "1.23E+03" with "0.00E+00" and "1.23E03" with "0.00E-00".
    const QString sign = marker->text.mid(1);
    text += marker->text.left(1);
    if (exponent < 0)
        text += QLatin1Char('-');
    else if (sign == QLatin1String("+"))
        text += QLatin1Char('+');
    const auto digitPlaces = std::count_if(marker + 1, tokens.end(), [](const NumberToken &t) { return t.kind == NumberToken::Zero; });
    text += QStringLiteral("%1").arg(std::abs(exponent), int(digitPlaces), 10, QLatin1Char('0'));
    for (auto t = marker + 1; t != tokens.end(); ++t)
        if (t->isLiteral())
            text += t->text;
    return text;
}

QString formatSection(Decimal value, const QString &pattern)
{
    const auto read = numberTokens(pattern);
    const std::vector<NumberToken> &tokens = *read;
    if (std::none_of(tokens.begin(), tokens.end(), [](const NumberToken &t) { return t.isDigit(); })) {
        QString text;                                    // "Yes": the section is its own text
        for (const NumberToken &t : tokens)
            if (t.isLiteral())
                text += t.text;
        return text;
    }
    // Moving the exponent by two multiplies by 100 exactly: 0.256 with "0.0%" shows "25.6%". It
    // happens once however many percent signs there are, and before the branch below so that
    // scientific patterns get it too.
    if (std::any_of(tokens.begin(), tokens.end(), [](const NumberToken &t) { return t.kind == NumberToken::Percent; }) && !value.isZero())
        value.exponent += 2;
    if (std::any_of(tokens.begin(), tokens.end(), [](const NumberToken &t) { return t.kind == NumberToken::Exponent; }))
        return formatScientific(value, tokens);
    return formatPlaces(value, tokens);
}

// The sections of a pattern: ";" outside quotes and not after "\\".
QStringList readPatternSections(const QString &pattern)
{
    // The list starts with one empty section, so formatNumber can read sections[0] even for an
    // empty pattern. Quotes and backslashes stay in the section text because readNumberTokens has
    // to see them again.
    QStringList sections(QString{});
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (c == QLatin1Char('\\') && i + 1 < pattern.size()) {
            sections.last() += c;
            sections.last() += pattern[++i];
        } else if (c == QLatin1Char(';') && !quoted) {
            sections.append(QString());
        } else {
            sections.last() += c;
        }
    }
    return sections;
}

QStringList patternSections(const QString &pattern)
{
    thread_local PatternCache<QStringList> cache;
    return *cache.get(pattern, readPatternSections);
}

// Up to four sections: positive; negative; zero; (null, which a number never is). The negative
// section, when given, shows the value without its sign (it writes its own, "(0.00)"); an empty
// section stands for the first.
QString formatNumber(const Decimal &value, const QString &pattern)
{
    const QStringList sections = patternSections(pattern);
    // The section is chosen by the value before rounding, so -0.001 with "0.00;(0.00)" takes the
    // negative section and shows "(0.00)". Zero is tested first, and an empty or absent section
    // falls through to the first one.
    if (value.isZero() && sections.size() >= 3 && !sections[2].isEmpty())
        return formatSection(value, sections[2]);
    if (value.negative && sections.size() >= 2 && !sections[1].isEmpty()) {
        Decimal magnitude = value;
        magnitude.negative = false;
        return formatSection(magnitude, sections[1]);
    }
    return formatSection(value, sections[0]);
}

// ---- dates ----

struct DateToken
{
    enum Kind { Literal, Day, DayName, ShortDateForm, LongDateForm, Month, MonthName, MonthOrMinute,
                Year, YearOfCentury, DayOfYear, Hour, Minute, Second, AmPm, GeneralForm, LongTimeForm } kind;
    int width = 0;          // 1 or 2 digits; 3 or 4 for names (short or full)
    QString text;           // literal text; for AmPm the two markers joined by "/"
};

std::vector<DateToken> readDateTokens(const QString &pattern)
{
    std::vector<DateToken> tokens;
    // The length of the run of one letter from i on, upper and lower case counted as the same
    // letter.
    auto run = [&](qsizetype i) {
        qsizetype n = 1;
        while (i + n < pattern.size() && pattern[i + n].toLower() == pattern[i].toLower())
            ++n;
        return n;
    };
    auto startsWith = [&](qsizetype i, QLatin1String marker) {
        return QStringView(pattern).mid(i).startsWith(marker, Qt::CaseInsensitive);
    };
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        // A character beyond ASCII becomes 0, matches none of the letter tests and ends as a
        // literal.
        const char lower = char(c.toLower().unicode() < 128 ? c.toLower().unicode() : 0);
        if (c == QLatin1Char('"')) {
            const qsizetype end = pattern.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end;
            tokens.push_back({DateToken::Literal, 0, pattern.mid(i + 1, stop - i - 1)});
            i = stop + 1;
        } else if (c == QLatin1Char('\\') && i + 1 < pattern.size()) {
            tokens.push_back({DateToken::Literal, 0, QString(pattern[i + 1])});
            i += 2;
        } else if (startsWith(i, QLatin1String("am/pm"))) {
            // The half-day markers are tried before the single letters; otherwise the "m" of
            // "am/pm" would be read as a month. The case of the first letter decides the case of
            // the marker shown.
            tokens.push_back({DateToken::AmPm, 0, c.isUpper() ? QStringLiteral("AM/PM") : QStringLiteral("am/pm")});
            i += 5;
        } else if (startsWith(i, QLatin1String("a/p"))) {
            tokens.push_back({DateToken::AmPm, 0, c.isUpper() ? QStringLiteral("A/P") : QStringLiteral("a/p")});
            i += 3;
        } else if (startsWith(i, QLatin1String("ampm"))) {
            tokens.push_back({DateToken::AmPm, 0, QStringLiteral("AM/PM")});
            i += 4;
        } else if (lower == 'd') {
            // A run longer than the longest form is cut there and the rest read anew: seven "d"
            // are a long date followed by a plain day.
            const qsizetype n = std::min<qsizetype>(run(i), 6);
            if (n >= 5)
                tokens.push_back({n == 5 ? DateToken::ShortDateForm : DateToken::LongDateForm, 0, {}});
            else
                tokens.push_back({n >= 3 ? DateToken::DayName : DateToken::Day, int(n), {}});
            i += n;
        } else if (lower == 'm') {
            const qsizetype n = std::min<qsizetype>(run(i), 4);
            tokens.push_back({n >= 3 ? DateToken::MonthName : DateToken::MonthOrMinute, int(n), {}});
            i += n;
        } else if (lower == 'y') {
            // Only runs of one, two and four are forms of their own, so "yyy" is a two-digit year
            // followed by the day of the year.
            const qsizetype n = run(i) >= 4 ? 4 : run(i) >= 2 ? 2 : 1;
            tokens.push_back({n == 4 ? DateToken::Year : n == 2 ? DateToken::YearOfCentury : DateToken::DayOfYear, int(n), {}});
            i += n;
        } else if (lower == 'h' || lower == 'n' || lower == 's') {
            const qsizetype n = std::min<qsizetype>(run(i), 2);
            tokens.push_back({lower == 'h' ? DateToken::Hour : lower == 'n' ? DateToken::Minute : DateToken::Second, int(n), {}});
            i += n;
        } else if (lower == 't' && run(i) >= 5) {
            tokens.push_back({DateToken::LongTimeForm, 0, {}});
            i += 5;
        } else if (lower == 'c') {
            tokens.push_back({DateToken::GeneralForm, 0, {}});
            i += 1;
        } else {
            tokens.push_back({DateToken::Literal, 0, QString(c)});
            i += 1;
        }
    }
    // "m" right after an hour (literals between do not count) is the minute.
    DateToken::Kind previous = DateToken::Literal;
    // In "mm/dd hh:mm" the first "mm" has no hour before it and becomes the month; the second
    // follows the hour, with only ":" between, and becomes the minute. Any other field in between
    // makes it a month again.
    for (DateToken &t : tokens) {
        if (t.kind == DateToken::Literal)
            continue;
        if (t.kind == DateToken::MonthOrMinute)
            t.kind = previous == DateToken::Hour ? DateToken::Minute : DateToken::Month;
        previous = t.kind;
    }
    return tokens;
}

std::shared_ptr<const std::vector<DateToken>> dateTokens(const QString &pattern)
{
    thread_local PatternCache<std::vector<DateToken>> cache;
    return cache.get(pattern, readDateTokens);
}

QString twoDigits(int n)
{
    if (n >= 0 && n < 100) {
        const QChar digits[] = {QLatin1Char(char('0' + n / 10)), QLatin1Char(char('0' + n % 10))};
        return QString(digits, 2);
    }
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString formatDate(const QDateTime &value, const QString &pattern)
{
    const auto read = dateTokens(pattern);
    const std::vector<DateToken> &tokens = *read;
    // One AM/PM marker anywhere in the pattern puts every hour in it on the 12-hour clock, even an
    // hour that stands before the marker.
    const bool twelveHour = std::any_of(tokens.begin(), tokens.end(), [](const DateToken &t) { return t.kind == DateToken::AmPm; });
    const QDate date = value.date();
    const QTime time = value.time();
    auto number = [](int n, int width) { return width >= 2 ? twoDigits(n) : QString::number(n); };
    QString text;
    for (const DateToken &t : tokens) {
        switch (t.kind) {
        case DateToken::Literal: text += t.text; break;
        case DateToken::Day: text += number(date.day(), t.width); break;
        case DateToken::DayName: {
            // Qt counts weekdays from Monday as 1 and months from January as 1, hence the "- 1"
            // here and for the month name. Both lookups need a valid date.
            const QString name = QLatin1String(DayNames[date.dayOfWeek() - 1]);
            text += t.width == 3 ? name.left(3) : name;
            break;
        }
        case DateToken::ShortDateForm: text += ShortDate(date); break;
        case DateToken::LongDateForm: text += formatDate(value, QStringLiteral("dddd, mmmm d, yyyy")); break;
        case DateToken::Month:
        case DateToken::MonthOrMinute: text += number(date.month(), t.width); break;
        case DateToken::MonthName: {
            const QString name = QLatin1String(MonthNames[date.month() - 1]);
            text += t.width == 3 ? name.left(3) : name;
            break;
        }
        case DateToken::Year: text += QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0')); break;
        case DateToken::YearOfCentury: text += twoDigits(date.year() % 100); break;
        case DateToken::DayOfYear: text += QString::number(date.dayOfYear()); break;
        case DateToken::Hour: {
            // Maps 0 to 12, 12 to 12 and 13 to 1, so midnight and noon both read 12.
            const int hour = twelveHour ? (time.hour() + 11) % 12 + 1 : time.hour();
            text += number(hour, t.width);
            break;
        }
        case DateToken::Minute: text += number(time.minute(), t.width); break;
        case DateToken::Second: text += number(time.second(), t.width); break;
        case DateToken::AmPm: text += t.text.split(QLatin1Char('/'))[time.hour() < 12 ? 0 : 1]; break;
        // GeneralDate and LongTime come back into formatDate, but with a fixed pattern that holds
        // neither "c" nor "ttttt", so the nesting ends there.
        case DateToken::GeneralForm: text += GeneralDate(value); break;
        case DateToken::LongTimeForm: text += LongTime(time); break;
        }
    }
    return text;
}

// The old runtime's named forms, in the program's fixed, locale-free shape: the date forms are
// the M/d/yyyy family of the fixed forms above, the number forms group with "," and show no
// currency sign. A date given a number form is its day number (days since day zero, the time a
// fraction), a number given a date form the date of that day number.
struct NamedForm
{
    enum Kind { Date, Number } kind;
    const char *name;
    const char *pattern;     // nullptr: the general form (CStr)
};

// The word forms rest on the three number sections: positive and negative values share the first
// word and zero takes the other, so -1 with "Yes/No" gives "Yes".
const NamedForm NamedForms[] = {
    {NamedForm::Date, "General Date", "c"},
    {NamedForm::Date, "Long Date", "dddd, mmmm d, yyyy"},
    {NamedForm::Date, "Medium Date", "dd-mmm-yy"},
    {NamedForm::Date, "Short Date", "ddddd"},
    {NamedForm::Date, "Long Time", "ttttt"},
    {NamedForm::Date, "Medium Time", "hh:mm AM/PM"},
    {NamedForm::Date, "Short Time", "hh:mm"},
    {NamedForm::Number, "General Number", nullptr},
    {NamedForm::Number, "Currency", "#,##0.00;(#,##0.00)"},
    {NamedForm::Number, "Fixed", "0.00"},
    {NamedForm::Number, "Standard", "#,##0.00"},
    {NamedForm::Number, "Percent", "0.00%"},
    {NamedForm::Number, "Scientific", "0.00E+00"},
    {NamedForm::Number, "Yes/No", "\"Yes\";\"Yes\";\"No\""},
    {NamedForm::Number, "True/False", "\"True\";\"True\";\"False\""},
    {NamedForm::Number, "On/Off", "\"On\";\"On\";\"Off\""},
};

const NamedForm *readNamedForm(const QString &pattern)
{
    // The whole name must match, apart from case and outer blanks. A null answer is cached like
    // any other, so an ordinary pattern is not compared with the table for each value. The
    // pointers lead into the static table and outlive the cache.
    const QString name = pattern.trimmed();
    for (const NamedForm &form : NamedForms)
        if (name.compare(QLatin1String(form.name), Qt::CaseInsensitive) == 0)
            return &form;
    return nullptr;
}

const NamedForm *namedForm(const QString &pattern)
{
    thread_local PatternCache<const NamedForm *> cache;
    return *cache.get(pattern, readNamedForm);
}

// The day number of a date and time, and back.
Decimal serialOf(const QDateTime &value)
{
    const double days = double(DayZero().daysTo(value.date())) + value.time().msecsSinceStartOfDay() / 86400000.0;
    return Decimal::fromDouble(days);
}

QDateTime dateOfSerial(double serial)
{
    const double whole = std::trunc(serial);
    // The fraction of a day is rounded to whole seconds, since a double seldom holds a time
    // exactly; 2.5 is noon on 1 January 1900. The cap at 86399000 keeps a fraction that rounds up
    // to a full day at 23:59:59, because 24:00 is no valid QTime.
    const qint64 msecs = std::llround(std::abs(serial - whole) * 86400.0) * 1000;
    return QDateTime(DayZero().addDays(qint64(whole)), QTime::fromMSecsSinceStartOfDay(int(std::min<qint64>(msecs, 86399000))));
}

QString formatDecimal(const Decimal &value, const QString &pattern)
{
    // Named forms go first: read as an ordinary pattern, a name such as "Fixed" has no digit place
    // and would be printed as it stands.
    if (const NamedForm *form = namedForm(pattern)) {
        if (form->kind == NamedForm::Date)
            return formatDate(dateOfSerial(toDouble(value)), QLatin1String(form->pattern));
        if (!form->pattern)
            return plainText(value, false, true);
        return formatNumber(value, QLatin1String(form->pattern));
    }
    return formatNumber(value, pattern);
}

int monthOfName(QStringView name)
{
    for (int m = 0; m < 12; ++m) {
        const QLatin1String full(MonthNames[m]);
        // Takes the full name or exactly its first three letters in any case: "mar" is 3, while
        // "Sept" is no month and gives 0.
        if (name.compare(full, Qt::CaseInsensitive) == 0 || (name.size() == 3 && full.startsWith(name, Qt::CaseInsensitive)))
            return m + 1;
    }
    return 0;
}

std::optional<QTime> timeOf(const QRegularExpressionMatch &m, int first)
{
    // Five capture groups are expected from "first" on: hour, minute, second, fraction and
    // half-day marker. A text without a time means midnight, which is a success and not a failure.
    if (!m.hasCaptured(first))
        return QTime(0, 0);
    int hour = m.captured(first).toInt();
    const int minute = m.captured(first + 1).toInt();
    const int second = m.hasCaptured(first + 2) ? m.captured(first + 2).toInt() : 0;
    // The digits are a decimal fraction, so they are padded on the right: ".5" is 500
    // milliseconds, not 5.
    const int msec = m.hasCaptured(first + 3) ? m.captured(first + 3).leftJustified(3, QLatin1Char('0')).toInt() : 0;
    if (m.hasCaptured(first + 4)) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        const bool pm = m.captured(first + 4).startsWith(QLatin1Char('p'), Qt::CaseInsensitive);
        // 12 AM becomes 0 and 12 PM stays 12. With a marker, hours outside 1 to 12 were refused
        // above; without one, QTime's own check below refuses 24 and up.
        hour = hour % 12 + (pm ? 12 : 0);
    }
    const QTime t(hour, minute, second, msec);
    return t.isValid() ? std::optional<QTime>(t) : std::nullopt;
}

} // namespace

namespace {

// The leading number exactly; a number too large to hold is the old runtime's overflow.
Decimal leadingDecimal(QStringView text)
{
    const QByteArray number = leadingNumber(text);
    // Text with no leading number counts as zero, so "abc" gives 0 and raises no error.
    if (number.isEmpty())
        return {};
    const std::optional<Decimal> d = Decimal::parse(QString::fromLatin1(number));
    if (!d)
        throw std::overflow_error("Overflow");
    return *d;
}

} // namespace

double Val(QStringView text)
{
    // The radix form has to be tried first, because leadingNumber stops at "&" and would give 0.
    // Decimal text after that needs only a number at its start: "12 mg" is 12.
    if (const std::optional<double> value = radixNumber(text))
        return *value;
    const double value = toDouble(leadingDecimal(text));
    if (!std::isfinite(value))
        throw std::overflow_error("Overflow");
    return value;
}

Money ValMoney(QStringView text)
{
    // Amounts are whole ten-thousandths, so "12.5" is held as 125000. The digits go there straight
    // from the Decimal with no double between them. The "&H" and "&O" forms are not read here and
    // give 0.
    const std::optional<qint64> raw = leadingDecimal(text).toScaled(4);
    if (!raw)
        throw std::overflow_error("amount out of range");
    return Money::fromRaw(*raw);
}

std::optional<double> ToNumber(QStringView text)
{
    const std::optional<Decimal> d = numericText(text);
    if (!d)
        return std::nullopt;
    return toDouble(*d);
}

bool IsNumeric(QStringView text)
{
    return numericText(text).has_value();
}

std::optional<bool> ToBoolean(QStringView text)
{
    // The two words are tried before the number. Any number other than zero is true, so "-1" is
    // true and "0" false; other text gives no answer.
    const QStringView t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    if (const std::optional<Decimal> d = numericText(t))
        return !d->isZero();
    return std::nullopt;
}

QDate DayZero()
{
    // Day number 0, which makes 1 January 1900 day 2. A value that is only a time carries this
    // date, and GeneralDate takes it as the sign to leave the date out.
    return QDate(1899, 12, 30);
}

std::optional<QDateTime> ToDate(QStringView text)
{
    // The time part has five groups of its own. The two date patterns that include it put three
    // groups before it, so timeOf starts at 4 for them and at 1 for a time alone. Adding a capture
    // group to any of these patterns shifts those numbers.
    static const QString time = QStringLiteral(R"((?:\s+|T)(\d{1,2}):(\d{2})(?::(\d{2})(?:\.(\d{1,3}))?)?\s*(AM|PM|A|P)?)");
    static const QRegularExpression us(QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{4}|\d{2})(?:%1)?$)").arg(time),
                                       QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression iso(QStringLiteral(R"(^(\d{4})[-/](\d{1,2})[-/](\d{1,2})(?:%1)?$)").arg(time),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression named(QStringLiteral(R"(^([A-Za-z]+)\.?\s+(\d{1,2}),?\s+(\d{4})$)"));
    static const QRegularExpression timeAlone(QStringLiteral(R"(^(\d{1,2}):(\d{2})(?::(\d{2})(?:\.(\d{1,3}))?)?\s*(AM|PM|A|P)?$)"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QString t = text.trimmed().toString();

    // Both parts must be valid. Month and day are not swapped to rescue a date, so "13/1/2024"
    // gives nothing, and neither does "2/30/2024".
    auto build = [](int year, int month, int day, std::optional<QTime> clock) -> std::optional<QDateTime> {
        const QDate date(year, month, day);
        if (!date.isValid() || !clock)
            return std::nullopt;
        return QDateTime(date, *clock);
    };
    if (const QRegularExpressionMatch m = us.match(t); m.hasMatch()) {
        int year = m.captured(3).toInt();
        // Two-digit years below 30 belong to this century's 2000s and the others to the 1900s:
        // "29" is 2029, "30" is 1930.
        if (m.captured(3).size() == 2)
            year += year < 30 ? 2000 : 1900;
        return build(year, m.captured(1).toInt(), m.captured(2).toInt(), timeOf(m, 4));
    }
    if (const QRegularExpressionMatch m = iso.match(t); m.hasMatch())
        return build(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), timeOf(m, 4));
    if (const QRegularExpressionMatch m = named.match(t); m.hasMatch()) {
        // The pattern accepts any word before the day, so the month name is checked here. This
        // form takes no time and stands for midnight.
        const int month = monthOfName(m.capturedView(1));
        if (month == 0)
            return std::nullopt;
        return build(m.captured(3).toInt(), month, m.captured(2).toInt(), QTime(0, 0));
    }
    if (const QRegularExpressionMatch m = timeAlone.match(t); m.hasMatch())
        return build(DayZero().year(), DayZero().month(), DayZero().day(), timeOf(m, 1));
    return std::nullopt;
}

bool IsDate(QStringView text)
{
    return ToDate(text).has_value();
}

QString CStr(double value)
{
    // Infinity and NaN have no digits to lay out, so Qt's own text for them is returned.
    if (!std::isfinite(value))
        return QString::number(value);
    return plainText(Decimal::fromDouble(value), false, true);
}

QString Str(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // A blank holds the place of the plus sign and no zero precedes the point: 0.5 gives " .5" and
    // -0.5 gives "-.5", where CStr gives "0.5" and "-0.5".
    return plainText(Decimal::fromDouble(value), true, false);
}

QString ShortDate(const QDate &date)
{
    // Month and day are not padded: 5 March 2024 is "3/5/2024". An invalid date gives empty text.
    return date.isValid() ? QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year()) : QString();
}

QString LongTime(const QTime &time)
{
    return time.isValid() ? formatDate(QDateTime(DayZero(), time), QStringLiteral("h:mm:ss AM/PM")) : QString();
}

QString GeneralDate(const QDateTime &value)
{
    if (!value.isValid())
        return {};
    // Day zero is tested before midnight, so a value that is both shows as the time "12:00:00 AM"
    // and not as a date. On other days midnight counts as no time given, and the date stands
    // alone.
    if (value.date() == DayZero())
        return LongTime(value.time());
    if (value.time() == QTime(0, 0))
        return ShortDate(value.date());
    return ShortDate(value.date()) + QLatin1Char(' ') + LongTime(value.time());
}

QString Format(double value, const QString &pattern)
{
    if (!std::isfinite(value))
        return QString::number(value);
    if (pattern.isEmpty())
        return CStr(value);
    return formatDecimal(Decimal::fromDouble(value), pattern);
}

QString Format(qint64 value, const QString &pattern)
{
    if (pattern.isEmpty())
        return QString::number(value);
    // The whole number goes to the Decimal directly; a trip through double would lose digits above
    // 2 to the power of 53.
    return formatDecimal(Decimal::fromScaled(value, 0), pattern);
}

QString Format(const Money &value, const QString &pattern)
{
    // The raw amount is in ten-thousandths, the scale ValMoney writes, so the two 4s have to stay
    // equal.
    const Decimal d = Decimal::fromScaled(value.raw(), 4);
    if (pattern.isEmpty())
        return plainText(d, false, true);
    return formatDecimal(d, pattern);
}

QString Format(const QDateTime &value, const QString &pattern)
{
    if (!value.isValid())
        return {};
    if (pattern.isEmpty())
        return GeneralDate(value);
    if (const NamedForm *form = namedForm(pattern)) {
        // Only a named number form turns a date into its day number: noon on 1 January 1900 with
        // "Fixed" gives "2.50". A pattern such as "0.00" is read as a date pattern here.
        if (form->kind == NamedForm::Number)
            return formatDecimal(serialOf(value), pattern);
        return formatDate(value, QLatin1String(form->pattern));
    }
    return formatDate(value, pattern);
}

QString Format(const QDate &value, const QString &pattern)
{
    return value.isValid() ? Format(QDateTime(value, QTime(0, 0)), pattern) : QString();
}

QString Format(const QTime &value, const QString &pattern)
{
    // Set on day zero, the time prints without a date in the general form.
    return value.isValid() ? Format(QDateTime(DayZero(), value), pattern) : QString();
}

QString Format(const QString &text, const QString &pattern)
{
    if (pattern.isEmpty())
        return text;
    const NamedForm *form = namedForm(pattern);
    // The pattern decides how the text is read, and text that does not fit comes back unchanged.
    // "1234.5" with "#,##0.00" gives "1,234.50", while "n/a" stays "n/a".
    if (form ? form->kind == NamedForm::Number : isNumberPattern(pattern)) {
        if (const std::optional<Decimal> d = numericText(text))
            return formatDecimal(*d, pattern);
        return text;
    }
    // Numeric text is left alone under a date pattern and is not taken as a day number.
    if (!IsNumeric(text))
        if (const std::optional<QDateTime> d = ToDate(text))
            return Format(*d, pattern);
    return text;
}

namespace {

// Half to even, whatever the floating-point environment's rounding mode.
double roundHalfEven(double value)
{
    // std::round takes halves away from zero, so an exact half is rounded at half its size and
    // doubled: 2.5 gives 2 * round(1.25) = 2, and 3.5 gives 2 * round(1.75) = 4.
    if (std::abs(value - std::trunc(value)) == 0.5)
        return 2.0 * std::round(value / 2.0);
    return std::round(value);
}

} // namespace

std::optional<qint16> TryCInt(double value)
{
    const double rounded = roundHalfEven(value);
    // The range is tested after rounding: 32767.4 passes as 32767, but 32767.5 rounds to 32768 and
    // is refused. Written as a negated "within", the test refuses NaN too, since every comparison
    // with NaN is false.
    if (!(rounded >= -32768.0 && rounded <= 32767.0))
        return std::nullopt;
    return qint16(rounded);
}

qint16 CInt(double value)
{
    if (const std::optional<qint16> whole = TryCInt(value))
        return *whole;
    throw std::overflow_error("Overflow");
}

qint32 CLng(double value)
{
    const double rounded = roundHalfEven(value);
    // Both limits are exact in a double, so the cast below stays within range. NaN fails here as
    // it does in TryCInt.
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0))
        throw std::overflow_error("Overflow");
    return qint32(rounded);
}

} // namespace rt
