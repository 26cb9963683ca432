#include "films/FilmCounts.h"

#include "platform/types/Convert.h"

#include <stdexcept>

namespace films {

namespace {

// rt::Val refuses a number beyond a double's range; such a text is as far out of range as any.
std::optional<double> leadingNumber(QStringView text)
{
    try {
        return rt::Val(text);
    } catch (const std::overflow_error &) {
        return std::nullopt;
    }
}

} // namespace

std::optional<qint16> cellCount(QStringView text)
{
    const std::optional<double> value = leadingNumber(text);
    return value ? rt::TryCInt(*value) : std::nullopt;
}

bool countsAboveZero(QStringView text)
{
    const std::optional<double> value = leadingNumber(text);
    return !value || *value > 0;     // a number too large to hold is above 0 all the same
}

std::optional<qint16> itemCellCount(QStringView text)
{
    if (text.isEmpty() || !text.back().isDigit())
        return qint16(0);
    const std::optional<double> value = rt::ToNumber(text);
    return value ? rt::TryCInt(*value) : qint16(0);
}

QString signPlaceText(qint16 count)
{
    return rt::Str(count);
}

TakenCounts takeCounts(const QStringList &cells, CountReading reading)
{
    TakenCounts taken;
    for (int i = 0; i < cells.size() && i < int(taken.counts.size()); ++i) {
        const std::optional<qint16> count = reading == CountReading::Item ? itemCellCount(cells[i]) : cellCount(cells[i]);
        if (!count) {
            taken.problem = QStringLiteral("Film count too large: %1.").arg(cells[i]);
            return taken;
        }
        taken.counts[std::size_t(i)] = *count;
    }
    return taken;
}

bool anyAboveZero(const QStringList &cells)
{
    for (const QString &cell : cells) {
        if (countsAboveZero(cell))
            return true;
    }
    return false;
}

} // namespace films
