#pragma once
#include "platform/report/Document.h"

namespace report {

class Progress;

// Writes the pages to a PDF file. The file appears only when every page is written: a
// cancelled or failed run leaves the old file (or none) in place. Throws Error (Output or
// Cancelled).
void writePdf(const Document &document, const QString &path, Progress *progress = nullptr);

} // namespace report
