#pragma once
#include "platform/types/MessageStyle.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>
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
class RecordPick : public QObject
{
public:
    RecordPick(QLineEdit &keyBox, std::vector<QWidget *> saveCommands);

    void pick(const QString &key);
    void drop();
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
};

} // namespace ui
