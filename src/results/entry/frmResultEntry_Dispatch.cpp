// The result window's printing: Preview (which Draft & Print and Verify & Print run after their
// save), the print of a stored version, and the two result templates.
#include "results/entry/frmResultEntry.h"

#include "core/AuditLog.h"
#include "core/State.h"
#include "platform/components/Components.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/Windows.h"
#include "reports/ReportLauncher.h"
#include "results/entry/ResultSave.h"
#include "results/printing/PrintCopy.h"
#include "results/printing/ResultPrintContext.h"
#include "results/printing/ResultReports.h"
#include "results/printing/frmPreview.h"
#include "results/printing/modPrinting.h"

#include <QLineEdit>

namespace {

// The page margins of the preview, in twips.
constexpr double PreviewMargin = 1400;

// Print mode values of RisResultPrintMode.
enum PrintMode : qint16 { ReportTemplate = 0, BlocksAndReport = 1, StoredTemplate = 2, PagePreview = 3, SiteTemplate = 4 };

} // namespace

// Prints what the window shows, or a stored version of it. Both print commands gather the window's
// values, replace the user's print copy and then open a report, except where the department uses
// formatted results: that report opens at once and no copy is written. Preview also reads its copy
// back to fill the text blocks, and RisResultPrintMode decides how they are used. The report
// settings are built afresh at each opening, so the session's AdminEmployeeCode must be right
// before a report is asked for.
printing::ResultReportSettings frmResultEntry::reportSettings() const
{
    const core::State &s = core::state();
    printing::ResultReportSettings settings;
    settings.hospitalName = s.hospital.HospitalName;
    settings.hospitalAddress = s.hospital.HospitalAddress;
    settings.employeeCode = s.session.CurrentUser.employeecode;
    settings.reportUser = department.setup.SetupLoginID ? s.session.AdminEmployeeCode : settings.employeeCode;
    settings.initials = s.session.CurrentUser.Initial;
    settings.rightPrintResult = s.rights.RightPrintResult;
    settings.physicianSignature = s.ris.RisPhysicianSignature;
    settings.techSignature = s.ris.RisTechSignature;
    return settings;
}

// Writes the user's copy of the admission in place of his earlier ones, with its audit record,
// in one transaction: a failure leaves his earlier copy and no record.
void frmResultEntry::writeUserCopy(const QString &user, const QVariantList &values, const QString &auditText)
{
    db::Connection &c = core::db();
    db::Transaction tx(c);
    results::writePrintCopy(c, user, txtAdmNo->text(), values);
    audit::write(c, {user, department.form}, auditText);
    tx.commit();
}

