/*
 * Asks for one date, or for two at one site, and runs the report whose code stands in the shared
 * hand-over state. Form_Load resets the layout and then adapts it to the site and the code.
 * cmdOk_Click looks the code up in a table of Show methods and falls back to the census. A Show
 * method gives runOn a function that makes a plan from the checked inputs. run then carries the
 * plan out: the stored procedure first, if there is one, then the template.
 */
#include "reports/frmDaily.h"

#include "core/ServerClock.h"
#include "core/State.h"
#include "core/WorkstationClock.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/report/Report.h"
#include "platform/types/TypedDates.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextEntry.h"
#include "platform/ui/WindowCaption.h"
#include "reports/DateRangeDispatch.h"
#include "reports/ReportLauncher.h"
#include "reports/ReportWindowParts.h"
#include "reports/frmReport.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

using reports::moveTop;
using reports::place;
using reports::px;

// Two, two and four digits, so that the text set from code fills the input mask exactly: 3 May
// 2024 is "05/03/2024".
const QString DateForm = QStringLiteral("MM/dd/yyyy");
// The site whose census runs over a period, both date boxes shown.
const QString PeriodSite = QStringLiteral("WOBE");

// The account letter of each account option.
const std::array<const char *, 3> AccountLetters{"A", "B", "C"};

} // namespace

frmDaily::frmDaily(QWidget *parent)
    : QDialog(parent)
{
    // Must come first, because designLayout places the widgets that buildUi creates.
    buildUi();
    designLayout();
}

void frmDaily::buildUi()
{
    setWindowTitle(QString());
    Label6 = new QLabel(QStringLiteral("Date Range Filter"), this);
    ui::setHeading(*this, *Label6);

    Picture1 = new QFrame(this);
    Label1[0] = new QLabel(QStringLiteral("Enter Date (mm/dd/yyyy)"), Picture1);
    Label1[1] = new QLabel(QStringLiteral("End Date (mm/dd/yyyy)"), Picture1);
    mskRange1 = new QLineEdit(Picture1);
    mskRange2 = new QLineEdit(Picture1);
    // The character after the semicolon stands for blanks, so an empty box displays two slashes
    // among spaces, and displayText passes that to the date parser.
    for (QLineEdit *box : {mskRange1, mskRange2})
        box->setInputMask(QStringLiteral("99/99/9999; "));

    Picture3 = new QFrame(this);
    chkSection = new QCheckBox(QStringLiteral("Group by Exam Section"), Picture3);
    Picture2 = new QFrame(this);
    chkGroup = new QCheckBox(QStringLiteral("By Station/Doctor"), Picture2);

    pctPatientType = new QFrame(this);
    pctPatientType->setFrameShape(QFrame::Box);
    pctPatientType->setAutoFillBackground(true);
    Label30 = new QLabel(QStringLiteral("Account Options"), pctPatientType);
    // The order must match AccountLetters, since the index links them: HMO is "A", PDAF "B",
    // Corporate Accounts "C".
    const char *accounts[] = {"HMO", "PDAF", "Corporate Accounts"};
    for (size_t i = 0; i < optPatientType.size(); ++i)
        optPatientType[i] = new QRadioButton(QLatin1String(accounts[i]), pctPatientType);
    Image2 = new QToolButton(pctPatientType);
    Image2->setText(QStringLiteral("X"));
    Image2->setToolTip(QStringLiteral("Close"));

    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdOk->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    ui::connect(cmdOk, &QPushButton::clicked, this, &frmDaily::cmdOk_Click);
    ui::connect(cmdCancel, &QPushButton::clicked, this, &frmDaily::cmdCancel_Click);
    ui::connect(Image2, &QToolButton::clicked, this, &frmDaily::Image2_Click);
    // clicked comes from the user and not from setChecked, so clearing the options in
    // Form_Activate runs no report.
    for (size_t i = 0; i < optPatientType.size(); ++i)
        ui::connect(optPatientType[i], &QRadioButton::clicked, this, [this, i] { optPatientType_Click(int(i)); });
}

// The layout of every site but WOBE; Form_Load changes what the site and the code need.
void frmDaily::designLayout()
{
    setFixedSize(px(5400), px(3015));
    place(Label6, 210, 90, 4000, 285);
    place(Picture1, 270, 600, 4800, 495);
    place(Label1[0], 120, 120, 2600, 255);
    Label1[0]->setText(QStringLiteral("Enter Date (mm/dd/yyyy)"));
    place(mskRange1, 3000, 90, 1335, 315);
    place(Label1[1], 120, 480, 2600, 255);
    Label1[1]->setVisible(false);
    place(mskRange2, 3000, 450, 1335, 315);
    mskRange2->setVisible(false);
    place(Picture3, 270, 1320, 4800, 315);
    place(chkSection, 0, 0, 4800, 315);
    chkSection->setChecked(false);
    place(Picture2, 270, 1650, 4800, 315);
    place(chkGroup, 0, 0, 4800, 315);
    Picture2->setVisible(false);
    chkGroup->setChecked(false);

    place(pctPatientType, 270, 690, 4800, 1215);
    pctPatientType->setVisible(false);
    place(Label30, 120, 90, 3000, 255);
    place(Image2, 4380, 60, 300, 300);
    // The three options stand at 420, 675 and 930 twips.
    for (size_t i = 0; i < optPatientType.size(); ++i)
        place(optPatientType[i], 300, 420 + int(i) * 255, 3500, 255);

    place(cmdOk, 2280, 1980, 1335, 495);
    place(cmdCancel, 3720, 1980, 1335, 495);
}

