#pragma once
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <array>
#include <optional>

namespace db { class Connection; }

// Where the printed result's body and blocks go on a page, in twips (1440 to the inch), from
// the department's layout record (radiology.spRadio_PrintResultAlignment), the page margins and
// the printer's measures. The preview and printing compute the same rectangles but for the
// offsets (none in the preview), the left edge at site ZIVE when printing and the sign of
// BodyRightMargin.
namespace printing {

struct TwipRect
{
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const TwipRect &) const = default;
};

// The blocks in the order the page engine draws them.
enum class LayoutBlock { H, HP1, HP2, HPL1, HPL2, F1, F2, F3, F4, F5, F6 };
constexpr int LayoutBlockCount = 11;

struct PageMeasures
{
    double leftMargin = 1400, topMargin = 1400, rightMargin = 1400, bottomMargin = 1400;
    int paperWidth = 0, paperHeight = 0;
    double printableWidth = 0, printableHeight = 0;
    int offsetX = 0, offsetY = 0;
    bool printing = false;
    QString siteCode;
};

struct PageLayout
{
    int FrameLeft = 0, FrameTop = 0, FrameRight = 0, FrameBottom = 0;
    TwipRect PageRect, BodyRect;
    std::array<TwipRect, LayoutBlockCount> blocks{};
    // One text per computation whose field was NULL or no number; its value stayed 0.
    QStringList errors;
    const TwipRect &block(LayoutBlock b) const { return blocks[std::size_t(b)]; }
};

// The 31 fields of a layout row by their names (F1bottom spelled so).
const QStringList &layoutFieldNames();

// The layout row of the mode (print or preview) for the revenue code and request; none when
// the department has none and there is no default row.
std::optional<QVariantMap> readLayoutRecord(db::Connection &db, bool forPrint, const QString &revenueId,
                                            const QString &requestNum);

// The frame, page, body and block rectangles; whole twips, halves rounded to even.
PageLayout computeLayout(const PageMeasures &page, const QVariantMap &record);

} // namespace printing
