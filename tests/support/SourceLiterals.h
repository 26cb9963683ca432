#pragma once
#include <QString>
#include <QStringList>

// The string literals of a C++ source, in order, comments left out: the program's own SQL as a
// test reads it from the source (a raw string's text whole, an escaped quote kept escaped).
QStringList sourceLiterals(const QString &source);
