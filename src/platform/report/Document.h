#pragma once
#include "platform/report/Template.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <memory>
#include <vector>

namespace report {

// One thing drawn on a page, in points from the paper's top-left corner. A text item is one
// line, already broken and placed by the layout, so every device draws the same lines.
struct Item
{
    enum class Type { Text, Line, Box, Image };

    Type type = Type::Text;
    QRectF rect;                 // a line runs from topLeft to bottomRight
    QString text;
    FontSpec font;
    Qt::Alignment align = Qt::AlignLeft;
    QColor color = Qt::black;
    qreal penWidth = 0;
    QColor fill;
    // Shared: a report moves its items from band to page, and most are texts without one.
    std::shared_ptr<const QImage> image;
    bool numbered = false;       // holds the page number or count, filled in once pages are known
    bool continued = false;      // a further line of the text whose line stands right above it
};

// A numbered text holds this in place of the page count until the last page is laid out: a
// preview may show the first pages before then.
inline constexpr QChar PageCountMark{char16_t(0xE000)};

struct Page
{
    std::vector<Item> items;
};

// The report as rows and cells, for the spreadsheet: a row per line of texts in each band
// printed, a cell per text at its left edge, with the value's own type where the text is one
// value alone.
struct ExportCell
{
    qreal x = 0;
    qreal y = 0;                 // within its band, to tell the band's lines apart
    QVariant value;
    QString format;
    bool bold = false;
};

struct ExportRow
{
    std::vector<ExportCell> cells;
};

// A filled report: its pages, ready for the preview, the printer and the PDF file, and its
// rows for the spreadsheet. One layout serves them all.
struct Document
{
    QString name;                // the template's name
    QString title;               // the report's title, or its name when it has none
    QPageSize pageSize = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    std::vector<Page> pages;
    std::vector<ExportRow> rows;

    QSizeF paperSize() const
    {
        const QSizeF s = pageSize.size(QPageSize::Point);
        return orientation == QPageLayout::Landscape ? s.transposed() : s;
    }
    // The paper with no margins: the layout has placed everything already.
    QPageLayout pageLayout() const { return QPageLayout(pageSize, orientation, QMarginsF()); }
};

} // namespace report
