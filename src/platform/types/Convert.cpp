#include "platform/types/Convert.h"
#include "platform/types/Decimal.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace rt {

namespace {

const char *const MonthNames[] = {"January", "February", "March", "April", "May", "June", "July",
                                  "August", "September", "October", "November", "December"};
const char *const DayNames[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The leading number of Val as plain number text ("-12.5", "" when there is none).
QByteArray leadingNumber(QStringView text)
{
    QByteArray number;
    bool signSeen = false;
    bool pointSeen = false;
    bool digitSeen = false;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'))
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
    return digitSeen ? number : QByteArray();
}

// A whole text as an exact number: blanks around it, "," between the digits of the whole part.
std::optional<Decimal> numericText(QStringView text)
{
    static const QRegularExpression endOfWhole(QStringLiteral("[.eE]"));
    // Grouping stands between digits only: ",5", "5," and "-,5" are no numbers.
    static const QRegularExpression grouped(QStringLiteral("^[-+]?[0-9]+(,+[0-9]+)*$"));
    const QString t = text.trimmed().toString();
    const qsizetype point = t.indexOf(endOfWhole);
    const qsizetype wholeLength = point < 0 ? t.size() : point;
    const QString whole = t.left(wholeLength);
    if (!whole.contains(QLatin1Char(',')))
        return Decimal::parse(t);
    if (!grouped.match(whole).hasMatch())
        return std::nullopt;
    return Decimal::parse(QString(whole).remove(QLatin1Char(',')) + t.mid(wholeLength));
}

double toDouble(const Decimal &d)
{
    if (d.isZero())
        return 0;
    const QByteArray text = (d.negative ? "-" : "") + d.digits + 'e' + QByteArray::number(d.exponent);
    return text.toDouble();          // C locale; beyond the double range: infinity
}

// ---- numbers ----

QString plainText(const Decimal &d, bool blankForPlus, bool zeroBeforePoint)
{
    const qsizetype magnitude = d.digits.size() + d.exponent;     // digits before the point
    QByteArray body;
    if (magnitude > 15) {
        // As the old runtime writes a number of more than 15 whole digits: "1.5E+20".
        body = d.digits.left(1);
        if (d.digits.size() > 1)
            body += '.' + d.digits.mid(1);
        body += "E+" + QByteArray::number(magnitude - 1);
    } else {
        body = d.integerDigits();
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
    enum Kind { Zero, Hash, Point, Comma, Literal } kind;
    QString text;
    bool isDigit() const { return kind == Zero || kind == Hash; }
};

std::vector<NumberToken> numberTokens(const QString &pattern)
{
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
        } else {
            tokens.push_back({NumberToken::Literal, QString(c)});
        }
    }
    return tokens;
}

bool isNumberPattern(const QString &pattern)
{
    for (const NumberToken &t : numberTokens(pattern))
        if (t.isDigit())
            return true;
    return false;
}

QString formatNumber(const Decimal &value, const QString &pattern)
{
    const std::vector<NumberToken> tokens = numberTokens(pattern);
    const auto point = std::find_if(tokens.begin(), tokens.end(), [](const NumberToken &t) { return t.kind == NumberToken::Point; });
    const std::vector<NumberToken> whole(tokens.begin(), point);
    const std::vector<NumberToken> fraction(point == tokens.end() ? point : point + 1, tokens.end());

    std::vector<NumberToken::Kind> fractionPlaces;
    for (const NumberToken &t : fraction)
        if (t.isDigit())
            fractionPlaces.push_back(t.kind);
    const Decimal rounded = value.rounded(int(fractionPlaces.size()));

    // Whole part: padded to its "0" places, grouped when a comma stands between its places.
    QByteArray digits = rounded.integerDigits();
    const auto zeros = std::count_if(whole.begin(), whole.end(), [](const NumberToken &t) { return t.kind == NumberToken::Zero; });
    if (digits.size() < zeros)
        digits.prepend(QByteArray(zeros - digits.size(), '0'));
    const auto firstPlace = std::find_if(whole.begin(), whole.end(), [](const NumberToken &t) { return t.isDigit(); });
    const auto lastPlace = std::find_if(whole.rbegin(), whole.rend(), [](const NumberToken &t) { return t.isDigit(); });
    const bool grouped = firstPlace != whole.end()
                         && std::any_of(firstPlace, lastPlace.base(), [](const NumberToken &t) { return t.kind == NumberToken::Comma; });
    QString wholeDigits = QString::fromLatin1(digits);
    if (grouped)
        for (qsizetype k = wholeDigits.size() - 3; k > 0; k -= 3)
            wholeDigits.insert(k, QLatin1Char(','));

    // Fill the whole part's places from the right; the leftmost place takes what is left.
    QStringList pieces;
    qsizetype left = wholeDigits.size();
    for (auto t = whole.rbegin(); t != whole.rend(); ++t) {
        if (t->kind == NumberToken::Literal) {
            pieces.prepend(t->text);
        } else if (t->isDigit()) {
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
        QByteArray shown = rounded.fractionDigits(int(fractionPlaces.size()));
        while (!shown.isEmpty() && fractionPlaces[shown.size() - 1] == NumberToken::Hash && shown.endsWith('0'))
            shown.chop(1);
        text += QLatin1Char('.');
        qsizetype next = 0;
        for (const NumberToken &t : fraction) {
            if (t.kind == NumberToken::Literal)
                text += t.text;
            else if (t.isDigit() && next < shown.size())
                text += QLatin1Char(shown[next++]);
        }
    }
    return rounded.negative ? QLatin1Char('-') + text : text;
}

// ---- dates ----

struct DateToken
{
    enum Kind { Literal, Day, DayName, ShortDateForm, LongDateForm, Month, MonthName, MonthOrMinute,
                Year, YearOfCentury, DayOfYear, Hour, Minute, Second, AmPm, GeneralForm, LongTimeForm } kind;
    int width = 0;          // 1 or 2 digits; 3 or 4 for names (short or full)
    QString text;           // literal text; for AmPm the two markers joined by "/"
};

std::vector<DateToken> dateTokens(const QString &pattern)
{
    std::vector<DateToken> tokens;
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
            tokens.push_back({DateToken::AmPm, 0, c.isUpper() ? QStringLiteral("AM/PM") : QStringLiteral("am/pm")});
            i += 5;
        } else if (startsWith(i, QLatin1String("a/p"))) {
            tokens.push_back({DateToken::AmPm, 0, c.isUpper() ? QStringLiteral("A/P") : QStringLiteral("a/p")});
            i += 3;
        } else if (startsWith(i, QLatin1String("ampm"))) {
            tokens.push_back({DateToken::AmPm, 0, QStringLiteral("AM/PM")});
            i += 4;
        } else if (lower == 'd') {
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
    for (DateToken &t : tokens) {
        if (t.kind == DateToken::Literal)
            continue;
        if (t.kind == DateToken::MonthOrMinute)
            t.kind = previous == DateToken::Hour ? DateToken::Minute : DateToken::Month;
        previous = t.kind;
    }
    return tokens;
}

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QString formatDate(const QDateTime &value, const QString &pattern)
{
    const std::vector<DateToken> tokens = dateTokens(pattern);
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
            const int hour = twelveHour ? (time.hour() + 11) % 12 + 1 : time.hour();
            text += number(hour, t.width);
            break;
        }
        case DateToken::Minute: text += number(time.minute(), t.width); break;
        case DateToken::Second: text += number(time.second(), t.width); break;
        case DateToken::AmPm: text += t.text.split(QLatin1Char('/'))[time.hour() < 12 ? 0 : 1]; break;
        case DateToken::GeneralForm: text += GeneralDate(value); break;
        case DateToken::LongTimeForm: text += LongTime(time); break;
        }
    }
    return text;
}

