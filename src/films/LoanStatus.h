#pragma once
#include <QString>
#include <QVariant>

// How the status list of the department's film loans reads a loan and a search.
namespace films {

// The list's icon keys.
inline const QString ReturnedIcon = QStringLiteral("Returned");
inline const QString UnReturnedIcon = QStringLiteral("UnReturned");
inline const QString DueIcon = QStringLiteral("Due");

// The icon of a loan from its `due`: "R" a returned loan, otherwise the days its films have
// been out; more than two days is "Due". A value that is no number counts as no days.
QString loanIconKey(const QVariant &due);

// The search kind the loans procedure takes for the "Search by:" choice: "2" borrower, "3"
// patient name, "4" request number, "1" anything else (an empty choice too).
QString searchKind(const QString &searchBy);

} // namespace films
