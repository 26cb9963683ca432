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
};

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
// letters stand closer than `gutter` side by side: two columns whose words run together.
QStringList touching(const Page &page, qreal gutter, qreal slack);

} // namespace placedboxes
