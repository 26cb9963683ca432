/*
 * Helpers for window handlers: key filters, grid sorting with a mark in the header, window
 * placement and text box colours. The functions keep no state of their own: a grid's sort lives in
 * properties of the grid, and a window's place in the user's settings. Sorting by a header click
 * picks the order and hands over to SortGridInOrder, which does the work and moves the mark.
 * Saving and restoring a place are mirror images, pixels being turned into twips and back.
 */
#include "shell/InterfaceUtilities.h"

#include "platform/errors/ErrorReport.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/settings/UserSettings.h"
#include "platform/types/Convert.h"

#include <QLineEdit>
#include <QPalette>
#include <QWidget>
#include <functional>
#include <optional>

namespace ModFunc {

namespace {

constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Enter = 13;
constexpr int Escape = 27;

// The old runtime measured windows in twips: 15 to a pixel at the 96 dots per inch Qt lays
// out in.
constexpr int TwipsPerPixel = 15;

const QString PlaceApplication = QStringLiteral("DAV");

// Blanks only, as the old runtime trimmed: tabs and line breaks stay.
QString trimBlanks(const QString &text)
{
    // For text of blanks only, first runs up to last and the result is empty.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

// A stored number; an absent key reads 0, a value that is no number is none.
std::optional<int> storedNumber(const QString &section, const QString &key)
{
    const std::optional<double> value = rt::ToNumber(settings::GetSetting(PlaceApplication, section, key, QStringLiteral("0")));
    if (!value)
        return std::nullopt;
    // The conversion drops any fraction: 12.9 becomes 12.
    return int(*value);
}

// Applies a stored value above 0; every failure is passed over and the next value is tried.
void applyStored(const QString &section, const QString &key, const std::function<void(int)> &apply)
{
    // Each value gets its own guard, so a bad width does not keep the height from being applied.
    errors::ignoringFailure(QStringLiteral("Window place ") + section, [&] {
        const std::optional<int> value = storedNumber(section, key);
        if (value && *value > 0)
            apply(*value);
    });
}

int pixels(int twips)
{
    // Adding 7 before the division rounds to the nearest pixel: 100 twips give 107 / 15 = 7, and
    // 97 give 104 / 15 = 6. This holds for positive values, the only ones applyStored passes on.
    return (twips + TwipsPerPixel / 2) / TwipsPerPixel;
}

// A grid's sort state rides on the grid itself, so it goes when the grid goes.
constexpr char SortColumnProperty[] = "ModFunc.SortColumn";
constexpr char SortOrderProperty[] = "ModFunc.SortOrder";

// Both marks are two characters long; SortGridInOrder relies on that when it cuts one off.
const QString AscendingMark = QStringLiteral("> ");
const QString DescendingMark = QStringLiteral("< ");

void setBase(QLineEdit &textBox, const QColor &color)
{
    // Changing a copy of the box's own palette keeps its other colours.
    QPalette palette = textBox.palette();
    palette.setColor(QPalette::Base, color);
    textBox.setPalette(palette);
}

} // namespace

int UpperCaseKey(int keyAscii)
{
    const QString upper = QString(QChar(keyAscii)).toUpper();
    // Some characters grow in upper case, as the German sharp s becomes "SS"; these keep their own
    // code.
    return upper.size() == 1 ? upper.at(0).unicode() : keyAscii;
}

QString DigitChars()
{
    return QStringLiteral("1234567890");
}

QString LetterChars()
{
    return QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

int FilterKeyInChars(const QString &allowed, int &keyAscii)
{
    // Raising comes before the look-up, so `allowed` must list capitals: with "abc" a typed a
    // becomes A and is swallowed. The caller's code stays raised even when the answer is 0.
    if (keyAscii >= 'a' && keyAscii <= 'z')
        keyAscii = UpperCaseKey(keyAscii);
    const bool control = keyAscii == Backspace || keyAscii == Tab || keyAscii == Enter || keyAscii == Escape;
    return control || allowed.contains(QChar(keyAscii)) ? keyAscii : 0;
}

int FilterCommaKey(const QString &text, int keyAscii)
{
    // Text of blanks only counts as empty, so a comma is refused there too. After "Smith" a comma
    // passes; after "Smith, J" it does not.
    if (trimBlanks(text).isEmpty())
        return keyAscii == ',' || keyAscii == ' ' ? 0 : keyAscii;
    return keyAscii == ',' && text.contains(QLatin1Char(',')) ? 0 : keyAscii;
}

bool IsLetter(QString &text)
{
    if (text.isEmpty())
        return false;
    // The caller's text is cut even when the answer is false: "7a" becomes "7".
    text = text.left(1);
    const char16_t c = text.toUpper().at(0).unicode();
    return c >= u'A' && c <= u'Z';
}

QString TrimUpper(const QString &text)
{
    return trimBlanks(text).toUpper();
}

int FilterKeyInList(int keyAscii, const QString &allowed, bool allowBackspace)
{
    QString set = allowed.toUpper();
    if (allowBackspace)
        set += QChar(Backspace);
    // The key comes back as typed, not raised: with "yn" allowed, both y and Y pass unchanged.
    // Tab, enter and escape get no exemption here, unlike in FilterKeyInChars.
    return set.contains(QString(QChar(keyAscii)).toUpper()) ? keyAscii : 0;
}

int SortColumn(const FlexGrid &grid)
{
    const QVariant column = grid.property(SortColumnProperty);
    // Column 0 is a real column, so "none" needs -1.
    return column.isValid() ? column.toInt() : -1;
}

int SortOrder(const FlexGrid &grid)
{
    return grid.property(SortOrderProperty).toInt();
}

void ClearGridSort(FlexGrid &grid)
{
    // An invalid value removes the property. The header text is left alone, so a mark still
    // standing there would get a second one in front at the next sort.
    grid.setProperty(SortColumnProperty, QVariant());
    grid.setProperty(SortOrderProperty, QVariant());
}

void SortGridByColumn(int col, FlexGrid &grid)
{
    // Repeated clicks on one column give 1, 2, 1 and so on. Only text order 1 turns round; after a
    // numeric sort the next click starts again at 1.
    SortGridInOrder(col, grid,
                    col == SortColumn(grid) && SortOrder(grid) == FlexGrid::GenericAscending ? FlexGrid::GenericDescending
                                                                                          : FlexGrid::GenericAscending);
}

void SortGridInOrder(int col, FlexGrid &grid, int order)
{
    // isHidden tells whether the grid itself was hidden, not whether its window is on screen, so a
    // grid hidden on purpose stays hidden afterwards.
    const bool wasHidden = grid.isHidden();
    try {
        grid.hide();
        // setSort is given only an order; the column comes from the grid's current cell.
        grid.setCol(col);
        grid.setRow(0);
        grid.setProperty(SortOrderProperty, order);
        grid.setSort(order);
        // Still the previous column, as the property is updated only after the old mark is gone.
        // On the same column this turns "> Name" into "Name" and then "< Name", without piling up
        // marks. The column check covers a grid that has lost columns since.
        const int marked = SortColumn(grid);
        if (marked >= 0 && marked < grid.Cols()) {
            // Only a mark is taken off: a header the window has reloaded since keeps its text.
            const QString header = grid.TextMatrix(0, marked);
            if (header.startsWith(AscendingMark) || header.startsWith(DescendingMark))
                grid.setTextMatrix(0, marked, header.mid(2));
        }
        grid.setProperty(SortColumnProperty, col);
        const bool ascending = order == FlexGrid::GenericAscending || order == FlexGrid::NumericAscending;
        grid.setTextMatrix(0, col, (ascending ? AscendingMark : DescendingMark) + grid.TextMatrix(0, col));
        grid.setHidden(wasHidden);
    } catch (const std::exception &e) {
        grid.setHidden(wasHidden);
        ui::msgBox(QLatin1String("There was a problem sorting the list. ") + errors::logged(QStringLiteral("Sorting the list"), e),
                   ui::Ok | ui::Critical, QString::fromLatin1(errors::ErrorTitle));
    }
}

void RestoreWindowPosition(QWidget &form, const QString &section)
{
    // Equal minimum and maximum sizes mean the window cannot be resized.
    const bool fixedSize = form.minimumSize() == form.maximumSize();
    if (!fixedSize) {
        applyStored(section, QStringLiteral("Width"), [&](int twips) { form.resize(pixels(twips), form.height()); });
        applyStored(section, QStringLiteral("Height"), [&](int twips) { form.resize(form.width(), pixels(twips)); });
    }
    applyStored(section, QStringLiteral("Left"), [&](int twips) { form.move(pixels(twips), form.y()); });
    applyStored(section, QStringLiteral("Top"), [&](int twips) { form.move(form.x(), pixels(twips)); });
    // The state comes last, so that size and place are set while the window has not yet been
    // minimised or maximised here.
    applyStored(section, QStringLiteral("WinState"), [&](int state) {
        if (state == 1)
            form.setWindowState(Qt::WindowMinimized);
        else if (state == 2)
            form.setWindowState(Qt::WindowMaximized);
    });
}

void SaveWindowPosition(const QWidget &form, const QString &section)
{
    const Qt::WindowStates states = form.windowState();
    // Minimised is tested first, so a window carrying both flags is saved as 1.
    const int state = states.testFlag(Qt::WindowMinimized) ? 1 : states.testFlag(Qt::WindowMaximized) ? 2 : 0;
    // One write of the store, none when the window is where it was: a synced file write per key
    // made every closing of a window that keeps its place cost tens of milliseconds.
    const std::vector<std::pair<QString, QString>> values = {
        {QStringLiteral("Width"), QString::number(form.width() * TwipsPerPixel)},
        {QStringLiteral("Height"), QString::number(form.height() * TwipsPerPixel)},
        {QStringLiteral("Left"), QString::number(form.x() * TwipsPerPixel)},
        {QStringLiteral("Top"), QString::number(form.y() * TwipsPerPixel)},
        {QStringLiteral("WinState"), QString::number(state)},
    };
    errors::ignoringFailure(QStringLiteral("Window place ") + section,
                            [&] { settings::SaveSettings(PlaceApplication, section, values); });
}

void SelectAllText(QLineEdit &textBox)
{
    textBox.setSelection(0, int(textBox.text().size()));
}

void HighlightTextBox(QLineEdit &textBox)
{
    setBase(textBox, QColor(0xFF, 0xFF, 0xC0));
}

void UnhighlightTextBox(QLineEdit &textBox)
{
    // Sets plain white, whatever colour the box had before it was highlighted.
    setBase(textBox, Qt::white);
}

} // namespace ModFunc
