/*
 * Shows a menu of radiology report buttons and hands the chosen report's code to the window that
 * asks for its dates. The constructor builds the controls of both sites once and wires the clicks;
 * Form_Load then sizes the window so that the panel of the current site comes into view. The daily
 * summary passes its code through the shared program state, while the other reports write theirs
 * straight into the date-range window. In both cases the code has to be in place before that
 * window is shown.
 */
#include "reports/frmMammoRep.h"

#include "core/State.h"
#include "platform/ui/Guard.h"
#include "reports/frmDaily.h"
#include "reports/frmDateRange.h"
#include "reports/ReportWindowParts.h"

#include <QFont>
#include <QPushButton>
#include <QTabWidget>

namespace {

using reports::px;

// Sizes and positions are in the design's units and go through px() before Qt sees them. Both
// panels start far to the right of ClientWidth (9210 and 9870 against 5175), so at the plain size
// the window's edge cuts them off and neither has to be hidden.
constexpr int ClientWidth = 5175;
constexpr int ClientHeight = 3450;
constexpr int TabWidth = 3765;
constexpr int TabHeight = 2895;
constexpr int TolakLeft = 9870, TolakTop = 3000;
constexpr int KeldosLeft = 9210, KeldosTop = 210;
// The space kept round a site's panel when the window is widened for it.
constexpr int Margin = 120;

// The button belongs to its parent, so callers may ignore the returned pointer. In the main grid
// the columns lie 1650 apart, a width of 1545 and a gap of 105; a caller that starts lower passes
// a smaller height to keep the row's bottom edge, as 150 + 1005 and 120 + 1035 both give 1155.
QPushButton *reportButton(const char *caption, QWidget *parent, int left, int top, int height = 1035)
{
    auto *button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setFont(QFont(QStringLiteral("Arial")));
    button->setGeometry(px(left), px(top), px(1545), px(height));
    return button;
}

// A free function that uses nothing of the menu, which lets cmdAudit_Click call it after the menu
// has been unloaded.
void openDateRange(const QString &code)
{
    frmDateRange &range = ui::form<frmDateRange>();
    range.ReportCode = code;
    ui::showModal(range);
}

} // namespace

frmMammoRep::frmMammoRep(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    connectSignals();
}

void frmMammoRep::buildUi()
{
    setWindowTitle(QStringLiteral("  Radiologic Reports"));
    setFixedSize(px(ClientWidth), px(ClientHeight));

    cmdQOVADailySummary = reportButton("Daily Summary", this, 180, 120);
    cmdPCensus = reportButton("Patient Census", this, 1830, 120);
    Command15 = reportButton("Pending Reader Report", this, 3480, 150, 1005);
    Command16 = reportButton("Statistical Report per User", this, 180, 1230);
    Command14 = reportButton("Statistical Report (Per Modality)", this, 1830, 1230);
    Command18 = reportButton("Results / Readings", this, 180, 2340);
    // Qt takes a single ampersand in a caption as a shortcut mark; the doubled one is drawn as one
    // "&".
    Command17 = reportButton("Statistical Report (Pay && Charity)", this, 1830, 2340);

    const auto tabs = [this](int left, int top) {
        auto *tab = new QTabWidget(this);
        tab->setGeometry(px(left), px(top), px(TabWidth), px(TabHeight));
        return tab;
    };
    SSTabTOLAK = tabs(TolakLeft, TolakTop);
    // The pages are created without a parent; addTab below hands them to the tab widget, which
    // then owns them and their buttons.
    auto *mammogram = new QWidget;
    cmdAudit = reportButton("Audit Report", mammogram, 270, 510);
    cmdIncome = reportButton("Income Report", mammogram, 1890, 510);
    cmdDiagnostic = reportButton("Diagnostic Report", mammogram, 270, 1620);
    cmdProfFee = reportButton("Professional Fee Report", mammogram, 1890, 1620);
    auto *general = new QWidget;
    Command4 = reportButton("Audit Report", general, 300, 480);
    Command4->setEnabled(false);
    mnuMonthlyIncome = reportButton("Income Report", general, 1920, 480);
    mnuMonthlyDiagnostic = reportButton("Diagnostic Report", general, 300, 1590);
    mnuReportProfessional = reportButton("Professional Fee Report", general, 1920, 1590);
    SSTabTOLAK->addTab(mammogram, QStringLiteral("Mammogram"));
    SSTabTOLAK->addTab(general, QStringLiteral("XR, US, CT"));
    SSTabTOLAK->setCurrentIndex(1);

    // The KELDOS panel's buttons have no report behind them.
    SSTabKELDOS = tabs(KeldosLeft, KeldosTop);
    auto *keldosGeneral = new QWidget;
    reportButton("24hrs Report", keldosGeneral, 300, 480)->setEnabled(false);
    reportButton("D.I.P.S. Report", keldosGeneral, 1920, 480);
    reportButton("Diagnostic Report", keldosGeneral, 300, 1590);
    reportButton("Professional Fee Report", keldosGeneral, 1920, 1590);
    auto *keldosMammogram = new QWidget;
    reportButton("Audit Report", keldosMammogram, 270, 510);
    reportButton("Income Report", keldosMammogram, 1890, 510);
    reportButton("Diagnostic Report", keldosMammogram, 270, 1620);
    reportButton("Professional Fee Report", keldosMammogram, 1890, 1620);
    SSTabKELDOS->addTab(keldosMammogram, QStringLiteral("Mammogram"));
    SSTabKELDOS->addTab(keldosGeneral, QStringLiteral("XR, US, CT"));
}