void frmDaily::Form_Load()
{
    // Takes back what an earlier load changed for the site before the changes are made again.
    designLayout();
    const QDate today = core::workstationToday();
    // Going back by the day number less one reaches the first: on 15 March, 14 days back is 1
    // March.
    const QDate first = today.addDays(1 - today.day());
    // One month on and one day back gives the last day of the month whatever its length: 1 March,
    // 1 April, 31 March.
    mskRange2->setText(first.addMonths(1).addDays(-1).toString(DateForm));
    // A one-day report starts from the server's day; the period site replaces this below with the
    // first of the month.
    mskRange1->setText(StoredProcs::GetServerDateTime().date().toString(DateForm));

    pctPatientType->move(px(270), px(690));

    const QString &code = core::state().handover.DailyReportCode;
    // Grouping by section is offered for the two census codes only.
    Picture3->setVisible(code == QLatin1String("OUT") || code == QLatin1String("IN"));

    if (core::state().hospital.SiteCode != PeriodSite)
        return;
    Label1[0]->setText(QStringLiteral("Start Date (mm/dd/yyyy)"));
    mskRange1->setText(first.toString(DateForm));
    Label1[1]->setVisible(true);
    mskRange2->setVisible(true);
    // The second date box ends at 765 twips inside the panel, so the panel grows from 495 to 855
    // to show it. The rows below move down by 390, for example from 1320 to 1710.
    Picture1->resize(Picture1->width(), px(855));
    setFixedHeight(px(3300));
    moveTop(Picture3, 1710);
    moveTop(Picture2, 2040);
    moveTop(cmdOk, 2370);
    moveTop(cmdCancel, 2370);
}

bool frmDaily::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate)
        ui::guarded(this, [this] { Form_Activate(); });
    return QDialog::event(e);
}

