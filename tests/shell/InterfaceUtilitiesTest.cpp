/*
 * Checks the helpers that windows share for filtering typed keys, sorting list grids, keeping
 * window places in the settings store and colouring text boxes. The key and sort tests run tables
 * whose rows hold an input and the result it must give. The sort rows build on one another, since
 * each click acts on grids the earlier clicks left sorted. The window tests pass values between
 * widget and store in both directions, so pixels on screen are compared with twips in the
 * settings.
 */
#include "shell/InterfaceUtilities.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/FlexGrid.h"
#include "support/TestFrame.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Each filter answers with the key to use, or 0 to refuse it. FilterKeyInChars also writes the
// capital back into its argument before it looks the key up, so its character list must hold
// capitals: 'a' against "abc" becomes 'A', is not found, and gives 0. The other filters leave the
// argument alone.
TEST(KeyFilters, LetThroughOnlyWhatEachBoxAccepts)
{
    // The user log viewer's search box: digits, letters and ",.-/ ".
    const QString search = ModFunc::DigitChars() + ModFunc::LetterChars() + QStringLiteral(",.-/ ");
    // A row checks two results: answer is what the filter returns, keyAfter is what the
    // by-reference argument holds afterwards. For 'q' in the search box both are 'Q'; for
    // UpperCaseKey on 0xF1 the answer is 0xD1 while the argument stays 0xF1.
    struct Case { const char *name; std::function<int(int &)> filter; int key; int answer; int keyAfter; };
    const Case cases[] = {
        {"lower case comes back as its capital", [&](int &k) { return ModFunc::FilterKeyInChars(search, k); }, 'q', 'Q', 'Q'},
        {"a percent sign is refused", [&](int &k) { return ModFunc::FilterKeyInChars(search, k); }, '%', 0, '%'},
        {"backspace passes", [&](int &k) { return ModFunc::FilterKeyInChars(search, k); }, 8, 8, 8},
        {"tab passes", [&](int &k) { return ModFunc::FilterKeyInChars(search, k); }, 9, 9, 9},
        {"enter passes", [&](int &k) { return ModFunc::FilterKeyInChars(search, k); }, 13, 13, 13},
        {"escape passes", [&](int &k) { return ModFunc::FilterKeyInChars(search, k); }, 27, 27, 27},
        {"allowed characters compare as written", [&](int &k) { return ModFunc::FilterKeyInChars("abc", k); }, 'a', 0, 'A'},
        {"comma in an empty box", [](int &k) { return ModFunc::FilterCommaKey("  ", k); }, ',', 0, ','},
        {"blank in an empty box", [](int &k) { return ModFunc::FilterCommaKey("", k); }, ' ', 0, ' '},
        {"a letter in an empty box", [](int &k) { return ModFunc::FilterCommaKey("", k); }, 'D', 'D', 'D'},
        {"the first comma after a name", [](int &k) { return ModFunc::FilterCommaKey("DELA CRUZ", k); }, ',', ',', ','},
        {"a second comma", [](int &k) { return ModFunc::FilterCommaKey("DELA CRUZ, J", k); }, ',', 0, ','},
        {"blanks after a name", [](int &k) { return ModFunc::FilterCommaKey("DELA CRUZ,", k); }, ' ', ' ', ' '},
        {"list ignores case", [](int &k) { return ModFunc::FilterKeyInList(k, "0123456789<>=x", false); }, 'X', 'X', 'X'},
        {"list refuses backspace unless allowed", [](int &k) { return ModFunc::FilterKeyInList(k, "0123", false); }, 8, 0, 8},
        {"list lets backspace through when asked", [](int &k) { return ModFunc::FilterKeyInList(k, "0123", true); }, 8, 8, 8},
        {"list refuses what it lacks", [](int &k) { return ModFunc::FilterKeyInList(k, "0123", true); }, '7', 0, '7'},
        {"upper case of a key", [](int &k) { return ModFunc::UpperCaseKey(k); }, 0xF1, 0xD1, 0xF1},   // ñ to Ñ
        {"a key without a capital", [](int &k) { return ModFunc::UpperCaseKey(k); }, '5', '5', '5'},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, because the filters take the key by reference and may change it, while the table
        // is const.
        int key = c.key;
        EXPECT_EQ(c.filter(key), c.answer);
        EXPECT_EQ(key, c.keyAfter);
    }
}

TEST(KeyFilters, TextHelpers)
{
    // IsLetter shortens the string it is given, so a named variable is needed here, and a caller
    // that still wants the whole text must keep its own copy.
    QString text = "dela cruz";
    EXPECT_TRUE(ModFunc::IsLetter(text));
    EXPECT_EQ(text, "d");                       // cut to its first character
    QString digit = "9A";
    EXPECT_FALSE(ModFunc::IsLetter(digit));
    QString empty;
    EXPECT_FALSE(ModFunc::IsLetter(empty));
    EXPECT_EQ(ModFunc::TrimUpper("  dela cruz, juan "), "DELA CRUZ, JUAN");
}