void frmMammoRep::connectSignals()
{
    ui::connect(cmdQOVADailySummary, &QPushButton::clicked, this, [] {
        core::state().handover.DailyReportCode = QStringLiteral("DailySummaryPatientType");
        ui::showModal(ui::form<frmDaily>());
    });
    // Codes are passed on exactly as spelled here, including their mixed case. The array ends with
    // this method, but the lambdas copy the pointers, and string literals live as long as the
    // program.
    const std::pair<QPushButton *, const char *> codes[] = {
        {cmdPCensus, "PATIENTCENSUS"},
        {Command15, "PENDINGRESULTS"},
        {Command16, "STATISTICALPERUSER"},
        {Command14, "STATISTICALMODALITY"},
        {Command18, "RESULTSCLASSIFICATION"},
        {Command17, "STATISTICALPAYCHARITY"},
        {cmdIncome, "INCOME_MAMMO"},
        {cmdDiagnostic, "MONTHLY_MAMMO"},
        {cmdProfFee, "pf_report_mammo"},
        {mnuMonthlyIncome, "INCOME_NEW"},
        {mnuMonthlyDiagnostic, "monthly"},
        {mnuReportProfessional, "pf_report"},
    };
    for (const auto &[button, code] : codes)
        ui::connect(button, &QPushButton::clicked, this, [code = code] { openDateRange(QString::fromLatin1(code)); });
    // Audit is kept out of the table because it closes the menu first; the buttons in the table
    // leave it open.
    ui::connect(cmdAudit, &QPushButton::clicked, this, &frmMammoRep::cmdAudit_Click);
}

// Both site panels stay where the design puts them, to the right of the seven buttons; the
// window grows to show the panel of its site.
void frmMammoRep::Form_Load()
{
    const QString &site = core::state().hospital.SiteCode;
    // The site code is compared exactly, case included. For TOLAK the window becomes 9870 + 3765 +
    // 120 = 13755 wide and 3000 + 2895 + 120 = 6015 high.
    if (site == QLatin1String("TOLAK")) {
        SSTabTOLAK->setVisible(true);
        setFixedSize(px(TolakLeft + TabWidth + Margin), px(TolakTop + TabHeight + Margin));
    } else if (site == QLatin1String("KELDOS")) {
        SSTabKELDOS->setVisible(true);
        // This panel ends at 210 + 2895 = 3105, within the normal height of 3450, so the window
        // grows in width alone.
        setFixedSize(px(KeldosLeft + TabWidth + Margin), px(ClientHeight));
    } else {
        // The plain size is set again so that a window widened by an earlier load does not stay
        // wide.
        setFixedSize(px(ClientWidth), px(ClientHeight));
    }
}

void frmMammoRep::cmdAudit_Click()
{
    ui::unload(*this);
    openDateRange(QStringLiteral("audit_mammo"));
}
