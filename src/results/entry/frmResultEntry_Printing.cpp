// The printed result's blocks of the result window: each builder writes its block into the
// window's hidden boxes, which the page engines read.
#include "results/entry/frmResultEntry.h"

#include "core/State.h"
#include "platform/ui/RichTextBox.h"
#include "platform/rtf/Reader.h"
#include "platform/rtf/Writer.h"
#include "results/printing/ResultBlocks.h"
#include "results/printing/ResultComposition.h"
#include "results/printing/ResultPrintBoxes.h"
#include "results/printing/ResultPrintContext.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextDocument>

using printing::ResultPrintBoxes;

// Takes a snapshot: the texts, dates and IDs are read from the widgets and fields at the time of
// the call, so a context built before a field changes keeps the old value. Build it after the
// request and the result have been loaded.
printing::ResultPrintContext frmResultEntry::printContext() const
{
    printing::ResultPrintContext c;
    c.txtTransNo = txtTransNo->text();
    c.txtTransNum = txtTransNum->text();
    c.txtHospNo = txtHospNo->text();
    c.txtAdmNo = txtAdmNo->text();
    c.txtSname = txtSname->text();
    c.txtFname = txtFname->text();
    c.txtMname = txtMname->text();
    c.txtAge = txtAge->text();
    c.txtTest = txtTest->text();
    c.txtRoomNo = txtRoomNo->text();
    c.txtAddress = txtAddress->text();
    c.txtTelNum = txtTelNum->text();
    c.txtFileNo = txtFileNo->text();
    c.txtControlNum = txtControlNum->text();
    c.txtTransDate = txtTransDate->text();
    c.txtNumcase = txtNumcase->text();
    c.txtDoctor = txtDoctor->text();
    c.txtRadio = txtRadio->text();
    c.txtRadio2 = txtRadio2->text();
    c.txtRadio3 = txtRadio3->text();
    c.txtRadio4 = txtRadio4->text();
    c.txtRadioID = txtRadioID->text();
    c.txtRadioID2 = txtRadioID2->text();
    c.txtRadioID3 = txtRadioID3->text();
    c.txtRadioID4 = txtRadioID4->text();
    c.txtRadTechID = txtRadTechID->text();
    // False covers the second button as well as no choice at all.
    c.male = optSex[0]->isChecked();
    c.dtpExamDate = examDate();
    c.propRevenueID = propRevenueID;
    c.propGType = propGType;
    c.propRequestnum = propRequestnum;
    c.PropHospNum = PropHospNum;
    c.PropRequestStatus = PropRequestStatus;
    c.VerifyByID = VerifyByID;
    c.CivilStatusID = CivilStatusID;
    c.ResultEquipment = ResultEquipment;
    c.BirthDate = BirthDate;
    c.RequestDate = RequestDate;
    c.TranscribedByID = TranscribedByID;
    c.SelectedVersion = SelectedVersion;
    // Unlike the copied texts, this hands on the editor's own document. It still holds the
    // backticks that printedBody() turns back, and it shows later typing.
    c.body = txtInterpretation->document();
    return c;
}

// Hands over the whole set of boxes together with the site's print settings, which are fetched
// anew on each call, instead of assigning one named box as BuildPatientBlock does.
void frmResultEntry::BuildHeaderBlock(const QString &revenueId, bool forPrint)
{
    printing::assignHeader(*printBoxes, printing::PrintSite::current(), revenueId, forPrint);
}

// Looks the name up by the request and hospital numbers shown in the window, so LoadRequest must
// have filled both fields first. Age, birth date, sex and physician print as the caller passes
// them.
void frmResultEntry::BuildPatientBlock(const QString &, const QString &age, const QString &birthDate,
                                       const QString &sex, const QString &physician)
{
    // The block prints the name the request lines hold, not the one composed by its caller.
    const printing::PatientNames names = printing::patientNames(core::db(), txtTransNo->text(), txtHospNo->text());
    printBoxes->assign(ResultPrintBoxes::RichTextBox9, printing::patientBlock(names, age, birthDate, sex, physician));
}

void frmResultEntry::BuildRequestBlock(const QString &hospNum, const QString &accession, const QString &room,
                                       const QString &patientType, const QString &revenueId, const QString &requested,
                                       const QString &procedure, const QString &finalized, const QString &nucMedNumber,
                                       bool forPrint)
{
    // The braces fill the argument by position. Most of the values are strings, so two that change
    // places would still compile and would print under each other's captions.
    printBoxes->assign(ResultPrintBoxes::RichTextBox10,
                       printing::requestBlock({hospNum, accession, room, patientType, revenueId, requested, procedure,
                                               finalized, nucMedNumber, forPrint}));
}

void frmResultEntry::BuildEndOfReportBlock(const QString &resultDate)
{
    printBoxes->assign(ResultPrintBoxes::RichTextBox3, printing::endOfReportBlock(resultDate));
}

