#pragma once
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class FlexGrid;

// The fixed film-size tables the technologists' film windows count by: one row per film size,
// its code (or stock item id) and size in two fixed columns, the count in the third. Which one a
// window shows depends on the site and, at the site that counts stock items, on the section.
namespace films {

enum class FilmWindow { Used, Wasted };

struct FilmSizeTable
{
    QStringList headers;                                  // columns 0 to 2
    std::vector<std::pair<QString, QString>> rows;        // code and size of rows 1 to n
    // The stock-item tables set their header row through the grid's format string.
    bool byFormatString = false;
};

FilmSizeTable filmSizeTable(const QString &siteCode, const QString &sectionType, FilmWindow window);
// The film inventory's rows: CT's one dry film, or the eight standard sizes (the large sizes of
// the site that has its own) for X-ray and every other section.
FilmSizeTable inventoryTable(const QString &siteCode, const QString &sectionType);

// Lays the table out on the grid: one header row, the rows, columns 0 and 1 fixed, the count
// column empty.
void layOut(FlexGrid &grid, const FilmSizeTable &table);

} // namespace films
