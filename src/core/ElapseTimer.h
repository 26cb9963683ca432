#pragma once
#include <QDateTime>
#include <QString>

// The time since a start as a short text, in one of four displays. Keeps no state.
class ElapseTimer
{
public:
    // By `timeDisPlay`: 1 the seconds of the minute ("07"), 2 the whole minutes, 3 the whole
    // hours, 4 "45", "5 min 07" or "1 hr 5 min 07"; any other display an empty text. Seconds
    // are counted as second boundaries crossed from the start to `now`.
    QString Elapsed(const QDateTime &tmrStartTime, int timeDisPlay,
                    const QDateTime &now = QDateTime::currentDateTime()) const;
};
