#include "results/printing/ResultComposition.h"

#include "core/SiteLines.h"
#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/rtf/Reader.h"
#include "platform/rtf/StoredForm.h"
#include "results/printing/Mod_PrintView.h"
#include "results/printing/PrintCopy.h"
#include "results/printing/modPrinting.h"

#include <utility>

namespace printing {

namespace {

// The page margins of every printed result, in twips.
constexpr double Margin = 1400;

} // namespace

PrintSite PrintSite::current()
{
    const core::Hospital &h = core::state().hospital;
    const core::SiteLines &lines = core::siteLines();
    return {h.SiteCode,
            {h.HospitalName, h.HospitalAddress, lines.MainTelephones, lines.PetCtExtension, lines.NuclearExtension1,
             lines.NuclearExtension2},
            lines.DocumentControlCode};
}

void assignHeader(ResultPrintBoxes &boxes, const PrintSite &site, const QString &revenueId, bool forPrint)
{
    boxes.assign(ResultPrintBoxes::RichTextBox2, headerBlock(site.header, revenueId, forPrint));
}

void assignFooter(ResultPrintBoxes &boxes, const PrintSite &site, const QString &printDate)
{
    boxes.assign(ResultPrintBoxes::RichTextBox8, footerBlock(printDate, site.documentControlCode));
}

ResultComposition::ResultComposition(PrintSite site) : m_site(std::move(site))
{
    boxes.body = &body;
    const auto first = firstLogo(m_site.siteCode);
    boxes.assign(ResultPrintBoxes::RichTextBox11, first ? logoBlock(*first) : QString());
    const auto second = secondLogo(m_site.siteCode);
    boxes.assign(ResultPrintBoxes::RichTextBox12, second ? logoBlock(*second) : QString());
}

void ResultComposition::BuildHeaderBlock(const QString &revenueId, bool forPrint)
{
    assignHeader(boxes, m_site, revenueId, forPrint);
}

void ResultComposition::BuildPatientBlock(const QString &age, const QString &birthDate, const QString &sex,
                                          const QString &physician)
{
    const PatientNames names = patientNames(core::db(), txtTransNo, txtHospNo);
    boxes.assign(ResultPrintBoxes::RichTextBox9, patientBlock(names, age, birthDate, sex, physician));
}

void ResultComposition::BuildRequestBlock(const RequestLines &lines)
{
    boxes.assign(ResultPrintBoxes::RichTextBox10, requestBlock(lines));
}

void ResultComposition::BuildEndOfReportBlock(const QString &resultDate)
{
    boxes.assign(ResultPrintBoxes::RichTextBox3, endOfReportBlock(resultDate));
}

void ResultComposition::BuildSignatureBlocks(const QString &radiologist, const QString &radiologist2,
                                             const QString &radiologist3, const QString &verifier)
{
    const auto s = arrangeSignatures(radiologist, radiologist2, radiologist3, verifier, propRevenueID);
    if (!s)
        return;
    boxes.assign(ResultPrintBoxes::RichTextBox4, signatureBlock(s->name1, s->second1, s->title1, propRevenueID));
    boxes.assign(ResultPrintBoxes::RichTextBox5, signatureBlock2(s->name2, s->second2, s->title2, propRevenueID));
}

void ResultComposition::BuildDisclaimerBlock()
{
    boxes.assign(ResultPrintBoxes::RichTextBox6, disclaimerBlock());
}

void ResultComposition::BuildDraftNoticeBlock(const QString &resultDate)
{
    boxes.assign(ResultPrintBoxes::RichTextBox7, draftNoticeBlock(resultDate));
}

void ResultComposition::BuildFooterBlock(const QString &printDate)
{
    assignFooter(boxes, m_site, printDate);
}

void ComposeFromCopy(ResultComposition &c, const QString &request, const QString &hospNum, const QString &user,
                     bool forPrint)
{
    const std::optional<PrintCopy> copy = readCopy(core::db(), request, hospNum, user);
    c.BuildHeaderBlock(c.propRevenueID, forPrint);
    c.txtTransNo = request;
    c.txtHospNo = hospNum;
    QString radiologist, radiologist2, radiologist3, verifier, printDate;
    if (copy) {
        const auto text = [&](const char *column) { return copy->text(QString::fromLatin1(column)); };
        radiologist = text("Radiologist");
        radiologist2 = text("Radiologist2");
        radiologist3 = text("Radiologist3");
        verifier = text("Verifier");
        printDate = text("dateToday");
        c.BuildEndOfReportBlock(text("ResultDate"));
        c.BuildPatientBlock(text("Age"), text("BirthDate"), text("Sex"), text("Doctor"));
        c.BuildRequestBlock({hospNum, request, text("RoomNo"), text("Transplant"), text("RevenueID"), text("TransaDate"),
                             text("ExDate"), text("ResDate"), text("numCase"), forPrint});
        c.BuildDraftNoticeBlock(text("ResultDate"));
        rtf::read(text("Interpretation"), c.body);
    }
    c.BuildSignatureBlocks(radiologist, radiologist2, radiologist3, verifier);
    c.BuildDisclaimerBlock();
    c.BuildFooterBlock(printDate);
}

bool PrintResult(ResultComposition &c, const QString &request, const QString &hospNum, const QString &user)
{
    ComposeFromCopy(c, request, hospNum, user, true);
    return Mod_PrintView::PrintResultPages(c.boxes, c.body, Margin, Margin, Margin, Margin, c.propRevenueID,
                                           c.propRequestnum, c.PropHospNum);
}

bool ComposeFromTemplate(ResultComposition &c, const QString &request, const QString &hospNum, const QString &user,
                         bool forPrint)
{
    const db::Recordset rs = core::db().call(QStringLiteral("radiology.spRadio_PrintResultTemplate"),
                                             {request, hospNum, user, forPrint ? QStringLiteral("True")
                                                                               : QStringLiteral("False")});
    if (rs.empty())
        return false;
    static const std::pair<const char *, ResultPrintBoxes::Box> columns[] = {
        {"Header", ResultPrintBoxes::RichTextBox2},  {"Footer1", ResultPrintBoxes::RichTextBox3},
        {"Footer2", ResultPrintBoxes::RichTextBox4}, {"Footer3", ResultPrintBoxes::RichTextBox5},
        {"Footer4", ResultPrintBoxes::RichTextBox6}, {"Footer5", ResultPrintBoxes::RichTextBox7},
        {"Footer6", ResultPrintBoxes::RichTextBox8}, {"Header2", ResultPrintBoxes::RichTextBox9},
        {"Header3", ResultPrintBoxes::RichTextBox10}};
    for (const auto &[column, box] : columns)
        c.boxes.assign(box, rtf::fromStored(rs.text(0, QString::fromLatin1(column))));
    rtf::read(rtf::fromStored(rs.text(0, "Interpretation")), c.body);
    return true;
}

bool PrintResultSP(ResultComposition &c, const QString &request, const QString &hospNum, const QString &user,
                   bool forPrint)
{
    ComposeFromTemplate(c, request, hospNum, user, forPrint);
    if (forPrint)
        return Mod_PrintView::PrintResultPages(c.boxes, c.body, Margin, Margin, Margin, Margin, c.propRevenueID,
                                               c.propRequestnum, c.PropHospNum);
    return modPrinting::PreviewResultPages(c.boxes, c.body, Margin, Margin, Margin, Margin, c.propRevenueID,
                                           c.propRequestnum);
}

} // namespace printing
