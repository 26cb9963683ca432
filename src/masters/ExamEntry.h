#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace db { class Connection; class Recordset; }

// What the examination master reads besides the exam and its rates: the machines it offers, the
// revenue codes an imaging section takes supplies and films from, and the details of an exam
// kept outside its price-list row.
namespace exambuild {

// "id-name" of every machine, by id.
QStringList machines(db::Connection &c);

// The revenue-code column that marks the codes a section type ("XRAY", "CTSCAN", ...) offers;
// none for any other type.
std::optional<QString> activeColumn(const QString &sectionType);

// RevenueID and Revenue of the codes the section type offers; none for a type without a column.
std::optional<db::Recordset> sectionRevenues(db::Connection &c, const QString &sectionType);

// An exam's open quantity, supply mark, result format and default film.
struct ExamDetails
{
    bool found = false;
    QString openQuantity;
    QString maxQuantity;
    QString isSupply;
    QString formatID;
    QString formatName;
    QString filmCode;
    QString filmName;
};
ExamDetails details(db::Connection &c, const QString &sectionType, const QString &revenueID, const QString &examCode);

} // namespace exambuild
