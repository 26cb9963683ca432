/*
 * Records a handwritten receipt number on a cash assessment. A look-up by slip number shows the
 * first matching line, keeps the number in m_found and enables Save; editing the number undoes
 * both, so a posting needs a fresh look-up. Saving checks the receipt number, asks for approval,
 * then runs the back entry and its audit record in one transaction. After a refusal or a database
 * error the window stays open with its input; after success it writes the user log and closes.
 */
#include "billing/frmBackLog.h"

#include "security/AdministratorCheck.h"
#include "core/AuditLog.h"
#include "core/State.h"
#include "core/clsFunction.h"
#include "database/LineMoves.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmBackLog::frmBackLog(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    ui::connect(txtChargeSlip, &QLineEdit::editingFinished, this, &frmBackLog::txtChargeSlip_LostFocus);
    // Another number than the one found must be looked up before it can be posted.
    ui::connect(txtChargeSlip, &QLineEdit::textChanged, this, [this] {
        // Typing the found number again does not enable Save, because m_found was emptied at the
        // first differing character. The look-up that follows when the box loses focus sets it
        // anew.
        if (txtChargeSlip->text() != m_found) {
            m_found.clear();
            cmdSave->setEnabled(false);
        }
    });
    ui::connect(cmdFind, &QPushButton::clicked, this, &frmBackLog::cmdFind_Click);
    ui::connect(cmdSave, &QPushButton::clicked, this, &frmBackLog::cmdSave_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmBackLog::cmdClose_Click);
    // Captured last, when the controls exist and Save is still disabled, because Form_Load returns
    // the window to this state.
    m_built.capture(*this);
}

