#pragma once
#include <QChar>

class QLineEdit;

namespace ui {

// Hides what is typed in the box, each character shown as `mask` ("*", or the bullet 183 of the
// old symbol font) rather than the style's own mask.
void setPasswordMask(QLineEdit &box, QChar mask);

} // namespace ui