// A list of three patients under the headers "Name" and "Age".
void fillPatients(FlexGrid &grid)
{
    // The bar at the start leaves column 0 without a header, so Name is column 1 and Age is column
    // 2. The four rows set next are the header in row 0 and three patients, which is why the loop
    // writes to r + 1.
    grid.setFormatString("|Name|Age");
    grid.setRows(4);
    const char *rows[][2] = {{"REYES", "7"}, {"ABAD", "30"}, {"LIM", "12"}};
    for (int r = 0; r < 3; ++r) {
        grid.setTextMatrix(r + 1, 1, rows[r][0]);
        grid.setTextMatrix(r + 1, 2, rows[r][1]);
    }
}

// Starts at row 0, so the first entry is the header with its sort mark and the expected lists must
// begin with it.
QStringList column(const FlexGrid &grid, int col)
{
    QStringList texts;
    for (int r = 0; r < grid.Rows(); ++r)
        texts << grid.TextMatrix(r, col);
    return texts;
}

TEST(GridSort, HeaderMarksFollowEachGridsOwnClicks)
{
    FlexGrid first;
    FlexGrid second;
    fillPatients(first);
    fillPatients(second);

    // The lists are the state after the click. The second grid's names are checked at each step,
    // also when the first grid is clicked, so sort state shared between grids would show up as a
    // changed mark or order.
    struct Click { FlexGrid *grid; int col; QStringList firstNames; QStringList firstAges; QStringList secondNames; };
    const Click clicks[] = {
        {&first, 1, {"> Name", "ABAD", "LIM", "REYES"}, {"Age", "30", "12", "7"}, {"Name", "REYES", "ABAD", "LIM"}},
        // The other window's grid starts its own sort: ascending, and the first grid's mark stays.
        {&second, 1, {"> Name", "ABAD", "LIM", "REYES"}, {"Age", "30", "12", "7"}, {"> Name", "ABAD", "LIM", "REYES"}},
        {&first, 1, {"< Name", "REYES", "LIM", "ABAD"}, {"Age", "7", "12", "30"}, {"> Name", "ABAD", "LIM", "REYES"}},
        // Another column: ascending, numbers as numbers, and the old mark comes off.
        {&first, 2, {"Name", "REYES", "LIM", "ABAD"}, {"> Age", "7", "12", "30"}, {"> Name", "ABAD", "LIM", "REYES"}},
    };
    int step = 0;
    for (const Click &c : clicks) {
        // Counted up before use, so a failure names the clicks from 1.
        SCOPED_TRACE(++step);
        ModFunc::SortGridByColumn(c.col, *c.grid);
        EXPECT_EQ(column(first, 1), c.firstNames);
        EXPECT_EQ(column(first, 2), c.firstAges);
        EXPECT_EQ(column(second, 1), c.secondNames);
    }
    // The last click was the first one on Age, so the order is ascending: 1, shown as ">" in the
    // header.
    EXPECT_EQ(ModFunc::SortColumn(first), 2);
    EXPECT_EQ(ModFunc::SortOrder(first), 1);
}

TEST(GridSort, AReloadedHeaderKeepsItsTextAndAFailedSortShowsTheGrid)
{
    QWidget window;
    // The window owns the grid and deletes it. The parent also matters for the visibility check
    // below, since a child is visible only while its window is shown.
    auto *grid = new FlexGrid(&window);
    fillPatients(*grid);
    window.show();
    ModFunc::SortGridByColumn(1, *grid);
    // This overwrites "> Name" with a header that has no mark. The next sort takes the old
    // column's mark off, and must not cut "Name" short when there is none to remove.
    grid->setTextMatrix(0, 1, "Name");          // the window reloads its list
    ModFunc::SortGridByColumn(2, *grid);
    EXPECT_EQ(grid->TextMatrix(0, 1), "Name");

    frame().messages.expect("There was a problem sorting the list. Subscript out of range");
    // The grid has columns 0 to 2, so 9 makes the sort fail. The message is announced beforehand,
    // and afterwards the grid must be visible again with the mark of the last good sort still on
    // Age.
    ModFunc::SortGridByColumn(9, *grid);
    EXPECT_EQ(frame().messages.shown().back().title, "Vezarorizi Ruzader Azaduz");
    EXPECT_TRUE(grid->isVisible());
    EXPECT_EQ(grid->TextMatrix(0, 2), "> Age");
}