// The named forms stand for the fixed forms; any other pattern is taken as it is.
enum class NamedForm { None, GeneralDate, ShortDate, LongTime };

NamedForm namedForm(const QString &pattern)
{
    const QString name = pattern.trimmed();
    if (name.compare(QLatin1String("General Date"), Qt::CaseInsensitive) == 0)
        return NamedForm::GeneralDate;
    if (name.compare(QLatin1String("Short Date"), Qt::CaseInsensitive) == 0)
        return NamedForm::ShortDate;
    if (name.compare(QLatin1String("Long Time"), Qt::CaseInsensitive) == 0)
        return NamedForm::LongTime;
    return NamedForm::None;
}

int monthOfName(QStringView name)
{
    for (int m = 0; m < 12; ++m) {
        const QLatin1String full(MonthNames[m]);
        if (name.compare(full, Qt::CaseInsensitive) == 0 || (name.size() == 3 && full.startsWith(name, Qt::CaseInsensitive)))
            return m + 1;
    }
    return 0;
}

std::optional<QTime> timeOf(const QRegularExpressionMatch &m, int first)
{
    if (!m.hasCaptured(first))
        return QTime(0, 0);
    int hour = m.captured(first).toInt();
    const int minute = m.captured(first + 1).toInt();
    const int second = m.hasCaptured(first + 2) ? m.captured(first + 2).toInt() : 0;
    const int msec = m.hasCaptured(first + 3) ? m.captured(first + 3).leftJustified(3, QLatin1Char('0')).toInt() : 0;
    if (m.hasCaptured(first + 4)) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        const bool pm = m.captured(first + 4).startsWith(QLatin1Char('p'), Qt::CaseInsensitive);
        hour = hour % 12 + (pm ? 12 : 0);
    }
    const QTime t(hour, minute, second, msec);
    return t.isValid() ? std::optional<QTime>(t) : std::nullopt;
}

} // namespace

