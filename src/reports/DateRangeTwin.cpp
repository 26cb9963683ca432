/*
 * Runs a small modal window that turns two typed dates and one filter into a report preview. The
 * constructor builds the controls and notes their state; Form_Load goes back to that state,
 * applies the colours, fills in the current month and lets the derived window load its filter. OK
 * looks up ReportCode in the list given at construction, tests the template and previews it with
 * the parameters that entry computes. Closing goes through done, which logs the exit and clears
 * the company flag.
 */
#include "reports/DateRangeTwin.h"

#include "core/State.h"
#include "core/WorkstationClock.h"
#include "platform/errors/ErrorReport.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "reports/ReportLauncher.h"
#include "reports/ReportWindowParts.h"
#include "security/ColorScheme.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>


namespace {

using reports::place;
using reports::px;
using reports::typedDate;

// Serves both the boxes and the report parameters. The capitals matter: in a Qt date format MM is
// the month, while mm is minutes.
const QString DateForm = QStringLiteral("MM/dd/yyyy");

void showError(const std::exception &e)
{
    ui::msgBox(errors::logged(QStringLiteral("Report date range"), e), ui::Ok);
}

} // namespace

frmDateRangeTwin::frmDateRangeTwin(const QString &title, std::vector<reports::TwinReport> reports, QWidget *parent)
    : QDialog(parent)
    , m_reports(std::move(reports))
{
    setWindowTitle(title);
    Shape2 = new QFrame(this);
    Shape2->setAutoFillBackground(true);
    Label6 = new QLabel(QStringLiteral("Date Range Filter"), Shape2);
    Picture1 = new QFrame(this);
    Picture1->setFrameShape(QFrame::StyledPanel);
    Label1[0] = new QLabel(QStringLiteral("Beginning Date:"), Picture1);
    Label1[1] = new QLabel(QStringLiteral("Ending Date:"), Picture1);
    mskRange1 = new QLineEdit(Picture1);
    mskRange2 = new QLineEdit(Picture1);
    for (QLineEdit *box : {mskRange1, mskRange2}) {
        // Each 9 takes a digit, and the blank after the semicolon is what an unfilled position
        // shows.
        box->setInputMask(QStringLiteral("99/99/9999; "));
        box->installEventFilter(this);
    }
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    // Push buttons in a QDialog are auto-default, so Enter could press one; here Enter moves
    // between the date boxes instead.
    cmdOk->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    setFixedSize(px(5895), px(3120));
    place(Shape2, 0, 0, 5895, 465);
    place(Label6, 210, 90, 4000, 285);
    place(Picture1, 285, 585, 5325, 1065);
    place(Label1[0], 120, 150, 2000, 255);
    place(mskRange1, 3720, 120, 1215, 315);
    place(Label1[1], 120, 600, 2000, 255);
    place(mskRange2, 3720, 570, 1215, 315);
    place(cmdOk, 2880, 2400, 1335, 495);
    place(cmdCancel, 4275, 2400, 1335, 495);
    security::ColorScheme::paintBand(Shape2, QColor(128, 128, 128));
    security::ColorScheme::paintText(Label6, Qt::white);

    ui::connect(cmdOk, &QPushButton::clicked, this, &frmDateRangeTwin::cmdOk_Click);
    ui::connect(cmdCancel, &QPushButton::clicked, this, &frmDateRangeTwin::cmdCancel_Click);
    // Comes last, so that the noted state holds the finished layout and colours.
    m_built.capture(*this);
}

void frmDateRangeTwin::Form_Load()
{
    // Must come before the colours and dates, which it would otherwise undo on a second opening.
    m_built.restore();
    if (const auto scheme = security::ColorScheme::load(core::state().setup)) {
        scheme->applyBack({this});
        scheme->applyBand({Shape2});
        scheme->applyOther({Label6});
    }
    const QDate today = core::workstationToday();
    // On 17 February 2024 this adds 1 - 17 = -16 days and gives 1 February; a month later less one
    // day is 29 February, so month lengths and leap years need no table.
    const QDate first = today.addDays(1 - today.day());
    mskRange1->setText(first.toString(DateForm));
    mskRange2->setText(first.addMonths(1).addDays(-1).toString(DateForm));
    loadFilter();
}

bool frmDateRangeTwin::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::KeyPress && (watched == mskRange1 || watched == mskRange2)) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter acts like Tab; returning true keeps the key from the box and the dialog.
            focusNextChild();
            return true;
        }
    } else if (e->type() == QEvent::FocusOut && watched == mskRange1) {
        // A message box or a menu taking the focus is not the user leaving the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(e)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !mskRange1_Validate())
            mskRange1->setFocus();
    }
    return QDialog::eventFilter(watched, e);
}

bool frmDateRangeTwin::mskRange1_Validate()
{
    return reports::dateBoxValid(*mskRange1);
}

const reports::TwinReport *frmDateRangeTwin::reportOf(const QString &code) const
{
    // Only the wanted code is upper-cased, so the codes in the list must be written in upper case.
    // The first match wins, and the pointer stays valid as long as m_reports is unchanged.
    const QString upper = code.toUpper();
    for (const reports::TwinReport &r : m_reports)
        if (upper == QLatin1String(r.code))
            return &r;
    return nullptr;
}

void frmDateRangeTwin::cmdOk_Click()
{
    try {
        const QDate begin = typedDate(*mskRange1);
        const QDate end = typedDate(*mskRange2);
        // Equal dates pass, giving a report of one day.
        if (begin > end) {
            ui::msgBox(QStringLiteral("The ending date must be equal or greater than ending date."),
                       ui::Ok | ui::Exclamation);
            return;
        }
        setCursor(Qt::WaitCursor);
        // Puts the cursor back on every way out of the block. When something throws, it is
        // destroyed before the catch runs, so the error box already has the normal cursor.
        const struct Restore
        {
            QWidget *w;
            ~Restore() { w->unsetCursor(); }
        } restore{this};
        const reports::TwinReport *report = reportOf(ReportCode);
        if (!report)
            return;
        const QString path = ModFunc::AppPath() + QStringLiteral("\\Reports\\") + QLatin1String(report->file);
        if (!ModFunc::TemplateInReports(path)) {
            ModFunc::TellMissingTemplate(path);
            return;
        }
        const reports::TwinInputs in{begin.toString(DateForm), end.toString(DateForm), filterText()};
        ModFunc::PreviewReport(QStringLiteral("RADIOLOGY"), path, QLatin1String(report->title), false,
                               report->parameters(in));
    } catch (const std::exception &e) {
        showError(e);
    }
}

void frmDateRangeTwin::cmdCancel_Click()
{
    ui::unload(*this);
}

void frmDateRangeTwin::done(int result)
{
    // A failure while unloading is shown but not passed on, so the dialog still closes.
    try {
        Form_Unload();
    } catch (const std::exception &e) {
        showError(e);
    }
    QDialog::done(result);
}

void frmDateRangeTwin::Form_Unload()
{
    reports::logDateRangeExit();
    enableSearchingByCompany = false;
}
