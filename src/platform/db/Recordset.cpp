#include "platform/db/Recordset.h"
#include "platform/db/DateText.h"
#include "platform/db/Error.h"

namespace db {

Recordset::Recordset(QStringList columns, std::vector<QVariantList> rows)
    : m_columns(std::move(columns))
    , m_count(m_columns.isEmpty() ? 0 : int(rows.size()))
{
    const qsizetype width = m_columns.size();
    m_values.reserve(size_t(m_count) * size_t(width));
    for (int r = 0; r < m_count; ++r) {
        QVariantList &row = rows[size_t(r)];
        for (qsizetype c = 0; c < width; ++c)
            m_values.push_back(c < row.size() ? std::move(row[c]) : QVariant());
    }
}

Recordset Recordset::fromValues(QStringList columns, std::vector<QVariant> values)
{
    Recordset rs;
    rs.m_columns = std::move(columns);
    rs.m_count = rs.m_columns.isEmpty() ? 0 : int(values.size() / size_t(rs.m_columns.size()));
    rs.m_values = std::move(values);
    rs.m_values.resize(size_t(rs.m_count) * size_t(rs.m_columns.size()));
    return rs;
}

int Recordset::indexOf(const QString &name) const
{
    // Callers mostly spell a column as the statement did: that costs a plain comparison.
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i] == name)
            return i;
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

const QVariant &Recordset::at(int row, int column) const
{
    if (row < 0 || row >= count())
        throw Error(Error::Kind::Sql, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    if (column < 0 || column >= m_columns.size())
        throw Error(Error::Kind::Sql, QStringLiteral("Item cannot be found in the collection: %1").arg(column));
    return m_values[size_t(row) * size_t(m_columns.size()) + size_t(column)];
}

QVariant Recordset::value(int row, int column) const
{
    return at(row, column);
}

QVariant Recordset::value(int row, const QString &column) const
{
    return at(row, requireIndex(column));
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
        while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
            s.chop(1);
        return s;
    }
    default:
        return v.toString();
    }
}

QString Recordset::text(int row, const QString &column) const { return toText(at(row, column)); }
QString Recordset::text(int row, int column) const { return toText(at(row, column)); }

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
    return dateTimeFromText(QStringView(v.toString()).trimmed());
}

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

qint64 Recordset::integer(int row, const QString &column) const { return toInteger(at(row, column)); }
double Recordset::number(int row, const QString &column) const { return toNumber(at(row, column)); }
qint64 Recordset::integerOrZero(int row, const QString &column) const { return toIntegerOrZero(at(row, column)); }
double Recordset::numberOrZero(int row, const QString &column) const { return toNumberOrZero(at(row, column)); }
Money Recordset::money(int row, const QString &column) const { return toMoney(at(row, column)); }
QDate Recordset::date(int row, const QString &column) const { return toDateTime(at(row, column)).date(); }
QDateTime Recordset::dateTime(int row, const QString &column) const { return toDateTime(at(row, column)); }
std::optional<bool> Recordset::boolean(int row, const QString &column) const { return toBoolean(at(row, column)); }

} // namespace db
