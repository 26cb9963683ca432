/*
 * Shows the user's departments as radio buttons and switches the program's current department when
 * one is clicked. Filling copies the departments from the shared state onto the buttons; a click
 * reads the department back from the button's tag and writes it to that state. Slots count from 1,
 * while the button list starts at 0.
 */
#include "shell/DepartmentOptions.h"

#include "core/DepartmentSwitch.h"
#include "core/State.h"
#include "core/UserDepartments.h"
#include "platform/ui/Guard.h"
#include "security/DepartmentSetup.h"

#include <QBoxLayout>
#include <QRadioButton>

namespace shell {

DepartmentOptions::DepartmentOptions(std::vector<QRadioButton *> options, std::function<void()> switched)
    : m_options(std::move(options))
    , m_switched(std::move(switched))
{
    for (int slot = 1; slot <= count(); ++slot)
        ui::connect(option(slot), &QRadioButton::clicked, option(slot), [this, slot] { click(slot); });
}

std::vector<QRadioButton *> DepartmentOptions::makeRow(QWidget &window, QBoxLayout &layout)
{
    auto *row = new QHBoxLayout;
    // The leading null makes the index equal the slot, whereas the constructor and fill expect
    // slot 1 at element 0, so the null has to come off before the list goes to them.
    std::vector<QRadioButton *> options{nullptr};
    for (int i = 1; i <= 11; ++i) {
        auto *option = new QRadioButton(&window);
        option->setObjectName(QStringLiteral("optDepartment%1").arg(i));
        option->setVisible(false);
        row->addWidget(option);
        options.push_back(option);
    }
    row->addStretch();
    layout.addLayout(row);
    return options;
}

int DepartmentOptions::fill(const std::vector<QRadioButton *> &options)
{
    ModFunc::LoadUserDepartments(true);
    const core::Department &d = core::state().department;
    const int count = int(options.size());
    int filled = 0;
    for (int index = 1; index <= count; ++index) {
        const auto slot = size_t(index);
        // The first empty code ends the list, so a department behind a gap would not be shown.
        if (d.UserRevenueIDs[slot].isEmpty())
            break;
        QRadioButton *o = options[slot - 1];
        o->setText(d.UserRevenueIDs[slot]);
        o->setToolTip(d.UserSectionNames[slot]);
        o->setProperty("tag", d.UserRevenueIDs[slot]);
        o->setVisible(true);
        filled = index;
    }
    for (int slot = filled + 1; slot <= count; ++slot)
        options[size_t(slot - 1)]->setVisible(false);
    return filled;
}

void DepartmentOptions::rebuild()
{
    const int filled = fill(m_options);
    core::Department &d = core::state().department;
    // The department index stands past the options filled, as the slot walk has always left it.
    d.DeptIndex = filled + 1;
    const int current = ModFunc::GetDepartmentIndex(d.CurrentDepartmentGtype, true);
    if (current >= 1 && current <= filled && !option(current)->isChecked()) {
        // setChecked sends no clicked signal, so the switch is run by hand on the next line.
        option(current)->setChecked(true);
        click(current);
    }
}

// The setup record is reloaded with the switch, so the windows opened afterwards price and check
// with the new department's switches.
void DepartmentOptions::click(int slot)
{
    // The switch comes first because the setup load takes its revenue code from the shared state.
    StoredProcs::SetCurrentDepartment(option(slot)->property("tag").toString());
    StoredProcs::LoadDepartmentSetup(core::state().department.CurrentRevenueID);
    if (m_switched)
        m_switched();
}

} // namespace shell
