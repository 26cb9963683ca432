#pragma once
#include "platform/report/Document.h"

namespace report {

class Progress;

// Writes the report as a workbook (.xlsx): a row for each band printed (title, the first
// page's headers, group headers and footers, detail, summary), a column for each left edge
// the texts stand at, numbers, money and dates as values with their formats. A path ending
// in .xls (the old export's name) gets .xlsx, since that is what is written. Returns the
// path written. The file appears only when the workbook is complete. Throws Error (Output
// or Cancelled).
QString writeExcel(const Document &document, const QString &path, Progress *progress = nullptr);

} // namespace report
