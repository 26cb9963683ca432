/*
 * Holds a query result as one flat run of cells, row after row, and reads each field out as the
 * type the caller asks for. The constructor and the two factories cut or fill the cells to row
 * count times column count, and at() turns a checked row and column into an index in that run. The
 * typed getters then choose by the cell's kind: some kinds are read straight from the store, the
 * rest go through a QVariant to the static converters. A change to how a value is read therefore
 * has to be made on both paths, or the same value reads differently by kind.
 */
#include "platform/db/Recordset.h"
#include "platform/db/DateText.h"
#include "platform/db/Error.h"
#include "platform/db/TextCheck.h"

#include <iterator>

namespace db {

// The count is taken from m_columns, not from the parameter, which has been moved from by then;
// this relies on m_columns being declared before m_count. A result without columns counts no rows,
// however many were passed.
Recordset::Recordset(QStringList columns, std::vector<QVariantList> rows)
    : m_columns(std::move(columns))
    , m_count(m_columns.isEmpty() ? 0 : int(rows.size()))
{
    const qsizetype width = m_columns.size();
    m_values.reserve(size_t(m_count) * size_t(width));
    for (int r = 0; r < m_count; ++r) {
        QVariantList &row = rows[size_t(r)];
        // A short row is filled up with NULLs and surplus values are dropped, so each row takes
        // exactly width cells, as at() assumes.
        for (qsizetype c = 0; c < width; ++c)
            m_values.addVariant(c < row.size() ? std::move(row[c]) : QVariant());
    }
}

Recordset Recordset::fromValues(QStringList columns, std::vector<QVariant> values)
{
    Cells cells;
    cells.reserve(values.size());
    for (QVariant &v : values)
        cells.addVariant(std::move(v));
    return fromCells(std::move(columns), std::move(cells));
}

Recordset Recordset::fromCells(QStringList columns, Cells values)
{
    Recordset rs;
    rs.m_columns = std::move(columns);
    // The division drops an incomplete last row: 7 values under 3 columns make 2 rows, and the
    // resize below cuts the store to 6. Testing for no columns first avoids a division by zero.
    rs.m_count = rs.m_columns.isEmpty() ? 0 : int(values.size() / size_t(rs.m_columns.size()));
    rs.m_values = std::move(values);
    rs.m_values.resize(size_t(rs.m_count) * size_t(rs.m_columns.size()));
    return rs;
}

// An exact match anywhere wins over one that differs in case: with the columns "ID" and "id",
// asking for "id" gives 1, not 0. Among equal names the first is taken, and -1 means none.
int Recordset::indexOf(const QString &name) const
{
    // Callers mostly spell a column as the statement did: that costs a plain comparison.
    // (The first character is compared before the rest: most names differ there.)
    const qsizetype size = name.size();
    for (int i = 0; i < m_columns.size(); ++i) {
        const QString &c = m_columns[i];
        if (c.size() == size && (size == 0 || c.front() == name.front()) && c == name)
            return i;
    }
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int Recordset::requireIndex(const QString &name) const
{
    const int i = indexOf(name);
    if (i < 0)
        throw Error(Error::Kind::Sql, QStringLiteral("Item cannot be found in the collection: %1").arg(name));
    return i;
}

// With 3 columns, row 2 and column 1 give 2 * 3 + 1 = 7. A cursor at eof() fails the row check, so
// reading past the end or from an empty result throws. In the overload by name the column is
// looked up first, so an unknown name is reported before a bad row.
size_t Recordset::at(int row, int column) const
{
    if (row < 0 || row >= count())
        throw Error(Error::Kind::Sql, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    if (column < 0 || column >= m_columns.size())
        throw Error(Error::Kind::Sql, QStringLiteral("Item cannot be found in the collection: %1").arg(column));
    return size_t(row) * size_t(m_columns.size()) + size_t(column);
}

QVariant Recordset::value(int row, int column) const
{
    return m_values.variant(at(row, column));
}

QVariant Recordset::value(int row, const QString &column) const
{
    return m_values.variant(at(row, column));
}

QString Recordset::toText(const QVariant &v)
{
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return dt.time().msec() ? dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                                : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::Double: {
        // Money and numeric columns come back from SQLite as doubles: print them exactly.
        const double d = v.toDouble();
        QString s = QString::number(d, 'f', 4);
        // 12.5 is printed as "12.5000" and cut to "12.5"; 100 goes from "100.0000" to "100". Once
        // the point is gone the loop stops, which keeps the zeros of the whole number.
        while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
            s.chop(1);
        return s;
    }
    default:
        return v.toString();
    }
}

namespace {

// The stored text of a date or time without the blanks around it, when it is plain ASCII (every
// form the layer stores and the server prints is).
std::optional<QLatin1StringView> asciiTrimmed(QByteArrayView bytes)
{
    const QByteArrayView trimmed = bytes.trimmed();
    for (const char c : trimmed)
        if (uchar(c) >= 0x80)
            return std::nullopt;
    // The result is a view of the bytes passed in, not a copy, so it may be used only while they
    // live.
    return QLatin1StringView(trimmed.data(), trimmed.size());
}

// The server's exact decimal as an amount, read as Cells::exactNumber and toMoney read it (its
// trailing zeros dropped, a whole number taken as units) without making a QString of it.
Money moneyFromNumber(QByteArrayView text)
{
    // Zeros are dropped only behind a point: "12.00" becomes "12" and is then taken as 12 units,
    // while "100" stays as it is.
    if (text.contains('.')) {
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith('.'))
            text.chop(1);
    }
    bool whole = false;
    const qint64 n = text.toLongLong(&whole);
    if (whole)
        return Money::fromRaw(n * Money::Scale);
    // The digits are widened on the stack to spare an allocation; a text over 64 characters takes
    // the slower way through a QString. What cannot be parsed becomes a zero amount on either way.
    char16_t wide[64];
    if (text.size() > qsizetype(std::size(wide)))
        return Money::parse(QString::fromLatin1(text)).value_or(Money());
    for (qsizetype i = 0; i < text.size(); ++i)
        wide[i] = uchar(text[i]);
    return Money::parse(QStringView(wide, text.size())).value_or(Money());
}

} // namespace

QString Recordset::text(int row, int column) const
{
    const size_t i = at(row, column);
    switch (m_values.kind(i)) {
    case Cells::Kind::Null:
        return {};
    case Cells::Kind::Text: {
        const QByteArrayView b = m_values.bytes(i);
        return textFromUtf8(b.data(), b.size());
    }
    case Cells::Kind::Integer:
        return QString::number(m_values.integer(i));
    default:
        return toText(m_values.variant(i));
    }
}

QString Recordset::text(int row, const QString &column) const { return text(row, requireIndex(column)); }

namespace {

// A value that is text (or came as text) and is not a number. A NULL, an empty text and a
// number are none of these.
[[noreturn]] void notANumber(const QVariant &v)
{
    throw Error(Error::Kind::Sql, QStringLiteral("Type mismatch: '%1' is not a number.").arg(v.toString()));
}

} // namespace

qint64 Recordset::toInteger(const QVariant &v)
{
    if (v.isNull())
        return 0;
    bool ok = false;
    const qint64 i = v.toLongLong(&ok);
    if (ok)
        return i;
    // Text such as "12.7" is no integer but is a number, so it is read as a double and cut to 12.
    // Blank text gives 0 here, and "12x" throws.
    return qint64(toNumber(v));
}

double Recordset::toNumber(const QVariant &v)
{
    if (v.isNull())
        return 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (ok)
        return d;
    // Blank text is looked for only after the conversion has failed, since it does not convert
    // either but must read as 0.
    if (v.toString().trimmed().isEmpty())
        return 0;
    notANumber(v);
}

qint64 Recordset::toIntegerOrZero(const QVariant &v)
{
    try {
        return toInteger(v);
    } catch (const Error &) {
        return 0;
    }
}

double Recordset::toNumberOrZero(const QVariant &v)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0;
}