TEST(WindowPlace, ASavedWindowComesBackWhereItWas)
{
    QDialog saved;
    saved.resize(400, 300);
    saved.move(120, 45);
    ModFunc::SaveWindowPosition(saved, "frmRequestMaster");
    // The store holds twips, 15 to a pixel: a width of 400 gives 6000 and a left edge of 120 gives
    // 1800.
    EXPECT_EQ(settings::GetSetting("DAV", "frmRequestMaster", "Width"), "6000");   // twips
    EXPECT_EQ(settings::GetSetting("DAV", "frmRequestMaster", "Left"), "1800");
    EXPECT_EQ(settings::GetSetting("DAV", "frmRequestMaster", "WinState"), "0");

    QDialog restored;
    // Starts with another size and place, so the values checked below can only have come from the
    // store.
    restored.resize(200, 100);
    restored.move(7, 8);
    ModFunc::RestoreWindowPosition(restored, "frmRequestMaster");
    EXPECT_EQ(restored.size(), QSize(400, 300));
    EXPECT_EQ(restored.pos(), QPoint(120, 45));
}

TEST(WindowPlace, WhatWasNeverSavedOrIsZeroLeavesTheDesign)
{
    QDialog window;
    window.resize(200, 100);
    window.move(7, 8);
    ModFunc::RestoreWindowPosition(window, "Result Entry");
    EXPECT_EQ(window.size(), QSize(200, 100));
    EXPECT_EQ(window.pos(), QPoint(7, 8));

    // A window saved at the left edge is not moved there; text that is no number is passed over.
    settings::SaveSetting("DAV", "Result Entry", "Left", "0");
    // Only Width is usable here: 4500 / 15 = 300 pixels. Left "0" and Top "wide" are each skipped
    // on their own, so the window stays at (7, 8) while its width still changes.
    settings::SaveSetting("DAV", "Result Entry", "Top", "wide");
    settings::SaveSetting("DAV", "Result Entry", "Width", "4500");
    ModFunc::RestoreWindowPosition(window, "Result Entry");
    EXPECT_EQ(window.pos(), QPoint(7, 8));
    EXPECT_EQ(window.width(), 300);

    // A window of fixed size keeps it.
    QDialog fixed;
    fixed.setFixedSize(250, 150);
    // The stored width would make this window 300 wide; a fixed size wins over it.
    ModFunc::RestoreWindowPosition(fixed, "Result Entry");
    EXPECT_EQ(fixed.size(), QSize(250, 150));
}

// A window that closes where it was leaves the store as it is; moved, its place is written.
TEST(WindowPlace, AWindowWhereItWasLeavesTheStoreUnwritten)
{
    const QByteArray file = QFile::encodeName(settings::directory() + QStringLiteral("/dav.ini"));
    // The file's inode shows whether the store was written, as a write puts a new file in place of
    // the old one. 0 stands for a file that cannot be found.
    const auto inode = [&file] {
        struct stat st{};
        return ::stat(file.constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    QDialog window;
    window.resize(400, 300);
    window.move(120, 45);
    ModFunc::SaveWindowPosition(window, "Result Entry");
    const ino_t written = inode();
    // Without a file both readings would be 0, and the comparison after the second save would pass
    // without proving anything.
    ASSERT_NE(written, ino_t(0));
    ModFunc::SaveWindowPosition(window, "Result Entry");
    EXPECT_EQ(inode(), written);
    window.move(130, 45);
    ModFunc::SaveWindowPosition(window, "Result Entry");
    EXPECT_NE(inode(), written);
    // 130 * 15 = 1950, and the unmoved top is 45 * 15 = 675.
    EXPECT_EQ(settings::GetSetting("DAV", "Result Entry", "Left"), "1950");
    EXPECT_EQ(settings::GetSetting("DAV", "Result Entry", "Top"), "675");
}

TEST(WindowPlace, TheStateComesBack)
{
    // WinState 2 stands for maximized. The window is never shown: its state flags can be set and
    // read without that, and saving must give back the same 2.
    settings::SaveSetting("DAV", "frmMonitoringSettings", "WinState", "2");
    QDialog window;
    ModFunc::RestoreWindowPosition(window, "frmMonitoringSettings");
    EXPECT_TRUE(window.windowState().testFlag(Qt::WindowMaximized));
    ModFunc::SaveWindowPosition(window, "frmMonitoringSettings");
    EXPECT_EQ(settings::GetSetting("DAV", "frmMonitoringSettings", "WinState"), "2");
}

TEST(TextBoxFocus, ColoursAndSelection)
{
    QLineEdit box;
    box.setText("DELA CRUZ");
    ModFunc::SelectAllText(box);
    EXPECT_EQ(box.selectedText(), "DELA CRUZ");
    ModFunc::HighlightTextBox(box);
    // The box's background is its palette's Base colour: pale yellow while highlighted, plain
    // white afterwards.
    EXPECT_EQ(box.palette().color(QPalette::Base), QColor(255, 255, 192));
    ModFunc::UnhighlightTextBox(box);
    EXPECT_EQ(box.palette().color(QPalette::Base), QColor(Qt::white));
}

} // namespace