// The department comes from the window and not from the caller, so propRevenueID must be set
// before a signature is built.
void frmResultEntry::BuildSignatureBlock(const QString &name, const QString &second, const QString &title)
{
    printBoxes->assign(ResultPrintBoxes::RichTextBox4, printing::signatureBlock(name, second, title, propRevenueID));
}

// Writes to a box of its own, so the second signature can stand beside the first without replacing
// it.
void frmResultEntry::BuildSignatureBlock2(const QString &name, const QString &second, const QString &title)
{
    printBoxes->assign(ResultPrintBoxes::RichTextBox5, printing::signatureBlock2(name, second, title, propRevenueID));
}

void frmResultEntry::BuildDisclaimerBlock()
{
    printBoxes->assign(ResultPrintBoxes::RichTextBox6, printing::disclaimerBlock());
}

void frmResultEntry::BuildDraftNoticeBlock(const QString &resultDate)
{
    printBoxes->assign(ResultPrintBoxes::RichTextBox7, printing::draftNoticeBlock(resultDate));
}

void frmResultEntry::BuildFooterBlock(const QString &printDate)
{
    printing::assignFooter(*printBoxes, printing::PrintSite::current(), printDate);
}

void frmResultEntry::Header_Logo1()
{
    // The logo is optional and depends on the site code. The box is assigned either way, with an
    // empty string for a site that has none.
    const auto logo = printing::firstLogo(core::state().hospital.SiteCode);
    printBoxes->assign(ResultPrintBoxes::RichTextBox11, logo ? printing::logoBlock(*logo) : QString());
}

void frmResultEntry::Header_Logo2()
{
    const auto logo = printing::secondLogo(core::state().hospital.SiteCode);
    printBoxes->assign(ResultPrintBoxes::RichTextBox12, logo ? printing::logoBlock(*logo) : QString());
}

// The editor's text as every output shows it: what the radiologist typed, each backtick the
// editor holds for a typed apostrophe turned back, in the format it was typed in.
static void readPrinted(const RichTextBox &editor, QTextDocument &into)
{
    // Writing the document out as RTF and reading it back gives a separate copy with its
    // formatting, so the replacements below never touch what the user is editing.
    rtf::read(rtf::write(*editor.document()), into);
    QTextCursor at(&into);
    // Each find starts at the cursor and returns the match as a selection, which insertText
    // replaces. The cursor then stands behind the new apostrophe, so the search moves forward
    // until find returns a null cursor. Replacing in place keeps the formatting around each match,
    // which setting the whole text again would lose.
    while (!(at = into.find(QStringLiteral("`"), at)).isNull())
        at.insertText(QStringLiteral("'"));
}

// Builds a new document on each call and gives it to the caller, who may change it without
// affecting the editor.
std::unique_ptr<QTextDocument> frmResultEntry::printedBody() const
{
    auto body = std::make_unique<QTextDocument>();
    readPrinted(*txtInterpretation, *body);
    return body;
}

QString frmResultEntry::typedRtf() const
{
    return rtf::write(*printedBody());
}

// Plain text has no formatting to keep, so a simple character replacement does here what
// readPrinted does with a cursor.
QString frmResultEntry::typedText() const
{
    return txtInterpretation->Text().replace(QLatin1Char('`'), QLatin1Char('\''));
}

// A composition of the window's request, blocks and text, which the print paths then rebuild and
// print: what they find no row for prints as the window holds it.
static void composeFrom(const frmResultEntry &w, const ResultPrintBoxes &boxes, const RichTextBox &editor,
                        printing::ResultComposition &c)
{
    c.propRequestnum = w.propRequestnum;
    c.propRevenueID = w.propRevenueID;
    c.propGType = w.propGType;
    c.PropHospNum = w.PropHospNum;
    c.PropRequestStatus = w.PropRequestStatus;
    // Last is included. The composition gets its own copy of each box, so a block rebuilt for
    // printing does not change the window's boxes.
    for (int box = ResultPrintBoxes::First; box <= ResultPrintBoxes::Last; ++box)
        c.boxes.assign(ResultPrintBoxes::Box(box), boxes.rtf(ResultPrintBoxes::Box(box)));
    readPrinted(editor, c.body);
}

// The composition is built anew for each call and so takes in the latest typing; it lives only
// until printing returns. The printing:: prefix is needed, because the bare name would find this
// method instead of the free function.
bool frmResultEntry::PrintResult(const QString &request, const QString &hospNum, const QString &user)
{
    printing::ResultComposition c;
    composeFrom(*this, *printBoxes, *txtInterpretation, c);
    return printing::PrintResult(c, request, hospNum, user);
}

// Prepares the composition just as PrintResult does and differs in the print path it takes, to
// which forPrint is passed on unchanged.
bool frmResultEntry::PrintResultSP(const QString &request, const QString &hospNum, const QString &user, bool forPrint)
{
    printing::ResultComposition c;
    composeFrom(*this, *printBoxes, *txtInterpretation, c);
    return printing::PrintResultSP(c, request, hospNum, user, forPrint);
}