void frmBackLog::buildUi()
{
    setObjectName(QStringLiteral("frmBackLog"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto *fields = new QGridLayout;
    txtChargeSlip = new QLineEdit(this);
    cmdFind = new QPushButton(QStringLiteral("..."), this);
    cmdFind->setToolTip(QStringLiteral("Search Assessment Requests"));
    fields->addWidget(new QLabel(QStringLiteral("Chargslip Number:"), this), 0, 0);
    fields->addWidget(txtChargeSlip, 0, 1);
    fields->addWidget(cmdFind, 0, 2);
    layout->addLayout(fields);

    grdDetails = new FlexGrid(this);
    grdDetails->setRows(grdDetails->FixedRows());
    showColumns();
    grdDetails->setMinimumSize(560, 90);
    layout->addWidget(grdDetails);

    auto *receipt = new QGridLayout;
    txtORNum = new QLineEdit(this);
    receipt->addWidget(new QLabel(QStringLiteral("Manual OR Number:"), this), 0, 0);
    receipt->addWidget(txtORNum, 0, 1);
    layout->addLayout(receipt);

    auto *buttons = new QHBoxLayout;
    cmdSave = new QPushButton(QStringLiteral("Save Request(s)"), this);
    cmdSave->setToolTip(QStringLiteral("Proceed saving to request tables"));
    cmdSave->setEnabled(false);
    cmdClose = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addStretch(1);
    for (QPushButton *button : {cmdFind, cmdSave, cmdClose}) {
        // In a QDialog, Enter in a text box presses an auto-default button. Switched off, Enter in
        // the receipt box cannot start a posting.
        button->setAutoDefault(false);
        if (button != cmdFind)
            buttons->addWidget(button);
    }
    layout->addLayout(buttons);
}

void frmBackLog::Form_Load()
{
    // Nothing of the last posting shows: its numbers, its assessment line, its armed Save.
    m_built.restore();
    // m_found is no control, so it is emptied by hand; cmdSave_Click returns early while it is
    // empty.
    m_found.clear();
    setWindowTitle(QStringLiteral("Cash Assessment Back Log Entry - ") + core::state().session.CurrentUser.employeename);
}

void frmBackLog::txtChargeSlip_LostFocus()
{
    lookUp();
}

void frmBackLog::cmdFind_Click()
{
    lookUp();
}

// The first line of the assessment, among the lines of the imaging departments' revenue codes
// only; the number is matched as typed.
void frmBackLog::lookUp()
{
    const QString slip = txtChargeSlip->text();
    // Leaving the box blank, for example on the way to Cancel, must not raise the not-found
    // message.
    if (slip.trimmed().isEmpty())
        return;
    const db::Recordset rs = core::db().query(
        "SELECT ID AS AssessID, HospNum, PatientName AS \"Patient Name\", TransDate, RevenueID AS DepartmentID "
        "FROM billing.tbCashAssessment WHERE RefNum = :slip AND RevenueID IN (SELECT RevenueID FROM "
        "radiology.tbRadiologyRevenues) ORDER BY ID LIMIT 1",
        {{":slip", slip}});
    if (rs.empty()) {
        ui::msgBox(QStringLiteral("Reference Number ") + slip + QStringLiteral(" was not found in cash assessment file."),
                   ui::Ok);
        txtChargeSlip->setFocus();
        return;
    }
    grdDetails->bindRecordset(rs);
    showColumns();
    // Kept exactly as typed, since the textChanged handler compares it with the box's text
    // character for character.
    m_found = slip;
    cmdSave->setEnabled(true);
}

// The line's columns captioned, as the window opens empty and after each look-up.
void frmBackLog::showColumns()
{
    const char *captions[] = {"", "AssessID", "HospNum", "Patient Name", "TransDate", "DepartmentID"};
    // Widens the grid to at least six columns, 0 to 5, and leaves a wider one as it is.
    grdDetails->setCols(std::max(grdDetails->Cols(), int(std::size(captions))));
    for (int col = 0; col < int(std::size(captions)); ++col)
        grdDetails->setTextMatrix(0, col, QLatin1String(captions[col]));
}

void frmBackLog::cmdSave_Click()
{
    const QString receipt = txtORNum->text().trimmed();
    if (receipt.isEmpty()) {
        ui::msgBox(QStringLiteral("OR Number is required!"), ui::Ok | ui::Information);
        return;
    }
    if (txtChargeSlip->text().isEmpty()) {
        ui::msgBox(QStringLiteral("Charge slip number is required!"), ui::Ok | ui::Information);
        return;
    }
    // Posting goes by the number that was found, not by the text in the box.
    if (m_found.isEmpty())
        return;
    // Approval comes after the input checks and before the transaction opens, so no transaction
    // waits for the user.
    const security::ActingUser acting;
    if (!acting.approved())
        return;
    try {
        db::Connection &c = core::db();
        // The receipt and its audit record share this transaction: an error in either leaves
        // before the commit.
        db::Transaction tx(c);
        c.call(QStringLiteral("radiology.spRadio_BackEntry"), {m_found.trimmed(), receipt});
        audit::write(c, audit::acting(), audit::backLogEntry(m_found));
        tx.commit();
    } catch (const db::Error &e) {
        ui::msgBox(errors::logged(this, e), ui::Ok, QString::fromLatin1(errors::ErrorTitle));
        return;
    } catch (const linemoves::Refused &refused) {
        // A line of the slip revoked (or paid) since it was found: no receipt is recorded.
        ui::msgBox(refused.message() + QStringLiteral("\n\nNo receipt was recorded."), ui::Ok | ui::Exclamation,
                   QString::fromLatin1(errors::ErrorTitle));
        return;
    }
    // Written after the commit, so that a refused or failed posting leaves no entry of a receipt
    // in the user log.
    core::SharedFunctions().Update_LogFile(core::state().session.UserEmployeeCode,
                                           QStringLiteral("Chargeslipnumber ") + m_found + QStringLiteral("; "));
    ui::msgBox(QStringLiteral("Done."), ui::Ok, QString::fromLatin1(errors::ErrorTitle));
    close();
}

void frmBackLog::cmdClose_Click()
{
    close();
}
