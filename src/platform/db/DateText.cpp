/*
 * Turns the stored and printed date and time text into Qt values in one left-to-right pass,
 * without allocating or trying formats in turn. A cursor over the text offers small steps that
 * each consume what they match, and the read functions chain them. They also check that nothing is
 * left over, so trailing characters make the result invalid. The public overloads share this one
 * template for UTF-16 and Latin-1 views.
 */
#include "platform/db/DateText.h"

#include <QTimeZone>

namespace db {

namespace {

template <typename View>
struct Reader
{
    View text;
    qsizetype at = 0;

    bool done() const { return at >= text.size(); }
    // The end reads as '\0', which matches no digit, sign or separator, so the callers need no
    // bounds check.
    char peek() const { return done() ? '\0' : char(text[at].unicode()); }
    // A mismatch consumes nothing, so a caller can try another character at the same place.
    bool take(char c)
    {
        if (peek() != c)
            return false;
        ++at;
        return true;
    }
    // Exactly `digits` decimal digits.
    bool number(int digits, int &value)
    {
        value = 0;
        for (int i = 0; i < digits; ++i) {
            const char c = peek();
            if (c < '0' || c > '9')
                return false;
            value = value * 10 + (c - '0');
            ++at;
        }
        return true;
    }

    bool date(QDate &out)
    {
        int y, m, d;
        if (!number(4, y) || !take('-') || !number(2, m) || !take('-') || !number(2, d))
            return false;
        out = QDate(y, m, d);
        // Digits alone let 2024-02-30 through; the calendar check refuses it.
        return out.isValid();
    }

    bool time(QTime &out)
    {
        int h, m, s = 0, ms = 0;
        if (!number(2, h) || !take(':') || !number(2, m))
            return false;
        if (take(':')) {
            if (!number(2, s))
                return false;
            if (take('.')) {
                int digits = 0;
                for (char c = peek(); c >= '0' && c <= '9'; c = peek()) {
                    // Digits past the third are counted but dropped, not rounded: .9996 gives 999
                    // ms.
                    if (digits < 3)
                        ms = ms * 10 + (c - '0');
                    ++digits;
                    ++at;
                }
                if (digits == 0 || digits > 9)
                    return false;
                // Scales a short fraction to milliseconds: .5 is read as 5, then padded twice to
                // 500.
                for (int i = digits; i < 3; ++i)
                    ms *= 10;
            }
        }
        out = QTime(h, m, s, ms);
        return out.isValid();
    }

    // +08, -03:30, +0530, Z; in seconds east of UTC.
    bool offset(int &seconds)
    {
        if (take('Z')) {
            seconds = 0;
            return true;
        }
        const char sign = peek();
        if (sign != '+' && sign != '-')
            return false;
        ++at;
        int h, m = 0;
        if (!number(2, h))
            return false;
        // After a colon the minutes are required; without one they are read only if text remains.
        // So +08 gives 28800 and -03:30 gives -12600.
        if (take(':') ? !number(2, m) : (!done() && !number(2, m)))
            return false;
        seconds = (h * 3600 + m * 60) * (sign == '-' ? -1 : 1);
        return true;
    }
};

template <typename View>
QDate readDate(View text)
{
    Reader<View> r{text};
    QDate d;
    return r.date(d) && r.done() ? d : QDate();
}

template <typename View>
QTime readTime(View text)
{
    Reader<View> r{text};
    QTime t;
    return r.time(t) && r.done() ? t : QTime();
}

template <typename View>
QDateTime readDateTime(View text)
{
    Reader<View> r{text};
    QDate d;
    if (!r.date(d))
        return {};
    if (r.done())
        return QDateTime(d, QTime(0, 0));
    if (!r.take(' ') && !r.take('T'))
        return {};
    QTime t;
    if (!r.time(t))
        return {};
    if (r.done())
        return QDateTime(d, t);
    int seconds = 0;
    if (!r.offset(seconds) || !r.done())
        return {};
    return QDateTime(d, t, QTimeZone(seconds)).toLocalTime();
}

} // namespace

QDate dateFromText(QStringView text) { return readDate(text); }
QDate dateFromText(QLatin1StringView text) { return readDate(text); }
QTime timeFromText(QStringView text) { return readTime(text); }
QTime timeFromText(QLatin1StringView text) { return readTime(text); }
QDateTime dateTimeFromText(QStringView text) { return readDateTime(text); }
QDateTime dateTimeFromText(QLatin1StringView text) { return readDateTime(text); }

} // namespace db
