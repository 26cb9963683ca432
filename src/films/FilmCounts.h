#pragma once
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// Film counts as the film windows read them from their count cells. A count is a 16-bit signed
// number per film-size row; a text whose number no count can hold is refused rather than
// wrapped, so that a window never hands back a count the user did not type.
namespace films {

using FilmCounts = std::array<qint16, 8>;    // Film1 to Film8

// The count of a cell: the number the text begins with, halves to the even neighbour ("2.5" 2,
// "3.5" 4, "3 films" 3, "abc" 0). None when the number lies outside the 16-bit range.
std::optional<qint16> cellCount(QStringView text);
// Whether the cell holds a count above 0, judged on the number before rounding ("0.4" does).
bool countsAboveZero(QStringView text);
// The reading of the sites that keep stock item ids in column 0: a cell counts only when its last
// character is a digit, and then as its whole text read as a number ("2a" and "a2" count 0).
std::optional<qint16> itemCellCount(QStringView text);
// A count as the film statements take it, with a sign place: " 2", " 0", "-1".
QString signPlaceText(qint16 count);

// The counts of the given cells in order (at most eight; missing ones 0), or the message for
// the first text no count can hold.
struct TakenCounts
{
    FilmCounts counts{};
    std::optional<QString> problem;
};
enum class CountReading { Cell, Item };
TakenCounts takeCounts(const QStringList &cells, CountReading reading = CountReading::Cell);
// Whether any of the cells holds a count above 0.
bool anyAboveZero(const QStringList &cells);

} // namespace films
