/*
 * Records the release of one request's films or result. Form_Load resets the controls, loads the
 * request into m_request and fills the window from it, falling back to the signed-in user and the
 * server's time where no release is stored. cmdSave_Click relies on that same m_request to know
 * that the request exists, asks for approval, and then hands the controls' values to
 * films::saveRelease. The opener has to set RequestNum before Form_Load runs, since both the load
 * and the save use it.
 */
#include "films/frmFilmsReleased.h"

#include "core/ServerClock.h"
#include "core/State.h"
#include "core/clsFunction.h"
#include "films/FilmRecords.h"
#include "films/RadiographerBox.h"
#include "films/RequestFrames.h"
#include "lookups/frmSearchRadTech.h"
#include "platform/db/Connection.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "security/AdministratorCheck.h"
#include "security/ColorScheme.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

const QString ExitLog = QStringLiteral("Exit Film Released Form; ");

} // namespace

// m_request starts as an empty recordset, so it can be tested with empty() even before a load. The
// capture comes last because it has to see the finished controls; Form_Load restores that state on
// each opening.
frmFilmsReleased::frmFilmsReleased(QWidget *parent)
    : QDialog(parent)
    , m_request(std::make_unique<db::Recordset>())
{
    buildUi();
    connectSignals();
    m_built.capture(*this);
}

frmFilmsReleased::~frmFilmsReleased() = default;

void frmFilmsReleased::buildUi()
{
    setObjectName(QStringLiteral("frmFilmsReleased"));
    setWindowTitle(QStringLiteral("Film Inventory "));
    auto *layout = new QVBoxLayout(this);
    const films::RequestHeader header =
        films::addRequestHeader(*this, *layout, QStringLiteral("Films Released"),
                                {QStringLiteral("Request #"), QStringLiteral("Hospital #"), QStringLiteral("Admission #")});
    Shape2 = header.Shape2;
    Label6 = header.Label6;
    lblLastName = header.patient.lastName;
    lblFirstName = header.patient.firstName;
    lblMiddleName = header.patient.middleName;
    // The numbers come back in the order of the captions passed above: request, hospital,
    // admission. Reordering the captions means reordering these indexes.
    lblRequest = header.numbers[0];
    lblHospital = header.numbers[1];
    lblAdmission = header.numbers[2];

    auto *releasedBy = new QGroupBox(QStringLiteral("Released by"), this);
    auto *releasedByLayout = new QVBoxLayout(releasedBy);
    // The box works on this window's RadTech member, and its code field and name label are
    // borrowed here so that loading and saving can reach them directly.
    auto *box = new films::RadiographerBox(RadTech, frmSearchRadTech::FilmsReleased, releasedBy);
    txtRadCode = box->txtRadCode;
    lblRadTech = box->lblRadTech;
    lblChargeSlip = films::valueLabel(releasedBy);
    releasedByLayout->addWidget(box);
    releasedByLayout->addWidget(lblChargeSlip);
    layout->addWidget(releasedBy);

    auto *when = new QGroupBox(QStringLiteral("Films Released"), this);
    auto *whenLayout = new QHBoxLayout(when);
    dtFilmsDate = new QDateEdit(when);
    dtFilmsDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtFilmsTime = new QTimeEdit(when);
    dtFilmsTime->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    whenLayout->addWidget(dtFilmsDate);
    whenLayout->addWidget(dtFilmsTime);
    layout->addWidget(when);

    auto *receivedBy = new QGroupBox(QStringLiteral("Received by"), this);
    auto *receivedByLayout = new QVBoxLayout(receivedBy);
    txtReceivedBy = new QLineEdit(receivedBy);
    txtReceivedBy->setMaxLength(100);
    receivedByLayout->addWidget(txtReceivedBy);
    layout->addWidget(receivedBy);

    auto *kind = new QGroupBox(QStringLiteral("Procedure Type"), this);
    auto *kindLayout = new QHBoxLayout(kind);
    // No button group joins the three boxes, so the user may tick several of them or none.
    chkFilmResult = new QCheckBox(QStringLiteral("Film and Result"), kind);
    chkFilmOnly = new QCheckBox(QStringLiteral("Film Only"), kind);
    chkResultOnly = new QCheckBox(QStringLiteral("Result Only"), kind);
    for (QCheckBox *check : {chkFilmResult, chkFilmOnly, chkResultOnly})
        kindLayout->addWidget(check);
    layout->addWidget(kind);

    const films::SaveClose buttons = films::addSaveClose(*this, *layout);
    cmdSave = buttons.cmdSave;
    cmdClose = buttons.cmdClose;
}

void frmFilmsReleased::connectSignals()
{
    ui::connect(cmdSave, &QPushButton::clicked, this, &frmFilmsReleased::cmdSave_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmFilmsReleased::cmdClose_Click);
}

void frmFilmsReleased::log(const QString &text) const
{
    core::SharedFunctions().Update_LogFile(core::state().session.UserEmployeeCode, text);
}

// Takes away what the previous request left in the window. Form_Load calls it before it fills
// anything, so a request that is not found shows placeholders and not another patient's data.
void frmFilmsReleased::clearEntry()
{
    films::showPlaceholders({lblLastName, lblFirstName, lblMiddleName},
                            {lblRequest, lblHospital, lblAdmission, lblChargeSlip});
    txtRadCode->clear();
    RadTech.clear();   // the code box it follows comes back empty quietly
    lblRadTech->setText(QStringLiteral("Rad. Tech"));
    txtReceivedBy->clear();
    for (QCheckBox *check : {chkFilmResult, chkFilmOnly, chkResultOnly})
        check->setChecked(false);
    dtFilmsDate->setEnabled(true);
    dtFilmsTime->setEnabled(true);
}

