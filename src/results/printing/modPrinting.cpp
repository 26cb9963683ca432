#include "results/printing/modPrinting.h"

#include "core/State.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Windows.h"
#include "results/printing/PageLayout.h"
#include "results/printing/ResultPages.h"
#include "results/printing/frmPreview.h"

#include <QPainter>
#include <memory>

namespace modPrinting {

namespace {

constexpr int A4Width = 11906;
constexpr int A4Height = 16838;

// The preview's page canvases; each page is painted whole before the next is added.
class PreviewTarget final : public printing::PageTarget
{
public:
    explicit PreviewTarget(frmPreview &preview) : m_preview(preview), m_measure(1, 1, QImage::Format_RGB32)
    {
        m_measure.setDotsPerMeterX(preview.pageImage(0).dotsPerMeterX());
        m_measure.setDotsPerMeterY(preview.pageImage(0).dotsPerMeterY());
    }

    // Measured at the canvases' resolution, on a device of its own: the canvases move as pages
    // are added.
    QPaintDevice &measure() override { return m_measure; }
    QPainter &beginPage(int page) override
    {
        m_preview.AddPage(page);
        m_painter = std::make_unique<QPainter>(&m_preview.pageImage(page - 1));
        return *m_painter;
    }
    void endPage(int, bool) override { m_painter.reset(); }

private:
    frmPreview &m_preview;
    QImage m_measure;
    std::unique_ptr<QPainter> m_painter;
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
    frmPreview &preview = ui::form<frmPreview>();
    preview.ClearPages();
    preview.SizePreview(A4Width, A4Height);
    PreviewTarget target(preview);
    if (!printing::drawPages(boxes, body, layout, target)) {
        preview.ClearPages();
        ui::msgBox(printing::unusableLayoutText(), ui::Ok | ui::Critical, printing::errorTitle());
        return false;
    }
    preview.showPages();
    ui::show(preview);
    return true;
}

} // namespace modPrinting
