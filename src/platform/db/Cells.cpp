/*
 * Appends a result's values as tagged cells and turns a cell into a QVariant on request. A
 * text-like cell holds a position in one shared byte buffer and a QVariant cell an index into a
 * side list, so a cell's kind decides how its number may be read. Neither store is ever shortened
 * or reordered here, which keeps those positions valid while values are added, edited or cut.
 */
#include "platform/db/Cells.h"
#include "platform/db/DateText.h"
#include "platform/db/TextCheck.h"

#include <QDate>
#include <algorithm>
#include <QDateTime>
#include <QTime>

namespace db {

void Cells::resize(size_t count)
{
    while (m_cells.size() < count)
        addNull();
    // After the padding this can only cut; the bytes and QVariants of the dropped cells stay in
    // their stores.
    m_cells.resize(count);
}

void Cells::addBytes(Kind kind, const char *data, qsizetype size)
{
    Cell c{kind, quint32(size), {0}};
    c.offset = m_bytes.size();
    // An empty value adds no bytes but still gets a cell of its kind, so it stays distinct from
    // NULL.
    if (size > 0) {
        // Grow by doubling whatever the first reservation was, so a large result copies its
        // texts O(n) times in all.
        if (m_bytes.capacity() < m_bytes.size() + size_t(size))
            m_bytes.reserve(std::max(m_bytes.capacity() * 2, m_bytes.size() + size_t(size) + 4096));
        m_bytes.insert(m_bytes.end(), data, data + size);
    }
    m_cells.push_back(c);
}

void Cells::addVariant(QVariant value)
{
    Cell c{Kind::Variant, 0, {0}};
    c.offset = m_variants.size();
    m_variants.push_back(std::move(value));
    m_cells.push_back(c);
}

void Cells::replaceInText(size_t i, char from, char to)
{
    Cell &c = m_cells[i];
    if (c.kind == Kind::Text) {
        char *begin = m_bytes.data() + c.offset;
        // One byte replaces one byte, so no cell's offset or size changes.
        std::replace(begin, begin + c.size, from, to);
    } else if (c.kind == Kind::Variant && m_variants[c.offset].typeId() == QMetaType::QString) {
        QVariant &v = m_variants[c.offset];
        v = v.toString().replace(QLatin1Char(from), QLatin1Char(to));
    }
}

QVariant Cells::exactNumber(QString text)
{
    // Zeros go only after a decimal point: 123.4500 becomes the text 123.45, 100.00 the integer
    // 100, and 100 keeps its zeros.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    bool whole = false;
    const qint64 n = text.toLongLong(&whole);
    // A whole number too large for qint64 stays text, so no digit is lost.
    return whole ? QVariant(n) : QVariant(text);
}

QVariant Cells::variant(size_t i) const
{
    const Cell &c = m_cells[i];
    // Only a kind kept in the bytes has an offset there; a number's cell shares the field.
    const char *data = c.kind == Kind::Null || c.kind == Kind::Integer || c.kind == Kind::Real
                               || c.kind == Kind::Variant
                           ? nullptr
                           : m_bytes.data() + c.offset;
    const qsizetype size = qsizetype(c.size);
    switch (c.kind) {
    case Kind::Null:
        return {};
    case Kind::Integer:
        return QVariant(c.integer);
    case Kind::Real:
        return QVariant(c.real);
    case Kind::Text:
        return QVariant(textFromUtf8(data, size));
    case Kind::Number:
        return exactNumber(QString::fromLatin1(data, size));
    case Kind::Date:
        return QVariant(dateFromText(QLatin1StringView(data, size)));
    case Kind::Time:
        return QVariant(timeFromText(QLatin1StringView(data, size)));
    case Kind::Timestamp:
        return QVariant(dateTimeFromText(QLatin1StringView(data, size)));
    case Kind::Bytes:
        return QVariant(QByteArray(data, size));
    case Kind::Variant:
        return m_variants[c.offset];
    }
    return {};
}

} // namespace db
