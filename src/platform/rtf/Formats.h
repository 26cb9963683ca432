#pragma once
#include <QTextFormat>

// What the reader and the writer agree on beyond Qt's own formats.
namespace rtf {

// RTF measures in twips; Qt lays documents out at 96 logical dots per inch, where a pixel is 15
// twips. Margins, indents, column widths and picture sizes go through these two.
constexpr double TwipsPerPixel = 15.0;
double twipsToPixels(int twips);
int pixelsToTwips(double pixels);

// Properties of our own on Qt's formats, so what Qt has no place for survives a round trip.
enum Property {
    // On a raised or lowered character: by how many half-points (\up, \dn). Qt only knows
    // "superscript" and "subscript".
    RaisedBy = QTextFormat::UserProperty + 0x7200,
    // On a picture Qt cannot draw (a metafile): its bytes and the control words that described
    // it, written back unchanged.
    KeptPictureBytes,
    KeptPictureHeader,
    // On a table: the row's left edge in twips as the RTF gave it; Qt's frame margin cannot be
    // negative, a rich-text box's -108 can.
    TableLeftTwips,
};

}
