/*
 * Sets a button's tick with group and sibling exclusivity lifted, then puts back whichever was on.
 */
#include "platform/ui/Options.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace ui {

void setTickFreely(QAbstractButton &button, bool checked)
{
    QButtonGroup *group = button.group();
    const bool groupExclusive = group && group->exclusive();
    const bool autoExclusive = button.autoExclusive();
    // A group that was not exclusive is left so.
    if (groupExclusive)
        group->setExclusive(false);
    button.setAutoExclusive(false);
    button.setChecked(checked);
    button.setAutoExclusive(autoExclusive);
    if (groupExclusive)
        group->setExclusive(true);
}

} // namespace ui