// Whole numbers count as units and are scaled up to Money's raw form. Unlike toNumber, text that
// cannot be parsed gives a zero amount and no error.
Money Recordset::toMoney(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>();
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return Money::fromDouble(v.toDouble());
    if (v.canConvert<qint64>() && (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int))
        return Money::fromRaw(v.toLongLong() * Money::Scale);
    return Money::parse(v.toString()).value_or(Money());
}

QDateTime Recordset::toDateTime(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    if (v.typeId() == QMetaType::QString)
        return dateTimeFromText(QStringView(*static_cast<const QString *>(v.constData())).trimmed());
    // The view points into the temporary string of toString(), which lives only to the end of this
    // statement; storing the view first would leave it dangling.
    return dateTimeFromText(QStringView(v.toString()).trimmed());
}

// No value means NULL or text that is neither true, false nor a number, such as "yes". Numbers
// count by being non-zero, so "0" is false and "2" is true.
std::optional<bool> Recordset::toBoolean(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    const QString s = v.toString().trimmed();
    if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double d = s.toDouble(&ok);
    if (ok)
        return d != 0;
    return std::nullopt;
}

qint64 Recordset::integer(int row, const QString &column) const
{
    const size_t i = at(row, column);
    switch (m_values.kind(i)) {
    case Cells::Kind::Null:
        return 0;
    case Cells::Kind::Integer:
        return m_values.integer(i);
    default:
        return toInteger(m_values.variant(i));
    }
}

