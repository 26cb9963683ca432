#include "reports/frmReport.h"

#include "core/AuditLog.h"
#include "core/ResultRelease.h"
#include "core/State.h"
#include "core/WardRequests.h"
#include "core/clsFunction.h"
#include "masters/frmCathLabCon.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/report/ExcelExport.h"
#include "platform/report/PreviewWidget.h"
#include "platform/report/PrintOutput.h"
#include "platform/report/ProgressDialog.h"
#include "platform/report/Report.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Sizes of the window's design, in twips (15 to a pixel).
constexpr int pixels(int twips)
{
    return twips / 15;
}

const QString PrintResult = QStringLiteral("PRINTRESULT");
const QString ViewResultOnly = QStringLiteral("VIEWRESULTONLY");

} // namespace

frmReport::frmReport(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    connectSignals();
}

frmReport::~frmReport() = default;

void frmReport::buildUi()
{
    setWindowTitle(QStringLiteral("Report Window"));

    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setFixedSize(pixels(1530), pixels(1080));
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrint->setFixedSize(pixels(1530), pixels(1080));
    // The two hidden buttons share one place: an opener shows at most one of them.
    cmdExport = new QPushButton(QStringLiteral("Export to Excel"), this);
    cmdExport->setFixedSize(pixels(1530), pixels(1080));
    cmdExport->setVisible(false);
    cmdCathAddCon = new QPushButton(QStringLiteral("Add Consignment"), this);
    cmdCathAddCon->setFixedSize(pixels(2505), pixels(1095));
    cmdCathAddCon->setVisible(false);
    crvReport = new report::PreviewWidget(this);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdClose);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdExport);
    buttons->addWidget(cmdCathAddCon);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(crvReport, 1);
    // A page shows its whole width, as high as the screen lets it: the same size at each opening,
    // whatever the report.
    QSize size = sizeHint();
    if (const QScreen *where = screen()) {
        const QRect room = where->availableGeometry();
        size = size.boundedTo(QSize(room.width(), room.height() * 9 / 10));
    }
    resize(size);
}

void frmReport::connectSignals()
{
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmReport::cmdClose_Click);
    ui::connect(cmdPrint, &QPushButton::clicked, this, &frmReport::cmdPrint_Click);
    ui::connect(cmdExport, &QPushButton::clicked, this, &frmReport::cmdExport_Click);
    ui::connect(cmdCathAddCon, &QPushButton::clicked, this, &frmReport::cmdCathAddCon_Click);
}

void frmReport::setReportSource(std::shared_ptr<report::Report> source)
{
    m_source = std::move(source);
}

void frmReport::ViewReport()
{
    if (!m_source)
        throw std::runtime_error("The report window has no report to show.");
    // A long report can be stopped from its progress dialog (report::Error, Cancelled) while its
    // first page is laid out; the preview lays out the rest once that page is on the screen.
    report::ProgressDialog progress(this, windowTitle());
    crvReport->setRun(m_source->start(&core::db(), 1, &progress));
}

const report::Document *frmReport::document() const
{
    return crvReport->wholeDocument();
}

void frmReport::Form_Load()
{
    if (core::state().handover.ReportExcelExport) {
        cmdExport->setVisible(true);
        cmdExport->setEnabled(true);
    }
    if (TypeReport == ViewResultOnly) {
        cmdPrint->setEnabled(false);
        cmdPrint->setToolTip(QStringLiteral("Please notify IT department for result printing access."));
    }
}

void frmReport::cmdClose_Click()
{
    close();
}

void frmReport::cmdPrint_Click()
{
    if (core::state().hospital.SiteCode == QLatin1String("K9UT"))
        markNurseRequestPrinted();
    const report::Document *shown = document();
    if (!shown)
        return;
    // A result counts as released only once its print job was accepted: a cancelled print
    // leaves it unreleased and unaudited.
    const bool printed = report::printWithDialog(*shown, this, 1);
    if (printed && TypeReport == PrintResult)
        releaseResult();
}

