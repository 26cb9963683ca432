#include "core/ElapseTimer.h"

#include "platform/types/Convert.h"

namespace {

QString twoDigits(qint64 n)
{
    return rt::Format(n, QStringLiteral("00"));
}

// Whole seconds of a time, counted from the epoch, rounding down even before it.
qint64 wholeSeconds(const QDateTime &t)
{
    const qint64 ms = t.toMSecsSinceEpoch();
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

} // namespace

QString ElapseTimer::Elapsed(const QDateTime &tmrStartTime, int timeDisPlay, const QDateTime &now) const
{
    const qint64 s = wholeSeconds(now) - wholeSeconds(tmrStartTime);
    const qint64 m = s / 60;
    const qint64 r = s - 60 * m;
    switch (timeDisPlay) {
    case 1:
        return twoDigits(s < 60 ? s : r);
    case 2:
        // An hour on the dot shows as "00"; the minutes after it run on (61, 62...).
        return m == 60 ? QStringLiteral("00") : QString::number(m);
    case 3:
        return QString::number(m / 60);
    case 4: {
        if (s < 60)
            return twoDigits(s);
        if (m < 60)
            return QString::number(m) + QLatin1String(" min ") + twoDigits(r);
        const qint64 h = m / 60;
        return QString::number(h) + QLatin1String(" hr ") + QString::number(m - 60 * h) + QLatin1String(" min ")
               + twoDigits(r);
    }
    default:
        return {};
    }
}
