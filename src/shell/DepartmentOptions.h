#pragma once
#include <functional>
#include <vector>

class QBoxLayout;
class QRadioButton;
class QWidget;

namespace shell {

// The department options of a window where a user of unified sections switches the program's
// current department: one option per active department of the user (slots 1 on), captioned with
// its revenue code and its section name as tool tip. The window makes the option buttons and
// hands them over, first slot first; it may keep other options of its own.
class DepartmentOptions
{
public:
    // `switched` runs after each switch, for what the window adds to it (its captions).
    explicit DepartmentOptions(std::vector<QRadioButton *> options, std::function<void()> switched = {});

    // Refills the options from the user's active departments and hides every option beyond
    // them, so a user never sees another user's departments; then switches on the option of the
    // current department, which runs its click when it was off.
    void rebuild();
    // The option's department becomes the current one, with its setup record.
    void click(int slot);
    // Refills options (slot 1 first) from the user's active departments, caption, tool tip and
    // tag, and hides every option beyond them; the number of options shown.
    static int fill(const std::vector<QRadioButton *> &options);

    // The eleven hidden options "optDepartment1" on, in a row added to `layout`; element 0 is
    // null, as the windows count their options from 1.
    static std::vector<QRadioButton *> makeRow(QWidget &window, QBoxLayout &layout);

    QRadioButton *option(int slot) const { return m_options.at(size_t(slot - 1)); }
    int count() const { return int(m_options.size()); }

private:
    std::vector<QRadioButton *> m_options;
    std::function<void()> m_switched;
};

} // namespace shell
