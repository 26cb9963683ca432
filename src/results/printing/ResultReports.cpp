/*
 * Opens the two result reports and builds the value list of the printed copy. Both openings take
 * the same path: settle the report's kind from the verification and the user, check that the
 * template exists, open it on the report sink with its parameters, then show it with the user's
 * direct-printing choice. The opened report lives in the shared state as CurrentReport, so a
 * failure between opening and showing has to clear it. Failures end in a message box here and do
 * not reach the caller.
 */
#include "results/printing/ResultReports.h"

#include "core/DoctorLookups.h"
#include "core/PatientLookups.h"
#include "core/ResultState.h"
#include "core/SessionDoctor.h"
#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/report/Error.h"
#include "platform/rtf/StoredForm.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/MessageBox.h"
#include "reports/ReportLauncher.h"
#include "requests/shared/RequestPrinting.h"
#include "results/printing/ResultPrintContext.h"

#include <QDate>
#include <stdexcept>

namespace printing {

namespace {

const QString Radiology = QStringLiteral("RADIOLOGY");
const QString InvalidSubreport = QStringLiteral("Invalid subreport name.");

// The comma is written whatever the name holds, so a reader who may be missing goes through
// furtherReader instead.
QString readerText(const QString &name, const QString &code)
{
    return name.trimmed() + QStringLiteral(", ") + ModFunc::GetDoctorTitle(code);
}

QString furtherReader(const QString &name, const QString &code)
{
    return name.isEmpty() ? QString() : readerText(name, code);
}

// The request's date "MM/dd/yyyy", with or without a time; a text that is no date is written as
// it stands.
QString requestDate(const QString &text)
{
    // Only the first ten characters are parsed, so "03/15/2024 08:30:00" gives "03/15/2024".
    const QDate date = QDate::fromString(text.trimmed().left(10), QStringLiteral("MM/dd/yyyy"));
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : text;
}

// Writes the launcher's failure to the diagnostic log, the template and the place in it with it,
// and gives back what the user reads: a report fault alone ("Invalid subreport name."), without
// the template's place, so the launcher can tell which sub-report is missing in its own words.
QString told(const std::exception &e)
{
    // Logged before the type is looked at, so the log has the full detail even when the user reads
    // only the short description. OpenResultReport compares the returned text with
    // InvalidSubreport, so the description must come back unaltered.
    const QString logged = errors::logged(QStringLiteral("Result report"), e);
    if (const auto *fault = dynamic_cast<const report::Error *>(&e))
        return fault->description();
    return logged;
}

// The user's direct-printing settings: whether to print at once, and how many copies. A copy
// count that is no whole number fails as the old conversion did.
struct PrintChoice
{
    bool direct = false;
    qint16 copies = 1;
};

PrintChoice printChoice()
{
    const QString app = QLatin1String(SettingsApplication), section = QLatin1String(SettingsSection);
    PrintChoice choice;
    // Only the exact text "1" turns direct printing on; a missing setting or any other text leaves
    // it off.
    choice.direct = settings::GetSetting(app, section, QLatin1String(DirectPrintingKey), QStringLiteral("0"))
                    == QLatin1String("1");
    bool whole = false;
    choice.copies = settings::GetSetting(app, section, QLatin1String(PrintCopiesKey), QStringLiteral("1"))
                        .trimmed()
                        .toShort(&whole);
    // toShort also refuses a number outside the 16-bit range, so "40000" fails just as "two" does.
    // The callers read the choice after opening the report, and must therefore drop the report
    // when this throws.
    if (!whole)
        throw std::runtime_error("Type mismatch");
    return choice;
}

// The doctor identity of the logged-in user, refreshed, then the kind and title of the report.
ReportKind currentKind(const ResultPrintContext &c, const ResultReportSettings &settings)
{
    // Cleared first, so that a doctor identity left from an earlier lookup cannot decide the kind
    // for this user. The session's UserDoctorID is read only after the lookup below.
    StoredProcs::ClearDoctorUser();
    QString user = settings.employeeCode;
    StoredProcs::GetDoctorOfUser(user);
    return resultReportKind(StoredProcs::IsResultVerified(c.txtTransNo, c.propGType),
                            !core::state().session.UserDoctorID.isEmpty(), settings.rightPrintResult);
}

// Expects the report to be open on the sink already; this hands over only how to show it and which
// request and patient it belongs to.
void show(const ResultPrintContext &c, const ReportKind &kind, const PrintChoice &choice)
{
    ReportSink::Showing showing;
    showing.title = kind.title;
    showing.printDirect = choice.direct;
    showing.copies = choice.copies;
    showing.typeReport = kind.kind;
    showing.unused = c.propGType;
    showing.requestNum = c.txtTransNo;
    showing.hospNum = c.txtHospNo;
    showing.idNum = c.txtAdmNo;
    reportSink().showReport(showing);
}

QString templatePath(const char *file)
{
    return ModFunc::AppPath() + QStringLiteral("\\Reports\\") + QLatin1String(file);
}

} // namespace

QString requestingDoctorText(const QString &doctor)
{
    // A blank name gives an empty text, so the title never stands alone on the page.
    return doctor.trimmed().isEmpty() ? QString() : doctor + QStringLiteral(", M.D.");
}

QVariantList printCopyValues(const ResultPrintContext &c, const QString &resultRtf, const CopyOptions &options)
{
    // For this one site code the first reader's place holds the specialization instead of the name
    // and title.
    const QString first = options.siteCode == QLatin1String("QOVA") ? ModFunc::GetDoctorSpecialization(c.txtRadioID)
                                                                      : readerText(c.txtRadio, c.txtRadioID);
    // Decides below whether the first reader's code goes into the list; for an unverified result
    // that place stays empty but is still there.
    const bool verified = StoredProcs::IsResultVerified(c.txtTransNo.trimmed(), c.propGType);
    // The values carry no names, only their position, so one added or removed in the middle shifts
    // all that follow. The address is cut to 60 characters before its conversion, so the limit
    // counts typed characters and cannot cut through the converted form.
    QVariantList values{
        c.txtSname.trimmed() + QStringLiteral(", ") + c.txtFname.trimmed() + QLatin1Char(' ') + c.txtMname.trimmed(),
        c.txtHospNo.trimmed(),
        requestingDoctorText(c.txtDoctor),
        c.txtTest.trimmed(),
        ModFunc::GetCivilStatusName(c.CivilStatusID),
        c.txtAge,
        c.male ? QStringLiteral("MALE") : QStringLiteral("FEMALE"),
        c.txtAdmNo,
        c.txtTransNo,
        c.txtRoomNo,
        c.dtpExamDate.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss")),
        rtf::toStored(resultRtf),
        first,
        rtf::toStored(c.txtAddress.left(60)),
        c.txtTelNum.trimmed(),
        c.txtFileNo,
        c.txtControlNum,
        options.user,
        furtherReader(c.txtRadio2, c.txtRadioID2),
        QStringLiteral("Remarks"),
        options.version,
        verified ? c.txtRadioID.trimmed() : QString(),
        furtherReader(c.txtRadio3, c.txtRadioID3),
        furtherReader(c.txtRadio4, c.txtRadioID4),
        c.propRevenueID,
        requestDate(c.RequestDate),
        c.ResultEquipment,
        QStringLiteral("0|0|0|0|0|0|0"),
    };
    // Goes last, as the 29th value, so the 28 before it keep their positions with or without it.
    if (options.withCaseNumber)
        values << c.txtNumcase;
    return values;
}

ReportKind resultReportKind(bool verified, bool doctor, bool mayPrintResults)
{
    // Verification comes before any right: an unverified result gets the empty kind even for a
    // doctor. A verified one opened by a user who is no doctor and lacks the print right gets
    // VIEWRESULTONLY.
    if (!verified)
        return {};
    if (doctor || mayPrintResults)
        return {QStringLiteral("PRINTRESULT"), QStringLiteral("Patient's Examination Result Viewing and Printing")};
    return {QStringLiteral("VIEWRESULTONLY"), QStringLiteral("--[Patient's Examination Result Viewing Only]--")};
}

void openResultPage(const QString &path, const QVariantList &values, const ResultSignatures &signatures)
{
    ReportSink &sink = reportSink();
    // The main report has to be opened before its signature sub-reports, which are added to it one
    // by one.
    sink.open(path, Radiology, values);
    try {
        if (signatures.physician)
            sink.openSubreport(QStringLiteral("Signature.rpt"), QStringLiteral("Build_file"), {signatures.readerID.trimmed()});
        if (signatures.tech)
            sink.openSubreport(QStringLiteral("TechSignature.rpt"), QStringLiteral("Build_file"),
                               {signatures.techID.trimmed()});
    } catch (...) {
        // A missing signature template fails after the main report is open. Without this reset the
        // half-prepared report would stay in the shared state; the exception goes on so that the
        // caller can tell the user.
        core::state().handover.CurrentReport.reset();
        throw;
    }
}

void OpenResultReport(const ResultPrintContext &c, const ResultReportSettings &settings, bool printAtOnce)
{
    const QString errorTitle = QString::fromLatin1(errors::ErrorTitle);
    try {
        const ReportKind kind = currentKind(c, settings);
        const QString path = templatePath("RadioResult.rpt");
        // Only the template in reports/ counts here, though the launcher would open a
        // customised one of the same name in its place.
        if (!ModFunc::TemplateInReports(path)) {
            ui::msgBox(QStringLiteral("The file ") + path + QStringLiteral(" does not exists. Please contact IT department."),
                       ui::Ok | ui::Critical, errorTitle);
            return;
        }
        // The parameters go by position, the first one left empty; the signatures are looked up by
        // the codes of the first reader and the technologist.
        openResultPage(path,
                       {QString(), settings.hospitalName, settings.hospitalAddress, settings.reportUser, c.txtAdmNo,
                        c.BirthDate},
                       {settings.physicianSignature, settings.techSignature, c.txtRadioID, c.txtRadTechID});
        try {
            PrintChoice choice = printChoice();
            // The caller can only add direct printing: with printAtOnce false, the user's own
            // setting still prints at once if it is on.
            choice.direct = choice.direct || printAtOnce;
            show(c, kind, choice);
        } catch (...) {
            // Nothing is shown: the opened report goes with the failure.
            core::state().handover.CurrentReport.reset();
            throw;
        }
    } catch (const std::exception &e) {
        QString text = told(e);
        if (text == InvalidSubreport)
            text += settings.physicianSignature ? QStringLiteral(" Physician signature.") : QStringLiteral(" Tech signature.");
        ui::msgBox(text, ui::Ok | ui::Critical, errorTitle);
    }
}

void OpenFormattedResultReport(const ResultPrintContext &c, const ResultReportSettings &settings)
{
    try {
        const ReportKind kind = currentKind(c, settings);
        const QString path = templatePath("RadioResult_Formatted.rpt");
        // Checked before anything is opened, so leaving here needs no clean-up.
        if (!ModFunc::TemplateInReports(path)) {
            ui::msgBox(QStringLiteral("The file ") + path + QStringLiteral(" does not exists. Please inform Technical Support."),
                       ui::Ok | ui::Critical);
            return;
        }
        const QString initials = GetUserFullName(core::db(), c.TranscribedByID, false, settings.initials);
        // Opened, not printed: the launcher then previews it or prints the configured copies, so
        // a preview prints nothing and a direct print comes out once.
        reportSink().open(path, Radiology,
                          {c.txtTransNo, c.propRevenueID, c.SelectedVersion, QString(), settings.hospitalName,
                           settings.hospitalAddress, initials, c.txtAdmNo, c.propRevenueID});
        try {
            // The copy count is read inside this try because a bad setting throws while the report
            // is already open.
            show(c, kind, printChoice());
        } catch (...) {
            core::state().handover.CurrentReport.reset();
            throw;
        }
    } catch (const std::exception &e) {
        ui::msgBox(told(e), ui::Ok);
    }
}

// With fullName false the answer is the given initials, but the lookup still runs for a code that
// is not empty, and its failure gives an empty text instead of the initials.
QString GetUserFullName(db::Connection &db, const QString &userCode, bool fullName, const QString &initials)
{
    try {
        QString name;
        if (!userCode.isEmpty()) {
            const db::Recordset rs = db.call(QStringLiteral("password.spPass_GetUserName"), {userCode});
            // A code without a row stands in for the name; otherwise the parts are joined as
            // "Last, First Middle".
            name = rs.empty() ? userCode
                              : rs.text(0, "LastName") + QStringLiteral(", ") + rs.text(0, "FirstName") + QLatin1Char(' ')
                                    + rs.text(0, "MiddleName");
        }
        return fullName ? name : initials;
    } catch (const std::exception &e) {
        // The failure stops here, so OpenFormattedResultReport carries on and opens its report
        // with empty initials.
        ui::msgBox(errors::logged(QStringLiteral("Result report"), e), ui::Ok);
        return {};
    }
}

} // namespace printing
