#pragma once
#include "platform/types/Money.h"

#include <QString>
#include <QStringView>

// How the charge grids write and read their cells, in one place. A cell holding a typed amount
// reads as that amount ("1,500.00" is 1500); any other text by the number it begins with (a
// doctor's name, an empty cell: 0); an amount is written "0.00", a
// surcharge as the plain text of its number (150, 37.5, -20), the STAT request type as its
// operator and signed number ("+ 200", "* .25").
namespace pricing::cell {

Money money(QStringView text);
// A quantity as its cell reads: exact, as an amount is (no binary fraction in a price x quantity).
Money quantity(QStringView text);
// Whether the text reads as the number 1 (a setting switched on by that value).
bool isOne(QStringView text);
QString amount(const Money &value);
QString plain(const Money &value);
QString requestType(const QString &op, const Money &value);

inline const QString ZeroAmount = QStringLiteral("0.00");
inline const QString Routine = QStringLiteral("Routine");
inline const QString Yes = QStringLiteral("Y");
// The department of a doctor-fee line whose fee the surcharges leave alone.
inline const QString DoctorDepartment = QStringLiteral("MD");

} // namespace pricing::cell
