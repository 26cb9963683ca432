#pragma once
#include "platform/types/MessageStyle.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QLineEdit;
class QWidget;

namespace ui {

// The record a window looked up in this showing, which its Save writes for. The look-up calls
// pick() after it wrote the key box; any later change of the box drops the pick, so the key the save uses is always one
// that was looked up, never whatever text stands in the box. The window's save commands are on
// only while a record is picked, and each opening starts with none (drop()).
//
//     m_pick = std::make_unique<ui::RecordPick>(*txtEmployeeID, std::vector<QWidget *>{cmdSave});
//     ...look-up found it: m_pick->pick(code);
//     void cmdSave_Click() { const auto code = m_pick->forSave("Please look the employee up first.");
//                            if (!code) return; ... }
//
// A key box the user may type another key in, which the window then looks up again, also names
// what the look-up brought (emptiesOnEdit), so a typed key stands beside nothing of the last record.
class RecordPick : public QObject
{
public:
    RecordPick(QLineEdit &keyBox, std::vector<QWidget *> saveCommands);

    void pick(const QString &key);
    void drop();
    // What the look-up brought besides the key: emptied when the user types in the key box, so
    // the window never shows one record beside another's key. `more` empties what is no box.
    void emptiesOnEdit(std::vector<QLineEdit *> boxes, std::function<void()> more = {});
    // Boxes that show the record picked and may take typing (a name beside its code): typing in
    // one drops the pick and empties the key box and what else the look-up brought, so no text
    // typed there stands beside a key. With nothing picked the boxes are the user's own.
    void dropsOnEdit(std::vector<QLineEdit *> boxes);
    bool picked() const { return m_key.has_value(); }
    // The picked key, or nothing.
    const std::optional<QString> &key() const { return m_key; }
    // The picked key for a save; without one, says `whatToDo` and gives nothing.
    std::optional<QString> forSave(const QString &whatToDo, message::Style style = message::Information,
                                   const QString &title = QString()) const;

private:
    void enableSave(bool on);

    QPointer<QLineEdit> m_keyBox;
    std::vector<QPointer<QWidget>> m_saveCommands;
    std::optional<QString> m_key;
    std::vector<QPointer<QLineEdit>> m_brought;
    std::function<void()> m_emptyMore;
};

// The code boxes of a master row that each look up a record of another table (a section, an
// exam, a reader), each with the boxes its look-up fills: typing in a code empties them until
// Enter looks it up again, and the save takes no code without them.
//
//     m_codes.add(*txtSectionID, {txtSection});
//     void cmdSave_Click() { if (!m_codes.allLookedUp()) return; ... }
class LookedUpCodes : public QObject
{
public:
    void add(QLineEdit &code, std::vector<QLineEdit *> brought);
    // False, said and with the cursor on the code, while a code stands without its first
    // brought box (its name).
    bool allLookedUp(const QString &whatToDo = QStringLiteral("Please press Enter on the code to look it up.")) const;

private:
    std::vector<std::pair<QPointer<QLineEdit>, std::vector<QPointer<QLineEdit>>>> m_codes;
};

} // namespace ui
