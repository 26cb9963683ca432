#pragma once
#include <QLineEdit>
#include <functional>
#include <vector>

class FlexGrid;
namespace ui { class Form; }

// The text box that entry windows float over the current cell of a grid (their `txtEntry`):
// the user never types into the grid itself. While it shows, every change of its text is
// written into the grid's current cell at once, so the cell always holds what the box shows.
//
// Keys arrive as the old events did: KeyDown with every key, then KeyPress with the character
// code of a key that types one (13 Enter, 27 Escape, 8 Backspace), which the handler may change
// through the pointer, or set to 0 to swallow the key. The box's key filter then applies to a code above 32 (the blank):
// upper-case, and only the allowed characters. Enter and Escape end there: they never reach
// the window's default or cancel button.
class FlexGridEditor : public QLineEdit
{
    Q_OBJECT
public:
    struct KeyFilter
    {
        bool upperCase = false;
        QString allowedChars;                  // empty: any character
    };

    explicit FlexGridEditor(FlexGrid *grid);   // a child of the grid, hidden until placed

    // Takes the text of the grid's current cell and covers that cell (scrolled into view);
    // shown, not yet focused: the window gives the focus when its steps say so. However the cell
    // was entered (Enter on the cell before, a click, the window's own move), its text shows
    // selected, and stays so through what the window's steps fill in and through the keyboard's
    // coming and going, until the clerk types or clicks in it: what is typed replaces it.
    void placeOverCurrentCell();
    void setKeyFilter(const KeyFilter &filter) { m_filter = filter; }
    // Off for a window that writes a cell only when its Enter accepts the text, so a refused
    // entry leaves the cell as it was. Change is raised either way.
    void setWritesThrough(bool on) { m_writesThrough = on; }
    const KeyFilter &keyFilter() const { return m_filter; }
    // A command of the window (a save) takes the entry as it stands, so the box is left without
    // Enter as a click elsewhere leaves it: Left is raised for the window to put back what its
    // leaving puts back. The box stays where it is.
    void leaveForCommand() { Q_EMIT Left(); }
    // A command of the window ends the entry as its Enter would end it (ui::guarded, before the
    // command runs): the owner of a box whose Enter reads or accepts the cell says how (and false
    // when that Enter was refused, so the command stops); a box without one is left as above.
    void setCommandEnd(std::function<bool()> end) { m_commandEnd = std::move(end); }
    bool endForCommand();
    // The clerk's Enter on the box, through the window's key handlers: true when it left the cell
    // (the box hidden, or the grid moved on), false when the window refused it and the cursor
    // stays, having said why.
    bool pressEnter();
    // The whole text selected, so what is typed next replaces it: at once, and again as the box
    // next takes the keyboard back by the window's activation, after the window's own handling of
    // it. The clerk's next key, Tab or click forgets it.
    void selectWholeText();

Q_SIGNALS:
    void Change();
    void GotFocus();
    void LostFocus();
    void Left();
    // The box lost the keyboard to Tab or a click elsewhere while it stays over its cell.
    void LeftByUser();
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void KeyPress(int *keyAscii);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void copyIntoCell(const QString &text);
    void keepSelectedWhileUntouched();
    int filtered(int keyAscii) const;

    // Whether a window the box lies in is being torn down: its handlers are gone, so the box
    // reports nothing more (the keyboard it loses then, the text it is emptied of).
    bool windowGoing() const;

    FlexGrid *m_grid;
    std::vector<const ui::Form *> m_windows;   // the windows the box lies in, as it last showed
    KeyFilter m_filter;
    bool m_writesThrough = true;
    std::function<bool()> m_commandEnd;
    bool m_selectsOnFocus = false;
    bool m_placedUntouched = false;   // placed over its cell, neither typed nor clicked in since
};
