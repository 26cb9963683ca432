#pragma once
#include <QString>
#include <span>

class QLineEdit;
class QRadioButton;

// The civil status in a request window's header: the options "Child", "Single", "Married",
// "Widow/er", "Separated", "Divorced" stand for the stored codes "0" to "5".
namespace civilstatus {

// Ticks the option of the code and no other; a code of none of them ticks none, so no option
// the previous patient ticked stays beside this one.
void tick(std::span<QRadioButton *const> options, const QString &code);
// The stored code's name in the box (ModFunc::GetCivilStatusName) and its option ticked.
void show(QLineEdit &name, std::span<QRadioButton *const> options, const QString &code);

} // namespace civilstatus
