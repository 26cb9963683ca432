#pragma once
#include "results/printing/ResultBlocks.h"
#include "results/printing/ResultPrintBoxes.h"

#include <QString>
#include <QTextDocument>

namespace db { class Connection; }

namespace printing {

// What the blocks print of the site: the header's lines, the footer's document-control code and
// the site code that picks the logos.
struct PrintSite
{
    QString siteCode;
    HeaderSite header;
    QString documentControlCode;

    // The site as the start-up read it (the hospital information row).
    static PrintSite current();
};

// One printed result composed away from every window: the request's five keys, the eleven
// blocks with the site's logos loaded, and the flowing body. The print paths compose into it
// and print from it, so printing never rewrites the editor or the blocks of a result window
// that is open on screen.
class ResultComposition
{
public:
    explicit ResultComposition(PrintSite site = PrintSite::current());
    ResultComposition(const ResultComposition &) = delete;
    ResultComposition &operator=(const ResultComposition &) = delete;

    // The request it prints: revenue code, department Gtype, request number, hospital number and
    // result status. The page engines read the revenue code and the request number from here.
    QString propRequestnum, propRevenueID, propGType, PropHospNum, PropRequestStatus;
    // The request and hospital number the patient block reads the patient's names by.
    QString txtTransNo, txtHospNo;
    ResultPrintBoxes boxes;
    // The flowing body (the editor's text in a result window).
    QTextDocument body;

    const PrintSite &site() const { return m_site; }

    void BuildHeaderBlock(const QString &revenueId, bool forPrint);
    void BuildPatientBlock(const QString &age, const QString &birthDate, const QString &sex, const QString &physician);
    void BuildRequestBlock(const RequestLines &lines);
    void BuildEndOfReportBlock(const QString &resultDate);
    // Both signature blocks by the copy's readers, arranged for propRevenueID; a first reader
    // without "|" leaves both as they were.
    void BuildSignatureBlocks(const QString &radiologist, const QString &radiologist2, const QString &radiologist3,
                              const QString &verifier);
    void BuildDisclaimerBlock();
    void BuildDraftNoticeBlock(const QString &resultDate);
    void BuildFooterBlock(const QString &printDate);

private:
    PrintSite m_site;
};

// The header block of the site into its box (RichTextBox2), and the footer (RichTextBox8): the
// result window builds its own the same way.
void assignHeader(ResultPrintBoxes &boxes, const PrintSite &site, const QString &revenueId, bool forPrint);
void assignFooter(ResultPrintBoxes &boxes, const PrintSite &site, const QString &printDate);

// Rebuilds the blocks and the body from the user's print copy of the request, for the printer
// or the preview. Without a copy the header, signature, disclaimer and footer blocks are built
// of empty values and the rest stays as the composition held it. A failing read passes on.
void ComposeFromCopy(ResultComposition &c, const QString &request, const QString &hospNum, const QString &user,
                     bool forPrint);

// Rebuilds the blocks and the body from the user's print copy of the request and prints them
// on the printer through the page engine. Without a copy the header, signature, disclaimer and
// footer blocks are built of empty values and the rest prints what the composition held. True
// when the pages were printed; a print that did not happen was told by the engine. A failing
// read passes to the caller.
bool PrintResult(ResultComposition &c, const QString &request, const QString &hospNum, const QString &user);

// Fills the blocks (not the logos) and the body from the stored-procedure template of the
// request, hospital number and user (Header, Footer1 to Footer6, Header2, Header3 and
// Interpretation, backticks turned back into apostrophes). False, and nothing changed, when
// there is no template row. A failing read passes to the caller.
bool ComposeFromTemplate(ResultComposition &c, const QString &request, const QString &hospNum, const QString &user,
                         bool forPrint);

// Takes the whole printed result from the stored-procedure template (request, hospital number,
// user, "True" when printing, "False" when previewing) and prints it, or previews it in the
// preview window. Without a template row it prints or previews what the composition held. True
// when the pages were printed or shown. A failing read passes to the caller.
bool PrintResultSP(ResultComposition &c, const QString &request, const QString &hospNum, const QString &user,
                   bool forPrint);

} // namespace printing
