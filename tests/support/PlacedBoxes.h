#pragma once
#include "platform/report/Document.h"

#include <QLineF>
#include <QRectF>
#include <QStringList>
#include <vector>

// What a printed page places, as boxes a test can check against each other: the texts with the
// room their letters take, and the rules.
namespace placedboxes {

struct Text
{
    QString text;
    QRectF box;
    // A report page's text: the line's own box, and whether it goes on with the text of the
    // line right above it (a wrapped text's further lines).
    QRectF cell;
    bool continued = false;
    qreal space = 0;             // a word space of its font
};

// How far apart two columns' words stand at the least, in word spaces of their fonts: clearly
// more than one (2.5 pt in the 8-point font of the wide lists, 2.9 pt in the 9-point body
// font), so that no reader takes them for one column's words.
inline constexpr qreal MinimumGutter = 1.5;

// How far apart two rows' lines stand at the least (their boxes, which hold the letters'
// ascent and descent): a wrapped text's next line follows its line with none, a row keeps
// this much room above the next.
inline constexpr qreal MinimumRowGap = 1;

struct Page
{
    std::vector<Text> texts;
    std::vector<QLineF> rules;
};

// A report page's texts, each boxed where its letters stand (its width measured, placed as it
// is aligned in its line), and its lines and the four sides of its boxes.
Page ofReportPage(const report::Page &page);

// The words of each page of a PDF file with their boxes, as poppler finds them
// (pdftotext -bbox-layout), in points from the page's top-left corner.
std::vector<Page> ofPdf(const QString &pdf);

// Every two texts whose boxes share more than `slack` each way (text printed over text), and
// every rule that runs through the middle of a text's box (its letters, not the room above and
// below them), named by their texts.
QStringList faults(const Page &page, qreal slack);

// Every two texts of one line (their boxes share more than `slack` of their height) whose
// letters stand closer side by side than `gutter` word spaces (of their two fonts, on average):
// two columns whose words run together.
QStringList touching(const Page &page, qreal gutter, qreal slack);

// Every two texts one above the other (their boxes share more than `slack` of their width)
// whose boxes stand closer than `gap`, unless the lower goes on with the upper's text: two rows
// whose lines run together.
QStringList crowded(const Page &page, qreal gap, qreal slack);

} // namespace placedboxes
