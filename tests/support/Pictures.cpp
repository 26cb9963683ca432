/*
 * Paints a rectangle of one colour in memory and encodes it with Qt's image writers; the PNG and
 * JPEG functions share one helper and differ in the format name they pass.
 */
#include "support/Pictures.h"

#include <QBuffer>
#include <QImage>

namespace {

QByteArray filled(const QSize &size, const QColor &color, const char *format)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

} // namespace

QByteArray pictures::png(int width, int height, const QColor &color)
{
    return filled(QSize(width, height), color, "PNG");
}

QByteArray jpegOf(const QColor &color, const QSize &size)
{
    return filled(size, color, "JPG");
}