void frmReport::releaseResult()
{
    releaseResult(RequestNum, HospNum, IdNum, REsultTable, UserID, Form);
}

void frmReport::releaseResult(const QString &requestNum, const QString &hospNum, const QString &idNum,
                              const QString &table, const QString &user, const QString &form)
{
    const audit::Actor actor = audit::reportWindow(user, form);
    const QString action = audit::releasedVerifiedResult(requestNum, hospNum, idNum);
    StoredProcs::SetResultReleased(requestNum, hospNum, table,
                                   [&](db::Connection &connection) { audit::write(connection, actor, action); });
}

void releasePrintedResult(const QString &requestNum, const QString &hospNum, const QString &idNum, const QString &gtype)
{
    const core::State &s = core::state();
    // The result's own department: a result window keeps its department while the program's
    // current one may have changed since it opened.
    const db::Recordset rs = core::db().query("SELECT resultTableName, Form FROM radiology.tbRadiologyRevenues "
                                              "WHERE Gtype = :gtype ORDER BY ListOrder LIMIT 1",
                                              {{":gtype", gtype.trimmed().toLongLong()}});
    const bool found = !gtype.trimmed().isEmpty() && !rs.empty() && !rs.text(0, "resultTableName").trimmed().isEmpty();
    frmReport::releaseResult(requestNum.trimmed(), hospNum.trimmed(), idNum,
                             found ? rs.text(0, "resultTableName") : s.department.CurrentResultTableName,
                             s.session.CurrentUser.employeecode,
                             found ? rs.text(0, "Form") : s.department.CurrentDepartmentForm);
}

// The ward-request window leaves the request number of the form it previews here, so that the
// form counts as printed from this window's Print.
void frmReport::markNurseRequestPrinted()
{
    QString &requestNum = core::state().handover.PrintRequestNum;
    if (!requestNum.isEmpty()) {
        wardrequests::markPrinted(core::db(), requestNum);
        core::SharedFunctions().NewLog_Update_LogFile(core::state().session.CurrentUser.employeecode, requestNum);
    }
    requestNum.clear();
}

void frmReport::cmdExport_Click()
{
    // The export is offered, not promised: whatever goes wrong, including a cancelled choice
    // of file, passes without a message.
    errors::ignoringFailure(QStringLiteral("Export to Excel"), [this] {
        // Made at the first export, not with the window: a file dialog reads the folder and
        // loads its icons, which every preview would wait for.
        if (!dlgOpen) {
            dlgOpen = new QFileDialog(this);
            dlgOpen->setOption(QFileDialog::DontUseNativeDialog);
        }
        dlgOpen->setAcceptMode(QFileDialog::AcceptSave);
        dlgOpen->setFileMode(QFileDialog::AnyFile);
        dlgOpen->setNameFilter(QStringLiteral("Microsof Excel (*.xls)"));
        if (dlgOpen->exec() != QDialog::Accepted || dlgOpen->selectedFiles().isEmpty())
            return;
        const std::shared_ptr<report::Report> current = core::state().handover.CurrentReport;
        if (!current)
            return;
        report::ProgressDialog progress(this, windowTitle());
        report::writeExcel(current->run(core::db(), &progress), dlgOpen->selectedFiles().constFirst());
    });
}

void frmReport::cmdCathAddCon_Click()
{
    ui::showModal(ui::form<frmCathLabCon>());
}

void frmReport::done(int result)
{
    if (isVisible())
        Form_Unload();
    QDialog::done(result);
}

void frmReport::Form_Unload()
{
    ui::guarded(this, [] {
        core::SharedFunctions().Update_LogFile(core::state().session.UserEmployeeCode,
                                               QStringLiteral("Exit Verification of Result; "));
        core::state().handover.ReportExcelExport = false;
    });
}
