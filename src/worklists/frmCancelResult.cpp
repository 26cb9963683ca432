/*
 * Takes a request number from the box through a row of checks to one transaction that withdraws
 * the stored result and writes the audit record. The number is always paired with the current
 * department's revenue ID, both for the look-up of details and for the withdrawal. The detail
 * boxes are display only: the withdrawal reads the number box and the reason, never what the
 * look-up filled in. Each check that fails returns before the transaction opens and leaves the
 * window open with the input kept.
 */
#include "worklists/frmCancelResult.h"

#include "core/AuditLog.h"
#include "core/State.h"
#include "database/LineMoves.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "security/AdministratorCheck.h"
#include "security/ColorScheme.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The window shows the number box and its buttons; F12 makes it tall enough for the details.
constexpr int ShortHeightTwips = 2600;
constexpr int TallHeightTwips = 4900;
const QString CancelTitle = QStringLiteral("Radiology");

} // namespace

frmCancelResult::frmCancelResult(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCancelResult"));
    setWindowTitle(QStringLiteral("Requestnum Entry"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    txtRequestNum = new QLineEdit(this);
    txtRequestNum->setObjectName(QStringLiteral("txtRequestNum"));
    txtRequestNum->setToolTip(QStringLiteral("Press F12 to view details of the RequestNum"));
    top->addWidget(txtRequestNum, 1);
    cmdDelete = new QPushButton(QStringLiteral("Delete"), this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdCancel = new QPushButton(QStringLiteral("Exit"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // A QDialog lets Enter press an auto-default button. With that off, Enter in the number box
    // cannot start the deletion.
    for (QPushButton *b : {cmdDelete, cmdCancel}) {
        b->setAutoDefault(false);
        top->addWidget(b);
    }
    layout->addLayout(top);
    auto *reasonRow = new QFormLayout;
    txtCancelReason = new QTextEdit(this);
    txtCancelReason->setObjectName(QStringLiteral("txtCancelReason"));
    // The reason is stored as plain text, so formatting pasted with it is dropped on entry.
    txtCancelReason->setAcceptRichText(false);
    txtCancelReason->setTabChangesFocus(true);
    reasonRow->addRow(QStringLiteral("Cancel Reason:"), txtCancelReason);
    layout->addLayout(reasonRow);
    fraDetails = new QGroupBox(this);
    fraDetails->setObjectName(QStringLiteral("fraDetails"));
    auto *form = new QFormLayout(fraDetails);
    // The pointer is taken by reference, so the call fills the member itself, which the look-up
    // later writes to.
    const auto box = [&](QLineEdit *&edit, const char *name, const char *label) {
        edit = new QLineEdit(fraDetails);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(true);
        form->addRow(QLatin1String(label), edit);
    };
    box(txtRefnum, "txtRefnum", "Ref.Num.:");
    box(txtPatientname, "txtPatientname", "Name:");
    box(txtExam, "txtExam", "Exam:");
    box(txtTransdate, "txtTransdate", "Transdate:");
    layout->addWidget(fraDetails);
    layout->addStretch();

    // The filter sits on the number box alone, so F12 pressed in the reason box uncovers nothing.
    txtRequestNum->installEventFilter(this);
    // The details are of the number F12 looked up: another number typed shows none until F12.
    ui::connect(txtRequestNum, &QLineEdit::textEdited, this, [this] {
        for (QLineEdit *edit : {txtRefnum, txtPatientname, txtExam, txtTransdate})
            edit->clear();
    });
    ui::connect(cmdDelete, &QPushButton::clicked, this, &frmCancelResult::cmdDelete_Click);
    ui::connect(cmdCancel, &QPushButton::clicked, this, [this] { close(); });
    // Captured last, when every control exists and has its starting value, because Form_Load
    // restores from this.
    m_built.capture(*this);
}

// Every opening starts from the controls as built, the cursor in the number box.
void frmCancelResult::Form_Load()
{
    m_built.restore();
    if (const auto scheme = security::ColorScheme::load(core::state().setup))
        scheme->applyBack({this});
    // An earlier F12 or Delete may have left the frame shown and the window tall, so both are put
    // back here.
    fraDetails->setVisible(false);
    resize(FlexGrid::twipsToPixels(5200), FlexGrid::twipsToPixels(ShortHeightTwips));
}

// Returning true uses up F12, so the line edit never sees it. Every other event goes on to
// QDialog.
bool frmCancelResult::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtRequestNum && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F12) {
        ui::guarded(this, [this] { showDetails(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The frame is uncovered before the look-up runs, so it shows with empty boxes when the number is
// unknown. Only the height changes; a width the user has set stays.
void frmCancelResult::showDetails()
{
    fraDetails->setVisible(true);
    resize(width(), FlexGrid::twipsToPixels(TallHeightTwips));
    ShowRequestDetails();
}

// Fills the boxes from the first row found. With no row they are left as they are, which relies on
// typing having cleared them.
void frmCancelResult::ShowRequestDetails()
{
    const db::Recordset rs = core::db().call(QStringLiteral("radiology.spRadio_GetRequest"),
                                             {txtRequestNum->text().trimmed(), core::state().department.CurrentRevenueID});
    if (rs.empty())
        return;
    txtTransdate->setText(rs.text(0, "TransDate"));
    txtExam->setText(rs.text(0, "Description"));
    txtPatientname->setText(rs.text(0, "PatientName"));
    txtRefnum->setText(rs.text(0, "RefNum"));
}

void frmCancelResult::cmdDelete_Click()
{
    const core::State &s = core::state();
    // Read once, so that the check, the withdrawal, the audit record and the messages all name the
    // same number.
    const QString request = txtRequestNum->text().trimmed();
    const QString revenue = s.department.CurrentRevenueID;
    if (request.isEmpty()) {
        ui::msgBox(QStringLiteral("Please provide the request number of the result to cancel."), ui::Ok | ui::Information,
                   CancelTitle);
        txtRequestNum->setFocus();
        return;
    }
    // Both conditions must hold: a result with this number under another revenue ID counts as not
    // found.
    if (core::db()
            .query("SELECT RequestNum FROM radiology.tbRadiologyResults WHERE RequestNum = :request AND RevenueID = :revenue",
                   {{":request", request}, {":revenue", revenue}})
            .empty()) {
        ui::msgBox(QStringLiteral("Result not found! (") + request + QLatin1Char(')'), ui::Ok | ui::Critical, CancelTitle);
        return;
    }
    // Trimmed before the test, so a reason of only spaces or line breaks is refused as empty.
    const QString reason = txtCancelReason->toPlainText().trimmed();
    if (reason.isEmpty()) {
        ui::msgBox(QStringLiteral("Reason for cancellation or result is empty"), ui::Ok, CancelTitle);
        txtCancelReason->setFocus();
        return;
    }
    // The number typed is looked up as F12 does: the question is asked with its details shown.
    showDetails();
    // No is the default button, so a stray Enter does not withdraw the result. Any answer but Yes
    // ends here.
    if (ui::msgBox(QStringLiteral("Proceed on Result Cancellation?"), ui::YesNo | ui::Question | ui::DefaultButton2, CancelTitle)
        != ui::Answer::Yes)
        return;
    // Asked after the confirmation, so a user who backs out meets no log-in. The same acting
    // user's code goes to the procedure and to the audit record.
    const security::ActingUser acting(s.setup.SetupLoginID);
    if (!acting.approved())
        return;
    try {
        // The withdrawal (its text kept as a version with the reason and who cancelled it) and its
        // audit record stand or fall together.
        db::Connection &c = core::db();
        // The call and the audit record must run on the connection this transaction was opened on.
        // An exception from either leaves the block before the commit.
        db::Transaction tx(c);
        c.call(QStringLiteral("radiology.Radio_DeleteWrongResult"), {request, revenue, QString(), acting.employeeCode(), reason});
        audit::write(c, {acting.employeeCode(), s.department.CurrentDepartmentForm}, audit::cancelResult(request));
        tx.commit();
    } catch (const linemoves::Refused &refused) {
        // A refusal carries its own message and is shown as it stands; the handler below logs the
        // error's details and shows a fixed text instead. Handlers are tried in order, so the
        // specific one stays first.
        ui::msgBox(refused.message() + QStringLiteral("\n\nNothing was changed."), ui::Ok | ui::Exclamation, CancelTitle);
        return;
    } catch (const std::exception &e) {
        errors::logIgnored(QStringLiteral("Result cancellation"), e);
        ui::msgBox(QStringLiteral("The result of request %1 could not be cancelled; nothing was changed. Please try "
                                  "again, or contact the IT Department.")
                       .arg(request),
                   ui::Ok | ui::Critical, CancelTitle);
        return;
    }
    ui::msgBox(QStringLiteral("Record Successfully Updated. \r\nYou can now enter new results."),
               ui::Ok | ui::Information, QStringLiteral("Notification"));
    // Reached after a commit only, since both handlers return.
    close();
}
