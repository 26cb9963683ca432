#pragma once
class QAbstractButton;

namespace ui {

// Ticks an option or takes its tick off, also one of an exclusive group or of exclusive
// siblings, which keep one option on: they let go while its tick is set and are exclusive again
// after.
void setTickFreely(QAbstractButton &button, bool checked);

} // namespace ui
