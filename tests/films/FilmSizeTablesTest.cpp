/*
 * Checks which film codes, sizes and count heading a grid gets for a site, a section and the used
 * or wasted window. Each case passes the answer of films::filmSizeTable to films::layOut and reads
 * the grid back column by column through column(). Headings are read along with the rows, so a
 * case lists the heading as its first text.
 */
#include "films/FilmSizeTables.h"

#include "platform/ui/FlexGrid.h"

#include <gtest/gtest.h>

using films::FilmWindow;

namespace {

QStringList column(const FlexGrid &grid, int col)
{
    QStringList texts;
    for (int row = 0; row < grid.Rows(); ++row)
        texts << grid.TextMatrix(row, col);
    return texts;
}

} // namespace

TEST(FilmSizeTables, ChosenBySiteSectionAndWindow)
{
    struct Case
    {
        const char *site, *section;
        FilmWindow window;
        QStringList codes, sizes;
        const char *countHeader;
    };
    const QStringList standardCodes{"Film Code", "1", "2", "3", "4", "5", "6", "7", "8"};
    const QStringList standardSizes{"Film Size", "8x10", "10x12", "11x14", "14x14", "14x17", "15x30", "17x24", "SCF"};
    const QStringList items{"ItemID", "1170", "1171", "1172", "1173", "1174"};
    const QStringList itemSizes{"Film Sizes", "(8X10)", "(10X12)", "(11X14)", "(14X14)", "(14X17)"};
    const Case cases[] = {
        {"DEMO", "XRAY", FilmWindow::Used, standardCodes, standardSizes, "Films Used"},
        {"DEMO", "CTSCAN", FilmWindow::Wasted, standardCodes, standardSizes, "Wasted"},
        {"KELDOS", "XRAY", FilmWindow::Used, standardCodes,
         {"Film Size", "8x10", "10x12", "11x14", "14x14", "14x17", "17x24", "15x30", "12x12"}, "Films Used"},
        {"ZUB", "XRAY", FilmWindow::Used, items, itemSizes, "Film Used"},
        {"ZUB", "CTSCAN", FilmWindow::Used, {"ItemID", "1170"}, {"Film Used", "KODAK DRYFILM"}, "Quantity"},
        {"ZUB", "MRI", FilmWindow::Used, standardCodes, standardSizes, "Films Used"},
        {"ZUB", "CTSCAN", FilmWindow::Wasted, items, itemSizes, "Film Used"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.site) + " " + c.section);
        FlexGrid grid;
        // Text put in before the layout shows whether layOut replaces what a grid already held:
        // row 1 of column 1 must read the first size afterwards.
        grid.setTextMatrix(1, 1, QStringLiteral("left over"));
        films::layOut(grid, films::filmSizeTable(QString::fromLatin1(c.site), QString::fromLatin1(c.section), c.window));
        EXPECT_EQ(grid.Cols(), 3);
        EXPECT_EQ(grid.FixedCols(), 2);
        EXPECT_EQ(grid.FixedRows(), 1);
        EXPECT_EQ(column(grid, 0), c.codes);
        EXPECT_EQ(column(grid, 1), c.sizes);
        EXPECT_EQ(grid.TextMatrix(0, 2), QString::fromLatin1(c.countHeader));
        // Row 0 holds the count heading; the cells below it must start blank, not as 0.
        for (int row = 1; row < grid.Rows(); ++row)
            EXPECT_EQ(grid.TextMatrix(row, 2), "");
    }
}
