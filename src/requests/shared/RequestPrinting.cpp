/*
 * Prints a radiology request's papers: the request form, charge slips and the consultation form.
 * The printing functions build a report path and parameters from the request and core::state(),
 * then hand them to the current ReportSink, which is the launcher unless another was installed. On
 * the open and show route the order matters: open the report, add a subreport if wanted, then show
 * it. Previews and the slip with named parameters go to the sink in a single call.
 */
#include "requests/shared/RequestPrinting.h"

#include "reports/ReportLauncher.h"
#include "reports/frmReport.h"
#include "core/AccountLookups.h"
#include "core/SiteLines.h"
#include "core/State.h"
#include "core/clsFunction.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/ui/MessageBox.h"
#include "platform/report/Report.h"
#include "platform/ui/Windows.h"

namespace printing {

namespace {

const QString Database = QStringLiteral("RADIOLOGY");
const QString FormTitle = QStringLiteral("Radiology Request Form");

QString reportPath(const char *file)
{
    return ModFunc::AppPath() + QStringLiteral("\\Reports\\") + QLatin1String(file);
}

// Has no fields of its own: what must last from one call to the next is in the shared hand-over,
// so one report is to be opened and shown before the next is begun.
class LauncherSink final : public ReportSink
{
public:
    void open(const QString &path, const QString &database, const QVariantList &params) override
    {
        ModFunc::OpenReport(path, database, params);
    }
    void openSubreport(const QString &name, const QString &database, const QVariantList &params) override
    {
        // A subreport needs its main report open; without one the call does nothing.
        if (core::state().handover.ReportOpened)
            ModFunc::OpenSubreport(name, database, params);
    }
    void show(const QString &title, bool printDirect) override
    {
        // One copy, with the report type and the request and patient numbers blank; showReport
        // passes on its caller's values for these.
        ModFunc::ShowReport(false, title, printDirect ? 1 : 0, 1, QString(), QString(), QString(), QString(), QString());
    }
    void showReport(const Showing &s) override
    {
        ModFunc::ShowReport(false, s.title, s.printDirect ? 1 : 0, s.copies, s.typeReport, s.unused, s.requestNum,
                            s.hospNum, s.idNum);
    }
    void preview(const QString &path, const QString &title, const QVariantList &params) override
    {
        ModFunc::PreviewReport(Database, path, title, false, params);
    }
    void showByName(const QString &path, const std::vector<std::pair<QString, QVariant>> &named,
                    const QString &caption, bool printDirect) override
    {
        // The slip is opened from reports/ itself: a customised copy does not replace it.
        const QString file = ModFunc::ReportsFolderFile(path);
        if (!ModFunc::FileExists(file)) {
            // Names the file alone: section -1 is the part after the last backslash, so
            // "\Reports\ChargeSlip.rpt" is told as "ChargeSlip.rpt".
            ui::msgBox(path.section(QLatin1Char('\\'), -1) + QStringLiteral(" not exists. Please contact IT Department."),
                       ui::Ok | ui::Critical, QString::fromLatin1(errors::ErrorTitle));
            return;
        }
        // Shared, because the hand-over keeps the report after this function has returned.
        auto source = std::make_shared<report::Report>(report::Report::load(file));
        for (const QString &table : ModFunc::ReportTables(*source))
            ModFunc::SetReportTableLogOn(*source, table, Database);
        // The report's names are put in upper case but the keys are not, so a key must be given in
        // upper case to match: "HospNum" in the report takes the value of "HOSPNUM". A parameter
        // without a key is left as loaded, and a key the report lacks is ignored.
        for (int i = 0; i < source->parameterCount(); ++i) {
            const QString name = source->parameter(i).name.toUpper();
            for (const auto &[key, value] : named)
                if (key == name)
                    source->setParameter(i, value);
        }
        // Direct printing takes the same ShowReport route as open and show, so the hand-over is
        // filled in here first, with the report and the flag that one is open.
        if (printDirect) {
            core::HandOver &handover = core::state().handover;
            handover.CurrentReport = source;
            handover.ReportOpened = true;
            ModFunc::ShowReport(false, caption, 1, 1, QString(), QString(), QString(), QString(), QString());
            return;
        }
        frmReport &window = ui::newForm<frmReport>();
        window.setWindowTitle(caption);
        window.setReportSource(source);
        window.ViewReport();
        ui::showModal(window);
    }
};

// Not owned: whoever installs a sink keeps it alive until it is replaced. Null means the launcher.
ReportSink *installed = nullptr;

// One paper to print; params go by position, so their order is part of the report's interface.
struct Document
{
    const char *file;
    QString previewTitle;
    QVariantList params;
    bool photo = false;
};

Document newFormatSlip(const PrintedRequest &request)
{
    const core::State &s = core::state();
    // The slip takes the address before the name, the reverse of the form.
    return {"ChargeSlip_NewFormat.rpt", QStringLiteral("CHARGESLIP"),
            {request.number, request.patientNumber.trimmed(), s.department.CurrentRevenueID, s.hospital.HospitalAddress,
             s.hospital.HospitalName, s.session.CurrentUser.employeename, QStringLiteral("0")},
            false};
}

} // namespace

ReportSink &reportSink()
{
    static LauncherSink launcher;
    return installed ? *installed : launcher;
}

// Returns the sink installed before, so that a caller can put it back; null brings the launcher
// back.
ReportSink *setReportSink(ReportSink *sink)
{
    return std::exchange(installed, sink);
}

const RequestFormVariant &RequestFormVariant::inPatient()
{
    // The values go by field position, so reordering the fields of RequestFormVariant would change
    // what they switch without an error.
    static const RequestFormVariant v{false, false, false, true};
    return v;
}

const RequestFormVariant &RequestFormVariant::outPatient()
{
    // Fields not named here, needsRight and skipsMD among them, keep the defaults of their
    // declaration.
    static const RequestFormVariant v{.chargeSlipFirst = true, .outPatientCondition = true, .titledPreviews = true,
                                      .logged = false, .upperCaseUser = true};
    return v;
}

const RequestFormVariant &RequestFormVariant::chargeAccount()
{
    static const RequestFormVariant v{true, true, true, false, false, false};
    return v;
}

void PrintRequestForm(const RequestFormVariant &variant, const PrintedRequest &request)
{
    const core::State &s = core::state();
    const QString revenue = s.department.CurrentRevenueID;
    // With this set, an out-patient condition drops the form and the titled previews show nothing;
    // direct printing still sends the slip.
    const bool md = variant.skipsMD && revenue == QLatin1String("MD");
    // The right counts only where the variant asks for it. Without the out-patient condition a
    // ward request is enough: it gets its form even with SetupAdmRequestForm off.
    const bool formWanted = (s.rights.RightPrintRequestForm || !variant.needsRight)
                            && (variant.outPatientCondition ? s.setup.SetupOPDRequestForm && !md
                                                            : request.wardRequest || s.setup.SetupAdmRequestForm);
    const QString user = s.session.CurrentUser.employeename;
    const Document form{"RadioConsultationCharged.rpt", QStringLiteral("REQUESTFORM"),
                        {request.number, revenue, s.hospital.HospitalName, s.hospital.HospitalAddress,
                         s.hospital.HospitalExtraLine, variant.upperCaseUser ? user.toUpper() : user, request.hospNo,
                         QString()},
                        s.ris.RisPrintPatientPhoto};
    const Document slip = newFormatSlip(request);
    // Holds pointers to the two locals above, which outlive the loop.
    std::vector<const Document *> documents;
    if (formWanted)
        documents.push_back(&form);
    // The slip is always in the list: before the form or after it as the variant says, alone when
    // no form is wanted.
    documents.insert(variant.chargeSlipFirst ? documents.begin() : documents.end(), &slip);

    ReportSink &sink = reportSink();
    const bool direct = s.setup.SetupAutoPrintForms;
    for (const Document *d : documents) {
        // Titled previews apply only when forms are not printed automatically; every other case
        // goes through open and show, with direct telling show whether to print.
        if (variant.titledPreviews && !direct) {
            if (!md)
                sink.preview(reportPath(d->file), d->previewTitle, d->params);
            continue;
        }
        sink.open(reportPath(d->file), Database, d->params);
        // Has to stand between open and show, as it adds to the report just opened.
        if (d->photo)
            sink.openSubreport(QStringLiteral("PatientPhoto"), QStringLiteral("Patient_data"), {request.hospNo});
        sink.show(FormTitle, direct);
    }
    // Written once for each call, whether or not the form was among the papers.
    if (variant.logged)
        core::SharedFunctions().Update_LogFile(s.session.UserEmployeeCode,
                                               QStringLiteral("Click Print Request Form from Communication; "));
}

// Prints the slip alone, with no variant or right consulted: previewed unless forms print
// automatically.
void PrintNewFormatSlip(const PrintedRequest &request)
{
    const Document slip = newFormatSlip(request);
    ReportSink &sink = reportSink();
    const bool direct = core::state().setup.SetupAutoPrintForms;
    if (!direct) {
        sink.preview(reportPath(slip.file), slip.previewTitle, slip.params);
        return;
    }
    sink.open(reportPath(slip.file), Database, slip.params);
    sink.show(FormTitle, true);
}

// Gives "Last, First Middle" for a known employee. An empty or unknown ID comes back as it was, so
// the slip shows the code rather than a blank.
QString nurseName(const QString &employeeID)
{
    if (employeeID.isEmpty())
        return employeeID;
    const db::Recordset rs = core::db().query(
        "SELECT LastName, FirstName, MiddleName FROM password.tbPasswordMain WHERE EmployeeID = :id",
        {{":id", employeeID}});
    if (rs.empty())
        return employeeID;
    return rs.text(0, "LastName") + QStringLiteral(", ") + rs.text(0, "FirstName") + QLatin1Char(' ')
           + rs.text(0, "MiddleName");
}

// A blank account falls back to the trimmed hospital number; an account found is returned
// untrimmed.
QString slipCompany(const QString &patientNumber, const QString &hospNo)
{
    const QString account = StoredProcs::GetAccountDisplay(patientNumber);
    return account.trimmed().isEmpty() ? hospNo.trimmed() : account;
}

// The keys are in upper case because showByName compares them with upper-cased parameter names;
// their order does not matter. An empty title is made from the department: "Ultrasound" gives
// "ULTRASOUND COST CENTER SLIP".
std::vector<std::pair<QString, QVariant>> costCenterParameters(const CostCenterSlip &slip)
{
    const core::State &s = core::state();
    // Only USERID follows this choice; ISSUER stays the current user's name under either setting.
    const QString acting =
        s.setup.SetupLoginID ? s.session.AdminEmployeeCode : s.session.CurrentUser.employeecode;
    // The "TIN NO. " prefix is added only to a number that is set, so the label is never printed
    // alone.
    const QString &tin = core::siteLines().TaxNumber;
    std::vector<std::pair<QString, QVariant>> named{
        {"TITLE", slip.title.isEmpty() ? s.handover.DepartmentDisplayName.toUpper() + QStringLiteral(" COST CENTER SLIP")
                                       : slip.title},
        {"PATIENT", slip.lastName + QStringLiteral(", ") + slip.firstName + QLatin1Char(' ') + slip.middleName},
        {"COMPANY", slip.company},
        {"ADMNO", slip.patientNumber},
        {"ISSUER", s.session.CurrentUser.employeename},
        {"REMARKS", QString()},
        {"USERID", acting},
        {"CHARGEDATE", slip.chargeDate},
        {"HOSPITAL", s.hospital.HospitalName},
        {"HOSPITALTITLE", s.hospital.HospitalExtraLine},
        {"ADDRESS", s.hospital.HospitalAddress},
        {"TIN", tin.isEmpty() ? QString() : QStringLiteral("TIN NO. ") + tin},
        {"HOSPNUM", slip.hospNo},
        {"ROOMNUM", slip.roomNo},
        {"DOCTOR", slip.doctor},
        {"REQUESTINGNURSE", slip.nurse},
        {"AGE", slip.age},
        {"COSTCENTERNUM", slip.number},
        {"REMARKSTITLE", slip.wardRequest ? QStringLiteral("Remarks") : QString()},
    };
    // Adds the request, patient and department keys for a report that takes them as parameters
    // beginning with "@".
    if (slip.withKeys)
        named.insert(named.end(), {{"@REFNUM", slip.number}, {"@IDNUM", slip.patientNumber},
                                   {"@REVENUEID", s.department.CurrentRevenueID}});
    return named;
}

// Goes through open and show even when not printing directly, unlike the new-format slip, which is
// previewed then.
void PrintConsultationForm(const QString &number, const QString &hospNo)
{
    const core::State &s = core::state();
    ReportSink &sink = reportSink();
    sink.open(reportPath("RadioConsultation_Version2.rpt"), Database,
              {number, s.department.CurrentRevenueID, s.hospital.HospitalName, s.hospital.HospitalAddress,
               s.hospital.HospitalExtraLine, s.session.CurrentUser.employeename, hospNo});
    sink.show(FormTitle, s.setup.SetupAutoPrintForms);
}

// The last argument is false whatever SetupAutoPrintForms says, so the launcher opens this slip in
// a window and returns once it is closed.
void PrintChargeSlip(const CostCenterSlip &slip)
{
    reportSink().showByName(reportPath("ChargeSlip.rpt"), costCenterParameters(slip),
                            QStringLiteral("Charge Slip ") + slip.number, false);
}

} // namespace printing
