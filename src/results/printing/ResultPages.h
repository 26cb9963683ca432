#pragma once
#include "results/printing/PageLayout.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QPaintDevice;
class QPainter;
class QTextDocument;

namespace printing {

class ResultPrintBoxes;

// Where the page engine draws: a device it measures for, and a painter per page.
class PageTarget
{
public:
    virtual ~PageTarget() = default;
    virtual QPaintDevice &measure() = 0;
    // The painter of page n (from 1); the target starts the page.
    virtual QPainter &beginPage(int page) = 0;
    // The page is drawn; `last` for the last one. The printing writes its page line here.
    virtual void endPage(int page, bool last) = 0;
};

// The body's pages: how many there are, or none when a page would take no body character (a
// body rectangle too small for a line, a picture taller than it), so no engine loops for ever.
std::optional<int> countPages(const QTextDocument &body, const PageLayout &layout, QPaintDevice &measure);

// Lays the body out page after page with the blocks at their places: H, HP1, HP2, HPL1, HPL2,
// F4, F5 and F6 on every page, F1, F2 and F3 on the last only. Answers, per page, the names of
// what was drawn ("Body", "H", ...), or nothing when the pages cannot be laid out; in that case
// nothing has been drawn.
std::optional<std::vector<QStringList>> drawPages(const ResultPrintBoxes &boxes, const QTextDocument &body,
                                                  const PageLayout &layout, PageTarget &target);

// The text the engines show when a result's layout cannot be used, and its title.
QString unusableLayoutText();
QString errorTitle();

} // namespace printing
