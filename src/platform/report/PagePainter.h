#pragma once
#include "platform/report/Document.h"

class QPainter;

namespace report {

// Draws one laid-out page. The painter's origin is the paper's top-left corner; `scale` is
// device pixels per point (the device's resolution / 72, times any zoom of the preview).
void paintPage(QPainter &painter, const Page &page, qreal scale);

} // namespace report
