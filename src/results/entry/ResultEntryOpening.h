#pragma once
#include <QString>

class frmResultEntry;

namespace results {

// A request line as a list shows it, to be opened for result entry.
struct ResultLine
{
    QString revenueId;
    QString requestNum;
    QString hospNum;
    QString status;           // the list's state code; one that is no result state is asked again
    QString procedureDate;    // the image archive's, "mm/dd/yyyy", or empty
};

// Opens a new result window for the line, modeless, beside any already open. Its Gtype is that
// of the line's own department. Null when the window refused to open (the request was not
// found, or the opening failed and said so).
frmResultEntry *openResultEntry(const ResultLine &line);

} // namespace results
