#pragma once
#include "results/printing/FormatRange.h"
#include "results/printing/PageLayout.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class QPaintDevice;
class QPainter;
class QTextDocument;

namespace printing {

class LayoutCache;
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

// The result laid out once into pages for a device, each page drawn when it is asked for, in
// any order: the printing draws them in turn, the preview only the page it shows. The boxes, the
// body and the device are the caller's and must outlive the run.
class PageRun
{
public:
    PageRun(const ResultPrintBoxes &boxes, const QTextDocument &body, const PageLayout &layout, QPaintDevice &measure);
    // The run owns the body and lays it out without copying it.
    PageRun(const ResultPrintBoxes &boxes, std::unique_ptr<QTextDocument> body, const PageLayout &layout,
            QPaintDevice &measure);
    ~PageRun();
    PageRun(const PageRun &) = delete;
    PageRun &operator=(const PageRun &) = delete;

    // The number of pages, or none when a page would take no body character.
    std::optional<int> pageCount() const;
    // Draws page n (from 1) with the blocks at their places: H, HP1, HP2, HPL1, HPL2, F4, F5 and
    // F6 on every page, F1, F2 and F3 on the last only. Answers the names of what was drawn
    // ("Body", "H", ...).
    QStringList drawPage(int page, QPainter &painter);
    // The words page n shows, each with its box on the page in twips, as drawPage draws them.
    std::vector<PlacedWord> placedWords(int page);
    // The lines of one block that show, with their words' boxes on the page in twips, where
    // drawPage draws them (the blocks once settled).
    std::vector<PlacedLine> blockLines(LayoutBlock block);
    // The rectangles the blocks and the body are drawn into: the layout's, once the blocks are
    // placed so that none is drawn over another (see settleBlocks).
    const PageLayout &layout() const { return m_layout; }

private:
    void settleBlocks();
    const QTextDocument &document(LayoutBlock block) const;

    std::unique_ptr<QTextDocument> m_ownBody;
    const ResultPrintBoxes &m_boxes;
    const QTextDocument &m_body;
    PageLayout m_layout;
    // The header as this run draws it, when a line of it moves down under the patient and
    // request blocks.
    std::unique_ptr<QTextDocument> m_header;
    QPaintDevice &m_measure;
    std::unique_ptr<LayoutCache> m_layouts;
    // Where each page's body starts; empty when the pages cannot be laid out.
    std::vector<int> m_starts;
};

// Lays the body out page after page and draws every page in turn through the target (a
// PageRun). Answers, per page, the names of what was drawn, or nothing when the pages cannot be
// laid out; in that case nothing has been drawn.
std::optional<std::vector<QStringList>> drawPages(const ResultPrintBoxes &boxes, const QTextDocument &body,
                                                  const PageLayout &layout, PageTarget &target);
// The same for a run laid out already.
std::optional<std::vector<QStringList>> drawPages(PageRun &run, PageTarget &target);

// The text the engines show when a result's layout cannot be used, and its title.
QString unusableLayoutText();
QString errorTitle();

} // namespace printing