double Val(QStringView text)
{
    const QByteArray number = leadingNumber(text);
    if (number.isEmpty())
        return 0;
    return toDouble(*Decimal::parse(QString::fromLatin1(number)));
}

Money ValMoney(QStringView text)
{
    const QByteArray number = leadingNumber(text);
    if (number.isEmpty())
        return {};
    const std::optional<qint64> raw = Decimal::parse(QString::fromLatin1(number))->toScaled(4);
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
    return QDate(1899, 12, 30);
}

std::optional<QDateTime> ToDate(QStringView text)
{
    static const QString time = QStringLiteral(R"((?:\s+|T)(\d{1,2}):(\d{2})(?::(\d{2})(?:\.(\d{1,3}))?)?\s*(AM|PM|A|P)?)");
    static const QRegularExpression us(QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{4}|\d{2})(?:%1)?$)").arg(time),
                                       QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression iso(QStringLiteral(R"(^(\d{4})[-/](\d{1,2})[-/](\d{1,2})(?:%1)?$)").arg(time),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression named(QStringLiteral(R"(^([A-Za-z]+)\.?\s+(\d{1,2}),?\s+(\d{4})$)"));
    static const QRegularExpression timeAlone(QStringLiteral(R"(^(\d{1,2}):(\d{2})(?::(\d{2})(?:\.(\d{1,3}))?)?\s*(AM|PM|A|P)?$)"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QString t = text.trimmed().toString();

    auto build = [](int year, int month, int day, std::optional<QTime> clock) -> std::optional<QDateTime> {
        const QDate date(year, month, day);
        if (!date.isValid() || !clock)
            return std::nullopt;
        return QDateTime(date, *clock);
    };
    if (const QRegularExpressionMatch m = us.match(t); m.hasMatch()) {
        int year = m.captured(3).toInt();
        if (m.captured(3).size() == 2)
            year += year < 30 ? 2000 : 1900;
        return build(year, m.captured(1).toInt(), m.captured(2).toInt(), timeOf(m, 4));
    }
    if (const QRegularExpressionMatch m = iso.match(t); m.hasMatch())
        return build(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), timeOf(m, 4));
    if (const QRegularExpressionMatch m = named.match(t); m.hasMatch()) {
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
    if (!std::isfinite(value))
        return QString::number(value);
    return plainText(Decimal::fromDouble(value), false, true);
}

QString Str(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    return plainText(Decimal::fromDouble(value), true, false);
}

QString ShortDate(const QDate &date)
{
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
    return formatNumber(Decimal::fromDouble(value), pattern);
}

QString Format(qint64 value, const QString &pattern)
{
    if (pattern.isEmpty())
        return QString::number(value);
    return formatNumber(Decimal::fromScaled(value, 0), pattern);
}

QString Format(const Money &value, const QString &pattern)
{
    const Decimal d = Decimal::fromScaled(value.raw(), 4);
    if (pattern.isEmpty())
        return plainText(d, false, true);
    return formatNumber(d, pattern);
}

QString Format(const QDateTime &value, const QString &pattern)
{
    if (!value.isValid())
        return {};
    if (pattern.isEmpty())
        return GeneralDate(value);
    switch (namedForm(pattern)) {
    case NamedForm::GeneralDate: return GeneralDate(value);
    case NamedForm::ShortDate: return ShortDate(value.date());
    case NamedForm::LongTime: return LongTime(value.time());
    case NamedForm::None: break;
    }
    return formatDate(value, pattern);
}

QString Format(const QDate &value, const QString &pattern)
{
    return value.isValid() ? Format(QDateTime(value, QTime(0, 0)), pattern) : QString();
}

QString Format(const QTime &value, const QString &pattern)
{
    return value.isValid() ? Format(QDateTime(DayZero(), value), pattern) : QString();
}

QString Format(const QString &text, const QString &pattern)
{
    if (pattern.isEmpty())
        return text;
    if (isNumberPattern(pattern)) {
        if (const std::optional<Decimal> d = numericText(text))
            return formatNumber(*d, pattern);
        return text;
    }
    if (!IsNumeric(text))
        if (const std::optional<QDateTime> d = ToDate(text))
            return Format(*d, pattern);
    return text;
}

} // namespace rt
