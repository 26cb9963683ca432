#pragma once
#include <functional>

class QWidget;

// A window's own handling of the mouse wheel: while hooked, a wheel turn over the window or any
// control in it goes to the window's handler instead of the control under the mouse.
namespace modMouseWheelHook {

// The buttons held (Qt::MouseButtons as an integer), the rotation (120 a notch, positive when
// turned away from the user) and the mouse's screen point in pixels.
using WheelHandler = std::function<void(int mouseKeys, int rotation, int x, int y)>;

// Hooks the window's wheel to the handler; hooking it again replaces the handler.
void HookMouseWheel(QWidget &window, WheelHandler handler);
// Gives the wheel back to the window's controls; a window without a hook is left as it is.
void UnhookMouseWheel(QWidget &window);
bool IsMouseWheelHooked(const QWidget &window);

} // namespace modMouseWheelHook
