#pragma once
#include <QString>

struct EditorVariant;

// The page and line indicators beside the result editor: how many displayed lines make a page,
// and the page a line falls on.
namespace pageindicator {

// The user's "TOTALLINEBREAKSPERPAGE", read as a 16-bit whole number with the variant's default
// (the second-reading default for the revenue codes that have one). A value that is no number
// throws rt::RuntimeError(TypeMismatch), one out of range rt::RuntimeError(Overflow).
int linesPerPage(const EditorVariant &variant, const QString &revenueID);

// The page (from 1) of a line (from 0): 1 while line < linesPerPage, else line / linesPerPage
// rounded up, where a quotient within 0.00005 of a whole number counts as whole. 0 lines per
// page throws rt::RuntimeError(DivisionByZero).
int pageOfLine(int line, int linesPerPage);

} // namespace pageindicator
