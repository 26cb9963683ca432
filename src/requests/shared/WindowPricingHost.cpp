/*
 * Carries the pricing engine's reads and changes to the window's Qt controls, and the condition
 * boxes' changes back to the engine. attachControls has to come first, since connectBoxes and the
 * other methods go straight to the stored pointers.
 */
#include "requests/shared/WindowPricingHost.h"

#include "pricing/PricingEngine.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using pricing::Box;

void WindowPricingHost::attachControls(const Controls &controls)
{
    m_stat = controls.stat;
    m_erPatient = controls.erPatient;
    m_holiday = controls.holiday;
    m_portable = controls.portable;
    m_editor = controls.editor;
    m_save = controls.save;
    m_print = controls.print;
}

void WindowPricingHost::connectBoxes(QObject *context, std::function<pricing::PricingEngine &()> engine)
{
    for (const Box b : {Box::Stat, Box::ERPatient, Box::Holiday, Box::Portable}) {
        // toggled fires for a change by code or by the user, clicked only for the user's, so one
        // click reports the same box twice.
        ui::connect(checkBox(b), &QCheckBox::toggled, context, [engine, b] { engine().boxChanged(b); });
        ui::connect(checkBox(b), &QCheckBox::clicked, context, [engine, b] { engine().boxChanged(b); });
    }
}

QCheckBox *WindowPricingHost::checkBox(Box box) const
{
    switch (box) {
    case Box::Stat: return m_stat;
    case Box::ERPatient: return m_erPatient;
    case Box::Holiday: return m_holiday;
    case Box::Portable: return m_portable;
    }
    // Reached only by a value that has no case above.
    return m_stat;
}

bool WindowPricingHost::box(Box box) const
{
    return checkBox(box)->isChecked();
}

void WindowPricingHost::setBox(Box box, bool ticked)
{
    checkBox(box)->setChecked(ticked);
}

void WindowPricingHost::setBoxEnabled(Box box, bool enabled)
{
    checkBox(box)->setEnabled(enabled);
}

void WindowPricingHost::setBoxVisible(Box box, bool visible)
{
    checkBox(box)->setVisible(visible);
}

bool WindowPricingHost::editorVisible() const
{
    // isHidden() tells whether the editor itself was hidden; isVisible() would also be false
    // whenever the window around it is not shown.
    return !m_editor->isHidden();
}

QString WindowPricingHost::editorText() const
{
    return m_editor->text();
}

void WindowPricingHost::setEditorText(const QString &text)
{
    m_editor->setText(text);
}

void WindowPricingHost::setSaveEnabled(bool enabled)
{
    m_save->setEnabled(enabled);
    m_print->setEnabled(enabled);
}

core::Answer WindowPricingHost::ask(const core::Prompt &prompt)
{
    return ui::msgBox(prompt.text, prompt.style, prompt.title);
}
