#include "platform/ui/RecordPick.h"

#include "platform/ui/MessageBox.h"

#include <QLineEdit>

namespace ui {

RecordPick::RecordPick(QLineEdit &keyBox, std::vector<QWidget *> saveCommands)
    : m_keyBox(&keyBox)
{
    for (QWidget *command : saveCommands)
        m_saveCommands.emplace_back(command);
    // Any change of the key drops the pick; the look-up writes the box first and picks after.
    QObject::connect(&keyBox, &QLineEdit::textChanged, this, [this] { drop(); });
    drop();
}

void RecordPick::pick(const QString &key)
{
    m_key = key;
    enableSave(true);
}

void RecordPick::drop()
{
    m_key.reset();
    enableSave(false);
}

std::optional<QString> RecordPick::forSave(const QString &whatToDo, message::Style style, const QString &title) const
{
    if (!m_key) {
        ui::msgBox(whatToDo, style, title);
        if (m_keyBox)
            m_keyBox->setFocus();
    }
    return m_key;
}

void RecordPick::enableSave(bool on)
{
    for (const QPointer<QWidget> &command : m_saveCommands)
        if (command)
            command->setEnabled(on);
}

} // namespace ui
