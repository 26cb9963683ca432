#pragma once
#include <QString>

class QTextDocument;

// A document as text a test can compare whole: one line per paragraph (alignment, indents in
// twips, list), one indented line per run of equally formatted text (font, size, effects,
// colour, raise) or picture (shown size in twips, "kept" for one held as bytes), tables with
// their geometry in twips and their cells in order.
namespace richtextdump {

QString dump(const QTextDocument &document);

}
