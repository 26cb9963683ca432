#pragma once

class QWidget;

// Which grid the mouse is over, for windows that scroll a grid by the wheel.
namespace modMouseWheelHook {

// True when the screen point (pixels) lies on the window's rectangle, edges included: from its
// left to its left plus its width, and from its top to its top plus its height.
bool IsPointInWindow(const QWidget &window, int x, int y);

} // namespace modMouseWheelHook
