#include "platform/report/PagePainter.h"
#include "platform/report/TextMetrics.h"

#include <QPaintDevice>
#include <QPainter>

namespace report {

void paintPage(QPainter &painter, const Page &page, qreal scale)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(scale, scale);
    // The painter already turns points into device pixels; the font's own conversion by the
    // device's resolution must be undone, or text would be scaled twice.
    const qreal dpi = painter.device() ? painter.device()->logicalDpiY() : 72;
    const qreal fontFactor = 72.0 / dpi;
    for (const Item &item : page.items) {
        switch (item.type) {
        case Item::Type::Text:
            painter.setFont(TextMetrics::font(item.font, item.font.size * fontFactor));
            painter.setPen(item.color);
            // A page shown before the last is laid out does not know the page count yet.
            painter.drawText(item.rect, int(item.align | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip),
                             item.numbered ? QString(item.text).replace(PageCountMark, QChar(0x2026)) : item.text);
            break;
        case Item::Type::Line:
            painter.setPen(QPen(item.color, item.penWidth));
            painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
            break;
        case Item::Type::Box:
            painter.setPen(item.penWidth > 0 ? QPen(item.color, item.penWidth) : QPen(Qt::NoPen));
            painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
            painter.drawRect(item.rect);
            painter.setBrush(Qt::NoBrush);
            break;
        case Item::Type::Image:
            if (item.image)
                painter.drawImage(item.rect, *item.image);
            break;
        }
    }
    painter.restore();
}

} // namespace report