// Cleared each time, so that the same account option runs its report again after one closed.
void frmDaily::Form_Activate()
{
    for (QRadioButton *o : optPatientType) {
        // Qt keeps the checked button of an exclusive group checked, so exclusivity is lifted
        // while the option is cleared.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

void frmDaily::cmdOk_Click()
{
    const QString code = core::state().handover.DailyReportCode;
    using Builder = void (frmDaily::*)();
    // Codes are compared whole and with their letter case, so "DAILYDISCHARGE" and
    // "DAILYDISCHARGEPF" do not clash and the order of the rows is free.
    static const std::pair<const char *, Builder> builders[] = {
        {"XRAY-FILM", &frmDaily::ShowFilmConsumptionReport},
        {"XRAY-WASTE", &frmDaily::ShowFilmWastageReport},
        {"DIPS-REPORT", &frmDaily::ShowDIPSReport},
        {"24HOURS", &frmDaily::Show24HourReport},
        {"DAILYPROFFEES", &frmDaily::ShowDailyProfFees},
        {"DAILYDISCHARGEPF", &frmDaily::ShowDischargePFMonitor},
        {"DAILYDISCHARGE", &frmDaily::ShowDailyDischargeList},
        {"DISCHARGENOTICE", &frmDaily::ShowDischargeNotices},
    };
    // This report also needs an account, so OK just opens the panel over the dates. The report
    // runs from optPatientType_Click, which reads the date at that moment.
    if (code == QLatin1String("DailySummaryPatientType")) {
        pctPatientType->setVisible(true);
        pctPatientType->raise();
        return;
    }
    for (const auto &[name, builder] : builders)
        if (code == QLatin1String(name)) {
            (this->*builder)();
            return;
        }
    // Whatever the table does not name is run as a census: "IN" for inpatients, other codes for
    // outpatients.
    const QString censusType = code == QLatin1String("IN") ? reports::InPatientCensus : reports::OutPatientCensus;
    if (core::state().hospital.SiteCode == PeriodSite)
        ShowMonthlyCensus(censusType);
    else
        ShowDailyCensus(censusType);
}

void frmDaily::cmdCancel_Click()
{
    ui::unload(*this);
}

void frmDaily::optPatientType_Click(int index)
{
    // at() throws on an index outside the three letters; the connected buttons send 0 to 2.
    ShowDailySummaryPerPatientType(QLatin1String(AccountLetters.at(size_t(index))));
}

void frmDaily::Image2_Click()
{
    pctPatientType->setVisible(false);
}

// Starts from the shared state and lays the window's own values over it, both as dates and as the
// text shown.
std::optional<reports::DateRangeInputs> frmDaily::inputs(bool bothDates)
{
    reports::DateRangeInputs in = reports::DateRangeInputs::fromState();
    for (QLineEdit *box : {mskRange1, mskRange2}) {
        // The second box is hidden in a one-day layout, so its text is not judged and the end date
        // stays as fromState gave it.
        if (box == mskRange2 && !bothDates)
            break;
        const std::optional<QDate> date = typed::date(box->displayText());
        if (!date) {
            ui::msgBox(QStringLiteral("Invalid date ") + box->displayText() + QLatin1Char('.'), ui::Ok | ui::Critical);
            // Brings the user back to the refused box; the empty result keeps runOn from making a
            // plan.
            box->setFocus();
            return std::nullopt;
        }
        (box == mskRange1 ? in.begin : in.end) = *date;
        (box == mskRange1 ? in.beginText : in.endText) = box->displayText();
    }
    in.groupBySection = chkSection->isChecked();
    return in;
}

// Asked before anything else, so also when the template turns out to be missing.
bool frmDaily::askIncludeRequests()
{
    // The second button, No, is the default, and an answer other than Yes leaves the requests out.
    return ui::msgBox(QStringLiteral("Do you want to include patients exam requests?"),
                      ui::YesNo | ui::Exclamation | ui::DefaultButton2)
           == ui::Answer::Yes;
}

void frmDaily::ShowFilmConsumptionReport()
{
    // With false, only the first date box is read and checked.
    runOn(false, reports::filmConsumptionReport);
}

void frmDaily::ShowFilmWastageReport()
{
    runOn(false, reports::filmWastageReport);
}

void frmDaily::ShowDIPSReport()
{
    runOn(false, reports::dipsReport);
}

void frmDaily::Show24HourReport()
{
    runOn(false, reports::twentyFourHourReport);
}

void frmDaily::ShowDailySummaryPerPatientType(const QString &account)
{
    // Capturing by reference holds because runOn calls the function before it returns and does not
    // keep it.
    runOn(false, [&account](const reports::DateRangeInputs &in) { return reports::dailySummaryPerPatientType(in, account); });
}

void frmDaily::ShowDailyProfFees()
{
    // runOn calls this only after the date was accepted, so an invalid date is refused without the
    // question.
    runOn(false, [this](const reports::DateRangeInputs &in) { return reports::dailyProfFeesReport(in, askIncludeRequests()); });
}

void frmDaily::ShowDischargePFMonitor()
{
    runOn(false, [this](const reports::DateRangeInputs &in) {
        return reports::dischargePFMonitorReport(in, askIncludeRequests());
    });
}

void frmDaily::ShowDailyDischargeList()
{
    runOn(false, reports::dailyDischargeListReport);
}

void frmDaily::ShowDischargeNotices()
{
    runOn(false, reports::dischargeNoticesReport);
}

void frmDaily::ShowDailyCensus(const QString &censusType)
{
    runOn(false, [this, &censusType](const reports::DateRangeInputs &in) {
        return reports::dailyCensusReport(in, censusType, chkGroup->isChecked());
    });
}

void frmDaily::ShowMonthlyCensus(const QString &censusType)
{
    // With true, both boxes must hold dates before the plan is made.
    runOn(true, [this, &censusType](const reports::DateRangeInputs &in) {
        return reports::monthlyCensusReport(in, censusType, chkGroup->isChecked());
    });
}

// The plan made from the dates, when the boxes the report reads hold dates.
void frmDaily::runOn(bool bothDates, const std::function<reports::DailyReport(const reports::DateRangeInputs &)> &plan)
{
    if (const auto in = inputs(bothDates))
        run(plan(*in));
}

// Prepares the rows, tests the template and launches it; any failure is shown by its
// description and the window stays open. What ran before a missing template stays done.
void frmDaily::run(const reports::DailyReport &report)
{
    try {
        // A plan without this step goes straight to its template. The busy cursor's scope ends
        // with the procedure, before a report window opens.
        if (report.prepare) {
            ui::Hourglass busy;
            core::db().call(report.prepare->procedure,
                            db::Arguments(std::vector<QVariant>(report.prepare->arguments.begin(),
                                                                report.prepare->arguments.end())));
        }
        // A named launch returns here, so it passes neither the path building nor the template
        // test below.
        if (report.launch.kind == reports::LaunchKind::Named) {
            showNamed(report.named);
            return;
        }
        const QString path = reports::reportPath(report.launch.templateName);
        // The test stops only plans that ask for a message; for the others a missing template is
        // left to launch.
        if (report.launch.whenMissing == reports::WhenMissing::Message && !ModFunc::TemplateInReports(path)) {
            ModFunc::TellMissingTemplate(path);
            return;
        }
        // The plan is already complete, so a builder name handed back by launch is ignored in this
        // window.
        reports::launch(report.launch, path, [](const QString &) {});
    } catch (const std::exception &e) {
        ui::msgBox(errors::logged(this, e), ui::Ok | ui::Critical);
    }
}

// Opened from reports/ itself and shown modally over the window.
void frmDaily::showNamed(const reports::NamedLaunch &launch)
{
    // A failure to open the template is thrown through here to the catch in run, which shows it.
    ui::showModal(reports::namedReportWindow(launch));
}
