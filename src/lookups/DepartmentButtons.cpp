/*
 * Puts the user's departments on option buttons and reads the code back from a button.
 * showUserDepartments stores the code in the "tag" property, so departmentOf gives an empty text
 * for a button it has not filled.
 */
#include "lookups/DepartmentButtons.h"

#include "core/DepartmentSwitch.h"
#include "core/State.h"
#include "core/UserDepartments.h"

#include <QRadioButton>
#include <QVariant>

namespace lookups {

int showUserDepartments(std::span<QRadioButton *const> buttons)
{
    ModFunc::LoadUserDepartments(true);
    const core::Department &d = core::state().department;
    for (size_t slot = 1; slot < buttons.size() && slot < d.UserRevenueIDs.size(); ++slot) {
        // The first empty code ends the list.
        if (d.UserRevenueIDs[slot].isEmpty())
            break;
        QRadioButton *option = buttons[slot];
        option->setText(d.UserRevenueIDs[slot]);
        option->setToolTip(d.UserSectionNames[slot]);
        option->setProperty("tag", d.UserRevenueIDs[slot]);
        option->show();
    }
    const qint16 index = ModFunc::GetDepartmentIndex(d.CurrentDepartmentGtype, true);
    // isHidden and not isVisible, because a button counts as invisible until its window is shown.
    // With three buttons showing, index 4 gives 0.
    if (index >= 1 && size_t(index) < buttons.size() && !buttons[size_t(index)]->isHidden())
        return index;
    return 0;
}

QString departmentOf(const QRadioButton &button)
{
    return button.property("tag").toString();
}

} // namespace lookups