// Works in a fixed order: copy written, copy read back, blocks built, output chosen by mode. Modes
// 0 and 2 leave early, before the header, patient and signature blocks; modes 1 and 3 need those
// blocks and print at the end. An exception from the copy onwards is logged and shown here, so the
// caller is not told of it.
void frmResultEntry::cmdPrint1_Click()
{
    core::State &s = core::state();
    const QString user = s.session.CurrentUser.employeecode;
    VerifyByID.clear();
    // Set before any report opens, because reportSettings passes this code on as reportUser when
    // SetupLoginID is on.
    s.session.AdminEmployeeCode = user;
    if (department.setup.SetupResultFormatted) {
        OpenFormattedResultReport();
        return;
    }
    try {
        const printing::ResultPrintContext c = printContext();
        // The list is positional: places 0, 2 and 6 are read again below for the patient block, so
        // a change of order in printCopyValues must be followed there.
        const QVariantList values =
            printing::printCopyValues(c, typedRtf(),
                                      {user, s.hospital.SiteCode, s.ris.RisMSSClassification, QString()});
        writeUserCopy(user, values,
                      audit::saveAndPrintEditedResultWithAccession(c.txtTransNum, c.txtHospNo, c.txtAdmNo));

        // Read only after writeUserCopy has committed, and under the same user, so the blocks take
        // their dates and signatories from the stored row and not from the window.
        const std::optional<printing::PrintCopy> copy =
            printing::readCopy(core::db(), c.txtTransNo, c.txtHospNo.trimmed(), user);
        // When no row comes back, an empty copy lets the later blocks still be built, while the
        // three that follow here are left out.
        const printing::PrintCopy row = copy.value_or(printing::PrintCopy());
        if (copy) {
            BuildEndOfReportBlock(row.text(QStringLiteral("ResultDate")));
            BuildDraftNoticeBlock(row.text(QStringLiteral("ResultDate")));
            BuildRequestBlock(c.txtHospNo.trimmed(), c.txtTransNo, c.txtRoomNo, row.text(QStringLiteral("Transplant")),
                              propRevenueID, row.text(QStringLiteral("TransaDate")), row.text(QStringLiteral("ExDate")),
                              row.text(QStringLiteral("ResDate")), c.txtNumcase.trimmed(), false);
        }

        // The preview's request, patient and user fields are set before the mode is looked at, so
        // each mode finds them filled.
        frmPreview &preview = ui::form<frmPreview>();
        preview.txtReqNum->setText(c.txtTransNo);
        preview.txtHospNum->setText(c.txtHospNo.trimmed());
        preview.txtRevID->setText(propRevenueID);
        preview.txtgtpe->setText(propGType);
        preview.txtReqStat->setText(PropRequestStatus);
        preview.txtUserid->setText(user);
        preview.txtrevType->setText(propGType);

        const qint16 mode = s.ris.RisResultPrintMode;
        if (mode == ReportTemplate) {
            OpenResultReport();
            return;
        }
        if (mode == StoredTemplate) {
            PrintResultSP(c.txtTransNo, c.txtHospNo.trimmed(), user, false);
            return;
        }
        // Unlike the two modes above, this one does not return: after its report has been opened,
        // the blocks and the preview's title are still filled, and neither branch at the end
        // applies to it.
        if (mode == SiteTemplate) {
            TAVEMOClasses::clsTAVEMO &classes = components::required(components::globals().SharedClasses);
            classes.UseDefaultDatabase = true;
            QString path = ModFunc::AppPath() + QStringLiteral("\\Reports\\customised\\RadioResult.rpt");
            classes.OpenMainReport(path, QString(),
                                   {QString(), QStringLiteral("RADIOLOGY"), s.hospital.HospitalName,
                                    s.hospital.HospitalAddress, user, c.txtAdmNo, c.txtAge});
        }

        const QString patientName = values[0].toString();
        BuildHeaderBlock(propRevenueID, false);
        BuildPatientBlock(patientName, c.txtAge, row.text(QStringLiteral("BirthDate")), values[6].toString(),
                          values[2].toString());
        // Without an arrangement for these readers and this section, neither signature block is
        // built.
        if (const auto signatures = printing::arrangeSignatures(
                row.text(QStringLiteral("Radiologist")), row.text(QStringLiteral("Radiologist2")),
                row.text(QStringLiteral("Radiologist3")), row.text(QStringLiteral("Verifier")), propRevenueID)) {
            BuildSignatureBlock(signatures->name1, signatures->second1, signatures->title1);
            BuildSignatureBlock2(signatures->name2, signatures->second2, signatures->title2);
        }
        BuildDisclaimerBlock();
        BuildFooterBlock(row.text(QStringLiteral("dateToday")));
        preview.setWindowTitle(patientName);

        // Modes 0 and 2 have already returned, so only 1 and 3 open something here; the page
        // preview takes the same margin on all four sides.
        if (mode == BlocksAndReport)
            OpenResultReport();
        else if (mode == PagePreview)
            modPrinting::PreviewResultPages(PrintBoxes(), *printedBody(), PreviewMargin, PreviewMargin,
                                            PreviewMargin, PreviewMargin, propRevenueID, propRequestnum);
    } catch (const std::exception &e) {
        ui::msgBox(QStringLiteral("@Ref_cmdPrint1_only. ") + errors::logged(this, e), ui::Ok);
    }
}

// "Print Result" of the version panel: the user's copy rewritten with the chosen version, then
// the result template, which prints that version's text.
void frmResultEntry::cmdPrintVersion_Click()
{
    // Closing the versions list empties SelectedVersion, so this also stops a print after the list
    // was closed. It stands before VerifyByID is cleared, so a refusal changes nothing.
    if (SelectedVersion.isEmpty()) {
        ui::msgBox(QStringLiteral("No data selected."), ui::Ok | ui::Exclamation);
        return;
    }
    VerifyByID.clear();
    if (department.setup.SetupResultFormatted) {
        OpenFormattedResultReport();
        return;
    }
    try {
        const QString user = core::state().session.CurrentUser.employeecode;
        const printing::ResultPrintContext c = printContext();
        // The chosen version goes in the last place, where Preview passes an empty string; this is
        // what ties the copy to the version.
        const QVariantList values =
            printing::printCopyValues(c, typedRtf(), {user, QString(), false, SelectedVersion});
        // Must be committed before the report is opened; if it throws, the catch below reports it
        // and no report appears.
        writeUserCopy(user, values, audit::saveAndPrintEditedResult(c.txtHospNo, c.txtAdmNo));
        OpenResultReport();
    } catch (const std::exception &e) {
        ui::msgBox(QStringLiteral("@Ref_cmdPrintVersion. ") + errors::logged(this, e), ui::Ok);
    }
}

// Gathers the context again instead of taking the caller's, so that it is read after GetBirthDate
// has run.
void frmResultEntry::OpenResultReport()
{
    GetBirthDate();
    printing::OpenResultReport(printContext(), reportSettings());
}

void frmResultEntry::OpenFormattedResultReport()
{
    printing::OpenFormattedResultReport(printContext(), reportSettings());
}

QString frmResultEntry::GetUserFullName(const QString &userCode, bool fullName) const
{
    return printing::GetUserFullName(core::db(), userCode, fullName, core::state().session.CurrentUser.Initial);
}
