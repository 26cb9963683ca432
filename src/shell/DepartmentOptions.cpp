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

void DepartmentOptions::rebuild()
{
    ModFunc::LoadUserDepartments(true);
    core::Department &d = core::state().department;
    int filled = 0;
    for (d.DeptIndex = 1; d.DeptIndex <= count(); ++d.DeptIndex) {
        const auto slot = size_t(d.DeptIndex);
        if (d.UserRevenueIDs[slot].isEmpty())
            break;
        QRadioButton *o = option(d.DeptIndex);
        o->setText(d.UserRevenueIDs[slot]);
        o->setToolTip(d.UserSectionNames[slot]);
        o->setProperty("tag", d.UserRevenueIDs[slot]);
        o->setVisible(true);
        filled = d.DeptIndex;
    }
    for (int slot = filled + 1; slot <= count(); ++slot)
        option(slot)->setVisible(false);
    const int current = ModFunc::GetDepartmentIndex(d.CurrentDepartmentGtype, true);
    if (current >= 1 && current <= filled && !option(current)->isChecked()) {
        option(current)->setChecked(true);
        click(current);
    }
}

// The setup record is reloaded with the switch, so the windows opened afterwards price and check
// with the new department's switches.
void DepartmentOptions::click(int slot)
{
    StoredProcs::SetCurrentDepartment(option(slot)->property("tag").toString());
    StoredProcs::LoadDepartmentSetup(core::state().department.CurrentRevenueID);
    if (m_switched)
        m_switched();
}

} // namespace shell
