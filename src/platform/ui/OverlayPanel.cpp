#include "platform/ui/OverlayPanel.h"

#include <QWidget>

#include <algorithm>

namespace ui {

void makeOverlay(QWidget &panel)
{
    panel.setAutoFillBackground(true);
}

void placeInside(QWidget &panel, QPoint wanted)
{
    const QWidget *parent = panel.parentWidget();
    if (!parent) {
        panel.move(wanted);
        return;
    }
    const int right = std::max(0, parent->width() - panel.width());
    const int bottom = std::max(0, parent->height() - panel.height());
    panel.move(std::clamp(wanted.x(), 0, right), std::clamp(wanted.y(), 0, bottom));
}

} // namespace ui
