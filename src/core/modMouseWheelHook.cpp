/*
 * Tests a screen point against a widget's rectangle.
 */
#include "core/modMouseWheelHook.h"

#include <QWidget>

namespace modMouseWheelHook {

bool IsPointInWindow(const QWidget &window, int x, int y)
{
    const QPoint topLeft = window.mapToGlobal(QPoint(0, 0));
    // With left 100 and width 50, x counts from 100 to 150.
    return x >= topLeft.x() && x <= topLeft.x() + window.width() && y >= topLeft.y() && y <= topLeft.y() + window.height();
}

} // namespace modMouseWheelHook
