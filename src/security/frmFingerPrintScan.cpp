#include "security/frmFingerPrintScan.h"

#include "core/PasswordCheck.h"
#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/fingerprint/Reader.h"
#include "platform/fingerprint/Readers.h"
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

namespace {

const QString NoReaderText = QStringLiteral("Device disconnected. Check connection.");
const QString NotAcceptedText = QStringLiteral("Cannot continue to process your request. FINGERPRINT NOT ACCEPTED.");

std::vector<QByteArray> enrolledFingers(const QString &employee)
{
    const db::Recordset rows = core::db().query(
        "SELECT FingerPrint FROM radiology.tbFingerPrint WHERE empnum = :employee ORDER BY empnum, Finger",
        {{":employee", employee}});
    std::vector<QByteArray> templates;
    for (int row = 0; row < rows.count(); ++row)
        templates.push_back(rows.value(row, "FingerPrint").toByteArray());
    return templates;
}

} // namespace

frmFingerPrintScan::frmFingerPrintScan(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    ui::connect(cmdClose, &QPushButton::clicked, this, [this] { reject(); });
    ui::connect(txtUserID, &QLineEdit::textChanged, this, [this] {
        if (isVisible())
            startMatching();
    });
    txtUserID->installEventFilter(this);
}

frmFingerPrintScan::~frmFingerPrintScan()
{
    stopReader();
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
    m_accepted = false;

    stopReader();
    fingerprint::Reader *reader = fingerprint::reader();
    if (!reader) {
        lblEvents->setText(NoReaderText);
        return;
    }
    m_reader.add(ui::connect(reader, &fingerprint::Reader::matched, this, &frmFingerPrintScan::sampleAcquired));
    m_reader.add(ui::connect(reader, &fingerprint::Reader::disconnected, this,
                                   [this] { lblEvents->setText(NoReaderText); }));
    m_reader.add(ui::connect(reader, &fingerprint::Reader::connected, this, [this] {
        lblEvents->setText(DesignEvents);
        startMatching();
    }));
    m_reader.add(ui::connect(reader, &fingerprint::Reader::failed, this,
                                   [this](const QString &description) { lblEvents->setText(description); }));
    if (!reader->present())
        lblEvents->setText(NoReaderText);
}

// Activate: the logged-in user's code, which starts the matching against his fingers.
void frmFingerPrintScan::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    OKProceed = false;
    VerifyID.clear();
    txtUserID->setFocus();
    const QSignalBlocker quiet(txtUserID);
    txtUserID->setText(core::state().session.CurrentUser.employeecode);
    ui::guarded(this, [this] { startMatching(); });
}

// The reader compares a placed finger only with the templates it was handed before, so matching
// starts again whenever the code changes.
void frmFingerPrintScan::startMatching()
{
    fingerprint::Reader *reader = fingerprint::reader();
    if (!reader || !m_reader.active())
        return;
    m_enrolled = 0;
    reader->stop();
    if (!reader->present())
        return;
    const QString employee = txtUserID->text().trimmed();
    std::vector<QByteArray> templates;
    if (!employee.isEmpty()) {
        try {
            templates = enrolledFingers(employee);
        } catch (const db::Error &) {
            lblEvents->setText(QStringLiteral("No registered fingerprint found"));
            throw;
        }
    }
    m_enrolled = int(templates.size());
    reader->startMatching(templates);
}

void frmFingerPrintScan::sampleAcquired(const fingerprint::Match &match)
{
    using Outcome = fingerprint::Match::Outcome;
    m_accepted = false;
    const QString employee = txtUserID->text().trimmed();
    if (employee.isEmpty()) {
        lblEvents->setText(QStringLiteral("Please input first the Doctor Code then scan fingerprint."));
        return;
    }
    if (match.outcome == Outcome::NoSample) {
        lblEvents->setText(QStringLiteral("No raw sample available"));
        return;
    }
    if (!match.picture.isNull())
        picSample->setPixmap(QPixmap::fromImage(match.picture));
    // A scan that gives no features of its own is compared with nothing, never with an earlier
    // finger.
    if (match.outcome == Outcome::ConversionFailed) {
        lblEvents->setText(QStringLiteral("Raw Sample Convert failed"));
        return;
    }
    if (m_enrolled == 0) {
        lblEvents->setText(QStringLiteral("No registered fingerprint found!"));
        return;
    }
    // The fingers compared before the one that ended the list did not match.
    const int compared = match.outcome == Outcome::NotMatched ? m_enrolled : match.templateIndex;
    if (compared > 0)
        lblEvents->setText(NotAcceptedText);
    if (match.outcome != Outcome::Matched)
        return;
    m_accepted = true;
    m_verifier = employee;
    lblEvents->setText(QStringLiteral("Fingerprint Accepted."));
    accept();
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
    stopReader();
    QDialog::done(result);
}

void frmFingerPrintScan::stopReader()
{
    m_reader.end();
    m_enrolled = 0;
}
