#pragma once
#include <QByteArray>
#include <QColor>
#include <QSize>

// Pictures for fixtures: a plain rectangle of one colour, as the bytes of a PNG file.
namespace pictures {

QByteArray png(int width, int height, const QColor &color);

}

// A small JPEG of one colour, as the picture files and rows of tests hold them.
QByteArray jpegOf(const QColor &color, const QSize &size = QSize(16, 8));
