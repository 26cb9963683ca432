/*
 * Clears, stores and reads back the print copy, and prepares its dates and signers for composing.
 * Reading keeps each column of the row as text, then adds four formatted dates, three from the row
 * and one from the server's clock. arrangeSignatures needs no database: it splits "name|title"
 * texts and deals the parts to the two signature blocks.
 */
#include "results/printing/PrintCopy.h"

#include "platform/db/Arguments.h"
#include "platform/db/Connection.h"
#include "platform/rtf/StoredForm.h"

namespace printing {

QString serverDefaultDate(const QDateTime &when)
{
    if (!when.isValid())
        return {};
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate d = when.date();
    const QTime t = when.time();
    // Turns 0 to 23 into a 12-hour clock: 0 and 12 both become 12, and 15 becomes 3. AM or PM is
    // chosen further down from the untouched hour.
    const int hour = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return QStringLiteral("%1 %2 %3 %4:%5%6")
        .arg(QLatin1String(months[d.month() - 1]))
        .arg(d.day(), 2, 10, QLatin1Char(' '))
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(hour, 2, 10, QLatin1Char(' '))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.hour() < 12 ? QLatin1String("AM") : QLatin1String("PM"));
}

void deleteCopies(db::Connection &db, const QString &user, const QString &admNum)
{
    db.execute(QStringLiteral("DELETE FROM radiology.tbRadioResult WHERE UserID = :user AND AdmNum = :adm"),
               {{":user", user.trimmed()}, {":adm", admNum.trimmed()}});
}

void writeCopy(db::Connection &db, const QVariantList &values)
{
    db.call(QStringLiteral("radiology.spRadio_ResultPrint"),
            db::Arguments(std::vector<QVariant>(values.begin(), values.end())));
}

std::optional<PrintCopy> readCopy(db::Connection &db, const QString &request, const QString &hospNum,
                                  const QString &user)
{
    // Ordering by ID makes the choice repeatable when several copies match: the lowest ID wins.
    // The keys are compared as given, without the trimming deleteCopies does.
    const db::Recordset rs = db.query(QStringLiteral("SELECT * FROM radiology.tbRadioResult WHERE CTNum = :request "
                                                     "AND HOSPNUM = :hosp AND UserID = :user ORDER BY ID LIMIT 1"),
                                      {{":request", request}, {":hosp", hospNum}, {":user", user}});
    if (rs.empty())
        return std::nullopt;
    PrintCopy copy;
    for (const QString &column : rs.columns())
        copy.set(column, rtf::fromStored(rs.text(0, column)));
    copy.set(QStringLiteral("ResDate"), serverDefaultDate(rs.dateTime(0, "ResultDate")));
    // Eleven characters keep the date and drop the time: "Jan  5 2024  9:05AM" becomes "Jan  5
    // 2024".
    copy.set(QStringLiteral("ExDate"), serverDefaultDate(rs.dateTime(0, "ExamDate")).left(11));
    copy.set(QStringLiteral("dateToday"), serverDefaultDate(db.serverNow()));
    copy.set(QStringLiteral("TransaDate"), serverDefaultDate(rs.dateTime(0, "TransDate")));
    return copy;
}

std::optional<SignatureArguments> arrangeSignatures(const QString &radiologist, const QString &radiologist2,
                                                    const QString &radiologist3, const QString &verifier,
                                                    const QString &revenueId)
{
    // An empty text counts as "|", which splits into an empty name and an empty title, so a
    // missing reader passes the size check below.
    const QStringList reader = (radiologist.isEmpty() ? QStringLiteral("|") : radiologist).split(QLatin1Char('|'));
    const QStringList verifying = (verifier.isEmpty() ? QStringLiteral("|") : verifier).split(QLatin1Char('|'));
    if (reader.size() < 2)
        return std::nullopt;
    // A verifier written without its title: the copy's writers never do so, and the title is
    // then left empty rather than failing the print.
    const QString verifierTitle = verifying.value(1);
    // For P4 the verifier is the second name of the first block and radiologist2 heads the second
    // block; for other codes those two change places. The verifier's title goes to the second
    // block either way.
    if (revenueId == QLatin1String("P4"))
        return SignatureArguments{reader[0], verifying[0], reader[1], radiologist2, radiologist3, verifierTitle};
    return SignatureArguments{reader[0], radiologist2, reader[1], verifying[0], radiologist3, verifierTitle};
}

} // namespace printing
