#include "reports/DateRangeTwin.h"

#include "core/State.h"
#include "core/WorkstationClock.h"
#include "core/clsFunction.h"
#include "platform/errors/ErrorReport.h"
#include "platform/types/Convert.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextEntry.h"
#include "reports/ReportLauncher.h"
#include "reports/ReportWindowParts.h"
#include "security/ColorScheme.h"

#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using reports::place;
using reports::px;

const QString DateForm = QStringLiteral("MM/dd/yyyy");

QDate typedDate(const QLineEdit &box)
{
    const std::optional<QDateTime> date = rt::ToDate(box.displayText());
    if (!date)
        throw std::invalid_argument("Type mismatch");
    return date->date();
}

void showError(const std::exception &e)
{
    ui::msgBox(errors::description(e), ui::Ok);
}

} // namespace

DateRangeTwin::DateRangeTwin(const QString &title, std::vector<Report> reports, QWidget *parent)
    : QDialog(parent)
    , m_reports(std::move(reports))
{
    setWindowTitle(title);
    setFixedSize(px(4695), px(3150));
    Shape2 = new QFrame(this);
    place(Shape2, 0, 0, 4695, 465);
    security::ColorScheme::paintBand(Shape2, QColor(128, 128, 128));
    Label6 = new QLabel(QStringLiteral("Date Range Filter"), this);
    place(Label6, 180, 90, 4000, 285);
    security::ColorScheme::paintText(Label6, Qt::white);
    Picture1 = new QFrame(this);
    Picture1->setFrameShape(QFrame::StyledPanel);
    place(Picture1, 120, 600, 4455, 840);
    place(new QLabel(QStringLiteral("Beginning Date:"), Picture1), 120, 90, 1700, 285);
    place(new QLabel(QStringLiteral("Ending Date:"), Picture1), 120, 450, 1700, 285);
    mskRange1 = new QLineEdit(Picture1);
    mskRange2 = new QLineEdit(Picture1);
    place(mskRange1, 1920, 60, 1500, 315);
    place(mskRange2, 1920, 420, 1500, 315);
    for (QLineEdit *box : {mskRange1, mskRange2}) {
        box->setInputMask(QStringLiteral("99/99/9999; "));
        box->installEventFilter(this);
    }
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    place(cmdOk, 1800, 2460, 1335, 435);
    place(cmdCancel, 3240, 2460, 1335, 435);
    for (QPushButton *b : {cmdOk, cmdCancel})
        b->setAutoDefault(false);
    ui::connect(cmdOk, &QPushButton::clicked, this, &DateRangeTwin::cmdOk_Click);
    ui::connect(cmdCancel, &QPushButton::clicked, this, &DateRangeTwin::cmdCancel_Click);
}

void DateRangeTwin::Form_Load()
{
    if (const auto scheme = security::ColorScheme::load(core::state().setup)) {
        scheme->applyBack({this});
        scheme->applyBand({Shape2});
        scheme->applyOther({Label6});
    }
    const QDate today = core::workstationToday();
    const QDate first = today.addDays(1 - today.day());
    mskRange1->setText(first.toString(DateForm));
    mskRange2->setText(first.addMonths(1).addDays(-1).toString(DateForm));
    loadFilter();
}

bool DateRangeTwin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mskRange1 || watched == mskRange2) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                focusNextChild();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && watched == mskRange1) {
            // A message box or a menu taking the focus is not the user leaving the box.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !mskRange_Validate(*mskRange1))
                mskRange1->setFocus();
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool DateRangeTwin::mskRange_Validate(QLineEdit &box)
{
    if (rt::IsDate(box.displayText()))
        return true;
    ui::msgBox(QStringLiteral("Invalid date ") + box.displayText() + QLatin1Char('.'), ui::Ok | ui::Critical);
    return false;
}

void DateRangeTwin::cmdOk_Click()
{
    try {
        const QDate begin = typedDate(*mskRange1);
        const QDate end = typedDate(*mskRange2);
        if (begin > end) {
            ui::msgBox(QStringLiteral("The ending date must be equal or greater than ending date."),
                       ui::Ok | ui::Exclamation);
            return;
        }
        const ui::Hourglass hourglass;
        const QString code = ReportCode.toUpper();
        for (const Report &report : m_reports) {
            if (report.code != code)
                continue;
            const QString path = ModFunc::AppPath() + report.templatePath;
            if (!ModFunc::TemplateInReports(path)) {
                ModFunc::TellMissingTemplate(path);
                return;
            }
            ModFunc::PreviewReport(QStringLiteral("RADIOLOGY"), path, report.title, false,
                                   report.values(begin.toString(DateForm), end.toString(DateForm)));
            return;
        }
    } catch (const std::exception &e) {
        showError(e);
    }
}

void DateRangeTwin::cmdCancel_Click()
{
    ui::unload(*this);
}

void DateRangeTwin::done(int result)
{
    try {
        core::SharedFunctions().Update_LogFile(core::state().session.UserEmployeeCode,
                                               QStringLiteral("Exit Verification of Result; "));
    } catch (const std::exception &e) {
        showError(e);
    }
    enableSearchingByCompany = false;
    QDialog::done(result);
}