double Recordset::number(int row, const QString &column) const
{
    const size_t i = at(row, column);
    switch (m_values.kind(i)) {
    case Cells::Kind::Null:
        return 0;
    case Cells::Kind::Integer:
        return double(m_values.integer(i));
    case Cells::Kind::Real:
        return m_values.real(i);
    default:
        return toNumber(m_values.variant(i));
    }
}

// Only the value is read leniently: value() runs before the converter is entered, so an unknown
// column or a bad row still throws.
qint64 Recordset::integerOrZero(int row, const QString &column) const { return toIntegerOrZero(value(row, column)); }
double Recordset::numberOrZero(int row, const QString &column) const { return toNumberOrZero(value(row, column)); }

Money Recordset::money(int row, const QString &column) const
{
    const size_t i = at(row, column);
    switch (m_values.kind(i)) {
    case Cells::Kind::Null:
        return {};
    case Cells::Kind::Integer:
        return Money::fromRaw(m_values.integer(i) * Money::Scale);
    case Cells::Kind::Real:
        return Money::fromDouble(m_values.real(i));
    case Cells::Kind::Number:
        return moneyFromNumber(m_values.bytes(i));
    default:
        return toMoney(m_values.variant(i));
    }
}

// Plain ASCII is parsed from the stored bytes without building a QString. Where asciiTrimmed
// declines, the break leads to the general conversion at the end, as it does for the other kinds.
QDateTime Recordset::dateTime(int row, const QString &column) const
{
    const size_t i = at(row, column);
    switch (m_values.kind(i)) {
    case Cells::Kind::Null:
        return {};
    case Cells::Kind::Text:
    case Cells::Kind::Timestamp:
        if (const auto text = asciiTrimmed(m_values.bytes(i)))
            return dateTimeFromText(*text);
        break;
    case Cells::Kind::Date:
        if (const auto text = asciiTrimmed(m_values.bytes(i)))
            return dateFromText(*text).startOfDay();
        break;
    default:
        break;
    }
    return toDateTime(m_values.variant(i));
}

QDate Recordset::date(int row, const QString &column) const { return dateTime(row, column).date(); }
std::optional<bool> Recordset::boolean(int row, const QString &column) const { return toBoolean(value(row, column)); }

} // namespace db
