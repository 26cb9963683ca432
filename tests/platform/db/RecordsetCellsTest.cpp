#include "platform/db/Cells.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

namespace {

using Kind = db::Cells::Kind;

// A value as a backend stores it: its kind and the text the backend read (or a number).
struct Stored
{
    Kind kind;
    QByteArray text;
    qint64 integer = 0;
    double real = 0;
};

void add(db::Cells &cells, const Stored &s)
{
    switch (s.kind) {
    case Kind::Null: cells.addNull(); break;
    case Kind::Integer: cells.addInteger(s.integer); break;
    case Kind::Real: cells.addReal(s.real); break;
    default: cells.addBytes(s.kind, s.text.constData(), s.text.size()); break;
    }
}

// Every getter on `rs` row 0, as one comparable text; an error reads as "error".
QString readings(const db::Recordset &rs)
{
    const QString v = QStringLiteral("v");
    const auto guarded = [](auto read) -> QString {
        try {
            return read();
        } catch (const db::Error &) {
            return QStringLiteral("error");
        }
    };
    QStringList out;
    out << QStringLiteral("null=%1").arg(rs.isNull(0, v));
    out << QStringLiteral("value=%1:%2").arg(rs.value(0, v).typeName() ? rs.value(0, v).typeName() : "none", rs.value(0, v).toString());
    out << QStringLiteral("text=") + guarded([&] { return rs.text(0, v); });
    out << QStringLiteral("integer=") + guarded([&] { return QString::number(rs.integer(0, v)); });
    out << QStringLiteral("number=") + guarded([&] { return QString::number(rs.number(0, v), 'g', 17); });
    out << QStringLiteral("money=") + guarded([&] { return QString::number(rs.money(0, v).raw()); });
    out << QStringLiteral("date=") + guarded([&] { return rs.date(0, v).toString(Qt::ISODate); });
    out << QStringLiteral("dateTime=") + guarded([&] { return rs.dateTime(0, v).toString(Qt::ISODateWithMs) + QString::number(rs.dateTime(0, v).timeSpec()); });
    out << QStringLiteral("boolean=") + guarded([&] {
        const auto b = rs.boolean(0, v);
        return b ? QString::number(*b) : QStringLiteral("none");
    });
    return out.join(QLatin1Char(' '));
}

// A result keeps each value in the form its backend read it and converts it when asked. Every
// getter must read a kept value exactly as it reads the same value handed over as a QVariant
// (the form the values had before they were kept as read), errors included.
TEST(RecordsetCells, AValueKeptAsReadReadsAsTheSameValueHandedOverAsAVariant)
{
    const Stored cases[] = {
        {Kind::Null, {}},
        {Kind::Integer, {}, 42}, {Kind::Integer, {}, -7}, {Kind::Integer, {}, 0},
        {Kind::Real, {}, 0, 2.25}, {Kind::Real, {}, 0, 1234.5678}, {Kind::Real, {}, 0, -0.1},
        {Kind::Text, ""}, {Kind::Text, "  "}, {Kind::Text, "17"}, {Kind::Text, " -3.5 "}, {Kind::Text, "abc"},
        {Kind::Text, "12x"}, {Kind::Text, "Dela Cruz, Juan"}, {Kind::Text, "Ni\xC3\xB1o \xE2\x82\xAC"},
        {Kind::Text, "\xEF\xBB\xBFmarked"}, {Kind::Text, "true"}, {Kind::Text, "0"},
        {Kind::Text, "2024-02-03"}, {Kind::Text, " 2024-02-03 10:15:30 "}, {Kind::Text, "2024-02-03T10:15:30.5"},
        {Kind::Text, "2024-02-30 10:00"}, {Kind::Text, "2024-02-03 10:15:30+05:30"}, {Kind::Text, "10:15"},
        {Kind::Text, "2024-02-03\xC2\xA0"},
        {Kind::Number, "123.4500"}, {Kind::Number, "100.0000"}, {Kind::Number, "0"}, {Kind::Number, "-5.25"},
        {Kind::Number, "1.23456"}, {Kind::Number, "1.234500"}, {Kind::Number, "99999999999999.9999"},
        {Kind::Date, "2024-02-03"}, {Kind::Time, "10:15:30"},
        {Kind::Timestamp, "2024-02-03 10:15:30"}, {Kind::Timestamp, "2024-02-03 10:15:30.123456"},
        {Kind::Timestamp, "2024-02-03 10:15:30+08"},
        {Kind::Bytes, QByteArray("\x00\x01zz", 4)},
    };
    for (const Stored &s : cases) {
        SCOPED_TRACE(QStringLiteral("kind %1, %2 %3 %4")
                         .arg(int(s.kind))
                         .arg(QString::fromUtf8(s.text))
                         .arg(s.integer)
                         .arg(s.real)
                         .toStdString());
        db::Cells kept;
        add(kept, s);
        const QVariant handedOver = kept.variant(0);
        const db::Recordset asRead = db::Recordset::fromCells({QStringLiteral("v")}, std::move(kept));
        const db::Recordset asVariant({QStringLiteral("v")}, {QVariantList{handedOver}});
        EXPECT_EQ(readings(asRead), readings(asVariant));
    }
}

// The texts of a large result lie in one buffer that grows as values come: values added
// before it grows read the same after.
TEST(RecordsetCells, TextsAddedBeforeTheBufferGrowsReadTheSameAfter)
{
    db::Cells cells;
    const int rows = 5000;
    for (int i = 0; i < rows; ++i) {
        const QByteArray name = "patient " + QByteArray::number(i);
        cells.addBytes(Kind::Text, name.constData(), name.size());
        cells.addInteger(i);
    }
    const db::Recordset rs = db::Recordset::fromCells({QStringLiteral("Name"), QStringLiteral("ID")}, std::move(cells));
    ASSERT_EQ(rs.count(), rows);
    for (const int i : {0, 1, 777, rows - 1}) {
        EXPECT_EQ(rs.text(i, QStringLiteral("Name")), QStringLiteral("patient %1").arg(i));
        EXPECT_EQ(rs.integer(i, QStringLiteral("ID")), i);
    }
}

} // namespace
