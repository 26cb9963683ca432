#pragma once
#include <QDateTime>
#include <QListWidgetItem>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTreeWidgetItem>
#include <memory>
#include <vector>

class QWidget;

namespace ui {

// The controls of a window as its constructor built them, so that every opening of a window
// that outlives its openings starts from there and nothing of an earlier opening survives:
//
//     frmX::frmX() { buildUi(); connectSignals(); m_built.capture(*this); }
//     void frmX::Form_Load() { m_built.restore(); ...this opening's own settings... }
//
// capture() notes, for every control below the window, its text (line and text boxes, labels), its
// tick (check boxes and options), its choice and typed text (drop-down lists), its date and time
// (date, time and date-time boxes), its number (spin boxes, scroll bars), a grid's size and cells,
// an item list's items with their ticks and its current item, whether it is enabled and whether
// it was hidden on purpose, and, for a window, the control that takes the keyboard when it comes
// up. restore() puts all of them back with the controls' signals held, so no change handler runs
// on a half-restored window; the members a window keeps of a record are the window's own to drop.
class BuiltState
{
public:
    void capture(QWidget &window);
    void restore() const;

private:
    struct Control
    {
        QPointer<QWidget> widget;
        bool enabled = true;
        bool hidden = false;
        QString text;
        bool checked = false;
        int index = -1;
        int rows = 0;
        int cols = 0;
        int fixedRows = 0;
        int fixedCols = 0;
        QStringList cells;
        QDateTime when;
        double number = 0;
        std::vector<std::shared_ptr<QListWidgetItem>> listItems;
        std::vector<std::shared_ptr<QTreeWidgetItem>> treeItems;
    };
    std::vector<Control> m_controls;
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
};

} // namespace ui
