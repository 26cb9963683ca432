#pragma once
#include <QByteArray>
#include <QColor>
#include <QSize>

// A small JPEG of one colour, as the picture files and rows of tests hold them.
QByteArray jpegOf(const QColor &color, const QSize &size = QSize(16, 8));
