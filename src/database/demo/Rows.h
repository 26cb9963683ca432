#pragma once
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace db { class Connection; }

namespace demo {

// One row as column and value pairs, in the order they are written.
using Row = std::vector<std::pair<QString, QVariant>>;

// The demo radiologist DELA CRUZ (employee 1003), who verified every verified demo result.
inline constexpr const char *DemoVerifier = "1003";

// The longest a line of today is made before the demo: today's lines fall within it.
inline constexpr qint64 TodaySpanSeconds = 5 * 3600;

// A moment of today `secondsAgo` (at most TodaySpanSeconds) before `now`. Early in the day, when
// that would fall on the day before, today's moments keep their order squeezed between midnight
// and now: a demo made at any hour has today's lines on the day it is made.
QDateTime earlierToday(const QDateTime &now, qint64 secondsAgo);

// Inserts one row. The table and column names are the caller's own (the demo's, a test's),
// never data; the values are bound.
void insertRow(db::Connection &connection, const QString &table, const Row &row);

// Copies the patient's last, first and middle names from the patient master onto the request
// line `request` of `table` (a department's request table, the demo's own name).
void copyPatientNames(db::Connection &connection, const QString &table, const QString &hospNum,
                      const QString &request);

// Posts the charge of one request line to the patient's account under its charge slip, as a
// request's save does: a quantity of one at `pesos`, by the charge clerk 1002 at `when`.
void chargeLine(db::Connection &connection, const QString &idNum, const QString &hospNum, const QString &revenueId,
                const QString &itemId, int pesos, const QString &refNum, const QVariant &when);

// A result the demo radiologist verified, as the result window's verification stores it in
// radiology.tbRadiologyResults: its text, its reader and second reader (the resident), when it
// was saved and verified, and DemoVerifier as its verifier. The request line and the section's
// result row are the caller's.
struct VerifiedResult
{
    QString request, revenueId, hospNum, text;
    QVariant reader, secondReader;
    QDateTime resulted, verified;
};
void insertVerifiedResult(db::Connection &connection, const VerifiedResult &result);

} // namespace demo
