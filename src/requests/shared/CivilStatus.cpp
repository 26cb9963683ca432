/*
 * Shows a stored civil-status code as a name and a ticked option, the option's position in the
 * span being its code.
 */
#include "requests/shared/CivilStatus.h"

#include "core/PatientLookups.h"
#include "platform/ui/Options.h"

#include <QLineEdit>
#include <QRadioButton>

namespace civilstatus {

void tick(std::span<QRadioButton *const> options, const QString &code)
{
    // toInt gives 0 for blank or non-numeric text, which without this flag would tick the first
    // option.
    bool numeric = false;
    const int index = code.trimmed().toInt(&numeric);
    for (size_t i = 0; i < options.size(); ++i)
        ui::setTickFreely(*options[i], numeric && index >= 0 && size_t(index) == i);
}

void show(QLineEdit &name, std::span<QRadioButton *const> options, const QString &code)
{
    name.setText(ModFunc::GetCivilStatusName(code));
    tick(options, code);
}

} // namespace civilstatus
