#pragma once
#include "platform/db/Cells.h"
#include "platform/types/Money.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace db {

// The rows of one query, all read before the statement was finished (a client-side cursor).
// Fields are found by name without regard to case. Getters are NULL-safe: a NULL text is "",
// a NULL number 0, a NULL date an invalid date; isNull() tells them apart. A text that is not a
// number ("abc", "12x") read as a number is an Error (Sql) that names it, so a bad row reaches
// the caller's error boundary instead of passing as 0; an empty text reads as 0. Where a bad
// value is meant to read as 0, the caller says so with the OrZero getters.
// Rows can be walked with a cursor (eof/moveNext, the getters without a row) or by index.
class Recordset
{
public:
    Recordset() = default;
    Recordset(QStringList columns, std::vector<QVariantList> rows);
    // The values row after row, as many to a row as there are columns: how the backends read.
    static Recordset fromValues(QStringList columns, std::vector<QVariant> values);
    static Recordset fromCells(QStringList columns, Cells values);

    int count() const { return m_count; }
    bool empty() const { return m_count == 0; }
    const QStringList &columns() const { return m_columns; }
    bool hasColumn(const QString &name) const { return indexOf(name) >= 0; }

    bool eof() const { return m_cursor >= count(); }
    void moveFirst() { m_cursor = 0; }
    void moveNext() { ++m_cursor; }
    int position() const { return m_cursor; }

    QVariant value(int row, const QString &column) const;
    QVariant value(int row, int column) const;
    bool isNull(int row, const QString &column) const { return value(row, column).isNull(); }
    QString text(int row, const QString &column) const;
    QString text(int row, int column) const;
    qint64 integer(int row, const QString &column) const;
    double number(int row, const QString &column) const;
    qint64 integerOrZero(int row, const QString &column) const;
    double numberOrZero(int row, const QString &column) const;
    Money money(int row, const QString &column) const;
    QDate date(int row, const QString &column) const;
    QDateTime dateTime(int row, const QString &column) const;
    std::optional<bool> boolean(int row, const QString &column) const;

    // The same, at the cursor.
    QVariant value(const QString &column) const { return value(m_cursor, column); }
    bool isNull(const QString &column) const { return isNull(m_cursor, column); }
    QString text(const QString &column) const { return text(m_cursor, column); }
    qint64 integer(const QString &column) const { return integer(m_cursor, column); }
    double number(const QString &column) const { return number(m_cursor, column); }
    Money money(const QString &column) const { return money(m_cursor, column); }
    QDate date(const QString &column) const { return date(m_cursor, column); }
    QDateTime dateTime(const QString &column) const { return dateTime(m_cursor, column); }

    // Converters shared with the procedures' argument lists.
    static QString toText(const QVariant &v);
    static qint64 toInteger(const QVariant &v);
    static double toNumber(const QVariant &v);
    // The lenient readings: anything that is not a number is 0.
    static qint64 toIntegerOrZero(const QVariant &v);
    static double toNumberOrZero(const QVariant &v);
    static Money toMoney(const QVariant &v);
    static QDateTime toDateTime(const QVariant &v);
    static std::optional<bool> toBoolean(const QVariant &v);

private:
    int indexOf(const QString &name) const;
    int requireIndex(const QString &name) const;
    // Where the value of a row and column lies in m_values.
    size_t at(int row, int column) const;
    size_t at(int row, const QString &column) const { return at(row, requireIndex(column)); }

    QStringList m_columns;
    // One store for the whole result rather than a list per row: reading a large result then
    // costs a few allocations, not one a value.
    Cells m_values;
    int m_count = 0;
    int m_cursor = 0;
};

} // namespace db
