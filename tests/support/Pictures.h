#pragma once
#include <QByteArray>
#include <QColor>

// Pictures for fixtures: a plain rectangle of one colour, as the bytes of a PNG file.
namespace pictures {

QByteArray png(int width, int height, const QColor &color);

}
