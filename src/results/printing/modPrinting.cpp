#include "results/printing/modPrinting.h"

#include "core/State.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Windows.h"
#include "results/printing/PageLayout.h"
#include "results/printing/ResultPages.h"
#include "results/printing/ResultPrintBoxes.h"
#include "results/printing/frmPreview.h"

#include <QPainter>
#include <QTextDocument>
#include <memory>

namespace modPrinting {

namespace {

constexpr int A4Width = 11906;
constexpr int A4Height = 16838;

// What the preview draws its pages from, its own: copies of the blocks and the body (the window
// that composed them may change or close while the preview is open), a device of the canvases'
// resolution to measure on, and the run laid out on it once.
class PreviewPages
{
public:
    PreviewPages(const printing::ResultPrintBoxes &boxes, const QTextDocument &body, const printing::PageLayout &layout,
                 const QImage &canvas)
        : m_measure(1, 1, QImage::Format_RGB32)
    {
        for (int box = printing::ResultPrintBoxes::First; box <= printing::ResultPrintBoxes::Last; ++box) {
            const auto b = printing::ResultPrintBoxes::Box(box);
            m_boxes.assign(b, boxes.rtf(b));
        }
        m_measure.setDotsPerMeterX(canvas.dotsPerMeterX());
        m_measure.setDotsPerMeterY(canvas.dotsPerMeterY());
        // The body's one copy is the run's: laid out in place for the canvases.
        m_run = std::make_unique<printing::PageRun>(m_boxes, std::unique_ptr<QTextDocument>(body.clone()), layout,
                                                    m_measure);
    }

    printing::PageRun &run() { return *m_run; }

private:
    printing::ResultPrintBoxes m_boxes;
    QImage m_measure;
    std::unique_ptr<printing::PageRun> m_run;
};

} // namespace

bool PreviewResultPages(const printing::ResultPrintBoxes &boxes, const QTextDocument &body, double leftMargin,
                        double topMargin, double rightMargin, double bottomMargin, const QString &revenueId,
                        const QString &requestNum)
{
    const auto record = printing::readLayoutRecord(core::db(), false, revenueId, requestNum);
    if (!record) {
        ui::msgBox(printing::unusableLayoutText(), ui::Ok | ui::Critical, printing::errorTitle());
        return false;
    }
    // The preview is A4 portrait at every site, without the printer's offsets.
    const printing::PageLayout layout = printing::computeLayout(
        {leftMargin, topMargin, rightMargin, bottomMargin, A4Width, A4Height, A4Width, A4Height, 0, 0, false,
         core::state().hospital.SiteCode},
        *record);
    for (const QString &error : layout.errors)
        ui::msgBox(error);
    return ShowResultPages(boxes, body, layout);
}

bool ShowResultPages(const printing::ResultPrintBoxes &boxes, const QTextDocument &body,
                     const printing::PageLayout &layout)
{
    frmPreview &preview = ui::form<frmPreview>();
    preview.ClearPages();
    preview.SizePreview(A4Width, A4Height);
    auto pages = std::make_shared<PreviewPages>(boxes, body, layout, preview.blankPage());
    const std::optional<int> count = pages->run().pageCount();
    if (!count) {
        ui::msgBox(printing::unusableLayoutText(), ui::Ok | ui::Critical, printing::errorTitle());
        return false;
    }
    // The window keeps the pages' source until it closes, and draws a page when it shows it.
    preview.setPages(*count, [pages](int page, QPainter &painter) { pages->run().drawPage(page, painter); });
    preview.showPages();
    ui::show(preview);
    return true;
}

} // namespace modPrinting
