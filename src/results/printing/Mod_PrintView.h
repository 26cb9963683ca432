#pragma once
#include <QString>

class QTextDocument;
namespace printing { class ResultPrintBoxes; }

// The system's own result pages: printing.
namespace Mod_PrintView {

// Prints the result by the department's print layout, after asking whether to print to PDF:
// A4 at site QOVA, Letter elsewhere, portrait; the pages are counted first and each carries
// "Page n of m". Yes prints on the first installed PDF printer of the two the department uses,
// else into the program's own PDF file, saved where the user says (beside the program, in
// Results_PDF, as <hospital number>_<revenue code><request number>.pdf). The printer that was
// current before is current again afterwards. Answers whether the pages were printed: a
// cancelled file dialog, an unusable layout or a failing printer (each told) print nothing.
bool PrintResultPages(const printing::ResultPrintBoxes &boxes, const QTextDocument &body, double leftMargin,
                      double topMargin, double rightMargin, double bottomMargin, const QString &revenueId,
                      const QString &requestNum, const QString &hospNum);

// The printer message of a printer that fails to open or print.
QString printerErrorText();

} // namespace Mod_PrintView
