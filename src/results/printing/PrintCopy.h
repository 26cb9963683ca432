#pragma once
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariantList>
#include <optional>

namespace db { class Connection; }

// The print copy: one result prepared for printing by one user (radiology.tbRadioResult). Every
// print path writes it and reads it back to compose the printed result; copies are keyed by
// user, so two users printing the same request never meet.
namespace printing {

// One copy as read back: every column as text (NULL as "", backticks turned back into
// apostrophes), and the four dates the readers print, in the server's old default form.
class PrintCopy
{
public:
    // A column of the copy or one of ResDate, ExDate, dateToday, TransaDate; "" when absent.
    QString text(const QString &column) const { return m_values.value(column.toLower()); }
    void set(const QString &column, const QString &value) { m_values.insert(column.toLower(), value); }

private:
    QHash<QString, QString> m_values;
};

// "Jan 15 2024 10:30AM", day and hour padded with a blank ("Jan  5 2024  9:05AM"): the form
// the hospital's server gave a date converted to text, made here the same on every backend and
// locale. An invalid date gives "".
QString serverDefaultDate(const QDateTime &when);

// Deletes every copy of the user for the admission, whatever the request.
void deleteCopies(db::Connection &db, const QString &user, const QString &admNum);
// Writes one copy through radiology.spRadio_ResultPrint (26, 28 or 29 values).
void writeCopy(db::Connection &db, const QVariantList &values);
// The user's first copy of the request and hospital number; none when there is no copy. The
// print date is the server's now.
std::optional<PrintCopy> readCopy(db::Connection &db, const QString &request, const QString &hospNum,
                                  const QString &user);

// What the two signature builders receive, each (reader's name, second name, reader's title).
struct SignatureArguments
{
    QString name1, second1, title1;
    QString name2, second2, title2;
};
// The arrangement of the copy's readers into the two signature blocks for a revenue code; none
// (both blocks keep what they hold) when the first reader holds no "|".
std::optional<SignatureArguments> arrangeSignatures(const QString &radiologist, const QString &radiologist2,
                                                    const QString &radiologist3, const QString &verifier,
                                                    const QString &revenueId);

} // namespace printing
