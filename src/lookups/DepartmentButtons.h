#pragma once
#include <QString>
#include <span>

class QRadioButton;

namespace lookups {

// With unified sections a pick list shows the user's active departments as buttons: buttons[1]
// onwards (buttons[0] is never used) take, slot by slot, the revenue code as caption and tag and
// the section name as tool tip, and are shown; the rest stay as they are. Returns the index of
// the current department's button, or 0 when the current department is beyond the last button,
// so that the caller chooses none and the department stays as it is.
int showUserDepartments(std::span<QRadioButton *const> buttons);

// The revenue code a department button stands for.
QString departmentOf(const QRadioButton &button);

} // namespace lookups
