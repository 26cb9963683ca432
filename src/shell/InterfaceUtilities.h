#pragma once
#include <QString>

class FlexGrid;
class QLineEdit;
class QWidget;

// Small helpers of the windows' key, focus, load and unload handlers: key filters for text
// boxes, the window's size and place kept in the user's settings, and the focus colours.
// A key filter takes the character code of a key press (keyAscii) and answers the code to let
// through, or 0 to swallow the key.
namespace ModFunc {

// The code of the character's upper-case form; a character without one comes back unchanged.
int UpperCaseKey(int keyAscii);
QString DigitChars();      // "1234567890"
QString LetterChars();     // "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
// Lets through the characters of `allowed` (exact codes) and backspace, tab, enter and escape.
// A lower-case letter is raised first, in `keyAscii` too, so typed text comes out upper case.
int FilterKeyInChars(const QString &allowed, int &keyAscii);
// For a "last name, first name" box holding `text`: no comma or blank as the first character,
// and one comma at most.
int FilterCommaKey(const QString &text, int keyAscii);
// Cuts `text` to its first character and tells whether that is a letter A to Z (either case).
// An empty text is not a letter.
bool IsLetter(QString &text);
// The text without leading and trailing blanks, in upper case.
QString TrimUpper(const QString &text);
// Lets through the characters of `allowed` without regard to case, and backspace only when
// `allowBackspace` is set (or `allowed` holds it).
int FilterKeyInList(int keyAscii, const QString &allowed, bool allowBackspace);

// Sorts a list grid by a column, as a click on its header asks: the same column again turns the
// order round, another column sorts ascending. The sorted column's header carries "> "
// (ascending) or "< " (descending). Each grid keeps its own sort, so sorting one window's grid
// never touches another's headers. A failure is shown ("There was a problem sorting the
// list. ") and the grid stays on screen.
void SortGridByColumn(int col, FlexGrid &grid);
// Sorts by the column in the given order (the grid's sort values: 1 and 2 as text, 3 and 4 as
// numbers, ascending then descending) and moves the mark as above, "> " for an ascending order.
void SortGridInOrder(int col, FlexGrid &grid, int order);
// The same, under the name the monitoring worklist calls.
inline void SortGridByColumn2(int col, FlexGrid &grid) { SortGridByColumn(col, grid); }
// Forgets the grid's sort, for a window that has just reloaded the grid's headers.
void ClearGridSort(FlexGrid &grid);
// The grid's sorted column (-1 for none) and its order (1 ascending, 2 descending; 0 before the
// first sort).
int SortColumn(const FlexGrid &grid);
int SortOrder(const FlexGrid &grid);

// The window's size, place and state, kept under the application "DAV" in the given section
// (keys "Width", "Height", "Left", "Top" in twips, "WinState" 0 normal, 1 minimised, 2
// maximised). Restoring applies only values above 0, and no size to a window of fixed size:
// a section that was never saved leaves the window as designed. Failures are passed over.
void RestoreWindowPosition(QWidget &form, const QString &section);
void SaveWindowPosition(const QWidget &form, const QString &section);

// Focus handlers of text boxes: select the whole text; light yellow with the focus, white
// without.
void SelectAllText(QLineEdit &textBox);
void HighlightTextBox(QLineEdit &textBox);
void UnhighlightTextBox(QLineEdit &textBox);

} // namespace ModFunc
