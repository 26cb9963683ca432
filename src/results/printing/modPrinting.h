#pragma once
#include <QString>

class QTextDocument;
namespace printing {
class ResultPrintBoxes;
struct PageLayout;
} // namespace printing

// The system's own result pages: the preview on the screen.
namespace modPrinting {

// Lays the result out on A4 portrait pages by the department's preview layout, draws them into
// the preview window (frmPreview) and shows it modeless. A field of the layout that is no number
// is told and left 0. No layout row, or a page that takes no body character: the user is told
// once, nothing is shown, and the answer is false.
bool PreviewResultPages(const printing::ResultPrintBoxes &boxes, const QTextDocument &body, double leftMargin,
                        double topMargin, double rightMargin, double bottomMargin, const QString &revenueId,
                        const QString &requestNum);

// The preview of pages laid out by `layout`: the window gets the page count and draws each
// page when it shows it. A page that takes no body character: told, nothing shown, false.
bool ShowResultPages(const printing::ResultPrintBoxes &boxes, const QTextDocument &body,
                     const printing::PageLayout &layout);

} // namespace modPrinting
