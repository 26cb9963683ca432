/*
 * Ties saving to a record that was looked up, and empties boxes gone stale once the user types.
 * RecordPick keeps one optional key: pick() sets it and turns the save commands on, drop() undoes
 * both, and forSave() hands it out or shows a message. LookedUpCodes keeps no key and judges a
 * code by the text in its first brought box. Both hold widgets through QPointer, so one already
 * destroyed is skipped.
 */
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
    // Only the user's typing empties what the look-up brought: a look-up writes the key itself.
    QObject::connect(&keyBox, &QLineEdit::textEdited, this, [this] {
        for (const QPointer<QLineEdit> &box : m_brought)
            if (box)
                box->clear();
        if (m_emptyMore)
            m_emptyMore();
    });
    drop();
}

void RecordPick::emptiesOnEdit(std::vector<QLineEdit *> boxes, std::function<void()> more)
{
    m_brought.assign(boxes.begin(), boxes.end());
    m_emptyMore = std::move(more);
}

void RecordPick::dropsOnEdit(std::vector<QLineEdit *> boxes)
{
    for (QLineEdit *box : boxes)
        QObject::connect(box, &QLineEdit::textEdited, this, [this, edited = QPointer<QLineEdit>(box)] {
            // Only the first keystroke after a pick empties anything; later ones find no key and
            // leave the boxes alone.
            if (!m_key)
                return;
            drop();
            if (m_keyBox)
                m_keyBox->clear();
            // Clearing the key box fires textChanged but not textEdited, so the constructor's
            // emptying does not run and is done here, sparing the box being typed in.
            for (const QPointer<QLineEdit> &other : m_brought)
                if (other && other != edited)
                    other->clear();
            if (m_emptyMore)
                m_emptyMore();
        });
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

void LookedUpCodes::add(QLineEdit &code, std::vector<QLineEdit *> brought)
{
    std::vector<QPointer<QLineEdit>> boxes(brought.begin(), brought.end());
    QObject::connect(&code, &QLineEdit::textEdited, this, [boxes] {
        for (const QPointer<QLineEdit> &box : boxes)
            if (box)
                box->clear();
    });
    // The lambda above captured its own copy, so the list can be moved from here.
    m_codes.emplace_back(&code, std::move(boxes));
}

bool LookedUpCodes::allLookedUp(const QString &whatToDo) const
{
    for (const auto &[code, brought] : m_codes) {
        // A blank code passes: "  " is skipped, while "12" beside an empty first box stops the
        // save.
        if (!code || code->text().trimmed().isEmpty() || brought.empty() || !brought.front())
            continue;
        if (brought.front()->text().trimmed().isEmpty()) {
            ui::msgBox(whatToDo, message::Information);
            code->setFocus();
            return false;
        }
    }
    return true;
}

} // namespace ui
