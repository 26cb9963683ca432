#pragma once
#include <QString>

// The preview's Print: the result printed for real, then released and audited.
namespace printing {

// The preview's hidden key boxes as the result window filled them.
struct PreviewKeys
{
    QString txtReqNum, txtHospNum, txtRevID, txtgtpe, txtReqStat, txtUserid, txtrevType;
};

// Prints the result of the keys through the print mode's path on a composition of its own:
// mode 2 the stored-procedure template with the keys as they stand, every other mode the print
// copy with them trimmed. Once the pages were printed, a verified result is released in the
// result table of its own department (the revenue code's, whatever department the session has
// switched to meanwhile) with its audit record in one transaction; a result that is not verified
// gets the audit record alone. True when all this was done and the preview may close. A print
// that did not happen, a release that marked nothing and every failure (told, titled with the
// program's error title) leave nothing half-written and answer false.
bool printFromPreview(const PreviewKeys &keys, int printMode);

} // namespace printing
