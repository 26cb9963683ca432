#pragma once
#include <QApplication>
#include <QValidator>

namespace ui {

// Turns every character typed into a box into its upper-case form before it enters the box:
//   txtSearch->setValidator(new ui::UpperCase(txtSearch));
class UpperCase final : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// The hourglass pointer for the whole program while the object lives, back to normal however the
// work ends.
struct Hourglass
{
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
    Hourglass(const Hourglass &) = delete;
    Hourglass &operator=(const Hourglass &) = delete;
};

} // namespace ui
