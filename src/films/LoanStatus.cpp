/*
 * Turns a loan's due value and the search choice into the keys the status list works with.
 */
#include "films/LoanStatus.h"

namespace films {

QString loanIconKey(const QVariant &due)
{
    const QString text = due.toString().trimmed();
    const bool returned = text.compare(QLatin1String("R"), Qt::CaseInsensitive) == 0;
    // The limit is exclusive: "2" is still UnReturned, "2.5" is Due.
    const double days = returned ? 0 : text.toDouble();
    if (days > 2)
        return DueIcon;
    return returned ? ReturnedIcon : UnReturnedIcon;
}

QString searchKind(const QString &searchBy)
{
    // The match is exact, so "borrower" falls through to "1".
    if (searchBy == QLatin1String("Borrower"))
        return QStringLiteral("2");
    if (searchBy == QLatin1String("PatientName"))
        return QStringLiteral("3");
    if (searchBy == QLatin1String("RequestNum"))
        return QStringLiteral("4");
    return QStringLiteral("1");
}

} // namespace films
