/*
 * Makes the worklist's row commands out of plain texts and a few flags, so that the caller can act
 * on a returned value. The e-mail path reads the stored request line first and falls back to the
 * row's cells, and both ways end in the same decision function. The print path turns the sort
 * choice into a code from 1 to 4, which then picks both the sort column and the direction of the
 * printed rows.
 */
#include "worklists/WorklistActions.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "worklists/WorklistSearch.h"

#include <algorithm>

namespace worklist {

QString procedureDateForResult(const QString &cell, bool imageStatus)
{
    // Only the characters 0 to 9 count, so digits of other scripts fail the test. With imageStatus
    // on, 20240305 becomes 03/05/2024: mid(4, 2) is the month, mid(6, 2) the day and left(4) the
    // year.
    const bool eightDigits = cell.length() == 8 && std::all_of(cell.begin(), cell.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (!imageStatus || !eightDigits)
        return cell;
    return cell.mid(4, 2) + QLatin1Char('/') + cell.mid(6, 2) + QLatin1Char('/') + cell.left(4);
}

EmailStep emailStep(const QString &status, const QString &isReleased, const QString &isRequestEmail,
                    bool chargeRequired)
{
    EmailStep step;
    const QString released = isReleased.trimmed();
    // A line marked "1" passes here whatever its status, while one marked "2" must still have
    // status V.
    if (released != QLatin1String("1") && status != QLatin1String("V")) {
        step.messages << QStringLiteral("Unable to send. Request is not yet been verified.");
        return step;
    }
    const bool charged = isRequestEmail == QLatin1String("1");
    // The notice does not stop the sending: a released line with the charge returns this message
    // and send set to true.
    if ((released == QLatin1String("1") || released == QLatin1String("2")) && charged)
        step.messages << QStringLiteral("Result already been sent");
    if (!charged) {
        // Without the setting only a request with the charge is sent from here: said, not passed
        // over in silence.
        if (!chargeRequired) {
            step.messages << NoChargeNotSent;
            return step;
        }
        step.messages << QStringLiteral("This request has no E-mail charge.");
    }
    step.send = true;
    step.withCharge = charged;
    return step;
}

EmailStep emailStepOfStoredLine(db::Connection &db, const QString &requestNum, const QString &revenueId,
                                const EmailCells &row, bool chargeRequired)
{
    const db::Recordset rs = db.query("SELECT Status, verifydate, COALESCE(isReleased, '') AS isReleased, "
                                      "COALESCE(EmailResult, '') AS EmailResult FROM radiology.tbRadiologyRequests "
                                      "WHERE RequestNum = :request AND RevenueID = :revenue",
                                      {{":request", requestNum.trimmed()}, {":revenue", revenueId.trimmed()}});
    if (rs.empty())
        return emailStep(row.status, row.isReleased, row.isRequestEmail, chargeRequired);
    // A line with status V but no verification date counts as uncharged, even where EmailResult is
    // 1.
    const bool verified = rs.text(0, "Status") == QLatin1String("V") && !rs.isNull(0, "verifydate");
    return emailStep(verified ? QStringLiteral("V") : rs.text(0, "Status"), rs.text(0, "isReleased"),
                     verified && rs.text(0, "EmailResult") == QLatin1String("1") ? QStringLiteral("1")
                                                                                  : QStringLiteral("0"),
                     chargeRequired);
}

int printSortCode(bool byTransDate, bool byName, bool ascending)
{
    if (byTransDate)
        return ascending ? 1 : 2;
    // byTransDate wins over byName, and with neither set the code is 4 in either direction.
    return byName && ascending ? 3 : 4;
}

db::Recordset printRows(std::vector<QStringList> gridRows, int sortCode)
{
    // Column 3 is the date and time as yyyy/MM/dd HH:mm:ss, so its text sorts as the time does.
    const int key = sortCode <= 2 ? Col::TransDate : Col::PatientName;
    const bool ascending = sortCode == 1 || sortCode == 3;
    // The sort works on the function's own copy. Lines with equal keys keep their grid order in
    // both directions, because each uses a strict comparison; reversing an ascending list would
    // turn them round.
    std::stable_sort(gridRows.begin(), gridRows.end(), [&](const QStringList &a, const QStringList &b) {
        const int order = QString::compare(a.value(key), b.value(key), Qt::CaseInsensitive);
        return ascending ? order < 0 : order > 0;
    });
    std::vector<QVariantList> rows;
    rows.reserve(gridRows.size());
    for (const QStringList &cells : gridRows)
        rows.push_back({cells.value(Col::HospNum), cells.value(Col::PatientName), cells.value(Col::ProcedureName),
                        cells.value(Col::TransactionDate), cells.value(Col::Age), cells.value(Col::Transcribedby),
                        cells.value(Col::Verifiedby), cells.value(Col::TimeVerified)});
    return db::Recordset({QStringLiteral("HospNum"), QStringLiteral("Patient Name"), QStringLiteral("Procedure Name"),
                          QStringLiteral("Transaction Date"), QStringLiteral("Age"), QStringLiteral("Transcribedby"),
                          QStringLiteral("Verifiedby"), QStringLiteral("Time Verified")},
                         std::move(rows));
}

} // namespace worklist
