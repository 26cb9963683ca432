#pragma once
#include "platform/report/Document.h"

#include <QStringList>

// What a report shows, as text a test can compare.
namespace reporttext {

// A page's texts line by line (by their top), left to right, joined by " | ".
QStringList pageLines(const report::Page &page);
// Every page's lines, a line "--- page ---" after each page.
QStringList documentLines(const report::Document &document);
// The text of a PDF as poppler lays it out, ligatures undone (NFKC), each line trimmed and
// its gaps shown as " | ", with a line "--- page ---" between pages.
QString pdfText(const QString &pdf);
int pdfPages(const QString &pdf);
// One word of `length` letters, a to z over and over, with no place to break (a pasted token).
QString oneWord(qsizetype length);

} // namespace reporttext
