#pragma once

class QAbstractItemView;
class QHeaderView;
class QWidget;

namespace ui {

// A list shows what it lists: each column a window shows is as wide as its header and the longest
// of its values, up to MaxColumnPixels; a value longer than that ends in an ellipsis and shows
// whole in the cell's tooltip, and so does a header. A column is widened, never narrowed below
// the width its window gave it but to give room to another; a hidden column (or one of no width)
// stays hidden. The
// columns follow the list as its rows come and change. Once the list is shown, its columns grow
// only into the room its viewport has left and the room its columns wider than their values and
// headers give up (a column of no text down to a narrow strip), each giving its share of what it
// can spare: a cut column is given that room before the list's last columns out of view are
// brought in, and the room is shared among the cut ones, the smallest growth given whole first.
// Should that room not hold the cut values, a column with no value in any row gives up its
// header's room next, down to the header's first letter and an ellipsis, before a value is cut.
// The window keeps its size and its buttons their places, and a value or header the room cannot
// hold ends in an ellipsis and shows whole in its tooltip. A list that grows gives its columns the
// room it gained.
//
// The window frame fits every list of a window as the window is shown (ui::show, ui::showModal),
// and grows the window as far as its screen lets it to show the columns (fitWindowToColumns).
void fitColumns(QAbstractItemView &view);
// Widens the window by what its shown lists' columns lack, within its screen's room, then fits its
// lists to the room it gives them.
void fitWindowToColumns(QWidget &window);

// The widest a column grows to show a value.
inline constexpr int MaxColumnPixels = 480;

// The width a column of the view needs to show its header and its values whole (0 for a column
// of no text), the widest counted up to MaxColumnPixels for the values.
int neededColumnWidth(const QAbstractItemView &view, int column);
// Whether the view shows the column: not hidden, of some width.
bool columnShown(const QAbstractItemView &view, int column);
// The header of a list's columns (a table's or a tree's), none for a list of one column.
QHeaderView *columnHeader(const QAbstractItemView &view);

} // namespace ui
