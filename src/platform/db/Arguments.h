/*
 * Holds the values of one procedure call by position and converts them only when they are read.
 * The typed readers all go through value() and then Recordset's converters, so what a missing or
 * NULL argument becomes is decided there.
 */
#pragma once
#include "platform/db/Recordset.h"

#include <QVariant>
#include <initializer_list>
#include <vector>

namespace db {

// A stored procedure's positional arguments. A missing argument reads as NULL.
class Arguments
{
public:
    Arguments() = default;
    Arguments(std::initializer_list<QVariant> values) : m_values(values) {}
    explicit Arguments(std::vector<QVariant> values) : m_values(std::move(values)) {}

    int size() const { return int(m_values.size()); }
    // An index below zero or past the end gives an invalid QVariant, so a procedure may read
    // optional trailing arguments without checking size().
    QVariant value(int i) const { return i >= 0 && i < size() ? m_values[size_t(i)] : QVariant(); }
    QString text(int i) const { return Recordset::toText(value(i)); }
    qint64 integer(int i) const { return Recordset::toInteger(value(i)); }
    double number(int i) const { return Recordset::toNumber(value(i)); }
    Money money(int i) const { return Recordset::toMoney(value(i)); }
    QDateTime dateTime(int i) const { return Recordset::toDateTime(value(i)); }
    QDate date(int i) const { return dateTime(i).date(); }
    const std::vector<QVariant> &values() const { return m_values; }

private:
    std::vector<QVariant> m_values;
};

} // namespace db
