#pragma once
#include "platform/report/Document.h"

class QPrinter;
class QWidget;

namespace report {

class Progress;

// Prints the pages on a printer as it is set up, `copies` times. The whole report is laid
// out before the job opens, and once it opens it is not stopped half way: a job is printed
// whole or not at all. Throws Error (Output, or Cancelled before the job opened).
void print(const Document &document, QPrinter &printer, int copies, Progress *progress = nullptr);

// Prints on the workstation's default printer without asking anything.
void printDirect(const Document &document, int copies, Progress *progress = nullptr);

// Shows the print dialog first (printer, pages, copies starting at `copies`). False when the
// user closed the dialog without printing; nothing is printed then.
bool printWithDialog(const Document &document, QWidget *parent, int copies, Progress *progress = nullptr);

} // namespace report
