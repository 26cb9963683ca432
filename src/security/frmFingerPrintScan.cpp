/*
 * Runs a fingerprint match against the employee code in the text box and closes as accepted when a
 * finger fits. The matching itself belongs to FingerMatch, which is given the event label, the
 * picture label, a way to read the code and a callback for success. Form_Load clears the display
 * and opens the match, showEvent fills in the logged-in user's code and starts it, and each later
 * change of the code restarts it. Both accept() and reject() pass through done(), where the match
 * is stopped.
 */
#include "security/frmFingerPrintScan.h"

#include "core/PasswordCheck.h"
#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>


// buildUi() has to come first, since the match takes references to labels created there. The code
// is passed as a function, so the match can read what the box holds at that moment instead of a
// copy from construction time.
frmFingerPrintScan::frmFingerPrintScan(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    m_match = std::make_unique<security::FingerMatch>(
        *this, *lblEvents, *picSample, [this] { return txtUserID->text(); },
        [this](const QString &employee) {
            // The verifier is stored before accept(), so it is in place when the dialog closes and
            // the caller looks at it.
            m_verifier = employee;
            accept();
        });
    ui::connect(cmdClose, &QPushButton::clicked, this, [this] { reject(); });
    ui::connect(txtUserID, &QLineEdit::textChanged, this, [this] {
        if (isVisible())
            m_match->restart();
    });
    txtUserID->installEventFilter(this);
}

frmFingerPrintScan::~frmFingerPrintScan()
{
    // Covers a dialog destroyed without being closed: the match stops while the labels it was
    // given still exist.
    m_match->stop();
}

bool frmFingerPrintScan::OkFingerPrint() const
{
    return m_match->accepted();
}

void frmFingerPrintScan::buildUi()
{
    setWindowTitle(QStringLiteral("Biometric Verification"));
    Frame1 = new QGroupBox(this);
    txtUserID = new QLineEdit(Frame1);
    (new QVBoxLayout(Frame1))->addWidget(txtUserID);
    picSample = new QLabel(this);
    picSample->setFixedSize(128, 180);
    picSample->setFrameShape(QFrame::Box);
    picSample->setScaledContents(true);
    Label3 = new QLabel(QStringLiteral("Events :"), this);
    lblEvents = new QLabel(DesignEvents, this);
    lblEvents->setWordWrap(true);
    Label1 = new QLabel(QStringLiteral("Quality :"), this);
    lblQuality = new QLabel(this);
    Label4 = new QLabel(QStringLiteral("Template ID :"), this);
    lblTemplateID = new QLabel(this);
    Label2 = new QLabel(this);
    Label5 = new QLabel(QStringLiteral("Label5"), this);
    Label5->hide();
    Shape1 = new QFrame(this);
    Shape1->setFrameShape(QFrame::HLine);
    cmdClose = new QPushButton(QStringLiteral("close"), this);
    // Otherwise Qt could take this for the default button and let Enter close the dialog.
    cmdClose->setAutoDefault(false);

    auto *details = new QGridLayout;
    details->addWidget(Label3, 0, 0);
    details->addWidget(lblEvents, 0, 1);
    details->addWidget(Label1, 1, 0);
    details->addWidget(lblQuality, 1, 1);
    details->addWidget(Label4, 2, 0);
    details->addWidget(lblTemplateID, 2, 1);
    auto *layout = new QGridLayout(this);
    layout->addWidget(Frame1, 0, 0, 1, 2);
    layout->addWidget(picSample, 1, 0);
    layout->addLayout(details, 1, 1);
    layout->addWidget(Label2, 2, 0, 1, 2);
    layout->addWidget(Shape1, 3, 0, 1, 2);
    layout->addWidget(cmdClose, 4, 1, Qt::AlignRight);
}

void frmFingerPrintScan::Form_Load()
{
    lblQuality->clear();
    lblTemplateID->clear();
    lblEvents->setText(DesignEvents);
    picSample->clear();
    // Opening comes after the labels are reset, so that nothing the match writes to lblEvents is
    // overwritten.
    m_match->open();
}

// Activate: the logged-in user's code, which starts the matching against his fingers.
void frmFingerPrintScan::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    OKProceed = false;
    VerifyID.clear();
    txtUserID->setFocus();
    // The dialog already counts as visible here, so setText would restart the match through
    // textChanged, and the call below would do it again. The explicit restart is the one kept
    // because setText sends no signal when the code is the same as before.
    const QSignalBlocker quiet(txtUserID);
    txtUserID->setText(core::state().session.CurrentUser.employeecode);
    ui::guarded(this, [this] { m_match->restart(); });
}

bool frmFingerPrintScan::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtUserID && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::guarded(this, [this] { txtUserID_Enter(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The hospital's out-patient password typed in the code box closes the dialog, unaccepted.
void frmFingerPrintScan::txtUserID_Enter()
{
    if (core::checkOutpatientPassword(core::db(), txtUserID->text())) {
        reject();
        return;
    }
    // Any other text leaves the dialog open, and the code can be corrected.
    ui::msgBox(QStringLiteral("Invalid Password."), ui::Ok, QString());
}

bool frmFingerPrintScan::GetPassword(const QString &strEmployeeID, const QString &strPassword)
{
    const std::optional<QString> name = core::checkVerifier(core::db(), core::state().department.CurrentRevenueID2,
                                                            strEmployeeID, strPassword);
    if (name)
        VerifyName = *name;
    return name.has_value();
}

// However the dialog closes, the reader stops: nothing matches on behind a closed dialog, and the
// reader is free for the next window.
void frmFingerPrintScan::done(int result)
{
    // Stopped before the base class closes the dialog, so the reader is released by the time the
    // caller goes on.
    m_match->stop();
    QDialog::done(result);
}
