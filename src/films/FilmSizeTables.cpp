/*
 * Chooses the fixed headers and rows a film window counts by and writes them into its grid.
 * filmSizeTable decides by site first, then by window and section; inventoryTable decides by
 * section first and lets the site change only the size names. Both return a plain table, which
 * layOut turns into grid cells.
 */
#include "films/FilmSizeTables.h"

#include "platform/ui/FlexGrid.h"

namespace films {

namespace {

// The site that keeps its film stock by inventory item, and the one with its own large sizes.
const QString ItemSite = QStringLiteral("ZUB");
const QString OwnSizesSite = QStringLiteral("KELDOS");

// Rows 6 to 8 depend on the site: 17x24, 15x30, 12x12 where it has its own sizes, otherwise 15x30,
// 17x24, SCF. Code 6 alone therefore does not tell the size.
FilmSizeTable standardSizes(const QString &siteCode, FilmWindow window)
{
    const bool ownSizes = siteCode == OwnSizesSite;
    FilmSizeTable table;
    table.headers = {QStringLiteral("Film Code"), QStringLiteral("Film Size"),
                     window == FilmWindow::Used ? QStringLiteral("Films Used") : QStringLiteral("Wasted")};
    const QString sizes[] = {QStringLiteral("8x10"), QStringLiteral("10x12"), QStringLiteral("11x14"),
                             QStringLiteral("14x14"), QStringLiteral("14x17"),
                             ownSizes ? QStringLiteral("17x24") : QStringLiteral("15x30"),
                             ownSizes ? QStringLiteral("15x30") : QStringLiteral("17x24"),
                             ownSizes ? QStringLiteral("12x12") : QStringLiteral("SCF")};
    // The code is the position counted from 1, so reordering the sizes changes which size a code
    // names.
    for (int i = 0; i < 8; ++i)
        table.rows.emplace_back(QString::number(i + 1), sizes[i]);
    return table;
}

// Five rows against the eight places of FilmCounts; takeCounts leaves the places without a cell at
// 0.
FilmSizeTable xrayItems()
{
    FilmSizeTable table;
    table.headers = {QStringLiteral("ItemID"), QStringLiteral("Film Sizes"), QStringLiteral("Film Used")};
    table.rows = {{QStringLiteral("1170"), QStringLiteral("(8X10)")},
                  {QStringLiteral("1171"), QStringLiteral("(10X12)")},
                  {QStringLiteral("1172"), QStringLiteral("(11X14)")},
                  {QStringLiteral("1173"), QStringLiteral("(14X14)")},
                  {QStringLiteral("1174"), QStringLiteral("(14X17)")}};
    table.byFormatString = true;
    return table;
}

// The id 1170 is also that of the first X-ray row, so an id alone does not tell which table it
// came from.
FilmSizeTable ctItem()
{
    FilmSizeTable table;
    table.headers = {QStringLiteral("ItemID"), QStringLiteral("Film Used"), QStringLiteral("Quantity")};
    table.rows = {{QStringLiteral("1170"), QStringLiteral("KODAK DRYFILM")}};
    table.byFormatString = true;
    return table;
}

} // namespace

FilmSizeTable filmSizeTable(const QString &siteCode, const QString &sectionType, FilmWindow window)
{
    if (siteCode != ItemSite)
        return standardSizes(siteCode, window);
    // The Wasted window gets these rows whatever the section, so ctItem is reached only for Used
    // with "CTSCAN".
    if (window == FilmWindow::Wasted || sectionType == QLatin1String("XRAY"))
        return xrayItems();
    if (sectionType == QLatin1String("CTSCAN"))
        return ctItem();
    // The item site keeps no item table for its other sections; the standard sizes give their
    // eight counts a row each.
    return standardSizes(siteCode, window);
}

FilmSizeTable inventoryTable(const QString &siteCode, const QString &sectionType)
{
    FilmSizeTable table;
    // CT's single row carries code "1" here at every site, not the item id that ctItem uses.
    if (sectionType == QLatin1String("CTSCAN")) {
        table.headers = {QStringLiteral("Film Code"), QStringLiteral("Film Used"), QStringLiteral("Used")};
        table.rows = {{QStringLiteral("1"), QStringLiteral("KODAK DRYFILM")}};
        return table;
    }
    table = standardSizes(siteCode, FilmWindow::Used);
    // Overwrites the "Films Used" that standardSizes put in the third header.
    table.headers[2] = QStringLiteral("Used");
    return table;
}

void layOut(FlexGrid &grid, const FilmSizeTable &table)
{
    // One row more than the table, for the header: five items make six grid rows, and table entry
    // 0 goes to grid row 1.
    const int rows = int(table.rows.size()) + 1;
    if (table.byFormatString) {
        // For the X-ray items this is "ItemID|Film Sizes|Film Used". The explicit column and row
        // counts come after it, so they have the last word on the grid's size.
        grid.setFormatString(table.headers.join(QLatin1Char('|')));
        grid.setFixedCols(2);
        grid.setFixedRows(1);
        grid.setCols(3);
        grid.setRows(rows);
    } else {
        grid.setCols(3);
        grid.setRows(rows);
        grid.setFixedCols(2);
        for (int col = 0; col < 3; ++col)
            grid.setTextMatrix(0, col, table.headers[col]);
    }
    for (int row = 1; row < rows; ++row)
        grid.setTextMatrix(row, 0, table.rows[std::size_t(row - 1)].first);
    for (int row = 1; row < rows; ++row)
        grid.setTextMatrix(row, 1, table.rows[std::size_t(row - 1)].second);
    // The loops above fill columns 0 and 1 only, so the count column is emptied explicitly.
    for (int row = 1; row < rows; ++row)
        grid.setTextMatrix(row, 2, QString());
}

} // namespace films