void frmFilmsReleased::Form_Load()
{
    m_built.restore();
    const core::State &state = core::state();
    if (const auto scheme = security::ColorScheme::load(state.setup)) {
        scheme->applyBack({this});
        scheme->applyBand({Shape2});
        scheme->applyOther({Label6});
    }
    clearEntry();
    log(QStringLiteral("Open Film Released Form; "));
    *m_request = core::db().call(QStringLiteral("radiology.spRadio_LoadRequest_Waste"),
                                 {state.department.CurrentDepartmentGtype, RequestNum});
    // Until a release is recorded the pickers offer the server's time.
    const QDateTime now = StoredProcs::GetServerDateTime();
    dtFilmsDate->setDate(now.date());
    dtFilmsTime->setTime(now.time());
    const auto &user = state.session.CurrentUser;
    // With no request found the window still opens, showing the signed-in user as releaser, but
    // cmdSave_Click will refuse to save.
    if (m_request->empty()) {
        txtRadCode->setText(user.employeecode);
        lblRadTech->setText(user.employeename);
    } else {
        // Only these two sections show the stored release; in others the entry stays cleared, with
        // the server's time in the pickers.
        const QString &section = state.department.CurrentDepartmentForm;
        if (section == QLatin1String("XRAY") || section == QLatin1String("CTSCAN"))
            showRelease(now);
    }
    // Has to follow showRelease, which fills the receiver. A release stored without a receiver
    // therefore comes back with its stored time still open to change, while one with a receiver
    // comes back locked.
    const bool received = !txtReceivedBy->text().isEmpty();
    dtFilmsDate->setEnabled(!received);
    dtFilmsTime->setEnabled(!received);
}

// Expects at least one row in m_request and reads only the first; Form_Load calls it only when the
// recordset is not empty.
void frmFilmsReleased::showRelease(const QDateTime &now)
{
    const db::Recordset &rs = *m_request;
    const auto text = [&rs](const char *column) { return rs.text(0, QLatin1String(column)); };
    lblHospital->setText(text("HospNum"));
    lblRequest->setText(text("RequestNum"));
    lblAdmission->setText(text("IdNum"));
    lblLastName->setText(text("LastName"));
    lblFirstName->setText(text("FirstName"));
    lblMiddleName->setText(text("MiddleName"));
    const QDateTime released = rs.dateTime(0, QStringLiteral("FilmsReleased"));
    // An invalid date means that no release time is stored, so the server's time passed in is
    // offered.
    const QDateTime shown = released.isValid() ? released : now;
    dtFilmsDate->setDate(shown.date());
    dtFilmsTime->setTime(shown.time());
    const auto &user = core::state().session.CurrentUser;
    // A stored releaser wins over the signed-in user, so opening an old release and saving it
    // again keeps the person who made it unless the code is changed.
    const QString releaser = text("filmsusercode");
    txtRadCode->setText(releaser.isEmpty() ? user.employeecode : releaser);
    const QString releaserName = text("filmsuser");
    lblRadTech->setText(releaserName.isEmpty() ? user.employeename : releaserName);
    txtReceivedBy->setText(text("FilmsReceivedBy"));
    // Only the text "1" ticks a box; an empty or different value leaves it clear.
    chkFilmOnly->setChecked(text("FilmOnly") == QLatin1String("1"));
    chkResultOnly->setChecked(text("ResultOnly") == QLatin1String("1"));
    chkFilmResult->setChecked(text("FilmResult") == QLatin1String("1"));
    lblChargeSlip->setText(text("RefNum"));
}

void frmFilmsReleased::cmdSave_Click()
{
    // The release is written to an existing request, so without one the save stops before anyone
    // is asked for approval. The window stays open with the entry as typed.
    if (m_request->empty()) {
        ui::msgBox(QStringLiteral("Request %1 was not found. Nothing was saved.").arg(RequestNum),
                   ui::Ok | ui::Exclamation);
        return;
    }
    // Approval comes before the write: when it is not given, nothing is saved and the window stays
    // open.
    const security::ActingUser acting;
    if (!acting.approved())
        return;
    // The three flags go in the order Film Only, Result Only, Film and Result, which is not the
    // order on screen; exchanging them would still compile. Locked pickers still give their
    // values, so a release with a receiver is saved with the time it was loaded with. Should the
    // save throw, the log entry and accept below are skipped and the window stays open.
    films::saveRelease(core::db(),
                       {core::state().department.CurrentDepartmentGtype, RequestNum,
                        QDateTime(dtFilmsDate->date(), dtFilmsTime->time()), txtRadCode->text(),
                        txtReceivedBy->text(), chkFilmOnly->isChecked(), chkResultOnly->isChecked(),
                        chkFilmResult->isChecked()});
    log(QStringLiteral("Click Save and Exit Film Released Form; "));
    accept();
}

void frmFilmsReleased::cmdClose_Click()
{
    log(ExitLog);
    reject();
}

void frmFilmsReleased::done(int result)
{
    // Guarded so that a failing log write is reported but cannot keep the window from closing.
    ui::guarded(this, [this] { log(ExitLog); });
    QDialog::done(result);
}
