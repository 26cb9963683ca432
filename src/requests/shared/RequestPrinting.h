#pragma once
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

// The documents the request windows print under the number of what they just wrote (a charge
// slip, or an assessment after Send for Payment): the request form and the new-format charge
// slip, and the cost-center charge slip filled by parameter names. The in-patient and
// out-patient windows print the same templates; how they differ is data (RequestFormVariant).
namespace printing {

// Where the documents go: the report launcher in the program, a recorder in tests.
class ReportSink
{
public:
    virtual ~ReportSink() = default;
    // Opens a template with its values by position; the next sub-report and show act on it.
    virtual void open(const QString &path, const QString &database, const QVariantList &params) = 0;
    virtual void openSubreport(const QString &name, const QString &database, const QVariantList &params) = 0;
    // Prints the opened template at once (one copy) or shows it in the report window.
    virtual void show(const QString &title, bool printDirect) = 0;
    // Shows or prints the opened template as the launcher's ShowReport does: the report window
    // in the mode `typeReport` with the keys of the result it shows, or `copies` printed at once.
    struct Showing
    {
        QString title;
        bool printDirect = false;
        qint16 copies = 1;
        QString typeReport, unused, requestNum, hospNum, idNum;
    };
    virtual void showReport(const Showing &showing) { show(showing.title, showing.printDirect); }
    // Opens and shows a template in the report window in one step.
    virtual void preview(const QString &path, const QString &title, const QVariantList &params) = 0;
    // Opens a template from reports/ only, sets its parameters by name (matched in upper case)
    // and prints it at once or shows it in a new report window under `caption`.
    virtual void showByName(const QString &path, const std::vector<std::pair<QString, QVariant>> &named,
                            const QString &caption, bool printDirect) = 0;
};

// The program's sink unless a test set another; returns the one it replaces.
ReportSink &reportSink();
ReportSink *setReportSink(ReportSink *sink);

struct RequestFormVariant
{
    bool chargeSlipFirst = false;
    // The request form's condition besides RightPrintRequestForm: a ward request or
    // SetupAdmRequestForm (in-patient), or SetupOPDRequestForm and a revenue code other than
    // "MD" (out-patient).
    bool outPatientCondition = false;
    // Previews through PreviewReport with titles of their own ("CHARGESLIP", "REQUESTFORM") and
    // no photograph; nothing is previewed for "MD".
    bool titledPreviews = false;
    bool logged = false;          // "Click Print Request Form from Communication; "
    bool needsRight = true;       // the request form also asks RightPrintRequestForm
    bool skipsMD = true;          // nothing of the revenue code "MD" besides the slip (previewed: nothing)
    bool upperCaseUser = false;   // the request form names the user in capitals

    static const RequestFormVariant &inPatient();
    static const RequestFormVariant &outPatient();
    // The charge-account window's: the out-patient's order and previews, under SetupOPDRequestForm
    // alone, whatever the revenue code.
    static const RequestFormVariant &chargeAccount();
};

struct PrintedRequest
{
    QString number;               // charge-slip or assessment number
    QString patientNumber;        // admission or out-patient number, as the box holds it
    QString hospNo;
    bool wardRequest = false;
};

// The request form (when its condition holds) and the new-format charge slip, in the variant's
// order, printed at once with SetupAutoPrintForms or else previewed.
void PrintRequestForm(const RequestFormVariant &variant, const PrintedRequest &request);

// The new-format charge slip alone (a separate slip of reader's fees), printed at once with
// SetupAutoPrintForms or else previewed under its own title, whatever the revenue code.
void PrintNewFormatSlip(const PrintedRequest &request);

// The cost-center slip's values by name.
struct CostCenterSlip
{
    QString number;
    QString lastName, firstName, middleName;
    QString company;
    QString patientNumber;        // "ADMNO"
    QString hospNo, roomNo, doctor, age;
    QString nurse;                // the requesting nurse's name
    bool wardRequest = false;
    bool withKeys = false;        // the in-patient slip adds "@REFNUM", "@IDNUM" and "@REVENUEID"
    QDateTime chargeDate;
    QString title;                // empty: the department's name and " COST CENTER SLIP"
};

// The requesting nurse's name "LAST, FIRST MIDDLE" from the password master, or `employeeID`
// as given when it is empty or not found.
QString nurseName(const QString &employeeID);
// The account text of an admission or visit, else the trimmed hospital number.
QString slipCompany(const QString &patientNumber, const QString &hospNo);
// The named parameters of the cost-center slip, in the template's names.
std::vector<std::pair<QString, QVariant>> costCenterParameters(const CostCenterSlip &slip);
void PrintChargeSlip(const CostCenterSlip &slip);

// The consultation form of a saved request ("RadioConsultation_Version2.rpt"), printed at once
// with SetupAutoPrintForms or else shown.
void PrintConsultationForm(const QString &number, const QString &hospNo);

} // namespace printing
