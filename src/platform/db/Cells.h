#pragma once
#include <QByteArrayView>
#include <QVariant>
#include <vector>

namespace db {

// The values of a result in the form the backend read them: whole numbers and reals as they
// are, texts as their UTF-8 bytes in one buffer. A large result then costs a few allocations
// instead of one or two a value, and a value is turned into what the caller asks for (a
// QString, a Money, a local date-time) only when it is asked for. Values handed over as
// QVariant (a procedure's rows) are kept as they are.
class Cells
{
public:
    enum class Kind : quint8 {
        Null,
        Integer,
        Real,
        Text,      // UTF-8
        Number,    // an exact decimal as the server prints it (123.4500)
        Date,      // the server's date, time and timestamp texts
        Time,
        Timestamp,
        Bytes,
        Variant,
    };

    // Room for `count` values whose texts take `bytes` bytes in all.
    void reserve(size_t count, size_t bytes = 0)
    {
        m_cells.reserve(count);
        m_bytes.reserve(bytes);
    }
    size_t size() const { return m_cells.size(); }
    // The bytes the texts take.
    size_t byteSize() const { return m_bytes.size(); }
    // Cuts to `count` values or pads with NULLs.
    void resize(size_t count);

    void addNull() { m_cells.push_back(Cell{Kind::Null, 0, {0}}); }
    void addInteger(qint64 value)
    {
        Cell c{Kind::Integer, 0, {0}};
        c.integer = value;
        m_cells.push_back(c);
    }
    void addReal(double value)
    {
        Cell c{Kind::Real, 0, {0}};
        c.real = value;
        m_cells.push_back(c);
    }
    // A text-like value (Text, Number, Date, Time, Timestamp or Bytes), its bytes copied.
    void addBytes(Kind kind, const char *data, qsizetype size);
    void addVariant(QVariant value);
    // Every `from` in text value `i` (a text or a text handed over as a QVariant) becomes `to`;
    // any other value is left alone. Both are ASCII: in UTF-8 no byte of a longer character is
    // one, so a character of another script is never touched.
    void replaceInText(size_t i, char from, char to);

    Kind kind(size_t i) const { return m_cells[i].kind; }
    qint64 integer(size_t i) const { return m_cells[i].integer; }
    double real(size_t i) const { return m_cells[i].real; }
    QByteArrayView bytes(size_t i) const
    {
        const Cell &c = m_cells[i];
        return QByteArrayView(m_bytes.data() + c.offset, qsizetype(c.size));
    }
    // The value as the layer gives it to a caller that asks for a QVariant: integers as qint64,
    // reals as double, texts as QString, an exact decimal as a whole number when it is one and
    // else as its text without trailing zeros, dates and times as QDate, QTime and a local
    // QDateTime, bytes as QByteArray.
    QVariant variant(size_t i) const;

    // An exact decimal's text as a QVariant (see variant()).
    static QVariant exactNumber(QString text);

private:
    struct Cell
    {
        Kind kind;
        quint32 size;
        union {
            qint64 integer;
            double real;
            quint64 offset;
        };
    };
    std::vector<Cell> m_cells;
    std::vector<char> m_bytes;
    std::vector<QVariant> m_variants;
};

} // namespace db
